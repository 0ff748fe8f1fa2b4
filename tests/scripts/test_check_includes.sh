#!/usr/bin/env bash
# Plants one include at a time in a copy of src/ and expects scripts/check-includes to refuse the wrong ones
# and let the right ones pass.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/check-includes.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

# expected outcome | file (under src/) | planted line
cases=(
  "fail|stock/StockSign.cpp|#include \"billing/rates/SharedBillProcs.h\""
  "fail|core/db/Dialect.cpp|#include \"stock/StockSign.h\""
  "fail|accounts/posting/Balances.cpp|#include <QtWidgets/QMessageBox>"
  "fail|core/db/Dialect.cpp|#include <QLabel>"
  "fail|core/format/NumberFormat.cpp|#include <QColor>"
  "fail|masters/master/MasterOpeners.h|#include \"masters/forms/MasterForm.h\""
  "fail|billing/savedbills/BillCancel.cpp|#include \"ui/grid/Grid.h\""
  "fail|ui/grid/Grid.cpp|#include \"shell/forms/MainWindow.h\""
  "fail|shell/forms/MainWindow.cpp|#include \"app/StartRoutine.h\""
  "fail|admin/forms/SettingsForm.cpp|#include \"shell/forms/MainWindow.h\""
  "fail|core/wiring/Shell.cpp|#include \"ui/grid/Grid.h\""
  "fail|core/wiring/Shell.h|#include <QWidget>"
  "pass|billing/forms/BillCancelForm.cpp|#include \"ui/grid/Grid.h\""
  "pass|shell/forms/MainWindow.cpp|#include <QLabel>"
  "pass|shell/forms/MainWindow.cpp|#include \"masters/forms/MasterCommands.h\""
  "pass|reports/forms/RegisterCommands.cpp|#include \"core/wiring/Shell.h\""
  "pass|billing/savedbills/BillCancel.cpp|#include \"stock/StockSign.h\""
  "pass|app/main.cpp|#include \"billing/forms/BillOpsCommands.h\""
  # Inside an area whose folders are ranked, an include climbs to a higher folder or to one left out.
  "fail|billing/salebill/BillSaveTransaction.cpp|#include \"billing/counter/RunningBill.h\""
  "fail|billing/savedbills/BillLock.cpp|#include \"billing/salebill/SaleBillLoad.h\""
  "fail|billing/hospital/HospitalLink.cpp|#include \"billing/salebill/SaleBillDraft.h\""
  "fail|billing/hospital/HospitalLink.h|#include \"billing/ipd/IpdBill.h\""
  "fail|billing/grid/BillTotals.cpp|#include \"billing/rates/ItemTax.h\""
  "fail|billing/stray/Stray.cpp|#include \"billing/grid/BillLines.h\""
  "fail|reports/printing/TextLinePrinter.cpp|#include \"reports/viewers/PageWindow.h\""
  "fail|purchase/bills/PurchaseBill.cpp|#include \"purchase/checks/PurchaseCellChecks.h\""
  "fail|masters/checks/ValueChecks.cpp|#include \"masters/items/ItemRules.h\""
  "fail|masters/master/MasterOpeners.cpp|#include \"masters/items/ItemRules.h\""
  # Core's own top-level files are a folder of its order, above util and below every other folder.
  "fail|core/AppState.cpp|#include \"core/db/Connection.h\""
  "fail|core/AppState.h|#include \"core/settings/SettingsStore.h\""
  "fail|core/util/Result.h|#include \"core/AppError.h\""
  "fail|core/db/QueryLog.cpp|#include \"core/settings/TypedSettings.h\""
  "fail|core/links/HospConn.cpp|#include \"core/startup/Login.h\""
  "fail|core/settings/TunRegistration.cpp|#include \"core/startup/Prepare.h\""
  "fail|core/stray/Stray.cpp|#include \"core/db/Connection.h\""
  "pass|core/util/SettingsCache.h|#include \"core/util/Result.h\""
  # The transaction codes stand below the tables that store them.
  "pass|core/schema/BillHistory.cpp|#include \"core/numbering/TxCode.h\""
  "fail|core/numbering/NextCode.cpp|#include \"core/schema/Schema.h\""
  "pass|core/db/Dialect.cpp|#include \"core/AppError.h\""
  "pass|core/startup/Counters.cpp|#include \"core/links/HospConn.h\""
  "pass|core/picklist/PickQuery.cpp|#include \"core/rights/Rights.h\""
  "pass|billing/salebill/SaleBillDraft.cpp|#include \"billing/savedbills/BillNumber.h\""
  "pass|billing/ipd/IpdBill.cpp|#include \"billing/counter/CounterPatients.h\""
  "pass|reports/viewers/PageWindow.cpp|#include \"reports/printing/PageModel.h\""
  "pass|hospital/indents/Indent.cpp|#include \"billing/refunds/RefundEngine.h\""
  # Every area's folders are ranked: a loop planted between two folders of each fails on its climbing half.
  "fail|accounts/posting/Balances.cpp|#include \"accounts/vouchers/VoucherKit.h\""
  "fail|accounts/ledger/LedgerLines.cpp|#include \"accounts/statements/TrialBalance.h\""
  "fail|hospital/rates/RateTables.cpp|#include \"hospital/indents/Indent.h\""
  "fail|hospital/patients/PatientSearch.cpp|#include \"hospital/rates/RateTables.h\""
  "fail|admin/settings/SettingsXml.cpp|#include \"admin/yearend/YearClosing.h\""
  "fail|ui/controls/NumberBox.cpp|#include \"ui/grid/Grid.h\""
  "fail|ui/grid/Grid.cpp|#include \"ui/picklist/ListForm.h\""
  "fail|ui/QtPrompt.cpp|#include \"ui/dialogs/WindowPlace.h\""
  "fail|shell/stray/Stray.cpp|#include \"shell/forms/MainWindow.h\""
  "fail|stock/stray/Stray.cpp|#include \"stock/StockSign.h\""
  "pass|accounts/statements/TrialBalance.cpp|#include \"accounts/ledger/LedgerLines.h\""
  "pass|accounts/forms/VoucherForm.cpp|#include \"accounts/vouchers/VoucherKit.h\""
  "pass|hospital/indents/Indent.cpp|#include \"hospital/patients/PatientSearch.h\""
  "pass|admin/forms/SettingsForm.cpp|#include \"admin/settings/SettingsXml.h\""
  "pass|ui/picklist/ListForm.cpp|#include \"ui/grid/Grid.h\""
  "pass|ui/dialogs/WindowPlace.cpp|#include \"ui/controls/NumberBox.h\""
  # Inside one folder a header that includes a header of its own folder back closes a loop; so does a file
  # that closes a longer way round (ReportFilter.h -> MasterDef.h); a .cpp including its neighbour's header
  # closes none.
  "fail|ui/picklist/PickSetup.h|#include \"ui/picklist/PickListBase.h\""
  "fail|core/db/RowWriter.h|#include \"core/db/RowBatch.h\""
  "fail|accounts/statements/TradingAccount.h|#include \"accounts/statements/BalanceSheet.h\""
  "fail|stock/BillItemRow.h|#include \"stock/BillItems.h\""
  "fail|masters/master/MasterDef.h|#include \"masters/master/ReportFilter.h\""
  "fail|purchase/save/PurchaseBillDraft.h|#include \"purchase/save/PurchaseBillSave.h\""
  "fail|core/db/Dialect.h|#include \"core/db/Connection.h\""
  "pass|core/db/Dialect.cpp|#include \"core/db/Connection.h\""
  "pass|stock/BillItemRow.cpp|#include \"stock/BillItems.h\""
  # An include written from the file's own folder hides its area and folder from every rule above.
  "fail|billing/salebill/SaleBillLoad.cpp|#include \"../../billing/forms/SaleBillForm.h\""
  "fail|billing/salebill/SaleBillLoad.cpp|#include \"../forms/SaleBillForm.h\""
  "fail|ui/grid/Grid.cpp|#include \"KeyRoad.h\""
  "fail|ui/KeyRoad.cpp|#include \"KeyRoad.h\""
  "fail|core/db/Dialect.cpp|#include \"Connection.h\""
  "fail|stock/StockSign.cpp|#include \"stock/../billing/rates/SharedBillProcs.h\""
  "fail|stock/StockSign.cpp|#include \"stock/NoSuchFile.h\""
  # A file of src/ in angle brackets compiles as well, and would pass the rules above unseen: a neighbour, a
  # climb and a loop of headers.
  "fail|billing/salebill/SaleBillLoad.cpp|#include <billing/salebill/SaleBillChecks.h>"
  "fail|stock/StockSign.cpp|#include <billing/rates/SharedBillProcs.h>"
  "fail|core/db/Dialect.h|#include <core/db/Connection.h>"
  "pass|core/db/Dialect.cpp|#include <QString>"
  "pass|core/db/Dialect.cpp|#include <vector>"
)

mkdir -p "$work/scripts" "$work/cmake"
cp "$root/scripts/check-includes" "$work/scripts/"
cp "$root/cmake/FolderOrder.cmake" "$work/cmake/"
for c in "${cases[@]}"; do
  IFS='|' read -r expect file line <<<"$c"
  rm -rf "$work/src" && cp -r "$root/src" "$work/src"
  mkdir -p "$(dirname "$work/src/$file")"
  printf '%s\n' "$line" >>"$work/src/$file"
  out=$("$work/scripts/check-includes" "$work" 2>&1)
  rc=$?
  if [[ $expect == fail ]]; then
    if [[ $rc -eq 0 || $out != *"src/$file"* ]]; then
      echo "FAILED: planting '$line' in src/$file was not refused (rc $rc): $out"
      failed=1
    fi
  elif [[ $rc -ne 0 ]]; then
    echo "FAILED: planting '$line' in src/$file was refused: $out"
    failed=1
  fi
done

# The order of folders names what is on disk, no more and no less: a folder the order names that is gone, or
# a folder on disk it leaves out, fails.
rm -rf "$work/src" && cp -r "$root/src" "$work/src"
rm -rf "$work/src/hospital/panels"
out=$("$work/scripts/check-includes" "$work" 2>&1)
if [[ $? -eq 0 || $out != *"src/hospital/panels: in the declared order"* ]]; then
  echo "FAILED: a listed folder that is not on disk passed: $out"
  failed=1
fi
rm -rf "$work/src" && cp -r "$root/src" "$work/src"
mkdir -p "$work/src/accounts/stray" "$work/src/stray"
out=$("$work/scripts/check-includes" "$work" 2>&1)
if [[ $? -eq 0 || $out != *"src/accounts/stray: not in the declared order"* || $out != *"src/stray: not in"* ]]; then
  echo "FAILED: a folder or area left out of the order passed: $out"
  failed=1
fi

# The tree as it stands passes.
if ! out=$("$root/scripts/check-includes" "$root" 2>&1); then
  echo "FAILED: the tree does not pass: $out"
  failed=1
fi
exit $failed
