#!/bin/sh
# same_output.sh EMULATOR WINDOWS_PROGRAM LINUX_PROGRAM -- ARGS...
# Runs both programs with the same arguments; fails unless their exit codes
# and what they print are the same, byte for byte.
set -u
emulator=$1 windows=$2 linux=$3
shift 3
[ "${1:-}" = -- ] && shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
$emulator "$windows" "$@" >"$out/windows" 2>"$out/windows.err"
wcode=$?
"$linux" "$@" >"$out/linux" 2>"$out/linux.err"
lcode=$?
if [ "$wcode" -ne "$lcode" ]; then
  echo "exit codes differ: Windows $wcode, Linux $lcode"
  cat "$out/windows.err"
  exit 1
fi
if ! cmp -s "$out/windows" "$out/linux"; then
  echo "output differs (Windows first):"
  diff "$out/windows" "$out/linux" | head -40
  exit 1
fi
echo "same output ($(wc -l <"$out/linux") lines), exit code $lcode"
