/*
 * Checks the credit card details dialog and the bank picker it opens with F2. Values go in and
 * come back as a map through openNamedForm, so the tests compare what the caller gets with what
 * was typed. Dialogs open on top of each other, and the handler for an inner one is queued inside
 * the handler of the one that opens it. The card number must come back as its last four digits.
 */
#include "RecwinFixture.h"

#include "UiTest.h"
#include "billing/forms/CardDetailsDialogs.h"
#include "core/formstate/NamedForms.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class CardDialogs : public RecwinTest {
protected:
    void SetUp() override
    {
        RecwinTest::SetUp();
        installCardDetailsOpener();
        conn().execute("insert into CreditCardBank (code, name) values ('HDFC', 'HDFC Bank')");
    }
    void TearDown() override
    {
        // The opener is registered for the whole program and would otherwise stay for later tests.
        setNamedFormOpener("frmCreditCardDet", {});
        RecwinTest::TearDown();
    }
    // What a bill hands to the dialog. SBI is not a code in the bank table, which the F2 test
    // relies on.
    const QVariantMap set{{"cardno", "1234"}, {"bankname", "SBI"}, {"carddate", QDate(2019, 4, 2)}};
};

TEST_P(CardDialogs, EscHandsBackWhatWasSetAndF5TakesTheTypedFieldsWithOnlyTheLastFourDigits)
{
    prompt.expectModal("frmCreditCardDet", [](QObject *o) {
        auto *d = qobject_cast<CreditCardDetailsDialog *>(o);
        showActive(d);
        EXPECT_EQ(d->cardBox()->text(), "1234");
        EXPECT_EQ(d->bankBox()->text(), "SBI");
        EXPECT_EQ(d->dateBox()->value().date(), QDate(2019, 4, 2));
        typeKeys(d->cardBox(), "9999");
        // Esc must drop the typed 9999: the map that comes back equals the one handed in, with
        // 1234 still in it.
        QTest::keyClick(d->cardBox(), Qt::Key_Escape);
        return d->result();
    });
    EXPECT_EQ(openNamedForm("frmCreditCardDet", set), set);

    prompt.expectModal("frmCreditCardDet", [](QObject *o) {
        auto *d = qobject_cast<CreditCardDetailsDialog *>(o);
        showActive(d);
        d->cardBox()->setFocus();
        // Sixteen digits with blanks go in and "5678" must come out. The Enter at the end moves on
        // to the bank field.
        typeKeys(d->cardBox(), "4111 1111 1111 5678\r");
        EXPECT_EQ(QApplication::focusWidget(), d->bankBox());
        typeKeys(d->bankBox(), "Axis");
        QTest::keyClick(d->bankBox(), Qt::Key_F5);
        return d->result();
    });
    const QVariantMap typed = openNamedForm("frmCreditCardDet", set);
    EXPECT_EQ(typed.value("cardno").toString(), "5678");
    EXPECT_EQ(typed.value("bankname").toString(), "Axis");
    // The date was not touched, so F5 must carry over the one handed in.
    EXPECT_EQ(typed.value("carddate").toDate(), QDate(2019, 4, 2));

    // Opened again for the bill, it shows what was entered; a whole number handed in is never shown.
    for (const QString &handed : {QStringLiteral("5678"), QStringLiteral("4111111111115678")}) {
        prompt.expectModal("frmCreditCardDet", [](QObject *o) {
            auto *d = qobject_cast<CreditCardDetailsDialog *>(o);
            EXPECT_EQ(d->cardBox()->text(), "5678");
            d->cancelButton()->click();
            return d->result();
        });
        QVariantMap again = typed;
        again.insert("cardno", handed);
        openNamedForm("frmCreditCardDet", again);
    }
}

TEST_P(CardDialogs, F2InTheBankFieldPicksTheCardMachinesBank)
{
    prompt.expectModal("frmCreditCardDet", [this](QObject *o) {
        auto *d = qobject_cast<CreditCardDetailsDialog *>(o);
        showActive(d);
        d->bankBox()->setFocus();
        // Queued from within the outer handler, because the bank dialog opens while the card
        // dialog is still running. The list further down makes a third level in the same way.
        prompt.expectModal("frmcreditcardbank", [this](QObject *b) {
            auto *bank = qobject_cast<CreditCardBankDialog *>(b);
            showActive(bank);
            EXPECT_EQ(bank->nameLabel()->text(), "SBI"); // a proposed code the table lacks names itself
            // A code the table lacks opens the list; leaving it empty and pressing Ok asks for a bank.
            bank->bankBox()->setFocus();
            prompt.expectModal("lISTfORM", [](QObject *l) {
                auto *list = qobject_cast<ListForm *>(l);
                EXPECT_EQ(list->windowTitle(), "Select Bank for Credit Card Machine");
                typeKeys(list->grid(), "\x1b");
                return list->result();
            });
            // Tab leaves the field, and leaving it is what looks the code up.
            typeKeys(bank->bankBox(), "ZZ\t");
            EXPECT_EQ(bank->bankBox()->text(), "");
            prompt.expectMessage("Please select Credit Card machine Bank");
            bank->okButton()->click();
            // Ok without a bank is refused: the dialog stays visible and quit stays true. It turns
            // false once Ok has been accepted with a known bank.
            EXPECT_TRUE(bank->quit);
            EXPECT_TRUE(bank->isVisible());
            bank->bankBox()->setFocus();
            typeKeys(bank->bankBox(), "HDFC\t");
            EXPECT_EQ(bank->nameLabel()->text(), "HDFC Bank");
            bank->okButton()->click();
            EXPECT_FALSE(bank->quit);
            return bank->result();
        });
        QTest::keyClick(d->bankBox(), Qt::Key_F2);
        // The field takes the bank's name, not the code HDFC that was typed in the picker.
        EXPECT_EQ(d->bankBox()->text(), "HDFC Bank");
        QTest::keyClick(d->bankBox(), Qt::Key_F5);
        return d->result();
    });
    EXPECT_EQ(openNamedForm("frmCreditCardDet", set).value("bankname").toString(), "HDFC Bank");
    // Confirms that the queued dialogs and messages did appear; an unanswered one would mean that
    // a step was skipped.
    EXPECT_TRUE(prompt.allAnswered());
}

} // namespace

DRAV_DB_TEST_KINDS(CardDialogs);
