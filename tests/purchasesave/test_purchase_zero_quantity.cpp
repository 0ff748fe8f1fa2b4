// OK or F11 over a purchase's or purchase return's line whose item is there and whose quantity was never
// typed asks that line's zero-quantity question before anything is saved, No the default: No saves nothing
// and leaves the keyboard in that quantity cell; Yes saves the line at 0; a line said Yes to at its cell is
// not asked again.
#include "PurchaseFormFixture.h"

#include "UiTest.h"
#include "masters/stock/ZeroQuantity.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

class PurchaseZeroQuantity : public PurchaseFormTest {};

TEST_P(PurchaseZeroQuantity, SavingOverALineOfNoQuantityAsksThatLinesQuestionFirst)
{
    const struct {
        const char *ftype, *tc;
        bool yesAtCell;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"PURC", "PU", false, Qt::Key_O, Qt::AltModifier},
        {"PURC", "PU", true, Qt::Key_F11, Qt::NoModifier},
        {"PURCRETU", "PR", false, Qt::Key_F11, Qt::NoModifier},
        {"PURCRETU", "PR", true, Qt::Key_O, Qt::AltModifier},
    };
    // A return is not held to the stock here.
    tune({{"syisqtbal", "N"}});
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ftype) + (c.yesAtCell ? ", 0 said Yes to at the cell" : ", never typed"));
        const QString tc = QString::fromLatin1(c.tc);
        plantStock([&] { conn().execute(QStringLiteral("delete from billtr")); });
        conn().execute(QStringLiteral("delete from bill"));
        auto f = open(QString::fromLatin1(c.ftype));
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        ASSERT_TRUE(f->isEntryMode());
        f->vendorBox()->setText("SUPP");
        f->accountBox()->setText("PURCH");
        keyLine(*f, 1, "A1", "4", "25");
        // The second line's item and batch, the cursor on its quantity.
        PurchaseBill &b = f->bill();
        Grid *grid = f->grid();
        if (grid->rows() <= 2) grid->insertRowAt(-1);
        for (const auto &[key, value] :
             {std::pair{"icode", "B2"}, {"desc", "B2"}, {"codefld1", "N1"}, {"rate", "5"}})
            b.setText(2, key, value);
        // Enter passes the rate as it stands, which enters the line into the bill as keying its cells does.
        grid->setCurrent(2, b.columnOf("rate"));
        grid->setFocus();
        typeKeys(grid, "\r");
        settle();
        ASSERT_NE(b.findLine(2), nullptr);
        const int qtyCol = b.columnOf("qty");
        grid->setCurrent(2, qtyCol);
        grid->setFocus();
        settle();
        if (c.yesAtCell) {
            prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
            typeKeys(grid, "0");
            typeKeys(nullptr, "\r");
            settle();
            ASSERT_TRUE(prompt.allAnswered());
        }
        ASSERT_TRUE(isZeroQtyText(b.text(2, "qty")));
        const auto save = [&] {
            QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
            waitForButtonClicks();
        };
        if (!c.yesAtCell) {
            prompt.expectEnter(kZeroQtyAsk);
            save();
            ASSERT_TRUE(prompt.allAnswered());
            EXPECT_EQ(count("bill", "tc = '" + tc + "'"), 0);
            EXPECT_TRUE(f->isEntryMode());
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(grid));
            EXPECT_EQ(grid->row(), 2);
            EXPECT_EQ(grid->col(), qtyCol);
            prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
        }
        save();
        ASSERT_TRUE(prompt.allAnswered()) << prompt.shown().join(" | ").toStdString();
        EXPECT_FALSE(f->isEntryMode());
        EXPECT_EQ(count("bill", "tc = '" + tc + "'"), 1);
        EXPECT_EQ(count("billtr", "tc = '" + tc + "' and icode = 'A1' and qty = 4"), 1);
        EXPECT_EQ(count("billtr", "tc = '" + tc + "' and icode = 'B2' and qty = 0"), 1);
    }
}

DRAV_DB_TEST_KINDS(PurchaseZeroQuantity);
