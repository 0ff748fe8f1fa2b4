// Small look-ups of the sale bill: its sale account, payment-mode party, last sale, reorder level and the
// generic balance list.
#include "billing/salebill/SaleHeadChecks.h"

#include "billing/grid/BatchPick.h"
#include "billing/rates/PartyRates.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/numbering/TxCode.h"
#include "core/settings/TypedSettings.h"

namespace drav {

// Only fills in the request; no list is read here. The list query fixes what is offered, and the
// extra condition applies the same group rule to the typed code, so the two must be changed
// together.
LookupRequest saleAccountLookup(TxCode tc, const QString &typed)
{
    LookupRequest req;
    req.value = typed;
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("client");
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("NAME");
    req.addProc = QStringLiteral("addCLient");
    const bool ret = tc == TxCode::SaleReturn;
    req.caption = ret && settingOn(QStringLiteral("syislall"))
                      ? QStringLiteral(" Select Sale Return Account ")
                      : QStringLiteral(" Select Sale Account ");
    // No extra condition is set on this path, so a typed code is not held to any ledger group.
    if (settingOn(QStringLiteral("syislall"))) {
        req.listQuery = QStringLiteral("select * from client");
        return req;
    }
    // The sale group's code is "SALE", kept with a trailing blank by older data: compared trimmed, so the
    // default sale ledgers of a new shop are listed too.
    if (ret) {
        // Each placeholder needs its own value in the same order: two groups, two parameters.
        // Trimming the column lets a stored "SALE " match "SALE".
        req.listQuery = QStringLiteral("select * from client where (trim(sgrp) = ? or trim(sgrp) = ?)");
        req.listParams = {QStringLiteral("SALE"), QStringLiteral("SALERETU")};
        req.extraCondition = QStringLiteral("(trim(sgrp) = ? or trim(sgrp) = ?)");
        req.extraParams = req.listParams;
    } else {
        req.listQuery = QStringLiteral("select * from client where trim(sgrp) = ?");
        req.listParams = {QStringLiteral("SALE")};
        req.extraCondition = QStringLiteral("(trim(sgrp) = ?)");
        req.extraParams = req.listParams;
    }
    return req;
}

// Reads one setting for cash and another for credit, then looks the code up in `client`. Callers
// should be ready for an empty code and name.
PaymentParty paymentModeParty(bool cash)
{
    const QString code =
        settingText(cash ? QStringLiteral("syisdclient") : QStringLiteral("syiscredita")).trimmed();
    // The blank test comes first, so a setting left empty does not reach the ledger look-up.
    if (code.isEmpty() || isRecAbsent(KeyKind::Text, code, QStringLiteral("code"), QStringLiteral("client")))
        return {};
    return {code, lookupValue(QStringLiteral("code"), code, QStringLiteral("client"), QStringLiteral("NAME"))
                      .trimmed()};
}

// The inner query finds the newest creation time among bills of this code that contain the item,
// and the outer one takes the item's lines from the bills made at that time. If bills 10 (9:00)
// and 11 (11:00) hold the item and bill 12 (12:00) does not, the lines of bill 11 come back. Code
// and item are bound twice, in the order of the placeholders. An item without such a bill gives an
// empty list.
QList<LastSaleLine> lastSaleLines(const QString &icode, TxCode tc, const QString &panel, const QString &party)
{
    const QString code = icode.trimmed();
    const Recordset rs = openRecordset(
        QStringLiteral("SELECT t.billno, t.icode, t.date, t.rate, t.codefld1, t.expdt FROM billtr t "
                       "JOIN bill b ON b.billno = t.billno AND b.tc = t.tc WHERE t.tc = ? AND t.icode = ? "
                       "AND b.creationdate = (SELECT MAX(b2.creationdate) FROM bill b2 JOIN billtr t2 "
                       "ON t2.billno = b2.billno AND t2.tc = b2.tc WHERE b2.tc = ? AND t2.icode = ?) "
                       "ORDER BY t.billno, t.sno"),
        {txCodeText(tc), code, txCodeText(tc), code});
    QList<LastSaleLine> out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        LastSaleLine l;
        l.billNo = toText(cellOf(rs, i, QStringLiteral("billno"))).trimmed();
        l.icode = toText(cellOf(rs, i, QStringLiteral("icode"))).trimmed();
        l.date = toDateTime(cellOf(rs, i, QStringLiteral("date")));
        l.batch = toText(cellOf(rs, i, QStringLiteral("codefld1"))).trimmed();
        l.expiry = toDateTime(cellOf(rs, i, QStringLiteral("expdt")));
        // With a panel the stored rate is ignored and a rate is worked out for each line from
        // item, party and panel. The second result of that call is not needed here. Without a
        // panel the line shows the rate it was billed at.
        if (!panel.trimmed().isEmpty()) {
            double unused = 0;
            l.rate = getPartyItemRate({.itemCode = l.icode, .partyCode = party, .panelCode = panel.trimmed()},
                                      unused);
        } else {
            l.rate = toNumber(cellOf(rs, i, QStringLiteral("rate")));
        }
        out.append(l);
    }
    return out;
}

double getItemReorderLevel(const QString &icode)
{
    return toNumber(lookupValue(QStringLiteral("code"), icode.trimmed(), QStringLiteral("item"),
                                QStringLiteral("reorder")));
}

// Makes up to two reads of batch stock, the item's own and then those sharing its generic code.
// Both go through one lambda that appends to the same list, so the order of the calls is the order
// of the result.
QList<GenericBalance> genericBalances(const QString &icode)
{
    const QString code = icode.trimmed();
    // Trimmed before it is tested, so a generic code of blanks alone counts as none.
    const QString gencode =
        lookupValue(QStringLiteral("code"), code, QStringLiteral("item"), QStringLiteral("Gencode"))
            .trimmed();
    QList<GenericBalance> out;
    // The caller states whether the rows are the item's own, because the flag is set from the
    // query that was run and not from the row.
    const auto read = [&](const Recordset &rs, bool own) {
        for (int i = 0; i < rs.recordCount(); ++i) {
            GenericBalance g;
            g.code = toText(cellOf(rs, i, QStringLiteral("icode"))).trimmed();
            g.iname = toText(cellOf(rs, i, QStringLiteral("iname"))).trimmed();
            g.batch = toText(cellOf(rs, i, QStringLiteral("codefld1"))).trimmed();
            g.expiry = toDateTime(cellOf(rs, i, QStringLiteral("expiry")));
            g.balance = toNumber(cellOf(rs, i, QStringLiteral("ibal")));
            g.rate = toNumber(cellOf(rs, i, QStringLiteral("irate")));
            g.mrp = toNumber(cellOf(rs, i, QStringLiteral("imrp")));
            g.qtyPerPack = toNumber(cellOf(rs, i, QStringLiteral("qtyprp")));
            g.ratePerPack = toNumber(cellOf(rs, i, QStringLiteral("rtprpack")));
            g.own = own;
            out.append(g);
        }
    };
    // The conditions name the aliases `b` and `i` of the query that batchBalances builds, so they
    // depend on its wording. Excluding the item's own code in the second read keeps its batches
    // from being listed twice: for item A1 with substitute B2, A1's batches come first with `own`
    // true, then B2's with `own` false.
    read(batchBalances(QStringLiteral("b.icode = ?"), {code}), true);
    // Without a generic code there are no substitutes: a blank code would match every item lacking one.
    if (!gencode.isEmpty())
        read(batchBalances(QStringLiteral("i.Gencode = ? AND b.icode <> ?"), {gencode, code}), false);
    return out;
}

} // namespace drav
