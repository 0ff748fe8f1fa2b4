// The purchase bill's header checks and the look-ups its header fields open.
#include "purchase/checks/PurchaseHeaderChecks.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/formstate/KeyMacros.h"
#include "core/numbering/TxCode.h"
#include "core/picklist/LookupCore.h"

namespace drav {

// A single row decides the label: a cancelbill that reads as exactly 1 counts as cancelled, and
// every other value gives the blank that clears the label.
std::optional<QString> cancelledBillLabel(const QString &billNo, TxCode tc)
{
    SqlResult q = mainConn().run(QStringLiteral("SELECT cancelbill FROM bill WHERE billno = ? AND tc = ?"),
                                 {billNo.trimmed(), txCodeText(tc)});
    if (!q.next()) return std::nullopt;
    return toNumber(q.value(0)) == 1 ? QStringLiteral("This Bill is Cancelled") : QStringLiteral(" ");
}

// Blanks and letter case are dropped before comparing, so " s " gives "S", while "" and "IM" give
// nothing. The capitals matter because partyTypeWantsExcise compares against capital letters only.
std::optional<QString> partyTypeOf(const QString &typed)
{
    const QString t = typed.trimmed().toUpper();
    if (t == QLatin1String("I") || t == QLatin1String("M") || t == QLatin1String("S")) return t;
    return std::nullopt;
}

bool partyBillNoInUse(TxCode tc, const QString &partyBillNo, const QString &partyCode, const QString &billNo)
{
    // A blank party number is never a duplicate, and codes that do not check leave here without a
    // query.
    if (partyBillNo.trimmed().isEmpty() || (tc != TxCode::Purchase && tc != TxCode::SaleReturn)) return false;
    // The query has no condition on tc, so a purchase also finds the number on a sale return of
    // the same party. Leaving out the bill's own number lets a saved bill be checked again without
    // matching itself.
    SqlResult q = mainConn().run(
        QStringLiteral("SELECT COUNT(*) FROM bill WHERE pbillno = ? AND acode = ? AND billno <> ?"),
        {partyBillNo.trimmed(), partyCode.trimmed(), billNo.trimmed()});
    return q.next() && toNumber(q.value(0)) > 0;
}

// This and the other look-up functions here only describe a list; nothing is queried until the
// request is opened.
LookupRequest manufacturerLookup(const QString &typed)
{
    LookupRequest req;
    req.value = typed.trimmed();
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("client");
    req.listQuery = QStringLiteral("select * from client");
    req.sortColumn = QStringLiteral("Name");
    req.orders = QStringLiteral("Code`Name");
    req.wanted = {QStringLiteral("name")};
    req.caption = QStringLiteral("Select Manufacture Code ");
    return req;
}

LookupRequest purchaseSerialLookup(const QString &typed)
{
    LookupRequest req;
    req.value = typed.trimmed();
    req.keyColumn = QStringLiteral("BILLNO");
    req.table = QStringLiteral("BILL");
    // The inner joins give one row per bill line, so a purchase of three items appears three times
    // under one billno, and a line whose item is not in the item master does not appear. Both
    // tables are held to 'PU' because a billno identifies a bill only together with its code.
    req.listQuery = QStringLiteral(
        "SELECT bill.billno as billno,bill.date as bdate,bill.pbillno,bill.purcdate,item.name as iname,"
        "item.unit as unit,item.balance as balance from bill,billtr,item where bill.TC='PU' and "
        "billtr.billno=bill.billno and billtr.TC='PU' and item.code=billtr.icode");
    req.sortColumn = QStringLiteral("billno");
    req.orders = QStringLiteral("billno");
    req.extraCondition = QStringLiteral(" tc='PU' ");
    req.caption = QStringLiteral("Select Purchase Serial Number ");
    return req;
}

LookupRequest taxCategoryLookup(const QString &typed)
{
    LookupRequest req;
    req.value = typed.trimmed();
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("STAX");
    req.listQuery = QStringLiteral("select * from stax ");
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("CODE`NAME");
    req.wanted = {QStringLiteral("tax")};
    req.caption = QStringLiteral("Choose Sale Tax Type ");
    return req;
}

QStringList taxCategoryForms(const QString &category)
{
    // Blank columns close up: form1 "A", form2 blank and form3 "B" give two entries, so a position
    // in the list does not tell the column. An unknown category gives an empty list.
    QStringList forms;
    SqlResult q =
        mainConn().run(QStringLiteral("SELECT form1, form2, form3, form4, form5 FROM stax WHERE code = ?"),
                       {category.trimmed()});
    while (q.next())
        for (int i = 0; i < 5; ++i)
            if (const QString f = toText(q.value(i)).trimmed(); !f.isEmpty()) forms << f;
    return forms;
}

std::optional<QString> controlKeyMacro(QChar key)
{
    // Capitalising the key makes Ctrl+a and Ctrl+A find the same macro.
    return ctrlMacroText(key.toUpper());
}

QString billHeadFormula(const QString &headCode, TxCode tc)
{
    // The code is trimmed and capitalised before the bill code is appended, so " stax " on a
    // purchase looks for "STAXPU". A head without a row gives an empty formula, not an error.
    SqlResult q = mainConn().run(QStringLiteral("SELECT formula FROM billhdma WHERE code = ?"),
                                 {headCode.trimmed().toUpper() + txCodeText(tc)});
    return q.next() ? toText(q.value(0)) : QString();
}

LookupRequest billSeriesLookup(TxCode tc)
{
    LookupRequest req;
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("billseries");
    // The ? is filled from listParams, so the two must change together. No typed text is taken, so
    // the request's value keeps its default.
    req.listQuery = QStringLiteral("select code, name from billseries where tc = ?");
    req.listParams = {txCodeText(tc)};
    req.sortColumn = QStringLiteral("code");
    req.orders = QStringLiteral("code`name");
    req.caption = QStringLiteral("Bill Series");
    return req;
}

LookupRequest billsOfCodeLookup(TxCode tc)
{
    LookupRequest req;
    req.keyColumn = QStringLiteral("billno");
    req.table = QStringLiteral("bill");
    req.listQuery = QStringLiteral("select billno, date, acode, pbillno from bill where tc = ?");
    req.listParams = {txCodeText(tc)};
    req.sortColumn = QStringLiteral("billno");
    // The names here are columns of the list query; pbillno is selected there but not offered as
    // an order.
    req.orders = QStringLiteral("billno`date`acode");
    req.caption = QStringLiteral("Search form");
    return req;
}

} // namespace drav
