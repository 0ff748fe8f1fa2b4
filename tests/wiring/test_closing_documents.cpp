// Every document window of the real program, keyed and then closed by its close box or its window menu's
// Close, asks "Do you want to save data" as Esc does: Cancel keeps the window with what was keyed, No lets it
// go. Each window is opened by its menu command and keyed by the clerk's keys.
#include "QuestionTableFixture.h"

#include "accounts/forms/ReceiptBalanceForm.h"
#include "purchase/forms/PurchaseOrderForm.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/TypedChanges.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// Asked as the close question asks it: a document window that holds no TypedChanges would lose what was
// keyed.
bool holdsTypedChanges(QWidget *form)
{
    const auto *typed = dynamic_cast<const TypedChanges *>(form);
    EXPECT_TRUE(typed) << form->objectName().toStdString() << " asks nothing before it closes";
    return typed && typed->hasTypedChanges();
}

// A document window: the command that opens it, the button that starts a new document (none: the window
// starts in one) and the keys that key it.
struct Document {
    const char *command;
    const char *add;
    std::function<void(QWidget *form)> key;
};

// Typed where the new document puts the keyboard.
std::function<void(QWidget *)> typing(const char *keys)
{
    return [keys](QWidget *) { typeKeys(nullptr, QString::fromLatin1(keys)); };
}

// A window whose new document holds changes from its start.
void nothing(QWidget *) {}

} // namespace

TEST_P(QuestionTableTest, EveryDocumentWindowAsksBeforeItsCloseBoxOrMenuDropsWhatWasKeyed)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    const Document documents[] = {
        {"mnusale", "CMDADD", typing("RAVI")},
        {"mnucrdsal", "CMDADD", typing("RAVI")},
        {"mnuSaleReturn", "CMDADD", typing("RAVI")},
        {"mnucreditsalereturn", "CMDADD", typing("RAVI")},
        {"mnusalerefund", "CMDADD", typing("CS00001\r")},
        {"mnupurchase", "CMDADD", typing("R")},
        {"mnupurchasereturn", "CMDADD", typing("R")},
        {"mnupurchaseorder", "CMDADD",
         [](QWidget *form) {
             Grid *grid = qobject_cast<PurchaseOrderForm *>(form)->grid();
             grid->setFocus();
             grid->setCurrent(1, 0);
             typeKeys(grid, QStringLiteral("A"));
             typeKeys(nullptr, QStringLiteral("1\r"));
         }},
        {"mnuchallanpur", "CMDADD", typing("R\r")},
        {"mnustockadjust", "CMDADD", typing("R\r")},
        {"mnucash", nullptr, typing("\r\r\r\rA\r500\r")},
        {"mnubank", nullptr, typing("\r\r\r\rA\r500\r")},
        {"mnuvouchers", nullptr, typing("\r\rdCASH\r100\r")},
        {"mnubalpayment", "CMDADD",
         [](QWidget *form) {
             NumberBox *amount = qobject_cast<ReceiptBalanceForm *>(form)->amountBox();
             amount->setFocus();
             typeKeys(amount, QStringLiteral("100"));
         }},
        {"mnuIndent", "CMDADD", nothing},
        {"mnuitemopbal", nullptr, typing("A1\r")},
        {"mnuledgeraccount", "New", typing("R")},
        {"mnuitemmaster", "New", typing("R")},
        {"mnuGenericMaster", "New", typing("R")},
    };
    for (const Document &d : documents) {
        SCOPED_TRACE(d.command);
        // Keyed as a clerk who takes the first row of each list and backs out of every other question.
        BackingOutPrompt keying;
        keying.pickFirst = true;
        PromptBackend *scripted = setPromptBackend(&keying);
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(d.command)));
        settle();
        QPointer<QMdiSubWindow> frame = window().mdiArea()->activeSubWindow();
        ASSERT_TRUE(frame && frame->widget());
        QPointer<QWidget> form = frame->widget();
        if (d.add) pressButton(form, d.add);
        d.key(form);
        setPromptBackend(scripted);
        ASSERT_TRUE(holdsTypedChanges(form)) << keying.takeShown().join(QLatin1Char('|')).toStdString();

        for (const CloseWay way : {CloseWay::CloseBox, CloseWay::WindowMenu}) {
            SCOPED_TRACE(way == CloseWay::CloseBox ? "close box, Cancel" : "window menu's Close, Cancel");
            prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Cancel);
            closeFrameChild(frame, way);
            EXPECT_TRUE(prompt.allAnswered());
            ASSERT_TRUE(frame && frame->isVisible());
            ASSERT_TRUE(form && form->isVisible());
            EXPECT_TRUE(holdsTypedChanges(form));
        }
        prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
        closeFrameChild(frame, CloseWay::CloseBox);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(!frame || !frame->isVisible()) << "No lets the window go";
        EXPECT_TRUE(!form || !form->isVisible());
    }
}
