#!/usr/bin/env bash
# Times the whole quenvale-convert process on the largest network (10000 nodes, 100000 links)
# against cp of the same two input files, and prints the median and best of each and their
# ratio. The goal is a conversion within 3 times the copy.
#   bench/convert-vs-copy.sh [BUILD_DIR [REPETITIONS]]    (defaults: build 11)
set -euo pipefail

build="${1:-build}"
repetitions="${2:-11}"
convert="$build/bin/quenvale-convert"
nodes="$build/bench/largest-nodes.txt"
links="$build/bench/largest-links.txt"
[ -x "$convert" ] || { echo "convert-vs-copy: no $convert; build first" >&2; exit 2; }
if [ ! -f "$nodes" ] || [ ! -f "$links" ]; then
  "$build/bin/quenvale-generate-network" "$nodes" "$links"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/copy"

# Microseconds since the epoch, from bash itself: no process started to read the clock.
now() { local t="${EPOCHREALTIME/[.,]/}"; echo "$t"; }

# Runs the command REPETITIONS times after one warm-up run and prints each duration in µs.
time_runs() {
  "$@" >/dev/null
  for ((i = 0; i < repetitions; i++)); do
    local start end
    start=$(now)
    "$@"
    end=$(now)
    echo $((end - start))
  done
}

# The median and the best of the durations on standard input, in µs.
summarise() { sort -n | awk '{ d[NR] = $1 } END { print d[int((NR + 1) / 2)], d[1] }'; }

read -r convert_median convert_best < <(time_runs "$convert" "$nodes" "$links" "$work/network.htm" | summarise)
read -r copy_median copy_best < <(time_runs cp "$nodes" "$links" "$work/copy/" | summarise)

input_bytes=$(($(stat -c %s "$nodes") + $(stat -c %s "$links")))
page_bytes=$(stat -c %s "$work/network.htm")
awk -v cm="$convert_median" -v cb="$convert_best" -v pm="$copy_median" -v pb="$copy_best" \
    -v n="$repetitions" -v in_bytes="$input_bytes" -v page="$page_bytes" 'BEGIN {
  printf "input: %d bytes in two files; page: %d bytes; %d runs each\n", in_bytes, page, n
  printf "quenvale-convert: median %.2f ms, best %.2f ms\n", cm / 1000, cb / 1000
  printf "cp of both files: median %.2f ms, best %.2f ms\n", pm / 1000, pb / 1000
  printf "ratio convert / copy: median %.2f, best %.2f (goal: at most 3)\n", cm / pm, cb / pb
}'
