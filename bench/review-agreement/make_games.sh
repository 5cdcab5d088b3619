#!/bin/sh
# Plays the 20 review-agreement games: Pebblix levels 1, 2, 3 (7, 7 and 6
# games) against GNU Go level 1 on 9x9, komi 7, area scoring; Pebblix takes
# black in the odd games and white in the even ones, and every game has a
# seed of its own: 100 + the game's number, except game 6, whose seed 106
# played exactly the moves of game 4 (seed 104) and was replaced by 206.
# Runs up to JOBS games side by side. Usage (from the repository's top): bench/review-agreement/make_games.sh [BUILD_DIR]
set -eu
BUILD=${1:-build-meas}
OUT=bench/review-agreement/games
JOBS=${JOBS:-6}
TMP=$(mktemp -d)
mkdir -p "$OUT"
for n in $(seq 1 20); do
  if [ "$n" -le 7 ]; then level=1; elif [ "$n" -le 14 ]; then level=2; else level=3; fi
  seed=$((100 + n))
  if [ "$n" -eq 6 ]; then seed=206; fi
  swap=""
  colour=black
  if [ $((n % 2)) -eq 0 ]; then swap="--swap"; colour=white; fi
  name=$(printf 'g%02d-level%d-%s-seed%d' "$n" "$level" "$colour" "$seed")
  echo "$BUILD/bin/pebblix-match --size 9 --komi 7 --chinese-rules --gnugo-level 1 --level $level --seed $seed $swap --games 1 --quiet --sgf $TMP/$name && mv $TMP/$name/game-001.sgf $OUT/$name.sgf"
done > "$TMP/commands"
cat "$TMP/commands"
xargs -P "$JOBS" -I CMD sh -c CMD < "$TMP/commands"
rm -rf "$TMP"
