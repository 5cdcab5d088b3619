#!/bin/sh
# Writes the GNU Go game records of the loading tests, and beside each the
# stones GNU Go itself sees after loading it (list_stones), into this folder.
# Run from anywhere; needs /usr/games/gnugo (Debian's gnugo 3.8).
set -e
cd "$(dirname "$0")"
GNUGO=${GNUGO:-/usr/games/gnugo}
dir=$(pwd)

# A position after a few generated moves, written by printsgf (AB/AW setup
# stones and PL): size, number of generated moves, commands before them, name.
position() {
  size=$1 moves=$2 before=$3 name=$4
  {
    printf 'boardsize %s\nclear_board\nkomi 6.5\n%b' "$size" "$before"
    i=0
    while [ "$i" -lt "$moves" ]; do
      if [ $((i % 2)) -eq 0 ]; then printf 'genmove black\n'; else printf 'genmove white\n'; fi
      i=$((i + 1))
    done
    printf 'printsgf %s/%s.sgf\nquit\n' "$dir" "$name"
  } | "$GNUGO" --mode gtp --quiet --level 1 --seed 7 > /dev/null
}

position 9 41 '' printsgf_9x9_black_to_move
position 13 30 'play black d4\n' printsgf_13x13_white_to_move
position 19 40 'fixed_handicap 4\n' printsgf_19x19_handicap4

# A game played a while, then finished by --score aftermath: the position as
# setup stones and the aftermath's moves with passes (B[] and W[]).
aftermath() {
  position "$1" "$2" '' "$3_start"
  "$GNUGO" --score aftermath --level 1 --seed 7 --outfile "$3.sgf" -l "$3_start.sgf" > /dev/null 2>&1
  rm -f "$3_start.sgf"
}
aftermath 9 30 aftermath_9x9
aftermath 13 60 aftermath_13x13
aftermath 19 90 aftermath_19x19

for f in *.sgf; do
  printf 'loadsgf %s\nlist_stones black\nlist_stones white\nquit\n' "$f" |
    "$GNUGO" --mode gtp --quiet | grep '^=' | sed -n '2,3p' |
    sed '1s/^= */black /; 2s/^= */white /' > "${f%.sgf}.stones"
done
