#!/usr/bin/env bash
# The real quenvale.exe under wine, in a desktop of its own (wine_desktop.sh), driven by
# xdotool as a person drives it: Enter on the window, then a path typed into each of the three
# dialogs. Checks the window's place and outer size, that the page is written and the program exits 0, and that a missing nodes
# file brings up the error box, titled after the program file, after which the program exits 1.
# Saves a picture of the window.
#
# Usage: window_program_test.sh PREFIX PROGRAM.exe [SCREENSHOT.png]
set -euo pipefail
# The written page opens in no browser (wine would hand it to one of this machine's).
export QUENVALE_NO_BROWSER=1

if [ -z "${QUENVALE_WINE:-}" ]; then
  exec "$(dirname "$0")/wine_desktop.sh" "$1" "$0" "$@"
fi
program=$2
screenshot=${3:-}

# $work, pids, fail, wait_window, focus, shown, wait_for_exit, start_program, take_screenshot,
# check_page_written
# shellcheck source=../support/x_window_steps.sh
source "$(dirname "$0")/../support/x_window_steps.sh"

# The Windows name of a file here (wine shows the root folder as drive Z:).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Types the text $2 into the window $1 (its file name box has the focus) and presses Enter;
# waits for the window to go.
type_into() {
  focus "$1"
  xdotool type --delay 5 "$2"
  xdotool key Return
  for _ in $(seq 100); do shown "$1" || return 0; sleep 0.1; done
  fail "the dialog $1 stays after Enter"
}

printf '1 1 Alpha\r\n2 1 Beta\r\n3 2 Gamma\r\n' >"$work/nodes.txt"
printf '1 2 1 666\r\n2 3 4 999\r\n' >"$work/links.txt"

# A conversion from Enter to the written page.
start_program run1 "$QUENVALE_WINE" "$program"
take_screenshot "$window"
focus "$window"
xdotool key Return
wait_window '^Open nodes file$'
type_into "$window" "$(windows_path "$work/nodes")"
wait_window '^Open links file$'
type_into "$window" "$(windows_path "$work/links.txt")"
wait_window '^Save network file as$'
type_into "$window" "$(windows_path "$work/network")"
wait_for_exit $run
[ "$status" = 0 ] || fail "a finished run exited $status: $(cat "$work/run1.log")"
check_page_written

# A failing run, from a program file named NETTOOL.V2.EXE: its title is Nettool.
cp "$program" "$work/NETTOOL.V2.EXE"
start_program run2 "$QUENVALE_WINE" "$work/NETTOOL.V2.EXE"
focus "$window"
xdotool key Return
wait_window '^Open nodes file$'
type_into "$window" "$(windows_path "$work/missing.txt")"
wait_window '^Nettool$'
focus "$window"
xdotool key Return
wait_for_exit $run
[ "$status" = 1 ] || fail "a failed run exited $status after its error box"
[ ! -e "$work/missing.txt" ] || fail "the missing nodes file was created"

echo "1 passed, 0 failed"
