#!/usr/bin/env bash
# A clerk's first bill of the day, typed blind as a scanner types it and saved at once after the log-on, on a
# shop file of a year's bills: the program on a virtual screen (Xvfb), keys alone. The shop is made by
# make_year_shop (the benchmarks' makers: a year of bills at DRAV_FIRST_BILL_ROWS bill rows, 200,000 unless
# set, the billing settings and a tax category new bills take); the program is started on it once to come
# to the day, then with the file in the page cache (warm) and with the file, its log and its index dropped
# from the page cache before the start (cold, as after a boot); then the same on a new shop's small file. At
# each start: the log-on typed, the cash sale window opened by its key, a three-line bill typed in one go up
# to its OK, and the bill waited for in the file, read through the log by a reader of its own. The bill must
# be saved as typed with no window of the file's check ("Checking the database") and no message shown
# meanwhile; then Ctrl+Q and Bye, the program ends with status 0, and the file passes SQLite's check and
# holds the bills. The time from the OK key to the bill in the file, and whether the file's check still ran
# then, go to OUTPUT_FOLDER/first_bill_figures.txt: figures to read, not limits.
# Usage: first_bill_on_a_years_file.sh PROGRAM MAKE_YEAR_SHOP OUTPUT_FOLDER
set -euo pipefail
PROG=$1
MAKER=$2
OUT=$3
ROWS=${DRAV_FIRST_BILL_ROWS:-200000}
here=$(cd "$(dirname "$0")" && pwd)
command -v python3 >/dev/null || { echo "missing python3 (it drops the file from the page cache)"; exit 77; }
for tool in Xvfb xdotool xwd xwininfo sqlite3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup"; exit 77; }
done
# shellcheck source=screen_lib.sh
. "$here/screen_lib.sh"

# Functions of the other runs, taken from them by name.
borrow() {
  local from=$1 f
  shift
  for f in "$@"; do
    eval "$(sed -n "/^$f() {\$/,/^}\$/p" "$here/$from")"
    declare -F "$f" >/dev/null || { echo "$from has no function $f"; exit 1; }
  done
}
borrow keyboard_run.sh answer_messages answer_message

year=$home
small=$(mktemp -d)
watcher=""
trap '[ -z "$watcher" ] || kill "$watcher" 2>/dev/null || true; rm -rf "$year" "$small"; cleanup' EXIT
FIGURES=$OUT/first_bill_figures.txt

# The shop's file the program is started on: FOLDER's, as the application folder.
use_shop() {
  home=$1
  DB=$home/dravolin.db
}

# A reader of its own, read-only, through the log the program writes.
ro_sql() { sqlite3 -batch "file:$DB?mode=ro" "$1"; }

# The file, its log and its index written out and dropped from the page cache, as after a boot.
drop_from_the_page_cache() {
  python3 - "$DB" <<'EOF'
import os, sys
for beside in ("", "-wal", "-shm"):
    try:
        fd = os.open(sys.argv[1] + beside, os.O_RDONLY)
    except FileNotFoundError:
        continue
    os.fdatasync(fd)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)
EOF
}

# How many handles the program has open on the shop's log: the file's check reads the file through the log
# over a connection of its own beside the program's, closed once the check has settled. (Its handle on the
# file itself SQLite keeps open until the program's connection lets go of its locks: no sign of the check.)
handles_on_log() {
  local n=0 f
  for f in /proc/"$ppid"/fd/*; do
    [ "$(readlink "$f" 2>/dev/null)" = "$DB-wal" ] && n=$((n + 1))
  done
  echo "$n"
}
check_settled() { [ "$(handles_on_log)" -le 1 ]; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# wait_until, a hundredth of a second apart: for the moments the figures tell.
eval "poll_until() $(declare -f wait_until | tail -n +2 | sed 's/sleep 0\.1;/sleep 0.01;/')"
declare -f poll_until | grep -q 'sleep 0.01' || { echo "screen_lib.sh's wait_until no longer sleeps 0.1"; exit 1; }

# Notes every window shown from now until stop_watching but the main window (the sale window is inside it),
# a twentieth of a second apart, into OUT/seen.txt: a window of the file's check ("Checking the database")
# or a message ("Dravolin") would be one.
start_watching() {
  : >"$OUT/seen.txt"
  (
    while :; do
      for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        [[ "$name" == "DRAVOLIN "* ]] || echo "'$name'" >>"$OUT/seen.txt"
      done
      sleep 0.05
    done
  ) &
  watcher=$!
}
stop_watching() {
  kill "$watcher" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
  watcher=""
}

# The three lines of bill N: an item, Enter, the quantity, Enter and Enter to the next line; the last
# quantity left by one Enter. Items of the year's shop with stock in both files.
codes=(I00007 I00123 I00155)
bill_keys() {
  local n=$1 l keys_=$'Walk In\r\r\r\r\r\r\r\r\r\r'
  for l in 0 1 2; do
    keys_+="${codes[l]}"$'\r'"$((n + l))"$'\r'
    [ "$l" = 2 ] || keys_+=$'\r'
  done
  printf '%s' "$keys_"
}
# An amount of Q at the items' rate, as SQLite prints it.
at_rate() { awk -v q="$1" 'BEGIN { printf "%.1f", 12.5 * q }'; }
expected_lines() {
  local n=$1 l
  for l in 0 1 2; do echo "$((l + 1))|${codes[l]}|$((n + l)).0|12.5|$(at_rate $((n + l)))"; done
}

bill_saved() { [ -n "$(ro_sql "select 1 from bill where billno = '$1'" 2>/dev/null)" ]; }

# The program started on the shop and logged on by keys typed as a clerk types them, up to its main window.
log_on() {
  start_program
  TIMEOUT=60 wait_window "Logon Information"
  wait_focus "Logon Information"
  xdotool type --delay 0 $'MANAGER\rSecret12\r'
  TIMEOUT=60 wait_window "DRAVOLIN"
  wait_focus "DRAVOLIN"
}

# The start that comes to the day: logged on, the file's check waited for, ended.
first_start() {
  begin "first-start-$1"
  log_on
  settle
  wait_until check_settled || fail "the file's check still ran after $(bound)s"
  quit_program
}

# One start, the file warm or cold: bill N typed at once after the log-on and waited for in the file; its
# line goes to the figures.
first_bill() {
  local what=$1 cache=$2 n=$3 billno ok_at landed_at pending checked
  billno=$(printf 'CS%05d' "$n")
  begin "$what-$cache"
  [ "$cache" = warm ] || drop_from_the_page_cache
  log_on
  start_watching
  keys ctrl+s
  xdotool key --delay 0 alt+a
  xdotool type --delay 0 "$(bill_keys "$n")"
  ok_at=$(now_ms)
  xdotool key --delay 0 alt+o
  poll_until bill_saved "$billno" || fail "bill $billno was not in the file after $(bound)s"
  landed_at=$(now_ms)
  checked=-
  if check_settled; then
    pending=no
  else
    pending=yes
    poll_until check_settled || fail "the file's check still ran after $(bound)s"
    checked=$(($(now_ms) - ok_at))
  fi
  settle
  stop_watching
  snap "$what-$cache"
  if [ -s "$OUT/seen.txt" ]; then
    fail "while bill $billno was typed and saved, these were shown: $(sort -u "$OUT/seen.txt" | tr '\n' ' ')"
  fi
  expect_bill "$billno" "$n" ro_sql
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
  quit_program
  printf '%-5s %-5s %8s %11d %14s %12s\n' "$what" "$cache" "$(du -m "$DB" | cut -f1)" \
    $((landed_at - ok_at)) "$pending" "$checked" >>"$FIGURES"
}

# Bill N as typed: its lines' items, quantities and rates, and its total; read by the reader given.
expect_bill() {
  local billno=$1 n=$2 reader=$3 got want
  got=$("$reader" "select sno, icode, qty, rate, amt from billtr where billno = '$billno' order by sno")
  want=$(expected_lines "$n")
  if [ "$got" != "$want" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$want" "$got"
    fail "bill $billno was not saved as typed"
  fi
  got=$("$reader" "select acode, amt from bill where billno = '$billno'")
  [ "$got" = "CASH|$(at_rate $((3 * n + 3)))" ] || fail "bill $billno's total is not the typed lines': $got"
}

# After the program: the file whole and every bill in it.
check_file() {
  local bills=$1 i
  begin "file-$2"
  expect_rows "the file's check" "pragma quick_check" "ok"
  for ((i = 1; i <= bills; i++)); do expect_bill "$(printf 'CS%05d' "$i")" "$i" sql; done
  expect_rows "the cash bills" "select count(*) from bill where billno like 'CS%'" "$bills"
}

begin make
started=$SECONDS
"$MAKER" "$home" "$ROWS" || fail "the year's shop was not made"
made=$((SECONDS - started))
"$MAKER" "$small" 0 || fail "the new shop was not made"
start_display
{
  echo "The first bill after the log-on: milliseconds from the OK key to the bill in the file (ok_to_file_ms,"
  echo "read by sqlite3 through the log a hundredth of a second apart, each read some milliseconds more),"
  echo "whether the file's check still ran then (its own handle on the log still open) and, if so, the"
  echo "milliseconds from the OK key to the check's end (check_end_ms). Cold, the reader's own reads of the"
  echo "bill's pages count in as well. Year's file: $ROWS bill rows, made in ${made}s."
  printf '%-5s %-5s %8s %11s %14s %12s\n' shop cache file_MB ok_to_file_ms check_running check_end_ms
} >"$FIGURES"
for shop in year new; do
  [ "$shop" = year ] && use_shop "$year" || use_shop "$small"
  first_start "$shop"
  first_bill "$shop" warm 1
  first_bill "$shop" cold 2
  check_file 2 "$shop"
done
cat "$FIGURES"
echo "the first bills on a year's file and a new one were saved as typed, with nothing waited for, in ${SECONDS}s"
