#!/usr/bin/env bash
# Converts one network given three ways, as GraphML and as GEXF written the way networkx writes
# them, and as the tables with a header row (nodes.csv, links.csv) of the same nodes and links,
# with quenvale-convert, and prints for each the time and the peak memory, with the load
# average. The goals: each network file within 3 times the tables' time, with a peak memory at
# most 3 times the file.
#   bench/network-files-vs-tables.sh [BUILD_DIR [NODES LINKS [REPETITIONS]]]
#   (defaults: build 1000000 10000000 3)
# Run it under `flock /tmp/quenvale-bench.lock` on a shared machine.
set -euo pipefail

build="${1:-build}"
nodes="${2:-1000000}"
links="${3:-10000000}"
repetitions="${4:-3}"
convert="$build/bin/quenvale-convert"
generate="$build/bin/quenvale-generate-network-files"
for program in "$convert" "$generate"; do
  [ -x "$program" ] || { echo "network-files-vs-tables: no $program; build first" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$generate" "$work" "$nodes" "$links"

# shellcheck source=bench/timed-convert.sh
source "$(dirname "$0")/timed-convert.sh"
read -r table_us table_kb < <(measure "$work/nodes.csv" "$work/links.csv" "$work/t.htm")
read -r graphml_us graphml_kb < <(measure "$work/network.graphml" "$work/g.htm")
read -r gexf_us gexf_kb < <(measure "$work/network.gexf" "$work/x.htm")

awk -v nodes="$nodes" -v links="$links" -v n="$repetitions" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" \
    -v tb="$(($(size "$work/nodes.csv") + $(size "$work/links.csv")))" -v tu="$table_us" -v tk="$table_kb" \
    -v gb="$(size "$work/network.graphml")" -v gu="$graphml_us" -v gk="$graphml_kb" \
    -v xb="$(size "$work/network.gexf")" -v xu="$gexf_us" -v xk="$gexf_kb" 'BEGIN {
  printf "%d nodes, %d links; best of %d runs each; load average %s\n", nodes, links, n, load
  printf "header tables: %11d bytes, %7.2f s, peak %7.1f MB (%.2f x input)\n",
         tb, tu / 1e6, tk / 1024, tk * 1024 / tb
  printf "GraphML:       %11d bytes, %7.2f s, peak %7.1f MB (%.2f x file), %.2f x the tables'"'"' time\n",
         gb, gu / 1e6, gk / 1024, gk * 1024 / gb, gu / tu
  printf "GEXF:          %11d bytes, %7.2f s, peak %7.1f MB (%.2f x file), %.2f x the tables'"'"' time\n",
         xb, xu / 1e6, xk / 1024, xk * 1024 / xb, xu / tu
  printf "goals: each network file within 3 x the tables'"'"' time, peak at most 3 x the file\n"
}'
