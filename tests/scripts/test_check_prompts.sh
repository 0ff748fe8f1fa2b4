#!/usr/bin/env bash
# Plants one prompt call at a time in a copy of src/ and expects scripts/check-prompts to refuse it in logic
# and let it pass in forms.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/check-prompts.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

# expected outcome | file (under src/) | planted line
cases=(
  "fail|stock/StockSign.cpp|void planted() { drav::msgBox(QStringLiteral(\"x\")); }"
  "fail|billing/salebill/SaleSavePlan.cpp|static bool planted() { return inputBox(QString()).has_value(); }"
  "fail|billing/salebill/BillSaveTransaction.cpp|static void planted(const drav::Outcome &o) { showNotices(o); }"
  "pass|billing/salebill/SaleSavePlan.cpp|// msgBox(\"a comment calls nothing\");"
  "pass|billing/salebill/SaleSavePlan.cpp|static const char *planted = \"msgBox(\";"
  "pass|billing/forms/SaleBillSave.cpp|static void planted() { drav::msgBox(QStringLiteral(\"x\")); }"
  "pass|ui/grid/Grid.cpp|static void planted() { drav::msgBox(QStringLiteral(\"x\")); }"
  # A question that deletes, cancels, overwrites or changes a counter names the answer Enter gives.
  "fail|masters/forms/MasterFormCommands.cpp|static void planted() { drav::msgBox(QStringLiteral(\"Delete it?\"), drav::MsgButtons::YesNo); }"
  "fail|ui/grid/Grid.cpp|static void planted() { drav::msgBox(QStringLiteral(\"Set the counter?\"), drav::MsgButtons::YesNo, drav::MsgIcon::Question); }"
  "fail|masters/checks/LedgerRules.cpp|static drav::Outcome planted() { return drav::Outcome::asking({QStringLiteral(\"k\"), QStringLiteral(\"Cancel the bill?\")}); }"
  "fail|masters/checks/LedgerRules.cpp|static drav::Question planted() { return drav::Question{QStringLiteral(\"k\"), QStringLiteral(\"It will be overwritten\")}; }"
  "pass|masters/forms/MasterFormCommands.cpp|static void planted() { drav::msgBox(QStringLiteral(\"Delete it?\"), drav::MsgButtons::YesNo, drav::Answer::No); }"
  "pass|masters/checks/LedgerRules.cpp|static drav::Outcome planted() { return drav::Outcome::asking(drav::withDefault(drav::Answer::No, {QStringLiteral(\"k\"), QStringLiteral(\"Cancel the bill?\")})); }"
  "pass|masters/forms/MasterFormCommands.cpp|static void planted() { drav::msgBox(QStringLiteral(\"View the record?\"), drav::MsgButtons::YesNo); }"
  "pass|masters/forms/MasterFormCommands.cpp|static void planted() { drav::msgBox(QStringLiteral(\"Record deleted\")); }"
)

mkdir -p "$work/scripts"
cp "$root/scripts/check-prompts" "$work/scripts/"
for c in "${cases[@]}"; do
  IFS='|' read -r expect file line <<<"$c"
  rm -rf "$work/src" && cp -r "$root/src" "$work/src"
  printf '%s\n' "$line" >>"$work/src/$file"
  out=$("$work/scripts/check-prompts" "$work" 2>&1)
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
if ! out=$("$root/scripts/check-prompts" "$root" 2>&1); then
  echo "FAILED: the tree does not pass: $out"
  failed=1
fi
exit $failed
