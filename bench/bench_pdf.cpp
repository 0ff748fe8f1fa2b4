// Writing a 1,000-page text document of 60 lines a page: our PDF writer, then QPdfWriter for comparison.
// Then a 72,000-line ledger-style column report to PDF, beside the same lines drawn by the bare writer.
#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/pdf/PdfColumnReport.h"
#include "reports/pdf/PdfWriter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <sys/resource.h>

namespace {

constexpr int kPages = 1000;
constexpr int kLines = 60;

QString lineText(int page, int line)
{
    return QStringLiteral("%1/%2  Paracetamol 500mg tablets   Batch B%3   10 x 2.50   25.00")
        .arg(page)
        .arg(line)
        .arg(page * 100 + line);
}

// Linux gives ru_maxrss in kilobytes, so dividing by 1024 makes megabytes. It is the highest value
// since the process began and does not fall again, so a benchmark that runs later also reports the
// peak of those before it.
double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The writer is used in a fixed order: settings, file, fonts, pages, close. All five fonts are
// loaded within the measured time though the lines use FontArial alone.
void BM_PdfCreator(benchmark::State &state)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state) {
        drav::PdfWriter pdf;
        pdf.setScaleMode(drav::PdfUnit::Centimetres);
        pdf.setEncodeAscii85(true);
        pdf.initFile(path);
        pdf.loadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
        pdf.loadFont(QStringLiteral("FontArialBold"), QStringLiteral("Arial"), 1);
        pdf.loadFont(QStringLiteral("FontCourierBold"), QStringLiteral("Courier New"), 1);
        pdf.loadFont(QStringLiteral("FontCourier"), QStringLiteral("Courier New"), 0);
        pdf.loadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
        for (int page = 1; page <= kPages; ++page) {
            pdf.beginPage();
            for (int line = 0; line < kLines; ++line)
                pdf.drawText(1, 28 - line * 0.4f, lineText(page, line), QStringLiteral("FontArial"), 9);
            pdf.endPage();
        }
        pdf.closeFile();
    }
    // Each round writes to the same path, so this is the size of the last round's file.
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_PdfCreator)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QPdfWriter(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_qt.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots an inch one painter unit is one point, so 28.35 is a centimetre and 11.34 is
        // 0.4 cm, the same margin and line spacing as in BM_PdfCreator. Here heights count
        // downwards.
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Arial"), 9));
        for (int page = 1; page <= kPages; ++page) {
            // The painter opens the document on its first page, so a new page is asked for only
            // from the second on; otherwise the file would begin with a blank page.
            if (page > 1) writer.newPage();
            for (int line = 0; line < kLines; ++line)
                painter.drawText(QPointF(28.35, 36 + line * 11.34), lineText(page, line));
        }
        // The painter is ended before the round is over, so finishing the file falls within the
        // time measured.
        painter.end();
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_QPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

// A ledger: date, voucher, narration, debit, credit, grouped by account.
drav::Recordset ledgerRows(int rows)
{
    // setValue below goes by position, so the order of these fields must match the numbers 0 to 5.
    drav::Recordset rs;
    rs.appendField(QStringLiteral("acname"), drav::ColumnKind::Text, 40);
    rs.appendField(QStringLiteral("vdate"), drav::ColumnKind::Date);
    rs.appendField(QStringLiteral("vno"), drav::ColumnKind::Text, 12);
    rs.appendField(QStringLiteral("narr"), drav::ColumnKind::Text, 60);
    rs.appendField(QStringLiteral("debit"), drav::ColumnKind::Amount);
    rs.appendField(QStringLiteral("credit"), drav::ColumnKind::Amount);
    const QDateTime start(QDate(2025, 4, 1), QTime(0, 0));
    for (int i = 0; i < rows; ++i) {
        rs.addNew();
        // A new account starts every 400 rows, so 72,000 rows make 180 accounts, 0000 to 0179. The
        // rows of an account lie together, as a report grouped by acname needs.
        rs.setValue(0, QStringLiteral("ACCOUNT %1").arg(i / 400, 4, 10, QLatin1Char('0')));
        rs.setValue(1, start.addDays(i % 365));
        rs.setValue(2, QStringLiteral("SB/%1").arg(i));
        rs.setValue(3, QStringLiteral("Sale bill to ward patient, bed %1").arg(i % 50));
        // Odd rows carry a debit and even rows a credit, with zero on the other side: row 3 has
        // debit 128.5 and credit 0.
        rs.setValue(4, i % 2 ? QVariant(125.5 + i % 1000) : QVariant(0.0));
        rs.setValue(5, i % 2 ? QVariant(0.0) : QVariant(99.25 + i % 700));
    }
    return rs;
}

// One flag turns on both the group total and the grand total of a column.
drav::ReportColumn ledgerColumn(const QString &varname, const QString &caption, int width,
                                bool totals = false)
{
    drav::ReportColumn c;
    c.varname = varname;
    c.caption = caption;
    c.length = width;
    c.gtotal = c.subtotal = totals ? QStringLiteral("Y") : QStringLiteral("N");
    c.showdecimal = true;
    return c;
}

int ledgerLines()
{
    return drav::bench::size("PDF_LINES", 72000, 400);
}

void BM_PdfColumnReport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.pdf"));
    const int lines = ledgerLines();
    // The rows are built once, outside the measured loop. The request holds only their address, so
    // rs must outlive it.
    drav::Recordset rs = ledgerRows(lines);
    for (auto _ : state) {
        drav::ReportRequest req;
        req.columns = {ledgerColumn(QStringLiteral("(SNO)"), QStringLiteral("No"), 6),
                       ledgerColumn(QStringLiteral("vdate"), QStringLiteral("Date"), 11),
                       ledgerColumn(QStringLiteral("vno"), QStringLiteral("Voucher"), 10),
                       ledgerColumn(QStringLiteral("narr"), QStringLiteral("Narration"), 40),
                       ledgerColumn(QStringLiteral("debit"), QStringLiteral("Debit"), 12, true),
                       ledgerColumn(QStringLiteral("credit"), QStringLiteral("Credit"), 12, true)};
        // The group field is set before the totals are built, because the build is given these
        // columns.
        req.columns.last().grpfl = QStringLiteral("acname");
        req.rs = &rs;
        req.headings[0] = QStringLiteral("LEDGER");
        drav::LabelColl totals = drav::LabelColl::build(req.columns);
        // The recordset is shared by the rounds, so each report starts again from the first row.
        rs.moveFirst();
        drav::writePdfColumnReport(req, totals, path);
    }
    state.counters["lines"] = lines;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peakRssMb();
    // The limit is tested against the peak of the whole process, so memory used by benchmarks run
    // earlier counts too.
    if (peakRssMb() > 200) state.SkipWithError("the report took more than 200 MB");
}
BENCHMARK(BM_PdfColumnReport)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same number of lines, each already a text, drawn by the bare writer 68 to a page.
void BM_PdfRawLines(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raw.pdf"));
    const int lines = ledgerLines();
    for (auto _ : state) {
        drav::PdfWriter pdf;
        pdf.setScaleMode(drav::PdfUnit::Centimetres);
        pdf.initFile(path);
        pdf.loadFont(QStringLiteral("FontArial"), QStringLiteral("Arial"), 0);
        for (int i = 0; i < lines; ++i) {
            if (i % 68 == 0) {
                if (i > 0) pdf.endPage();
                pdf.beginPage();
            }
            pdf.drawText(1, 28 - float(i % 68) * 0.4f, lineText(i / 68, i % 68), QStringLiteral("FontArial"),
                         9);
        }
        // The loop leaves its last page open, so it is closed here. This needs at least one line,
        // since a page is begun only inside the loop.
        pdf.endPage();
        pdf.closeFile();
    }
}
BENCHMARK(BM_PdfRawLines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // QPdfWriter needs fonts from the platform; none needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform while this object is built, so the variable must be set before it. A
    // value already in the environment is kept.
    QGuiApplication app(argc, argv);
    // A fixed iteration count becomes part of a benchmark's name, so these names must change along
    // with the Iterations(1) of the two registrations. The BENCHMARK macros have registered them
    // before main starts.
    drav::bench::addRatio("BM_PdfColumnReport/iterations:1", "BM_PdfRawLines/iterations:1");
    return drav::bench::run(argc, argv);
}
