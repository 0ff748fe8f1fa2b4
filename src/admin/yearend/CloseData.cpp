#include "admin/yearend/CloseData.h"

#include "accounts/posting/LedgerRebuild.h"
#include "accounts/posting/PostingCommon.h"
#include "admin/yearend/ClosingStock.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/format/NumberFormat.h"
#include "core/schema/Schema.h"
#include "masters/stock/StockValuation.h"
#include "stock/StockLocks.h"
#include "stock/StockRows.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

const QDateTime kOpeningDate(QDate(1900, 1, 1), QTime(0, 0));

// A bill that keeps its row and voucher lines: a credit sale.
const QString kKeepsVoucher =
    QStringLiteral("UPPER(TRIM(b.tc)) = 'SA' AND UPPER(TRIM(COALESCE(b.billtype, ''))) = 'R'");

// What one item and batch carries into the opening rows.
struct Carry {
    ClosingStockRow row; // the details of the batch
    double qty = 0;
};

// The stock that the deleted rows held: before minus what remains, per item and batch, grouped by item in
// item-code order.
QMap<QString, QList<Carry>> carriedStock(const QList<ClosingStockRow> &before,
                                         const QList<ClosingStockRow> &after)
{
    QMap<QString, Carry> byBatch;
    for (const ClosingStockRow &r : before) {
        Carry &c = byBatch[itemBatchKey(r.icode, r.batch)];
        c.row = r;
        c.qty += r.qty;
    }
    for (const ClosingStockRow &r : after) {
        Carry &c = byBatch[itemBatchKey(r.icode, r.batch)];
        if (c.row.icode.isEmpty()) c.row = r;
        c.qty -= r.qty;
    }
    QMap<QString, QList<Carry>> byItem;
    for (const Carry &c : byBatch)
        byItem[c.row.icode.trimmed().toUpper()] << c;
    return byItem;
}

// An item kept without batches carries one row for all its batch codes: at the greatest purchase rate
// among them, with the bill and day of the latest purchase of any.
CarriedPurchase itemPurchase(const QList<Carry> &item, const QHash<QString, CarriedPurchase> &held)
{
    CarriedPurchase out;
    double rate = 0;
    for (const Carry &c : item) {
        rate = std::max(rate, c.row.maxPurchaseRate);
        const CarriedPurchase p = carriedPurchase(c.row, held);
        if (isLaterPurchase(p, out)) {
            out.billNo = p.billNo;
            out.day = p.day;
        }
    }
    out.rate = rate != 0 ? rate : item.first().row.masterPurchaseRate;
    return out;
}

// Every opening row carries its purchase, as a year closing's does, so that the batch table rebuilt from
// what stays still names the rate, bill and day a batch was bought on; and in its amount what the stock it
// carries was worth, so the valuation after the closing gives what it gave before.
UpdateCollection openingRow(const Carry &c, bool perBatch, double qty, int sno, const CarriedPurchase &bought,
                            double amount)
{
    const ClosingStockRow &r = c.row;
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("icode"), r.icode);
    addUpdCol(cols, QStringLiteral("BILLNO"), perBatch ? r.icode : QString());
    addUpdCol(cols, QStringLiteral("acode"), QStringLiteral("DIFFIOBAL"));
    addUpdCol(cols, QStringLiteral("Date"), kOpeningDate);
    addUpdCol(cols, QStringLiteral("qty"), qty);
    addUpdCol(cols, QStringLiteral("qty2"), 0);
    addUpdCol(cols, QStringLiteral("qty3"), 0);
    addUpdCol(cols, QStringLiteral("RI"), QStringLiteral("R"));
    addUpdCol(cols, QStringLiteral("tc"), perBatch ? QStringLiteral("CO") : QStringLiteral("IO"));
    addUpdCol(cols, QStringLiteral("MRP"), perBatch ? r.maxMrp : 0.0);
    // An item kept without batches has the empty batch, as its bills' rows do: never NULL, which a reader of
    // one batch would not find.
    addUpdCol(cols, QStringLiteral("codefld1"), perBatch ? r.batch.trimmed() : QStringLiteral(""));
    addUpdCol(cols, QStringLiteral("Username"), app().userName);
    addUpdCol(cols, QStringLiteral("sno"), sno);
    addUpdCol(cols, QStringLiteral("expdt"),
              perBatch && r.maxExpiry.isValid() ? QVariant(r.maxExpiry) : QVariant());
    addUpdCol(cols, QStringLiteral("isfree"), QStringLiteral("N"));
    addUpdCol(cols, QStringLiteral("packing"), perBatch ? r.maxPacking : 0.0);
    addUpdCol(cols, QStringLiteral("rpack"), perBatch ? r.maxRpack : 0.0);
    addUpdCol(cols, QStringLiteral("igrp"), r.itemGroup);
    addUpdCol(cols, QStringLiteral("unit"), r.itemUnit);
    setCarriedPurchase(cols, bought, amount);
    return cols;
}

// Sets the opening balance of each item (its code right-trimmed) in a few statements: the pairs go into a
// work table many a statement and the items take them in one update. A statement an item would cost a
// large shop a round trip each while the whole stock waits. The work table's code compares as the item's
// own code column does.
void setItemOpenings(Connection &conn, const QList<QPair<QString, double>> &openings)
{
    if (openings.isEmpty()) return;
    static const TableDef def = tableFromSpecs(
        QStringLiteral("closeopbal"),
        {QStringLiteral("code,code char(20) not null"), QStringLiteral("opbal,opbal decimal(20,3) null")},
        TableScope::Temp);
    createWorkTable(conn, def);
    conn.execute(QStringLiteral("DELETE FROM ") + def.name);
    // Two values a row, well within the bound values a statement takes on either kind.
    constexpr qsizetype kRowsPerStatement = 400;
    for (qsizetype first = 0; first < openings.size(); first += kRowsPerStatement) {
        const qsizetype end = std::min(openings.size(), first + kRowsPerStatement);
        QStringList marks;
        QVariantList values;
        for (qsizetype i = first; i < end; ++i) {
            marks << QStringLiteral("(?, ?)");
            values << openings.at(i).first << openings.at(i).second;
        }
        conn.execute(QStringLiteral("INSERT INTO %1 (code, opbal) VALUES %2")
                         .arg(def.name, marks.join(QLatin1Char(','))),
                     values);
    }
    conn.execute(
        QStringLiteral("UPDATE item SET opbal = w.opbal FROM %1 w WHERE item.code = w.code").arg(def.name));
    conn.execute(QStringLiteral("DELETE FROM ") + def.name);
}

} // namespace

QString closeDataRefusal(Connection &conn, const QDate &asOn)
{
    SqlResult r = conn.run(QStringLiteral("select IsAutoSplit, DateUpTo from Split_Date_Setting"));
    if (!r.next()) return QStringLiteral("You Don't have Permission To close data");
    const QVariant autoSplit = r.value(0);
    const QDateTime upTo = r.value(1).isNull() ? QDateTime() : toDateTime(r.value(1));
    r.finish();
    // Every row of the day goes, so the whole day must lie before the split date.
    if (!upTo.isValid() || QDateTime(asOn.addDays(1), QTime(0, 0)) > upTo)
        return QStringLiteral("Can Not delete ,date is not over '") +
               (upTo.isValid() ? upTo.toString(QStringLiteral("dd/MMM/yyyy H:mm")) : QString()) +
               QStringLiteral("'");
    if (!autoSplit.isNull() && std::floor(toNumber(autoSplit)) == 1)
        return QStringLiteral("Can Not delete , You Don't have Permission to Closing of Data");
    return {};
}

CloseDataOutcome closeData(Connection &conn, const QDate &asOn,
                           const std::function<void(const QString &)> &progress)
{
    const auto say = [&progress](const QString &text) {
        if (progress) progress(text);
    };
    const QDateTime after(asOn.addDays(1), QTime(0, 0));
    CloseDataOutcome out;
    Transaction tx(conn);
    // The whole stock's one lock first, in the stock's place of the lock order: every item's rows may go,
    // and a lock per item of a large shop would outgrow the server's lock table.
    lockWholeStock(conn);
    // Nobody writes bills or vouchers meanwhile, so the stock carried is the stock deleted.
    if (conn.isPostgresDb())
        conn.execute(QStringLiteral("LOCK TABLE bill, billtr, billhd, accounts IN SHARE ROW EXCLUSIVE MODE"));
    if (const QString refusal = closeDataRefusal(conn, asOn); !refusal.isEmpty())
        throw AppError(ErrGeneral, refusal);

    say(QStringLiteral("Reading the stock"));
    const QList<ClosingStockRow> before = closingStock(conn, asOn);
    // What the batch table says of the batches whose opening rows name no purchase, before it is rebuilt.
    const QHash<QString, CarriedPurchase> held = heldPurchases(conn);
    // What a unit of each item's stock is worth under Last Purchase while its purchases are still there.
    const QHash<QString, UnitWorth> worth = lastPurchaseWorths(asOn, conn);

    // What the voucher lines that go added to each ledger.
    QList<QPair<QString, double>> ledgerCarry;
    {
        SqlResult r =
            conn.run(QStringLiteral(
                         "select a.acode, sum(a.amt * (CASE WHEN a.drcr = 'C' THEN -1 ELSE 1 END)) from "
                         "accounts a where exists (select 1 from bill b where b.billno = a.billno and b.tc = "
                         "a.tc and b.\"date\" < ? and NOT (%1)) group by a.acode")
                         .arg(kKeepsVoucher),
                     {after});
        while (r.next())
            ledgerCarry.append({toText(r.value(0)), roundTo(toNumber(r.value(1)), 3)});
    }
    QMap<QString, QPair<QString, double>> openings; // code in capitals -> stored code, signed opening
    {
        SqlResult r = conn.run(QStringLiteral("select code, opbal, opbaldc from client"));
        while (r.next()) {
            const bool credit = toText(r.value(2)).trimmed().toUpper() == QLatin1String("C");
            openings.insert(toText(r.value(0)).trimmed().toUpper(),
                            {toText(r.value(0)), (credit ? -1 : 1) * std::abs(toNumber(r.value(1)))});
        }
    }
    for (const auto &[code, amount] : ledgerCarry) {
        if (amount == 0) continue;
        if (!openings.contains(code.trimmed().toUpper()))
            throw AppError(ErrGeneral, QStringLiteral("The bills up to this date hold %1 against the ledger "
                                                      "code \"%2\", which is not in the ledgers; nothing was "
                                                      "closed.")
                                           .arg(QString::number(amount, 'f', 2), code.trimmed()));
    }
    {
        SqlResult n = conn.run(QStringLiteral("select count(*) from bill where \"date\" < ?"), {after});
        out.bills = n.next() ? n.value(0).toInt() : 0;
    }

    say(QStringLiteral("Working on %1 bills").arg(out.bills));
    const QString ofBill = QStringLiteral(
        "exists (select 1 from bill b where b.billno = %1.billno and b.tc = %1.tc and b.\"date\" < ?%2)");
    conn.execute(QStringLiteral("delete from billhd where ") +
                     ofBill.arg(QStringLiteral("billhd"), QString()),
                 {after});
    // The kept figures are made again once, from the rows that stay and the openings, before the commit.
    deleteStockRows(conn, {ofBill.arg(QStringLiteral("billtr"), QString()), {after}}, KeptFigures::AtTheEnd);
    // Opening rows of later days are no part of the closed period and stay.
    deleteStockRows(conn, {QStringLiteral("billtr.tc in ('IO','CO') and billtr.\"date\" < ?"), {after}},
                    KeptFigures::AtTheEnd);

    say(QStringLiteral("Writing the opening stock"));
    const QMap<QString, QList<Carry>> carried = carriedStock(before, closingStock(conn, asOn));
    QList<UpdateCollection> rows;
    QList<QPair<QString, double>> itemOpenings;
    for (const QList<Carry> &item : carried) {
        bool moved = false;
        double total = 0;
        for (const Carry &c : item) {
            moved = moved || roundTo(c.qty, 3) != 0;
            total += c.qty;
        }
        if (!moved) continue;
        const UnitWorth unitWorth = worth.value(item.first().row.icode.trimmed().toUpper());
        if (item.first().row.keptPerBatch()) {
            QList<const Carry *> batches;
            QList<double> qtys;
            for (const Carry &c : item)
                if (roundTo(c.qty, 3) != 0) {
                    batches << &c;
                    qtys << roundTo(c.qty, 3);
                }
            const QList<double> amounts = carriedAmounts(qtys, unitWorth);
            for (qsizetype i = 0; i < batches.size(); ++i)
                rows << openingRow(*batches.at(i), true, qtys.at(i), int(i + 1),
                                   carriedPurchase(batches.at(i)->row, held), amounts.at(i));
        } else {
            rows << openingRow(item.first(), false, roundTo(total, 3), 1, itemPurchase(item, held),
                               carriedAmounts({roundTo(total, 3)}, unitWorth).first());
            itemOpenings.append({rtrim(item.first().row.icode), roundTo(total, 3)});
        }
    }
    setItemOpenings(conn, itemOpenings);
    out.openingRows = insertStockRows(conn, std::move(rows), KeptFigures::AtTheEnd);
    rebuildKeptStock(conn);

    say(QStringLiteral("Refreshing the ledgers"));
    // The books last, after the stock, in the one lock order: the postings of the closed bills leave, then
    // the bills, then the ledgers take their openings.
    lockBooks(conn);
    conn.execute(
        QStringLiteral("delete from accounts where ") +
            ofBill.arg(QStringLiteral("accounts"), QStringLiteral(" and NOT (%1)").arg(kKeepsVoucher)),
        {after});
    conn.execute(QStringLiteral("delete from bill where \"date\" < ? and NOT (%1)")
                     .arg(QString(kKeepsVoucher).replace(QStringLiteral("b."), QStringLiteral("bill."))),
                 {after});
    for (const auto &[code, amount] : ledgerCarry) {
        if (amount == 0) continue;
        const QPair<QString, double> &o = openings[code.trimmed().toUpper()];
        const double opening = roundTo(o.second + amount, 3);
        conn.execute(
            QStringLiteral("update client set opbal = ?, opbaldc = ? where code = ?"),
            {std::abs(opening), opening >= 0 ? QStringLiteral("D") : QStringLiteral("C"), rtrim(o.first)});
    }
    try {
        // The bills that stay keep their names, the ledgers their groups.
        out.outcome = postOpeningBalances(QStringLiteral("CLIENT"), &conn);
    } catch (const Refusal &r) {
        out.outcome = refusedOutcome(r);
        return out; // nothing is kept
    }
    tx.commit();
    return out;
}

} // namespace drav
