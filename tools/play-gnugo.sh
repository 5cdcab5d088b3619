#!/bin/sh
# Plays pebblix-gtp against GNU Go with the match driver of a build directory:
# build/ at the top of the source tree, or the one BUILD_DIR names. Every
# argument goes to pebblix-match, for example
#   tools/play-gnugo.sh --size 9 --games 4 --alternate
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
if [ ! -x "$build/bin/pebblix-match" ]; then
  echo "play-gnugo.sh: $build/bin/pebblix-match not found; build first (see README.md)" >&2
  exit 2
fi
exec "$build/bin/pebblix-match" "$@"
