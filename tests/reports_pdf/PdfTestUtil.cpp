/*
 * Writes small PDF documents through PdfWriter, cuts them into objects and lines for comparison,
 * and supplies what else the tests need: bitmaps, runs of external tools and a decimal-comma
 * locale. writePdfTo does the writing; writePdf puts a temporary file around it, and pageLines
 * adds a single page and cuts out its content stream. The fixed clock gives PdfWriter the same
 * time on each run, so files can be compared byte for byte. CommaLocale changes process-wide state
 * and puts it back when destroyed.
 */
#include "PdfTestUtil.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

namespace drav::test {

QDateTime fixedClock()
{
    return QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30));
}

void writePdfTo(const QString &path, const PdfSteps &body, const PdfSteps &setup)
{
    PdfWriter pdf(fixedClock);
    if (setup) setup(pdf);
    pdf.initFile(path);
    if (body) body(pdf);
    pdf.closeFile();
}

QByteArray writePdf(const PdfSteps &body, const PdfSteps &setup)
{
    // Removed with its contents on return, after f, which is declared later, has been closed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.pdf"));
    writePdfTo(path, body, setup);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QList<QByteArray> pageLines(const PdfSteps &draw, int unitMode)
{
    const QByteArray file = writePdf(
        [&](PdfWriter &pdf) {
            pdf.beginPage();
            draw(pdf);
            pdf.endPage();
        },
        [&](PdfWriter &pdf) { pdf.setScaleMode(PdfUnit(unitMode)); });
    // The first match opens the page's content stream. Without it, or without an end, the result
    // is empty rather than a slice computed from -1.
    const QByteArray marker = " 0 R >>\rstream\r\n";
    const qsizetype start = file.indexOf(marker);
    const qsizetype end = file.indexOf("endstream\r\n", start);
    if (start < 0 || end < 0) return {};
    return crlfLines(file.mid(start + marker.size(), end - start - marker.size()));
}

QList<QByteArray> crlfLines(const QByteArray &text)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    // A final CR LF adds no empty last line: "a\r\nb\r\n" gives a and b.
    while (from < text.size()) {
        const qsizetype eol = text.indexOf("\r\n", from);
        if (eol < 0) {
            out << text.mid(from);
            break;
        }
        out << text.mid(from, eol - from);
        from = eol + 2;
    }
    return out;
}

QByteArray objectBody(const QByteArray &file, int n)
{
    // The leading newline keeps object 1 from being found inside "11 0 obj".
    const QByteArray head = "\n" + QByteArray::number(n) + " 0 obj\r\n";
    const qsizetype start = file.indexOf(head);
    if (start < 0) return {};
    const qsizetype end = file.indexOf("endobj\r\n", start);
    return file.mid(start + head.size(), end - start - head.size());
}

QList<int> objectOrder(const QByteArray &file)
{
    QList<int> order;
    static const QRegularExpression re(QStringLiteral("\\n(\\d+) 0 obj\\r\\n"));
    // Latin-1 turns each byte into one character, so binary streams pass through without decoding
    // errors.
    auto it = re.globalMatch(QString::fromLatin1(file));
    while (it.hasNext())
        order << it.next().captured(1).toInt();
    return order;
}

ToolRun runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    ToolRun run;
    // A program that cannot start or runs past 60 seconds leaves exitCode at -1 and both outputs
    // empty.
    if (!p.waitForFinished(60000)) return run;
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

QByteArray makeBmp(int width, int height, int bits, const QByteArray &palette, const QByteArray &rows)
{
    const auto le = [](QByteArray &b, quint32 v, int size) {
        for (int i = 0; i < size; ++i)
            b += char(v >> (8 * i) & 0xFF);
    };
    // The file header takes 14 bytes and the info header 40; a 1024-byte palette then puts the
    // pixels at 1078.
    const quint32 offset = 54 + quint32(palette.size());
    QByteArray b = "BM";
    le(b, offset + quint32(rows.size()), 4);
    le(b, 0, 4);
    le(b, offset, 4);
    le(b, 40, 4);
    le(b, quint32(width), 4);
    le(b, quint32(height), 4);
    le(b, 1, 2);
    le(b, quint32(bits), 2);
    for (int i = 0; i < 6; ++i)
        le(b, 0, 4);
    return b + palette + rows;
}

namespace {
// A German C locale, built once into a private folder when the system has none.
bool haveGermanCLocale()
{
    // Static, so that a locale built here stays on disk for later setlocale calls.
    static QTemporaryDir dir;
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
    qputenv("LOCPATH", QFile::encodeName(dir.path()));
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("de_DE.UTF-8"))});
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}
} // namespace

// The name is copied because a later setlocale may overwrite it. m_oldQt, default-constructed,
// holds the Qt default from before the body changes it.
CommaLocale::CommaLocale() : m_oldC(std::setlocale(LC_ALL, nullptr))
{
    EXPECT_TRUE(haveGermanCLocale()) << "no decimal-comma locale to test under";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1,5");
}

CommaLocale::~CommaLocale()
{
    std::setlocale(LC_ALL, m_oldC.constData());
    QLocale::setDefault(m_oldQt);
}

} // namespace drav::test
