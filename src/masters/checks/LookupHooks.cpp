/*
 * Turns a table of lookup definitions into field hooks that check a typed code against a master
 * and can offer a pick list. Each hook first decides whether to look at all, then builds a
 * LookupRequest and hands it to lookupField, which runs the lookup and writes the chosen code
 * back. A second family of hooks builds its request at run time from a definition string with
 * parts divided by bars. registerLookupHooks installs both under HookOwner::commfunc.
 */
#include "masters/checks/LookupHooks.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "masters/checks/MasterHooks.h"

#include <QObject>

namespace drav {

namespace {

// When a hook looks: the control's text not blank (T), not exactly empty (a text of blanks still looks), or
// always (the form asks only enabled fields).
enum class When { Always, NotBlank, NotEmpty, NotBlankNorAll };

// One row of the table below. Rows are filled by position, so the order of the members matters; a
// row that stops after the caption gets CODE as key and sort order and the columns CODE and NAME.
struct LookupHookDef {
    const char *name;
    When when;
    const char *table;
    const char *query;
    const char *caption;
    const char *key = "CODE";
    const char *order = "CODE";
    const char *columns = "CODE`NAME";
    const char *filter = "";
    const char *addProc = "";
};

// To set a late member, a row must spell out those before it: chkCCode repeats the default key,
// order, columns and empty filter just to reach addGrpClient. A narrowed list query needs its
// condition in the filter too if the typed code is to obey it, as chksubgrpPGROUP does.
const LookupHookDef kLookups[] = {
    {"CHKDEDTYP", When::Always, "ZU_DEDUCTTYPE", "select * from ZU_DEDUCTTYPE", "Choose Deduction Type"},
    {"chkAreaCode", When::NotBlank, "AREA", "select * from area", "Search form"},
    {"chkfldform", When::NotEmpty, "SALEMASTER", "select * from salemaster ", "Choose Sale Tax Form Type..."},
    {"chkCCode", When::NotBlank, "CLIENT", "select * from client ", "Choose Party Group...", "CODE", "CODE",
     "CODE`NAME", "", "addGrpClient"},
    // Only a fixed group may stand as a sub-group: a typed code of any other group opens the list.
    {"chksubgrpPGROUP", When::Always, "PGROUP", "select * from PGROUP where fixed='Y' ", "Choose Group...",
     "CODE", "CODE", "CODE`NAME", " fixed='Y' "},
    // Named as the entry hook of the item group's main group: entering it empty offers the list at once.
    {"chkwhensgrp", When::Always, "igroup", "select * from igroup ", "Choose Item Group..."},
    {"chkCLIENTCATEGORY", When::NotBlank, "CATEGORY", "select * from CATEGORY ", "Choose Item..."},
    {"chkLabourType", When::NotBlank, "lbrtyp", "select * from lbrtyp", "Search form", "code", "Name",
     "Code`Name"},
    {"chkGrpItem", When::NotBlank, "IGROUP", "select * from igroup", "Search form", "code", "Name",
     "Code`Name"},
    {"chkGrpCLIENT", When::Always, "PGROUP", "select * from pgroup", "Search form", "code", "Name",
     "Code`Name"},
    {"chkIsection", When::Always, "sectmast", "select * from sectmast", "Search form", "code", "code",
     "Code`Name"},
    {"chkstaxcatgvalidate", When::NotBlankNorAll, "stax", "select code,name from stax", "Search form", "code",
     "name", "code`name"},
    {"chkSmanClientMaster", When::NotBlank, "client", "select code,name from client where sgrp='DEBTOR'",
     "Select SalesMan for this ledger", "code", "name", "code`name"},
    {"CHKCODEPARTYSTAX", When::Always, "client", "select code,name from client ", "Select ledger ACCOUNT",
     "code", "name", "code`name"},
    {"CHKSTAXHEADPARTYSTAX", When::Always, "stax", "select code,name from stax ", "Select Sales Tax Head",
     "code", "name", "code`name"},
    {"CHKCNOTEPARTYSTAX", When::Always, "client", "select code,name from client ", "Select ledger ACCOUNT",
     "code", "name", "code`name"},
    {"chkClientCode", When::NotBlank, "CLIENT", "select * from client ", "Choose Party ..."},
    {"chkigrpCode", When::NotBlank, "igroup", "select * from igroup ", "Choose Item Group ..."},
    {"chkGrpItemgar", When::Always, "IGROUP", "select * from igroup", "Search form", "code", "Name",
     "Code`Name"},
    {"chkAcodelinksale", When::Always, "Client", "select * from Client", "Search form"},
    {"chkTaxCatlinksale", When::Always, "STAX", "select * from STAX", "Search form"},
    {"chkformlinksale", When::NotBlank, "SALEMASTER", "select * from SALEMASTER", "Search form"},
    {"chkclfcodeItem", When::NotBlank, "classificationMast", "select * from classificationMast",
     "Choose Item Category..."},
    {"chkTcTcmaster", When::NotBlank, "TCMaSTER", "select * from tcmaster", "Choose Trasnaction Code..."},
};

// Two blanks count as text for NotEmpty but not for NotBlank. NotBlankNorAll also passes over
// "all" in any case, with or without blanks around it.
bool looks(When when, const QString &text)
{
    switch (when) {
    case When::Always:
        return true;
    case When::NotEmpty:
        return !text.isEmpty();
    case When::NotBlank:
        return !text.trimmed().isEmpty();
    case When::NotBlankNorAll:
        return !text.trimmed().isEmpty() && text.trimmed().toUpper() != QLatin1String("ALL");
    }
    return true;
}

// Copies a row into a request but leaves the value, connection and calling form unset; hookOf and
// lookupField fill those in.
LookupRequest requestOf(const LookupHookDef &d)
{
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.keyColumn = QString::fromLatin1(d.key);
    r.table = QString::fromLatin1(d.table);
    r.listQuery = QString::fromLatin1(d.query);
    r.sortColumn = QString::fromLatin1(d.order);
    r.orders = QString::fromLatin1(d.columns);
    r.extraCondition = QString::fromLatin1(d.filter);
    r.caption = QString::fromLatin1(d.caption);
    r.addProc = QString::fromLatin1(d.addProc);
    return r;
}

// The master form itself, handed to the pick list as its calling form.
QObject *callingForm(MasterContext &ctx)
{
    // MasterContext need not be a QObject itself, so the cast is checked at run time and gives
    // null when the object behind ctx is not one.
    return dynamic_cast<QObject *>(&ctx);
}

FieldHook hookOf(const LookupHookDef &d)
{
    // Only rows that name an add procedure pass the form along.
    const bool withForm = !QString::fromLatin1(d.addProc).isEmpty();
    // Captures the row by value, so the hook does not depend on the reference passed in.
    return [d, withForm](MasterContext &ctx, const QString &, QString &value, const QString &) {
        // Asking for the list overrides the row's condition, so the list can be opened from an
        // empty field. A skipped lookup accepts the field and leaves its text alone.
        if (!ctx.listAsked() && !looks(d.when, value)) return true;
        LookupRequest req = requestOf(d);
        if (withForm) req.callForm = callingForm(ctx);
        return lookupField(ctx, value, req);
    };
}

// The table and columns are known only when the hook runs, so the definition is read on each call,
// and the calling form is always passed.
FieldHook definitionHook(When when)
{
    return [when](MasterContext &ctx, const QString &, QString &value, const QString &definition) {
        if (!ctx.listAsked() && !looks(when, value)) return true;
        LookupRequest req = definitionLookup(definition);
        req.callForm = callingForm(ctx);
        return lookupField(ctx, value, req);
    };
}

} // namespace

// Shared end of the lookups, also used by the hospital hooks. The request is taken by value, so
// filling in its gaps does not alter the caller's copy.
bool lookupField(MasterContext &ctx, QString &value, LookupRequest req)
{
    // Codes compare blind to trailing blanks, as they are stored.
    req.value = rtrim(value);
    // A caller that set a connection keeps it, as the hospital lookups do; the rest use the form's
    // own.
    if (!req.conn) req.conn = &ctx.connection();
    // When the user asked for the list it must open even if the typed code is valid.
    req.alwaysOpen = req.alwaysOpen || ctx.listAsked();
    const LookupResult chosen = openLookup(req);
    // Told "Value not found" over an empty table: the typed code stays, refused, for the clerk to mend.
    if (chosen.notFound) return false;
    // Escaping from a list the user asked for keeps the typed text. In all other cases the
    // result's code replaces it, also after an escape from a list that opened by itself.
    if (!chosen.escaped || !ctx.listAsked()) value = chosen.code;
    return true;
}

// Parts are counted from 1, and the second and eighth are not read.
LookupRequest definitionLookup(const QString &definition)
{
    const QStringList pieces = definition.split(QLatin1Char('|'));
    // A part beyond the end of the definition comes back blank, so a short definition does not
    // fail here.
    const auto piece = [&pieces](int n) { return pieces.value(n - 1); };
    LookupRequest r;
    r.keyKind = piece(1);
    r.keyColumn = piece(3);
    r.table = checkedTable(piece(4));
    r.listQuery = piece(5);
    r.sortColumn = piece(6);
    r.orders = piece(7);
    r.extraCondition = piece(9);
    r.caption = piece(10);
    r.addProc = piece(11);
    // The names come from a definition: they must be the schema's before they reach a statement.
    const QString sortColumn = r.sortColumn.section(QStringLiteral("||"), 0, 0);
    // Both the key and the sort column must belong to the table; the first that does not raises an
    // AppError, before a request is returned.
    for (const QString &column : {r.keyColumn, sortColumn})
        if (!SchemaRegistry::instance().column(r.table, column))
            throw AppError(ErrGeneral, QStringLiteral("Unknown column %1 of table %2").arg(column, r.table));
    return r;
}

void registerLookupHooks(HookRegistry &registry)
{
    for (const LookupHookDef &d : kLookups)
        registry.addListField(HookOwner::commfunc, QString::fromLatin1(d.name), hookOf(d));
    // The two definition hooks differ only on a blank field: chkfd looks it up, chkfdempty accepts
    // it.
    registry.addListField(HookOwner::commfunc, QStringLiteral("chkfd"), definitionHook(When::Always));
    registry.addListField(HookOwner::commfunc, QStringLiteral("chkfdempty"), definitionHook(When::NotBlank));
    // Accepts whatever is typed and leaves it unchanged.
    registry.addField(HookOwner::commfunc, QStringLiteral("chGrpArea"),
                      [](MasterContext &, const QString &, QString &, const QString &) { return true; });
}

} // namespace drav
