#!/usr/bin/env bash
# Pebblix and GNU Go side by side on the same positions, both over GTP: the
# moves of each game file are played into both engines, and at every position
# each engine answers `reg_genmove` for the side to move. The time of a
# computer move is that of the `play` of the opponent's move (pebblix-gtp runs
# its analysis there) plus the `reg_genmove`. Prints one line per position
# with both times and their ratio, then the totals, the medians, the overall
# ratio and the peak resident memory (VmHWM) of both programs.
#
#   tools/speed-vs-gnugo.sh [options] [GAME.txt ...]
#     --level N        Pebblix's level (default 5)
#     --gnugo-level N  GNU Go's level (default 1)
#     --every N        time every N-th position only (default 1: all)
#     --datadir DIR    pebblix-gtp's --datadir
#   Games default to bench/games/pebblix_gnugo_19_*.txt. The build directory
#   is build/ at the top of the source tree, or the one BUILD_DIR names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
pebblix=$build/bin/pebblix-gtp
gnugo=${GNUGO:-/usr/games/gnugo}
level=5
gnugo_level=1
every=1
datadir=()
games=()
while [ $# -gt 0 ]; do
  case $1 in
    --level) level=$2; shift 2 ;;
    --gnugo-level) gnugo_level=$2; shift 2 ;;
    --every) every=$2; shift 2 ;;
    --datadir) datadir=(--datadir "$2"); shift 2 ;;
    -*) echo "speed-vs-gnugo.sh: unknown option $1" >&2; exit 2 ;;
    *) games+=("$1"); shift ;;
  esac
done
[ ${#games[@]} -gt 0 ] || games=("$here"/../bench/games/pebblix_gnugo_19_*.txt)
if [ ! -x "$pebblix" ]; then
  echo "speed-vs-gnugo.sh: $pebblix not found; build first (see README.md)" >&2
  exit 2
fi

# send FD_IN FD_OUT COMMAND: sends one command and reads the answer up to its
# blank line; the answer's first line is left in $answer.
send() {
  local in=$1 out=$2 line
  shift 2
  printf '%s\n' "$*" >&"$in"
  answer=""
  while IFS= read -r line <&"$out"; do
    line=${line%$'\r'}
    [ -z "$line" ] && break
    [ -z "$answer" ] && answer=$line
  done
  if [ "${answer:0:1}" != "=" ]; then
    echo "speed-vs-gnugo.sh: '$*' answered '$answer'" >&2
  fi
}

# The size of a game file from its name (..._19_...), else 19.
game_size() {
  local name
  name=$(basename "$1")
  if [[ $name =~ _(9|13|19)_ ]]; then echo "${BASH_REMATCH[1]}"; else echo 19; fi
}

seed_of() {
  local name
  name=$(basename "$1")
  if [[ $name =~ _seed([0-9]+) ]]; then echo "${BASH_REMATCH[1]}"; else echo 1; fi
}

peak_kb() {
  awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0
}

total_p=0
total_g=0
ratios=()
times_p=()
times_g=()
peak_p=0
peak_g=0
printf '%-28s %4s %-5s %12s %12s %8s\n' game pos move pebblix_ms gnugo_ms ratio
for game in "${games[@]}"; do
  size=$(game_size "$game")
  seed=$(seed_of "$game")
  # Two coprocesses at once make bash warn that the first one still exists;
  # the warning goes to /dev/null, the programs' own errors to stderr (fd 3).
  exec 3>&2
  {
    coproc PEBBLIX { exec 2>&3 3>&-; exec "$pebblix" --level "$level" --seed "$seed" "${datadir[@]}"; }
    coproc GNUGO { exec 2>&3 3>&-; exec "$gnugo" --mode gtp --level "$gnugo_level" --seed "$seed"; }
  } 2>/dev/null
  for fds in "${PEBBLIX[1]} ${PEBBLIX[0]}" "${GNUGO[1]} ${GNUGO[0]}"; do
    # shellcheck disable=SC2086
    set -- $fds
    send "$1" "$2" boardsize "$size"
    send "$1" "$2" clear_board
    send "$1" "$2" komi 0.5
  done
  mapfile -t moves < <(grep -v '^#' "$game" | grep -v '^$')
  game_name=$(basename "$game" .txt)
  previous=""
  for ((pos = 0; pos <= ${#moves[@]}; ++pos)); do
    # No process is started inside this loop: a fork just before a timed
    # command slows the command down and would count against the engines.
    if ((pos % 2 == 0)); then colour=black other=white; else colour=white other=black; fi
    timed=$((pos % every == 0))
    t0=${EPOCHREALTIME/./}  # microseconds
    [ -n "$previous" ] && send "${PEBBLIX[1]}" "${PEBBLIX[0]}" play "$other" "$previous"
    if [ "$timed" = 1 ]; then send "${PEBBLIX[1]}" "${PEBBLIX[0]}" reg_genmove "$colour"; fi
    t1=${EPOCHREALTIME/./}
    [ -n "$previous" ] && send "${GNUGO[1]}" "${GNUGO[0]}" play "$other" "$previous"
    if [ "$timed" = 1 ]; then send "${GNUGO[1]}" "${GNUGO[0]}" reg_genmove "$colour"; fi
    t2=${EPOCHREALTIME/./}
    if [ "$timed" = 1 ]; then
      dp=$((t1 - t0))
      dg=$((t2 - t1))
      total_p=$((total_p + dp))
      total_g=$((total_g + dg))
      times_p+=("$dp")
      times_g+=("$dg")
      ratio=$((dp > 0 ? (dg * 10 + dp / 2) / dp : 0))  # tenths
      ratio="$((ratio / 10)).$((ratio % 10))"
      ratios+=("$ratio")
      printf '%-28s %4d %-5s %8d.%03d %8d.%03d %8s\n' "${game_name}" "$pos" "$colour" \
        $((dp / 1000)) $((dp % 1000)) $((dg / 1000)) $((dg % 1000)) "$ratio"
    fi
    [ "$pos" -lt ${#moves[@]} ] && previous=${moves[$pos]}
  done
  p=$(peak_kb "$PEBBLIX_PID")
  g=$(peak_kb "$GNUGO_PID")
  [ "$p" -gt "$peak_p" ] && peak_p=$p
  [ "$g" -gt "$peak_g" ] && peak_g=$g
  pebblix_in=${PEBBLIX[1]}
  gnugo_in=${GNUGO[1]}
  printf 'quit\n' >&"$pebblix_in"
  printf 'quit\n' >&"$gnugo_in"
  wait "$PEBBLIX_PID" "$GNUGO_PID" 2>/dev/null || true
done

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print 0; exit }
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "positions: ${#times_p[@]}"
awk -v p="$total_p" -v g="$total_g" -v n="${#times_p[@]}" 'BEGIN {
  printf "total: Pebblix %.1f ms, GNU Go %.1f ms\n", p / 1000, g / 1000
  printf "mean per move: Pebblix %.3f ms, GNU Go %.3f ms\n", p / 1000 / n, g / 1000 / n
  printf "ratio of the totals (GNU Go / Pebblix): %.1f\n", (p > 0 ? g / p : 0) }'
echo "median per move: Pebblix $(awk -v t="$(median "${times_p[@]}")" 'BEGIN { printf "%.3f", t / 1000 }') ms," \
  "GNU Go $(awk -v t="$(median "${times_g[@]}")" 'BEGIN { printf "%.3f", t / 1000 }') ms"
echo "median of the per-position ratios: $(median "${ratios[@]}")"
echo "peak resident memory (VmHWM): pebblix-gtp $((peak_p / 1024)).$(((peak_p % 1024) * 10 / 1024)) MB, GNU Go $((peak_g / 1024)).$(((peak_g % 1024) * 10 / 1024)) MB"
