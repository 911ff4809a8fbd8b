# shellcheck shell=bash
# Sourced by the conversion benchmarks: times quenvale-convert runs. The script that sources it
# sets convert (the program) and repetitions (the runs of each measure).
: "${convert:?}" "${repetitions:?}"

# Microseconds since the epoch, from bash itself.
now() { local t="${EPOCHREALTIME/[.,]/}"; echo "$t"; }

# Prints "best_µs peak_kB" over the runs of quenvale-convert with these arguments; the peak
# memory is the largest resident set, as the kernel counts it for the finished child.
measure() {
  local best="" peak=0
  for ((i = 0; i < repetitions; i++)); do
    local start end kb
    start=$(now)
    kb=$(/usr/bin/python3 - "$convert" "$@" <<'PY'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
)
    end=$(now)
    local took=$((end - start))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    if [ "$kb" -gt "$peak" ]; then peak=$kb; fi
  done
  echo "$best $peak"
}

size() { stat -c %s "$1"; }
