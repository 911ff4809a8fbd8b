#!/usr/bin/env bash
# Runs a command in a desktop of its own for Windows programs: a private X server (Xvfb, a
# display number it picks itself), a wine prefix kept in PREFIX between runs, and one
# persistent wineserver for that prefix, started before the command and stopped after, so that
# every wine process of the prefix shares the one display. The fonts are the test's own
# (Liberation Sans and DejaVu Sans, and wine's Marlett for its frames, from Debian's packages),
# whatever the machine has.
#
# Usage: wine_desktop.sh PREFIX COMMAND [ARGUMENT...]
#        wine_desktop.sh PREFIX --wine PROGRAM.exe [ARGUMENT...]
# The command finds WINEPREFIX, DISPLAY and QUENVALE_WINE (the wine to run programs with) set;
# with --wine, the Windows program runs under that wine.
set -euo pipefail

prefix=$(realpath -m "$1")
shift
mkdir -p "$prefix"
session=$(mktemp -d)

xvfb=""
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$session"
}
trap cleanup EXIT
trap "exit 130" INT TERM  # the cleanup runs on a timeout too

# Without -noreset the server resets when its last client leaves, and a program started just
# then cannot connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$session/display" \
  2>"$session/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
[ -s "$session/display" ] || { echo "Xvfb did not start: $(cat "$session/xvfb.log")" >&2; exit 1; }
DISPLAY=":$(cat "$session/display")"
export DISPLAY

# QUENVALE_TEST_FONTS may name other folders of fonts, separated by blanks.
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">'
  echo '<fontconfig>'
  for folder in ${QUENVALE_TEST_FONTS:-/usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/dejavu}; do
    echo "  <dir>$folder</dir>"
  done
  echo "  <cachedir>$session/fontconfig</cachedir>"
  echo '</fontconfig>'
} >"$session/fonts.conf"
export FONTCONFIG_FILE="$session/fonts.conf"

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64
# No downloads of wine's .NET and HTML engines, which nothing here uses, and no menu entries
# on this machine for the Start menu entries made inside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
QUENVALE_WINE=$(command -v wine || command -v /usr/lib/wine/wine64)
export QUENVALE_WINE
# A new prefix is made once, by a wineserver that saves its registry when it ends.
if [ ! -f "$prefix/system.reg" ]; then
  "$QUENVALE_WINE" wineboot --init >/dev/null 2>&1
  wineserver -w
fi
# The glyphs of wine's own window frames (the caption buttons), from Debian's fonts-wine.
cp -u /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
wineserver -p >/dev/null 2>&1
# No window manager runs here: left to expect one, wine waits two seconds for it each time a
# window is hidden or closed.
"$QUENVALE_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

if [ "$1" = --wine ]; then
  shift
  "$QUENVALE_WINE" "$@"
else
  "$@"
fi
