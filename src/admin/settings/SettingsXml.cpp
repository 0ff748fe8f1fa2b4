/*
 * Writes settings tables to an XML file and loads such a file back into the database. Export goes
 * from a recordset through valueText and escaped into one text, written to disk only when
 * complete. Import has two stages: readSettingsXml turns the file into XmlTable values without
 * touching the database, then importXmlTable or importXmlTables replaces the tables' rows inside a
 * transaction. Both directions leave out secret columns and the secret rows of systun, so a file
 * neither reveals them nor overwrites them.
 */
#include "admin/settings/SettingsXml.h"

#include "core/AppError.h"
#include "core/SentenceText.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/PrivateFiles.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

namespace drav {

namespace {

// Used for writing and for reading, so both sides must change together. It carries whole seconds
// and no time zone, as in 2024-03-05T14:07:09.
const QString kDateForm = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// The ADO type code of a column kind, as older files carry it.
int adoType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number:
        return 5;
    case ColumnKind::Amount:
        return 6;
    case ColumnKind::Date:
        return 135;
    case ColumnKind::Memo:
        return 203;
    case ColumnKind::Blob:
        return 205;
    case ColumnKind::Text:
        break;
    }
    // Also the answer for a kind the switch does not name. The code is only written:
    // readSettingsXml ignores the Type attribute, and import goes by the registered column
    // instead.
    return 202;
}

// XML 1.0 has no way to hold most control characters, not even as a numeric reference, so escaping
// cannot help and export has to refuse them. Tab, line feed and carriage return are the exceptions
// below 0x20. The test sees UTF-16 units, so a character outside the basic plane passes as its two
// halves.
bool xmlCarries(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20) return u == 0x09 || u == 0x0A || u == 0x0D;
    return u != 0xFFFE && u != 0xFFFF;
}

// Each character is looked at once, so the "&" of an entity just written is not escaped again. As
// an attribute "O'Neil & Co" becomes "O&apos;Neil &amp; Co". Double quotes stay as they are
// because the export puts its attributes in single quotes.
QString escaped(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        // A parser turns a bare carriage return into a line feed, so it is written as a reference
        // to survive the round trip. Tabs and line feeds need the same only in attributes, where a
        // parser would turn them into blanks.
        case '\r':
            out += QLatin1String("&#13;");
            break;
        case '\'':
            out += attribute ? QLatin1String("&apos;") : QLatin1String("'");
            break;
        case '\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        case '\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Expects a value that is not NULL; the export writes NULL as an attribute before it gets here.
QString valueText(const QVariant &v, ColumnKind kind)
{
    if (isDateType(kind)) return v.toDateTime().toString(kDateForm);
    // Plain decimals, never an exponent ("1e+15"), and the shortest digits that read back as the same
    // number: fifteen significant digits would write 99999999999999.99 as 100000000000000.
    if (isNumType(kind)) return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    return v.toString();
}

bool isSystunTable(const QString &name)
{
    return name.trimmed().compare(QLatin1String("systun"), Qt::CaseInsensitive) == 0;
}

// Throws for a table the registry does not know, so callers can use the definition without testing
// it. The definition decides which columns count as secret or missing.
const TableDef &receivingTable(Connection &conn, const QString &name)
{
    const QString checked = checkedTable(name.trimmed(), conn);
    const TableDef *def = SchemaRegistry::instance().table(checked, TableScope::Main);
    if (!def) throw AppError(ErrGeneral, QStringLiteral("Unknown table ") + name);
    return *def;
}

} // namespace

const QStringList &systemSettingsTables()
{
    static const QStringList tables = {QStringLiteral("systun"), QStringLiteral("TAGMEMO"),
                                       QStringLiteral("pageset"), QStringLiteral("billpos")};
    return tables;
}

// The first row stands for the whole table. That fits files written here, because the export
// writes a NULL column as an element too, so the rows of a table name the same fields.
QStringList XmlTable::fieldNames() const
{
    QStringList names;
    if (!rows.isEmpty())
        for (const XmlField &f : rows.first())
            names << f.name;
    return names;
}

// The document is built in memory and written in one go at the end, so an unknown table or a
// character XML cannot hold stops the export before the file is touched.
void exportSettingsXml(Connection &conn, const QStringList &tables, const QString &path)
{
    if (tables.isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("Please select atleast one table in export"));
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tables>\r\n");
    for (const QString &name : tables) {
        const TableDef &def = receivingTable(conn, name);
        OpenOptions o;
        o.conn = &conn;
        const Recordset rs =
            openRecordset(QStringLiteral("select * from ") + checkedTable(name.trimmed(), conn), {}, o);
        // A table without rows gets no element at all, so a reader of the file cannot tell it from
        // one that was not chosen.
        if (rs.isEmpty()) continue;
        const int codeCol = isSystunTable(name) ? rs.fieldIndex(QStringLiteral("code")) : -1;
        text += QStringLiteral("<Table Name='") + escaped(name.trimmed(), true) + QStringLiteral("'>\r\n");
        int id = 0;
        for (int r = 0; r < rs.recordCount(); ++r) {
            // Skipped before the id is raised, so the ids in the file run on without gaps that
            // would show where a secret row was.
            if (codeCol >= 0 && isSecretSetting(rs.valueAt(r, codeCol).toString())) continue;
            QString line = QStringLiteral("<Row id='%1'>").arg(++id);
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const FieldInfo &f = rs.field(c);
                const ColumnDef *col = def.column(f.name);
                if (f.kind == ColumnKind::Blob || (col && col->secret)) continue;
                const QVariant &v = rs.valueAt(r, c);
                line += QStringLiteral("<Fld Name='") + escaped(f.name, true) + QStringLiteral("' Type='") +
                        QString::number(adoType(f.kind)) + QLatin1Char('\'');
                // NULL and an empty text must stay apart: NULL becomes an element with Null='Y'
                // and no content, an empty text an element with nothing between its tags.
                if (v.isNull()) {
                    line += QStringLiteral(" Null='Y'/>");
                    continue;
                }
                const QString value = valueText(v, f.kind);
                for (QChar ch : value)
                    if (!xmlCarries(ch))
                        throw AppError(ErrGeneral,
                                       QStringLiteral("Table %1, column %2 holds a character (code %3) that "
                                                      "an XML file cannot carry; nothing was exported.")
                                           .arg(name.trimmed(), f.name)
                                           .arg(int(ch.unicode())));
                line += QLatin1Char('>') + escaped(value, false) + QStringLiteral("</Fld>");
            }
            text += line + QStringLiteral("</Row>\r\n");
        }
        text += QStringLiteral("</Table>\r\n");
    }
    text += QStringLiteral("</Tables>\r\n");
    if (const FileMade made = writePrivateFile(path, text.toUtf8()); !made)
        throw AppError(ErrGeneral, QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + made.why);
}

// Elements below Tables are told apart by depth, not by name: 2 is a table, 3 a row and 4 a field.
// Well-formed XML without a Tables element gives an empty list and no error.
QList<XmlTable> readSettingsXml(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(ErrGeneral, QStringLiteral("Please select the correct file"));
    const QByteArray bytes = file.readAll();
    // Files of older releases carry no declaration and were written in the Windows code page.
    QXmlStreamReader xml(bytes.startsWith("<?xml") ? bytes : QString::fromLatin1(bytes).toUtf8());
    QList<XmlTable> tables;
    int depth = 0;
    bool inTables = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("Tables")) {
                inTables = true;
            } else if (inTables && depth == 2) {
                tables.append(XmlTable{xml.attributes().value(QLatin1String("Name")).toString(), {}});
            } else if (inTables && depth == 3 && !tables.isEmpty()) {
                tables.last().rows.append(QList<XmlField>());
            } else if (inTables && depth == 4 && !tables.isEmpty() && !tables.last().rows.isEmpty()) {
                XmlField f;
                f.name = xml.attributes().value(QLatin1String("Name")).toString();
                f.isNull = xml.attributes().value(QLatin1String("Null")) == QLatin1String("Y");
                // Moves the reader on to the field's end element, so both attributes have to be
                // read before it. Text inside nested elements is joined into the value rather than
                // treated as an error.
                f.value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth; // readElementText consumed the end element
                tables.last().rows.last().append(f);
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // An error also ends the loop above, so this check is what keeps a half-read list from being
    // returned.
    if (xml.hasError()) throw AppError(ErrGeneral, QStringLiteral("XML not in correct format"));
    return tables;
}

// Turns a field's text into a value for its column. NULL becomes an invalid QVariant, and a date
// in the export's form is taken directly; everything else, including a date written another way,
// goes through fittedValue. A refusal there is thrown as an AppError.
QVariant xmlFieldValue(const XmlField &f, const ColumnDef &col, const ValuePlace &where)
{
    if (f.isNull) return {};
    if (isDateType(col.kind)) {
        const QDateTime d = QDateTime::fromString(f.value.trimmed(), kDateForm);
        if (d.isValid()) return d;
    }
    // An empty element reads as a null text; it stands for an empty value, not for NULL.
    const Result<QVariant> fitted = fittedValue(f.value.isNull() ? QStringLiteral("") : f.value, col, where);
    if (!fitted) throw AppError(ErrGeneral, fitted.error());
    return *fitted;
}

// Names the place of a value for error messages. The row index counts from 0 but is shown from 1,
// so index 0 with "ABC" in its first field reads "row 1 (ABC)". The index must lie within the
// table's rows.
ValuePlace xmlRowPlace(const XmlTable &table, int row)
{
    const QList<XmlField> &fields = table.rows.at(row);
    const QString first = fields.isEmpty() ? QString() : fields.first().value.trimmed();
    return {table.name.trimmed(), QStringLiteral("row %1 (%2)").arg(row + 1).arg(first)};
}

// Guards the delete in importTableRows: a file may name any table, but only these may be emptied
// and refilled. The list is wider than systemSettingsTables, adding testfrm and mandatoryflds.
bool isImportableTable(const QString &name)
{
    static const QStringList allowed = {QStringLiteral("systun"),  QStringLiteral("TAGMEMO"),
                                        QStringLiteral("pageset"), QStringLiteral("billpos"),
                                        QStringLiteral("testfrm"), QStringLiteral("mandatoryflds")};
    return allowed.contains(name.trimmed(), Qt::CaseInsensitive);
}

// Reports the names exactly as the file spells them, although the lookup trims them.
// importTableRows compares its skipped list with the file's spelling too, so the result can be
// handed on as it is.
QStringList missingImportFields(Connection &conn, const XmlTable &table)
{
    const TableDef &def = receivingTable(conn, table.name);
    QStringList missing;
    for (const QString &f : table.fieldNames())
        if (!def.column(f.trimmed())) missing << f;
    return missing;
}

namespace {

// Replaces a table's rows with those of the file. It opens no transaction itself: the delete comes
// first, so a bad value in a later row would leave the table emptied unless the caller's
// transaction covers both.
void importTableRows(Connection &conn, const XmlTable &table, const QStringList &skipped)
{
    if (!isImportableTable(table.name))
        throw AppError(ErrGeneral, QStringLiteral("The table ") + table.name.trimmed() +
                                       QStringLiteral(" cannot be imported from a settings file"));
    const TableDef &def = receivingTable(conn, table.name);
    const QString name = checkedTable(table.name.trimmed(), conn);
    const bool systun = isSystunTable(name);
    if (systun) {
        // The secret settings are never in a file, so their rows stay as they are.
        QStringList marks;
        QVariantList codes;
        for (const QString &code : secretSettingCodes()) {
            marks << QStringLiteral("?");
            codes << code;
        }
        // The column is lowered for the comparison, so the listed codes have to be in lower case
        // to match. One placeholder is written per code: three codes give "?,?,?".
        execQuery(QStringLiteral("Delete from %1 where lower(code) not in (%2)")
                      .arg(name, marks.join(QLatin1Char(','))),
                  codes, &conn);
    } else {
        execQuery(QStringLiteral("Delete from ") + name, {}, &conn);
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const QList<XmlField> &row = table.rows.at(r);
        QStringList names;
        QStringList marks;
        QVariantList values;
        bool secret = false;
        for (const XmlField &f : row) {
            const ColumnDef *col = def.column(f.name.trimmed());
            // A field is left out when the table lacks it, the column is secret, the caller
            // skipped it, it is BILLTRIDEN, or the column was already taken from this row. Of a
            // field given twice the first one counts, since an INSERT may not name a column twice.
            if (!col || col->secret || skipped.contains(f.name, Qt::CaseInsensitive) ||
                f.name.trimmed().compare(QLatin1String("BILLTRIDEN"), Qt::CaseInsensitive) == 0 ||
                names.contains(conn.dialect().quoteIdent(col->name)))
                continue;
            // A secret code drops the whole row, not just this field. The delete above left the
            // database's own row in place, and inserting the file's row would put a second one
            // beside it.
            if (systun && col->name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0 &&
                isSecretSetting(f.value))
                secret = true;
            names << conn.dialect().quoteIdent(col->name);
            marks << QStringLiteral("?");
            values << Connection::bindValue(xmlFieldValue(f, *col, xmlRowPlace(table, r)));
        }
        // A row with no usable field is passed over, as an INSERT without columns would not be
        // valid SQL here.
        if (secret || names.isEmpty()) continue;
        // The NULLs of the file stay NULL: the row is written as read, every value bound.
        conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     values);
    }
}

} // namespace

// Imports one table as a unit of its own. An exception leaves before the commit, so the delete and
// the inserts stand or fall together.
void importXmlTable(Connection &conn, const XmlTable &table, const QStringList &skipped)
{
    Transaction t(conn);
    importTableRows(conn, table, skipped);
    t.commit();
}

// Imports several tables as one unit: a failure in the last one also undoes those before it. If a
// table appears twice in the list, the second import deletes what the first inserted.
void importXmlTables(Connection &conn, const QList<XmlImport> &tables)
{
    // All names are checked before the transaction starts, so one table that is not allowed stops
    // the import before any row is deleted.
    for (const XmlImport &i : tables)
        if (!isImportableTable(i.table.name))
            throw AppError(ErrGeneral, QStringLiteral("The table ") + i.table.name.trimmed() +
                                           QStringLiteral(" cannot be imported from a settings file"));
    try {
        Transaction t(conn);
        for (const XmlImport &i : tables)
            importTableRows(conn, i.table, i.skipped);
        t.commit();
    } catch (const AppError &e) {
        // By the time this runs, the transaction object inside the try block has been destroyed
        // without a commit, which is what makes the added sentence true. The error number is
        // passed on unchanged; exceptions of other types go through without the sentence.
        throw AppError(e.number(), joinSentences(e.message(), QStringLiteral("Nothing was imported.")));
    }
}

} // namespace drav
