#!/bin/sh
# Reviews every game of bench/review-agreement/games/ at the default budget:
# the reviewed SGF goes to reviewed/NAME.sgf and the printed blocks to
# reviewed/NAME.txt. The review comes out the same whatever the number of
# threads, so JOBS games run side by side with THREADS threads each.
# Usage (from the repository's top): bench/review-agreement/review_games.sh [BUILD_DIR]
set -eu
BUILD=${1:-build-meas}
DIR=bench/review-agreement
JOBS=${JOBS:-6}
THREADS=${THREADS:-2}
mkdir -p "$DIR/reviewed"
for f in "$DIR"/games/*.sgf; do
  name=$(basename "$f" .sgf)
  echo "$BUILD/bin/pebblix-review --threads $THREADS -o $DIR/reviewed/$name.sgf $f > $DIR/reviewed/$name.txt"
done | xargs -P "$JOBS" -I CMD sh -c CMD
