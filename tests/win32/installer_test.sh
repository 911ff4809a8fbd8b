#!/usr/bin/env bash
# The Windows installer under wine, in a desktop of its own (wine_desktop.sh): a silent
# install into Program Files (the programs, the scripts, the manual's page with its pictures,
# the licences, two Start menu entries), a conversion of the example network with the
# installed converter, whose page carries the scripts, then a silent uninstall, after which
# nothing of the program is left: no files, no Start menu entry, no uninstall entry.
#
# Usage: installer_test.sh PREFIX SETUP.exe EXAMPLES WEB
#   EXAMPLES holds nodes.txt and links.txt; WEB is the build's copy of the page scripts.
set -euo pipefail

if [ -z "${QUENVALE_WINE:-}" ]; then
  exec "$(dirname "$0")/wine_desktop.sh" "$1" "$0" "$@"
fi
setup=$(realpath "$2")
examples=$(realpath "$3")
web=$(realpath "$4")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

folder='C:\Program Files\Quenvale'
unix_folder="$WINEPREFIX/drive_c/Program Files/Quenvale"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quenvale"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenvale'
scripts=web/publications/software/Tavrin
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# A prefix kept from an earlier run starts clean.
rm -rf "$unix_folder" "$menu"

# /D must come last and stands unquoted, spaces and all.
cp "$setup" "$work/setup.exe"
"$QUENVALE_WINE" "$work/setup.exe" /S "/D=$folder" || fail "the installer exited $?"
for file in quenvale.exe quenvale-convert.exe manual.md manual.html LICENSE.txt uninstall.exe \
  "$scripts/Tavrsrc1.js" "$scripts/Tavrsrc2.js" "$scripts/Tavrsrc3.js"; do
  [ -f "$unix_folder/$file" ] || fail "not installed: $file"
done
# The manual's page shows its pictures from beside it; the licences name D3's.
pictures=$(grep -o '<img src="[^"]*"' "$unix_folder/manual.html" | sed 's/<img src="//; s/"$//')
[ -n "$pictures" ] || fail "the manual's page shows no picture"
for picture in $pictures; do
  [ -f "$unix_folder/$picture" ] || fail "the manual's picture $picture is not installed"
done
grep -q 'ISC License' "$unix_folder/LICENSE.txt" || fail "LICENSE.txt lacks D3's licence"
for i in 1 2 3; do
  cmp -s "$unix_folder/$scripts/Tavrsrc$i.js" "$web/publications/software/Tavrin/Tavrsrc$i.js" ||
    fail "Tavrsrc$i.js differs from the build's"
done
[ -f "$menu/Quenvale.lnk" ] || fail "no Start menu entry"
[ -f "$menu/Quenvale manual.lnk" ] || fail "no Start menu entry for the manual"
"$QUENVALE_WINE" reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
  fail "no uninstall entry"

# The installed converter, started from elsewhere, writes a page that carries the scripts.
(cd "$work" && "$QUENVALE_WINE" "$folder\\quenvale-convert.exe" \
  "$(windows_path "$examples/nodes.txt")" "$(windows_path "$examples/links.txt")" \
  "$(windows_path "$work/example.htm")") || fail "the installed converter exited $?"
! grep -q ' src=' "$work/example.htm" ||
  fail "the page loads scripts: $(grep -o 'src="[^"]*"' "$work/example.htm")"
grep -qF "$(head -c 200 "$web/publications/software/Tavrin/Tavrsrc3.js" | head -n 1)" "$work/example.htm" ||
  fail "the page does not carry the widget's script"

# The uninstaller copies itself away and returns at once; its copy goes on alone.
"$QUENVALE_WINE" "$folder\\uninstall.exe" /S || fail "the uninstaller exited $?"
timeout_at=$((SECONDS + 60))
while [ -e "$unix_folder" ] || [ -e "$menu" ]; do
  ((SECONDS < timeout_at)) || fail "left after uninstalling: $(find "$unix_folder" "$menu" 2>/dev/null)"
  sleep 0.2
done
if "$QUENVALE_WINE" reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstall entry is left"
fi

echo "1 passed, 0 failed"
