#!/usr/bin/env bash
# Plants one setting read at a time in a copy of src/ and expects scripts/check-settings to refuse a reader
# that compares with "Y" itself, reads through the store or names a second default, and to let the typed
# readers pass.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/check-settings.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

# expected outcome # file (under src/; "file@text" plants after the first line holding text, else at the
# end) # planted line # a text the refusal must hold
cases=(
  # A reader that compares with "Y" itself, whichever reader it compares.
  "fail#billing/forms/RunningBillForm.cpp#bool a = settingValue(QStringLiteral(\"syisrgamt\")).trimmed().toUpper() == \"Y\";#with \"Y\" itself"
  "fail#billing/salebill/ItemChecks.cpp#bool a = settingText(QStringLiteral(\"sysnegqtya\")) == QLatin1String(\"Y\");#with \"Y\" itself"
  "fail#reports/forms/StockListForms.cpp#bool a = settingTextFrom(c, QStringLiteral(\"syimbalfl2\")).toUpper().trimmed() != QLatin1String(\"Y\");#with \"Y\" itself"
  "fail#billing/hospital/HospitalLink.cpp#bool a = hospSetting(hosp, QStringLiteral(\"syrndoff\")).trimmed().toUpper() == QLatin1String(\"Y\");#with \"Y\" itself"
  # A default other than the catalogue's: a flag, a text, an empty text, a named constant, either code of
  # a choice, another database's row, the cache itself.
  "fail#reports/bills/TextBillLayoutD.cpp#bool a = isYes(settingValue(QStringLiteral(\"syispaymd\"), QStringLiteral(\"N\")));#the catalogue gives 'Y'; read it through settingOn"
  "fail#accounts/forms/LedgerForm.cpp#QString a = settingValue(QStringLiteral(\"sylmfnyrst\"), QStringLiteral(\"01/Apr/2020\"));#the catalogue gives '01/Apr/2004'"
  "fail#accounts/forms/LedgerForm.cpp#QString a = settingValue(QStringLiteral(\"sylmfnyrst\"));#sylmfnyrst is read with the default '', the catalogue gives '01/Apr/2004'"
  "fail#reports/documents/ReceiptPrints.cpp#const QString kPlanted = QStringLiteral(\"sysrectype\"); bool w = settingValue(kPlanted, QStringLiteral(\"S\")) == \"W\";#sysrectype is read with the default 'S', the catalogue gives 'W'"
  "fail#purchase/bills/PurchaseHeader.cpp#QString a = settingValue(p ? QStringLiteral(\"syipdef\") : QStringLiteral(\"syprdef\"), QStringLiteral(\"PURC\"));#syprdef is read with the default 'PURC', the catalogue gives 'PURCRETU'"
  "fail#reports/documents/ReceiptPrints.cpp#QString a = settingValueFrom(conn, QStringLiteral(\"syrcpt\"), QStringLiteral(\"C\"));#the catalogue gives 'S'"
  "fail#core/format/AmountWords.cpp#QString a = app().tun.value(QStringLiteral(\"sycurrsymb\"));#the catalogue gives 'Rs.'"
  # The catalogue's own default, named by the reader, is still a second place for it.
  "fail#reports/bills/TextBillLayoutD.cpp#bool a = isYes(settingValue(QStringLiteral(\"syispaymd\"), QStringLiteral(\"True\")));#names the default the catalogue gives itself; read it through settingOn"
  "fail#core/numbering/DocNo.cpp#bool a = isYes(app().tun.value(QStringLiteral(\"sydailrsop\"), QStringLiteral(\"N\")));#names the default the table of codes never registered gives itself"
  # A code the catalogue lacks keeps one default, in the table.
  "fail#reports/stock/StockReports.cpp#QString a = settingValue(QStringLiteral(\"syzzplanted\"), QStringLiteral(\"1\")); QString b = settingValue(QStringLiteral(\"syzzplanted\"), QStringLiteral(\"2\"));#gives '1'; a code the catalogue lacks keeps one default"
  "fail#reports/stock/StockReports.cpp#QString a = settingValue(QStringLiteral(\"syzzplanted\"));#read it through settingText, its default in the table"
  # A code the check cannot tell: a default of its own, or the store read at all.
  "fail#reports/printing/PrinterService.cpp#int tunInt(const char *code, int def) { return toNumber(settingValue(QString::fromLatin1(code), QString::number(def))); }#with a default of its own"
  "fail#reports/ledger/LedgerReport.cpp#QString h = settingValue(QStringLiteral(\"sylmhd%1\").arg(i));#reads a setting through the store"
  # The table of codes never registered holds no code the catalogue registers.
  "fail#core/settings/TypedSettings.cpp@QStringLiteral(\"syisntcatat\")#        {QStringLiteral(\"sysrectype\"), QStringLiteral(\"S\")},#sysrectype is registered by the catalogue"
  # The typed readers pass.
  "pass#billing/forms/RunningBillForm.cpp#bool a = settingOn(QStringLiteral(\"syisrgamt\"));#"
  "pass#billing/forms/RunningBillForm.cpp#bool a = roundSaleGross() || settingOn(QStringLiteral(\"syvpreset\"));#"
  "pass#accounts/forms/LedgerForm.cpp#QString a = settingText(QStringLiteral(\"sylmfnyrst\")).trimmed();#"
  "pass#reports/documents/ReceiptPrints.cpp#bool w = settingText(kStyle).trimmed().toUpper() == QLatin1String(\"W\");#"
  "pass#reports/documents/ReceiptPrints.cpp#QString a = settingTextFrom(conn, QStringLiteral(\"syrcpt\"));#"
  "pass#billing/hospital/HospitalLink.cpp#bool a = isYes(hospSetting(hosp, QStringLiteral(\"syrndoff\")));#"
  "pass#core/format/NumberFormat.cpp#int n = settingTextUntraced(code).trimmed().toInt(&ok);#"
)

mkdir -p "$work/scripts"
cp "$root/scripts/check-settings" "$work/scripts/"
for c in "${cases[@]}"; do
  IFS='#' read -r expect target line fragment <<<"$c"
  file=${target%%@*}
  rm -rf "$work/src" && cp -r "$root/src" "$work/src"
  if [[ $target == *@* ]]; then
    anchor=${target#*@}
    python3 - "$work/src/$file" "$anchor" "$line" <<'EOF'
import sys
path, anchor, planted = sys.argv[1:]
lines = open(path).read().split("\n")
at = next(i for i, l in enumerate(lines) if anchor in l)
lines.insert(at + 1, planted)
open(path, "w").write("\n".join(lines))
EOF
  else
    printf '%s\n' "$line" >>"$work/src/$file"
  fi
  out=$("$work/scripts/check-settings" "$work" 2>&1)
  rc=$?
  if [[ $expect == fail ]]; then
    if [[ $rc -eq 0 || $out != *"src/$file"* || $out != *"$fragment"* ]]; then
      echo "FAILED: planting '$line' in src/$file was not refused with '$fragment' (rc $rc): $out"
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
