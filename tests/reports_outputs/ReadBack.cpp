/*
 * Writes a column report to a chosen output, reads the result back as plain lines and checks that
 * the records of the recordset can be found in them. Each format has its own reader, but they all
 * end in the same shape, a list of lines, so one matcher serves them all. The matcher turns a
 * record into an ordered list of expected texts, dates and figures and looks for a line that holds
 * them from left to right. Both halves move the request's recordset, so each starts at its first
 * row. Problems are raised as non-fatal test failures, after which the code goes on.
 */
#include "ReadBack.h"

#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/rtf/RtfReader.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/outputs/ReportOutputCommon.h"
#include "reports/outputs/TextReportRenderer.h"
#include "reports/pdf/PdfColumnReport.h"
#include "reports/printing/TextLinePrinter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace drav::test {

namespace {

// Waits at most 60 seconds. A timeout or a non-zero exit code fails the running test but does not
// stop it, so callers may get empty or partial output and must cope with that.
QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << " " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QString fileText(const QString &path, bool latin1 = false)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    return latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

// The text of the printer's bytes without its control codes.
QStringList textLines(ReportRequest &request, LabelColl &totals)
{
    TextLinePrinter printer;
    EXPECT_TRUE(printer.startReport(false, true));
    renderTextReport(request, totals, printer);
    QString text = QString::fromLatin1(printer.bytes());
    // The escape pairs go first: for ESC G this takes both characters, while the next pattern
    // alone would take only the ESC and leave a stray G in the text.
    text.remove(QRegularExpression(QStringLiteral("\x1b.")));
    // Line feed (0a) and carriage return (0d) are left out of the ranges because the split below
    // needs them; a form feed is removed, so it does not end up in a line's text.
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x09\\x0b\\x0c\\x0e-\\x1f]")));
    return text.split(QStringLiteral("\r\n"));
}

QString htmlText(QString html)
{
    html.replace(QRegularExpression(QStringLiteral("<BR>"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n"));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Entities are decoded after the tags are gone, so an escaped angle bracket in a name is not
    // taken for a tag. The ampersand comes last, or text that itself spells an entity would be
    // decoded twice.
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

QString joinedCells(const QStringList &cells)
{
    QStringList kept;
    for (const QString &c : cells)
        if (!c.trimmed().isEmpty()) kept << c.trimmed();
    return kept.join(QStringLiteral(" | "));
}

// The HTML as a browser reads it: the text around the table, then each table row's cells.
QStringList htmlLines(const QString &html)
{
    QStringList lines;
    const qsizetype table = html.indexOf(QStringLiteral("<TABLE"));
    const qsizetype end = html.indexOf(QStringLiteral("</TABLE>"));
    for (const QString &l : htmlText(html.left(table)).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) lines << l.trimmed();
    static const QRegularExpression row(QStringLiteral("<TR>(.*?)</TR>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<TD[^>]*>(.*?)</TD>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // The end index is that of the closing table tag, so only the table's inside is searched. Both
    // patterns are lazy and let the dot match line breaks, which keeps a match within one row or
    // cell even when it spans several lines.
    for (auto r = row.globalMatch(html.mid(table, end - table)); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
            cells << htmlText(c.next().captured(1)).split(QLatin1Char('\n')).first();
        lines << joinedCells(cells);
    }
    for (const QString &l : htmlText(html.mid(end)).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) lines << l.trimmed();
    return lines;
}

// The RTF row by row as Word lays out its table: the text before and after the table through the RTF
// reader, and each row's cells (a cell's text up to its first line break).
QStringList rtfLines(const QString &rtf)
{
    // A piece cut out of the file has no header or outer braces of its own, so it is wrapped as a
    // small RTF document before the reader gets it.
    const auto plain = [](const QString &piece) {
        return rtfPlainText(QStringLiteral("{\\rtf1 ") + piece + QLatin1Char('}'));
    };
    QStringList lines;
    const qsizetype first = rtf.indexOf(QStringLiteral("\\trowd"));
    const qsizetype last = rtf.lastIndexOf(QStringLiteral("\\row "));
    const QString head = rtf.left(first);
    for (const QString &l : rtfPlainText(head + QLatin1Char('}')).split(QLatin1Char('\n')))
        lines << l.trimmed();
    for (const QString &row : rtf.mid(first, last - first).split(QStringLiteral("\\row "))) {
        QStringList cells;
        // The row definition is skipped up to the first \pard, because its \cellx edges also
        // contain \cell and would be split as if they were cells.
        const qsizetype body = row.indexOf(QStringLiteral("\\pard"));
        for (const QString &cell : row.mid(body).split(QStringLiteral("\\cell")))
            cells << plain(cell).split(QLatin1Char('\n')).first();
        lines << joinedCells(cells);
    }
    for (const QString &l : plain(rtf.mid(last + 5)).split(QLatin1Char('\n')))
        lines << l.trimmed();
    return lines;
}

// The sheet as a spreadsheet reader reads it: shared strings, and numbers whose style's format shows a
// date turned from the serial number into the day.
QStringList xlsxLines(const QString &path)
{
    const QString strings = QString::fromUtf8(
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")}));
    const QString sheet = QString::fromUtf8(run(
        QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
    const QString styles = QString::fromUtf8(
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/styles.xml")}));
    QStringList shared;
    {
        // Cells point into this list by position, so each si element adds exactly one entry, even
        // an empty one. A string split into several formatted runs has several t elements, which
        // are joined.
        QXmlStreamReader x(strings);
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
        EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    }
    QHash<int, QString> formats;
    QList<int> xfFormats;
    {
        QXmlStreamReader x(styles);
        // A cell's style number is an index into cellXfs alone; xf elements also stand in
        // cellStyleXfs, and counting those would shift the indexes. Formats built into
        // spreadsheets need no numFmt entry and are then looked up as an empty text below.
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                formats.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                               x.attributes().value(QLatin1String("formatCode")).toString());
            if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) inXfs = true;
            if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) inXfs = false;
            if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
                xfFormats << x.attributes().value(QLatin1String("numFmtId")).toInt();
        }
    }
    QStringList lines;
    QXmlStreamReader x(sheet);
    QStringList cells;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("row")) cells.clear();
        if (x.isEndElement() && x.name() == QLatin1String("row")) lines << joinedCells(cells);
        if (!x.isStartElement() || x.name() != QLatin1String("c")) continue;
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        const int style = x.attributes().value(QLatin1String("s")).toInt();
        QString value;
        // Reads on to the end of this cell, so the outer loop continues with what follows it. A v
        // holds a stored value, a t the text of an inline string.
        while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")))
                value = x.readElementText();
        }
        if (type == QLatin1String("s")) {
            cells << shared.value(value.toInt()).split(QLatin1Char('\n')).first();
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            const QString format = formats.value(xfFormats.value(style));
            // A format with a year marks a date. Counting from 30 December 1899, serial 45387
            // gives 05/Apr/2024; floor drops a time of day held in the fraction.
            if (format.contains(QLatin1String("yy")))
                cells << QDate(1899, 12, 30)
                             .addDays(qint64(std::floor(value.toDouble())))
                             .toString(QStringLiteral("dd/MMM/yyyy"));
            else
                cells << value;
        } else {
            cells << value;
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return lines;
}

enum class Want { Text, Date, Number, Amount };
struct Expected {
    // Says which of the other members counts: text for Text, date for Date, value for Number and
    // Amount.
    Want want;
    QString text;
    QDate date;
    double value = 0;
};

const QRegularExpression &numberToken()
{
    // The characters barred on either side keep the parts of 05/04/2024 and digits inside a word
    // from being read as figures. In 1,550.00 Dr, group 1 is 1,550.00, group 2 the decimals 00 and
    // group 4 the side Dr.
    static const QRegularExpression re(
        QStringLiteral("(?<![\\w.,/])(-?\\d[\\d,]*(?:\\.(\\d+))?)( ?(Dr|Cr))?(?![\\w/])"));
    return re;
}

const QRegularExpression &dateToken()
{
    static const QRegularExpression re(QStringLiteral("(\\d\\d)/([A-Za-z]{3}|\\d\\d)/(\\d{4}|\\d\\d)"));
    return re;
}

QDate parsedDate(const QRegularExpressionMatch &m)
{
    const QString month = m.captured(2);
    // A month name gives 0 here and is looked up instead: Apr is at index 3, so month 4. An
    // unknown name ends as month 0, which makes the date invalid and equal to no real date.
    int mm = month.toInt();
    if (mm == 0)
        mm = QStringList{"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}
                 .indexOf(month.toLower()) +
             1;
    int year = m.captured(3).toInt();
    if (year < 100) year += 2000;
    return QDate(year, mm, m.captured(1).toInt());
}

// Whether the figure shown stands for the value: exports keep the decimals (an amount its paise, another
// number its three places); the text print and the PDF show at least two places, to which it must agree.
bool agrees(Output output, const Expected &e, const QRegularExpressionMatch &m)
{
    QString digits = m.captured(1);
    digits.remove(QLatin1Char(','));
    double shown = digits.toDouble();
    if (m.captured(4) == QLatin1String("Cr")) shown = -shown;
    const int places = int(m.captured(2).size());
    if (output == Output::Text || output == Output::Pdf) {
        if (places < 2) return false;
        // The value is rounded to the places shown, so the half-unit margin (0.005 at two places)
        // only takes up the inexactness of binary fractions.
        return std::fabs(shown - roundTo(e.value, places)) < 0.5 * std::pow(10.0, -places);
    }
    // The value itself must survive to this many places: a number 1.234 shown as 1.23 is off by
    // 0.004, more than the 0.0005 allowed. A workbook may store 1500 without decimals, so the
    // count of places is not asked of it.
    const int kept = e.want == Want::Amount ? 2 : 3;
    if (output != Output::Excel && places < std::min(kept, 2)) return false;
    return std::fabs(shown - roundTo(e.value, kept)) < 0.5 * std::pow(10.0, -kept);
}

bool lineHolds(Output output, const QString &line, const QList<Expected> &wanted, QString *why)
{
    // Each find moves pos behind it and the next search starts there, which is what enforces
    // column order. A text may skip over other content, but a date or a non-zero figure must be
    // the first one after pos.
    qsizetype pos = 0;
    for (const Expected &e : wanted) {
        if (e.want == Want::Text) {
            const qsizetype at = line.indexOf(e.text, pos);
            if (at < 0) {
                *why = QStringLiteral("text \"%1\" missing after %2").arg(e.text).arg(pos);
                return false;
            }
            pos = at + e.text.size();
            continue;
        }
        if (e.want == Want::Date) {
            const QRegularExpressionMatch m = dateToken().match(line, pos);
            if (!m.hasMatch() || parsedDate(m) != e.date) {
                *why = QStringLiteral("date %1 missing").arg(e.date.toString(Qt::ISODate));
                return false;
            }
            pos = m.capturedEnd();
            continue;
        }
        const QRegularExpressionMatch m = numberToken().match(line, pos);
        // A zero takes a figure only if that figure agrees. With 0 and then 250.50 wanted and only
        // 250.50 shown, pos stays put and the next column can still claim it.
        if (e.value == 0) {
            // A zero may be left blank.
            if (m.hasMatch() && agrees(output, e, m)) pos = m.capturedEnd();
            continue;
        }
        if (!m.hasMatch() || !agrees(output, e, m)) {
            *why = QStringLiteral("figure %1 shown as \"%2\"")
                       .arg(QString::number(e.value, 'f', 3), m.captured(0));
            return false;
        }
        pos = m.capturedEnd();
    }
    return true;
}

} // namespace

const QList<Output> &allOutputs()
{
    static const QList<Output> all{Output::Text, Output::Pdf, Output::Excel, Output::Html, Output::Rtf};
    return all;
}

const char *outputName(Output output)
{
    switch (output) {
    case Output::Text:
        return "text print";
    case Output::Pdf:
        return "PDF";
    case Output::Excel:
        return "Excel";
    case Output::Html:
        return "HTML";
    case Output::Rtf:
        return "RTF";
    }
    return "?";
}

QStringList readBack(Output output, ReportRequest &request, const QString &folder)
{
    // An earlier pass, such as that of expectEveryRecord, leaves the rows at their end.
    request.rs->moveFirst();
    LabelColl totals = LabelColl::build(request.columns);
    const QDir dir(folder);
    switch (output) {
    case Output::Text:
        return textLines(request, totals);
    case Output::Pdf: {
        const QString path = dir.filePath(QStringLiteral("readback.pdf"));
        writePdfColumnReport(request, totals, path);
        return QString::fromUtf8(
                   run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}))
            .split(QLatin1Char('\n'));
    }
    case Output::Excel:
        return xlsxLines(writeReportFile(request, totals, ExportKind::Excel,
                                         dir.filePath(QStringLiteral("readback.xlsx"))));
    case Output::Html:
        return htmlLines(fileText(writeReportFile(request, totals, ExportKind::Html,
                                                  dir.filePath(QStringLiteral("readback.html")))));
    case Output::Rtf:
        return rtfLines(fileText(
            writeReportFile(request, totals, ExportKind::Word, dir.filePath(QStringLiteral("readback.doc"))),
            true));
    }
    return {};
}

void expectEveryRecord(Output output, const QStringList &lines, ReportRequest &request)
{
    Recordset &rs = *request.rs;
    if (qEnvironmentVariableIsSet("DRAV_READBACK_DUMP"))
        std::cout << outputName(output) << ":\n" << lines.join(QLatin1Char('\n')).toStdString() << "\n";
    QList<bool> taken(lines.size(), false);
    int records = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++records;
        QList<Expected> wanted;
        QString label;
        for (const ReportColumn &col : request.columns) {
            const QVariant v = rs.value(col.varname.trimmed());
            switch (cellKind(col, rs)) {
            case CellKind::Serial:
                break;
            case CellKind::Date:
                if (isShownDate(v)) wanted << Expected{.want = Want::Date, .date = toDateTime(v).date()};
                break;
            case CellKind::Number:
                wanted << Expected{.want = isAmtType(columnFieldKind(col, rs)) ? Want::Amount : Want::Number,
                                   .value = toNumber(v)};
                break;
            case CellKind::Text: {
                QString t = textCellValue(col, rs).split(QStringLiteral("\r\n")).first().trimmed();
                if (output == Output::Text) t = QString::fromLatin1(t.toLatin1()); // the printer's code page
                if (t.isEmpty()) break;
                wanted << Expected{.want = Want::Text, .text = t};
                if (label.isEmpty()) label = t;
                break;
            }
            }
        }
        // Takes the first free line that holds the record. If none does, the message gives the
        // reason from the first free line containing the record's first text, since that is
        // probably its row.
        bool found = false;
        QString why;
        for (qsizetype i = 0; i < lines.size() && !found; ++i) {
            if (taken[i]) continue;
            QString reason;
            if (lineHolds(output, lines.at(i), wanted, &reason)) {
                taken[i] = found = true;
            } else if (!label.isEmpty() && lines.at(i).contains(label) && why.isEmpty()) {
                why = lines.at(i) + QStringLiteral(": ") + reason;
            }
        }
        EXPECT_TRUE(found) << outputName(output) << ": record " << records << " (" << label.toStdString()
                           << ") not read back; " << why.toStdString() << "\n"
                           << lines.join(QLatin1Char('\n')).toStdString();
    }
    // Without rows the loop would check nothing and the test would pass.
    EXPECT_GT(records, 0);
}

QStringList shownByASpreadsheet(const QString &xlsxPath, const QString &folder)
{
    const QString csv = QDir(folder).filePath(QStringLiteral("shown.txt"));
    // Removed first, so that after a failed conversion an older result is not read as this one's.
    QFile::remove(csv);
    run(QStringLiteral("ssconvert"),
        {QStringLiteral("--export-type=Gnumeric_stf:stf_assistant"), QStringLiteral("-O"),
         QStringLiteral("separator=| format=preserve quoting-mode=never"), xlsxPath, csv});
    return fileText(csv).split(QLatin1Char('\n'));
}

} // namespace drav::test
