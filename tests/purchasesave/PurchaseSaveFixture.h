#pragma once

#include "SaveFixture.h"

#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "masters/stock/StockAdjustment.h"
#include "purchase/save/PurchaseBillDraft.h"
#include "support/Rows.h"

#include <QVariantMap>
#include <string>

namespace drav::test {

// A purchase (or, with TxCode::PurchaseReturn, a purchase return) of SUPP into PURCH on 12/Apr/2024 with
// these lines; the net is the lines' total.
inline PurchaseBillDraft testPurchase(const QString &billNo, const QList<TestLine> &lines,
                                      TxCode tc = TxCode::Purchase)
{
    PurchaseBillDraft d;
    d.tc = tc;
    d.billNo = billNo;
    d.date = QDate(2024, 4, 12);
    d.partyCode = QStringLiteral("SUPP");
    d.partyName = QStringLiteral("Ledger SUPP");
    d.purchaseAccount = QStringLiteral("PURCH");
    double total = 0;
    for (const TestLine &l : lines) {
        BillItemRow r;
        r.icode = l.icode;
        r.batchNo = l.batch;
        r.qty = l.qty;
        r.rate = l.rate;
        r.amt = l.qty * l.rate;
        total += r.amt;
        d.lines << r;
    }
    d.grossAmount = d.amount = d.finalAmount = total;
    return d;
}

// A stock adjustment of PARTY on 12/Apr/2024 11:00 of one line (item, batch B1, "R" or "I", quantity) saved
// on `c`, its result as the form shows it.
inline Outcome saveTestAdjustment(Connection &c, const QString &billNo, const QString &icode,
                                  const QString &ri, double qty)
{
    AdjustmentDraft d;
    d.billNo = billNo;
    d.acode = QStringLiteral("PARTY");
    d.date = QDateTime(QDate(2024, 4, 12), QTime(11, 0));
    d.lines << AdjustmentLine{icode, QStringLiteral("B1"), {}, ri, qty};
    const AdjustmentSaveResult r = saveStockAdjustment(d, c);
    Outcome o;
    o.done = r.saved;
    if (!r.saved) o.tell(r.message);
    return o;
}

// The sale's fixture with the purchase's ledgers SUPP and PURCH beside it.
class PurchaseSaveTest : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        for (const char *code : {"SUPP", "PURCH"})
            rows::ledger(QString::fromLatin1(code), "SUB").insert(conn());
    }

    // Everything a save, cancellation or deletion could touch: the bills, their rows, postings, stock and
    // balances, as one text.
    std::string books()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT billno, tc, ramt, COALESCE(cancelbill, 0) FROM bill ORDER BY billno, tc",
              "SELECT billno, tc, icode, codefld1, qty FROM billtr ORDER BY billno, tc, icode, codefld1, qty",
              "SELECT billno, tc, acode, drcr, amt FROM accounts ORDER BY billno, tc, acode, drcr, amt",
              "SELECT code, balance FROM item ORDER BY code",
              "SELECT code, balance FROM CLIENT ORDER BY code",
              "SELECT icode, batchno, qty FROM item_Batch_Detail ORDER BY icode, batchno"})
            for (const QVariantMap &row : rowsOf(QString::fromLatin1(sql))) {
                QStringList cells;
                for (const QVariant &v : row)
                    cells << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                                      v.typeId() == QMetaType::LongLong
                                  ? QString::number(v.toDouble(), 'f', 2)
                                  : toText(v).trimmed());
                out << cells.join(QLatin1Char('|'));
            }
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

} // namespace drav::test
