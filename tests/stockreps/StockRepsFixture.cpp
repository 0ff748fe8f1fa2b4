#include "StockRepsFixture.h"
#include "support/Rows.h"

namespace drav::test {

void StockRepsTest::addLine(const Line &l)
{
    // As given: a row counted in the stock in hand has no mark, as an older program left it.
    rows::billtr(l.billNo, l.tc, l.icode)
        .acode(l.acode)
        .date(l.date)
        .qty(l.qty)
        .set("qty2", l.qty2)
        .rate(l.rate)
        .amt(l.qty * l.rate)
        .stockMark(l.ri)
        .cancel(orNull(l.cancel))
        .set("notIncludeinStockHand", l.outOfStockHand ? QVariant(1) : QVariant())
        .batch(l.batch)
        .set("narr", l.narr)
        .insertAsGiven(conn());
}

void StockRepsTest::addBill(const QString &billNo, const QString &tc, const QString &pbillno,
                            const QString &party)
{
    rows::bill(billNo, tc).set("pbillno", pbillno).partyName(party).insert(conn());
}

void StockRepsTest::addTc(const QString &code, const QString &name, double pos)
{
    conn().execute("DELETE FROM tcmas WHERE code = ?", {code});
    conn().execute("INSERT INTO tcmas (code, name, pos) VALUES (?, ?, ?)", {code, name, pos});
}

} // namespace drav::test
