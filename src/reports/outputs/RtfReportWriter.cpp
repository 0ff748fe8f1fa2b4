/*
 * Turns the calls of the table walk into RTF, written line by line to a save file or, without a
 * path, gathered in memory. Cells are held back until their row ends, because RTF wants the right
 * edges of a row before its contents. The column widths taken at the table's start serve the rows
 * after it, so that call comes first. Finishing closes the outermost brace and then commits the
 * file.
 */
#include "reports/outputs/RtfReportWriter.h"

#include "core/AppError.h"
#include "core/util/FileWriting.h"

namespace drav {

namespace {

// A column of 8 characters becomes 8 * 125 = 1000 twips wide.
constexpr int kTwipsPerChar = 125;

QString alignWord(int align)
{
    switch (align) {
    case 1:
        return QStringLiteral("\\qr");
    case 2:
        return QStringLiteral("\\qc");
    default:
        return QStringLiteral("\\ql");
    }
}

} // namespace

RtfReportWriter::RtfReportWriter(const QString &path) : m_path(path)
{
    if (!path.isEmpty()) m_file = openReportFile(path);
    // The outer brace opened here stays open until finish() closes it. The second colour, 233 in
    // each part, is the shade that \clcbpat2 picks in rowEnd().
    write(QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deflangfe1033{\\fonttbl{\\f0\\froman\\fprq2\\"
        "fcharset0 Arial;}}{\\colortbl ;\\red0\\green0\\blue0;\\red233\\green233\\blue233;}"
        "\\viewkind4\\uc1"));
}

RtfReportWriter::~RtfReportWriter() = default;

void RtfReportWriter::write(const QString &line)
{
    // Report text has passed through rtfText() and is plain ASCII by now, so toLatin1() loses
    // nothing.
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (m_file)
        m_file->write(bytes);
    else
        m_out += bytes;
}

QString RtfReportWriter::rtfText(const QString &text)
{
    bool bold = false;
    const QString plain = stripBoldMarkers(text, &bold);
    QString out;
    for (int i = 0; i < plain.size(); ++i) {
        const QChar ch = plain.at(i);
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            out += QLatin1Char('\\') + ch;
        } else if (ch == QLatin1Char('\r')) {
            continue;
        } else if (ch == QLatin1Char('\n')) {
            out += QStringLiteral("\\line ");
        } else if (ch.unicode() < 32) {
            continue;
        } else if (ch.unicode() > 126) {
            out += QStringLiteral("\\u%1?").arg(int(qint16(ch.unicode())));
        } else {
            out += ch;
        }
    }
    return bold ? QStringLiteral("{\\b ") + out + QStringLiteral("}") : out;
}

void RtfReportWriter::paraStart(int align)
{
    write(align >= 0 && align <= 2 ? QStringLiteral("\\pard") + alignWord(align) + QLatin1Char(' ')
                                   : QStringLiteral("\\pard "));
}

void RtfReportWriter::endPara()
{
    write(QStringLiteral("\\par "));
}

void RtfReportWriter::printLine(const QString &text, int, bool lineBreak)
{
    QString line = text;
    line.remove(QStringLiteral("@#"));
    line.remove(QStringLiteral("<DOSFONT>"), Qt::CaseInsensitive);
    write(rtfText(line) + (lineBreak ? QStringLiteral("\\line") : QString()));
}

void RtfReportWriter::tableStart(const QList<int> &columnChars)
{
    m_twips.clear();
    for (int chars : columnChars)
        m_twips << qMax(1, chars) * kTwipsPerChar;
}

void RtfReportWriter::tableEnd()
{
    write(QStringLiteral("\\pard "));
}

void RtfReportWriter::rowStart()
{
    m_cells.clear();
}

void RtfReportWriter::rowEnd()
{
    // The row definition: each cell's right edge, summed from the left; a spanning cell takes its columns.
    QString def = QStringLiteral("\\trowd\\trgaph60");
    int edge = 0, col = 0;
    for (const TableCell &c : m_cells) {
        const int span = c.colspan > 1 ? c.colspan : 1;
        // Columns of 10 and 5 characters end at 1250 and 1875 twips; one cell spanning both gets
        // the single edge 1875. A column without a known width counts as 10 characters.
        for (int i = 0; i < span; ++i, ++col)
            edge += col < m_twips.size() ? m_twips.at(col) : 10 * kTwipsPerChar;
        if (!c.backcol.isEmpty()) def += QStringLiteral("\\clcbpat2");
        def += QStringLiteral("\\cellx") + QString::number(edge);
    }
    write(def);
    for (const TableCell &c : m_cells)
        write(QStringLiteral("\\pard\\intbl") + alignWord(c.align) + QLatin1Char(' ') + rtfText(c.text) +
              QStringLiteral("\\cell"));
    write(QStringLiteral("\\row "));
    m_cells.clear();
}

void RtfReportWriter::cell(const TableCell &c)
{
    m_cells << c;
}

void RtfReportWriter::finish()
{
    write(QStringLiteral("\\par}"));
    if (!m_file) return;
    if (const FileMade made = commitWhole(*m_file); !made) throw AppError(ErrGeneral, made.why);
}

} // namespace drav
