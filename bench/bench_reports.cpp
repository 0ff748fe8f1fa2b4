// A 10,000-line text report rendered to the bytes the printer receives: pages, headers and footers.
#include "core/AppState.h"
#include "core/format/PrintCodes.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/TextLinePrinter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

using namespace drav;

namespace {

// Measures two stages of text printing: laying out report lines as printer bytes, and turning such
// bytes back into pages. main first stores the page settings in app().tun and calls
// initPrinterCodes(), then registers both benchmarks with the same line count, which they read as
// state.range(0).
void setTun(const char *code, const char *value)
{
    app().tun.put(Syprop{QString::fromLatin1(code), {}, QString::fromLatin1(value)});
}

QStringList reportLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 PARACETAMOL 500 MG TABLETS      B%2  %3  %4")
                     .arg(i, 6)
                     .arg(i % 977, 5, 10, QLatin1Char('0'))
                     .arg(i % 50 + 1, 6)
                     .arg(double(i) * 1.37, 12, 'f', 2);
    return lines;
}

void BM_TextReportToBytes(benchmark::State &state)
{
    // The lines are built before the loop, so their formatting is not timed; a new printer for
    // each pass keeps output from piling up across passes.
    const QStringList lines = reportLines(int(state.range(0)));
    for (auto _ : state) {
        TextLinePrinter report;
        PageFooter footer;
        footer.lines[0] = QStringLiteral("Continued...");
        report.setPageFooter(footer);
        report.setRepHeader({QStringLiteral("STOCK REGISTER"), QStringLiteral("Page {'pageno'|r_getval}")});
        report.startReport(true, true);
        for (const QString &line : lines)
            report.printLine(line);
        report.endReport();
        benchmark::DoNotOptimize(report.bytes().size());
    }
    // Counts report lines as items, so the result also shows lines per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The report is printed once, outside the loop, so the time covers reading the finished bytes into
// pages and not producing them.
void BM_TextReportToPages(benchmark::State &state)
{
    TextLinePrinter report;
    report.startReport(true, true);
    for (const QString &line : reportLines(int(state.range(0))))
        report.printLine(line);
    report.endReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PageModel::fromPrinterText(report.bytes(), report.pageLength())->pages.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    setTun("synolpp", "72");
    setTun("syhead1", "CITY HOSPITAL PHARMACY");
    setTun("syhead2", "MAIN ROAD");
    initPrinterCodes();
    const int lines = bench::size("REPORT_LINES", 10000, 200);
    benchmark::RegisterBenchmark("TextReportToBytes", BM_TextReportToBytes)
        ->Arg(lines)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextReportToPages", BM_TextReportToPages)
        ->Arg(lines)
        ->Unit(benchmark::kMillisecond);
    return bench::run(argc, argv);
}
