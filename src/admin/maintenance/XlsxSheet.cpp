#include "admin/maintenance/XlsxSheet.h"

#include "core/AppError.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <xlsxwriter.h>
#include <zlib.h>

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

[[noreturn]] void unreadable(const QString &path, const QString &why)
{
    throw AppError(0, QStringLiteral("The workbook %1 cannot be read: %2").arg(path, why));
}

// The members of a workbook, read straight from the zip's central directory. QuaZip cannot share a process
// with libxlsxwriter (both export minizip's functions, and the writer would call QuaZip's), so the few
// lines of a reader live here.
class ZipMembers {
public:
    explicit ZipMembers(const QString &path) : m_path(path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) unreadable(path, QStringLiteral("it cannot be opened"));
        m_data = f.readAll();
        const qsizetype eocd = m_data.lastIndexOf(QByteArray("PK\x05\x06", 4));
        if (eocd < 0 || eocd + 22 > m_data.size())
            unreadable(path, QStringLiteral("it is not an .xlsx workbook"));
        const int count = u16(eocd + 10);
        qsizetype at = qsizetype(u32(eocd + 16));
        for (int i = 0; i < count; ++i) {
            if (at + 46 > m_data.size() || u32(at) != 0x02014b50)
                unreadable(path, QStringLiteral("it is damaged"));
            const int nameLen = u16(at + 28);
            Member m{int(u16(at + 10)), u32(at + 20), u32(at + 24), u32(at + 42)};
            m_members.insert(QString::fromUtf8(m_data.mid(at + 46, nameLen)), m);
            at += 46 + nameLen + u16(at + 30) + u16(at + 32);
        }
    }
    QByteArray read(const QString &name, bool required) const
    {
        const auto it = m_members.constFind(name);
        if (it == m_members.cend()) {
            if (required) unreadable(m_path, QStringLiteral("it holds no %1").arg(name));
            return {};
        }
        const qsizetype local = it->offset;
        if (local + 30 > m_data.size() || u32(local) != 0x04034b50)
            unreadable(m_path, QStringLiteral("it is damaged"));
        const qsizetype start = local + 30 + u16(local + 26) + u16(local + 28);
        if (start + qsizetype(it->packed) > m_data.size())
            unreadable(m_path, QStringLiteral("it is damaged"));
        const QByteArray packed = m_data.mid(start, it->packed);
        if (it->method == 0) return packed;
        if (it->method != 8) unreadable(m_path, QStringLiteral("%1 is packed in an unknown way").arg(name));
        QByteArray out(qsizetype(it->size), Qt::Uninitialized);
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) unreadable(m_path, QStringLiteral("zlib failed"));
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
        z.avail_in = uInt(packed.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END) unreadable(m_path, QStringLiteral("%1 is damaged").arg(name));
        return out;
    }

private:
    struct Member {
        int method;
        quint32 packed, size, offset;
    };
    quint32 u16(qsizetype at) const
    {
        return quint32(uchar(m_data[at])) | quint32(uchar(m_data[at + 1])) << 8;
    }
    quint32 u32(qsizetype at) const { return u16(at) | u16(at + 2) << 16; }
    QString m_path;
    QByteArray m_data;
    QHash<QString, Member> m_members;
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

// "BC12" -> column 55.
int columnOf(QStringView ref)
{
    int column = 0;
    for (const QChar c : ref) {
        if (!c.isLetter()) break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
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

SheetCells readXlsxSheet(const QString &path)
{
    const ZipMembers zip(path);
    const QStringList strings = sharedStrings(zip.read(QStringLiteral("xl/sharedStrings.xml"), false));
    QXmlStreamReader xml(zip.read(activeSheetPath(zip, path), true));
    SheetCells cells;
    int row = 0, column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            row = r > 0 ? r : row + 1;
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes at = xml.attributes();
            const int c = columnOf(at.value(QLatin1String("r")));
            column = c > 0 ? c : column + 1;
            const QString type = at.value(QLatin1String("t")).toString();
            QString value;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
                if (!xml.isStartElement()) continue;
                if (xml.name() == QLatin1String("v")) {
                    const QString raw = xml.readElementText();
                    if (type == QLatin1String("s"))
                        value = strings.value(raw.toInt());
                    else if (type == QLatin1String("b"))
                        value = raw == QLatin1String("1") ? "TRUE" : "FALSE";
                    else if (type.isEmpty() || type == QLatin1String("n"))
                        value = numberText(raw);
                    else
                        value = raw;
                } else if (xml.name() == QLatin1String("is"))
                    value = stringItem(xml);
            }
            if (!value.isEmpty()) cells.setCell(row, column, value);
        }
    }
    if (xml.hasError()) unreadable(path, xml.errorString());
    return cells;
}

void writeXlsxSheet(const QString &path, const SheetCells &cells)
{
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(name.constData());
    if (!book) throw AppError(0, QStringLiteral("The workbook %1 cannot be written").arg(path));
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
    if (workbook_close(book) != LXW_NO_ERROR)
        throw AppError(0, QStringLiteral("The workbook %1 cannot be written").arg(path));
}

} // namespace drav
