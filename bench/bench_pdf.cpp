// Writing a 1,000-page text document of 60 lines a page: our PDF writer, then QPdfWriter for comparison.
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

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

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
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Arial"), 9));
        for (int page = 1; page <= kPages; ++page) {
            if (page > 1) writer.newPage();
            for (int line = 0; line < kLines; ++line)
                painter.drawText(QPointF(28.35, 36 + line * 11.34), lineText(page, line));
        }
        painter.end();
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_QPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // QPdfWriter needs fonts from the platform; none needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return drav::bench::run(argc, argv);
}
