#!/usr/bin/env bash
# Runs a test program on a private virtual screen (Xvfb) of the given size through the X11 platform, as the
# program runs at the counter: the fonts and metrics there are not those of the offscreen platform. With a
# window manager named (openbox), the program's windows are framed and placed by it, as on a desktop: its
# frame takes the main window's title bar from the screen.
# Usage: under_xvfb.sh WIDTHxHEIGHT [WINDOW_MANAGER] -- PROGRAM [ARGS...]
#    or: under_xvfb.sh WIDTHxHEIGHT PROGRAM [ARGS...]
set -euo pipefail
size=$1
shift
wm=""
if [ "${2:-}" = "--" ]; then
  wm=$1
  shift 2
fi
command -v Xvfb >/dev/null || { echo "missing Xvfb: run scripts/setup"; exit 1; }
[ -z "$wm" ] || command -v "$wm" >/dev/null || { echo "missing $wm: run scripts/setup"; exit 1; }
xpid=""
wmpid=""
trap '[ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null; [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true' EXIT
. "$(dirname "$0")/xvfb_display.sh"
start_xvfb "${size}x24" || exit 1
if [ -n "$wm" ]; then
  wmlog=$(mktemp)
  "$wm" --sm-disable >"$wmlog" 2>&1 &
  wmpid=$!
  # Once it has taken the screen: it tells the root window its desktops.
  deadline=$((SECONDS + ${BOUND:-180}))
  until xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | grep -q '= '; do
    if ! kill -0 "$wmpid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      echo "the window manager $wm did not start on $DISPLAY:"
      cat "$wmlog"
      exit 1
    fi
    sleep 0.1
  done
  rm -f "$wmlog"
fi
QT_QPA_PLATFORM=xcb "$@"
