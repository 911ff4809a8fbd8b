#!/usr/bin/env bash
# The Debian package as a user gets it: cpack builds it from the build folder into a folder of
# its own, dpkg-deb unpacks it, the unpacked quenvale-convert converts the example network,
# and Chromium draws the page from the unpacked scripts.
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

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/quenvale usr/share/applications/quenvale.desktop \
  usr/share/icons/hicolor/scalable/apps/quenvale.svg usr/share/doc/quenvale/manual.md; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done

# A page that carries its scripts, as the converter writes by default, and one that loads them
# from the unpacked package's folder.
"$root/usr/bin/quenvale-convert" "$sources/examples/nodes.txt" "$sources/examples/links.txt" \
  "$work/example.htm" || fail "the unpacked quenvale-convert failed"
node "$here/unpacked_page.mjs" --page "$work/example.htm" \
  --screenshot "$results/package-example.png"

"$root/usr/bin/quenvale-convert" --script-base "file://$root/usr/share/quenvale/web" \
  "$sources/examples/nodes.txt" "$sources/examples/links.txt" "$work/linked.htm" ||
  fail "the unpacked quenvale-convert failed with --script-base"
node "$here/unpacked_page.mjs" --page "$work/linked.htm" --scripts "$root/usr/share/quenvale/web"
