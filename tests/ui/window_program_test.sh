#!/usr/bin/env bash
# The real program in a real X server (Xvfb, no window manager), driven by xdotool as a person
# drives it: Enter on the window, then a path typed into each of the three dialogs. Checks the
# window's place and size, that the page is written, opens in a stand-in browser (xdg-open)
# and the program exits 0, and that a
# missing nodes file brings up the error box, titled after the program file, after which the
# program exits 1 (the box's text is checked by the window's own tests). Saves a picture of
# the window.
#
# Usage: window_program_test.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail

program=$1
screenshot=${2:-}

# $work, pids, fail, wait_window, focus, shown, wait_for_exit, start_program, take_screenshot,
# check_page_written
# shellcheck source=../support/x_window_steps.sh
source "$(dirname "$0")/../support/x_window_steps.sh"

# A display of our own: Xvfb picks a free number and writes it to fd 3. Without -noreset it
# resets when its last client leaves, and a program started just then cannot connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"

# Gives the window $1 the keyboard, then presses the keys $2...
keys_to() {
  local window=$1
  shift
  focus "$window"
  xdotool key --delay 20 "$@"
}

# Types the text $2 into the window $1 and presses Enter. The file dialogs' completer may open
# its list as a name is typed, and then the first Enter only takes the completion: Enter is
# pressed again while the dialog stays. On a slow run the completer can also fill in a name
# while it is still being typed (links.txt.txt); the dialog then says it finds no such file in
# a box titled as itself: that box is closed and the whole name typed again.
type_into() {
  local tries box
  for tries in 1 2 3 4; do
    for box in $(xdotool search --onlyvisible --name "^$(xdotool getwindowname "$1")\$" 2>/dev/null); do
      [ "$box" = "$1" ] || { focus "$box"; xdotool key Return; sleep 0.3; }
    done
    focus "$1"
    if ((tries == 1 || tries == 3)); then
      xdotool key ctrl+a
      xdotool type --delay 5 "$2"
      sleep 0.2
    fi
    xdotool key Return
    for _ in $(seq 30); do shown "$1" || return 0; sleep 0.1; done
  done
  fail "the dialog $1 stays after Enter"
}

printf '1 1 Alpha\n2 1 Beta\n3 2 Gamma\n' >"$work/nodes.txt"
printf '1 2 1 666\n2 3 4 999\n' >"$work/links.txt"

# A stand-in for the system's browser opener: it records the address it is asked to open.
mkdir "$work/browser"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$work/opened" >"$work/browser/xdg-open"
chmod +x "$work/browser/xdg-open"
with_browser=(env -u QUENVALE_NO_BROWSER PATH="$work/browser:$PATH")

# A conversion from Enter to the written page, which then opens in the browser.
start_program run1 "${with_browser[@]}" "$program"
take_screenshot "$window"
keys_to "$window" Return
wait_window '^Open nodes file$'
type_into "$window" "$work/nodes"
wait_window '^Open links file$'
type_into "$window" "$work/links.txt"
wait_window '^Save network file as$'
type_into "$window" "$work/network"
wait_for_exit $run
[ "$status" = 0 ] || fail "a finished run exited $status: $(cat "$work/run1.log")"
check_page_written
for _ in $(seq 100); do [ -s "$work/opened" ] && break; sleep 0.1; done
[ "$(cat "$work/opened" 2>/dev/null)" = "file://$work/network.htm" ] ||
  fail "the browser was asked to open: $(cat "$work/opened" 2>/dev/null)"

# A failing run, from a program file named NETTOOL.V2.EXE: its title is Nettool.
cp "$program" "$work/NETTOOL.V2.EXE"
start_program run2 "${with_browser[@]}" "$work/NETTOOL.V2.EXE"
keys_to "$window" Return
wait_window '^Open nodes file$'
type_into "$window" "$work/missing.txt"
wait_window '^Nettool$'
title=$(xdotool getwindowname "$window")
[ "$title" = Nettool ] || fail "the error box is titled $title"
keys_to "$window" Return
wait_for_exit $run
[ "$status" = 1 ] || fail "a failed run exited $status after its error box"
[ ! -e "$work/missing.txt" ] || fail "the missing nodes file was created"
[ "$(wc -l <"$work/opened")" = 1 ] || fail "a failed run opened a browser: $(cat "$work/opened")"

echo "1 passed, 0 failed"
