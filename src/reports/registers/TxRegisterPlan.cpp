/*
 * Decides how a transaction register is to be read and laid out, without touching the database.
 * The options are first reduced to checked facts by txRegisterFacts, and planTxRegister then
 * derives each choice of the plan from those facts alone. The lists of orders, codes and titles
 * stand beside them, and the code list is also what the facts are checked against.
 */
#include "reports/registers/TxRegisterPlan.h"

#include "core/numbering/TxCode.h"

#include <QHash>

namespace drav {

using txreg::Order;

// These texts are matched by orderOf, so a new order needs an entry there as well. "DEPARTMENT
// WISE" has none and is planned as Other, with all rows in one group.
const QStringList &txRegisterOrders()
{
    static const QStringList orders{
        QStringLiteral("DATE WISE"),       QStringLiteral("BILL WISE"),
        QStringLiteral("ITEM WISE"),       QStringLiteral("BILLNO ITEM GROUP WISE"),
        QStringLiteral("ITEM GROUP WISE"), QStringLiteral("PARTY WISE"),
        QStringLiteral("PARTY+ITEM WISE"), QStringLiteral("ITEM+PARTY WISE"),
        QStringLiteral("DEPARTMENT WISE")};
    return orders;
}

const QStringList &txRegisterCodes()
{
    static const QStringList codes{QStringLiteral("SA"), QStringLiteral("PU"), QStringLiteral("SR"),
                                   QStringLiteral("PR"), QStringLiteral("CS"), QStringLiteral("CG"),
                                   QStringLiteral("IH"), QStringLiteral("RH")};
    return codes;
}

// A code without an entry gives an empty title, so a code added to txRegisterCodes needs its title
// here too.
QString txRegisterTitle(const QString &tc)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("SA"), QStringLiteral("Sale Register")},
        {QStringLiteral("PU"), QStringLiteral("Purchase Register")},
        {QStringLiteral("SR"), QStringLiteral("Sale Return Register")},
        {QStringLiteral("PR"), QStringLiteral("Purchase Return Register")},
        {QStringLiteral("CS"), QStringLiteral("Challan Sale Register")},
        {QStringLiteral("CG"), QStringLiteral("Challan Received Register")},
        {QStringLiteral("IH"), QStringLiteral("Issue Hire Register")},
        {QStringLiteral("RH"), QStringLiteral("Hire Received Register")},
    };
    return titles.value(tc.trimmed().toUpper());
}

// The single code goes through the list check as a list of one, and first() takes it out again. An
// unknown order raises nothing; it becomes Order::Other.
TxRegisterFacts txRegisterFacts(const TxRegisterOptions &o)
{
    return {.tc = checkedRegisterCodes({o.tc}, txRegisterCodes()).first(),
            .order = txreg::orderOf(o.order),
            .byBill = o.byBill,
            .includeReturns = o.includeReturns,
            .summary = o.summary,
            .purchaseRate = o.purchaseRate};
}

TxRegisterPlan planTxRegister(const TxRegisterFacts &f)
{
    TxRegisterPlan p;
    p.range = f.byBill ? TxRange::BillNumbers : TxRange::Dates;
    // Returns are added for a sale code only; for other codes the option has no effect. The list
    // of codes below follows this choice, so a sale code with returns reads its own rows, "SR" and
    // "ST".
    p.returns = f.includeReturns && txCodeOf(f.tc) == TxCode::Sale ? TxReturns::Negative : TxReturns::Left;
    p.codes = p.returns == TxReturns::Negative ? QStringList{f.tc, QStringLiteral("SR"), QStringLiteral("ST")}
                                               : QStringList{f.tc};
    p.purchaseRate = f.purchaseRate ? TxPurchaseRate::BatchAverage : TxPurchaseRate::ItemMaster;
    p.rows = f.summary ? TxRows::GroupsOnly : TxRows::GroupsAndItems;
    // Date has its own rule because its groups end at a new day. Other has no key to compare, so
    // it must not fall into ByKey.
    p.grouping = f.order == Order::Date    ? TxGrouping::ByDay
                 : f.order == Order::Other ? TxGrouping::OneGroup
                                           : TxGrouping::ByKey;
    // In these three orders the rows of a bill follow one another, so its number needn't be looked
    // up among those already met.
    const bool billsTogether =
        f.order == Order::Date || f.order == Order::Bill || f.order == Order::BillGroup;
    p.billNumbers = billsTogether ? TxBillNumbers::KeptAsMet : TxBillNumbers::LookedUp;
    // This doesn't follow billsTogether: BillGroup keeps its bill numbers as met but shows the
    // bill amounts on every row.
    p.billAmounts = f.order == Order::Date   ? TxBillAmounts::FirstOfBill
                    : f.order == Order::Bill ? TxBillAmounts::FirstOfGroup
                                             : TxBillAmounts::EveryRow;
    const bool saleCode = isTxCode(f.tc, {TxCode::Sale, TxCode::SaleReturn, TxCode::SaleRefund});
    p.partyName = saleCode ? TxPartyName::TypedElseLedger : TxPartyName::Ledger;
    // The default columns leave Date out in date order and BillNo out in bill order, so the
    // caption of the head row is put in a column those defaults keep.
    p.headColumn = f.order == Order::Date ? txcol::BillNo : txcol::Date;
    return p;
}

} // namespace drav
