#!/usr/bin/env bash
# Plants one queued call, timer or posted event at a time in a copy of src/ and expects scripts/check-queued to
# refuse it in form code unless the list names it with a reason, and to let it pass in logic, in a comment or
# string, and as a direct call. A listed call that is gone, or a line with no reason, is refused too. The tree
# as it stands passes.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/check-queued.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

# expected outcome | file (under src/) | planted line | a line added to the list | a text the output holds
cases=(
  "fail|billing/forms/AgainstBillForm.cpp|void planted(QWidget *w) { QTimer::singleShot(0, w, [w] { w->setFocus(); }); }||AgainstBillForm.cpp:"
  "fail|accounts/forms/CashBankVoucherForm.cpp|void planted(QObject *o) { QMetaObject::invokeMethod(o, [] {}, Qt::QueuedConnection); }||invokeMethod in planted"
  "fail|accounts/forms/CashBankVoucherForm.cpp|void planted(QObject *o) { QMetaObject::invokeMethod(o, \"later\"); }||invokeMethod in planted"
  "fail|ui/grid/Grid.cpp|void planted(QWidget *w) { QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, {})); }||postEvent in planted"
  "fail|shell/forms/MainWindow.cpp|void planted(QObject *o) { auto *t = new QTimer(o); t->start(0); }||timer in planted"
  "fail|ui/KeyRoad.cpp|void planted(QObject *a, QObject *b) { QObject::connect(a, SIGNAL(x()), b, SLOT(y()), Qt::QueuedConnection); }||queued in planted"
  "fail|masters/forms/StockAdjustmentForm.cpp|void planted(QWidget *w) { w->deleteLater(); }||deleteLater in planted"
  "fail|purchase/forms/ChallanForm.cpp|int planted(QObject *o) { return o->startTimer(1); }||startTimer in planted"
  # The start's own windows take keys as the forms' do; a timer made by make_unique is made all the same.
  "fail|app/CheckWindows.cpp|void planted(QWidget *w) { QTimer::singleShot(0, w, [w] { w->setFocus(); }); }||singleShot in planted"
  "fail|app/StartRoutine.cpp|void planted(QObject *o) { QMetaObject::invokeMethod(o, [] {}, Qt::QueuedConnection); }||invokeMethod in planted"
  "fail|billing/forms/SaleBillFormLines.cpp|void planted(QObject *o) { auto t = std::make_unique<QTimer>(o); t->start(0); }||timer in planted"
  "fail|billing/forms/SaleBillFormLines.cpp|void planted() { auto t = std::make_shared< QTimer >(); }||timer in planted"
  "pass|accounts/forms/CashBankVoucherForm.cpp|void planted(QObject *o) { QMetaObject::invokeMethod(o, \"now\", Qt::DirectConnection); }||"
  "pass|stock/StockSign.cpp|void planted(QObject *o) { QTimer::singleShot(0, o, [] {}); }||"
  "pass|ui/grid/Grid.cpp|// QTimer::singleShot(0, this, [] {}); is no call||"
  "pass|ui/grid/Grid.cpp|static const char *planted = \"QTimer::singleShot(0\";||"
  # Listed with its reason, it passes; listed with none, it does not.
  "pass|ui/grid/Grid.cpp|void planted(QObject *o) { QTimer::singleShot(0, o, [] {}); }|src/ui/grid/Grid.cpp planted singleShot # repaints only|"
  "fail|ui/grid/Grid.cpp|void planted(QObject *o) { QTimer::singleShot(0, o, [] {}); }|src/ui/grid/Grid.cpp planted singleShot|gives no reason"
  # Two calls of one kind in a function take two lines.
  "fail|ui/grid/Grid.cpp|void planted(QObject *o) { QTimer::singleShot(0, o, [] {}); QTimer::singleShot(0, o, [] {}); }|src/ui/grid/Grid.cpp planted singleShot # repaints only|singleShot in planted"
  # A listed call that is gone is refused until its line goes.
  "fail|ui/grid/Grid.cpp||src/ui/grid/Grid.cpp planted singleShot # repaints only|is gone"
)

mkdir -p "$work/scripts"
cp "$root/scripts/check-queued" "$work/scripts/"
for c in "${cases[@]}"; do
  IFS='|' read -r expect file line listed expected <<<"$c"
  rm -rf "$work/src" && cp -r "$root/src" "$work/src"
  cp "$root/scripts/check-queued.known" "$work/scripts/"
  [[ -n $line ]] && printf '%s\n' "$line" >>"$work/src/$file"
  [[ -n $listed ]] && printf '%s\n' "$listed" >>"$work/scripts/check-queued.known"
  out=$("$work/scripts/check-queued" "$work" 2>&1)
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

# The tree as it stands passes.
if ! out=$("$root/scripts/check-queued" "$root" 2>&1); then
  echo "FAILED: the tree does not pass: $out"
  failed=1
fi
exit $failed
