#!/usr/bin/env bash
# The Debian package as a user gets it: cpack builds it from the build folder into a folder of
# its own, lintian and desktop-file-validate check it, dpkg-deb unpacks it, its files are
# checked (the manual's page with its pictures, the licences), the unpacked quenvale-convert
# converts the example network, and Chromium draws the pages it writes.
#
# Usage: tests/package/unpacked_package_test.sh BUILD_DIR [RESULTS_DIR]   (from the sources)
set -euo pipefail

build=$(cd "$1" && pwd)
results=${2:-$build/test-results}
here=$(cd "$(dirname "$0")" && pwd)
sources=$(cd "$here/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb="$work/cpack/quenvale_2.0.0_amd64.deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work/cpack")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 libqt6widgets6 libc6; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
    fail "the package does not depend on $needed: $depends"
done

# Debian's own check of a package, and of its desktop entry: not a word from either (lintian's
# notes on running as root aside).
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
if grep -v 'running with root privileges' "$work/lintian.log" | grep -q .; then
  fail "lintian: $(cat "$work/lintian.log")"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
doc=usr/share/doc/quenvale
for file in usr/bin/quenvale usr/share/applications/quenvale.desktop \
  usr/share/icons/hicolor/scalable/apps/quenvale.svg $doc/manual.md $doc/manual.html \
  $doc/copyright $doc/changelog.gz usr/share/man/man1/quenvale.1.gz \
  usr/share/man/man1/quenvale-convert.1.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
validation=$(desktop-file-validate "$root/usr/share/applications/quenvale.desktop" 2>&1) ||
  fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"

# The manual's page shows every picture it names from beside it.
pictures=$(grep -o '<img src="[^"]*"' "$root/$doc/manual.html" | sed 's/<img src="//; s/"$//')
[ -n "$pictures" ] || fail "the manual's page shows no picture"
for picture in $pictures; do
  [[ "$picture" != */* ]] || fail "the manual's page takes $picture from elsewhere"
  [ -f "$root/$doc/$picture" ] || fail "the manual's picture $picture is not installed"
done

# D3's licence goes with its script: in the copyright file and at the head of the script.
grep -q '^License: ISC' "$root/$doc/copyright" || fail "the copyright file lacks D3's licence"
grep -q '^License: Expat' "$root/$doc/copyright" || fail "the copyright file lacks the licence"
d3="$root/usr/share/quenvale/web/publications/software/Tavrin/Tavrsrc2.js"
head -c 300 "$d3" | grep -q 'Permission to use, copy, modify' ||
  fail "the installed D3 does not begin with its licence"

# A page that carries its scripts, as the converter writes by default, and one that loads them
# from the unpacked package's folder.
"$root/usr/bin/quenvale-convert" "$sources/examples/nodes.txt" "$sources/examples/links.txt" \
  "$work/example.htm" || fail "the unpacked quenvale-convert failed"
grep -q '<script type="text/javascript">/\*! d3 [^*]*Permission to use, copy, modify' \
  <(head -c 20000 "$work/example.htm" | tr -d '\n') ||
  fail "the page does not carry D3's licence at the head of its script"
node "$here/unpacked_page.mjs" --page "$work/example.htm" \
  --screenshot "$results/package-example.png"

"$root/usr/bin/quenvale-convert" --script-base "file://$root/usr/share/quenvale/web" \
  "$sources/examples/nodes.txt" "$sources/examples/links.txt" "$work/linked.htm" ||
  fail "the unpacked quenvale-convert failed with --script-base"
node "$here/unpacked_page.mjs" --page "$work/linked.htm" --scripts "$root/usr/share/quenvale/web"
