#!/usr/bin/env bash
# A manual page that man formats without a single warning from groff (bad
# requests, unknown escapes, lines too long to break, ...), as lintian
# checks it.
#
# usage: check_manual_page.sh PAGE
set -uo pipefail
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
echo "$1: no warnings"
