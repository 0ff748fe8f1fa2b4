/*
 * Reads the bill table and the settings around it for the billing windows: defaults for a new
 * bill, the bill to move to, the lists to pick from, and whether a bill may be deleted, is tied to
 * the hospital or is cancelled. The kind from billListKind is meant to be handed on to the
 * caption, to Next and Back and to both lists, which share one condition and so agree on the bills
 * they cover. Nothing is kept between calls; queries run here use the connection passed in, or the
 * one connOrMain picks.
 */
#include "billing/salebill/SaleBillCommands.h"

#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

NewBillDefaults readNewBillDefaults(TxCode tc, bool credit, Connection *conn)
{
    // Any code but SaleReturn takes the sale columns. A credit return, for example, reads
    // SalReturnSeries, CresaleAC and Cresalaledger.
    const bool sale = tc != TxCode::SaleReturn;
    // Fixed column names per kind; none comes from outside.
    const char *series = sale ? (credit ? "crdtsalbl" : "cashsalbl") : (credit ? "SalReturnSeries" : "salbl");
    const char *saleAc = sale ? (credit ? "crdsal" : "salac") : (credit ? "CresaleAC" : "salprac");
    const char *ledger = sale ? (credit ? "crdac" : "ledac") : (credit ? "Cresalaledger" : "salprled");
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("SELECT %1, %2, %3 FROM dravsetvars")
                                 .arg(QLatin1String(series), QLatin1String(saleAc), QLatin1String(ledger)));
    NewBillDefaults d;
    // Without a row `found` stays false and the three texts stay empty, so a caller can tell a
    // missing row from blank defaults.
    if (!q.next()) return d;
    d.found = true;
    d.series = toText(q.value(0)).trimmed();
    d.saleAccount = toText(q.value(1)).trimmed();
    d.ledgerAccount = toText(q.value(2)).trimmed();
    return d;
}

QString firstSaleBillNo(TxCode tc, const QString &typeOfSale, Connection *conn)
{
    Connection &c = connOrMain(conn);
    QString sql = QStringLiteral("SELECT MIN(billno) FROM bill WHERE tc = ? AND (hospsale IS NULL OR "
                                 "TRIM(hospsale) = '')");
    QVariantList params{txCodeText(tc)};
    // The condition and its value are added together, after the code, because the placeholders are
    // filled by position. Any text but CASH, a blank one included, looks for type R.
    if (tc == TxCode::Sale && settingOnFrom(c, QStringLiteral("syispaymd"))) {
        sql += QStringLiteral(" AND billtype = ?");
        params << (typeOfSale.trimmed().toUpper() == QLatin1String("CASH") ? QStringLiteral("C")
                                                                           : QStringLiteral("R"));
    }
    SqlResult q = c.run(sql, params);
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

BillPayKind billListKind(TxCode tc, const QString &typeOfSale, bool payModeAsked)
{
    // Codes other than a sale or its return are never split by payment, even where the mode is
    // asked.
    if (!payModeAsked || (tc != TxCode::Sale && tc != TxCode::SaleReturn)) return BillPayKind::Any;
    // Only CREDIT, in any case and with outer blanks, gives credit; a blank or unknown text counts
    // as cash.
    return typeOfSale.trimmed().toUpper() == QLatin1String("CREDIT") ? BillPayKind::Credit
                                                                     : BillPayKind::Cash;
}

QString billListCaption(TxCode tc, BillPayKind kind, bool creditTwin)
{
    if (kind == BillPayKind::Any) return {};
    const bool cash = kind == BillPayKind::Cash;
    if (tc == TxCode::Sale)
        return cash ? QStringLiteral("Search Cash Sales") : QStringLiteral("Search Credit Sales");
    // The twin changes the wording of returns only; sales were answered above.
    if (creditTwin)
        return cash ? QStringLiteral("Search Cash Return") : QStringLiteral("Search Credit Return");
    return cash ? QStringLiteral("Search Cash Sales Return") : QStringLiteral("Search Credit Sales Return");
}

namespace {

// The condition holds one placeholder, the code, and it stands first: callers must bind the code
// before any value of their own.
QString billListCondition(BillPayKind kind)
{
    // No hospital mark may be stored as NULL, a space or an empty text, and not every database
    // treats the last two as equal, so all three are named.
    QString cond = QStringLiteral("tc = ? AND (hospsale IS NULL OR hospsale = ' ' OR hospsale = '')");
    // A bill without a type counts as cash, so it shows under Cash and Any but not under Credit.
    if (kind == BillPayKind::Cash) cond += QStringLiteral(" AND (billtype IS NULL OR billtype = 'C')");
    if (kind == BillPayKind::Credit) cond += QStringLiteral(" AND billtype = 'R'");
    return cond;
}

} // namespace

QString saleBillNear(TxCode tc, BillPayKind kind, bool next, const QString &from, Connection *conn)
{
    // The nearest bill is the smallest number above `from`, or the largest below it. With A1, A2
    // and A5 stored, Next from A2 gives A5 and Back gives A1.
    QString sql = QStringLiteral("SELECT %1(billno) FROM bill WHERE ")
                      .arg(next ? QStringLiteral("min") : QStringLiteral("max")) +
                  billListCondition(kind);
    QVariantList params{txCodeText(tc)};
    // Back from a blank number must drop the bound, since no number sorts below a blank one; max
    // then gives the last bill.
    if (next || !from.trimmed().isEmpty()) {
        sql += next ? QStringLiteral(" AND billno > ?") : QStringLiteral(" AND billno < ?");
        params << from;
    }
    SqlResult q = connOrMain(conn).run(sql, params);
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

LookupRequest saleBillListLookup(TxCode tc, BillPayKind kind)
{
    LookupRequest r;
    // A value no bill has, so the list opens.
    r.value = QStringLiteral("XX");
    r.valueTyped = false;
    r.keyColumn = QStringLiteral("BILLNO");
    r.table = QStringLiteral("BILL");
    const QString cond = billListCondition(kind);
    r.listQuery = QStringLiteral("SELECT billno, %1, partyname, ramt FROM bill WHERE ")
                      .arg(mainConn().dialect().quoteIdent(QStringLiteral("date"))) +
                  cond;
    // The condition goes in twice, inside the list query and as the extra condition, so each
    // carries its own copy of the code for its placeholder.
    r.listParams = {txCodeText(tc)};
    r.sortColumn = QStringLiteral("BILLNO");
    r.orders = QStringLiteral("BILLNO`DATE`PARTYNAME");
    r.extraCondition = cond;
    r.extraParams = {txCodeText(tc)};
    r.caption = QStringLiteral("Search form");
    return r;
}

LookupRequest billClientLookup(const QString &typedCode)
{
    LookupRequest r;
    r.value = typedCode;
    r.keyColumn = QStringLiteral("CODE");
    r.table = QStringLiteral("client");
    // The group limit stands in the list query alone; setting it as an extra condition too would
    // tie it to the typed code as well.
    r.listQuery = QStringLiteral("select * from client WHERE SGRP IN('DEBTOR','CREDITOR','CASH') ");
    r.sortColumn = QStringLiteral("NAME");
    r.orders = QStringLiteral("CODE`NAME");
    r.wanted = {QStringLiteral("NAME")};
    r.addProc = QStringLiteral("addClient");
    r.caption = QStringLiteral("Choose The Client Code");
    return r;
}

QList<SaleBillListRow> listSaleBills(const SaleBillListFilter &filter, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    const QString dateCol = d.quoteIdent(QStringLiteral("date"));
    // Text and values grow together from here, the code first, so each placeholder keeps its value
    // whichever filters are left blank.
    SqlPart where{QStringLiteral(" ") + billListCondition(filter.kind) + QStringLiteral(" "),
                  {txCodeText(filter.tc)}};
    const auto contains = [&](const char *column, const QString &typed) {
        if (typed.trimmed().isEmpty()) return;
        appendCond(where, {QStringLiteral(" %1 LIKE ? ESCAPE '\\' ").arg(QLatin1String(column)),
                           {QStringLiteral("%") + escapeLike(typed) + QStringLiteral("%")}});
    };
    contains("partyname", filter.partyLike);
    contains("billno", filter.billNoLike);
    // One valid day alone sets no limit; both are needed.
    if (filter.firstDay.isValid() && filter.lastDay.isValid())
        appendCond(where, d.dayRange(QStringLiteral("date"), filter.firstDay, filter.lastDay));
    // Both texts go in through a single arg call, so nothing inside the condition can be mistaken
    // for a place to fill.
    SqlResult q =
        c.run(QStringLiteral("SELECT billno, %1, partyname, ramt FROM bill WHERE %2 ORDER BY %1, billno")
                  .arg(dateCol, where.sql),
              where.params);
    QList<SaleBillListRow> rows;
    while (q.next())
        rows.push_back(
            {toText(q.value(0)), q.value(1).toDateTime(), toText(q.value(2)), toNumber(q.value(3))});
    return rows;
}

bool mayDeleteBills(int kind, Connection *conn)
{
    const QString code = transKindCode(kind);
    // This comes before the manager's pass, so a kind without a code is refused to managers too.
    if (code.isEmpty()) return false;
    if (isManager(app().userLevel)) return true;
    SqlPart where = sameUserCode(QStringLiteral("ucode"), app().userName);
    appendCond(where, QStringLiteral("tcode = ?"), {code});
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("SELECT allowdel FROM drav_user_action WHERE ") + where.sql, where.params);
    return q.next() && !q.value(0).isNull() && qRound(toNumber(q.value(0))) == 1;
}

bool isBillLinkedWithHospital(const QString &billNo, TxCode tc, Connection *conn)
{
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("SELECT TRID, crno FROM bill WHERE billno = ? AND tc = ?"),
                             {billNo.trimmed(), txCodeText(tc)});
    // Either reference is enough, and blanks alone do not count; an unknown bill gives false.
    return q.next() && (!toText(q.value(0)).trimmed().isEmpty() || !toText(q.value(1)).trimmed().isEmpty());
}

bool isBillCancelled(const QString &billNo, TxCode tc, Connection *conn)
{
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("SELECT cancelbill FROM bill WHERE billno = ? AND tc = ?"),
                             {billNo.trimmed(), txCodeText(tc)});
    return q.next() && qRound(toNumber(q.value(0))) == 1;
}

} // namespace drav
