#include "StockRepsFixture.h"

namespace drav::test {

void StockRepsTest::addLine(const Line &l)
{
    conn().execute(
        "INSERT INTO billtr (billno, tc, icode, acode, \"date\", qty, qty2, rate, amt, ri, \"cancel\", "
        "notIncludeinStockHand, codefld1, narr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {l.billNo, l.tc, l.icode, l.acode, l.date, l.qty, l.qty2, l.rate, l.qty * l.rate, l.ri,
         l.cancel.isEmpty() ? QVariant() : QVariant(l.cancel), l.outOfStockHand ? QVariant(1) : QVariant(),
         l.batch, l.narr});
}

void StockRepsTest::addBill(const QString &billNo, const QString &tc, const QString &pbillno,
                            const QString &party)
{
    conn().execute("INSERT INTO bill (billno, tc, pbillno, partyname) VALUES (?, ?, ?, ?)",
                   {billNo, tc, pbillno, party});
}

void StockRepsTest::addTc(const QString &code, const QString &name, double pos)
{
    conn().execute("DELETE FROM tcmas WHERE code = ?", {code});
    conn().execute("INSERT INTO tcmas (code, name, pos) VALUES (?, ?, ?)", {code, name, pos});
}

} // namespace drav::test
