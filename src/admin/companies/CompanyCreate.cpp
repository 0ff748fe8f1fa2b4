/*
 * Makes a new company's SQLite database and enters it in the company list. The typed entries are
 * checked first, then the database is filled under a temporary name in the list's folder, and last
 * it is listed and renamed, the list's transaction being committed only after the rename. One flag
 * records which of the two names the file bears, so that a failure removes the right one. The
 * tables made here are only the company's own row and its settings table.
 */
#include "admin/companies/CompanyCreate.h"

#include "admin/companies/CompanyList.h"
#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaMark.h"
#include "core/settings/TunRegistration.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace drav {

// Built on the first call and kept for the program's life, so the reference stays valid. Each
// entry gives the column name, a comma, then the column's SQL definition.
const TableDef &companyInfoTable()
{
    static const TableDef table = tableFromSpecs(
        QStringLiteral("COMPANYINFO"),
        {QStringLiteral("name,name varchar(100) null"), QStringLiteral("sname,sname varchar(100) null"),
         QStringLiteral("addr1,addr1 varchar(100) null"), QStringLiteral("addr2,addr2 varchar(100) null"),
         QStringLiteral("addr3,addr3 varchar(100) null"), QStringLiteral("PANNO,PANNO varchar(100) null"),
         QStringLiteral("CSTNO,CSTNO varchar(100) null"), QStringLiteral("EXCSNO,EXCSNO varchar(100) null"),
         QStringLiteral("fdate,fdate datetime null"), QStringLiteral("tdate,tdate datetime null"),
         QStringLiteral("namedisk,namedisk varchar(50) null")});
    return table;
}

namespace {

// The six settings of a new company: the report headings and the financial year, with the description, type
// and position the program's own catalogue gives them.
QList<TunRecord> companySettings(const CompanyInfo &info)
{
    // The C locale keeps the month names English whatever the PC's language: 1 April 2004 is
    // stored as "01/Apr/2004".
    const auto day = [](const QDate &d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); };
    const struct {
        const char *record;
        QString value;
    } rows[] = {
        {"syhead1`Company Name``C`1", info.name.trimmed()},
        {"syhead2`Address Line1``C`2", info.addr1},
        {"syhead3`Address Line2``C`3", info.addr2},
        {"syhead4`Address Line3``C`4", info.addr3},
        {"sylmfnyrst`Financial year start date``N`11  ", day(info.from)},
        {"sylmfnyret`Financial year end date``N`11  ", day(info.to)},
    };
    QList<TunRecord> out;
    for (const auto &r : rows) {
        TunRecord rec = parseTunRecord(QString::fromLatin1(r.record));
        // The typed value is set after parsing, not spliced into the record text, so a backquote
        // in a company name cannot be taken for a field separator.
        rec.value = r.value;
        out << rec;
    }
    return out;
}

// Expects an empty database. Both tables, their rows and the schema mark go in under one
// transaction, and any throw on the way leaves before the commit. The settings table's definition
// comes from the schema registry, so registerSchema must have run before; createCompany sees to
// that.
void fillCompanyDatabase(Connection &c, const CompanyInfo &info)
{
    Transaction tx(c);
    c.execute(createTableSql(c, companyInfoTable()));
    // The three names are stored trimmed, while the addresses and tax numbers go in as typed. The
    // two dates become midnight of their day because the columns are datetime.
    c.execute(
        QStringLiteral("insert into COMPANYINFO (name, sname, addr1, addr2, addr3, PANNO, CSTNO, EXCSNO, "
                       "fdate, tdate, namedisk) values (?,?,?,?,?,?,?,?,?,?,?)"),
        {info.name.trimmed(), info.shortName.trimmed(), info.addr1, info.addr2, info.addr3, info.panNo,
         info.saleTaxNo, info.exciseNo, QDateTime(info.from, QTime(0, 0)), QDateTime(info.to, QTime(0, 0)),
         info.diskName.trimmed()});
    const TableDef *systun = SchemaRegistry::instance().table(QStringLiteral("systun"));
    if (!systun) throw AppError(ErrGeneral, QStringLiteral("Unknown table: systun"));
    c.execute(createTableSql(c, *systun));
    c.clearStatementCache();
    for (const TunRecord &r : companySettings(info)) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), r.code);
        addUpdCol(cols, QStringLiteral("DESCR"), r.descr);
        addUpdCol(cols, QStringLiteral("value"), r.value);
        addUpdCol(cols, QStringLiteral("Type"), r.type);
        addUpdCol(cols, QStringLiteral("pos"), r.pos);
        addUpdCol(cols, QStringLiteral("remarks"), r.remarks);
        writeTableRow(QStringLiteral("systun"), WriteMode::Insert, cols, {}, &c);
    }
    // The company's database is the program's: its first login goes on to make the other tables.
    writeSchemaMark(c);
    tx.commit();
}

// SQLite keeps its write-ahead log, shared memory and rollback journal beside the database under
// these suffixes. They go with it, since a leftover journal could be applied to a later database
// of the same name. A file that does not exist is simply passed over.
void removeDatabaseFile(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

QStringList companyInfoMessages(const CompanyInfo &info)
{
    QStringList out;
    bool ok = true;
    // A year of one day passes, as only a start after the end is refused. That refusal also clears
    // ok, so from 1 April 2005 to 31 March 2005 gives both messages even when every field is
    // filled. An invalid date skips this comparison and gives the mandatory-fields message alone.
    if (info.from.isValid() && info.to.isValid() && info.from > info.to) {
        out << QStringLiteral("Please enter the financial year ending date greater than starting date");
        ok = false;
    }
    if (!info.from.isValid() || !info.to.isValid() || info.shortName.trimmed().isEmpty() ||
        info.name.trimmed().isEmpty() || info.diskName.trimmed().isEmpty())
        ok = false;
    if (!ok)
        out << QStringLiteral(
            "Please Fill in all the required details. Fields marked with (*) are mandatory");
    return out;
}

QString diskNameMessage(const QString &diskName)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z0-9_\- ]+$)"));
    const QString name = diskName.trimmed();
    // An empty name passes here because companyInfoMessages already reports it. "Shop-1" passes;
    // "a/b" and "a.b" are refused, so neither a folder nor a second extension can be typed in.
    if (name.isEmpty() || plain.match(name).hasMatch()) return {};
    return QStringLiteral("The name of the company on disk may hold only letters, digits, blanks, \"-\" and "
                          "\"_\".");
}

CreatedCompany createCompany(CompanyList &list, const CompanyInfo &info)
{
    const QStringList messages = companyInfoMessages(info);
    if (!messages.isEmpty()) throw AppError(ErrGeneral, messages.join(QLatin1Char('\n')));
    if (const QString m = diskNameMessage(info.diskName); !m.isEmpty()) throw AppError(ErrGeneral, m);
    registerSchema();

    CreatedCompany out;
    out.path = list.folder() + QLatin1Char('/') + info.diskName.trimmed() + QStringLiteral(".db");
    // Asked twice: now, to refuse early, and again just before the rename, since another program
    // may have made the file while this one was being built.
    const auto taken = [&out] { return QFileInfo::exists(out.path); };
    if (taken())
        throw AppError(ErrGeneral,
                       QStringLiteral("Sorry a company already exist with this physical name. Please "
                                      "select another name in name of company on disk "));
    list.newCode(); // a full list refuses before anything is made

    // Built under a name of its own; it becomes the company's file only when complete.
    QTemporaryFile part(list.folder() + QStringLiteral("/.newcompany-XXXXXX.part"));
    if (!part.open())
        throw AppError(ErrGeneral, QStringLiteral("The new company cannot be made in %1: %2")
                                       .arg(list.folder(), part.errorString()));
    const QString partPath = part.fileName();
    // Only the name is needed from here on. The empty file stays on disk, and SQLite opens an
    // empty file as a new database.
    part.close();
    bool renamed = false;
    try {
        {
            // The connection lives only in this block, so it is closed before the rename. SQLite's
            // side files are named after the database and would not follow it to the new name.
            auto c = Connection::open({DbKind::Sqlite, partPath});
            fillCompanyDatabase(*c, info);
        }
        Transaction tx(list.conn());
        // False when the list already holds this path; the creation goes on and the caller learns
        // it from the listed field.
        out.listed = list.addFile(out.path, info.name.trimmed(), info.shortName.trimmed());
        if (taken() || !QFile::rename(partPath, out.path))
            throw AppError(ErrGeneral, QStringLiteral("The file %1 cannot be made.").arg(out.path));
        // From here the file bears its final name, so a failing commit must remove out.path;
        // before this point it is partPath that has to go.
        renamed = true;
        part.setAutoRemove(false);
        tx.commit();
    } catch (const AppError &) {
        removeDatabaseFile(renamed ? out.path : partPath);
        throw;
    }
    // The database itself has moved away, so this clears only side files that may remain under the
    // temporary name.
    removeDatabaseFile(partPath);
    return out;
}

} // namespace drav
