#include "reports/stock/StockRegister.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "stock/StockAsOn.h"
#include "stock/StockSign.h"

#include <QLocale>

#include <cmath>

namespace drav {

namespace {

enum RegisterField { FSno, FCode, FIssue, FReceive, FDate, FDescr, FBalance, FUnit, FItem };

QString itemHeading(const QString &code, Connection &c)
{
    QString name = getCodeField(code, QStringLiteral("item"), QStringLiteral("Name"), &c).trimmed();
    if (name.isEmpty()) name = code;
    QString heading = code + QStringLiteral("(") + name + QStringLiteral(")");
    const QString unit =
        QStringLiteral("  ") +
        lookupValue(QStringLiteral("code"), code, QStringLiteral("Item"), QStringLiteral("unit"), {}, {}, &c);
    if (!unit.trimmed().isEmpty()) heading += QStringLiteral(" Unit ") + unit;
    return heading;
}

} // namespace

StockPrint stockRegisterReport(const StockRegisterRequest &r, Connection *conn)
{
    Connection &c = connOrMain(conn);
    StockPrint p;
    Recordset &rs = p.rows;
    rs.appendField(QStringLiteral("sno"), ColumnKind::Number);
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("issue"), ColumnKind::Number);
    rs.appendField(QStringLiteral("receive"), ColumnKind::Number);
    rs.appendField(QStringLiteral("bdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("descr"), ColumnKind::Text, 200);
    rs.appendField(QStringLiteral("rbal"), ColumnKind::Number);
    rs.appendField(QStringLiteral("unit"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("itemdesc"), ColumnKind::Text, 200);

    // Every row of the marked items in the period, of every code, in item, date and bill order; an item
    // without rows in the period is not printed.
    const Dialect &d = c.dialect();
    SqlPart where = d.dayRange(d.quoteIdent(QStringLiteral("date")), r.from, r.to);
    appendCond(where, d.inList(QStringLiteral("icode"), r.codes));
    SqlResult q =
        c.run(QStringLiteral("SELECT icode, %1, billno, ri, qty, %2, tc, notIncludeinStockHand FROM "
                             "billtr WHERE ")
                      .arg(d.quoteIdent(QStringLiteral("date")), d.quoteIdent(QStringLiteral("cancel"))) +
                  where.sql +
                  QStringLiteral(" ORDER BY icode, %1, billno").arg(d.quoteIdent(QStringLiteral("date"))),
              where.params);
    // The rows are read whole before the openings and names are looked up on the same connection.
    struct Row {
        QString code;
        QVariant date;
        QString billNo;
        double qty = 0; // signed
    };
    QList<Row> rows;
    while (q.next()) {
        // The one stock rule, as the opening counts: a cancelled row or one kept out of the stock in hand
        // moves nothing and is not printed, so the closing balance is the stock in hand.
        const double qty = stockSign(normalizedMark(toText(q.value(3))), normalizedMark(toText(q.value(5))),
                                     toText(q.value(6)).trimmed().toUpper(), toNumber(q.value(7)) != 0) *
                           toNumber(q.value(4));
        rows.append({toText(q.value(0)).trimmed().toUpper(), q.value(1), toText(q.value(2)), qty});
    }
    int sno = 0;
    QString current;
    QString heading;
    double balance = 0;
    const auto line = [&](const QString &code, const QVariant &date, const QString &descr) {
        rs.addNew();
        rs.setValue(FSno, ++sno);
        rs.setValue(FCode, code);
        if (date.isValid()) rs.setValue(FDate, date);
        rs.setValue(FDescr, descr);
        rs.setValue(FBalance, balance);
        rs.setValue(FItem, heading);
    };
    const auto close = [&] {
        if (!current.isEmpty()) line(current, {}, QStringLiteral("Closing Balance"));
    };
    for (const Row &row : std::as_const(rows)) {
        if (row.code != current) {
            close();
            current = row.code;
            // Every item opens with its stock at the end of the day before the period, dated with its
            // first row.
            balance = getStockAsOn(
                          {.icode = row.code, .asOn = QDateTime(r.from, QTime(0, 0)), .dayBefore = true}, &c)
                          .qty;
            heading = itemHeading(row.code, c);
            line(row.code, row.date, QStringLiteral("Opening Balance"));
        }
        if (row.qty == 0) continue;
        balance += row.qty;
        line(row.code, row.date, row.billNo);
        rs.setValue(row.qty > 0 ? FReceive : FIssue, std::abs(row.qty));
    }
    close();

    const auto width = [&](const char *box) { return QVariant(r.widths.value(QString::fromLatin1(box))); };
    PrnColOptions plain{.grpfl = QStringLiteral("itemdesc"), .newpage = r.pageBreakPerItem};
    PrnColOptions quantity = plain;
    quantity.decimalPlaces = r.qtyDecimals;
    PrnColOptions totalled = quantity;
    totalled.totals = true;
    totalled.showZero = false;
    addPrnCol(p.columns, QStringLiteral("Date"), QStringLiteral("bdate"), width("lentxtdate"), plain);
    addPrnCol(p.columns, QStringLiteral("Decription"), QStringLiteral("descr"), width("lentxtdesc"), plain);
    addPrnCol(p.columns, QStringLiteral("Receive"), QStringLiteral("receive"), width("lentxtreceive"),
              totalled);
    addPrnCol(p.columns, QStringLiteral("Issue"), QStringLiteral("issue"), width("lentxtissue"), totalled);
    addPrnCol(p.columns, QStringLiteral("Balance"), QStringLiteral("rbal"), width("lentxtrbal"), quantity);

    if (r.letter) {
        p.headings = r.letter->head;
        p.footers = r.letter->foot;
        p.letter = true;
    }
    // The title stands right-aligned in 40 characters.
    p.headings[11] = alignRight(QStringLiteral("STOCK REGISTER"), 40) + QStringLiteral(" From : ") +
                     QLocale().toString(r.from, QLocale::ShortFormat) + QStringLiteral(" To : ") +
                     r.to.toString(QStringLiteral("dd/MM/yyyy"));
    p.pageIndex = r.index;
    p.firstPage = r.firstPage;
    return p;
}

} // namespace drav
