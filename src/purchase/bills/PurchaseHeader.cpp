/*
 * Prepares what the header of a purchase bill needs: the pick-list requests for vendor and
 * purchase account, the proposed account and the check of the bill date. The lookups only describe
 * a query and its parameters in a LookupRequest; nothing is run here. Typed codes are trimmed and
 * put in capitals before they go into a request.
 */
#include "purchase/bills/PurchaseHeader.h"

#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

LookupRequest vendorLookup(const QString &typed)
{
    LookupRequest req;
    req.value = typed.trimmed().toUpper();
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("client");
    // Group codes are stored padded to ten characters; they are compared trimmed.
    req.listQuery =
        QStringLiteral("select code, name, grp, balance, category from client where trim(sgrp) in "
                       "(?, ?, ?, ?, ?) or trim(grp) in (?, ?, ?, ?, ?)");
    // The query has ten placeholders, five for sgrp and then five for grp, so the list of groups
    // is added twice. A change to the groups must change both sets of question marks as well.
    for (int column = 0; column < 2; ++column)
        for (const char *g : {"CREDITOR", "DEBTOR", "CASH", "BANK", "ASSET"})
            req.listParams << QString::fromLatin1(g);
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("CODE`NAME");
    req.wanted = {QStringLiteral("name")};
    req.caption = QStringLiteral("Choose The Client Code");
    req.addProc = QStringLiteral("addClient");
    return req;
}

LookupRequest purchaseAccountLookup(PurchaseKind kind, const QString &typed, bool anyAccount)
{
    LookupRequest req;
    req.value = typed.trimmed().toUpper();
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("client");
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("NAME");
    req.caption = QStringLiteral(" Select Purchase Account ");
    req.addProc = QStringLiteral("addCLient");
    if (anyAccount) {
        req.listQuery = QStringLiteral("select * from client ");
        return req;
    }
    // A typed code is taken without the list only when it belongs to the listed sub-groups.
    QStringList subGroups = {QStringLiteral("PURC")};
    if (kind == PurchaseKind::PurchaseReturn) subGroups << QStringLiteral("PURCRETU");
    QString condition;
    // Each sub-group adds one placeholder and one parameter to both lists. A return ends with
    // "trim(sgrp) = ? or trim(sgrp) = ?" bound to PURC and PURCRETU.
    for (const QString &g : subGroups) {
        condition += QString(condition.isEmpty() ? "" : " or ") + QStringLiteral("trim(sgrp) = ?");
        req.listParams << g;
        req.extraParams << g;
    }
    req.listQuery = QStringLiteral("select * from client where ") + condition;
    // The brackets hold the "or" together when this condition is joined to another one.
    req.extraCondition = QLatin1Char('(') + condition + QLatin1Char(')');
    return req;
}

QString defaultPurchaseAccount(PurchaseKind kind)
{
    // Trimmed, as the account typed into its box is.
    return (kind == PurchaseKind::Purchase ? settingText(QStringLiteral("syipdef"))
                                           : settingText(QStringLiteral("syprdef")))
        .trimmed();
}

QString billDateRangeMessage(const QDate &date)
{
    // Both limits are allowed themselves, and an invalid date gets the message too.
    if (date.isValid() && date >= kFirstBillDate && date <= kLastBillDate) return {};
    return QStringLiteral("Date can be between ") + fmtDate(kFirstBillDate, QStringLiteral("dd/MMM/yyyy")) +
           QStringLiteral(" to ") + fmtDate(kLastBillDate, QStringLiteral("dd/MMM/yyyy"));
}

} // namespace drav
