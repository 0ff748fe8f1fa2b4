#!/usr/bin/env bash
# Screen runs started at the same moment each reach the virtual screen they started: ten at once, three
# times, each asking for a width of its own and reading back the size of the screen it talks to. Picking a
# display number from the lock files let two runs take one number, and the second then spoke to the first's
# server.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "missing Xvfb or xdotool: run scripts/setup"; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for round in 1 2 3; do
  for i in $(seq 0 9); do
    w=$((800 + i * 8))
    (
      got=$("$here/under_xvfb.sh" "${w}x600" xdotool getdisplaygeometry 2>&1)
      [ "$got" = "$w 600" ] || echo "round $round: asked for ${w}x600, reached a screen of '$got'" >>"$out"
    ) &
  done
  wait
done
if [ -s "$out" ]; then
  cat "$out"
  exit 1
fi
echo "30 runs, each on its own screen"
