// The purchase return window of the real program, opened by its menu and keyed as a purchase is keyed: a
// batch typed into the line is the batch its list would hand back, with the rate it was bought at, so the
// return saved debits the supplier for what goes back; a line left at rate 0 is asked about before the save.
#include "QuestionTableFixture.h"

#include "core/db/Connection.h"
#include "masters/stock/OpeningBalance.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <tuple>

using namespace drav;
using namespace drav::test;

namespace {

// The head as the window proposes it with the supplier CREDILED and its bill INV9, then the line: the item,
// the batch typed, Enter over the expiry and the two rate boxes, the quantity 1.
QString returnOfOne(const QString &batch)
{
    return QStringLiteral("\r\rCREDILED\r\rINV9\r\rP2\r") + batch + QStringLiteral("\r\r\r\r1\r");
}

} // namespace

TEST_P(QuestionTableTest, APurchaseReturnKeyedWithItsBatchTypedCarriesTheBatchRate)
{
    showActive(&window());
    // An item kept without batches, bought in two batches at two rates.
    rows::item(QStringLiteral("P2")).name(QStringLiteral("Cetirizine")).rate(5).insert(conn());
    for (const auto &[no, batch, rate] :
         {std::tuple{"PU00001", "PB1", 4.0}, std::tuple{"PU00002", "PB2", 6.0}}) {
        OneLinePurchase p = purchaseOfA1();
        p.billNo = QString::fromLatin1(no);
        p.icode = QStringLiteral("P2");
        p.batch = QString::fromLatin1(batch);
        p.rate = rate;
        ASSERT_TRUE(savePurchaseOfOneLine(p)) << no;
    }
    // A return's line: its batch, rate and amount.
    const auto line = [this](const char *billNo) {
        SqlResult q = conn().run(QStringLiteral("select codefld1, rate, amt from billtr where tc = 'PR' and "
                                                "billno = ?"),
                                 {QString::fromLatin1(billNo)});
        if (!q.next()) return QStringLiteral("(none)");
        return QStringLiteral("%1|%2|%3")
            .arg(q.value(0).toString().trimmed())
            .arg(q.value(1).toDouble(), 0, 'f', 2)
            .arg(q.value(2).toDouble(), 0, 'f', 2);
    };
    auto *f = openByMenu<PurchaseBillForm>("mnupurchasereturn");
    ASSERT_NE(f, nullptr);
    pressButton(f, "CMDADD");
    typeKeys(nullptr, returnOfOne(QStringLiteral("pb2")));
    pressKey(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_TRUE(prompt.allAnswered());
    const QString saved = QStringLiteral("select billno from bill where tc = 'PR'");
    EXPECT_EQ(value(saved), QStringLiteral("PR00001"));
    EXPECT_EQ(line("PR00001"), QStringLiteral("PB2|6.00|6.00"));
    // The supplier is debited what goes back, and the return's account credited.
    const QString posted =
        QStringLiteral("select count(*) from accounts where tc = 'PR' and billno = 'PR00001' "
                       "and acode %1 'CREDILED' and drcr = ? and amt = 6");
    EXPECT_EQ(value(posted.arg(QLatin1Char('=')), {QStringLiteral("D")}), QStringLiteral("1"));
    EXPECT_EQ(value(posted.arg(QStringLiteral("<>")), {QStringLiteral("C")}), QStringLiteral("1"));

    // A batch the shop opened its books with was bought at no rate the program knows: F11 asks first, and
    // Enter (No) saves nothing and leaves the keyboard in the line's rate, where the rate typed is saved.
    saveOpeningBalances({{.icode = QStringLiteral("P2"), .batch = QStringLiteral("OB2"), .qty = 3}}, conn());
    pressButton(f, "CMDADD");
    typeKeys(nullptr, returnOfOne(QStringLiteral("OB2")));
    prompt.expectEnter(
        QStringLiteral("The rate of item P2 is 0: the supplier is debited nothing for what goes "
                       "back. Do you want to save the return at rate 0?"));
    pressKey(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(value(QStringLiteral("select count(*) from bill where tc = 'PR'")), QStringLiteral("1"));
    auto *grid = qobject_cast<Grid *>(QApplication::focusWidget());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->col(), f->bill().columnOf(QStringLiteral("rate")));
    typeKeys(nullptr, QStringLiteral("7\r"));
    pressKey(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(line("PR00002"), QStringLiteral("OB2|7.00|7.00"));
}
