#!/usr/bin/env bash
# The count of finished games, Pebblix against GNU Go: every game file is
# loaded into pebblix-gtp and into GNU Go (area scoring, --chinese-rules),
# both answer `final_score` and `final_status_list dead`, and one line per
# game shows both scores, whether the winners agree and whether the dead
# stones are the same; the totals come last. Only games that ended by two
# passes are counted (with --all: every game given).
#
#   tools/score-check.sh [--all] [--level N] GAME.sgf ...
#     --level N   pebblix-gtp's level (default 5; every level counts the
#                 same way)
#   The build directory is build/ at the top of the source tree, or the one
#   BUILD_DIR names; GNU Go is /usr/games/gnugo or the one GNUGO names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
pebblix=$build/bin/pebblix-gtp
gnugo=${GNUGO:-/usr/games/gnugo}
level=5
all=0
while [ $# -gt 0 ]; do
  case $1 in
    --all) all=1; shift ;;
    --level) level=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }

# The answers of one engine to the three commands, as "SCORE|DEAD" with the
# dead stones sorted, one per line joined by blanks.
answers() {
  local file=$1; shift
  printf 'loadsgf %s\nfinal_score\nfinal_status_list dead\nquit\n' "$file" | "$@" 2>/dev/null |
    awk 'BEGIN { RS = ""; FS = "\n" }
         NR == 2 { sub(/^= */, ""); score = $0 }
         NR == 3 { sub(/^= */, ""); gsub(/\n/, " "); dead = $0 }
         END { print score "|" dead }' |
    { IFS='|' read -r score dead
      dead=$(printf '%s\n' $dead | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
      printf '%s|%s\n' "$score" "${dead% }"; }
}

# Whether the game's last two moves are passes (B[] or B[tt] on up to 19x19).
ended_by_passes() {
  tr -d '\n\r' < "$1" | grep -Eq ';[BW]\[(tt)?\][^;]*;[BW]\[(tt)?\][^;]*\)?$'
}

winner() { case $1 in B+*) echo B ;; W+*) echo W ;; *) echo 0 ;; esac; }

games=0 agree=0 same=0
for f in "$@"; do
  if [ $all = 0 ] && ! ended_by_passes "$f"; then continue; fi
  p=$(answers "$f" "$pebblix" --level "$level")
  g=$(answers "$f" "$gnugo" --mode gtp --chinese-rules)
  ps=${p%%|*} pd=${p#*|} gs=${g%%|*} gd=${g#*|}
  games=$((games + 1))
  w="winner differs"; d="dead differ"
  if [ "$(winner "$ps")" = "$(winner "$gs")" ]; then agree=$((agree + 1)); w="winner agrees"; fi
  if [ "$pd" = "$gd" ]; then same=$((same + 1)); d="dead same"; fi
  printf '%s  pebblix %s  gnugo %s  %s, %s\n' "$f" "$ps" "$gs" "$w" "$d"
done
printf 'games %d  winner agrees %d  dead stones the same %d\n' "$games" "$agree" "$same"
