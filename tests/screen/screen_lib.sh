# Shared functions of the screen runs: a private Xvfb display (of SCREEN, 1024x768 unless set, under the
# window manager WM when set), the program started on a fresh application folder, keys sent with xdotool,
# waits on windows and on the database, and the checks of every key.
# Sourced by the run scripts; they set PROG and OUT first (SCREEN and WM when wanted). Needs Xvfb, xdotool,
# xwd, xwininfo and sqlite3, and the window manager asked for.

SCREEN=${SCREEN:-1024x768}
# How long any wait of the run (a window, the keyboard, the screen's answer to a key, a saved row) goes on
# before it calls the thing never done: enough for a machine busy with builds, and spent only on a failure.
BOUND=${DRAV_SCREEN_BOUND:-180}
width=${SCREEN%x*}
height=${SCREEN#*x}
WM=${WM:-}
STEP=start
xpid=""
ppid=""
wmpid=""

for tool in Xvfb xdotool xwd xwininfo sqlite3 $WM; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup"; exit 1; }
done
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT"/*.xwd
home=$(mktemp -d)
DB=$home/dravolin.db

cleanup() {
  [ -n "$ppid" ] && kill "$ppid" 2>/dev/null || true
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

# A picture of the screen; under a window manager also one of the window with the keyboard: the root's picture
# then shows a framed window of another depth as black.
snap() {
  xwd -root -silent >"$OUT/$1.xwd" 2>/dev/null || return 0
  [ -z "$WM" ] || xwd -id "$(xdotool getwindowfocus 2>/dev/null)" -silent >"$OUT/$1.focused.xwd" 2>/dev/null || true
  local convert f
  convert=$(command -v convert || true)
  [ -n "$convert" ] || return 0
  for f in "$OUT/$1.xwd" "$OUT/$1.focused.xwd"; do
    [ -s "$f" ] && "$convert" "xwd:$f" "png:${f%.xwd}.png" && rm -f "$f"
  done
  return 0
}

fail() {
  echo "FAILED in step '$STEP': $*"
  echo "windows on screen:"
  list_windows | sed 's/^/  /'
  snap "failed-$STEP"
  echo "screenshot: $OUT/failed-$STEP.png (or .xwd); program output: $OUT/program.log"
  exit 1
}

# Names a step of the run: failures say which one, and each step leaves a screenshot of where it ended.
begin() {
  STEP=$1
  echo "step $STEP (${SECONDS}s)"
}

list_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "$(xdotool getwindowname "$id" 2>/dev/null) at $(window_box "$id")"
  done
}

# A display of our own, and the program on a fresh SQLite application folder.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_display.sh"
start_display() {
  start_xvfb "${width}x${height}x24" || exit 1
  local deadline=$((SECONDS + BOUND))
  until xdotool getdisplaygeometry >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "Xvfb did not answer on $DISPLAY in ${BOUND}s"; exit 1; }
    sleep 0.1
  done
  [ -z "$WM" ] && return 0
  # The window manager, once it has taken the screen (it tells the root window its desktops).
  "$WM" --sm-disable >"$OUT/wm.log" 2>&1 &
  wmpid=$!
  until xdotool get_num_desktops >/dev/null 2>&1; do
    if ! kill -0 "$wmpid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      echo "the window manager $WM did not start on $DISPLAY (see $OUT/wm.log)"
      exit 1
    fi
    sleep 0.1
  done
}

# The program on the run's application folder (at the first start one with nothing in it: it starts at the
# connection form). The output of every start of the run goes to one log.
: >"$OUT/program.log"
start_program() {
  : >"$OUT/.program-started"
  DRAVOLIN_HOME="$home" QT_QPA_PLATFORM=xcb "$PROG" >>"$OUT/program.log" 2>&1 &
  ppid=$!
}

program_ended() { ! kill -0 "$ppid" 2>/dev/null; }

# The log-on of a program started again on a shop whose manager chose the password Secret12, to the main
# window.
log_on_again() {
  TIMEOUT=60 wait_window "Logon Information"
  wait_focus "Logon Information"
  keys type:MANAGER Return
  keys type:Secret12 Return
  TIMEOUT=60 wait_window "DRAVOLIN"
  wait_focus "DRAVOLIN"
  settle
}

# Ends the program as a clerk does: Ctrl+Q on the main window and Bye (Alt+B) on the good-bye. It must end by
# itself, with status 0 and no core left in its working folder.
quit_program() {
  keys ctrl+q
  wait_window "Good Bye"
  wait_focus "Good Bye"
  xdotool key alt+b
  local deadline=$((SECONDS + $(bound))) rc=0 ended=$ppid
  until program_ended; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end in $(bound)s after Bye"
    sleep 0.1
  done
  wait "$ppid" || rc=$?
  ppid=""
  [ "$rc" -lt 128 ] || fail "the program was ended by signal $((rc - 128)) after Bye (status $rc)"
  [ "$rc" -eq 0 ] || fail "the program ended with status $rc after Bye"
  if [ -e "core.$ended" ] || { [ -e core ] && [ core -nt "$OUT/.program-started" ]; }; then
    fail "the program left a core in $(pwd)"
  fi
}

# What the screen shows, as a checksum. Under a window manager each shown window is read on its own as well:
# the root's picture leaves the inside of a framed window of another depth black.
screen_hash() {
  {
    xwd -root -silent 2>/dev/null
    if [ -n "$WM" ]; then
      local id
      for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xwd -id "$id" -silent 2>/dev/null; done
    fi
  } | md5sum | cut -d' ' -f1
}

# A window's place on the screen as "x y width height". xwininfo answers where the window really is; under a
# window manager that frames windows, xdotool counts the frame's offset twice.
window_box() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { if (w != "") print x, y, w, h }'
}

# Every window shown lies wholly on the screen.
check_frames() {
  local id x y w h name box
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    box=$(window_box "$id")
    [ -n "$box" ] || continue
    read -r x y w h <<<"$box"
    [ "$w" -le 1 ] && [ "$h" -le 1 ] && continue
    name=$(xdotool getwindowname "$id" 2>/dev/null || true)
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt $width ] || [ $((y + h)) -gt $height ]; then
      fail "window '$name' at ${x},${y} ${w}x${h} lies outside the ${width}x${height} screen"
    fi
  done
}

alive() { [ -n "$ppid" ] && kill -0 "$ppid" 2>/dev/null || fail "the program has ended"; }

# The seconds a wait may take: BOUND, or TIMEOUT when a step asks for longer.
bound() {
  local b=$BOUND
  [ "${TIMEOUT:-0}" -gt "$b" ] && b=$TIMEOUT
  echo "$b"
}

# Runs the command until it succeeds, a tenth of a second apart, while the program is up; false once the
# bound has passed.
wait_until() {
  local deadline=$((SECONDS + $(bound)))
  until "$@"; do
    alive
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
window_not_shown() { ! window_shown "$1"; }
focus_on() {
  [[ "$(focused_title)" =~ $1 ]] && return 0
  local focused w
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
  for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    takes_keys_from "$w" "$focused" && return 0
  done
  return 1
}

# Whether a list or question takes its keys from the focused window: a window of the same program that asks
# the window system for no keyboard, to which the program hands the keys typed at the window under it.
takes_keys_from() {
  local pid
  xprop -id "$1" WM_HINTS 2>/dev/null | grep -q 'input focus: False' || return 1
  pid=$(xdotool getwindowpid "$1" 2>/dev/null) || return 1
  [ -n "$pid" ] && [ "$pid" = "$(xdotool getwindowpid "$2" 2>/dev/null)" ]
}

file_written() { [ -s "$1" ]; }
rows_found() { [ -n "$(sql "$1" 2>/dev/null)" ]; }
screen_not() { [ "$(screen_hash)" != "$1" ]; }

# Waits until a shown window's title matches the pattern.
wait_window() { wait_until window_shown "$1" || fail "no window '$1' came up in $(bound)s"; }

# Waits until no shown window's title matches the pattern.
wait_gone() { wait_until window_not_shown "$1" || fail "the window '$1' stayed for $(bound)s"; }

# The title of the window that has the keyboard.
focused_title() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }

# Waits until the window with the keyboard has a title matching the pattern.
wait_focus() {
  wait_until focus_on "$1" ||
    fail "the keyboard is not on a window '$1' (it is on '$(focused_title)') after $(bound)s"
}

# Waits until a file has been written (is not empty).
wait_file() { wait_until file_written "$1" || fail "nothing was written to $1 in $(bound)s"; }

# Whether the program waits for events: its main thread sleeps in the event loop's poll. Busy with keys, a
# save or a repaint, it runs or waits elsewhere (a lock, a file), however long a loaded machine takes.
program_idle() {
  local t=/proc/$ppid/task/$ppid
  [ "$(awk '{ print $3 }' "$t/stat" 2>/dev/null)" = S ] && [[ "$(cat "$t/wchan" 2>/dev/null)" == *poll* ]]
}

# Waits until the program has done with what it was given: it waits for events while two pictures of the
# screen, a tenth of a second apart, are alike. Pictures that differ while it waits all along are a text
# cursor's blink: after five such pairs the screen counts as still.
settle() {
  local a b blinks=0 deadline=$((SECONDS + $(bound)))
  while :; do
    alive
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "the program was still busy or the screen still changing after $(bound)s"
    if ! program_idle; then
      blinks=0
      sleep 0.05
      continue
    fi
    a=$(screen_hash)
    sleep 0.1
    b=$(screen_hash)
    if ! program_idle; then
      blinks=0
      continue
    fi
    [ "$a" = "$b" ] && return 0
    blinks=$((blinks + 1))
    [ "$blinks" -lt 5 ] || return 0
  done
}

# A question or refusal of the program takes no key until the keyboard has been still for 300 ms since it
# showed, and each key sooner starts the 300 ms again (the program's rule: a question is answered by what
# the clerk saw). A clerk's deliberate answer comes once its window is shown and the keyboard has been kept
# still a little longer than that.
question_shown() { window_shown '^Dravolin$'; }
keyboard_still() { sleep 0.4; }

# Sends keys in order, each argument an xdotool key name (or several joined by blanks) or type:TEXT, and waits
# until the screen shows their effect; keys that change nothing on the screen fail the run. Every window must
# still lie on the screen. A key sent while a question is shown is the clerk's answer: it comes after the
# stillness.
keys() {
  local before a
  before=$(screen_hash)
  for a in "$@"; do
    if question_shown; then keyboard_still; fi
    case "$a" in
      type:*) xdotool type --delay 30 "${a#type:}" ;;
      *) xdotool key --delay 60 $a ;;
    esac
  done
  wait_until screen_not "$before" || fail "the keys $* changed nothing on the screen in $(bound)s"
  settle
  check_frames
}

# Types text into the box that has the keyboard.
typein() { keys "type:$1"; }

# Types text and presses Enter.
enter() { keys "type:$1" Return; }

# Runs a query on the program's database and prints its rows ("|" between columns).
sql() { sqlite3 -batch "$DB" "$1"; }

# Compares what a query gives with the expected rows (one a line); a difference fails the run.
expect_rows() {
  local what=$1 query=$2 expected=$3 got
  got=$(sql "$query")
  if [ "$got" != "$expected" ]; then
    echo "query: $query"
    echo "expected:"
    echo "$expected" | sed 's/^/  /'
    echo "got:"
    echo "$got" | sed 's/^/  /'
    fail "$what: the rows differ"
  fi
}

# Waits until a query gives at least one row (the save has been written).
wait_rows() { wait_until rows_found "$1" || fail "nothing was saved in $(bound)s: no rows for $1"; }

# The day the clock shows.
clock_day() { date +%Y-%m-%d; }

# The month N months after the one the clock shows: as a clerk types a batch's expiry (MM/YY) and as the
# database keeps it (its first day). A run reads them once at its start, so a run that passes a month's end
# types and checks one month.
month_typed() { date -d "$(date +%Y-%m-01) +$1 months" +%m/%y; }
month_kept() { date -d "$(date +%Y-%m-01) +$1 months" +%Y-%m-01; }

# The day a save wrote, read by the query into DAY; it must be a day the clock showed from FIRST (noted
# before the keys that proposed it) until now: a run may pass midnight.
saved_day() {
  local first=$1 query=$2 now
  DAY=$(sql "$query")
  now=$(clock_day)
  [[ ! "$DAY" < "$first" && ! "$DAY" > "$now" ]] || fail "the saved day '$DAY' is not one from $first to $now"
}
