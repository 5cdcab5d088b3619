#!/usr/bin/env bash
# The Debian package of a build: made by cpack into OUT_DIR, then its file
# list, permissions, control fields and documents checked, and the programs
# run from the unpacked tree, where they must find their data the way the
# installed ones do.
#
# usage: check_package.sh BUILD_DIR OUT_DIR VERSION PROGRAM...
set -euo pipefail
build=$1 out=$2 version=$3
shift 3
programs=("$@")

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAILED: cpack"
  exit 1
fi
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAILED: not exactly one .deb in $out"; exit 1; }
deb=${debs[0]}
echo "package: $deb"

# The files, each with its mode and owner.
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$out/contents.txt"
has() {  # MODE PATH
  grep -qxF -- "$1 root/root ./$2" "$out/contents.txt" || fail "no $2 with mode $1 (owned by root)"
}
for p in "${programs[@]}"; do
  has -rwxr-xr-x "usr/games/$p"
  has -rw-r--r-- "usr/share/man/man6/$p.6.gz"
done
has -rw-r--r-- usr/share/pebblix/pebblix.dat
for lang in en nl; do
  for page in index playing rules counting preferences; do
    has -rw-r--r-- "usr/share/pebblix/help/$lang/$page.html"
  done
done
has -rw-r--r-- usr/share/applications/pebblix.desktop
has -rw-r--r-- usr/share/icons/hicolor/scalable/apps/pebblix.svg
has -rw-r--r-- usr/share/metainfo/nl.pebblix.Pebblix.metainfo.xml
has -rw-r--r-- usr/share/doc/pebblix/copyright
has -rw-r--r-- usr/share/doc/pebblix/changelog.gz
# Nothing outside /usr, no directory that others may write to, and no
# test, benchmark or build tool among the programs.
awk '$3 !~ /^\.\/(usr\/.*)?$/' "$out/contents.txt" | grep . && fail "files outside /usr"
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$out/contents.txt" | grep . && fail "directories not 0755"
grep -E '_tests$|/bench_|pebblix-(patterns|soak|regress|search-match)$' "$out/contents.txt" &&
  fail "programs of the build and the tests in the package"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pebblix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project's is $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
field Depends | grep -q 'libqt6widgets6' || fail "Depends without Qt: $(field Depends)"
field Depends | grep -q 'libstdc++6' || fail "Depends without the C++ runtime: $(field Depends)"
field Suggests | grep -qw gnugo || fail "Suggests without gnugo: $(field Suggests)"
[ "$(field Description | wc -l)" -ge 5 ] || fail "no long description"

# The unpacked tree: stripped programs, documents of this version.
root=$out/root
dpkg-deb -x "$deb" "$root"
for p in "${programs[@]}"; do
  if readelf -S "$root/usr/games/$p" | grep -qE '\.(symtab|debug_info)'; then
    fail "usr/games/$p is not stripped"
  fi
done
head=$(gzip -dc "$root/usr/share/doc/pebblix/changelog.gz" | head -n 1)
[[ $head == "pebblix ($version) "* ]] || fail "the changelog's latest entry is not $version: $head"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/nl.pebblix.Pebblix.metainfo.xml" ||
  fail "the metainfo has no release $version"
grep -q '^Exec=pebblix$' "$root/usr/share/applications/pebblix.desktop" || fail "the menu entry runs something else"

# The programs find the data beside them (../share/pebblix), from an empty
# folder; pebblix-review reports a missing data file with status 1.
work=$out/work
mkdir -p "$work"
answer=$(cd "$work" && printf 'boardsize 9\nclear_board\ngenmove b\nquit\n' |
         "$root/usr/games/pebblix-gtp" --level 5 2>"$out/gtp.err") || fail "pebblix-gtp's status $?"
[ -s "$out/gtp.err" ] && fail "pebblix-gtp: $(cat "$out/gtp.err")"
grep -qE '^= [A-HJ][1-9]$' <<<"$answer" || fail "pebblix-gtp did not answer genmove: $answer"
if [ -x "$root/usr/games/pebblix-review" ]; then
  printf '(;FF[4]GM[1]SZ[9]KM[7];B[ee];W[cc];B[gc];W[cg])\n' >"$work/game.sgf"
  if ! (cd "$work" && "$root/usr/games/pebblix-review" --quick --playouts 50 --threads 1 game.sgf \
          >"$out/review.out" 2>&1); then
    fail "pebblix-review: $(cat "$out/review.out")"
  fi
fi

if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$root" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$out/appstream.log")"
fi

if [ $failures -ne 0 ]; then
  echo "The package's files:"
  cat "$out/contents.txt"
  exit 1
fi
echo "package checked: $(wc -l <"$out/contents.txt") entries"
