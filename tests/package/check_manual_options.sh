#!/usr/bin/env bash
# Every option that a program's --help names is described in its manual
# page, so that a new option cannot go undocumented there.
#
# usage: check_manual_options.sh PROGRAM PAGE
set -uo pipefail
program=$1 page=$2
help=$("$program" --help 2>&1 </dev/null)
options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[ -n "$options" ] || { echo "$program --help names no options:"; echo "$help"; exit 1; }
missing=0
for option in $options; do
  [ "$option" = --help ] && continue
  # In man(7) source a minus is written \-.
  if ! grep -qF -- "${option//-/\\-}" "$page"; then
    echo "$(basename "$page") does not describe $option"
    missing=1
  fi
done
[ $missing -eq 0 ] && echo "$(basename "$page"): every option of $(basename "$program") --help"
exit $missing
