// Filling the program's grid from a recordset: a 10,000-row by 12-column report must fill in under 200 ms.
#include "core/db/Recordset.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

// Measures how long a grid takes to bind and repaint a recordset built in memory, so no database
// takes part. The data is made once before the timed loop, and each iteration binds the same
// recordset again to one visible grid.
drav::Recordset reportRows(int rows)
{
    using drav::ColumnKind;
    drav::Recordset rs;
    for (int c = 0; c < 12; ++c) {
        // Kinds repeat every three columns, so 0, 3, 6 and 9 are text. The value loop below
        // follows the same cycle and must change with it.
        const ColumnKind kind = c % 3 == 0   ? ColumnKind::Text
                                : c % 3 == 1 ? ColumnKind::Amount
                                             : ColumnKind::Date;
        rs.appendField(QStringLiteral("col%1").arg(c), kind, kind == ColumnKind::Text ? 30 : 0);
    }
    const QDateTime day(QDate(2024, 4, 1), QTime(0, 0));
    for (int r = 0; r < rows; ++r) {
        rs.addNew();
        for (int c = 0; c < 12; ++c) {
            if (c % 3 == 0)
                rs.setValue(c, QStringLiteral("ITEM %1 BATCH %2").arg(r).arg(c));
            else if (c % 3 == 1)
                rs.setValue(c, r * 1.25 + c);
            else
                rs.setValue(c, day.addDays(r % 365));
        }
    }
    return rs;
}

void BM_GridBind(benchmark::State &state)
{
    const drav::Recordset rs = reportRows(int(state.range(0)));
    drav::Grid grid;
    grid.resize(1000, 600);
    // A hidden widget gets no paint events, which would leave the repaint out of the time.
    grid.show();
    for (auto _ : state) {
        grid.bind(rs);
        QApplication::processEvents(); // the repaint belongs to the fill
        benchmark::DoNotOptimize(grid.rows());
    }
}
BENCHMARK(BM_GridBind)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this must come before it; a value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return drav::bench::run(argc, argv);
}
