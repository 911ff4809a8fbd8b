#!/usr/bin/env bash
# The same inputs give the same page on Linux and on Windows: the example networks and the
# reader's tricky bytes, and the network files (GraphML and GEXF through expat on Linux and
# XmlLite on Windows), converted by the Linux tool and by the Windows tool under wine, both in
# the Western code page (a generated CP1252 locale on Linux, 1252 under wine), give pages that
# are equal byte for byte, self-contained (the default) or loading their scripts from a web
# address. A run that fails prints the same line and status on both.
#   same_page_test.sh LINUX_TOOL WINDOWS_TOOL SOURCE_DIR
# Runs inside scripts/wine-ctest, which sets up wine.
set -euo pipefail
linux_tool="$1"
windows_tool="$2"
examples="$3/examples"
networks="$3/tests/input/networks"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
localedef -i en_US -f CP1252 "$work/en_US.CP1252" 2>/dev/null || {
  echo "cannot generate the CP1252 locale (package locales)"
  exit 1
}

# Each case: a name and its two files, written here.
cases=()
add_case() { # name nodes-bytes links-bytes (printf formats)
  printf -- "$2" >"$1-nodes.txt"
  printf -- "$3" >"$1-links.txt"
  cases+=("$1")
}
cp "$examples/nodes.txt" example-nodes.txt
cp "$examples/links.txt" example-links.txt
cases+=(example)
cp "$examples/les-miserables-nodes.txt" lm-nodes.txt
cp "$examples/les-miserables-links.txt" lm-links.txt
cases+=(lm)
add_case blanks '1\t2\tAlpha Beta\r\n2 3  \n7\n8 3 Beta\n\n \t\r\n' '1 2 3\n4 5 6 7\n8 9 10 11 12\n'
add_case marks '1 \x1a 2 Alpha\n3 4 B\r\n5 6 Al\rpha\x00\n' '1 2\x1a 3 4\n'
add_case numbers '-1 -5 N\n2 $1F M\n3 0x7fffffff L\n4 X0a K' '$FFFFFFFF -2147483648 0x10 X0a\n0 -2147483648 1 336699\n'
add_case escapes '1 1 a"b\\c\td</script>\n2 1 \x01\x1f\x7f\n' '1 2 1 0\n'
# Every byte that code page 1252 defines. (The five it leaves undefined, 81 8D 8F 90 9D, differ:
# U+FFFD from the Linux conversion, the control characters U+0081... from Windows' own.)
defined=""
for byte in $(seq 128 255); do
  case $byte in 129 | 141 | 143 | 144 | 157) ;; *) defined+="\\x$(printf %x "$byte")" ;; esac
done
add_case code-page "1 1 \\x80\\xe9 caf\\xe9\n2 2 $defined\n" '1 2 1 666\n'
add_case empty '' '\x1a'
add_case byte-order-mark '\xef\xbb\xbf1 1 Alpha\n' '1 2 1 666\n'
add_case out-of-range '1 2147483648 A\n' '1 2 1 666\n'

linux() { LOCPATH="$work" LC_ALL=en_US.CP1252 "$linux_tool" "$@"; }
# As ctest runs the Windows programs: with the address space laid out the same at every start.
windows() { setarch -R wine "$windows_tool" "$@"; }

failures=0
compared=0
for name in "${cases[@]}"; do
  for mode in self-contained loaded; do
    options=()
    [ "$mode" = loaded ] && options=(--script-base https://networks.example.org)
    set +e
    linux "${options[@]}" "$name-nodes.txt" "$name-links.txt" "$name-linux.htm" 2>"$name-linux.err"
    linux_status=$?
    windows "${options[@]}" "$name-nodes.txt" "$name-links.txt" "$name-windows.htm" 2>"$name-windows.err"
    windows_status=$?
    set -e
    tr -d '\r' <"$name-windows.err" >"$name-windows.lf.err"
    compared=$((compared + 1))
    if [ "$linux_status" != "$windows_status" ] || ! cmp -s "$name-linux.err" "$name-windows.lf.err"; then
      echo "FAIL $name ($mode): status $linux_status on Linux, $windows_status on Windows"
      diff "$name-linux.err" "$name-windows.lf.err" || true
      failures=$((failures + 1))
      continue
    fi
    if [ "$linux_status" != 0 ]; then
      echo "ok   $name ($mode): both fail with: $(cat "$name-linux.err")"
    elif cmp -s "$name-linux.htm" "$name-windows.htm"; then
      echo "ok   $name ($mode): the same bytes"
    else
      echo "FAIL $name ($mode): the pages differ"
      cmp "$name-linux.htm" "$name-windows.htm" || true
      failures=$((failures + 1))
    fi
    rm -f "$name-linux.htm" "$name-windows.htm"
  done
done
# The network files, one file each.
for file in "$networks"/*; do
  name="$(basename "$file")"
  cp "$file" "$name"
  set +e
  linux "$name" "$name-linux.htm" 2>"$name-linux.err"
  linux_status=$?
  windows "$name" "$name-windows.htm" 2>"$name-windows.err"
  windows_status=$?
  set -e
  tr -d '\r' <"$name-windows.err" >"$name-windows.lf.err"
  compared=$((compared + 1))
  if [ "$linux_status" != 0 ] || [ "$windows_status" != 0 ] ||
    ! cmp -s "$name-linux.err" "$name-windows.lf.err" || ! cmp -s "$name-linux.htm" "$name-windows.htm"; then
    echo "FAIL $name: status $linux_status on Linux, $windows_status on Windows, or the pages differ"
    diff "$name-linux.err" "$name-windows.lf.err" || true
    failures=$((failures + 1))
  else
    echo "ok   $name: the same bytes"
  fi
done

echo "$((compared - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
