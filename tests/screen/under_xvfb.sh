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
. "$(dirname "$0")/xvfb_display.sh"
start_xvfb "${size}x24" || exit 1
QT_QPA_PLATFORM=xcb "$@"
