#include "core/links/HospConn.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/SentenceText.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Conninfo.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaMark.h"
#include "core/schema/SchemaSpecs.h"
#include "core/wiring/Doors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace drav {

const char *const kHospConnFile = "VEZERE.txt";

namespace {

std::unique_ptr<Connection> g_hosp;
DbKind g_hospKind = DbKind::Sqlite;

ConnectionFileForm &fileForm()
{
    static ConnectionFileForm f;
    return f;
}

QString hospFilePath()
{
    return QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile));
}

QString readFirstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(ErrGeneral, QStringLiteral("Cannot read ") + QString::fromLatin1(kHospConnFile));
    return QString::fromUtf8(f.readLine()).trimmed();
}

} // namespace

const QString kHospIsShopDatabase =
    QStringLiteral("The hospital connection in VEZERE.txt names this shop's own database. Choose the "
                   "hospital's database in the hospital connection settings.");

bool namesShopDatabase(const ConnectionSpec &hospital)
{
    if (hospital.kind != DbKind::Sqlite || !app().conn || !app().conn->isSqliteDb()) return false;
    const QString file = QFileInfo(hospital.text.trimmed()).canonicalFilePath();
    return !file.isEmpty() && file == QFileInfo(app().conn->connSpec().text).canonicalFilePath();
}

QStringList hospitalCoreTables()
{
    // Registered with them: a caller makes or reads the tables by these names.
    registerSchema();
    return schema::hospitalHeldTables();
}

QStringList hospitalColumnsLacking(const SchemaCatalogue &held)
{
    QStringList lacking;
    for (const QString &name : hospitalCoreTables()) {
        const SchemaCatalogue::Table *table = held.table(name);
        const TableDef *known = SchemaRegistry::instance().table(name, TableScope::External);
        if (!table || !known) continue;
        for (const ColumnDef &c : known->columns)
            if (!table->hasColumn(c.name)) lacking << name + QLatin1Char('.') + c.name;
    }
    return lacking;
}

namespace {

QString shownDatabase(const ConnectionSpec &c)
{
    if (c.kind == DbKind::Sqlite) return QDir::toNativeSeparators(c.text.trimmed());
    return parseConninfo(c.text).value(QStringLiteral("dbname"));
}

// A file that holds a database: bytes of its own, or pages in a write-ahead log beside it.
bool holdsDatabaseFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && (file.size() > 0 || QFileInfo(path + QStringLiteral("-wal")).size() > 0);
}

} // namespace

namespace {

// What refuses the hospital's database before it is opened: opening a file that is not there would make one.
QString refusalBeforeOpen(const ConnectionSpec &hospital)
{
    if (hospital.text.trimmed().isEmpty() ||
        (hospital.kind == DbKind::Postgres && shownDatabase(hospital).trimmed().isEmpty()))
        return hospital.kind == DbKind::Sqlite ? QStringLiteral("No database file is named.")
                                               : QStringLiteral("No database is named.");
    if (namesShopDatabase(hospital)) return kHospIsShopDatabase;
    if (hospital.kind == DbKind::Sqlite && !holdsDatabaseFile(hospital.text.trimmed()))
        return QStringLiteral("There is no database at %1. The hospital's database is not made here: "
                              "choose the file of the hospital's database.")
            .arg(shownDatabase(hospital));
    return {};
}

// What refuses an opened database as the hospital's, by the tables it holds.
QString refusalOfTables(Connection &opened, const ConnectionSpec &hospital)
{
    const SchemaCatalogue cat = SchemaCatalogue::read(opened);
    if (cat.table(kSchemaMarkTable))
        return QStringLiteral("The database %1 holds a shop's books of this program, not the hospital's "
                              "tables. Choose the hospital's database.")
            .arg(shownDatabase(hospital));
    QStringList missing;
    for (const QString &t : hospitalCoreTables())
        if (!cat.table(t)) missing << t;
    // Without the hospital's own records it is another database; with them, one of an older release (or
    // another make) that the link would meet in the driver's words at the first issue.
    const QStringList records = schema::hospitalRecordTables();
    QStringList recordsMissing = missing;
    recordsMissing.removeIf([&records](const QString &t) { return !records.contains(t); });
    if (!recordsMissing.isEmpty())
        return QStringLiteral(
                   "The database %1 does not hold the hospital's tables (%2 missing), so it is not "
                   "the hospital's database. Choose the hospital's database.")
            .arg(shownDatabase(hospital), recordsMissing.join(QStringLiteral(", ")));
    if (!missing.isEmpty())
        return QStringLiteral(
                   "The hospital's database %1 lacks the table%2 %3 that this program writes or "
                   "reads, so the hospital link cannot work with it. Bring the hospital's database "
                   "up to date, or choose another.")
            .arg(shownDatabase(hospital), missing.size() == 1 ? QString() : QStringLiteral("s"),
                 missing.join(QStringLiteral(", ")));
    const QStringList lacking = hospitalColumnsLacking(cat);
    if (lacking.isEmpty()) return {};
    return QStringLiteral("The hospital's database %1 lacks the column%2 %3 that this program reads, so the "
                          "hospital link cannot work with it. Bring the hospital's database up to date, or "
                          "choose another.")
        .arg(shownDatabase(hospital), lacking.size() == 1 ? QString() : QStringLiteral("s"),
             lacking.join(QStringLiteral(", ")));
}

} // namespace

QString hospitalDatabaseRefusal(const ConnectionSpec &typed, const QString &password)
{
    // Taken as the hospital link will read it from VEZERE.txt.
    const ConnectionSpec hospital = typed.kind == DbKind::Sqlite && !typed.text.trimmed().isEmpty()
                                        ? connectionFromFileLine(typed.toLine(), hospFilePath())
                                        : typed;
    if (const QString refused = refusalBeforeOpen(hospital); !refused.isEmpty()) return refused;
    std::unique_ptr<Connection> conn;
    try {
        conn = Connection::open(hospital, password);
    } catch (const AppError &) {
        // The driver's text (in the server's language, with its own names) is no help to the clerk: what
        // to check is said in the program's words.
        return hospital.kind == DbKind::Sqlite
                   ? QStringLiteral("The database %1 cannot be opened.").arg(shownDatabase(hospital))
                   : QStringLiteral("The database %1 cannot be opened: the server does not have it, refused "
                                    "the user or the password, or cannot be reached.")
                         .arg(shownDatabase(hospital));
    }
    try {
        return refusalOfTables(*conn, hospital);
    } catch (const AppError &e) {
        return e.message();
    }
}

void setConnectionFileForm(ConnectionFileForm form)
{
    fileForm() = std::move(form);
}

[[maybe_unused]] const bool kConnectionFileFormDoor =
    declareDoor("ConnectionFileForm", [] { return bool(fileForm()); });

namespace {

const QString kConnectionFailed = QStringLiteral("CONNECTION WITH zu FAILED");

// Opens the hospital connection from the file. `tell`: ask for a missing file through the connection form
// and say why a connection failed; otherwise fail without a word. A missing or unreadable file throws.
HospReach openFromFile(bool tell)
{
    const QString path = hospFilePath();
    if (tell && !QFile::exists(path) && fileForm()) fileForm()(QString::fromLatin1(kHospConnFile));
    const QString line = readFirstLine(path);
    try {
        const ConnectionSpec connSpec = connectionFromFileLine(line, path);
        if (namesShopDatabase(connSpec)) {
            HospReach refused;
            if (tell) refused.why << Notice{kHospIsShopDatabase};
            return refused;
        }
        // The hospital's database is the hospital program's to make: a file that is not there, or a
        // database without the hospital's tables, is refused before anything is written to it.
        QString refused = refusalBeforeOpen(connSpec);
        std::unique_ptr<Connection> opened;
        if (refused.isEmpty()) {
            opened = Connection::open(connSpec);
            refused = refusalOfTables(*opened, connSpec);
        }
        if (!refused.isEmpty()) throw AppError(ErrGeneral, refused);
        g_hospKind = connSpec.kind;
        g_hosp = std::move(opened);
        g_hosp->setTableScope(TableScope::External);
    } catch (const AppError &e) {
        HospReach failed;
        if (tell)
            failed.why << Notice{joinSentences(
                QStringLiteral("No connection can be made based on entry in VEZERE.txt"), e.message())};
        return failed;
    }
    return {true, {}};
}

} // namespace

HospReach reachHospDb()
{
    if (g_hosp) return {true, {}};
    HospReach r;
    try {
        r = openFromFile(true);
    } catch (...) {
        // A missing or unreadable file is a failure like any other, and is said so.
        r = {};
    }
    if (!r.open) r.why << Notice{kConnectionFailed};
    return r;
}

bool tryHospDb()
{
    if (g_hosp) return true;
    try {
        return openFromFile(false).open;
    } catch (...) {
        return false;
    }
}

Connection &hospConn()
{
    if (!g_hosp) throw AppError(ErrGeneral, QStringLiteral("The hospital database is not connected."));
    return *g_hosp;
}

bool isHospConnOpen()
{
    return g_hosp != nullptr;
}
DbKind hospDbKind()
{
    return g_hospKind;
}
void closeHospConn()
{
    g_hosp.reset();
}

} // namespace drav
