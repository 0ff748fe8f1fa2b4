#!/usr/bin/env bash
# A new pharmacy's whole first day, driven from the keyboard alone: the program on a virtual screen (Xvfb,
# 1024x768 or the size given, with no window manager or the one given) from an empty application folder with
# SQLite (or a new database on a PostgreSQL server): the connection, the log-on and a new password, the billing settings, items with their tax, GST rates
# and HSN, a purchase, a cash and a credit sale, a return (whose print offers to set up its missing layout),
# a receipt against the credit bill, a cash payment, the printed bill read line by line, the customer's
# ledger, the stock in hand and the trial balance; then Alt+T at a saved bill, a bill deleted by its keys, a
# System Tuning value edited by typing on it, a master's report designer opened and closed, and the sale
# window's shortcut help shown and hidden; a bill keyed slowly and the same keys typed with no pause, as
# a barcode scanner types, which must give the same bill; last, linked with a hospital database made as the
# tests' fixtures make it, an admitted patient's issue typed at three paces and a return of what was issued;
# then the day ended by the menu (Ctrl+Q, Bye: status 0, no core), the program started again on the linked
# shop and logged on, an issue, and the menu's end once more. After each save the rows written are read back
# (sqlite3, or psql on the server) and compared with the figures worked out here. The run fails when a
# window lies outside the screen, when keys change nothing on the screen, or when a figure differs; it then
# names the step and leaves a screenshot.
# Usage: keyboard_run.sh PROGRAM OUTPUT_FOLDER [WIDTHxHEIGHT [WINDOW_MANAGER [KIND]]]   (screenshots go to
# OUTPUT_FOLDER; KIND is SQLITE, the default, or POSTGRES)
set -euo pipefail
PROG=$1
OUT=$2
SCREEN=${3:-1024x768}
WM=${4:-}
KIND=${5:-SQLITE}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=screen_lib.sh
. "$here/screen_lib.sh"

# The batches' expiries, reckoned from the day the run starts: two years ahead and six months after that,
# so that the batch which expires first is always B1 and none has expired on any day the run is made.
first_expiry=$(month_typed 23)
first_expiry_kept=$(month_kept 23)
later_expiry=$(month_typed 29)
later_expiry_kept=$(month_kept 29)

# On POSTGRES the shop is a fresh database on the test server that DRAV_TEST_PG names (made from its
# template, as the database tests' are), given to the program in its connection file: the connection form's
# proposal is the SQLite file. The rows are read back with psql; the server keeps a number with its
# column's decimals ("20.000"), so numbers are compared as the SQLite file writes them ("20.0").
if [ "$KIND" = POSTGRES ]; then
  [ -n "${DRAV_TEST_PG:-}" ] || { echo "DRAV_TEST_PG names no PostgreSQL server for the run"; exit 1; }
  command -v psql >/dev/null || { echo "missing psql: run scripts/setup"; exit 1; }
  pgdb=drav_screen_$$_$RANDOM
  pgconn="$DRAV_TEST_PG dbname=$pgdb"
  psql "$DRAV_TEST_PG dbname=postgres" -qX -v ON_ERROR_STOP=1 -c "CREATE DATABASE $pgdb TEMPLATE drav_template" ||
    exit 1
  # The hospital's database of the indoor-patient step, beside the shop's on the same server.
  hospdb=drav_screen_zu_$$_$RANDOM
  trap 'cleanup; for d in $pgdb $hospdb; do
      psql "$DRAV_TEST_PG dbname=postgres" -qX -c "DROP DATABASE IF EXISTS $d" >/dev/null 2>&1; done' EXIT
  # SQLite's printf('%.2f', x), which some checks read balances with.
  psql "$pgconn" -qX -v ON_ERROR_STOP=1 -c \
    "CREATE FUNCTION printf(text, numeric) RETURNS text LANGUAGE sql IMMUTABLE AS
       \$\$ SELECT to_char(round(\$2, 2), 'FM9999999990.00') \$\$" || exit 1
  printf '%s||POSTGRES\n' "$pgconn" >"$home/DRAVCONN.txt"
  numbers_as_sqlite() {
    awk -F'|' -v OFS='|' '{
      for (i = 1; i <= NF; i++) if ($i ~ /^-?[0-9]+\.[0-9]+$/) { sub(/0+$/, "", $i); if ($i ~ /\.$/) $i = $i "0" }
      print }'
  }
  sql() { psql "$pgconn" -AtqX -F'|' -v ON_ERROR_STOP=1 -c "$1" | numbers_as_sqlite; }
  eval "exact_expect_rows() $(declare -f expect_rows | tail -n +2)"
  expect_rows() { exact_expect_rows "$1" "$2" "$(numbers_as_sqlite <<<"$3")"; }
fi

# Opens a menu of the frame by its Alt letter and walks it with the arrow keys given. A window manager may
# leave the open menu's drawing to later, so the walk itself is not looked for on the screen: the window the
# menu item then opens is.
menu() {
  keys "alt+$1"
  shift
  local a
  for a in "$@"; do xdotool key --delay 60 $a; done
  settle
}

# A printed text as it reads on paper: the printer's escape codes (the page length with its count), shift-out,
# device controls and form feeds, carriage returns and trailing blanks taken out.
printed_text() {
  sed -e 's/\x1bC.//g' -e 's/\x1b.//g' -e 's/[\x0e\x0f\x12\x14\x0c\r]//g' -e 's/ *$//' "$1"
}

# Answers a message box: waits for it, checks its text is on screen by its title, presses Enter.
answer_message() {
  wait_window '^Dravolin$'
  wait_focus '^Dravolin$'
  keys Return
  wait_gone '^Dravolin$'
}

# The first start on an empty application folder: the connection form proposes SQLite in the application
# folder, and Save is all it takes.
step_connection() {
  begin connection
  TIMEOUT=60 wait_window "Connection to Chemist Settings"
  wait_focus "Connection to Chemist Settings"
  settle
  check_frames
  snap 00-connection
  [ ! -e "$home/DRAVCONN.txt" ] || fail "the application folder was not empty"
  keys alt+s
  wait_gone "Connection to Chemist Settings"
  [ -s "$home/DRAVCONN.txt" ] || fail "no connection file was written"
  grep -q '||SQLITE' "$home/DRAVCONN.txt" || fail "the connection file names no SQLite database"
}

step_log_on() {
  begin log-on
  TIMEOUT=60 wait_window "Logon Information"
  wait_focus "Logon Information"
  settle
  check_frames
  snap 01-logon
  keys type:MANAGER
  keys Return
  keys type:MANAGER1
  keys Return
}

# The initial manager password is changed before going on, from the keyboard too.
step_password_change() {
  begin password-change
  TIMEOUT=60 wait_window "Change Password"
  wait_focus "Change Password"
  keys type:MANAGER1 Return
  keys type:Secret12 Return
  keys type:Secret12 Return
  keys Return
  answer_message
  TIMEOUT=60 wait_window "DRAVOLIN"
  wait_focus "DRAVOLIN"
  settle
  check_frames
  snap 02-frame
}

# Each key below changes the screen: the menus open and close; Esc in a form asks before it gives up what was
# typed, and a second Esc goes back to the form; two masters cascade (a master is open once at a time, so the
# second is another master) and Esc closes each, so that no window is left behind to come up over a later
# step's.
step_menus_and_escape() {
  begin menus-and-escape
  keys F10
  keys Right Right
  keys Escape Escape Escape
  keys ctrl+l
  keys alt+a
  keys type:K1
  keys Escape
  keys Escape
  keys Escape
  keys alt+n
  keys ctrl+l
  keys ctrl+m
  keys alt+w
  keys c
  keys Escape
  keys Escape
  snap 03-menus
}

# Utilities > Administrative Options > Settings for Chemist Shop: the bill series and the ledgers of new
# bills, written as one row.
step_billing_defaults() {
  begin billing-defaults
  menu u Up Right
  keys s
  # Nine bill-printing boxes come first; then the series, then the ledgers.
  keys "Tab Tab Tab Tab Tab Tab Tab Tab Tab" type:CS Tab type:CR Tab type:SR "Tab Tab Tab Tab" type:PB Tab
  keys type:CASH Tab type:SALE "Tab Tab" type:SALE Tab type:CASH Tab type:SALERETU Tab
  keys alt+s
  answer_message
  wait_rows "select 1 from dravsetvars"
  expect_rows "billing defaults" \
    "select cashsalbl, crdtsalbl, salbl, purcbill, ledac, salac, crdsal, salprled, salprac from dravsetvars" \
    "CS|CR|SR|PB|CASH|SALE|SALE|CASH|SALERETU"
  snap 04-billing-defaults
}

# Masters > Sale Tax Category: a local tax whose sale tax goes to the ledger LST.
step_tax_category() {
  begin tax-category
  menu m "Down Down Down Down Down"
  keys Return
  keys alt+a
  keys type:VAT Return "type:Local VAT" Return type:5 Return type:L Return
  # The five form types stay empty; then the sale tax ledger.
  keys "Return Return Return Return Return" type:LST Return
  keys alt+o
  wait_rows "select 1 from stax where code = 'VAT'"
  expect_rows "tax category" "select code, name, tax, type, slcode from stax" "VAT|Local VAT|5.0|L|LST"
  keys Escape
  snap 05-tax-category
}

# Ledger Account (Ctrl+L): a supplier under CREDITOR and a customer under DEBTOR, whose group is taken from
# the group list that F3 opens (typed there, found by its name, and taken with Enter).
add_ledger() {
  local code=$1 name=$2 group=$3 list=${4:-}
  keys alt+a
  # Code, name, the prefix left empty, group.
  keys "type:$code" Return "type:$name" "Return Return"
  [ -z "$list" ] || keys F3
  keys "type:$group" Return
  keys alt+o
  wait_rows "select 1 from client where code = '$code'"
}

step_ledgers() {
  begin ledgers
  keys ctrl+l
  add_ledger SUP1 "Medi Distributors" CREDITOR
  add_ledger CUS1 "Ravi Kumar" DEBTOR list
  expect_rows "ledgers" "select code, name, grp, sgrp, opbal from client where code in ('SUP1', 'CUS1') order by code" \
    "CUS1|Ravi Kumar|DEBTOR|DEBTOR|0.0
SUP1|Medi Distributors|CREDITOR|CREDITOR|0.0"
  keys Escape
  snap 06-ledgers
}

# Item Master (Ctrl+M): code, name, rate per pack and packing 1, purchase rate and tax %, the GST rates and
# the HSN code, the MRP without tax, and the batch flag.
add_item() {
  local code=$1 name=$2 rate=$3 prate=$4 tax=$5 igst=$6 cgst=$7 sgst=$8 hsn=$9 batch=${10}
  keys alt+a
  # Group, generic and maker stay empty; the rate per unit follows from rate per pack and packing.
  keys "type:$code" Return "type:$name" "Return Return Return Return" "type:$rate" Return type:1 "Return Return"
  keys "type:$prate" Return "type:$tax"
  # Margin and surcharge stay empty; the three GST rates and the HSN code.
  keys "Return Return Return" "type:$igst" Return "type:$cgst" Return "type:$sgst" Return "type:$hsn"
  # Unit, shelf, reorder level, "Not In Use".
  keys "Return Return Return Return Return"
  # "MRP Including Tax" is ticked on a new item: the rates here are before tax.
  keys space
  keys "Return Return" "type:$batch"
  if [ "$batch" = N ]; then
    # From the opening balance on to OK, which Enter presses.
    keys Return
    keys Return
    keys Return
  else
    # OK from the batch flag itself: one press saves.
    keys alt+o
  fi
  wait_rows "select 1 from item where code = '$code'"
  answer_message
}

step_items() {
  begin items
  keys ctrl+m
  add_item PARA "Paracetamol 500" 2.5 2 5 5 2.5 2.5 30049099 Y
  add_item CETI "Cetirizine 10" 6 4.5 12 12 6 6 30049011 N
  expect_rows "items" \
    "select code, name, rate, rpack, packing, prate, taxp, mrpincludetax, batchopt from item order by code" \
    "CETI|Cetirizine 10|6.0|6.0|1|4.5|12.0|0|N
PARA|Paracetamol 500|2.5|2.5|1|2.0|5.0|0|Y"
  expect_rows "items' GST rates and HSN codes" \
    "select code, igstper, cgstper, sgstper, trim(gst_hsno) from item order by code" \
    "CETI|12.0|6.0|6.0|30049011
PARA|5.0|2.5|2.5|30049099"
  # A new item nothing was typed into is left with Esc at once: no question, and the Item Master closes.
  keys alt+a
  keys Escape
  wait_focus "DRAVOLIN"
  xdotool search --onlyvisible --name '^Dravolin$' >/dev/null 2>&1 && fail "Esc on an untouched item asked a question"
  snap 07-items
}

# A purchase row: item, batch, expiry (month/year) and quantity; rate per pack, packing, MRP and purchase
# rate come from the item. Enter on the purchase rate goes to Add, and Enter there opens the next row.
purchase_row() {
  local item=$1 batch=$2 expiry=$3 qty=$4 last=${5:-}
  [ -z "$item" ] || keys "type:$item"
  keys Return "type:$batch" Return "type:$expiry" Return "Return Return"
  keys "type:$qty" Return "Return Return"
  [ -n "$last" ] || keys Return
}

# Purchase (Ctrl+P) from the supplier: Paracetamol in two batches, 20 of B1 and 10 of B2 at 2.00, and 20
# Cetirizine at 4.50: 40.00 + 20.00 + 90.00 = 150.00 on credit. Halfway through Cetirizine's code the clerk
# looks at the Item Master (Ctrl+M, the menu's key) and comes back to the code as typed.
step_purchase() {
  begin purchase
  local first_day
  first_day=$(clock_day)
  keys ctrl+p
  keys alt+a
  # Number and date as proposed; vendor, purchase account, the party's bill number; Enter from the last
  # head box goes into the grid.
  keys "Return Return" type:SUP1 Return type:PURC Return type:BILL1 "Return Return"
  purchase_row PARA B1 "$first_expiry" 20
  purchase_row PARA B2 "$later_expiry" 10
  keys type:CE
  keys ctrl+m
  # The Item Master, as Esc leaves it: the keyboard is back in the cell, which still holds "CE".
  keys Escape
  keys type:TI
  purchase_row "" C1 "$first_expiry" 20 last
  keys F11
  wait_rows "select 1 from bill where tc = 'PU'"
  saved_day "$first_day" "select date(date) from bill where tc = 'PU'"
  expect_rows "the party's bill number" "select trim(pbillno) from bill where tc = 'PU'" "BILL1"
  expect_rows "purchase bill" "select billno, acode, saleac, amt, gtot, date(date) from bill where tc = 'PU'" \
    "PU00001|SUP1|PURC|150.0|150.0|$DAY"
  expect_rows "purchase lines" \
    "select sno, icode, codefld1, qty, rate, amt, date(expdt) from billtr where tc = 'PU' order by sno" \
    "1|PARA|B1|20.0|2.0|40.0|$first_expiry_kept
2|PARA|B2|10.0|2.0|20.0|$later_expiry_kept
3|CETI|C1|20.0|4.5|90.0|$first_expiry_kept"
  expect_rows "purchase postings" "select drcr, acode, amt from accounts where tc = 'PU' order by drcr" \
    "C|SUP1|150.0
D|PURC|150.0"
  expect_rows "batch stock after the purchase" \
    "select icode, batchno, qty, prate, mrp from item_Batch_Detail order by icode, batchno" \
    "CETI|C1|20.0|4.5|6.0
PARA|B1|20.0|2.0|2.5
PARA|B2|10.0|2.0|2.5"
  expect_rows "item balance after the purchase" "select code, balance from item order by code" \
    "CETI|20.0
PARA|30.0"
  keys Escape
  snap 08-purchase
}

# Picks an item in the bill grid through the item list: the letters typed in the cell open the list on the
# first item whose name starts so, and Enter chooses it.
pick_item() {
  local cell=$1
  keys "type:$cell" Return
  wait_window "Choose Item"
  wait_focus "Choose Item"
  keys Return
}

# The keyboard is back on the frame once the lists closed: a window system without a window manager leaves
# it on the root window unless the program hands it back.
expect_keyboard_on_frame() {
  wait_gone "Choose Item"
  wait_gone "Choose Batches"
  wait_focus "DRAVOLIN"
}

# Answers a refusal of OK and types the value asked for in the box it put the focus in.
fill_refused_box() {
  local value=$1
  answer_message
  keys "type:$value" Return
}

# A cash sale (Ctrl+S) to a walk-in patient: 10 Paracetamol from batch B1 at 2.50 with 5 % tax, and
# 5 Cetirizine at 6.00 with 12 %: 25.00 + 30.00 = 55.00, tax 1.25 + 3.60 = 4.85, net 59.85. The bill's first
# OK asks for the sale tax category, which the bill takes from its master.
step_cash_sale() {
  begin cash-sale
  local first_day
  first_day=$(clock_day)
  keys ctrl+s
  keys alt+a
  keys "type:Asha Devi" Return
  # The party as proposed (CASH), the sale account, panel and consultant, the patient's address, mobile,
  # room and MRD number left empty, then the grid.
  keys "Return Return Return Return Return Return Return Return Return"
  pick_item Par
  wait_window "Choose Batches"
  wait_focus "Choose Batches"
  keys Return
  expect_keyboard_on_frame
  # The quantity typed now lands in the line: the saved bill shows 10.
  keys type:10 Return Return
  pick_item Cet
  expect_keyboard_on_frame
  keys type:5 Return
  keys alt+o
  fill_refused_box VAT
  keys alt+o
  wait_rows "select 1 from bill where billno = 'CS00001'"
  saved_day "$first_day" "select date(date) from bill where billno = 'CS00001'"
  expect_rows "cash bill" \
    "select billno, acode, saleac, amt, staxamt, ramt, taxhead, billtype, date(date) from bill where tc = 'SA'" \
    "CS00001|CASH|SALE|55.0|4.85|59.85|VAT|C|$DAY"
  expect_rows "cash bill lines" \
    "select sno, icode, codefld1, qty, rate, amt, taxp, amtaftertax from billtr where billno = 'CS00001' order by sno" \
    "1|PARA|B1|10.0|2.5|25.0|5.0|26.25
2|CETI||5.0|6.0|30.0|12.0|33.6"
  expect_rows "cash bill postings" "select drcr, acode, amt from accounts where billno = 'CS00001' order by drcr, acode" \
    "C|LST|4.85
C|SALE|55.0
D|CASH|59.85"
  # Batch B1 gives its 10; Cetirizine is not kept by batch and is sold from its whole stock.
  expect_rows "batch stock after the cash sale" \
    "select icode, batchno, qty from item_Batch_Detail order by icode, batchno" \
    "CETI|C1|20.0
PARA|B1|10.0
PARA|B2|10.0"
  expect_rows "item balance after the cash sale" "select code, balance from item order by code" \
    "CETI|15.0
PARA|20.0"
  snap 09-cash-sale
}

# List (Alt+L) and Enter on the window's only bill of its kind: the saved bill is shown.
show_listed_bill() {
  keys alt+l
  wait_window "Search form"
  wait_focus "Search form"
  keys Return
  wait_gone "Search form"
  wait_focus "DRAVOLIN"
}

# The saved cash bill, shown through List and printed to a file with the default layout: its item lines
# are in the file.
step_print_cash_bill() {
  begin print-cash-bill
  show_listed_bill
  keys alt+p
  wait_window "Make sure Printer is Ready"
  wait_focus "Make sure Printer is Ready"
  # "&Save to file" and "&Set Printer" share Alt+S: each Alt+S takes the focus to the next of the two and
  # Enter presses it. Set Printer first (its chooser closed again by Esc), then Save to file.
  keys alt+s
  keys alt+s
  keys Return
  wait_window "^Set Printer$"
  wait_focus "^Set Printer$"
  keys Escape
  wait_gone "^Set Printer$"
  wait_focus "Make sure Printer is Ready"
  keys alt+s Return
  wait_window "Enter Filename"
  wait_focus "Enter Filename"
  keys ctrl+a "type:$home/cashbill.txt" Return
  wait_file "$home/cashbill.txt"
  wait_gone "Make sure Printer is Ready"
  cp "$home/cashbill.txt" "$OUT/cashbill.txt"
  # The bill as the paper shows it: the printer's codes, line ends and trailing blanks left out, the time of
  # the bill as the day it is.
  printed_text "$home/cashbill.txt" | sed -E 's#[0-9]{2}/[A-Z][a-z]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}#<when>#' \
    >"$OUT/cashbill.read.txt"
  {
    echo ""
    echo "             CASH BILL"
    echo "Invoice No.  CS00001                            Date       : <when>"
    echo "Name    :    Asha Devi                          Consultant :"
    echo "------------------------------------------------------------------------------"
    echo "Sno|Description                |Batch     |expiry d| qty|     Rate|     Amount|"
    echo "------------------------------------------------------------------------------"
    echo "  1|Paracetamol 500            |B1        |$first_expiry   |  10|     2.50|      25.00|"
    echo "  2|Cetirizine 10              |          |        |   5|     6.00|      30.00|"
    for _ in $(seq 34); do echo ""; done
    echo "------------------------------------------------------------------------------"
    echo "SubTotal:   55.00  Local VAT: 4.85                    Net Amount :-      59.85"
  } >"$OUT/cashbill.expected.txt"
  diff -u "$OUT/cashbill.expected.txt" "$OUT/cashbill.read.txt" ||
    fail "the printed bill differs from the bill expected, line by line (see $OUT/cashbill.read.txt)"
  snap 10-printed
}

# A credit sale (Ctrl+E, with the sale window still open) to the customer: 4 Paracetamol from batch B2 at
# 2.50 with 5 %: 10.00, tax 0.50, net 10.50 on the customer's account.
step_credit_sale() {
  begin credit-sale
  keys ctrl+e
  keys alt+a
  # The patient's name, then the party: the customer's account.
  keys "type:Ravi Kumar" Return type:CUS1 Return
  # The sale account, panel and consultant, the patient's address, mobile, room and MRD number left empty,
  # then the grid.
  keys "Return Return Return Return Return Return Return Return"
  pick_item Par
  wait_window "Choose Batches"
  wait_focus "Choose Batches"
  keys Down Return
  expect_keyboard_on_frame
  keys type:4 Return Return
  keys alt+o
  fill_refused_box VAT
  keys alt+o
  wait_rows "select 1 from bill where billno = 'CR00001'"
  expect_rows "credit bill" "select billno, acode, saleac, amt, staxamt, ramt, billtype from bill where billno = 'CR00001'" \
    "CR00001|CUS1|SALE|10.0|0.5|10.5|R"
  expect_rows "credit bill line" "select icode, codefld1, qty, rate, amt from billtr where billno = 'CR00001'" \
    "PARA|B2|4.0|2.5|10.0"
  expect_rows "credit bill postings" "select drcr, acode, amt from accounts where billno = 'CR00001' order by drcr, acode" \
    "C|LST|0.5
C|SALE|10.0
D|CUS1|10.5"
  expect_rows "batch stock after the credit sale" \
    "select icode, batchno, qty from item_Batch_Detail where icode = 'PARA' order by batchno" \
    "PARA|B1|10.0
PARA|B2|6.0"
  expect_rows "ledger balances after the sales" \
    "select code, printf('%.2f', balance) from client where code in ('CASH', 'CUS1', 'LST', 'SALE') order by code" \
    "CASH|59.85
CUS1|10.50
LST|-5.35
SALE|-65.00"
  snap 11-credit-sale
}

# A sale return (Ctrl+N) of 2 Paracetamol of batch B1 to the cash patient: 5.00, tax 0.25, 5.25 paid back.
# The return's tax category is typed in full, as on the sales.
step_sale_return() {
  begin sale-return
  keys ctrl+n
  keys alt+a
  keys "type:Asha Devi" Return
  # The party as proposed, the sale account, panel, consultant, address, mobile, room and MRD number, then
  # the items tab's Add, which Enter presses: the cursor on the line's item.
  keys "Return Return Return Return Return Return Return Return Return"
  keys Return
  pick_item Par
  # The batch is chosen among those sold: B1 is the first; its expiry, MRP and packing come with it and the
  # cursor is on the quantity at once.
  wait_window "Choose Batches"
  wait_focus "Choose Batches"
  keys Return
  expect_keyboard_on_frame
  keys type:2 Return
  keys alt+o
  fill_refused_box VAT
  keys alt+o
  wait_rows "select 1 from bill where tc = 'SR'"
  expect_rows "sale return" "select billno, acode, saleac, amt, staxamt, ramt from bill where tc = 'SR'" \
    "SR00001|CASH|SALERETU|5.0|0.25|5.25"
  expect_rows "sale return line" "select icode, codefld1, qty, rate, amt from billtr where tc = 'SR'" \
    "PARA|B1|2.0|2.5|5.0"
  expect_rows "sale return postings" "select drcr, acode, amt from accounts where tc = 'SR' order by drcr, acode" \
    "C|CASH|5.25
D|LST|0.25
D|SALERETU|5.0"
  expect_rows "batch stock after the return" \
    "select icode, batchno, qty from item_Batch_Detail where icode = 'PARA' order by batchno" \
    "PARA|B1|12.0
PARA|B2|6.0"
  expect_rows "item balance after the return" "select code, balance from item order by code" \
    "CETI|15.0
PARA|18.0"
  snap 12-sale-return
}

# The saved return printed on the new shop: its default data has no bill layout "02" for sale returns, so no
# printer-ready dialog comes; the program offers to set the layout up (a question), and No leaves the return
# unprinted.
step_print_sale_return() {
  begin print-sale-return
  show_listed_bill
  keys alt+p
  wait_window '^Dravolin$'
  wait_focus '^Dravolin$'
  snap 12b-return-layout-offer
  if xdotool search --onlyvisible --name "Make sure Printer is Ready" >/dev/null 2>&1; then
    fail "the return went to the printer without a layout"
  fi
  keys alt+n
  wait_gone '^Dravolin$'
  wait_focus "DRAVOLIN"
}

# No question box is up.
expect_no_question() {
  local what=$1
  if xdotool search --onlyvisible --name '^Dravolin$' >/dev/null 2>&1; then
    fail "$what asked a question"
  fi
}

# Answers each message box that comes up, one after another, with Enter, until none is left (at most five).
answer_messages() {
  local _
  for _ in 1 2 3 4 5; do
    settle
    xdotool search --onlyvisible --name '^Dravolin$' >/dev/null 2>&1 || return 0
    wait_focus '^Dravolin$'
    keys Return
  done
  xdotool search --onlyvisible --name '^Dravolin$' >/dev/null 2>&1 && fail "the messages kept coming"
  return 0
}

# The saved return and the sales before it, whole: the bills, their lines and postings, and the batch stock.
expect_bills_kept() {
  local what=$1
  expect_rows "$what: bills" "select billno from bill where tc in ('PU', 'SA', 'SR') order by billno" "CR00001
CS00001
PU00001
SR00001"
  expect_rows "$what: return line and postings" \
    "select (select count(*) from billtr where tc = 'SR'), (select count(*) from accounts where tc = 'SR')" "1|3"
  expect_rows "$what: batch stock" \
    "select icode, batchno, qty from item_Batch_Detail where icode = 'PARA' order by batchno" \
    "PARA|B1|12.0
PARA|B2|6.0"
}

# Alt+T is the Transactions menu, never a bill window's key: at the saved return, Alt+T and Enter open the
# menu's first item (Cash) and leave the return whole; the same with a purchase window in front of the bill
# windows. The windows opened here are closed again, so the sale, credit sale and return windows stay.
step_alt_t_at_saved_bill() {
  begin alt-t-at-saved-bill
  menu t Return
  expect_no_question "Alt+T, Enter at the saved return"
  expect_bills_kept "Alt+T, Enter at the saved return"
  keys Escape
  wait_focus "DRAVOLIN"
  keys ctrl+p
  menu t Return
  snap 12-alt-t-over-purchase
  expect_no_question "Alt+T, Enter in the purchase window"
  expect_bills_kept "Alt+T, Enter in the purchase window"
  # Esc closes the Cash window; the purchase window, its keyboard back in its grid, is left by Exit.
  keys Escape
  keys alt+x
  wait_focus "DRAVOLIN"
  snap 12-alt-t
}

# Receive Balance Payment (Ctrl+F7) of 10.50 from the customer against the credit bill. The bill names no
# patient, so the customer is chosen from the outstanding list by its account; Show lists the bill, and the
# amount is spread over it and posted as one receipt voucher.
step_balance_payment() {
  begin balance-payment
  # The sale return, credit sale and cash sale windows are closed first: a sale window keeps Ctrl+F7 for
  # itself (the address box, another batch).
  local _
  for _ in 1 2 3; do
    keys Escape
    wait_focus "DRAVOLIN"
  done
  keys ctrl+F7
  # Add, then the outstanding list.
  keys Return
  keys Return
  wait_window "PREVIOUS OUTSTANDING BALANCES"
  wait_focus "PREVIOUS OUTSTANDING BALANCES"
  # The search box finds the customer; Enter goes to the list, Enter there chooses.
  keys type:CUS1 Return Return
  wait_gone "PREVIOUS OUTSTANDING BALANCES"
  wait_focus "DRAVOLIN"
  # Show, the ledger that receives the money, the amount, then Save & Print.
  keys Return
  keys type:CASH Return type:10.5 Return
  keys Return
  wait_rows "select 1 from accounts where tc = 'MP'"
  expect_rows "balance payment postings" \
    "select drcr, acode, amt, cacode, refno from accounts where tc = 'MP' order by drcr" \
    "C|CUS1|10.5|CASH|CR00001
D|CASH|10.5|CUS1|"
  expect_rows "ledger balances after the receipt" \
    "select code, printf('%.2f', balance) from client where code in ('CASH', 'CUS1', 'LST', 'SALERETU') order by code" \
    "CASH|65.10
CUS1|0.00
LST|-5.10
SALERETU|5.00"
  # Save & Print then asks how to print the receipt (copies, pages, the printer): its picture is kept, and
  # Esc leaves the saved receipt unprinted.
  settle
  snap 13-balance-payment-saved
  keys Escape
  snap 13-balance-payment
  # The window stays after Esc; Exit closes it.
  keys alt+x
  wait_focus "DRAVOLIN"
}

# Cash (Ctrl+H), a payment of 50.00 to the supplier on account: the voucher as proposed (today, Payment, its
# number, the cash account), the supplier's line with its narration, F8 to save.
step_cash_voucher() {
  begin cash-voucher
  keys ctrl+h
  keys Return
  keys Return
  keys Return
  keys Return
  keys type:SUP1 Return type:50 Return
  # Each line keeps its narration, asked in a window of its own; Esc takes it back.
  wait_window '^Narration$'
  wait_focus '^Narration$'
  keys "type:Paid on account" Escape
  wait_gone '^Narration$'
  wait_focus "DRAVOLIN"
  keys F8
  wait_rows "select 1 from accounts where tc = 'CP'"
  expect_rows "cash payment" "select drcr, acode, amt, cacode from accounts where tc = 'CP' order by drcr" \
    "C|CASH|50.0|SUP1
D|SUP1|50.0|CASH"
  expect_rows "ledger balances after the payment" \
    "select code, printf('%.2f', balance) from client where code in ('CASH', 'SUP1') order by code" \
    "CASH|15.10
SUP1|-100.00"
  snap 14-cash-voucher
  keys Escape
  wait_focus "DRAVOLIN"
}

# Sends the report on screen to a text file through Text (Alt+E: Alt+T is the Transactions menu), Save to
# file; the file must hold each pattern.
report_to_file() {
  local file=$1
  shift
  keys alt+e
  wait_window "Make sure Printer is Ready"
  wait_focus "Make sure Printer is Ready"
  keys alt+s Return
  wait_window "Enter Filename"
  wait_focus "Enter Filename"
  keys ctrl+a "type:$home/$file" Return
  wait_file "$home/$file"
  wait_gone "Make sure Printer is Ready"
  wait_focus "DRAVOLIN"
  cp "$home/$file" "$OUT/$file"
  local pattern
  for pattern in "$@"; do
    grep -qE -- "$pattern" "$home/$file" || fail "the report lacks '$pattern' (see $OUT/$file)"
  done
}

# Financial Reports > Ledger of the customer: the credit bill and the receipt, closing at nil.
step_customer_ledger() {
  begin customer-ledger
  menu f Down
  keys Return
  wait_window "Choose Account"
  wait_focus "Choose Account"
  keys type:Ravi Return
  wait_gone "Choose Account"
  wait_focus "DRAVOLIN"
  settle
  report_to_file ledger.txt "Ravi Kumar\(CUS1\)" "SALE A/C +CR00001 +10\.50" "CASH A/C +10\.50" \
    "Closing Balance +0\.00"
  keys Escape
  snap 15-ledger
}

# Inventory Reports > Stock in hand: 15 Cetirizine and 18 Paracetamol.
step_stock_in_hand() {
  begin stock-in-hand
  menu i
  keys Return
  keys alt+s
  report_to_file stock.txt "CETI +Cetirizine 10 +15\.00" "PARA +Paracetamol 500 +18\.00"
  keys Escape
  snap 16-stock-in-hand
}

# Financial Reports > Trial Balance: both sides 170.10.
step_trial_balance() {
  begin trial-balance
  menu f "Down Down Down Down"
  keys Return
  report_to_file trial.txt "CASH +CASH A/C +15\.10" "LST +Local Sale Tax Payable A/C +5\.10" \
    "SUP1 +Medi Distributors +100\.00" "PURC +Purchase A/C +150\.00" "SALE +SALE A/C +65\.00" \
    "SALERETU +SALE Return A/C +5\.00" "170\.10 +170\.10"
  keys Escape
  snap 17-trial-balance
}

# The cash bill shown through List in a sale window (Ctrl+S), deleted by its Delete key, Alt+D: the question
# answered No by its key leaves the bill whole; answered Yes by its key, the bill, its lines and postings go
# and its stock comes back. Whatever the question's default, each answer is the key of its button.
step_delete_bill() {
  begin delete-bill
  keys ctrl+s
  show_listed_bill
  keys alt+d
  wait_window '^Dravolin$'
  wait_focus '^Dravolin$'
  snap 18-delete-question
  keys alt+n
  wait_gone '^Dravolin$'
  expect_rows "the cash bill after No" \
    "select (select count(*) from bill where billno = 'CS00001'), (select count(*) from billtr where billno = 'CS00001'),
      (select count(*) from accounts where billno = 'CS00001')" "1|2|3"
  keys alt+d
  wait_window '^Dravolin$'
  wait_focus '^Dravolin$'
  keys alt+y
  # "Record Deleted", and what the window says as it moves on from the deleted bill.
  answer_messages
  expect_rows "the cash bill after Yes" \
    "select (select count(*) from bill where billno = 'CS00001'), (select count(*) from billtr where billno = 'CS00001'),
      (select count(*) from accounts where billno = 'CS00001')" "0|0|0"
  expect_rows "the other bills after the delete" "select billno from bill where tc in ('PU', 'SA', 'SR') order by billno" "CR00001
PU00001
SR00001"
  expect_rows "batch stock after the delete" \
    "select icode, batchno, qty from item_Batch_Detail order by icode, batchno" \
    "CETI|C1|20.0
PARA|B1|22.0
PARA|B2|6.0"
  expect_rows "item balance after the delete" "select code, balance from item order by code" \
    "CETI|20.0
PARA|28.0"
  snap 19-deleted
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
}

# Utilities > System Tuning > General: the search box finds "Default Approval A/c" by its code, Enter puts
# the keyboard on its value, and what is typed there becomes the value (not a jump to another row); OK
# writes it. The value is set back the same way.
# A System Tuning code set to a value, found by its code.
tune() {
  local code=$1 value=$2
  # The conversion from the old program is greyed out and skipped: System Tuning is the fifth item down.
  menu u "Down Down Down Down Down" Right
  keys Return
  wait_window "System Tuning"
  wait_focus "System Tuning"
  keys Tab "type:$code" Return
  keys "type:$value" Return
  keys alt+o
  wait_gone "System Tuning"
  wait_focus "DRAVOLIN"
}

tune_approval_account() {
  tune sygnappac "$1"
}

step_system_tuning() {
  begin system-tuning
  tune_approval_account HOSPITAL
  expect_rows "the tuned value" "select trim(value) from systun where lower(code) = 'sygnappac'" "HOSPITAL"
  snap 18-system-tuning
  tune_approval_account SELF
  expect_rows "the value set back" "select trim(value) from systun where lower(code) = 'sygnappac'" "SELF"
}

# Masters > Sale Tax Category, Alt+P: the report designer, its order, group and range frames (F4, F5, F6)
# over its lists with the whole window on the screen; Esc leaves it, and so does Alt+X (its Exit); each time
# the master has the keyboard again, with no window manager too.
step_report_designer() {
  begin report-designer
  menu m "Down Down Down Down Down"
  keys Return
  local leave
  for leave in Escape alt+x; do
    keys alt+p
    wait_window "VUN Master Report Designer"
    wait_focus "VUN Master Report Designer"
    keys F4 F5 F6
    check_frames
    [ "$leave" = Escape ] && snap 19-report-designer
    keys F4 F5 F6
    keys "$leave"
    wait_gone "VUN Master Report Designer"
    wait_focus "DRAVOLIN"
  done
  # The keyboard is in the master: Esc closes it.
  keys Escape
  wait_focus "DRAVOLIN"
}

# The sale window's shortcut help: Ctrl+Shift+H shows it over the form and hides it again; Esc then closes
# the window.
step_shortcut_help() {
  begin shortcut-help
  keys ctrl+s
  wait_focus "DRAVOLIN"
  keys ctrl+shift+h
  snap 20-shortcut-help
  keys ctrl+shift+h
  keys Escape
  wait_focus "DRAVOLIN"
}

# A menu opened from a box and left by one Esc hands the keyboard back to the box: a new ledger's code typed
# after Alt+M and Esc is the code saved (the bar used to keep the keyboard, lose the first letter and open
# the Transactions menu on "T").
step_menu_escape_typing() {
  begin menu-escape-typing
  keys ctrl+l
  keys alt+a
  keys alt+m
  keys Escape
  keys type:TMENU Return "type:Typed After Menu" "Return Return" type:DEBTOR Return
  keys alt+o
  wait_rows "select 1 from client where code = 'TMENU'"
  expect_rows "the ledger typed after the menu" "select code, name from client where code = 'TMENU'" \
    "TMENU|Typed After Menu"
  keys Escape
  wait_focus "DRAVOLIN"
  snap 21-menu-escape
}

# Ctrl+Q over a keyed bill asks "Do you want to save data" before anything is dropped: Esc there (Cancel)
# keeps the program and the bill, with no good-bye; Esc on the bill then asks again and No leaves it unsaved.
step_ctrl_q_over_a_keyed_bill() {
  begin ctrl-q-over-a-keyed-bill
  local bills
  bills=$(sql "select count(*) from bill")
  keys ctrl+s
  keys alt+a
  keys "type:Walk In" Return
  keys "Return Return Return Return Return Return Return Return Return"
  pick_item Cet
  expect_keyboard_on_frame
  keys type:1 Return
  keys ctrl+q
  wait_window '^Dravolin$'
  wait_focus '^Dravolin$'
  snap 22-ctrl-q-asks
  keys Escape
  wait_gone '^Dravolin$'
  xdotool search --onlyvisible --name 'Good Bye' >/dev/null 2>&1 && fail "Cancel on the question said good-bye"
  wait_focus "DRAVOLIN"
  alive
  keys Escape
  wait_window '^Dravolin$'
  wait_focus '^Dravolin$'
  keys alt+n
  wait_gone '^Dravolin$'
  wait_focus "DRAVOLIN"
  expect_rows "bills after leaving the keyed bill" "select count(*) from bill" "$bills"
}


# An item kept without batches, with its opening stock: Item Master (Ctrl+M) as add_item keys it, and the
# opening balance typed after the batch flag.
add_stocked_item() {
  local code=$1 name=$2 rate=$3 opening=$4
  keys alt+a
  keys "type:$code" Return "type:$name" "Return Return Return Return" "type:$rate" Return type:1 "Return Return"
  keys "type:$rate" Return type:5 "Return Return Return" type:5 Return type:2.5 Return type:2.5 Return
  keys type:30049099 "Return Return Return Return Return" space "Return Return" type:N
  keys Return "type:$opening" Return
  keys Return
  wait_rows "select 1 from item where code = '$code'"
  answer_message
}

# Keys with no pause between them, as a barcode scanner or a fast clerk types, nothing waited for: each
# argument type:TEXT (typed with --delay 0) or an xdotool key name, one xdotool command after another (a
# command's text runs to its end, so none chains another).
fast() {
  local a
  for a in "$@"; do
    case "$a" in
      type:*) xdotool type --delay 0 "${a#type:}" ;;
      *) xdotool key --delay 0 $a ;;
    esac
  done
  settle
}

# The lines of the bills typed at both paces, as typed slowly (each window waited for): a code then Enter;
# a code, Enter, Enter (the batch picker's first batch) and the quantity; another batch chosen by its key;
# a code whose first letter begins another item's name; and such a code where its first letter opened the
# item list (in name order) and the list took the rest of it.
slow_lines() {
  keys type:CETI Return
  keys type:2 Return Return
  keys type:PARA Return
  wait_window "Choose Batches"
  wait_focus "Choose Batches"
  keys Return
  expect_keyboard_on_frame
  keys type:5 Return Return
  keys type:PARA Return
  wait_window "Choose Batches"
  wait_focus "Choose Batches"
  keys Down Return
  expect_keyboard_on_frame
  keys type:3 Return Return
  keys type:TST2 Return
  keys type:1 Return Return
  keys type:T Return
  wait_window "Choose Item"
  wait_focus "Choose Item"
  keys type:ST3 Return
  expect_keyboard_on_frame
  keys type:1 Return
}

fast_lines() {
  fast "type:CETI"$'\r' "type:2"$'\r\r'
  fast "type:PARA"$'\r\r'"5"$'\r\r'
  fast "type:PARA"$'\r' Down "type:"$'\r'"3"$'\r\r'
  fast "type:TST2"$'\r'"1"$'\r\r'
  fast "type:T"$'\r'"ST3"$'\r'"1"$'\r'
  expect_keyboard_on_frame
}

# A cash sale (Ctrl+S) of the lines, saved and closed; its number is left in `sold`.
sale_of() {
  local lines=$1 before
  before=$(sql "select count(*) from bill where tc = 'SA'")
  keys ctrl+s
  keys alt+a
  keys "type:Walk In" Return
  keys "Return Return Return Return Return Return Return Return Return"
  "$lines"
  # OK asks for the sale tax category, then whether the item on two lines is meant (default No): Yes.
  keys alt+o
  fill_refused_box VAT
  keys alt+o
  wait_window '^Dravolin$'
  wait_focus '^Dravolin$'
  keys alt+y
  wait_rows "select 1 where (select count(*) from bill where tc = 'SA') > $before"
  sold=$(sql "select max(billno) from bill where tc = 'SA'")
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
}

bill_lines() {
  sql "select sno, icode, codefld1, qty, rate, amt, taxp, amtaftertax from billtr where billno = '$1' order by sno"
}

# The same keys typed with no pause give the same bill as typed slowly: the same lines (item, batch,
# quantity, rate, amount, tax) and the same totals.
step_fast_typing() {
  begin fast-typing
  keys ctrl+m
  add_stocked_item TST1 "Test Tablet" 3 50
  add_stocked_item TST2 "Zinc Tablet" 4 50
  add_stocked_item TST3 "Zinc Syrup" 5 50
  keys Escape
  wait_focus "DRAVOLIN"
  local slow
  sale_of slow_lines
  slow=$sold
  expect_rows "the bill typed slowly" "select sno, icode, codefld1, qty from billtr where billno = '$slow' order by sno" \
    "1|CETI||2.0
2|PARA|B1|5.0
3|PARA|B2|3.0
4|TST2||1.0
5|TST3||1.0"
  sale_of fast_lines
  [ "$sold" != "$slow" ] || fail "no second bill was saved"
  expect_rows "the bill typed with no pause" \
    "select sno, icode, codefld1, qty, rate, amt, taxp, amtaftertax from billtr where billno = '$sold' order by sno" \
    "$(bill_lines "$slow")"
  expect_rows "the totals of the bill typed with no pause" "select amt, staxamt, ramt from bill where billno = '$sold'" \
    "$(sql "select amt, staxamt, ramt from bill where billno = '$slow'")"
  snap 23-typed-fast
}

# A credit bill's part payment keyed by its own keys, part payments turned on in System Tuning: Alt+R puts
# the keyboard on the first box of Other Information, Alt+Y on the amount; the bill keeps the 20 paid in cash.
step_part_payment() {
  begin part-payment
  tune syspartpay Y
  keys ctrl+e
  keys alt+a
  keys "type:Ravi Kumar" Return type:CUS1 Return
  keys "Return Return Return Return Return Return Return Return"
  keys type:CETI Return
  keys type:10 Return Return
  keys alt+r alt+y type:20
  keys alt+o
  fill_refused_box VAT
  keys alt+o
  wait_rows "select 1 from bill where tc = 'SA' and partpaymentAmount = 20"
  expect_rows "the part payment" \
    "select acode, partpaymentAmount, partpaymentMode from bill where tc = 'SA' and partpaymentAmount = 20" \
    "CUS1|20.0|0"
  snap 24-part-payment
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
}

# The hospital's database (made by make_hospital, as the tests' fixtures make it: admission IP0001 in room R14
# under consultant C1, whom the shop's Consultant Master does not know), named by VEZERE.txt in the
# application folder: an SQLite file there, or a database of its own on the server.
make_hospital_db() {
  local maker=${DRAV_MAKE_HOSPITAL:-$(dirname "$PROG")/tests/make_hospital} line
  [ -x "$maker" ] || fail "no make_hospital at $maker (set DRAV_MAKE_HOSPITAL)"
  if [ "$KIND" = POSTGRES ]; then
    psql "$DRAV_TEST_PG dbname=postgres" -qX -v ON_ERROR_STOP=1 -c "CREATE DATABASE $hospdb TEMPLATE drav_template" ||
      fail "the hospital's database was not made"
    line="$DRAV_TEST_PG dbname=$hospdb||POSTGRES"
  else
    line="$home/zu.db||SQLITE"
  fi
  "$maker" "$line" >>"$OUT/program.log" 2>&1 || fail "make_hospital failed (see $OUT/program.log)"
  printf '%s\n' "$line" >"$home/VEZERE.txt"
}

# The shop linked with the hospital: the link's two settings and the sales tax category new issues and
# returns take (System Tuning), and the patient's account as the party of an issue and of a return (Settings
# for Chemist Shop: the credit sale's party, and two boxes on the cash sale return's).
step_hospital_link() {
  begin hospital-link
  make_hospital_db
  tune sylinkzu Y
  tune syisipd Y
  tune syisstaxcat VAT
  tune sysrstaxcat VAT
  expect_rows "the link's settings" \
    "select lower(code), trim(value) from systun where lower(code) in ('sylinkzu', 'syisipd') order by 1" \
    "syisipd|Y
sylinkzu|Y"
  menu u Up Right
  keys s
  # Past the nine bill-printing boxes and the seven series, the cash sale's party and account: the credit
  # sale's party; then, past its sale account, the cash sale return's party.
  keys "Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab" type:CUS1 "Tab Tab" type:CUS1 Tab
  keys alt+s
  answer_message
  expect_rows "the patient's account as the issue's and the return's party" \
    "select crdac, crdsal, salprled, salprac from dravsetvars" "CUS1|SALE|CUS1|SALERETU"
}

# Issues to the admitted patient (Ctrl+I, Add), the registration, the item, the batch picker's first batch and
# the quantity typed at 0, 20 and 50 ms a key: each issue holds the item on line 1 and the room and consultant
# as the hospital filled them, and goes onto the patient's hospital bill.
step_indoor_patient() {
  begin indoor-patient
  local pace issued=0 no
  keys ctrl+i
  for pace in 0 20 50; do
    keys alt+a
    xdotool type --delay "$pace" "IP0001"$'\r'"PARA"$'\r\r'"1"$'\r'
    settle
    expect_keyboard_on_frame
    keys alt+o
    answer_messages
    issued=$((issued + 1))
    wait_rows "select 1 where (select count(*) from bill where tc = 'SA' and hospsale = 'S') = $issued"
    no=$(sql "select max(billno) from bill where tc = 'SA' and hospsale = 'S'")
    expect_rows "the issue typed at $pace ms: its head" \
      "select patno, partyname, trim(roomno), trim(ccode), acode from bill where billno = '$no' and tc = 'SA'" \
      "IP0001|Meena Rao|R14|C1|CUS1"
    expect_rows "the issue typed at $pace ms: its line" \
      "select sno, icode, codefld1, qty from billtr where billno = '$no' and tc = 'SA'" "1|PARA|B1|1.0"
    [ -n "$(sql "select trim(trid) from bill where billno = '$no' and tc = 'SA' and trim(coalesce(trid, '')) <> ''")" ] ||
      fail "the issue typed at $pace ms carries no hospital transaction id"
  done
  snap 25-indoor-issue
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
}

# A return from the admitted patient (Ctrl+T, Add): the registration, then the item's code typed on Add,
# which "List of Medicines Issued" opens on; Enter marks it, F5 takes it, and the quantity is keyed.
step_indoor_return() {
  begin indoor-return
  keys ctrl+t
  keys alt+a
  enter IP0001
  keys type:PARA Return
  wait_window "List of Medicines Issued"
  keys F5
  wait_gone "List of Medicines Issued"
  wait_focus "DRAVOLIN"
  keys type:1 Return
  keys alt+o
  answer_messages
  wait_rows "select 1 from bill where tc = 'SR' and hospsale = 'R'"
  expect_rows "the indoor return's line" \
    "select b.patno, t.icode, t.codefld1, t.qty from billtr t join bill b on b.billno = t.billno and b.tc = t.tc
      where b.tc = 'SR' and b.hospsale = 'R'" "IP0001|PARA|B1|1.0"
  snap 26-indoor-return
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
}

# The end of the day on the linked shop: Ctrl+Q and Bye, as the clerk ends it; it ends with status 0 and no
# core.
step_quit_linked() {
  begin quit-linked
  quit_program
}

# The morning after: the program started again on the linked shop and logged on. The start page reads the
# hospital's database (its admitted patients) and shows their list, saying nothing: a message here is the
# start refusing the hospital's database or failing to read it.
step_start_again_linked() {
  begin start-again-linked
  start_program
  log_on_again
  question_shown && fail "the start on the linked shop showed a message (see the screenshot)"
  check_frames
  snap 27-linked-start-again
}

# An issue to the admitted patient on the program started again, then the day ended by the menu once more.
step_issue_after_start_again() {
  begin issue-after-start-again
  local before
  before=$(sql "select count(*) from bill where tc = 'SA' and hospsale = 'S'")
  keys ctrl+i
  keys alt+a
  xdotool type --delay 20 "IP0001"$'\r'"PARA"$'\r\r'"1"$'\r'
  settle
  expect_keyboard_on_frame
  keys alt+o
  answer_messages
  wait_rows "select 1 where (select count(*) from bill where tc = 'SA' and hospsale = 'S') = $((before + 1))"
  keys Escape
  answer_messages
  wait_focus "DRAVOLIN"
  quit_program
}

# The server's shop comes with its connection file: the program opens at the log-on.
if [ "$KIND" = POSTGRES ]; then
  step_connection() {
    begin connection
    TIMEOUT=60 wait_window "Logon Information"
  }
fi

# Sourced by a run that keys its own steps on the same shop: it takes the steps above and runs its own.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

steps=(connection log_on password_change menus_and_escape billing_defaults tax_category ledgers items purchase
  cash_sale print_cash_bill credit_sale sale_return print_sale_return alt_t_at_saved_bill balance_payment
  cash_voucher customer_ledger stock_in_hand trial_balance delete_bill system_tuning report_designer shortcut_help
  menu_escape_typing ctrl_q_over_a_keyed_bill fast_typing part_payment hospital_link indoor_patient indoor_return
  quit_linked start_again_linked issue_after_start_again)

start_display
start_program
for s in "${steps[@]}"; do
  "step_$s"
  # For working on the run: stop after a step and leave the program up (DRAV_RUN_UNTIL=step).
  if [ "${DRAV_RUN_UNTIL:-}" = "$s" ]; then
    echo "held after $s on DISPLAY=$DISPLAY, database $DB"
    sleep 100000
  fi
done
echo "first-day run passed at ${width}x${height}${WM:+ under $WM} in ${SECONDS}s; screenshots in $OUT"
