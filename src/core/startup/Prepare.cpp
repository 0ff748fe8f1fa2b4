/*
 * Brings an opened database to a usable state in two stages, prepareDatabase before the log-on and
 * completeStartup after it, and answers whether bills may be edited. Messages from the first stage
 * gather in one Outcome, so the start can show them together. The file also records backups.
 */
#include "core/startup/Prepare.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/PrintCodes.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "core/startup/Counters.h"
#include "core/startup/Users.h"

namespace drav {

Outcome prepareDatabase(Connection &conn, const SchemaCatalogue *catalogue)
{
    registerSchema();
    Outcome notes = catalogue ? upgradeSchema(conn, *catalogue) : upgradeSchema(conn);
    notes.notices += registerSettings(&conn).notices;
    // A private file that cannot be written keeps the secret where it was, and says so.
    try {
        // A failure here becomes a note and the start goes on; an AppError from the other steps
        // leaves the function.
        clearSecretSettings(conn);
    } catch (const AppError &e) {
        notes.tell(e.message());
    }
    // The start routine offers the reset of a code stored twice before it shows these notes.
    reloadTunVars(&conn);
    const InstallSettings install = InstallSettings::load();
    for (const QString &note : ensureManagerAccount(conn, install.managerName, install.managerPassword))
        notes.tell(note);
    return notes;
}

void completeStartup(Connection &conn)
{
    createDefaultData(&conn);
    initPrinterCodes();
    createDefaultCounters(conn);
    // Only a blank caption gets the default, so a shop's own wording stays. The reload brings the
    // cached settings up to the value just written.
    if (batchCaption().trimmed().isEmpty()) {
        setSettingValue(QStringLiteral("syiscodefl1"), QStringLiteral("Batchno"), &conn);
        reloadTunVars(&conn);
    }
}

bool editStopSet(Connection &conn)
{
    OpenOptions o;
    o.conn = &conn;
    const Recordset rs = openRecordset(QStringLiteral("select stopEdit from MasterSettings"), {}, o);
    // A MasterSettings table without rows counts as no stop.
    return !rs.isEmpty() && int(toNumber(rs.value(0))) == 1;
}

bool isEditAllowed(Connection &conn)
{
    // For a manager the test ends at the first half and the table is not queried.
    return isManager(app().userLevel) || !editStopSet(conn);
}

void addBackupInfo(Connection &conn, const QString &path)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("backup_date"), getServerDate(&conn));
    addUpdCol(cols, QStringLiteral("Backup_User"), app().userName);
    addUpdCol(cols, QStringLiteral("BackUp_Path"), path);
    writeTableRow(QStringLiteral("Dravolin_Data_Backup_Info"), WriteMode::Insert, cols, {}, &conn);
}

} // namespace drav
