/*
 * Supplies the checks that run on fields of the hospital masters and installs them by name in a
 * HookRegistry. Two factories, one for lookups and one for new codes, return closures that carry
 * their table name; the main-department and rate checks are plain functions. Tables are declared
 * and the hospital connection is fetched when a check needs them, not at installation, so
 * installing the hooks works without that database.
 */
#include "masters/checks/HospitalMasterHooks.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/links/HospConn.h"
#include "core/schema/Schema.h"
#include "masters/checks/LookupHooks.h"
#include "masters/checks/MasterHooks.h"

namespace drav {

namespace {

const QString kBlank = QStringLiteral("Cannot enter blank value here ");

// A code that must be the code of a row of a hospital table; condition: text not blank, or always.
FieldHook hospitalLookup(const QString &table, bool onlyWhenTyped)
{
    // The closure outlives this call, so it captures its settings by value.
    return [table, onlyWhenTyped](MasterContext &ctx, const QString &, QString &value, const QString &) {
        // A blank optional field passes before the hospital database is touched, unless the user
        // asked for the list.
        if (onlyWhenTyped && value.trimmed().isEmpty() && !ctx.listAsked()) return true;
        registerHospitalMasterTables();
        LookupRequest req;
        req.keyColumn = QStringLiteral("CODE");
        req.table = table;
        req.listQuery = QStringLiteral("select * from ") + checkedTable(table);
        req.sortColumn = QStringLiteral("CODE");
        req.orders = QStringLiteral("CODE`NAME");
        req.caption = QStringLiteral("Search form");
        // Throws a Refusal when the database cannot be reached, so the lookup below is not tried.
        req.conn = &hospitalConnection();
        return lookupField(ctx, value, req);
    };
}

// A new record's code: not empty and not a code the table has. A taken code is cleared.
FieldHook newCodeCheck(const QString &table, const QString &taken, bool onMainDb)
{
    return [table, taken, onMainDb](MasterContext &ctx, const QString &column, QString &value,
                                    const QString &) -> FieldAnswer {
        // On an edit the record's own code is already in the table and would be refused as taken.
        if (!ctx.isAdding()) return true;
        if (value.isEmpty()) {
            ctx.focusField(column);
            return FieldAnswer::refused(kBlank);
        }
        registerHospitalMasterTables();
        // With onMainDb the check uses the form's own connection and needs no hospital database.
        Connection &conn = onMainDb ? ctx.connection() : hospitalConnection();
        // The check gets a copy, so the typed text stays intact for the message.
        QString probe = value;
        if (isRecAbsent(KeyKind::Text, probe, QStringLiteral("CODE"), table, {}, &conn)) return true;
        // The message must be built before value is cleared, or it would lack the code: R1 in
        // RTYPE gives "This value R1 already exists ".
        const FieldAnswer refused = FieldAnswer::refused(QStringLiteral("This value ") + value + taken);
        value.clear();
        ctx.focusField(column);
        return refused;
    };
}

// The main-department flag: "Y" copies the first field into the next and locks it; "N" opens the next.
FieldAnswer checkMainDept(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    // The capital is written back to the field, so a typed "y" is kept as "Y".
    value = value.toUpper();
    if (value != QLatin1String("Y") && value != QLatin1String("N")) {
        ctx.focusField(column);
        return FieldAnswer::refused(QStringLiteral("Enter 'Y' or 'N'"));
    }
    const QStringList columns = ctx.fieldColumns();
    int at = -1;
    for (int i = 0; i < columns.size() && at < 0; ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0) at = i;
    // The dependent field is found by position, so the order of the form's columns matters. If the
    // flag is the last column or is not found, next is empty and the check ends without copying or
    // locking.
    const QString next = at < 0 ? QString() : columns.value(at + 1);
    if (next.isEmpty()) return true;
    // With columns CODE, MAIN, DCODE, for example, a "Y" in MAIN copies CODE into DCODE: a main
    // department points to itself.
    if (value == QLatin1String("Y")) {
        ctx.setFieldValue(next, ctx.fieldValue(columns.value(0)));
        ctx.enableField(next, false);
    } else {
        // An earlier "Y" may have locked the field, so "N" has to enable it before moving the
        // focus there.
        ctx.enableField(next, true);
        ctx.focusField(next);
    }
    return true;
}

// A rate cell: an empty one becomes 0; any other text stays as typed.
bool checkRateGrid(MasterContext &, const QString &, QString &value, const QString &)
{
    if (value.trimmed().isEmpty()) value = QStringLiteral("0");
    return true;
}

} // namespace

// Asks for the connection on each call, so the check does not rely on an earlier success. On
// failure the reason in hosp.why travels with the Refusal.
Connection &hospitalConnection()
{
    HospReach hosp = reachHospDb();
    if (!hosp.open)
        throw Refusal{QStringLiteral("The hospital database is not connected."), MsgIcon::Critical,
                      std::move(hosp.why)};
    return hospConn();
}

void registerHospitalMasterTables()
{
    // Runs once for the process, so the hooks can call this before each lookup at little cost. If
    // registration throws, the next call tries again.
    static const bool done = [] {
        // The hospital's services are the schema's own external section.
        registerSchema();
        auto &reg = SchemaRegistry::instance();
        const QStringList codeName = {QStringLiteral("CODE,CODE varchar(10) null"),
                                      QStringLiteral("NAME,NAME varchar(100) null")};
        // An external table another part already registered gains these columns.
        for (const char *t : {"RTYPE", "DMAST", "DTYPE", "SXMAS"})
            reg.addTable(tableFromSpecs(QString::fromLatin1(t), codeName, TableScope::External));
        return true;
    }();
    (void)done;
}

void registerHospitalMasterHooks(HookRegistry &registry)
{
    const QString spaced = QStringLiteral(" already exists ");
    const QString joined = QStringLiteral("already exists ");
    // Pairs each registered name with its check. The last argument of newCodeCheck picks the
    // database: false for the hospital's, true for the form's own.
    const struct {
        const char *name;
        FieldHook hook;
    } hooks[] = {
        {"chkCODERTYPE", newCodeCheck(QStringLiteral("RTYPE"), spaced, false)},
        {"chkCodeMediMast", newCodeCheck(QStringLiteral("Service"), joined, false)},
        {"chkCodeDept", newCodeCheck(QStringLiteral("DMAST"), joined, false)},
        {"chkIsMainDept", checkMainDept},
        {"chkCodePanel", newCodeCheck(QStringLiteral("PANEL"), spaced, false)},
        {"chkCodePatient", newCodeCheck(QStringLiteral("PATIENT"), joined, false)},
        {"chkRateGrid", checkRateGrid},
        // The consultant master keeps its consultants in our own database.
        {"chkCodeCONSMAST", newCodeCheck(QStringLiteral("consmast"), joined, true)},
    };
    for (const auto &h : hooks)
        registry.addField(HookOwner::Globalfn, QString::fromLatin1(h.name), h.hook);
    // The flag decides what a blank field does: chkPDCODE lets it pass, while chkDcodeDept sends
    // it to the lookup although both read DMAST.
    const struct {
        const char *name;
        const char *table;
        bool onlyWhenTyped;
    } lists[] = {{"chkRtypeGrid", "RTYPE", true},     {"chkRtypeRoomMast", "RTYPE", false},
                 {"chkGrpMediMast", "DMAST", false},  {"chkDcodeDept", "DMAST", false},
                 {"chkTypeDept", "DTYPE", false},     {"chkPDCODE", "DMAST", true},
                 {"chkServiceGrid", "SERVICE", true}, {"chkSexPatient", "SXMAS", true}};
    // These go in through addListField, unlike the checks above, because they can answer with a
    // pick list.
    for (const auto &l : lists)
        registry.addListField(HookOwner::Globalfn, QString::fromLatin1(l.name),
                              hospitalLookup(QString::fromLatin1(l.table), l.onlyWhenTyped));
}

} // namespace drav
