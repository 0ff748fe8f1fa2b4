#!/usr/bin/env bash
# Drives the program from the keyboard alone on a virtual 1024x768 screen, with a fresh SQLite database, and
# fails when a window's frame lies outside the screen or a key leaves the screen as it was.
# Usage: keyboard_run.sh PROGRAM OUTPUT_FOLDER   (screenshots go to OUTPUT_FOLDER)
set -euo pipefail
prog=$1
out=$2
width=1024
height=768
for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup"; exit 1; }
done
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.xwd
home=$(mktemp -d)
xpid=""
ppid=""
cleanup() {
  [ -n "$ppid" ] && kill "$ppid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

# A free display of our own.
display=""
for n in $(seq 91 160); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
Xvfb ":$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

printf '%s||SQLITE\n' "$home/dravolin.db" >"$home/DRAVCONN.txt"
DRAVOLIN_HOME="$home" QT_QPA_PLATFORM=xcb "$prog" >"$out/program.log" 2>&1 &
ppid=$!

fail() {
  echo "FAILED: $*"
  snap "failed"
  exit 1
}

screen_hash() { xwd -root -silent | md5sum | cut -d' ' -f1; }

snap() {
  xwd -root -silent >"$out/$1.xwd"
  if [ -x /usr/bin/convert ]; then /usr/bin/convert "xwd:$out/$1.xwd" "png:$out/$1.png" && rm -f "$out/$1.xwd"; fi
}

# Every window shown lies wholly on the screen.
check_frames() {
  local id x y w h name
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    x=$X y=$Y w=$WIDTH h=$HEIGHT
    [ "$w" -le 1 ] && [ "$h" -le 1 ] && continue
    name=$(xdotool getwindowname "$id" 2>/dev/null || true)
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt $width ] || [ $((y + h)) -gt $height ]; then
      fail "window '$name' at ${x},${y} ${w}x${h} lies outside the ${width}x${height} screen ($1)"
    fi
  done
}

wait_window() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    kill -0 "$ppid" 2>/dev/null || fail "the program ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no window '$1'"
}

# Sends keys (xdotool names) and waits until the screen shows their effect; a key that changes nothing fails.
step() {
  local name=$1
  shift
  local before
  before=$(screen_hash)
  case "$1" in
    type:*) xdotool type --delay 20 "${1#type:}" ;;
    *) xdotool key --delay 40 "$@" ;;
  esac
  for _ in $(seq 40); do
    sleep 0.1
    [ "$(screen_hash)" != "$before" ] && break
  done
  sleep 0.2
  [ "$(screen_hash)" != "$before" ] || fail "step $name: the keys $* changed nothing on the screen"
  check_frames "$name"
  snap "$name"
}

wait_window "Logon Information"
sleep 0.5
check_frames "log-on"
snap "01-logon"
step 02-user type:MANAGER
step 03-to-password Return
step 04-password type:MANAGER1
step 05-logged-on Return
# The initial manager password is changed before going on, from the keyboard too.
wait_window "Change Password"
step 06-old-password type:MANAGER1
step 06-to-new Return
step 06-new-password type:Secret12
step 06-to-retype Return
step 06-retyped type:Secret12
step 06-to-save Return
step 06-saved Return
step 06-message-closed Return
wait_window "DRAVOLIN"
sleep 1
check_frames "frame"
snap "07-frame"
step 07-f10-menu F10
step 08-menu-right Right Right
step 09-menu-closed Escape Escape Escape
step 10-ledger-master ctrl+l
step 11-add alt+a
step 12-typed type:K1
step 13-esc-asks Escape
step 14-cancel-back Escape
step 15-esc-again Escape
step 16-no-discards alt+n
step 17-ledger-again ctrl+l
step 18-second-window ctrl+l
step 19-windows-menu alt+w
step 19-cascade c
step 20-esc-closes Escape
echo "keyboard run passed; screenshots in $out"
