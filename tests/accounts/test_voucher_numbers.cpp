// The number boxes of the voucher and note windows when another PC saves under the number shown.
#include "VoucherFixture.h"

#include "UiTest.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/VoucherCode.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace drav;
using namespace drav::test;

namespace {

class VoucherNumbers : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        setWorkDate(QDate(2019, 4, 15));
        addLedger(QStringLiteral("BANK1"), QStringLiteral("State Bank"), QStringLiteral("BANK"),
                  QStringLiteral("BANK"));
    }
    template <typename Form> static std::unique_ptr<Form> shown(std::unique_ptr<Form> form)
    {
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(form.get());
        return form;
    }
    static CashBankDraft payment(bool bank, const QString &vcode)
    {
        CashBankDraft d;
        d.bank = bank;
        d.vcode = vcode;
        d.vcodeTyped = true;
        d.date = QDate(2019, 4, 15);
        d.account = bank ? QStringLiteral("BANK1") : QStringLiteral("CASH");
        d.lineNarration = false;
        d.lines = {jline(QString(), QStringLiteral("RENT"), 10)};
        return d;
    }
};

// One window whose number box shows a saved document on Enter: how the keyboard reaches its number box
// with the number proposed, how another PC saves a document under a number, and the box itself.
struct NumberWindow {
    const char *what;
    std::function<std::unique_ptr<QWidget>()> open; // on screen, the keyboard in the number box
    std::function<void(Connection &, const QString &)> saveElsewhere;
    std::function<QLineEdit *(QWidget &)> box;
    std::function<bool(QWidget &)> isNew;
};

// The number a window proposed is a proposal until its document is saved: another PC's document saved under
// it between the proposal and the Enter out of the box leaves the new document being keyed, nothing asked,
// the box at the next free number.
TEST_P(VoucherNumbers, AProposedNumberAnotherPcSavesLeavesTheNewDocument)
{
    const std::unique_ptr<Connection> other = openSecond();
    const auto voucherBox = [](QWidget &w) { return static_cast<VoucherForm &>(w).codeBox(); };
    const auto voucherNew = [](QWidget &w) { return static_cast<VoucherForm &>(w).isNewVoucher(); };
    const auto noteBox = [](QWidget &w) { return static_cast<DrCrNoteForm &>(w).numberBox(); };
    const auto noteNew = [](QWidget &w) {
        return static_cast<DrCrNoteForm &>(w).okButton()->isEnabled() &&
               !static_cast<DrCrNoteForm &>(w).deleteButton()->isVisible();
    };
    const auto cashBank = [this, &voucherBox, &voucherNew](const char *what, bool bank) {
        return NumberWindow{what,
                            [bank] {
                                auto f = shown(std::make_unique<CashBankVoucherForm>(bank));
                                typeKeys(nullptr, "\r\r"); // the date, the kind as proposed
                                return std::unique_ptr<QWidget>(std::move(f));
                            },
                            [this, bank](Connection &c, const QString &no) {
                                ASSERT_TRUE(saveCashBank(payment(bank, no), today(), &c).outcome.done);
                            },
                            voucherBox, voucherNew};
    };
    const auto drCr = [this, &noteBox, &noteNew](const char *what, TxCode tc, const char *first) {
        return NumberWindow{
            what,
            [this, tc, first] {
                // The first note of a code is typed; the next one is proposed.
                EXPECT_TRUE(
                    saveNote(typedNote(tc, QString::fromLatin1(first), "RENT", 10), &conn()).outcome.done);
                return std::unique_ptr<QWidget>(shown(std::make_unique<DrCrNoteForm>(tc)));
            },
            [tc](Connection &c, const QString &no) {
                ASSERT_TRUE(saveNote(typedNote(tc, no, "RENT", 10), &c).outcome.done);
            },
            noteBox, noteNew};
    };
    const NumberWindow windows[] = {
        {"journal",
         [] {
             auto f = shown(std::make_unique<JournalVoucherForm>());
             typeKeys(nullptr, "\r"); // the date
             return std::unique_ptr<QWidget>(std::move(f));
         },
         [this](Connection &c, const QString &no) {
             ASSERT_TRUE(
                 saveJournal(draft(no, {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today(), &c)
                     .outcome.done);
         },
         voucherBox, voucherNew},
        cashBank("cash payment", false),
        cashBank("bank payment", true),
        drCr("credit note", TxCode::CreditNote, "CN0009"),
        drCr("debit note", TxCode::DebitNote, "DN0009"),
    };
    for (const NumberWindow &w : windows) {
        SCOPED_TRACE(w.what);
        const std::unique_ptr<QWidget> f = w.open();
        QLineEdit *box = w.box(*f);
        ASSERT_EQ(QApplication::focusWidget(), box);
        const QString proposed = box->text().trimmed();
        ASSERT_FALSE(proposed.isEmpty());
        w.saveElsewhere(*other, proposed);
        typeKeys(nullptr, "\r");
        EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
        EXPECT_TRUE(w.isNew(*f)) << "the new document is still being keyed";
        EXPECT_NE(box->text().trimmed(), proposed);
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_EQ(
            count("accounts", "billno = ? or vcode = ?", {box->text().trimmed(), box->text().trimmed()}), 0)
            << "the box shows a free number";
    }
}

// A window whose number series is used up says so once, as it would propose the number, however often the
// keyboard comes back to the empty box (the clerk answers, goes back and on again), and is then left by Esc,
// by the window system's close (Alt+F4) and by its Exit, with nothing more asked.
TEST_P(VoucherNumbers, AWindowAtItsSeriesEndSaysSoOnceAndIsLeft)
{
    // Each series' last number saved as the program saves it.
    for (const auto &[tc, last] : {std::pair{TxCode::DebitNote, "DN99999"}, {TxCode::CreditNote, "CN99999"}})
        ASSERT_TRUE(saveNote(typedNote(tc, QString::fromLatin1(last), "RENT", 10), &conn()).outcome.done);
    CashBankDraft receipt = payment(false, newVoucherCode(TxCode::CashReceipt, today()).code);
    receipt.receipt = true;
    receipt.receiptNo = QStringLiteral("R9999");
    receipt.receiptNoTyped = true;
    ASSERT_TRUE(saveCashBank(receipt, today()).outcome.done);
    // The day's journal series and the series the program goes on in after it, both at their last number.
    const QString firstOfDay = newVoucherCode(TxCode::Journal, today()).code;
    for (const QString &last : {firstOfDay.chopped(3) + QStringLiteral("999"), QStringLiteral("XX9999999")})
        ASSERT_TRUE(
            saveJournal(draft(last, {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today()).outcome.done)
            << last.toStdString();

    const auto note = [](TxCode tc) {
        return [tc] { return std::unique_ptr<QWidget>(shown(std::make_unique<DrCrNoteForm>(tc))); };
    };
    const auto receiptForm = [](bool bank) {
        return [bank] {
            auto f = shown(std::make_unique<CashBankVoucherForm>(bank));
            typeKeys(nullptr, "\r");                   // the date
            QTest::keyClick(f->kindBox(), Qt::Key_Up); // Receipt
            typeKeys(nullptr, "\r\r");                 // the kind, the voucher's number as proposed
            return std::unique_ptr<QWidget>(std::move(f));
        };
    };
    const struct {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> open; // on screen, the keyboard in the number box
        const char *box;
        QString message;
        bool reachedAgain = true; // the journal's number is fixed once the keyboard has left it
    } windows[] = {
        {"debit note", note(TxCode::DebitNote), "tbillno",
         "No new number can be generated in series DN99999"},
        {"credit note", note(TxCode::CreditNote), "tbillno",
         "No new number can be generated in series CN99999"},
        {"cash receipt", receiptForm(false), "trcpt", "No new number can be generated in series R9999"},
        {"bank receipt", receiptForm(true), "trcpt", "No new number can be generated in series R9999"},
        {"journal",
         [] {
             auto f = shown(std::make_unique<JournalVoucherForm>());
             typeKeys(nullptr, "\r"); // the date
             return std::unique_ptr<QWidget>(std::move(f));
         },
         "tvcode", "No new number can be generated in series XX", false},
    };
    const struct {
        const char *how;
        std::function<void(QWidget &)> leave;
    } ways[] = {
        {"Esc", [](QWidget &) { typeKeys(nullptr, "\x1b"); }},
        {"Alt+F4", [](QWidget &f) { closeByWindowSystem(&f); }},
        {"Exit",
         [](QWidget &f) {
             auto *exit = f.findChild<QPushButton *>(QStringLiteral("exitcomm"));
             ASSERT_TRUE(exit && exit->isVisible());
             exit->setFocus(Qt::TabFocusReason);
             QTest::keyClick(exit, Qt::Key_Space);
             waitForButtonClicks();
         }},
    };
    for (const auto &w : windows)
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(w.what) + " left by " + way.how);
            const qsizetype before = prompt.shown().size();
            prompt.expectMessage(w.message);
            const std::unique_ptr<QWidget> f = w.open();
            EXPECT_TRUE(prompt.allAnswered());
            auto *box = f->findChild<QLineEdit *>(QString::fromLatin1(w.box));
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_TRUE(box->text().trimmed().isEmpty()) << box->text().toStdString();
            // Back to the box before and on again: the empty box says nothing again.
            if (w.reachedAgain) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                settle();
                ASSERT_NE(QApplication::focusWidget(), box);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settle();
                ASSERT_EQ(QApplication::focusWidget(), box);
            }
            way.leave(*f);
            settle();
            EXPECT_FALSE(f->isVisible()) << "the window is left";
            EXPECT_EQ(prompt.shown().size() - before, 1) << prompt.shown().join(" | ").toStdString();
        }
}

// A saved number typed and Yes to "view": the saved document is shown inside the answer, so the keys typed
// on at once go into it, where the keyboard then is.
TEST_P(VoucherNumbers, ASavedDocumentViewedAndTypedOnAtOnceKeepsTheKeys)
{
    {
        SCOPED_TRACE("credit note");
        ASSERT_TRUE(saveNote(typedNote(TxCode::CreditNote, "CN0009", "RENT", 10), &conn()).outcome.done);
        auto f = shown(std::make_unique<DrCrNoteForm>(TxCode::CreditNote));
        f->numberBox()->clear();
        prompt.expectMessage("This Number already exist, Do you want to view", Answer::Yes,
                             [&] { typeAhead(f.get(), "\r"); });
        typeKeys(nullptr, "CN0009\r");
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(f->deleteButton()->isVisible()) << "the saved note is shown";
        EXPECT_EQ(f->partyBox()->text(), "RENT");
        EXPECT_EQ(QApplication::focusWidget(), f->partyBox())
            << "the Enter typed on left the shown note's date";
    }
    {
        SCOPED_TRACE("journal");
        const auto saved =
            saveJournal(draft("JV0001", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today());
        ASSERT_TRUE(saved.outcome.done);
        auto f = shown(std::make_unique<JournalVoucherForm>());
        typeKeys(nullptr, "\r");
        ASSERT_EQ(QApplication::focusWidget(), f->codeBox());
        f->codeBox()->clear();
        prompt.expectMessage("This voucher already exist. Do you want to view voucher", Answer::Yes,
                             [&] { typeAhead(f.get(), "\u2193"); });
        typeKeys(nullptr, *saved.vcode + "\r");
        settle();
        EXPECT_EQ(f->grid()->row(), 2) << "the Down typed on moved in the shown voucher's lines";
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(f->isNewVoucher()) << "the saved voucher is shown";
        EXPECT_EQ(QApplication::focusWidget(), f->grid());
        EXPECT_EQ(f->grid()->textMatrix(1, 1), "CASH");
    }
}

} // namespace

DRAV_DB_TEST_KINDS(VoucherNumbers);
