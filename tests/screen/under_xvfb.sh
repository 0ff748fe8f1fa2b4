#!/usr/bin/env bash
# Runs a test program on a private virtual screen (Xvfb) of the given size through the X11 platform, as the
# program runs at the counter: the fonts and metrics there are not those of the offscreen platform.
# Usage: under_xvfb.sh WIDTHxHEIGHT PROGRAM [ARGS...]
set -euo pipefail
size=$1
shift
command -v Xvfb >/dev/null || { echo "missing Xvfb: run scripts/setup"; exit 1; }
xpid=""
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true' EXIT
# A free display of our own (the screen runs take 91-160); another run may take the same one first.
for n in $(seq 161 260); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xpid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    export DISPLAY=":$n"
    break
  fi
  xpid=""
done
[ -n "$xpid" ] || { echo "no free display for Xvfb"; exit 1; }
QT_QPA_PLATFORM=xcb "$@"
