#!/usr/bin/env bash
# Converts one network given both ways, the two numbered tables and tables with a header row
# whose ids are text, with quenvale-convert, and prints for each the input bytes converted per
# second and the peak memory, with the load average. The goals: the tables at no less than half
# the numbered tables' bytes per second, with a peak memory at most 3 times their input.
#   bench/tables-vs-numbered.sh [BUILD_DIR [NODES LINKS [REPETITIONS]]]
#   (defaults: build 1000000 10000000 3)
# Run it under `flock /tmp/quenvale-bench.lock` on a shared machine.
set -euo pipefail

build="${1:-build}"
nodes="${2:-1000000}"
links="${3:-10000000}"
repetitions="${4:-3}"
convert="$build/bin/quenvale-convert"
generate="$build/bin/quenvale-generate-tables"
for program in "$convert" "$generate"; do
  [ -x "$program" ] || { echo "tables-vs-numbered: no $program; build first" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$generate" "$work" "$nodes" "$links"

# shellcheck source=bench/timed-convert.sh
source "$(dirname "$0")/timed-convert.sh"
numbered_bytes=$(($(size "$work/nodes.txt") + $(size "$work/links.txt")))
table_bytes=$(($(size "$work/nodes.csv") + $(size "$work/links.csv")))

read -r numbered_us numbered_kb < <(measure "$work/nodes.txt" "$work/links.txt" "$work/a.htm")
read -r table_us table_kb < <(measure "$work/nodes.csv" "$work/links.csv" "$work/b.htm")
read -r alone_us alone_kb < <(measure --groups none "$work/links.csv" "$work/c.htm")
links_bytes=$(size "$work/links.csv")

awk -v nodes="$nodes" -v links="$links" -v n="$repetitions" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" \
    -v nb="$numbered_bytes" -v nu="$numbered_us" -v nk="$numbered_kb" \
    -v tb="$table_bytes" -v tu="$table_us" -v tk="$table_kb" \
    -v lb="$links_bytes" -v lu="$alone_us" -v lk="$alone_kb" 'BEGIN {
  printf "%d nodes, %d links; best of %d runs each; load average %s\n", nodes, links, n, load
  printf "numbered tables:  %11d bytes, %8.2f s, %7.1f MB/s, peak %7.1f MB (%.2f x input)\n",
         nb, nu / 1e6, nb / nu, nk / 1024, nk * 1024 / nb
  printf "header tables:    %11d bytes, %8.2f s, %7.1f MB/s, peak %7.1f MB (%.2f x input)\n",
         tb, tu / 1e6, tb / tu, tk / 1024, tk * 1024 / tb
  printf "links table alone:%11d bytes, %8.2f s, %7.1f MB/s, peak %7.1f MB (%.2f x input)\n",
         lb, lu / 1e6, lb / lu, lk / 1024, lk * 1024 / lb
  printf "tables / numbered, bytes per second: %.2f (goal: at least 0.5)\n", (tb / tu) / (nb / nu)
}'
