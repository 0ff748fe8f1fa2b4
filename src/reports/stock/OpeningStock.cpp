/*
 * Values each item's opening quantity at a chosen rate, stores a typed opening rate together with
 * its ledger pair, and lays out the two stock lists for printing. A request is adjusted by sortBy
 * and turned into a fillTempItem call by itemList; openingStock walks the rows that come back, and
 * openingStockPrint lays out its result. saveOpeningRate stands apart: it reads opbal from the
 * item table itself and does its writes in one transaction. The opsrate it stores is what
 * openingStock reads back under the AskRate basis.
 */
#include "reports/stock/OpeningStock.h"

#include "accounts/posting/PostingCommon.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "masters/stock/StockQuery.h"
#include "stock/ItemQueries.h"
#include "stock/TempItem.h"

namespace drav {

namespace {

// Marks the opening pair in the ledger. The removal and the new posting in saveOpeningRate must
// use the same code, or an item's earlier pair would stay beside the new one.
const QString kOpeningTc = QStringLiteral("IB");

// Maps the order to a fixed column name, so no caller's text reaches the sort. None gives an empty
// string, meaning no sort column.
QString orderColumn(ItemListOrder order)
{
    switch (order) {
    case ItemListOrder::Code:
        return QStringLiteral("code");
    case ItemListOrder::Name:
        return QStringLiteral("name");
    case ItemListOrder::Balance:
        return QStringLiteral("balance");
    case ItemListOrder::Group:
        return QStringLiteral("grp");
    case ItemListOrder::None:
        break;
    }
    return {};
}

} // namespace

void sortBy(ItemListRequest &request, ItemListOrder clicked)
{
    if (clicked == ItemListOrder::None) clicked = request.order; // a column that does not sort keeps the last
    if (clicked == ItemListOrder::None) return;
    // The direction is worked out before the order is overwritten, as it compares the click with
    // the old one. From Name ascending, a click on Name gives Name descending, and a click on Code
    // then gives Code ascending.
    request.descending = clicked == request.order ? !request.descending : false;
    request.order = clicked;
}

Recordset itemList(const ItemListRequest &r, Connection *conn)
{
    TempItemRequest t;
    // An invalid date is passed on as a null QDateTime, not as midnight of some day.
    t.asOn = r.asOn.isValid() ? QDateTime(r.asOn, QTime(0, 0)) : QDateTime();
    t.showZero = r.showZero;
    t.account = r.account;
    t.byBillAccount = r.byBillAccount;
    t.withX = r.consignee;
    t.groups = r.groups;
    t.orderColumn = orderColumn(r.order);
    t.descending = r.descending;
    return fillTempItem(t, conn);
}

OpeningStockList openingStock(ValuationBasis basis, const ItemListRequest &request, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Recordset rs = itemList(request, &c);
    OpeningStockList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        OpeningStockRow row{rs.text(QStringLiteral("code")).trimmed(),
                            rs.text(QStringLiteral("name")).trimmed(), rs.number(QStringLiteral("opbal"))};
        switch (basis) {
        case ValuationBasis::LastPurchase:
            row.rate = getLastRate(row.code, TxCode::Purchase, &c);
            break;
        case ValuationBasis::LastSale:
            row.rate = getLastRate(row.code, TxCode::Sale, &c);
            break;
        case ValuationBasis::SalePriceInMaster:
            row.rate = rs.number(QStringLiteral("rate"));
            break;
        case ValuationBasis::PurchasePriceInMaster:
            row.rate = rs.number(QStringLiteral("prate"));
            break;
        case ValuationBasis::AskRate:
            row.rate = rs.number(QStringLiteral("opsrate"));
            break;
        // The rate keeps its initial 0, so the row is still listed but adds nothing to the total.
        case ValuationBasis::AverageRate:
            break;
        }
        // Adding 0.0 turns a negative zero into a plain one: -5 at rate 0 multiplies to -0.0,
        // which could otherwise show as "-0".
        row.value = worthOf(row.opbal, {row.rate, 1}) + 0.0;
        out.total += row.value;
        out.rows.append(row);
    }
    // Rounded once, after the sum, so that binary fractions gathered over many rows do not show in
    // the total.
    out.total = roundTo(out.total, 2) + 0.0;
    return out;
}

OpeningRateSave saveOpeningRate(const QString &icode, double rate, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString code = icode.trimmed();
    OpeningRateSave out;
    if (code.isEmpty()) return out;
    // Declared outside the work so that the failure handler can reach it too, but opened inside,
    // so that a failure to begin is handled by runSave like the others.
    std::optional<Transaction> tx;
    double value = 0;
    QList<Notice> told;
    out.outcome = runSave(
        [&] {
            tx.emplace(c);
            // Checked with the work itself, not when the window opened.
            if (!hasMasterRight(QStringLiteral("mnuitemmaster"), &c))
                throw Refusal{menuRightRefusal(), MsgIcon::Exclamation};
            SqlResult r = c.run(QStringLiteral("SELECT code, opbal FROM item WHERE code = ?"), {code});
            if (!r.next())
                throw Refusal{QStringLiteral("Item ") + code + QStringLiteral(" does not exist"),
                              MsgIcon::Exclamation};
            // The code as the table holds it, not as typed, is used from here on, so the update,
            // the removal and the posting all name the same key.
            const QString stored = r.value(0).toString().trimmed();
            value = worthOf(r.value(1).toDouble(), {rate, 1}) + 0.0;
            // The read is ended before the same connection goes on to write.
            r.finish();
            c.execute(QStringLiteral("UPDATE item SET opsrate = ? WHERE code = ?"), {rate, stored});
            // The item's earlier pair goes, and only that: another voucher may carry the item code as its
            // code.
            removePostings(c, QStringLiteral("CLIENT"),
                           {QStringLiteral(" vcode = ? and tc = ? "), {stored, kOpeningTc}});
            Voucher l1;
            l1.acode = settingText(QStringLiteral("syimopbalac")).trimmed();
            // The side comes from the sign and the amount from the size: a value of -20 credits
            // the syimopbalac ledger with 20 and debits the sygnopbalac one with 20.
            l1.drCr = value > 0 ? QStringLiteral("D") : QStringLiteral("C");
            l1.amt = std::abs(value);
            l1.voucherCode = stored;
            l1.tc = kOpeningTc;
            l1.voucherDate = QStringLiteral("01/Jan/1900");
            l1.desc = QStringLiteral("Item Opening Balance Difference");
            // Copied only once the shared fields are set; just the account and the side differ,
            // which keeps the pair balanced.
            Voucher l2 = l1;
            l2.acode = settingText(QStringLiteral("sygnopbalac")).trimmed();
            l2.drCr = value > 0 ? QStringLiteral("C") : QStringLiteral("D");
            // A value of 0 posts nothing, but the earlier pair has already been removed, so saving
            // a rate of 0 clears the item's opening entry.
            if (value != 0) {
                QList<Voucher> lines{l1, l2};
                // Posted as the item's own document of "IB", so the posting replaces nothing else.
                told = postVoucher(lines, {}, stored, kOpeningTc, QStringLiteral("CLIENT"), &c);
            }
            tx->commit();
            tx.reset();
        },
        [&] { tx.reset(); }, [](const AppError &e) { return e.message(); });
    // The value stays unset unless the save went through, so a caller can tell a refusal from a
    // posted value of 0. The posting's notices are added only now, because runSave's result is
    // assigned over the whole outcome.
    if (!out.outcome.done) return out;
    out.value = value;
    out.outcome.notices << told;
    return out;
}

// The rows must carry the fields code, name, balance and grp, and balance2 or balance3 when its
// flag is set. All the balance columns share the box zqlbal, so one width sets or drops them
// together.
StockPrint stockListPrint(const StockListShown &shown, const WidthTexts &w)
{
    StockPrint p;
    p.rows = shown.rows;
    auto width = [&w](const char *box) { return QVariant(toNumber(w.value(QString::fromLatin1(box)))); };
    const PrnColOptions total{.totals = true};
    addPrnCol(p.columns, QStringLiteral("Code"), QStringLiteral("code"), width("zqlcode"), {});
    addPrnCol(p.columns, QStringLiteral("Name"), QStringLiteral("name"), width("zqlname"), {});
    addPrnCol(p.columns, QStringLiteral("Balance"), QStringLiteral("balance"), width("zqlbal"), total);
    if (shown.showBalance2)
        addPrnCol(p.columns, QStringLiteral("Balance(") + shown.caption2.trimmed() + QLatin1Char(')'),
                  QStringLiteral("balance2"), width("zqlbal"), total);
    if (shown.showBalance3)
        addPrnCol(p.columns, QStringLiteral("Balance(") + shown.caption3.trimmed() + QLatin1Char(')'),
                  QStringLiteral("balance3"), width("zqlbal"), total);
    addPrnCol(p.columns, QStringLiteral("Group"), QStringLiteral("grp"), width("zqlgrp"), {});
    p.headings[0] = shown.title;
    return p;
}

StockPrint openingStockPrint(const OpeningStockList &list)
{
    StockPrint p;
    // A reference into the print itself, so filling it fills p. The values are set by position and
    // must follow the order of the fields appended here.
    Recordset &rs = p.rows;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("name"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("balance"), ColumnKind::Number);
    rs.appendField(QStringLiteral("rate"), ColumnKind::Number);
    rs.appendField(QStringLiteral("svalue"), ColumnKind::Amount);
    for (const OpeningStockRow &r : list.rows) {
        rs.addNew();
        rs.setValue(0, r.code);
        rs.setValue(1, r.name);
        rs.setValue(2, r.opbal);
        rs.setValue(3, r.rate);
        rs.setValue(4, r.value);
    }
    // Units are asked for on the quantity column only when the setting is above 2: 2 leaves them
    // off, 3 turns them on.
    const bool units = toNumber(saleBillUnits()) > 2;
    addPrnCol(p.columns, QStringLiteral("Code"), QStringLiteral("code"), 10, {});
    addPrnCol(p.columns, QStringLiteral("Name"), QStringLiteral("name"), 35, {});
    addPrnCol(p.columns, QStringLiteral("Op.Balance"), QStringLiteral("balance"), 15,
              {.totals = true, .showunit = units});
    addPrnCol(p.columns, QStringLiteral("Op.Rate"), QStringLiteral("rate"), 15, {});
    // The printed total comes from this column's own totals option; list.total is not read here.
    addPrnCol(p.columns, QStringLiteral("Value"), QStringLiteral("svalue"), 15, {.totals = true});
    p.headings[0] = QStringLiteral(" Opening Stock Valuation ");
    return p;
}

} // namespace drav
