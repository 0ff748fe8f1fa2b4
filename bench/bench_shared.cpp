// What every printed report row costs: amounts, words and template lines.
#include "core/db/Recordset.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

using namespace drav;

// Times three pure in-memory steps: formatting an amount, spelling one out in words, and filling a
// template line from a one-row Recordset. Each result goes to DoNotOptimize, so the compiler
// cannot drop the call.
static void BM_FmtAmount(benchmark::State &state)
{
    AmountFormat f;
    f.width = 14;
    double x = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fmtAmount(x, f, false));
        // The amount moves on each pass, from 1234567.891 to 1234568.261, so no two neighbouring
        // calls get the same input.
        x += 0.37;
    }
}
BENCHMARK(BM_FmtAmount);

static void BM_AmountInWords(benchmark::State &state)
{
    double x = 1234567.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sayAmount(x, QStringLiteral("Paise"), true));
        // Steps of 1.25 vary the fraction too: .50, .75, .00, .25, then .50 again.
        x += 1.25;
    }
}
BENCHMARK(BM_AmountInWords);

static void BM_ReportRowTemplate(benchmark::State &state)
{
    Recordset rs;
    rs.appendField(QStringLiteral("name"), ColumnKind::Text, 40);
    rs.appendField(QStringLiteral("icode"), ColumnKind::Text, 10);
    rs.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    rs.addNew();
    rs.setValue(QStringLiteral("name"), QStringLiteral("PARACETAMOL 500 MG TABLETS"));
    rs.setValue(QStringLiteral("icode"), QStringLiteral("PCM500"));
    rs.setValue(QStringLiteral("amt"), 1234.5);
    rs.moveFirst();
    DynFunc fn;
    // Each bracketed part names a field of the current row, so the names must match those appended
    // above.
    const QString line =
        QStringLiteral("{[.name]@'25'|r_padl} {[.icode]@'14'|r_padl} {[.amt]@'2'#''$'12'|r_myformat}");
    for (auto _ : state)
        benchmark::DoNotOptimize(calcFormula(line, &rs, fn));
}
BENCHMARK(BM_ReportRowTemplate);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return drav::bench::run(argc, argv);
}
