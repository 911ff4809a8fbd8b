# shellcheck shell=bash
# What a person does at an X display, for the tests that drive a real program with xdotool.
# Sourced by them, after they set screenshot (the picture's path, or empty). Sourcing makes a
# work folder, $work, removed at exit together with the processes listed in pids; the
# programs' output goes to $work/run*.log, which fail shows.
# REQUIRES: DISPLAY set before the steps below are taken.

work=$(mktemp -d)  # mktemp's folder names have a full stop: typed names get their extension
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Says what went wrong; the screen as it was then goes beside the screenshot.
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/run*.log; do
    [ -s "$log" ] && { echo "--- ${log##*/}:" >&2; cat "$log" >&2; }
  done
  if [ -n "$screenshot" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "${screenshot%.png}-failure.png" 2>/dev/null &&
      echo "the screen: ${screenshot%.png}-failure.png" >&2
  fi
  exit 1
}

# Sets window to the visible window whose title matches the regular expression $1 (any case),
# once it is there. A search that meets a window being destroyed fails; the next one will not.
wait_window() {
  local ids timeout_at=$((SECONDS + 30))
  until ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) && [ -n "$ids" ]; do
    ((SECONDS < timeout_at)) || fail "no window titled /$1/"
    sleep 0.1
  done
  window=${ids%%$'\n'*}
}

# Gives the window $1 the keyboard (there is no window manager to do it).
focus() {
  timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 does not take the focus"
}

# True while the window $1 is shown.
shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Waits for the program (process $1, a child of this shell) to end; sets status to its exit
# status.
wait_for_exit() {
  local timeout_at=$((SECONDS + 30))
  while kill -0 "$1" 2>/dev/null; do
    ((SECONDS < timeout_at)) || fail "the program did not end"
    sleep 0.1
  done
  # shellcheck disable=SC2034 # read by the test that sourced these steps
  { status=0; wait "$1" || status=$?; }
}

# Starts the program (the command $2..., its output in $work/$1.log) in the background, sets
# run to its process and window to its main window once shown, and checks the window's outer
# place and size (with no window manager the X window is the whole outer window).
start_program() {
  local log=$1
  shift
  "$@" >"$work/$log.log" 2>&1 &
  run=$!
  pids+=("$run")
  wait_window '^Quenvale 2\.0: '
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$X,$Y,$WIDTH,$HEIGHT" = "127,137,613,470" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT"
}

# Saves the window $1 as the user first sees it (Continue has the focus) to $screenshot, if set.
take_screenshot() {
  [ -n "$screenshot" ] || return 0
  focus "$1"
  sleep 0.5  # the first paint
  import -window "$1" -define png:exclude-chunks=date,time "$screenshot"
}

# Checks that the run wrote $work/network.htm as a page of the three-node example: a byte-order
# mark, then the nodes' names.
check_page_written() {
  [ -f "$work/network.htm" ] || fail "no page written: $(ls "$work")"
  [ "$(head -c 3 "$work/network.htm" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "the page does not start with a byte-order mark"
  grep -q '"name":\["Alpha","Beta","Gamma"\]' "$work/network.htm" || fail "the page lacks the nodes"
}
