#include "ui/picklist/PickCommands.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/picklist/PickQuery.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/picklist/Lookup.h"

namespace drav {

namespace {

bool isItem(const QString &item, const char *name)
{
    return item.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

LookupRequest pickCommandRequest(const QString &item)
{
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = QStringLiteral(".");
    req.valueTyped = false; // a stand-in that opens the list
    req.keyColumn = QStringLiteral("CODE");
    req.orders = QStringLiteral("CODE`NAME");
    if (isItem(item, "mnuledger")) {
        req.table = QStringLiteral("CLIENT");
        req.listQuery = QStringLiteral("select code,name,balance from client");
        req.sortColumn = QStringLiteral("NAME");
        req.caption = QStringLiteral("Choose Account");
    } else if (isItem(item, "mnugroupledger")) {
        req.table = QStringLiteral("PGROUP");
        req.listQuery = QStringLiteral("select * from pgroup");
        req.sortColumn = QStringLiteral("NAME");
        req.caption = QStringLiteral("Choose Group");
    } else if (isItem(item, "mnustockledger")) {
        req.table = QStringLiteral("ITEM");
        req.listQuery = QStringLiteral("select * from item");
        req.sortColumn = QStringLiteral("Name");
        req.orders = QStringLiteral("Code`Name");
        req.caption = QStringLiteral("Search Item");
    } else {
        throw AppError(ErrGeneral, QStringLiteral("No pick list for ") + item);
    }
    return req;
}

QString pickCommandRecord(const QString &item, QVariantMap *row)
{
    const LookupResult chosen = showLookup(pickCommandRequest(item));
    const QString code = chosen.escaped ? QString() : chosen.code.trimmed();
    if (code.isEmpty()) return {};
    QVariantMap values = chosen.values;
    if (isItem(item, "mnuledger")) {
        const std::optional<QString> name = ledgerName(code);
        if (!name) return {};
        values.insert(QStringLiteral("name"), *name);
    }
    if (row) *row = values;
    return code;
}

void registerPickCommand(Shell &window, const QString &item, PickOpener opener)
{
    pickCommandRequest(item); // refuses an item that has no pick list
    window.setCommand(item, [item, opener] {
        guarded([&] {
            QVariantMap row;
            const QString code = pickCommandRecord(item, &row);
            if (!code.isEmpty()) opener(code, row);
        });
    });
}

} // namespace drav
