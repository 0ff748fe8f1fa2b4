#include "reports/outputs/XlsxReportWriter.h"

#include "core/AppError.h"
#include "core/startup/PrivateFiles.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <optional>
#include <xlsxwriter.h>

namespace drav {

struct XlsxReportWriter::Book {
    // The library's own part files, in a private folder beside the workbook (kept until it is closed).
    std::unique_ptr<QTemporaryDir> parts;
    QByteArray partsPath;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *bold = nullptr;
    lxw_format *shaded = nullptr;
    lxw_format *shadedBold = nullptr;
    lxw_format *wrap = nullptr;
    // Number formats made as cells ask for them, by format text, boldness and shade.
    QHash<QString, lxw_format *> numberFormats;
};

namespace {

// An amount as the report writes it ("1,234.50", "-12.00", "45.00 Dr"): its value, or nothing for any
// other text.
std::optional<double> amountValue(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!amount.match(t).hasMatch()) return std::nullopt;
    QString digits = t;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The digits before the point of the value as shown with its places.
int wholeDigits(double value, int places)
{
    const QString text = QString::number(std::fabs(value), 'f', places);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return int(dot < 0 ? text.size() : dot);
}

void check(lxw_error error, const QString &path)
{
    if (error != LXW_NO_ERROR)
        throw AppError(ErrGeneral, QStringLiteral("The report could not be written to %1: %2")
                                       .arg(path, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

QString spreadsheetNumberFormat(double value, int places, bool drCr, bool grouping, bool international)
{
    const QString decimals = places > 0 ? QStringLiteral(".") + QString(places, QLatin1Char('0')) : QString();
    QString whole = QStringLiteral("0");
    if (grouping) {
        const int digits = wholeDigits(value, places);
        if (international || digits <= 5) {
            whole = QStringLiteral("#,##0");
        } else {
            // Literal commas: a thousands separator groups by three. Two digits to each group above the
            // thousands, exactly as many groups as the number has, since a literal always shows.
            whole = QStringLiteral("##");
            for (int group = 1; group < (digits - 3 + 1) / 2; ++group)
                whole += QStringLiteral("\\,##");
            whole += QStringLiteral("\\,##0");
        }
    }
    const QString shown = whole + decimals;
    if (!drCr) return shown;
    return shown + QStringLiteral(" \"Dr\";") + shown + QStringLiteral(" \"Cr\";") + shown;
}

XlsxReportWriter::XlsxReportWriter(const QString &path) : m_book(std::make_unique<Book>()), m_path(path)
{
    // Written beside the target and moved over it at the end, so a failure keeps the earlier file.
    m_tmpPath = partFilePath(path);
    // The workbook is written into a file made private first (an existing file keeps its mode), so the
    // export is its user's alone whatever the umask.
    if (const FileMade made = makeEmptyPrivateFile(m_tmpPath); !made)
        throw AppError(ErrGeneral,
                       QStringLiteral("The report could not be written to %1: %2").arg(path, made.why));
    // The library reports no failed write of its own part files: they go beside the workbook, never to the
    // shared temporary folder, and the workbook is read back whole before it is kept.
    m_book->parts = makePartFolder(path);
    if (!m_book->parts) {
        QFile::remove(m_tmpPath);
        throw AppError(ErrGeneral, QStringLiteral("The report could not be written to %1.").arg(path));
    }
    m_book->partsPath = QFile::encodeName(m_book->parts->path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = m_book->partsPath.data();
    m_book->workbook = workbook_new_opt(QFile::encodeName(m_tmpPath).constData(), &options);
    if (!m_book->workbook) {
        QFile::remove(m_tmpPath);
        throw AppError(ErrGeneral, QStringLiteral("The report could not be written to %1.").arg(path));
    }
    m_book->sheet = workbook_add_worksheet(m_book->workbook, "Report");
    m_book->bold = workbook_add_format(m_book->workbook);
    format_set_bold(m_book->bold);
    m_book->shaded = workbook_add_format(m_book->workbook);
    format_set_bg_color(m_book->shaded, 0xE9E9E9);
    m_book->shadedBold = workbook_add_format(m_book->workbook);
    format_set_bg_color(m_book->shadedBold, 0xE9E9E9);
    format_set_bold(m_book->shadedBold);
    m_book->wrap = workbook_add_format(m_book->workbook);
    format_set_text_wrap(m_book->wrap);
}

XlsxReportWriter::~XlsxReportWriter()
{
    if (m_book->workbook) {
        // Not finished: the half-made file is not kept.
        workbook_close(m_book->workbook);
        QFile::remove(m_tmpPath);
    }
}

void XlsxReportWriter::flushLine()
{
    if (m_line.trimmed().isEmpty()) {
        m_line.clear();
        return;
    }
    worksheet_write_string(m_book->sheet, lxw_row_t(m_row++), 0, m_line.trimmed().toUtf8().constData(),
                           m_lineBold ? m_book->bold : nullptr);
    m_line.clear();
    m_lineBold = false;
}

void XlsxReportWriter::paraStart(int)
{
    flushLine();
}

void XlsxReportWriter::endPara()
{
    flushLine();
}

void XlsxReportWriter::printLine(const QString &text, int, bool lineBreak)
{
    bool bold = false;
    QString plain = stripBoldMarkers(text, &bold);
    plain.remove(QStringLiteral("@#"));
    plain.remove(QStringLiteral("<DOSFONT>"), Qt::CaseInsensitive);
    m_line += plain;
    m_lineBold = m_lineBold || bold;
    if (lineBreak) flushLine();
}

void XlsxReportWriter::tableStart(const QList<int> &columnChars)
{
    flushLine();
    for (int i = 0; i < columnChars.size(); ++i)
        worksheet_set_column(m_book->sheet, lxw_col_t(i), lxw_col_t(i), qMax(4, columnChars.at(i)) + 1.0,
                             nullptr);
}

void XlsxReportWriter::tableEnd()
{
    flushLine();
}

void XlsxReportWriter::rowStart()
{
    m_col = 0;
    m_inRow = true;
}

void XlsxReportWriter::rowEnd()
{
    ++m_row;
    m_inRow = false;
}

void XlsxReportWriter::cell(const TableCell &c)
{
    bool bold = false;
    const QString text = stripBoldMarkers(c.text, &bold).trimmed();
    const bool shaded = !c.backcol.isEmpty();
    lxw_format *format =
        shaded ? (bold ? m_book->shadedBold : m_book->shaded) : (bold ? m_book->bold : nullptr);
    if (text.contains(QLatin1Char('\n')) && !format) format = m_book->wrap;
    const lxw_row_t row = lxw_row_t(m_row);
    const lxw_col_t col = lxw_col_t(m_col);
    if (c.colspan > 1) {
        worksheet_merge_range(m_book->sheet, row, col, row, lxw_col_t(m_col + c.colspan - 1),
                              text.toUtf8().constData(), format);
        m_col += c.colspan;
        return;
    }
    if (!text.isEmpty() && c.value.isValid() && !c.numberFormat.isEmpty()) {
        lxw_format *typed = numberFormat(c.numberFormat, bold, shaded);
        if (c.value.typeId() == QMetaType::QDateTime || c.value.typeId() == QMetaType::QDate) {
            const QDateTime dt = c.value.toDateTime();
            lxw_datetime when{dt.date().year(), dt.date().month(),  dt.date().day(),
                              dt.time().hour(), dt.time().minute(), double(dt.time().second())};
            worksheet_write_datetime(m_book->sheet, row, col, &when, typed);
        } else {
            worksheet_write_number(m_book->sheet, row, col, c.value.toDouble(), typed);
        }
        ++m_col;
        return;
    }
    const std::optional<double> amount = c.asText || c.align != 1 ? std::nullopt : amountValue(text);
    if (text.isEmpty())
        worksheet_write_blank(m_book->sheet, row, col, format);
    else if (amount)
        worksheet_write_number(m_book->sheet, row, col, *amount, format);
    else
        worksheet_write_string(
            m_book->sheet, row, col,
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8().constData(), format);
    ++m_col;
}

lxw_format *XlsxReportWriter::numberFormat(const QString &format, bool bold, bool shaded)
{
    const QString key =
        format + QLatin1Char('\x1f') + QLatin1Char(bold ? 'B' : '-') + QLatin1Char(shaded ? 'S' : '-');
    if (lxw_format *made = m_book->numberFormats.value(key)) return made;
    lxw_format *f = workbook_add_format(m_book->workbook);
    format_set_num_format(f, format.toUtf8().constData());
    if (bold) format_set_bold(f);
    if (shaded) format_set_bg_color(f, 0xE9E9E9);
    m_book->numberFormats.insert(key, f);
    return f;
}

void XlsxReportWriter::finish()
{
    flushLine();
    lxw_workbook *book = m_book->workbook;
    m_book->workbook = nullptr;
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int systemErrno = errno;
    if (closed != LXW_NO_ERROR) {
        // The half-made part is not left behind; a write cut short is said as a full disk.
        QFile::remove(m_tmpPath);
        if (isDiskFullErrno(systemErrno)) throw AppError(ErrGeneral, fileDiskFullText(m_path));
        check(closed, m_path);
    }
    if (const FileMade made = replaceWithWrittenWorkbook(m_tmpPath, m_path); !made)
        throw AppError(ErrGeneral, made.why);
}

} // namespace drav
