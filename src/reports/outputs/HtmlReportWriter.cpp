#include "reports/outputs/HtmlReportWriter.h"

#include "core/AppError.h"
#include "core/startup/PrivateFiles.h"

namespace drav {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(kCrLf, QStringLiteral("<BR>"));
    return out;
}

QString number(double x)
{
    return QString::number(x, 'g', 15);
}

} // namespace

QString stripBoldMarkers(const QString &text, bool *bold)
{
    const bool has = text.contains(kBoldOn, Qt::CaseInsensitive) ||
                     text.contains(kBoldOff, Qt::CaseInsensitive) || text.contains(kWideOn);
    if (bold) *bold = has;
    if (!has) return text;
    QString out = text;
    out.remove(kBoldOn, Qt::CaseInsensitive);
    out.remove(kBoldOff, Qt::CaseInsensitive);
    out.remove(kWideOn);
    return out;
}

std::unique_ptr<QSaveFile> openReportFile(const QString &path)
{
    PrivateFile opened = openPrivateFile(path);
    if (!opened.file)
        throw AppError(ErrGeneral,
                       QStringLiteral("The report could not be written to %1: %2").arg(path, opened.why));
    return std::move(opened.file);
}

HtmlReportWriter::HtmlReportWriter(const QString &path) : m_path(path)
{
    if (!path.isEmpty()) m_file = openReportFile(path);
    // The charset is named: without it a spreadsheet program reads the UTF-8 bytes of "₹" as Latin-1.
    for (const char *line :
         {"<HTML>", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", "<style>",
          "<!--table", "br", "    {mso-data-placement:same-cell;}", ".xl34", "{mso-style-parent:style0;",
          "mso-number-format:\"\\@\";", "mso-pattern:auto none;", "white-space:normal;}", "-->", "</style>",
          "<TITLE> </TITLE>", "<BODY>"})
        write(QString::fromLatin1(line));
}

HtmlReportWriter::~HtmlReportWriter() = default;

void HtmlReportWriter::write(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (m_file)
        m_file->write(bytes);
    else
        m_out += bytes;
}

QString HtmlReportWriter::alignAttr(int align)
{
    switch (align) {
    case 0:
        return QStringLiteral(" Align=left ");
    case 1:
        return QStringLiteral(" Align=RIGHT ");
    case 2:
        return QStringLiteral(" Align=Center ");
    default:
        return {};
    }
}

QString HtmlReportWriter::boldTags(const QString &text)
{
    bool bold = false;
    const QString plain = stripBoldMarkers(text, &bold);
    return bold ? QStringLiteral("<B>") + plain + QStringLiteral(" </B>") : plain;
}

void HtmlReportWriter::paraStart(int align)
{
    write(QStringLiteral("<P ") + alignAttr(align) + QStringLiteral(">"));
}

void HtmlReportWriter::endPara()
{
    write(QStringLiteral("</P>"));
}

void HtmlReportWriter::printLine(const QString &text, int fontSize, bool lineBreak)
{
    QString line = text;
    line.remove(QStringLiteral("@#"));
    if (fontSize > 0) write(QStringLiteral("<font size=") + QString::number(fontSize) + QStringLiteral(" >"));
    const bool dosFont = line.contains(QStringLiteral("<DOSFONT>"), Qt::CaseInsensitive);
    line.remove(QStringLiteral("<DOSFONT>"));
    line = boldTags(escaped(line));
    if (dosFont)
        line =
            QStringLiteral("<span style='font-family:\"Courier New\"'>") + line + QStringLiteral(" </span>");
    if (lineBreak) line += QStringLiteral("<BR>");
    write(line);
    if (fontSize > 0) write(QStringLiteral("</font>"));
}

void HtmlReportWriter::tableStart(const QList<int> &)
{
    write(QStringLiteral("<TABLE  >"));
}

void HtmlReportWriter::tableEnd()
{
    write(QStringLiteral("</TABLE>"));
}

void HtmlReportWriter::rowStart()
{
    write(QStringLiteral("<TR>"));
}

void HtmlReportWriter::rowEnd()
{
    write(QStringLiteral("</TR> \r\n"));
}

QString HtmlReportWriter::cellLine(const TableCell &c)
{
    QString align = alignAttr(c.align);
    QString open, close;
    if (!c.fontName.trimmed().isEmpty()) {
        open = QStringLiteral("<font face=\"") + c.fontName.toHtmlEscaped() + QStringLiteral("\">");
        close = QStringLiteral("</font>");
    }
    const QString text = boldTags(open + QLatin1Char(' ') + escaped(c.text) + QLatin1Char(' ') + close);
    if (c.asText) align += QStringLiteral(" class=xl34 ");
    const QString span =
        c.colspan != -1 ? QStringLiteral(" colspan=\"") + QString::number(c.colspan) + QStringLiteral("\" ")
                        : QString();
    if (c.perc == -1)
        return QStringLiteral("<TD ") + align + QLatin1Char(' ') + c.backcol + span + QStringLiteral(" >") +
               text + QStringLiteral("</TD>");
    const QString n = number(c.perc);
    return QStringLiteral("<TD ") + align + span + QLatin1Char(' ') + c.backcol +
           QStringLiteral(" style=\"WIDTH: ") + n +
           (c.colInPerc ? QStringLiteral("%") : QStringLiteral("px")) + QStringLiteral("\" width=\"") + n +
           (c.colInPerc ? QStringLiteral("%") : QString()) + QStringLiteral("\" >") + text +
           QStringLiteral("</TD>");
}

void HtmlReportWriter::cell(const TableCell &c)
{
    write(cellLine(c));
}

void HtmlReportWriter::finish()
{
    write(QStringLiteral("</BODY>"));
    write(QStringLiteral("</HTML>"));
    if (!m_file) return;
    if (const FileMade made = commitWhole(*m_file); !made) throw AppError(ErrGeneral, made.why);
}

} // namespace drav
