#!/usr/bin/env bash
# Plants one setting read at a time in a copy of src/ and expects scripts/check-settings to refuse a reader
# that compares with "Y" itself or names a second default, and to let the right ones pass.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/check-settings.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

# expected outcome | file (under src/) | planted line
cases=(
  "fail|billing/forms/RunningBillForm.cpp|bool a = settingValue(QStringLiteral(\"syisrgamt\")).trimmed().toUpper() == \"Y\";"
  "fail|billing/checks/ItemChecks.cpp|bool a = settingValue(QStringLiteral(\"sysnegqtya\")) == QLatin1String(\"Y\");"
  "fail|reports/forms/StockListForms.cpp|bool a = app().tun.value(QStringLiteral(\"syimbalfl2\")).toUpper() != QLatin1String(\"Y\");"
  "fail|reports/bills/TextBillLayoutD.cpp|bool a = isYes(settingValue(QStringLiteral(\"syispaymd\"), QStringLiteral(\"N\")));"
  "fail|core/numbering/VoucherCode.cpp|bool a = isTunYes(QStringLiteral(\"syvpreset\"));"
  "fail|accounts/forms/LedgerForm.cpp|QString a = settingValue(QStringLiteral(\"sylmfnyrst\"), QStringLiteral(\"01/Apr/2020\"));"
  "pass|reports/bills/TextBillLayoutD.cpp|bool a = isYes(settingValue(QStringLiteral(\"syispaymd\"), QStringLiteral(\"True\")));"
  "pass|billing/forms/RunningBillForm.cpp|bool a = isTunYes(QStringLiteral(\"syisrgamt\"));"
  "pass|billing/forms/RunningBillForm.cpp|bool a = roundSaleGross() || settingOn(QStringLiteral(\"syvpreset\"));"
  "pass|accounts/forms/LedgerForm.cpp|QString a = settingValue(QStringLiteral(\"sylmfnyrst\"));"
)

mkdir -p "$work/scripts"
cp "$root/scripts/check-settings" "$work/scripts/"
for c in "${cases[@]}"; do
  IFS='|' read -r expect file line <<<"$c"
  rm -rf "$work/src" && cp -r "$root/src" "$work/src"
  printf '%s\n' "$line" >>"$work/src/$file"
  out=$("$work/scripts/check-settings" "$work" 2>&1)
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

# The tree as it stands passes.
if ! out=$("$root/scripts/check-settings" "$root" 2>&1); then
  echo "FAILED: the tree does not pass: $out"
  failed=1
fi
exit $failed
