/*
 * Serves the report screens with date limits, the last voucher date, the XML copy of a table and
 * the stored heading and footer lines. The export goes from the schema registry to a query and
 * then to a private file that counts only once it is committed; its checks on user and table come
 * before any row is read. Heading and footer lines are kept as one row per code, which
 * loadHeadFoot reads and saveHeadFoot updates or inserts.
 */
#include "reports/outputs/ReportSupport.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/PrivateFiles.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace drav {

namespace {

const QDate kFirstDate(1900, 1, 1);
const QDate kLastDate(2099, 1, 1);

bool holdsSecrets(const TableDef &t)
{
    // Two tables are held back by name, the others when one of their columns is marked secret.
    const QString name = t.name.toLower();
    if (name == QLatin1String("userrole") || name == QLatin1String("mailsend")) return true;
    for (const ColumnDef &c : t.columns)
        if (c.secret) return true;
    return false;
}

QString valueText(const QVariant &v, ColumnKind kind)
{
    if (v.isNull()) return {};
    if (isDateType(kind)) return isoDateTime(toDateTime(v));
    return toText(v);
}

} // namespace

QString getLastVchDate()
{
    // Today stands unless a real date is found. MAX over an empty table still returns one row,
    // holding null, so eof() alone would not show that there are no vouchers.
    QDate answer = QDate::currentDate();
    Recordset rs = openRecordset(QStringLiteral("SELECT MAX(vdate) AS vdate FROM accounts"), {},
                                 {.hints = {{QStringLiteral("vdate"), ColumnKind::Date}}});
    if (!rs.eof()) {
        const QDateTime d = toDateTime(rs.value(0));
        if (d.isValid() && d.date() >= QDate(1900, 1, 2)) answer = d.date();
    }
    return fmtDate(answer, QStringLiteral("dd/MMM/yyyy"));
}

bool chkDateRange(const QVariant &value)
{
    // Text that is not a date passes, so a caller that needs a date must test for that itself.
    // Both limits are allowed: 1 January 2099 passes, the day after does not.
    const QDateTime d = toDateTime(QVariant(toText(value)));
    if (!d.isValid()) return true;
    return d.date() >= kFirstDate && d.date() <= kLastDate;
}

QString dateRangeMessage()
{
    return QStringLiteral("Date can be between ") + fmtDate(kFirstDate, QStringLiteral("dd/MMM/yyyy")) +
           QStringLiteral(" to ") + fmtDate(kLastDate, QStringLiteral("dd/MMM/yyyy"));
}

QStringList exportableTables()
{
    QStringList names;
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Main))
        if (!holdsSecrets(*t)) names << t->name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString exportTableXml(const QString &table)
{
    // The name need not come from exportableTables(), so the manager, main-table and secrets rules
    // are all tested here again before anything is read.
    if (!chkManager()) throw AppError(ErrGeneral, managerOnlyText());
    const TableDef *def = SchemaRegistry::instance().table(table.trimmed(), TableScope::Main);
    if (!def || def->scope != TableScope::Main)
        throw AppError(ErrGeneral, QStringLiteral("There is no table \"%1\".").arg(table.trimmed()));
    if (holdsSecrets(*def))
        throw AppError(
            ErrGeneral,
            QStringLiteral("The table \"%1\" holds passwords and cannot be exported.").arg(def->name));
    // The name comes from the registry, so it is a plain identifier and the file stays in the folder.
    const QString path = QDir(appFolder()).filePath(def->name + QStringLiteral(".xml"));
    Recordset rs = openRecordset(QStringLiteral("SELECT * FROM ") + def->name, {}, {.track = false});
    // The rows are the shop's own: the copy is its user's alone, whatever the umask.
    const PrivateFile opened = openPrivateFile(path);
    if (!opened.file)
        throw AppError(ErrGeneral, QStringLiteral("%1 could not be written: %2").arg(path, opened.why));
    // Borrowed from opened, which must live until the commit below.
    QSaveFile *const file = opened.file.get();
    QXmlStreamWriter xml(file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("table"));
    xml.writeAttribute(QStringLiteral("name"), def->name);
    // A password an older release kept among the settings never leaves in a file.
    const bool settings = def->name.compare(QLatin1String("systun"), Qt::CaseInsensitive) == 0;
    for (; !rs.eof(); rs.moveNext()) {
        xml.writeStartElement(QStringLiteral("row"));
        // A secret setting keeps its row and its code in the file; only the value column is
        // emptied.
        const bool secretRow = settings && isSecretSetting(toText(rs.value(QStringLiteral("code"))));
        for (int i = 0; i < rs.fieldCount(); ++i) {
            QVariant v = rs.value(i);
            if (secretRow && rs.field(i).name.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0)
                v = QString();
            xml.writeStartElement(rs.field(i).name);
            // The attribute tells a null from an empty text, which would otherwise both give an
            // empty element.
            if (v.isNull())
                xml.writeAttribute(QStringLiteral("null"), QStringLiteral("1"));
            else
                xml.writeCharacters(valueText(v, rs.field(i).kind));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // Cancelling makes a later QSaveFile commit fail, so a broken document ends in the throw below
    // and does not replace an earlier copy.
    if (xml.hasError()) file->cancelWriting();
    if (const FileMade made = commitWhole(*file); !made) throw AppError(ErrGeneral, made.why);
    return path;
}

HeadFootLines loadHeadFoot(const QString &code)
{
    HeadFootLines lines;
    Recordset rs =
        openRecordset(QStringLiteral("SELECT * FROM cstheadfoot WHERE code = ?"), {code}, {.track = false});
    // An unknown code is no error: it gives the lines as HeadFootLines starts them.
    if (rs.eof()) return lines;
    for (int i = 0; i < 12; ++i) {
        lines.head[size_t(i)] = toText(rs.value(QStringLiteral("head%1").arg(i + 1)));
        lines.foot[size_t(i)] = toText(rs.value(QStringLiteral("foot%1").arg(i + 1)));
    }
    return lines;
}

void saveHeadFoot(const QString &code, const HeadFootLines &lines)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), code);
    for (int i = 0; i < 12; ++i)
        addUpdCol(cols, QStringLiteral("head%1").arg(i + 1), lines.head[size_t(i)]);
    for (int i = 0; i < 12; ++i)
        addUpdCol(cols, QStringLiteral("foot%1").arg(i + 1), lines.foot[size_t(i)]);
    // The test for the row and the write share one transaction, and the commit comes last, after
    // the write has gone through. The recordset of the test is a temporary, gone before the write
    // begins.
    Transaction tx(mainConn());
    const bool present = !openRecordset(QStringLiteral("SELECT code FROM cstheadfoot WHERE code = ?"), {code},
                                        {.track = false})
                              .eof();
    if (present)
        writeTableRow(QStringLiteral("cstheadfoot"), WriteMode::Update, cols,
                      {QStringLiteral("code = ?"), {code}});
    else
        writeTableRow(QStringLiteral("cstheadfoot"), WriteMode::Insert, cols);
    tx.commit();
}

} // namespace drav
