#!/usr/bin/env bash
# A second copy of the program started again and again beside one that keeps saving bills, on one SQLite
# shop, as a clerk starts it again or the manager opens it beside the counter. The shop is made by keys with
# the first-day run's own steps; then copy A, started on it on a virtual screen (Xvfb) of its own, keeps
# saving one-line cash bills, and copy B, on a second screen, is started STARTS times, each start made as A
# presses OK on a bill. Every B must come to the log-on, log on and show its main window, then end by Ctrl+Q;
# a message in their place (the file or its log refused) fails the run with the message's text and a
# screenshot. At the end the application folder holds no dated copy of the log and no copy of the file kept
# with its log, and once A has ended every bill it saved is in the file whole: its line, postings and stock.
# Usage: beside_a_saving_copy.sh PROGRAM OUTPUT_FOLDER   (DRAV_BESIDE_STARTS: the starts of B, 5 unless set)
set -euo pipefail
PROG=$1
OUT=$2
STARTS=${DRAV_BESIDE_STARTS:-5}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=screen_lib.sh
. "$here/screen_lib.sh"

# The first-day run's steps, taken from it by name: the same keys make the same shop.
borrow() {
  local f
  for f in "$@"; do
    eval "$(sed -n "/^$f() {\$/,/^}\$/p" "$here/keyboard_run.sh")"
    declare -F "$f" >/dev/null || { echo "keyboard_run.sh has no function $f"; exit 1; }
  done
}
borrow menu answer_message answer_messages fill_refused_box add_stocked_item step_connection step_log_on \
  step_password_change step_billing_defaults step_tax_category

OPENING=5000
sync=$home/beside
mkdir "$sync"
apid=""
bpid=""
saver=""
xpid_a=""
trap 'for p in $saver $bpid $apid $xpid_a; do kill "$p" 2>/dev/null || true; done; cleanup' EXIT

# The program on the shop's application folder, its output in OUT/NAME.log.
start_copy() {
  : >"$OUT/.program-started"
  DRAVOLIN_HOME="$home" QT_QPA_PLATFORM=xcb "$PROG" >"$OUT/$1.log" 2>&1 &
  ppid=$!
}

# The text of the message box shown, as the mouse selects it: dragged from the middle of its first line to
# past its end, then from there to before its start (a drag from within a selection would move the text),
# each part read from the X selection through Tk where Python has it.
selected_text() {
  python3 -c 'import tkinter; r = tkinter.Tk(); r.withdraw(); print(r.selection_get(selection="PRIMARY"), end="")' \
    2>/dev/null
}
selected_other_than() { part=$(selected_text) && [ -n "$part" ] && [ "$part" != "$1" ]; }
message_text() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW end
  python3 -c 'import tkinter' 2>/dev/null || { echo "(not read without Python's tkinter: see the screenshot)"; return 0; }
  id=$(xdotool search --onlyvisible --name '^Dravolin$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  part=""
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 15)) mousedown 1 mousemove $((X + WIDTH - 1)) $((Y + HEIGHT - 1)) mouseup 1
  wait_until selected_other_than "" || { echo "(not read: see the screenshot)"; return 0; }
  end=$part
  xdotool mousemove $((X + WIDTH / 4)) $((Y + 15)) click 1
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 15)) mousedown 1 mousemove $((X + 1)) $((Y + 1)) mouseup 1
  wait_until selected_other_than "$end" || { echo "(only its end read) ...$end"; return 0; }
  echo "$part$end"
}

# The shop: connection, log-on with the new password, the billing settings, the tax category, and one item
# without batches with its opening stock. The program that made it then ends.
make_shop() {
  start_program
  step_connection
  step_log_on
  step_password_change
  step_billing_defaults
  step_tax_category
  begin item
  keys ctrl+m
  add_stocked_item BTAB "Beside Tablet" 3 "$OPENING"
  keys Escape
  wait_focus "DRAVOLIN"
  begin shop-made
  quit_program
}

# Copy A at the sale window (Ctrl+S): one-line cash bills, one after another, until told to stop. Before
# each final OK the bill's number is written to sync/ok; once its row is there, to sync/saved.
save_bills() {
  local n=0
  begin saving
  keys ctrl+s
  until [ -e "$sync/stop" ]; do
    begin "bill-$((n + 1))"
    keys alt+a
    keys "type:Walk In" Return
    keys "Return Return Return Return Return Return Return Return Return"
    keys type:BTAB Return
    keys type:1 Return
    keys alt+o
    fill_refused_box VAT
    echo $((n + 1)) >"$sync/ok.new"
    mv "$sync/ok.new" "$sync/ok"
    keys alt+o
    wait_rows "select 1 where (select count(*) from bill where tc = 'SA') > $n"
    n=$((n + 1))
    echo "$n" >"$sync/saved"
  done
  begin sale-window-closed
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
}

# Whether copy A has come to the final OK of bill $1 or a later one; copy A's saving must still go on.
ok_pressed() {
  kill -0 "$saver" 2>/dev/null || saver_failed
  [ "$(cat "$sync/ok" 2>/dev/null || echo 0)" -ge "$1" ]
}

saver_failed() {
  echo "copy A's saving:"
  sed 's/^/  /' "$OUT/saver.log"
  fail "copy A stopped saving bills"
}

shown_any() {
  local title
  for title in "$@"; do window_shown "$title" && return 0; done
  return 1
}

# Waits until copy B shows the window named or, in its place, a message or the connection form: those fail
# the run with the message's text, saying where B was.
b_shows() {
  local title=$1 where=$2
  wait_until shown_any "$title" '^Dravolin$' "Connection to Chemist Settings" ||
    fail "copy B showed no window '$title' $where in $(bound)s"
  if window_shown '^Dravolin$'; then
    wait_focus '^Dravolin$'
    fail "start $i of $STARTS of copy B, beside copy A saving bill $k, showed a message $where: $(message_text)"
  fi
  window_shown "$title" ||
    fail "start $i of $STARTS of copy B, beside copy A saving bill $k, showed the connection form $where"
  wait_focus "$title"
}

b_ended_or_shown() { program_ended || shown_any "Logon Information" '^Dravolin$' "Connection to Chemist Settings"; }

# One start of copy B while copy A saves bill $k: it comes to the log-on, logs on to its main window and ends.
# A start that could not reach its virtual screen (said by Qt before the program does anything) is made
# again, up to three times, and counted: on a machine busy with other screens' servers it happens now and then.
start_beside() {
  local try
  for try in 1 2 3; do
    start_copy b
    bpid=$ppid
    wait_until b_ended_or_shown || fail "copy B showed nothing in $(bound)s"
    program_ended || break
    if ! grep -q 'could not connect to display' "$OUT/b.log" || [ "$try" -eq 3 ]; then
      echo "copy B's output:"
      sed 's/^/  /' "$OUT/b.log"
      fail "start $i of $STARTS of copy B, beside copy A saving bill $k, ended before it showed a window"
    fi
    echo "start $i: copy B could not reach the virtual screen $DISPLAY; started again"
    unreached=$((unreached + 1))
  done
  b_shows "Logon Information" "in place of the log-on"
  snap "b-$i-logon"
  keys type:MANAGER Return
  b_shows "Logon Information" "at the log-on"
  keys type:Secret12 Return
  b_shows "DRAVOLIN" "after the log-on"
  settle
  quit_program
  bpid=""
}

# The dated copies of the log, and the copies of the file kept with its log, in the application folder.
kept_copies() {
  (cd "$home" && find . -maxdepth 1 \( -name 'dravolin.db-wal.*' -o -name 'dravolin.db-damaged-log.*' \) | sort)
}

[ "$STARTS" -ge 1 ] || { echo "DRAV_BESIDE_STARTS must be 1 or more"; exit 1; }
start_display
xpid_a=$xpid
display_a=$DISPLAY
make_shop

begin start-a
start_copy a
apid=$ppid
log_on_again
(save_bills) >"$OUT/saver.log" 2>&1 &
saver=$!

start_display
opened=0
unreached=0
kept=$(kept_copies)
left=""
for i in $(seq "$STARTS"); do
  begin "start-$i"
  k=$(($(cat "$sync/ok" 2>/dev/null || echo 0) + 1))
  ppid=$apid
  wait_until ok_pressed "$k" || saver_failed
  k=$(cat "$sync/ok")
  start_beside
  opened=$((opened + 1))
  # A copy of the log, or of the file with it, that this start left; told at the end, with the rest.
  now_kept=$(kept_copies)
  [ "$now_kept" = "$kept" ] || left+="start $i left: $(comm -13 <(echo "$kept") <(echo "$now_kept") | tr '\n' ' ')"$'\n'
  kept=$now_kept
done

begin stop-saving
touch "$sync/stop"
rc=0
wait "$saver" || rc=$?
saver=""
[ "$rc" -eq 0 ] || saver_failed
saved=$(cat "$sync/saved")
export DISPLAY=$display_a
ppid=$apid
begin end-a
quit_program
apid=""

begin check
expect_rows "the file" "pragma quick_check" "ok"
expect_rows "copy A's bills" "select count(*), min(billno), max(billno) from bill where tc = 'SA'" \
  "$saved|CS00001|$(printf 'CS%05d' "$saved")"
expect_rows "copy A's bill lines" \
  "select count(*), count(distinct billno), sum(qty) from billtr where tc = 'SA' and icode = 'BTAB'" \
  "$saved|$saved|$saved.0"
expect_rows "copy A's postings" \
  "select count(*) from bill b where tc = 'SA' and (select count(*) from accounts a where a.billno = b.billno) = 3" \
  "$saved"
expect_rows "the stock left" "select balance from item where code = 'BTAB'" "$((OPENING - saved)).0"
[ -z "$left" ] || fail "copies of the log were kept:"$'\n'"$left""the folder holds $(kept_copies | grep -c .)"
bills=$(sql "select count(*) from bill where tc = 'SA'")
echo "beside a copy that saved $saved bills ($bills in the file once it ended): $opened of $STARTS starts" \
  "opened ($unreached made again, the virtual screen out of reach), 0 copies of the log kept, in ${SECONDS}s;" \
  "screenshots in $OUT"
