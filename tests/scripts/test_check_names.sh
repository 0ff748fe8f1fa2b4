#!/usr/bin/env bash
# Runs scripts/check-names over a small planted tree: a member named in capitals or with a capital, an answer
# handed back through a reference to a plain value and a header parameter `tc` that holds a transaction code as
# text are refused unless listed; what is not an answer (const references, the objects a function works on, a
# lambda's parameters) or not a text code passes; a listed name that is gone is refused until its line is taken
# out. A header parameter that leaves the connection to the callee (`Connection *conn = nullptr`) is counted
# against the list's "defaulted connections: N": one more is refused, one fewer is refused until the number is
# lowered, and a required pointer or a default outside a header is not counted. The tree as it stands passes.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/check-names.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
mkdir -p "$work/scripts"
cp "$root/scripts/check-names" "$work/scripts/"

clean='namespace drav {
class Connection;
struct BatchLine {
    QString batchNo;
    double purchaseRate = 0;
    QString m_note;
};
double rateOf(const QString &code, Connection &conn);
void open(TxCode code, const QString &tcText);
void fill(BatchLine &line);
inline void each() { auto f = [](bool &handled) { handled = true; }; }
}'

# expected outcome | the text planted in src/planted.h beside the clean tree | the list | a text the output holds
cases=(
  "pass||"
  "fail|namespace drav { struct Planted { double PURCRATE = 0; }; }||src/planted.h:1: member drav::Planted::PURCRATE is an older name"
  "fail|namespace drav { struct Planted { bool IsAdustable = false; }; }||member drav::Planted::IsAdustable"
  "fail|namespace drav { bool settle(const QString &no, bool &numberTaken); }||reference drav::settle(bool &numberTaken)"
  "fail|namespace drav { void names(QList<int> &options); }||reference drav::names(QList<int> &options)"
  "fail|namespace drav { QString billNumber(const QString &tc, int no); }||text code drav::billNumber(const QString &tc)"
  "fail|namespace drav { struct Bills { void open(const QString& tc); }; }||text code drav::Bills::open(const QString &tc)"
  "fail|namespace drav { void open(QString tc); }||text code drav::open(QString tc)"
  "pass|namespace drav { void open(QString tc); }|text code drav::open(QString tc)|"
  "pass|namespace drav { struct Planted { double PURCRATE = 0; }; }|member drav::Planted::PURCRATE|"
  "fail||member drav::Planted::PURCRATE|scripts/check-names.known: member drav::Planted::PURCRATE is gone"
  "fail|namespace drav { void open(Connection *conn = nullptr); }||check-names: 1 header parameters leave the connection"
  "fail|namespace drav { struct Bills { explicit Bills(Connection* c=nullptr); }; }||src/planted.h:1"
  "pass|namespace drav { void open(Connection *conn = nullptr); }|defaulted connections: 1|"
  "fail|namespace drav { void open(Connection *conn = nullptr); }|defaulted connections: 2|lower \"defaulted connections: 2\" to 1"
  "pass|namespace drav { void open(Connection *conn); void read(Connection &conn); }||"
  "fail|namespace drav { void open(Connection *conn = {}); }||check-names: 1 header parameters leave the connection"
  "fail|namespace drav { void open(Connection *conn = NULL); }||check-names: 1 header parameters leave the connection"
  "fail|namespace drav { void open(Connection* conn=0); }||check-names: 1 header parameters leave the connection"
  "fail|namespace drav { void open(Connection *const conn = { nullptr }); }||src/planted.h:1"
  "fail|namespace drav { void open(const QString &a, Connection * = {}); }||src/planted.h:1"
  "pass|namespace drav { void open(Connection *conn = {}); }|defaulted connections: 1|"
)

for c in "${cases[@]}"; do
  IFS='|' read -r expect planted listed expected <<<"$c"
  rm -rf "$work/src" && mkdir -p "$work/src"
  printf '%s\n' "$clean" >"$work/src/clean.h"
  [[ -n $planted ]] && printf '%s\n' "$planted" >"$work/src/planted.h"
  printf '# list\n%s\n' "$listed" >"$work/scripts/check-names.known"
  out=$("$work/scripts/check-names" "$work" 2>&1)
  rc=$?
  if [[ $expect == fail ]]; then
    if [[ $rc -eq 0 || $out != *"$expected"* ]]; then
      echo "FAILED: planting '$planted' (listed: '$listed') was not refused with '$expected' (rc $rc): $out"
      failed=1
    fi
  elif [[ $rc -ne 0 ]]; then
    echo "FAILED: planting '$planted' (listed: '$listed') was refused: $out"
    failed=1
  fi
done

# A default in a source file is the file's own business: not counted.
rm -rf "$work/src" && mkdir -p "$work/src"
printf '%s\n' "$clean" >"$work/src/clean.h"
printf '%s\n' 'namespace drav { namespace { void open(Connection *conn = nullptr) {} } }' >"$work/src/planted.cpp"
printf '# list\n' >"$work/scripts/check-names.known"
if ! out=$("$work/scripts/check-names" "$work" 2>&1); then
  echo "FAILED: a default in a source file was counted: $out"
  failed=1
fi

# A refusal of the count names the sites added since the history last kept it, not every site: two committed
# (one of them moved down by a line added above it) are not named, the one planted since is.
rm -rf "$work/src" "$work/.git" && mkdir -p "$work/src"
printf '%s\n' "$clean" >"$work/src/clean.h"
printf '%s\n' 'namespace drav { void open(Connection *conn = nullptr); }' >"$work/src/first.h"
printf '%s\n' 'namespace drav { void read(Connection *conn = nullptr); }' >"$work/src/second.h"
printf '# list\ndefaulted connections: 2\n' >"$work/scripts/check-names.known"
git -C "$work" init -q && git -C "$work" add src scripts &&
  git -C "$work" -c user.name=t -c user.email=t@t commit -qm kept
printf '%s\n' '// moved' 'namespace drav { void open(Connection *conn = nullptr); }' >"$work/src/first.h"
printf '%s\n' 'namespace drav { void write(Connection *conn = nullptr); }' >"$work/src/third.h"
out=$("$work/scripts/check-names" "$work" 2>&1)
if [[ $? -eq 0 || $out != *"src/third.h:1"* || $out == *"src/first.h"* || $out == *"src/second.h"* ]]; then
  echo "FAILED: the refused count did not name the new site alone: $out"
  failed=1
fi
# Committed too, it is still the one named: the commit before it kept the count.
git -C "$work" add src && git -C "$work" -c user.name=t -c user.email=t@t commit -qm added
out=$("$work/scripts/check-names" "$work" 2>&1)
if [[ $? -eq 0 || $out != *"src/third.h:1"* || $out == *"src/second.h"* ]]; then
  echo "FAILED: a committed new site was not named alone: $out"
  failed=1
fi
rm -rf "$work/.git"

# The tree as it stands passes.
if ! out=$("$root/scripts/check-names" "$root" 2>&1); then
  echo "FAILED: the tree does not pass: $out"
  failed=1
fi
exit $failed
