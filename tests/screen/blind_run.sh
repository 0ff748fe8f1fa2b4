#!/usr/bin/env bash
# Whole documents typed blind, as a barcode scanner or a fast clerk types them: on the shop of the first-day
# run (its connection, log-on, settings, ledgers, items and purchase, keyed as there), more items keyed in
# the Item Master and bought by a purchase, then documents of every kind typed with no pause between lines
# or before OK, OK and the next Add included: cash sales, credit sales, sale returns, purchases, purchase
# returns and stock adjustments, each of six lines that trap a look-up or a list (a code that begins
# another code, the batch picker's first and second batch, a code of digits beside a name that begins with
# a digit, a code that begins another item's name); cash sales also begun as a clerk begins them out of
# habit, Enter on Add and Alt+A as well; and six lines typed at the counter into a running bill. After each
# document its saved lines are read back: every line's item, batch, quantity and rate must be what was
# typed. The run says how many documents came out as typed, of how many, and fails when one did not.
# With THREE_PCS the shop's server is shared by three programs on three virtual screens, which type two
# whole bills each at the same time, back to back with OK between, round after round: every bill must be
# saved as typed. Then the three press Add in the purchase window together, so that each is shown the same
# number, and type whole purchases back to back: every purchase must be saved as typed.
# With QUESTIONS the shop's documents are typed with a question or refusal coming in the middle and keys typed
# on behind it, at once or going on past it at a scanner's pace, with codes holding a Y or an N (a blank
# quantity, a quantity above the stock, Esc, Alt+D on a saved bill, Alt+O on a journal voucher that does not
# balance): the question must stay on the screen with nothing saved or deleted, and the clerk's Enter after the
# keyboard was still answers it (step_questions). Then the manager puts Postage Charges on the purchase, and
# purchases are typed with "10" in its box after F12 and Alt+O typed on: each must owe the 10.00 more
# (step_purchase_head).
# Usage: blind_run.sh PROGRAM OUTPUT_FOLDER [KIND [THREE_PCS|QUESTIONS]]   (KIND is SQLITE, the default, or
# POSTGRES)
# DRAV_BLIND_BILLS (2 unless set) documents of each kind are typed, DRAV_THREE_PC_ROUNDS (2 unless set)
# rounds at the three PCs, DRAV_THREE_PC_PURCHASES (2 unless set) purchases at each; DRAV_BUSY_LOOPS (none unless set) busy loops run beside the programs all the
# while, as on a loaded counter PC; DRAV_BLIND_SAVE_BOUND (30 unless set) is how many seconds a typed
# document may take to be saved before it counts as lost; DRAV_BLIND_PACE paces the keys (see doc_keys).
# The run ends the program by its menu (Ctrl+Q, Bye) and requires status 0 and no core.
# DRAV_BLIND_RUN=0 holds the run back (skipped, 77).
set -euo pipefail
if [ "${DRAV_BLIND_RUN:-1}" = 0 ]; then
  echo "the blind run is off: DRAV_BLIND_RUN=0 holds it back"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
MODE=${4:-}
# shellcheck source=keyboard_run.sh
. "$here/keyboard_run.sh" "$1" "$2" 1024x768 "" "${3:-SQLITE}"
BILLS=${DRAV_BLIND_BILLS:-2}
LOOPS=${DRAV_BUSY_LOOPS:-0}

# The items of the documents, kept without batches with an opening stock that lasts every document, each
# at its own rate: a code that begins another's code (PA before PARA), one whose first letters begin
# another item's name (CAL, beside Calpol 250), a code of digits beside a name that begins with a digit.
# Paracetamol's batches B1 and B2 are bought again by a purchase keyed slowly. New bills take the tax
# category from System Tuning, so OK saves at once.
step_blind_shop() {
  begin blind-shop
  keys ctrl+m
  add_stocked_item PA "Amlodipine 5" 3 1000
  add_stocked_item TST1 "Test Tablet" 3 1000
  add_stocked_item TST2 "Zinc Tablet" 4 1000
  add_stocked_item CAL "Shelcal 500" 6 1000
  add_stocked_item CP "Calpol 250" 5 1000
  add_stocked_item 8901234 "Vitamin B Complex" 7 1000
  add_stocked_item ORS "8 Hour ORS" 8 1000
  keys Escape
  wait_focus "DRAVOLIN"
  keys ctrl+p
  keys alt+a
  # The purchase account is proposed as the last purchase's.
  keys "Return Return" type:SUP1 "Return Return" type:STOCK1 "Return Return"
  purchase_row PARA B1 "$first_expiry" 1000
  purchase_row PARA B2 "$later_expiry" 1000 last
  keys F11
  wait_rows "select 1 from bill where tc = 'PU' and billno <> 'PU00001'"
  keys Escape
  wait_focus "DRAVOLIN"
  tune syisstaxcat VAT
  tune sysrstaxcat VAT
  expect_rows "the tax category of new bills" \
    "select lower(code), trim(value) from systun where lower(code) in ('syisstaxcat', 'sysrstaxcat') order by 1" \
    "syisstaxcat|VAT
sysrstaxcat|VAT"
  snap 30-blind-shop
}

# The quantity of line L of document I: 1 to 9, another on each line and in each document.
qty_of() { echo $(((${1} * 5 + ${2} * 3) % 9 + 1)); }

# The codes of the six lines, and for the windows that take a batch typed in, the batch and its expiry.
line_codes=(PA PARA TST2 PARA 8901234 CAL)
bought_batches=(PA1 B1 TS1 B2 VB1 CA1)
last_expiry=$(month_typed 35)
bought_expiry=("$last_expiry" "$first_expiry" "$last_expiry" "$later_expiry" "$last_expiry" "$last_expiry")

# The six lines of a bill, as the bill grid takes them: a code, Enter, the quantity, Enter and Enter to
# the next line; Paracetamol's batch chosen in the batch picker, the first by Enter, the second by Down.
# The last quantity is left by one Enter.
bill_lines() {
  local i=$1
  printf '%s\n' "type:PA"$'\r'"$(qty_of "$i" 1)"$'\r\r' \
    "type:PARA"$'\r\r'"$(qty_of "$i" 2)"$'\r\r' \
    "type:TST2"$'\r'"$(qty_of "$i" 3)"$'\r\r' \
    "type:PARA"$'\r' Down "type:"$'\r'"$(qty_of "$i" 4)"$'\r\r' \
    "type:8901234"$'\r'"$(qty_of "$i" 5)"$'\r\r' \
    "type:CAL"$'\r'"$(qty_of "$i" 6)"$'\r'
}

# The six lines of a purchase: code, batch, expiry, the rate per pack and packing as proposed, the
# quantity (ten times another document's, so that the returns and issues after it find their stock), the
# MRP and purchase rate as proposed, Enter on Add for the next line (not after the last).
purchase_lines() {
  local i=$1 l
  for l in 0 1 2 3 4 5; do
    printf '%s\n' "type:${line_codes[l]}"$'\r'"${bought_batches[l]}"$'\r'"${bought_expiry[l]}"$'\r\r\r'"$(qty_of "$i" $((l + 1)))0"$'\r\r\r'
    [ "$l" = 5 ] || printf '%s\n' Return
  done
}

# The six lines of a purchase return. An item kept by batch opens the list of its batches bought: the first
# is taken by Enter, Paracetamol's second by Down; the batch and its expiry come with it. Another item's
# batch and expiry are typed as in a purchase. Then the rate per pack and packing as proposed, the
# quantity, and the purchase rate typed (the window proposes none for a batch typed in), Enter on Add for
# the next line.
purchase_return_lines() {
  local i=$1 l code rate
  for l in 0 1 2 3 4 5; do
    code=${line_codes[l]}
    rate=$(sql "select prate from item where code = '$code'")
    if [ "$code" = PARA ]; then
      [ "$l" = 3 ] && printf '%s\n' "type:PARA"$'\r' Down "type:"$'\r\r\r\r\r' || printf '%s\n' "type:PARA"$'\r\r\r\r\r\r'
    else
      printf '%s\n' "type:$code"$'\r'"${bought_batches[l]}"$'\r'"${bought_expiry[l]}"$'\r\r\r'
    fi
    printf '%s\n' "type:$(qty_of "$i" $((l + 1)))"$'\r\r'"$rate"$'\r'
    [ "$l" = 5 ] || printf '%s\n' Return
  done
}

# The six lines of a stock adjustment: code, the batch typed, the expiry left as proposed, received or
# issued (R and I in turn), the quantity; Enter there opens the next line.
adjustment_lines() {
  local i=$1 l ri
  for l in 0 1 2 3 4 5; do
    ri=$([ $((l % 2)) = 0 ] && echo R || echo I)
    printf '%s\n' "type:${line_codes[l]}"$'\r'"${bought_batches[l]}"$'\r\r'"$ri"$'\r'"$(qty_of "$i" $((l + 1)))"$'\r'
  done
}

# What each kind of document is: its window's key, the head typed after Add, its lines, its OK; the
# transaction and series its saved rows carry; the rate each line must carry, by the item's code.
declare -A kind_window kind_tc kind_series kind_ok kind_rate kind_answer kind_add
kind_window=([cash]=ctrl+s [credit]=ctrl+e [return]=ctrl+n [purchase]=ctrl+p [preturn]=ctrl+F4 [adjust]=ctrl+k
  [cashafter]=ctrl+s)
kind_tc=([cash]=SA [credit]=SA [return]=SR [purchase]=PU [preturn]=PR [adjust]=SZ [cashafter]=SA)
kind_series=([cash]=CS [credit]=CR [return]=SR [purchase]=PU [preturn]=PR [adjust]=SZ [cashafter]=CS)
kind_ok=([cash]=alt+o [credit]=alt+o [return]=alt+o [purchase]=F11 [preturn]=F11 [adjust]=alt+o [cashafter]=alt+o)
kind_rate=([cash]=rate [credit]=rate [return]=rate [purchase]=prate [preturn]=prate [adjust]=ri [cashafter]=rate)
# What the window asks after OK, and the key that answers it: whether an item on two lines is meant (Yes).
# The stock adjustment asks nothing: its "Entries saved as No." stands on its status line, so the next
# adjustment is typed on at once.
kind_answer=([cash]=alt+y [credit]=alt+y [return]=alt+y [cashafter]=alt+y)
# How the next document is begun from the keyboard on Add: Alt+A, or (cashafter) Enter on Add and Alt+A
# typed on out of habit, which must then change nothing.
kind_add=([cashafter]="Return alt+a")
add_keys() { echo "${kind_add[$1]:-alt+a}"; }

# The head of a document after Add, up to its grid: a cash patient and the party as proposed; the credit
# customer; the returning patient and the items tab's Add; for a purchase and a purchase return the
# supplier, the account as proposed and the party's bill number.
doc_head() {
  case $1 in
    cash | cashafter) printf '%s\n' "type:Walk In"$'\r\r\r\r\r\r\r\r\r\r' ;;
    credit) printf '%s\n' "type:Ravi Kumar"$'\r'"CUS1"$'\r\r\r\r\r\r\r\r\r' ;;
    return) printf '%s\n' "type:Walk In"$'\r\r\r\r\r\r\r\r\r\r\r' ;;
    purchase) printf '%s\n' "type:"$'\r\r'"SUP1"$'\r\r'"INV$2"$'\r\r' ;;
    preturn) printf '%s\n' "type:"$'\r\r'"SUP1"$'\r\r'"RET$2"$'\r\r' ;;
    adjust) printf '%s\n' "type:"$'\r\r' ;;
  esac
}

doc_lines() {
  case $1 in
    purchase) purchase_lines "$2" ;;
    preturn) purchase_return_lines "$2" ;;
    adjust) adjustment_lines "$2" ;;
    *) bill_lines "$2" ;;
  esac
}

# The lines a document of the kind must be saved with: item, batch, quantity and rate, one a line.
expected_lines() {
  local kind=$1 i=$2 l code batch rate qty
  for l in 0 1 2 3 4 5; do
    code=${line_codes[l]}
    case $kind in
      purchase | preturn | adjust) batch=${bought_batches[l]} ;;
      *) batch=$([ "$code" = PARA ] && { [ "$l" = 1 ] && echo B1 || echo B2; } || true) ;;
    esac
    if [ "$kind" = adjust ]; then
      rate=$([ $((l % 2)) = 0 ] && echo R || echo I)
    else
      rate=$(sql "select ${kind_rate[$kind]} from item where code = '$code'")
    fi
    qty=$(qty_of "$i" $((l + 1)))
    [ "$kind" = purchase ] && qty=${qty}0
    echo "$((l + 1))|$code|$batch|$qty.0|$rate"
  done
}

saved_count() { sql "select count(*) from bill where tc = '${kind_tc[$1]}' and billno like '${kind_series[$1]}%'"; }
more_saved() { [ "$(saved_count "$1")" -gt "$2" ]; }

# The program started again on the shop and logged on: after a document not saved as typed its window may
# be anywhere.
fresh_program() {
  kill "$ppid" 2>/dev/null || true
  wait "$ppid" 2>/dev/null || true
  start_program
  log_on_again
}

# The program started again, at a new document of the kind.
restart_program() {
  fresh_program
  keys "${kind_window[$1]}"
  keys "$(add_keys "$1")"
}

# The keys of a document, as fast() sends them; with DRAV_BLIND_PACE (milliseconds) each key that far apart
# and each argument's effect waited for, as a slow clerk types: the same keys must then give the same
# documents, which shows the road itself is right.
doc_keys() {
  local pace=${DRAV_BLIND_PACE:-0} a
  [ "$pace" = 0 ] && { fast "$@"; return; }
  for a in "$@"; do
    send_paced "$pace" "$a"
    settle
  done
}

# One argument as fast() takes it (type:TEXT, or xdotool key names), its keys PACE milliseconds apart.
send_paced() {
  # shellcheck disable=SC2086
  case "$2" in
    type:*) xdotool type --delay "$1" "${2#type:}" ;;
    *) xdotool key --delay "$1" $2 ;;
  esac
}

# How long a document typed may take to be saved before it counts as lost.
SAVE_BOUND=${DRAV_BLIND_SAVE_BOUND:-30}
declare -A as_typed typed
failures=()

# BILLS documents of the kind, each typed in one go from its head to OK; after OK (and the question the
# bill asks of an item on two lines, answered Yes) the next document's Add is typed at once. Each saved
# document's lines are compared with those typed.
blind_documents() {
  local kind=$1 i before no got expected n
  begin "blind-$kind"
  as_typed[$kind]=0
  typed[$kind]=0
  keys "${kind_window[$kind]}"
  keys "$(add_keys "$kind")"
  for ((i = 1; i <= BILLS; i++)); do
    before=$(saved_count "$kind")
    local chunk=()
    mapfile -t chunk < <(doc_head "$kind" "$i"; doc_lines "$kind" "$i")
    chunk+=("${kind_ok[$kind]}")
    local next=()
    [ "$i" -lt "$BILLS" ] && next=("$(add_keys "$kind")")
    if [ -n "${kind_answer[$kind]:-}" ]; then
      # The clerk answers what OK asks, then goes on.
      doc_keys "${chunk[@]}"
      if window_shown '^Dravolin$'; then
        wait_focus '^Dravolin$'
        keyboard_still
        doc_keys "${kind_answer[$kind]}" "${next[@]}"
      fi
    else
      doc_keys "${chunk[@]}" "${next[@]}"
    fi
    typed[$kind]=$((typed[$kind] + 1))
    if ! TIMEOUT=0 BOUND=$SAVE_BOUND wait_until more_saved "$kind" "$before"; then
      snap "lost-$kind-$i"
      failures+=("$kind document $i: nothing saved (see $OUT/lost-$kind-$i.png)")
      if [ "$i" -lt "$BILLS" ]; then
        restart_program "$kind"
      else
        fresh_program
      fi
      continue
    fi
    n=$(sql "select max(billno) from bill where tc = '${kind_tc[$kind]}' and billno like '${kind_series[$kind]}%'")
    got=$(sql "select sno, icode, coalesce(codefld1, ''), qty, $([ "$kind" = adjust ] && echo ri || echo rate) from billtr
               where tc = '${kind_tc[$kind]}' and billno = '$n' order by sno")
    expected=$(expected_lines "$kind" "$i")
    [ "${KIND}" = POSTGRES ] && expected=$(numbers_as_sqlite <<<"$expected")
    if [ "$got" = "$expected" ]; then
      as_typed[$kind]=$((as_typed[$kind] + 1))
    else
      snap "wrong-$kind-$i"
      failures+=("$kind document $i ($n): saved other than typed")
      echo "$kind document $i, saved as $n: expected"
      sed 's/^/  /' <<<"$expected"
      echo "got"
      sed 's/^/  /' <<<"$got"
      # The next document starts on a fresh program; after the last the window is left with it.
      if [ "$i" -lt "$BILLS" ]; then
        restart_program "$kind"
      else
        fresh_program
        continue
      fi
    fi
    [ "$i" -lt "$BILLS" ] && continue
    keys Escape
    answer_messages
    wait_focus "DRAVOLIN"
  done
  echo "$kind: ${as_typed[$kind]} of ${typed[$kind]} documents saved as typed"
}

blind_kinds=(purchase preturn adjust cash cashafter credit return)

step_blind_documents() {
  local kind
  for kind in "${blind_kinds[@]}"; do blind_documents "$kind"; done
  local total=0 right=0
  for kind in "${blind_kinds[@]}"; do
    total=$((total + typed[$kind]))
    right=$((right + as_typed[$kind]))
  done
  echo "documents typed blind on $KIND with $LOOPS busy loops: $right of $total saved as typed"
  for kind in "${blind_kinds[@]}"; do
    echo "  $kind: ${as_typed[$kind]} of ${typed[$kind]}"
  done
  if [ "${#failures[@]}" -gt 0 ]; then
    printf '  %s\n' "${failures[@]}"
    fail "${#failures[@]} of $total documents typed blind were not saved as typed"
  fi
}

# The counter's running bill: a cash bill marked running (Alt+F7) with one line of Calpol, then Counter Sale
# (Ctrl+A) on its number and six lines of items kept without batches typed blind the sale window's way, the
# third of them Calpol again, and Alt+O. The question about an item on two lines comes once, of the new
# Calpol line (answered Yes), and the bill keeps its line and the six after it, each as typed.
running_codes=(PA TST2 CP 8901234 CAL TST1)
step_blind_running() {
  begin blind-running
  local no l code got expected chunk=()
  keys ctrl+s
  keys alt+a
  mapfile -t chunk < <(doc_head cash)
  doc_keys "${chunk[@]}" alt+F7 "type:CP"$'\r'"1"$'\r' alt+o
  TIMEOUT=0 BOUND=$SAVE_BOUND wait_until rows_found "select 1 from bill where tc = 'SA' and isrunningbill = 1" ||
    fail "the running bill was not saved"
  answer_messages
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
  no=$(sql "select billno from bill where tc = 'SA' and isrunningbill = 1")
  keys ctrl+a
  keys "type:$no" Return
  chunk=()
  for l in 0 1 2 3 4 5; do
    chunk+=("type:${running_codes[l]}"$'\r'"$(qty_of 1 $((l + 1)))"$'\r')
    [ "$l" = 5 ] || chunk+=(Return)
  done
  doc_keys "${chunk[@]}" alt+o
  TIMEOUT=0 BOUND=$SAVE_BOUND wait_until window_shown '^Dravolin$' || fail "Ok at the counter asked nothing"
  wait_focus '^Dravolin$'
  keyboard_still
  doc_keys alt+y
  TIMEOUT=0 BOUND=$SAVE_BOUND wait_until rows_found \
    "select 1 from billtr where tc = 'SA' and billno = '$no' group by billno having count(*) = 7" || {
    snap lost-running
    fail "the running bill did not take the six lines typed at the counter (see $OUT/lost-running.png)"
  }
  answer_messages
  got=$(sql "select icode, coalesce(codefld1, ''), qty, rate from billtr where tc = 'SA' and billno = '$no'
             order by sno")
  expected="CP||1.0|$(sql "select rate from item where code = 'CP'")"
  for l in 0 1 2 3 4 5; do
    code=${running_codes[l]}
    expected+=$'\n'"$code||$(qty_of 1 $((l + 1))).0|$(sql "select rate from item where code = '$code'")"
  done
  [ "${KIND}" = POSTGRES ] && expected=$(numbers_as_sqlite <<<"$expected")
  if [ "$got" != "$expected" ]; then
    snap wrong-running
    echo "running bill $no: expected"
    sed 's/^/  /' <<<"$expected"
    echo "got"
    sed 's/^/  /' <<<"$got"
    fail "the running bill was saved other than typed at the counter"
  fi
  echo "running bill: six lines typed blind at the counter saved as typed"
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
}

# The other PCs at the server: each a virtual screen of its own and the program on an application folder
# of its own that names the same database, logged on and at a new cash bill. PC 1 is the run's own.
pc_display=()
pc_program=()
pc_home=()
pc_xvfb=()
pc_ready=()
on_pc() {
  DISPLAY=${pc_display[$1]}
  ppid=${pc_program[$1]}
}

start_pc() {
  local n=$1 own_display=$DISPLAY own_xpid=$xpid own_ppid=$ppid
  start_xvfb "${width}x${height}x24" || fail "no display for PC $n"
  pc_display[n]=$DISPLAY
  pc_xvfb[n]=$xpid
  pc_home[n]=$(mktemp -d)
  cp "$home/DRAVCONN.txt" "${pc_home[n]}/"
  DRAVOLIN_HOME="${pc_home[n]}" QT_QPA_PLATFORM=xcb "$PROG" >"$OUT/program-pc$n.log" 2>&1 &
  pc_program[n]=$!
  DISPLAY=$own_display
  xpid=$own_xpid
  ppid=$own_ppid
}

# The lines of a document typed at each PC: five items, and Paracetamol's first batch in the first
# document, its second in the second (no item twice, so OK asks nothing).
pc_lines() {
  local i=$1 d=$2
  printf '%s\n' "type:PA"$'\r'"$(qty_of "$i" 1)"$'\r\r'
  if [ "$d" = 1 ]; then
    printf '%s\n' "type:PARA"$'\r\r'"$(qty_of "$i" 2)"$'\r\r'
  else
    printf '%s\n' "type:PARA"$'\r' Down "type:"$'\r'"$(qty_of "$i" 2)"$'\r\r'
  fi
  printf '%s\n' "type:TST2"$'\r'"$(qty_of "$i" 3)"$'\r\r' "type:8901234"$'\r'"$(qty_of "$i" 4)"$'\r\r' \
    "type:CAL"$'\r'"$(qty_of "$i" 5)"$'\r'
}

pc_expected() {
  local i=$1 d=$2 batch
  batch=$([ "$d" = 1 ] && echo B1 || echo B2)
  printf '%s\n' "PA||$(qty_of "$i" 1).0|3.0" "PARA|$batch|$(qty_of "$i" 2).0|2.5" "TST2||$(qty_of "$i" 3).0|4.0" \
    "8901234||$(qty_of "$i" 4).0|7.0" "CAL||$(qty_of "$i" 5).0|6.0"
}

# The two documents of PC n in round r, typed in one go: the first, OK, Add, the second, OK; after a round
# the PC finished as typed, the round's keys begin with the Add of its first bill.
pc_type() {
  local n=$1 r=$2 keys_=() i
  on_pc "$n"
  i=$(((r - 1) * 6 + (n - 1) * 2 + 1))
  [ "${pc_ready[n]}" = 1 ] || keys_=(alt+a)
  mapfile -t -O "${#keys_[@]}" keys_ < <(doc_head cash; pc_lines "$i" 1; echo alt+o; echo alt+a; doc_head cash
    pc_lines $((i + 1)) 2; echo alt+o)
  doc_keys "${keys_[@]}"
}

saved_sales() { sql "select count(*) from bill where tc = 'SA' and billno like 'CS%'"; }
sales_at_least() { [ "$(saved_sales)" -ge "$1" ]; }

# Logs PC n on and opens a new cash bill, keyed and waited for.
pc_at_new_bill() {
  local n=$1
  on_pc "$n"
  log_on_again
  keys ctrl+s
  keys alt+a
  pc_ready[n]=1
}

# PC n's program started again after a round it did not finish as typed.
restart_pc() {
  local n=$1
  on_pc "$n"
  kill "$ppid" 2>/dev/null || true
  wait "$ppid" 2>/dev/null || true
  if [ "$n" = 1 ]; then
    start_program
    pc_program[1]=$ppid
  else
    DRAVOLIN_HOME="${pc_home[n]}" QT_QPA_PLATFORM=xcb "$PROG" >>"$OUT/program-pc$n.log" 2>&1 &
    pc_program[n]=$!
  fi
  pc_at_new_bill "$n"
}

# Runs a command at the three PCs at the same moment, PC n's as "COMMAND n ARGS…", and waits for the three.
at_three_pcs() {
  local n typers=()
  for n in 1 2 3; do
    "$1" "$n" "${@:2}" &
    typers+=($!)
  done
  for n in "${typers[@]}"; do wait "$n" || fail "the keys of a PC ended in a failure"; done
  on_pc 1
}

# Three PCs type two whole cash bills each at the same moment, back to back with OK between, for
# DRAV_THREE_PC_ROUNDS rounds (2 unless set): every bill is saved, with the lines typed at its PC.
step_three_pcs() {
  begin three-pcs
  local rounds=${DRAV_THREE_PC_ROUNDS:-2} n r d i expected got found last right=0 total=0 missing=()
  local -A pc_right
  pc_display[1]=$DISPLAY
  pc_program[1]=$ppid
  start_pc 2
  start_pc 3
  for n in 2 3; do pc_at_new_bill "$n"; done
  on_pc 1
  keys ctrl+s
  keys alt+a
  pc_ready[1]=1
  for ((r = 1; r <= rounds; r++)); do
    on_pc 1
    local before
    before=$(saved_sales)
    last=$(sql "select coalesce(max(billno), '') from bill where tc = 'SA' and billno like 'CS%'")
    at_three_pcs pc_type "$r"
    TIMEOUT=0 BOUND=$SAVE_BOUND wait_until sales_at_least $((before + 6)) || true
    for n in 1 2 3; do
      pc_right[$n]=0
      for d in 1 2; do
        i=$(((r - 1) * 6 + (n - 1) * 2 + d))
        expected=$(pc_expected "$i" "$d")
        found=""
        for no in $(sql "select billno from bill where tc = 'SA' and billno like 'CS%' and billno > '$last'"); do
          got=$(sql "select icode, coalesce(codefld1, ''), qty, rate from billtr where tc = 'SA' and billno = '$no'
                     order by sno")
          [ "$got" = "$expected" ] && found=$no
        done
        total=$((total + 1))
        if [ -n "$found" ]; then
          right=$((right + 1))
          pc_right[$n]=$((pc_right[$n] + 1))
        else
          missing+=("round $r, PC $n's bill $d, of the lines: $(tr '\n' ' ' <<<"$expected")")
        fi
      done
    done
    for n in 1 2 3; do
      pc_ready[n]=0
      [ "${pc_right[$n]}" = 2 ] && continue
      on_pc "$n"
      snap "failed-three-pcs-round$r-pc$n"
      restart_pc "$n"
    done
  done
  on_pc 1
  echo "three PCs on one server: $right of $total bills typed back to back saved as typed"
  if [ "$right" -lt "$total" ]; then
    printf '  no bill has %s\n' "${missing[@]}"
    fail "$((total - right)) of the $total bills typed at the three PCs were not saved as typed (see $OUT/failed-three-pcs-round*.png)"
  fi
}

# The party's bill number of purchase k at PC n: it tells the purchases of the PCs apart.
pc_purchase_tag() { echo $((9000 + $1 * 100 + $2)); }

# The purchases of PC n, typed in one go from the Add pressed with the other PCs' to the last OK: each
# purchase's head, its lines and OK, and the next purchase's Add at once.
pc_purchases() {
  local n=$1 count=$2 k keys_=(alt+a)
  on_pc "$n"
  for ((k = 1; k <= count; k++)); do
    mapfile -t -O "${#keys_[@]}" keys_ < <(doc_head purchase "$(pc_purchase_tag "$n" "$k")"; purchase_lines "$k"
      echo F11)
    [ "$k" -lt "$count" ] && keys_+=(alt+a)
  done
  doc_keys "${keys_[@]}"
}

saved_purchases() { sql "select count(*) from bill where tc = 'PU'"; }
purchases_at_least() { [ "$(saved_purchases)" -ge "$1" ]; }

# The three PCs leave their sale and open the purchase window; then they press Add at the same moment and
# type DRAV_THREE_PC_PURCHASES purchases each (2 unless set), back to back with OK between. The Add of each
# proposes the number the others are shown too, and the first to save takes it: every purchase is saved,
# each with the lines typed at its PC.
step_three_pc_purchases() {
  begin three-pc-purchases
  local count=${DRAV_THREE_PC_PURCHASES:-2} n k no got expected right=0 total=0 before missing=()
  for n in 1 2 3; do
    on_pc "$n"
    keys Escape
    answer_messages
    wait_focus "DRAVOLIN"
    keys ctrl+p
    settle
  done
  on_pc 1
  before=$(saved_purchases)
  at_three_pcs pc_purchases "$count"
  TIMEOUT=0 BOUND=$SAVE_BOUND wait_until purchases_at_least $((before + 3 * count)) || true
  for n in 1 2 3; do
    for ((k = 1; k <= count; k++)); do
      total=$((total + 1))
      no=$(sql "select billno from bill where tc = 'PU' and trim(pbillno) = 'INV$(pc_purchase_tag "$n" "$k")'")
      got=""
      [ -n "$no" ] && [ "$(wc -l <<<"$no")" = 1 ] &&
        got=$(sql "select sno, icode, coalesce(codefld1, ''), qty, rate from billtr where tc = 'PU' and billno = '$no'
                   order by sno")
      expected=$(expected_lines purchase "$k")
      [ "${KIND}" = POSTGRES ] && expected=$(numbers_as_sqlite <<<"$expected")
      if [ -n "$got" ] && [ "$got" = "$expected" ]; then
        right=$((right + 1))
      else
        missing+=("PC $n's purchase $k (INV$(pc_purchase_tag "$n" "$k")): ${no:-not saved}")
      fi
    done
  done
  echo "three PCs on one server, Add pressed together: $right of $total purchases typed back to back saved as typed"
  if [ "$right" -lt "$total" ]; then
    for n in 1 2 3; do
      on_pc "$n"
      snap "failed-three-pc-purchases-pc$n"
    done
    on_pc 1
    printf '  %s\n' "${missing[@]}"
    fail "$((total - right)) of the $total purchases typed at the three PCs were not saved as typed (see $OUT/failed-three-pc-purchases-pc*.png)"
  fi
}

# A question or refusal that opens while keys are still coming is answered only by a key typed after it
# showed: the keys typed on behind it are dropped, the question stays on the screen, and nothing is saved.
# Each case types its keys in one go at a new document, then checks that a message window is shown, that
# the kind's saved documents are as many as before, and starts the program again for the next case.
# With an answer key, the clerk then presses it after the stillness: it answers the question (its window
# goes) and still nothing is saved.
question_stays() {
  local what=$1 kind=$2 before=$3 answer=${4:-}
  settle
  window_shown '^Dravolin$' || { snap "no-question-$STEP"; failures+=("$what: no question on the screen"); }
  [ "$(saved_count "$kind")" = "$before" ] || failures+=("$what: a document was saved")
  snap "$STEP"
  if [ -n "$answer" ] && window_shown '^Dravolin$'; then
    answered_after_stillness "$what" "$answer"
    [ "$(saved_count "$kind")" = "$before" ] || failures+=("$what: a document was saved after $answer")
  fi
  fresh_program
}

# The clerk's deliberate key after the stillness answers the question on the screen: its window goes.
answered_after_stillness() {
  local what=$1 key=$2
  keyboard_still
  xdotool key "$key"
  settle
  window_shown '^Dravolin$' && failures+=("$what: $key after the stillness did not answer the question")
  return 0
}

# Keys PACE milliseconds apart, nothing waited for between them: a scanner or a quick clerk typing on, each
# argument as fast() takes it.
paced() {
  local pace=$1 a
  shift
  for a in "$@"; do send_paced "$pace" "$a"; done
  settle
}

# A new document of the kind, its head typed and waited for.
at_new_document() {
  keys "${kind_window[$1]}"
  keys alt+a
  local head=()
  mapfile -t head < <(doc_head "$1" 1)
  doc_keys "${head[@]}"
}

# The first line of a document of the kind, as its window takes it, and the move to the next line.
first_line() {
  local lines=()
  mapfile -t lines < <(doc_lines "$1" 1)
  case $1 in
    purchase | preturn) printf '%s\n' "${lines[0]}" "${lines[1]}" ;;
    *) printf '%s\n' "${lines[0]}" ;;
  esac
}

step_questions() {
  local kind before line=()
  kind_window[challan]=ctrl+F5
  kind_tc[challan]=PC
  kind_series[challan]=CH
  begin questions-shop
  keys ctrl+m
  add_stocked_item EQ "Equal Tablet" 5 5
  keys Escape
  wait_focus "DRAVOLIN"
  # A quantity left blank, the next lines and OK typed on: the zero-quantity question stays.
  for kind in cash credit return; do
    begin "blank-quantity-$kind"
    before=$(saved_count "$kind")
    at_new_document "$kind"
    fast "type:PA" "Return Return" "type:CAL" Return type:2 "Return Return" "type:TST1" Return type:3 Return alt+o
    question_stays "$kind: a blank quantity with the next lines typed on" "$kind" "$before"
  done
  # The next lines go on past the zero-quantity question at a scanner's pace, 20 ms a key (0.5 s and more of
  # keys after it showed, Enters among them): it stays, nothing is saved, and the clerk's Enter after the
  # stillness answers it (No). A first line typed and waited for makes the question come at once, while the
  # keys are still coming, as on a program that has been at work.
  local typed_on=("type:CAL" Return type:2 "Return Return" "type:TST1" Return type:3 "Return Return" "type:CP"
    Return type:4 "Return Return" "type:ORS" Return type:5 "Return Return" alt+o)
  for kind in cash credit return; do
    begin "stream-past-zero-quantity-$kind"
    before=$(saved_count "$kind")
    at_new_document "$kind"
    doc_keys "type:TST2" Return type:1 "Return Return"
    paced 20 "type:PA" "Return Return" "${typed_on[@]}"
    question_stays "$kind: the next lines going on past the zero-quantity question at 20 ms a key" "$kind" \
      "$before" Return
  done
  # The same past the question of a quantity above the stock.
  begin stream-past-above-stock
  before=$(saved_count cash)
  at_new_document cash
  doc_keys "type:TST2" Return type:1 "Return Return"
  paced 20 "type:EQ" Return type:6 "Return Return" "${typed_on[@]}"
  question_stays "cash: the next lines going on past the above-stock question at 20 ms a key" cash "$before" \
    Return
  # A quantity above the stock, the next lines and OK typed on.
  begin above-stock
  before=$(saved_count cash)
  at_new_document cash
  fast "type:EQ" Return type:6 "Return Return" "type:PA" Return type:1 "Return Return" "type:TST1" Return type:3 Return alt+o
  question_stays "cash: a quantity above the stock with the next lines typed on" cash "$before"
  # Esc on a keyed document with the next code and its Enter typed on: "Do you want to save data" stays.
  for kind in cash credit return purchase preturn adjust challan; do
    begin "esc-typed-on-$kind"
    before=$(saved_count "$kind")
    if [ "$kind" = challan ]; then
      keys ctrl+F5
      keys alt+a
      # The supplier, no party number, the date as proposed, then a line, one Enter a cell: item, batch, no
      # expiry, the rate per pack and packing, the MRP and rate as proposed, the quantity.
      doc_keys "type:SUP1" Return Return Return
      doc_keys "type:PA" Return "type:PA1" "Return Return" type:55 Return type:10 "Return Return Return" \
        type:3 Return
    else
      at_new_document "$kind"
      mapfile -t line < <(first_line "$kind")
      doc_keys "${line[@]}"
    fi
    fast Escape "type:CAL" Return
    question_stays "$kind: Esc with the next code and Enter typed on" "$kind" "$before"
  done
  # Esc over a keyed document with the next code, holding an N and a Y, and its Enter typed on at 50 ms a
  # key: "Do you want to save data" stays with nothing saved; the clerk's Enter after the stillness goes back
  # to the document (Cancel), which is still there: Esc asks again.
  for kind in cash purchase; do
    begin "esc-code-with-n-y-$kind"
    before=$(saved_count "$kind")
    at_new_document "$kind"
    mapfile -t line < <(first_line "$kind")
    doc_keys "${line[@]}"
    paced 50 Escape type:ABNY Return
    settle
    local what="$kind: Esc with a code holding N and Y typed on"
    if window_shown '^Dravolin$'; then
      answered_after_stillness "$what" Return
      xdotool key Escape
      settle
      window_shown '^Dravolin$' || failures+=("$what: the document was thrown away")
    else
      failures+=("$what: no question on the screen")
    fi
    [ "$(saved_count "$kind")" = "$before" ] || failures+=("$what: a document was saved")
    snap "$STEP"
    fresh_program
  done
  # A journal voucher of 10 against 5 (its Ok greyed), Alt+O and the next voucher typed on at once, 20 and 50
  # ms a key: the refusal says why in words and stays, none of the keys typed on reaches the grid, nothing is
  # posted, and the clerk's Enter after the stillness answers it; the voucher is still there, unbalanced.
  local pace vouchers what
  for pace in 0 20 50; do
    begin "journal-ten-against-five-$pace"
    what="journal voucher of 10 against 5, Alt+O with the next voucher typed on at $pace ms a key"
    vouchers=$(sql "select count(*) from accounts where tc = 'JV'")
    keys ctrl+o
    doc_keys Return Return type:D Return type:SUP1 Return type:10 Return type:NA Return type:C Return \
      type:CUS1 Return type:5 Return type:NB Return
    settle
    paced "$pace" alt+o "Return Return" type:C Return type:CASH Return type:47 Return type:NC Return \
      type:D Return type:CUS1 Return type:47 Return type:ND Return alt+o
    if window_shown '^Dravolin$'; then
      snap "$STEP"
      answered_after_stillness "$what" Return
    else
      failures+=("$what: no refusal on the screen")
    fi
    [ "$(sql "select count(*) from accounts where tc = 'JV'")" = "$vouchers" ] ||
      failures+=("$what: a voucher was posted")
    fresh_program
  done
  # Alt+D and Enter in one go on a saved bill: the delete question stays, the bill is kept.
  begin delete-typed-on
  local bills
  before=$(saved_count cash)
  at_new_document cash
  doc_keys "type:PA" Return type:2 Return alt+o
  TIMEOUT=0 BOUND=$SAVE_BOUND wait_until more_saved cash "$before" || fail "the bill to delete was not saved"
  fresh_program
  bills=$(sql "select count(*) from bill")
  keys ctrl+s
  show_listed_bill
  fast alt+d Return
  settle
  window_shown '^Dravolin$' || failures+=("Alt+D and Enter on a saved bill: no question on the screen")
  [ "$(sql "select count(*) from bill")" = "$bills" ] || failures+=("Alt+D and Enter on a saved bill: a bill was deleted")
  snap delete-typed-on
  # Alt+D pressed for Alt+A and the next code, holding a Y, typed on at 50 ms a key; then the Y alone 0.3 s
  # after Alt+D: the question stays and the bill is kept, and the clerk's Enter after the stillness answers
  # it (No).
  local what after_d
  for after_d in "type:ABY1 Return" "sleep type:Y1 Return"; do
    what="Alt+D with ${after_d//type:/} typed on over a saved bill"
    fresh_program
    keys ctrl+s
    show_listed_bill
    if [ "${after_d%% *}" = sleep ]; then
      xdotool key alt+d
      sleep 0.3
      after_d=${after_d#sleep }
    else
      after_d="alt+d $after_d"
    fi
    # shellcheck disable=SC2086
    paced 50 $after_d
    if window_shown '^Dravolin$'; then
      snap "delete-code-with-y"
      answered_after_stillness "$what" Return
    else
      failures+=("$what: no question on the screen")
    fi
    [ "$(sql "select count(*) from bill")" = "$bills" ] || failures+=("$what: a bill was deleted")
  done
  fresh_program
  echo "questions with keys typed on, on $KIND with $LOOPS busy loops: ${#failures[@]} failures"
  if [ "${#failures[@]}" -gt 0 ]; then
    printf '  %s\n' "${failures[@]}"
    fail "${#failures[@]} questions did not stay with nothing saved"
  fi
}

# Postage Charges, a bill head the program writes into every shop, put on the purchase as the shop's manager
# does it: Utilities > Bill Items > Purchase Bill lists the shop's heads by code; the code typed goes to its
# row, Space ticks it and Save keeps it. Then purchases of one line, 90 of Amlodipine at 3.00, each keyed and
# waited for; F12, the window's own key for "Other Information", "10" and Alt+O typed on at once, 20 and 50 ms
# a key: the keyboard lands in the head's box behind its 0.00, so the 10 typed replaces it, and the purchase
# is saved with 10.00 of postage, owing the supplier 280.00.
step_purchase_head() {
  begin purchase-head
  local pace what no got wrong joined paces=(0 20 50) head_failures=() head_keys=() line_keys=()
  menu u Up Up Up Up Up Right Down
  keys Return
  keys type:POST space
  xdotool key alt+s
  wait_rows "select 1 from billhduse where tc = 'PU' and trim(bcode) = 'POST'"
  keys Escape
  wait_focus "DRAVOLIN"
  expect_rows "the heads of the purchase" \
    "select trim(u.bcode), trim(m.name) from billhduse u join billhdma m on m.code = u.bcode where u.tc = 'PU'" \
    "POST|Postage Charges"
  for pace in "${paces[@]}"; do
    begin "purchase-head-$pace"
    what="a purchase with F12, 10 and Alt+O typed on at $pace ms a key"
    keys ctrl+p
    keys alt+a
    mapfile -t head_keys < <(doc_head purchase "HEAD$pace")
    mapfile -t line_keys < <(purchase_lines 1)
    doc_keys "${head_keys[@]}" "${line_keys[0]}"
    paced "$pace" F12 type:10 alt+o
    if ! TIMEOUT=0 BOUND=$SAVE_BOUND wait_until rows_found \
      "select 1 from bill where tc = 'PU' and trim(pbillno) = 'INVHEAD$pace'"; then
      snap "lost-$STEP"
      head_failures+=("$what: nothing saved (see $OUT/lost-$STEP.png)")
      fresh_program
      continue
    fi
    snap "$STEP"
    no=$(sql "select billno from bill where tc = 'PU' and trim(pbillno) = 'INVHEAD$pace'")
    wrong=()
    got=$(sql "select amtval from billhd where tc = 'PU' and billno = '$no' and hcode = 'POST'")
    [ "$got" = 10.0 ] || wrong+=("Postage Charges saved as '$got', not 10.00")
    got=$(sql "select amt, ramt from bill where tc = 'PU' and billno = '$no'")
    [ "$got" = "270.0|280.0" ] || wrong+=("the items and the bill's total '$got', not 270.00 and 280.00")
    got=$(sql "select drcr, amt from accounts where tc = 'PU' and billno = '$no' and acode = 'SUP1'")
    [ "$got" = "C|280.0" ] || wrong+=("the supplier's line '$got', not a credit of 280.00")
    if [ "${#wrong[@]}" -gt 0 ]; then
      joined=$(printf '%s; ' "${wrong[@]}")
      head_failures+=("$what ($no): ${joined%; }")
    fi
    keys Escape
    answer_messages
    wait_focus "DRAVOLIN"
  done
  echo "purchases with Postage Charges typed after F12, on $KIND with $LOOPS busy loops:" \
    "$((${#paces[@]} - ${#head_failures[@]})) of ${#paces[@]} saved as typed"
  if [ "${#head_failures[@]}" -gt 0 ]; then
    printf '  %s\n' "${head_failures[@]}"
    fail "${#head_failures[@]} of ${#paces[@]} purchases were not saved with Postage Charges as typed"
  fi
}

# Busy loops beside the program, as a counter PC busy with other work; ended with the run.
busy=()
eval "shop_cleanup() $(declare -f cleanup | tail -n +2)"
cleanup() {
  local p
  for p in "${busy[@]}" "${pc_program[@]:2}" "${pc_xvfb[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "${pc_home[@]}"
  shop_cleanup
}
for ((b = 0; b < LOOPS; b++)); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done

steps=(connection log_on password_change billing_defaults tax_category ledgers items purchase blind_shop
  blind_documents blind_running)
[ "$MODE" = THREE_PCS ] && steps=("${steps[@]:0:9}" three_pcs three_pc_purchases)
[ "$MODE" = QUESTIONS ] && steps=("${steps[@]:0:9}" questions purchase_head)
start_display
start_program
for s in "${steps[@]}"; do
  "step_$s"
  if [ "${DRAV_RUN_UNTIL:-}" = "$s" ]; then
    echo "held after $s on DISPLAY=$DISPLAY, database $DB"
    sleep 100000
  fi
done
# The day ended by the menu at the first PC, as the clerk ends it: status 0 and no core.
[ "$MODE" = THREE_PCS ] && on_pc 1
begin quit
quit_program
echo "blind run passed on $KIND in ${SECONDS}s; screenshots in $OUT"
