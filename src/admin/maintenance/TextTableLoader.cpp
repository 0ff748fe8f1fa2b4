#include "admin/maintenance/TextTableLoader.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "core/rights/RightsTables.h"

#include <QSet>

namespace drav {

namespace {

const QLatin1String kValueEnd("}}");
const QLatin1String kRecordEnd("[[]]");

// Every piece that is followed by the separator; the text after the last one is dropped.
QStringList piecesBefore(const QString &text, QLatin1String separator)
{
    QStringList out = text.split(separator);
    out.removeLast();
    return out;
}

} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    // 0x80-0x9F differ from Latin-1; 0 marks the five bytes the code page leaves undefined.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const char16_t u = b >= 0x80 && b < 0xA0 && high[b - 0x80] ? high[b - 0x80] : char16_t(b);
        out.append(QChar(u));
    }
    return out;
}

std::optional<TableTextFile> parseTableText(const QByteArray &bytes)
{
    const QString text = decodeWindows1252(bytes);
    QStringList head;
    qsizetype pos = 0;
    while (head.size() < 3) {
        qsizetype lf = text.indexOf(u'\n', pos);
        // A file may end with the column line itself; an earlier end leaves no columns to fill.
        if (lf < 0 && head.size() == 2 && pos < text.size()) lf = text.size();
        if (lf < 0) return std::nullopt;
        QString line = text.mid(pos, lf - pos);
        if (line.endsWith(u'\r')) line.chop(1);
        head.append(line);
        pos = lf + 1;
    }
    if (head.at(0) != QLatin1String("108765447")) return std::nullopt;
    TableTextFile file;
    file.table = head.at(1).section(kValueEnd, 0, 0);
    file.columns = piecesBefore(head.at(2), kValueEnd);
    for (const QString &record : piecesBefore(text.mid(pos), kRecordEnd)) {
        if (record.trimmed().isEmpty() && !record.contains(u'\n')) continue;
        file.records.append(piecesBefore(record, kValueEnd));
    }
    return file;
}

QString tableTextTarget(const TableTextFile &file)
{
    const TableDef *def = SchemaRegistry::instance().table(file.table, TableScope::Main);
    if (!def || def->scope != TableScope::Main || !isPlainIdentifier(def->name)) return {};
    return def->name;
}

QString tableTextRefusal(const TableTextFile &file)
{
    const QString table = tableTextTarget(file);
    if (table.isEmpty()) return QStringLiteral("There is no table %1").arg(file.table);
    if (holdsUsersOrRights(table))
        return QStringLiteral("The table %1 holds the users or their rights: it cannot be loaded from a text "
                              "file.")
            .arg(table);
    return {};
}

int loadTableText(Connection &conn, const TableTextFile &file)
{
    if (const QString why = tableTextRefusal(file); !why.isEmpty()) throw AppError(0, why);
    const QString table = tableTextTarget(file);
    const TableDef *def = SchemaRegistry::instance().table(table, TableScope::Main);
    QSet<QString> seen;
    for (const QString &column : file.columns) {
        if (!def->column(column))
            throw AppError(0, QStringLiteral("Table %1 has no column %2").arg(table, column));
        if (seen.contains(foldName(column)))
            throw AppError(0, QStringLiteral("Column %1 is named twice").arg(column));
        seen.insert(foldName(column));
    }
    for (qsizetype i = 0; i < file.records.size(); ++i) {
        const qsizetype values = file.records.at(i).size();
        if (values > file.columns.size())
            throw AppError(0, QStringLiteral("Record %1 has more values than there are columns").arg(i + 1));
        if (values == 0) throw AppError(0, QStringLiteral("Record %1 holds no value").arg(i + 1));
    }
    Transaction t(conn);
    conn.execute(QStringLiteral("delete from ") + conn.dialect().quoteIdent(table));
    int rows = 0;
    for (qsizetype i = 0; i < file.records.size(); ++i) {
        UpdateCollection cols;
        const QStringList &values = file.records.at(i);
        for (qsizetype v = 0; v < values.size(); ++v)
            addUpdCol(cols, file.columns.at(v), values.at(v));
        try {
            rows += writeTableRow(table, WriteMode::Insert, cols, {}, &conn);
        } catch (const std::exception &e) {
            throw AppError(0, QStringLiteral("Record %1 cannot be inserted: %2")
                                  .arg(QString::number(i + 1), QString::fromUtf8(e.what())));
        }
    }
    t.commit();
    return rows;
}

} // namespace drav
