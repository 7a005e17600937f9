#!/bin/sh
# same_output.sh EMULATOR WINDOWS_PROGRAM LINUX_PROGRAM -- ARGS...
# Runs both programs with the same arguments; fails unless their exit codes
# and what they print are the same, byte for byte, but for the debug log's
# load timings ("12 (total:34) - load fWordList"), which are clock readings.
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
for side in windows linux; do
  sed -E '/^(log: )?[0-9]+ \(total:[0-9]+\) - /d' "$out/$side" >"$out/$side.kept"
done
if ! cmp -s "$out/windows.kept" "$out/linux.kept"; then
  echo "output differs (Windows first):"
  diff "$out/windows.kept" "$out/linux.kept" | head -40
  exit 1
fi
echo "same output ($(wc -l <"$out/linux") lines), exit code $lcode"
