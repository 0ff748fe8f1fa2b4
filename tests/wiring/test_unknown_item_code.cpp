// A code the shop has not linked to an item (a scanner's barcode), typed into the item cell of each window
// that keys items, with the Enter a clerk types next: the list opens on it with nothing to take, says the
// text was not found, and the line stays empty. A whole code of an item still takes that item. (The indoor
// patient's issue and return, which need the hospital's patient, are keyed in their own form's test.)
#include "QuestionTableFixture.h"

#include "billing/forms/RunningBillForm.h"
#include "billing/forms/SaleBillForm.h"
#include "masters/forms/OpeningBalanceForm.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "purchase/forms/ChallanForm.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/forms/PurchaseOrderForm.h"
#include "support/Rows.h"
#include "support/UnknownItemCode.h"
#include "ui/grid/Grid.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace drav;
using namespace drav::test;

namespace {

struct ItemCell {
    Grid *grid = nullptr;
    int col = -1;
};

ItemCell itemCellOf(QWidget *form)
{
    const QString icode = QStringLiteral("icode");
    if (auto *f = qobject_cast<SaleBillForm *>(form)) return {f->grid(), f->engine().columnOf(icode)};
    if (auto *f = qobject_cast<PurchaseBillForm *>(form)) return {f->grid(), f->bill().columnOf(icode)};
    if (auto *f = qobject_cast<ChallanForm *>(form)) return {f->grid(), ChallanForm::Item};
    if (auto *f = qobject_cast<StockAdjustmentForm *>(form)) return {f->grid(), StockAdjustmentForm::Code};
    if (auto *f = qobject_cast<RunningBillForm *>(form)) return {f->grid(), f->engine().columnOf(icode)};
    if (auto *f = qobject_cast<PurchaseOrderForm *>(form)) return {f->grid(), 0};
    if (auto *f = qobject_cast<OpeningBalanceForm *>(form)) return {f->grid(), OpeningBalanceForm::Code};
    return {};
}

// A window with an item cell: the command that opens it, the button that starts a new document (none: the
// window starts in one), and what it tells once the list is left with nothing taken (none: nothing).
struct ItemWindow {
    const char *what;
    const char *command;
    const char *add;
    const char *toldAfterList = nullptr;
};

} // namespace

TEST_P(QuestionTableTest, AnUnknownCodeWithAnEnterTypedOnTakesNoItemInAnyWindow)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    // An item kept without batches, for the whole code that must still be taken.
    rows::item(QStringLiteral("N1")).name(QStringLiteral("Nasal Drops")).rate(5).insert(conn());
    const ItemWindow windows[] = {
        {"cash sale", "mnusale", "CMDADD", "No Item Selected"},
        {"credit sale", "mnucrdsal", "CMDADD", "No Item Selected"},
        {"sale return", "mnuSaleReturn", "CMDADD", "No Item Selected"},
        {"purchase", "mnupurchase", "CMDADD"},
        {"purchase return", "mnupurchasereturn", "CMDADD"},
        {"challan", "mnuchallanpur", "CMDADD"},
        {"stock adjustment", "mnustockadjust", "CMDADD"},
        {"counter sale", "MnurunningBill", nullptr, "No Item Selected"},
        {"purchase order", "mnupurchaseorder", "CMDADD"},
        {"opening stock", "mnuitemopbal", nullptr},
    };
    for (const ItemWindow &w : windows) {
        SCOPED_TRACE(w.what);
        showActive(&window());
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(w.command)));
        settle();
        QPointer<QMdiSubWindow> frame = window().mdiArea()->activeSubWindow();
        ASSERT_TRUE(frame && frame->widget());
        QWidget *form = frame->widget();
        if (w.add) pressButton(form, w.add);
        const ItemCell cell = itemCellOf(form);
        ASSERT_TRUE(cell.grid && cell.col >= 0);
        expectUnknownCodeTakesNothing(prompt, &window(), cell.grid, cell.col, w.toldAfterList);
        expectWholeCodeTaken(prompt, &window(), cell.grid, cell.col, QStringLiteral("N1"));
        closeNewWindows({});
    }
}
