/*
 * Builds the ledger of one item at one consignee and lays it out for print; a separate helper
 * lists an item group with the groups below it. The ledger starts from the stock balance before
 * the period and carries it through the bill rows, one running balance per line. Stock is seen
 * from the consignee's side, so the opening taken from getItemQtyAsOn changes sign, and goods
 * issued to the consignee raise the balance. The print takes the finished ledger and reads no rows
 * itself.
 */
#include "reports/stock/ConsigneeStock.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "stock/StockAsOn.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

QDateTime dayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

// Both bounds are midnights, with the upper one excluded: `to` is moved on by a day so that bills
// with a time on the last day still count. The opening and the lines must meet at the start of
// `from`, or a row would count twice or not at all.
ConsigneeLedger loadConsigneeLedger(const QString &icode, const QString &consignee, const QDate &from,
                                    const QDate &to, Connection *conn)
{
    Connection &c = connOrMain(conn);
    ConsigneeLedger out{icode.trimmed(), consignee.trimmed(), from, to};
    // With `from` on 10 May, getItemQtyAsOn is given 9 May, and the query after it adds the "X"
    // rows from 9 May 00:00 up to, but not including, 10 May 00:00.
    const QDate dayBefore = from.addDays(-1);
    out.opening = -getItemQtyAsOn(out.icode, dayStart(dayBefore), false, out.consignee, true, true, &c);
    // getItemQtyAsOn takes the "X" rows before the start of the day it is given: the day before `from`
    // belongs to the opening as well, or its "X" rows would count nowhere.
    SqlResult x = c.run(QStringLiteral("SELECT SUM(billtr.qty) FROM billtr INNER JOIN bill ON bill.billno = "
                                       "billtr.billno AND bill.tc = billtr.tc WHERE billtr.icode = ? AND "
                                       "bill.saleac = ? AND bill.\"date\" >= ? AND bill.\"date\" < ? AND "
                                       "billtr.ri = 'X' AND COALESCE(billtr.\"cancel\", '') <> 'Y'"),
                        {out.icode, out.consignee, dayStart(dayBefore), dayStart(from)});
    // "X" rows are issues of the consignee, so they lower the opening. Without such rows SUM
    // yields NULL, which reads as 0.
    if (x.next()) out.opening -= x.value(0).toDouble();
    // Adding 0.0 turns the negative zero that the sign change can leave into a plain zero, which
    // would otherwise show as "-0". The balances below get the same treatment.
    out.opening += 0.0;
    // The rows getItemQtyAsOn counts by the bill's account, "X" rows included and purchase openings apart.
    SqlResult r = c.run(
        QStringLiteral(
            "SELECT billtr.\"date\", billtr.ri, billtr.tc, billtr.billno, billtr.qty, client.name, "
            "billtr.narr "
            "FROM billtr INNER JOIN bill ON bill.billno = billtr.billno AND bill.tc = billtr.tc LEFT OUTER "
            "JOIN client ON client.code = billtr.acode WHERE billtr.icode = ? AND bill.saleac = ? AND "
            "bill.\"date\" >= ? AND bill.\"date\" < ? AND COALESCE(billtr.\"cancel\", '') <> 'Y' AND "
            "COALESCE(billtr.tc, '') NOT IN ('OS', 'PO') AND billtr.ri IN ('R', 'S', 'I', 'O', 'X') "
            "ORDER BY bill.\"date\", bill.billno, billtr.ri"),
        {out.icode, out.consignee, dayStart(from), dayStart(to.addDays(1))});
    // Carried in a variable of its own from line to line. An opening of 10, an "I" row of 5 and an
    // "R" row of 3 give balances of 15 and 12, and the closing is 12. Without rows the closing
    // equals the opening.
    double balance = out.opening;
    while (r.next()) {
        ConsigneeLedgerLine l;
        // The line shows the item row's own date, while the range and the sorting go by the bill's
        // date.
        l.date = r.value(0).toDateTime().date();
        l.ri = normalizedMark(r.value(1).toString());
        l.tc = r.value(2).toString().trimmed();
        l.billNo = r.value(3).toString().trimmed();
        const double qty = r.value(4).toDouble();
        // The query lets through only five marks, so what isn't "I" or "O" here is "R", "S" or "X"
        // and goes to issued. The other quantity of the line stays 0.
        const bool toConsignee = l.ri == QLatin1String("I") || l.ri == QLatin1String("O");
        (toConsignee ? l.received : l.issued) = qty;
        l.party = r.value(5).isNull() ? QStringLiteral("  ") : r.value(5).toString().trimmed();
        l.narration = r.value(6).toString().trimmed();
        balance += l.received - l.issued;
        l.balance = balance + 0.0;
        out.lines.append(l);
    }
    out.closing = balance + 0.0;
    return out;
}

// Values are set by position, so the numbers in setValue must follow the order of the appendField
// calls. The closing has no row of its own; it is the balance of the last line.
StockPrint consigneeLedgerPrint(const ConsigneeLedger &ledger, const QString &consigneeName,
                                const QString &itemName, const WidthTexts &w)
{
    StockPrint p;
    Recordset &rs = p.rows;
    rs.appendField(QStringLiteral("sdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("name"), ColumnKind::Memo, 4000);
    rs.appendField(QStringLiteral("balance"), ColumnKind::Number);
    rs.appendField(QStringLiteral("receive"), ColumnKind::Number);
    rs.appendField(QStringLiteral("issue"), ColumnKind::Number);
    rs.appendField(QStringLiteral("billno"), ColumnKind::Text, 40);
    rs.addNew();
    // Only the name and the balance are filled in this row. The opening thus stays out of the
    // Receive and Issue totals, which cover the period alone.
    rs.setValue(1, QStringLiteral("OPENING BALANCE"));
    rs.setValue(2, ledger.opening);
    for (const ConsigneeLedgerLine &l : ledger.lines) {
        rs.addNew();
        rs.setValue(0, l.date);
        rs.setValue(1, l.party + QStringLiteral("\r\n") + l.narration);
        rs.setValue(2, l.balance);
        rs.setValue(3, l.received);
        rs.setValue(4, l.issued);
        rs.setValue(5, l.billNo);
    }
    auto width = [&w](const char *box) {
        return QVariant(std::min(50.0, toNumber(w.value(QString::fromLatin1(box)))));
    };
    const bool units = toNumber(saleBillUnits()) > 2;
    // Receive and Issue are totalled and leave zeros blank, as a line fills just one of them. The
    // balance is a running figure, so its column gets no total.
    const PrnColOptions qty{.totals = true, .showZero = false, .showunit = units};
    const PrnColOptions bal{.showunit = units};
    addPrnCol(p.columns, QStringLiteral("Date"), QStringLiteral("sdate"), width("zqldate"), {});
    addPrnCol(p.columns, QStringLiteral("Billno"), QStringLiteral("billno"), width("zqlbillno"), {});
    addPrnCol(p.columns, QStringLiteral("Name"), QStringLiteral("name"), width("zqlname"), {});
    addPrnCol(p.columns, QStringLiteral("Receive"), QStringLiteral("receive"), width("zqlreceive"), qty);
    addPrnCol(p.columns, QStringLiteral("Issue"), QStringLiteral("issue"), width("zqlissue"), qty);
    addPrnCol(p.columns, QStringLiteral("Balance"), QStringLiteral("balance"), width("zqlbalance"), bal);
    const QString f = QStringLiteral("dd/MMM/yyyy");
    p.headings[0] = QStringLiteral("  Consignee Ledger of ") + consigneeName.trimmed() +
                    QStringLiteral("  For ") + itemName + QStringLiteral("   ") + fmtDate(ledger.from, f) +
                    QStringLiteral("To") + fmtDate(ledger.to, f);
    return p;
}

// The start group has depth 0 and all groups found below it depth 1, which sorts it first. The
// depth must not grow with each step, or a loop would keep producing new rows for UNION. If A
// holds B and B holds A, A is found at 0 and again at 1, and GROUP BY merges the two. Groups
// marked "Y" in ismain aren't followed.
QStringList groupTree(const QString &group, Connection *conn)
{
    // UNION keeps each group once, which also ends the walk round a loop.
    SqlResult r = connOrMain(conn).run(
        QStringLiteral("WITH RECURSIVE tree(code, depth) AS (SELECT TRIM(code), 0 FROM igroup WHERE "
                       "TRIM(code) = ? UNION SELECT TRIM(g.code), 1 FROM igroup g INNER JOIN tree t ON "
                       "TRIM(g.sgrp) = t.code WHERE COALESCE(g.ismain, '') <> 'Y') SELECT code FROM tree "
                       "GROUP BY code ORDER BY MIN(depth), code"),
        {group.trimmed()});
    QStringList out;
    while (r.next())
        out << r.value(0).toString();
    return out;
}

} // namespace drav
