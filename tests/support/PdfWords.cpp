/*
 * Reads a PDF by running pdftotext twice, once for the text as laid out and once for word boxes,
 * and picks the figures out of the second output with regular expressions. The checks on the
 * result then work on the stored lines and words alone, without running the program again.
 */
#include "support/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>

namespace drav::test {

namespace {

// Gives an empty string when the program cannot be started or is still running after 60 seconds.
QString pdftotext(const QStringList &args)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), args);
    if (!run.waitForFinished(60000)) return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

} // namespace

QStringList PdfRead::squeezedLines() const
{
    QStringList out;
    // Runs of blanks inside a line shrink to one as well: "  Total    12.50 " becomes "Total
    // 12.50".
    for (const QString &line : lines)
        if (!line.simplified().isEmpty()) out << line.simplified();
    return out;
}

QStringList PdfRead::wordsOutside(double margin) const
{
    QStringList out;
    // A word that just touches the margin passes: with width 595 and margin 20, a right edge of
    // 575 is inside and 576 is reported.
    for (const PdfWord &w : words)
        if (w.left < margin || w.top < margin || w.right > width - margin || w.bottom > height - margin)
            out << QStringLiteral("\"%1\" from %2,%3 to %4,%5 on a %6x%7 pt page")
                       .arg(w.text)
                       .arg(w.left)
                       .arg(w.top)
                       .arg(w.right)
                       .arg(w.bottom)
                       .arg(width)
                       .arg(height);
    return out;
}

PdfRead readPdf(const QString &path)
{
    PdfRead out;
    out.lines = pdftotext({QStringLiteral("-layout"), path, QStringLiteral("-")}).split(QLatin1Char('\n'));
    const QString boxes = pdftotext({QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    // Only the first page element is matched; without one the captures are empty and both sizes
    // become 0.
    const QRegularExpressionMatch sheet = page.match(boxes);
    out.width = sheet.captured(1).toDouble();
    out.height = sheet.captured(2).toDouble();
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return out;
}

} // namespace drav::test
