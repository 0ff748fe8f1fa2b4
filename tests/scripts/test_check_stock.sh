#!/usr/bin/env bash
# Plants one write of stock rows at a time in a copy of src/ and expects scripts/check-stock to refuse it outside
# the kept figures' home unless the list names it with a reason, and to let it pass in the home, in a comment,
# for another table, for a column no row counts by, and as a read. A listed write that is gone, or a line with
# no reason, is refused too. The tree as it stands passes.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/check-stock.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

# expected outcome | file (under src/) | planted line | a line added to the list | a text the output holds
cases=(
  "fail|admin/maintenance/DataCorrections.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"DELETE FROM billtr WHERE billno = ?\"), {1}); }||delete of billtr in planted"
  "fail|masters/items/ItemCodeChange.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"delete from \\\"billtr\\\"\")); }||delete of billtr in planted"
  "fail|masters/stock/StockTicking.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"TRUNCATE TABLE billtr\")); }||delete of billtr in planted"
  # The SQL of one statement is read whole, however its literals are split.
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"insert into \") \"billtr (icode, qty) values (?, ?)\", {1, 2}); }||insert of billtr in planted"
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"UPDATE billtr \") + QStringLiteral(\"SET qty = 0 WHERE billno = ?\"), {1}); }||update of billtr in planted"
  "fail|purchase/save/PurchaseStockChecks.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update billtr set rate = ?, qty2 = ? where billno = ?\"), {1, 2, 3}); }||update of billtr in planted"
  "fail|admin/maintenance/LineRepairs.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update billtr set \\\"cancel\\\" = 'Y' where tc = ?\"), {1}); }||update of billtr in planted"
  "fail|admin/maintenance/LineRepairs.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"UPDATE billtr SET codefld1 = ? WHERE icode = ?\"), {1, 2}); }||update of billtr in planted"
  "fail|admin/maintenance/LineRepairs.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"UPDATE billtr SET icode = ? WHERE icode = ?\"), {1, 2}); }||update of billtr in planted"
  "fail|admin/yearend/CloseData.cpp|int planted(QList<UpdateCollection> &r, Connection &c) { return insertRows(QStringLiteral(\"billtr\"), r, &c); }||writer of a table of stock rows in planted"
  "fail|admin/yearend/CloseData.cpp|void planted(UpdateCollection &r, Connection &c) { writeTableRow(QStringLiteral(\"BILLTR\"), WriteMode::Insert, r, {}, &c); }||writer of a table of stock rows in planted"
  # An alias, a schema name, a write that replaces, a row value and the generic table save are read too.
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update billtr t set qty = 0\")); }||update of billtr in planted"
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update billtr as t set t.qty = 0\")); }||update of billtr in planted"
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update main.billtr set qty = 0\")); }||update of billtr in planted"
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"delete from public.billtr\")); }||delete of billtr in planted"
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"insert or replace into billtr (icode) values (?)\"), {1}); }||insert of billtr in planted"
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"replace into billtr (icode) values (?)\"), {1}); }||insert of billtr in planted"
  "fail|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update billtr set (rate, qty) = (?, ?)\"), {1, 2}); }||update of billtr in planted"
  "fail|billing/savedbills/BillCancel.cpp|void planted(UpdateCollection &r, Connection &c) { saveDataTable(QStringLiteral(\"billtr\"), WriteMode::Insert, r, {}, &c); }||writer of a table of stock rows in planted"
  # The kept figures themselves, and the home's own functions beneath it.
  "fail|masters/items/ItemSave.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update item set name = ?, balance = 0\"), {1}); }||balance of item in planted"
  "fail|masters/items/ItemSave.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"delete from item_Batch_Detail where icode = ?\"), {1}); }||write of item_Batch_Detail in planted"
  "fail|masters/items/ItemSave.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"UPDATE item_Batch_Detail SET MRP = ?\"), {1}); }||write of item_Batch_Detail in planted"
  "fail|masters/items/ItemSave.cpp|#include \"stock/KeptStockInternal.h\"||include of the home's own functions"
  "pass|masters/items/ItemSave.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update item set name = ? where balance = 0\"), {1}); }||"
  "pass|billing/savedbills/BillCancel.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update billtr t set narr = ? where t.qty = 0\"), {1}); }||"
  # What counts no stock, reads, comments, other tables and the home itself pass.
  "pass|purchase/save/PurchaseStockChecks.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"update billtr set narr = ? where qty = 0\"), {1}); }||"
  "pass|purchase/save/PurchaseStockChecks.cpp|void planted(Connection &c) { c.run(QStringLiteral(\"select qty from billtr where icode = ?\"), {1}); }||"
  "pass|purchase/save/PurchaseStockChecks.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"UPDATE billtr_History SET qty = 0\")); }||"
  "pass|purchase/save/PurchaseStockChecks.cpp|// c.execute(QStringLiteral(\"DELETE FROM billtr\")); is no write||"
  "pass|stock/StockRows.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"DELETE FROM billtr WHERE billno = ?\"), {1}); }||"
  "pass|stock/BillItems.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"UPDATE billtr SET qty = 0\")); }||"
  # Listed with its reason, it passes; listed with none, it does not.
  "pass|admin/maintenance/DataCorrections.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"DELETE FROM billtr\")); }|src/admin/maintenance/DataCorrections.cpp planted delete # another database's table|"
  "fail|admin/maintenance/DataCorrections.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"DELETE FROM billtr\")); }|src/admin/maintenance/DataCorrections.cpp planted delete|gives no reason"
  # Two writes of one kind in a function take two lines.
  "fail|admin/maintenance/DataCorrections.cpp|void planted(Connection &c) { c.execute(QStringLiteral(\"DELETE FROM billtr\")); c.execute(QStringLiteral(\"DELETE FROM billtr\")); }|src/admin/maintenance/DataCorrections.cpp planted delete # another database's table|delete of billtr in planted"
  # A listed write that is gone is refused until its line goes.
  "fail|admin/maintenance/DataCorrections.cpp||src/admin/maintenance/DataCorrections.cpp planted delete # another database's table|is gone"
)

mkdir -p "$work/scripts"
cp "$root/scripts/check-stock" "$work/scripts/"
out=$("$root/scripts/check-stock" "$root" 2>&1) || { echo "FAILED: the tree as it stands is refused: $out"; failed=1; }
for c in "${cases[@]}"; do
  IFS='|' read -r expect file line listed expected <<<"$c"
  rm -rf "$work/src" && cp -r "$root/src" "$work/src"
  cp "$root/scripts/check-stock.known" "$work/scripts/"
  [[ -n $line ]] && printf '%s\n' "$line" >>"$work/src/$file"
  [[ -n $listed ]] && printf '%s\n' "$listed" >>"$work/scripts/check-stock.known"
  out=$("$work/scripts/check-stock" "$work" 2>&1)
  rc=$?
  if [[ $expect == fail ]]; then
    if [[ $rc -eq 0 || $out != *"$expected"* ]]; then
      echo "FAILED: planting '$line' in src/$file (listed: '$listed') was not refused with '$expected' (rc $rc): $out"
      failed=1
    fi
  elif [[ $rc -ne 0 ]]; then
    echo "FAILED: planting '$line' in src/$file (listed: '$listed') was refused: $out"
    failed=1
  fi
done

# What counts as stock is read from the gate's own list: a table added there is refused from then on.
rm -rf "$work/src" && cp -r "$root/src" "$work/src"
cp "$root/scripts/check-stock.known" "$work/scripts/"
printf '%s\n' "void planted(Connection &c) { c.execute(QStringLiteral(\"delete from stockpile\")); }" \
  >>"$work/src/masters/items/ItemSave.cpp"
"$work/scripts/check-stock" "$work" >/dev/null 2>&1 || { echo "FAILED: a table the list lacks was refused"; failed=1; }
printf 'stockpile batch batch batch *\n' >>"$work/src/stock/KeptStock.list"
out=$("$work/scripts/check-stock" "$work" 2>&1)
if [[ $? -eq 0 || $out != *"write of stockpile in planted"* ]]; then
  echo "FAILED: a table added to src/stock/KeptStock.list was not refused: $out"
  failed=1
fi
exit $failed
