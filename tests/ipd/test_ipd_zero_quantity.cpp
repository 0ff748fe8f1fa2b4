// OK over an indoor issue's or return's line whose item was keyed and whose quantity was never typed asks
// that line's zero-quantity question before anything is saved, No the default: No saves nothing and leaves
// the keyboard in that quantity cell; Yes saves the line at 0.
#include "IpdFixture.h"
#include "billing_save/BatchAnswer.h"

#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/grid/BatchPick.h"
#include "billing/ipd/IpdBill.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/OutcomePrompt.h"
#include "masters/stock/ZeroQuantity.h"
#include "shell/forms/MainWindow.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace drav;
using namespace drav::test;

namespace {

class IpdZeroQuantity : public IpdTest {
protected:
    void SetUp() override
    {
        IpdTest::SetUp();
        window = std::make_unique<MainWindow>();
        window->askOnClose = false;
        installIpdBillForm(*window);
        installBatchPicker();
    }
    void TearDown() override
    {
        setBatchPickDoor({});
        installBillFormOpener(kIpdBillForm, {});
        window.reset();
        IpdTest::TearDown();
    }
    IpdBillForm *latestForm()
    {
        showActive(window.get());
        IpdBillForm *last = nullptr;
        for (IpdBillForm *f : window->findChildren<IpdBillForm *>())
            if (f->isVisible()) last = f;
        return last;
    }
    QString cell(IpdBillForm *form, int row, const char *key)
    {
        return form->grid()->textMatrix(row, form->engine().columnOf(QString::fromLatin1(key)));
    }
    // The item into the grid's current line, batch L1 from the picker (a return's from the patient's issued
    // medicines): the cursor waits in its quantity.
    void keyItem(IpdBillForm *form, const char *item)
    {
        if (form->kind() == IpdKind::Return)
            expectIssuedRowTaken();
        else
            prompt.expectModal("frmBATCHWISE", chooseBatch("L1"));
        const QString code = QString::fromLatin1(item);
        typeKeys(form->grid(), code.left(1));
        typeKeys(nullptr, code.mid(1) + QLatin1Char('\r'));
        showActive(window.get());
        ASSERT_TRUE(prompt.allAnswered());
        ASSERT_EQ(cell(form, form->grid()->row(), "codefld1"), "L1");
    }
    // A new bill of the kind for admission P1 on credit, begun by F2, the cursor on its first line: null
    // when no form opened.
    IpdBillForm *begunOnItsFirstLine(const QString &kind)
    {
        openIpdBillForm({}, false, {}, kind, QStringLiteral("CREDIT"));
        IpdBillForm *form = latestForm();
        if (!form) return nullptr;
        QTest::keyClick(form, Qt::Key_F2);
        settle();
        typeKeys(nullptr, QStringLiteral("P1\r"));
        settle();
        form->grid()->setCurrent(1, 0);
        form->grid()->setFocus();
        return form;
    }
    void altO()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        waitForButtonClicks();
    }

    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_P(IpdZeroQuantity, OkOverALineOfNoQuantityAsksThatLinesQuestionFirst)
{
    // The patient holds what a return takes back.
    ASSERT_TRUE(issueSaved(QStringLiteral("IP00001"), {{"A1", "L1", 5, 10}, {"B2", "L1", 5, 10}}));
    const struct {
        const char *kind;
        const char *tc;
    } kinds[] = {{"S", "SA"}, {"R", "SR"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        IpdBillForm *form = begunOnItsFirstLine(QString::fromLatin1(k.kind));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isEntryMode());
        Grid *grid = form->grid();
        ASSERT_NO_FATAL_FAILURE(keyItem(form, "a1"));
        typeKeys(grid, QStringLiteral("1"));
        typeKeys(nullptr, QStringLiteral("\r"));
        // Past the line, Enter on the items tab's Add opens the next one: an issue's line is keyed, a return
        // takes B2 from what the patient was issued, its quantity left for the clerk to key.
        ASSERT_EQ(QApplication::focusWidget(), form->addLineButton());
        const bool issue = QLatin1String(k.tc) == QLatin1String("SA");
        if (!issue)
            prompt.expectModal("frmMedRet", [](QObject *o) {
                auto *list = qobject_cast<IssuedMedicineList *>(o);
                showActive(list);
                Grid *g = list->grid();
                for (int r = 1; r < g->rows(); ++r)
                    if (g->textMatrix(r, IssuedMedicineList::Code) == QLatin1String("B2"))
                        g->setCurrent(r, 0);
                QTest::keyClick(g, Qt::Key_Return);
                QTest::keyClick(g, Qt::Key_F5);
                return list->result();
            });
        typeKeys(nullptr, QStringLiteral("\r"));
        showActive(window.get());
        ASSERT_TRUE(prompt.allAnswered());
        ASSERT_EQ(grid->row(), 2);
        if (issue) {
            ASSERT_NO_FATAL_FAILURE(keyItem(form, "b2"));
        }
        ASSERT_EQ(cell(form, 2, "icode"), "B2");
        ASSERT_TRUE(isZeroQtyText(cell(form, 2, "qty")));
        const int qtyCol = form->engine().columnOf(QStringLiteral("qty"));
        const QString bills =
            QStringLiteral("select count(*) from bill where tc = '%1'").arg(QLatin1String(k.tc));
        const double before = number(bills);

        prompt.expectEnter(kZeroQtyAsk);
        altO();
        ASSERT_TRUE(prompt.allAnswered());
        EXPECT_EQ(number(bills), before);
        EXPECT_TRUE(form->isEntryMode());
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(grid));
        EXPECT_EQ(grid->row(), 2);
        EXPECT_EQ(grid->col(), qtyCol);

        prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
        if (issue) prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
        altO();
        ASSERT_TRUE(prompt.allAnswered()) << prompt.shown().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(number(bills), before + 1);
        EXPECT_EQ(
            number(QStringLiteral("select count(*) from billtr where tc = ? and icode = 'B2' and qty = 0"),
                   {QString::fromLatin1(k.tc)}),
            1);
        for (IpdBillForm *f : window->findChildren<IpdBillForm *>())
            f->close();
        settle();
    }
}

// A save key over a quantity beyond the batch's stock stops at the stock's refusal, whichever key it is: no
// question is asked of a quantity nobody typed, nothing is saved, and the quantity stays as typed to mend.
TEST_P(IpdZeroQuantity, ASaveKeyOverAQuantityBeyondTheStockStopsAtTheRefusal)
{
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_F11}) {
        SCOPED_TRACE(key);
        IpdBillForm *form = begunOnItsFirstLine(QStringLiteral("S"));
        ASSERT_NE(form, nullptr);
        Grid *grid = form->grid();
        ASSERT_NO_FATAL_FAILURE(keyItem(form, "a1"));
        typeKeys(grid, QStringLiteral("5"));
        typeKeys(nullptr, QStringLiteral("00"));
        ASSERT_NE(grid->activeEditor(), nullptr);
        const qsizetype told = prompt.shown().size();
        prompt.expectMessage(QStringLiteral("Sorry the quantity is greater than the stock."));
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_O ? Qt::AltModifier : Qt::NoModifier);
        waitForButtonClicks();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(prompt.shown().size(), told + 1) << prompt.shown().mid(told).join("|").toStdString();
        EXPECT_EQ(number("select count(*) from bill"), 0);
        auto *box = qobject_cast<QLineEdit *>(grid->activeEditor());
        ASSERT_NE(box, nullptr) << "the quantity's editor open to mend";
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), "500") << "the quantity as typed";
        EXPECT_EQ(box->selectedText(), "500") << "what is typed next replaces it";
        // The window goes as its frame's window does when the clerk closes it, its boxes quiet.
        delete form->parentWidget();
        settle();
    }
}

DRAV_DB_TEST_KINDS(IpdZeroQuantity);
