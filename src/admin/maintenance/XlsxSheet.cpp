#include "admin/maintenance/XlsxSheet.h"

#include "core/AppError.h"
#include "core/startup/PrivateFiles.h"
#include "core/util/ZipReading.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cerrno>
#include <new>
#include <xlsxwriter.h>
#include <zip.h>

namespace drav {

int SheetCells::columnCount() const
{
    qsizetype widest = 0;
    for (const QStringList &row : rows)
        widest = std::max(widest, row.size());
    return int(widest);
}

QString SheetCells::cell(int row, int column) const
{
    if (row < 1 || row > rows.size() || column < 1) return {};
    const QStringList &cells = rows.at(row - 1);
    return column <= cells.size() ? cells.at(column - 1) : QString();
}

void SheetCells::setCell(int row, int column, const QString &text)
{
    if (row < 1 || column < 1) return;
    while (rows.size() < row)
        rows.append(QStringList());
    QStringList &cells = rows[row - 1];
    while (cells.size() < column)
        cells.append(QString());
    cells[column - 1] = text;
}

namespace {

qint64 cellKey(int row, int column)
{
    return qint64(row) * (kMaxSheetColumns + 1) + column;
}

} // namespace

QString SheetCells::unreadCell(int row, int column) const
{
    return unread.value(cellKey(row, column));
}

void SheetCells::setUnread(int row, int column, const QString &what)
{
    if (row >= 1 && column >= 1) unread.insert(cellKey(row, column), what);
}

QString cellName(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

namespace {

[[noreturn]] void unreadable(const QString &path, const QString &why)
{
    throw AppError(0, QStringLiteral("The workbook %1 cannot be read: %2").arg(path, why));
}

// The members of a workbook, read through libzip (QuaZip cannot share a process with libxlsxwriter: both
// export minizip's functions; libzip's names are its own). A member is read in pieces and never past
// kMaxWorkbookMember, whatever size the zip declares, so a small hostile file cannot take the memory; its
// CRC and size are checked at its end.
class ZipMembers {
public:
    explicit ZipMembers(const QString &path) : m_path(path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip)
            unreadable(path, error == ZIP_ER_NOENT || error == ZIP_ER_OPEN
                                 ? QStringLiteral("it cannot be opened")
                                 : QStringLiteral("it is not an .xlsx workbook"));
    }
    ~ZipMembers() { zip_discard(m_zip); }
    ZipMembers(const ZipMembers &) = delete;
    ZipMembers &operator=(const ZipMembers &) = delete;

    QByteArray read(const QString &name, bool required) const
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
        if (index < 0) {
            if (required) unreadable(m_path, QStringLiteral("it holds no %1").arg(name));
            return {};
        }
        QByteArray out;
        bool tooLarge = false;
        const ZipMemberRead read =
            readZipMember(m_zip, zip_uint64_t(index), [&](const char *data, qint64 size) {
                tooLarge = out.size() + size > kMaxWorkbookMember;
                if (tooLarge) return false;
                out.append(data, qsizetype(size));
                return true;
            });
        if (read == ZipMemberRead::Unopened)
            unreadable(m_path, QStringLiteral("%1 is damaged or packed in an unknown way").arg(name));
        if (tooLarge)
            unreadable(
                m_path,
                QStringLiteral("%1 unpacks to more than %2 MB").arg(name).arg(kMaxWorkbookMember >> 20));
        if (read != ZipMemberRead::Whole) unreadable(m_path, QStringLiteral("%1 is damaged").arg(name));
        return out;
    }

private:
    QString m_path;
    zip_t *m_zip = nullptr;
};

// The text of an <si> or <is> element: its <t> pieces joined, phonetic runs left out.
QString stringItem(QXmlStreamReader &xml)
{
    const QString end = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh"))
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == QLatin1String("rPh"))
            --phonetic;
        else if (xml.isStartElement() && xml.name() == QLatin1String("t") && phonetic == 0)
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return text;
}

QStringList sharedStrings(const QByteArray &data)
{
    QStringList out;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) out.append(stringItem(xml));
    }
    return out;
}

// "BC12" -> column 55; 0 when the reference names no column, -1 past the sheet's last column (no overflow
// however many letters).
int columnOf(QStringView ref)
{
    int column = 0;
    for (const QChar c : ref) {
        const char16_t u = QChar::toUpper(c.unicode());
        if (u < u'A' || u > u'Z') break;
        column = column * 26 + (u - u'A' + 1);
        if (column > kMaxSheetColumns) return -1;
    }
    return column;
}

QString numberText(const QString &raw)
{
    bool ok = false;
    const double v = raw.toDouble(&ok);
    return ok ? QString::number(v, 'g', 15) : raw;
}

// The worksheet file of the active sheet (the first when the workbook names none).
QString activeSheetPath(const ZipMembers &zip, const QString &path)
{
    QXmlStreamReader book(zip.read(QStringLiteral("xl/workbook.xml"), true));
    int active = 0;
    QStringList ids;
    while (!book.atEnd()) {
        book.readNext();
        if (!book.isStartElement()) continue;
        if (book.name() == QLatin1String("workbookView"))
            active = book.attributes().value(QLatin1String("activeTab")).toInt();
        else if (book.name() == QLatin1String("sheet")) {
            for (const QXmlStreamAttribute &a : book.attributes())
                if (a.name() == QLatin1String("id")) ids.append(a.value().toString());
        }
    }
    if (ids.isEmpty()) unreadable(path, QStringLiteral("it has no sheet"));
    const QString id = ids.value(active, ids.first());
    QXmlStreamReader rels(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), true));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship") &&
            rels.attributes().value(QLatin1String("Id")) == id) {
            QString target = rels.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(u'/')) return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    unreadable(path, QStringLiteral("its sheet %1 is missing").arg(id));
}

} // namespace

namespace {

SheetCells readSheetCells(const QString &path)
{
    const ZipMembers zip(path);
    const QStringList strings = sharedStrings(zip.read(QStringLiteral("xl/sharedStrings.xml"), false));
    QXmlStreamReader xml(zip.read(activeSheetPath(zip, path), true));
    SheetCells cells;
    int widest = 0;
    int row = 0, column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const qint64 r = xml.attributes().value(QLatin1String("r")).toLongLong(&ok);
            const qint64 next = ok && r > 0 ? r : qint64(row) + 1;
            if (next > kMaxSheetRows)
                unreadable(path, QStringLiteral("its row %1 lies past the last row of a sheet (%2)")
                                     .arg(next)
                                     .arg(kMaxSheetRows));
            row = int(next);
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes at = xml.attributes();
            const QStringView ref = at.value(QLatin1String("r"));
            const int c = columnOf(ref);
            const qint64 next = c > 0 ? c : qint64(column) + 1;
            if (c < 0 || next > kMaxSheetColumns)
                unreadable(path, QStringLiteral("its cell %1 lies past the last column of a sheet (%2)")
                                     .arg(ref.isEmpty() ? QString::number(next) : ref.left(20).toString())
                                     .arg(kMaxSheetColumns));
            column = int(next);
            const QString type = at.value(QLatin1String("t")).toString();
            QString value;
            bool formula = false;
            bool hasValue = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
                if (!xml.isStartElement()) continue;
                if (xml.name() == QLatin1String("f")) {
                    formula = true;
                } else if (xml.name() == QLatin1String("v")) {
                    const QString raw = xml.readElementText();
                    // An empty result is a value only for a formula that gives text.
                    hasValue = !raw.isEmpty() || type == QLatin1String("str");
                    if (type == QLatin1String("s"))
                        value = strings.value(raw.toInt());
                    else if (type == QLatin1String("b"))
                        value = raw == QLatin1String("1") ? "TRUE" : "FALSE";
                    else if (type.isEmpty() || type == QLatin1String("n"))
                        value = numberText(raw);
                    else
                        value = raw;
                } else if (xml.name() == QLatin1String("is")) {
                    hasValue = true;
                    value = stringItem(xml);
                }
            }
            // Many generators leave a formula's result for the spreadsheet program to work out; an error
            // result is no value either. Such a cell reads as empty, and says why to whoever reads it.
            QString unread;
            if (formula && !hasValue)
                unread = QStringLiteral("is a formula without its value");
            else if (type == QLatin1String("e"))
                unread = QStringLiteral("holds the error ") + value;
            if (!unread.isEmpty()) value.clear();
            if ((value.isEmpty() && unread.isEmpty()) || row < 1) continue;
            // The used range is a rectangle to the forms that show it: its area counts against the limit
            // before a far cell makes it.
            const qint64 rows = std::max<qint64>(cells.rows.size(), row);
            const qint64 width = std::max<qint64>(widest, column);
            if (rows * width > kMaxSheetCells)
                unreadable(path, QStringLiteral("its used range of %1 rows and %2 columns is larger than an "
                                                "import takes (%3 cells)")
                                     .arg(rows)
                                     .arg(width)
                                     .arg(kMaxSheetCells));
            widest = int(width);
            cells.setCell(row, column, value);
            if (!unread.isEmpty()) cells.setUnread(row, column, unread);
        }
    }
    if (xml.hasError()) unreadable(path, xml.errorString());
    return cells;
}

} // namespace

SheetCells readXlsxSheet(const QString &path)
{
    try {
        return readSheetCells(path);
    } catch (const std::bad_alloc &) {
        // Whatever slipped past the limits ends here, as a message, not as the end of the program with
        // the unsaved work of its other windows.
        unreadable(path, QStringLiteral("it needs more memory than this computer has free"));
    }
}

void writeXlsxSheet(const QString &path, const SheetCells &cells)
{
    // Written into a private part file beside the target and moved over it when it reads back whole: the
    // sheet holds the shop's rows, and the writer would give a new file the umask's mode and an older one its
    // own. Its own parts go to a private folder beside it, never to the shared temporary folder.
    const QString part = partFilePath(path);
    const QString refused = QStringLiteral("The workbook %1 cannot be written").arg(path);
    const std::unique_ptr<QTemporaryDir> parts = makePartFolder(path);
    if (!parts || !makeEmptyPrivateFile(part)) throw AppError(0, refused);
    QByteArray partsPath = QFile::encodeName(parts->path());
    lxw_workbook_options options{};
    options.tmpdir = partsPath.data();
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(part).constData(), &options);
    if (!book) {
        QFile::remove(part);
        throw AppError(0, refused);
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < cells.rowCount(); ++r) {
        const QStringList &row = cells.rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const QString &text = row.at(c);
            if (text.isEmpty()) continue;
            // Only a number as the sheet showed it goes back as one: a code such as "007" stays text.
            bool number = false;
            const double v = text.toDouble(&number);
            if (number && QString::number(v, 'g', 15) == text)
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v, nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
        }
    }
    errno = 0;
    if (workbook_close(book) != LXW_NO_ERROR) {
        const int systemErrno = errno;
        QFile::remove(part);
        throw AppError(0, isDiskFullErrno(systemErrno) ? fileDiskFullText(path) : refused);
    }
    if (const FileMade made = replaceWithWrittenWorkbook(part, path); !made) throw AppError(0, made.why);
}

} // namespace drav
