#include "VoucherWindowFixture.h"

#include "UiTest.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "accounts/forms/VoucherCommands.h"
#include "accounts/vouchers/CashBankVoucher.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/TypedSettings.h"
#include "reports/documents/ChequePrint.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <optional>
#include <utility>

using namespace drav;
using namespace drav::test;

namespace {

class CashBankForm : public VoucherWindowTest {
protected:
    void SetUp() override
    {
        VoucherWindowTest::SetUp();
        addLedger(QStringLiteral("A"), QStringLiteral("Party A"));
        addLedger(QStringLiteral("B"), QStringLiteral("Party B"));
        setVoucherPrintHook(
            [this](const QString &what, const QStringList &args) { prints << what + ":" + args.join(","); });
    }
    void TearDown() override
    {
        setVoucherPrintHook({});
        VoucherWindowTest::TearDown();
    }
    std::unique_ptr<CashBankVoucherForm> openForm(bool bank)
    {
        auto form = std::make_unique<CashBankVoucherForm>(bank);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(form.get());
        return form;
    }
    static QString cell(CashBankVoucherForm &f, int row, int col) { return f.grid()->textMatrix(row, col); }
    QStringList prints;
};

TEST_P(CashBankForm, ACashReceiptIsEnteredFromTheKeyboard)
{
    auto f = openForm(false);
    // The opening state of a new cash form.
    EXPECT_EQ(f->windowTitle(), "CASH entry.....");
    EXPECT_EQ(f->accountLabel()->text(), "CASH A/c");
    EXPECT_EQ(f->kindBox()->currentText(), "Payment");
    EXPECT_EQ(cell(*f, 0, 2), "Debit");
    EXPECT_FALSE(f->receiptBox()->isEnabled());
    EXPECT_FALSE(f->deleteButton()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f->dateBox()));

    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->kindBox());
    QTest::keyClick(f->kindBox(), Qt::Key_Up);
    EXPECT_EQ(f->kindBox()->currentText(), "Receipt");
    EXPECT_EQ(cell(*f, 0, 2), "Credit");
    EXPECT_TRUE(f->receiptBox()->isEnabled());
    typeKeys(nullptr, "\r");
    EXPECT_TRUE(f->codeBox()->text().startsWith("C")) << f->codeBox()->text().toStdString();
    const QString code = f->codeBox()->text();
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->receiptBox());
    f->receiptBox()->clear();
    typeKeys(nullptr, "R1\r");
    // The only CASH ledger fills the account box on entry.
    ASSERT_EQ(QApplication::focusWidget(), f->accountBox());
    EXPECT_EQ(f->accountBox()->text(), "CASH");
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->grid());
    typeKeys(nullptr, "A\r");
    EXPECT_EQ(cell(*f, 1, 1), "Party A ( 0.00 Dr) ");
    typeKeys(nullptr, "500\r");
    typeKeys(nullptr, "B\r300\r");
    EXPECT_EQ(f->totalBox()->text(), "800");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ASSERT_EQ(QApplication::focusWidget(), f->narrationBox());
    typeKeys(nullptr, "Counter\r");
    ASSERT_EQ(QApplication::focusWidget(), f->okButton());
    typeKeys(nullptr, "\r");

    EXPECT_EQ(f->statusLabel()->text(), " Voucher No. " + code + " Saved Succesfully");
    EXPECT_EQ(rowsOf(code), (QStringList{"A C 500  CASH CR", "B C 300  CASH CR", "CASH D 800  A CR"}));
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 800);
    EXPECT_EQ(count("accounts", "rectno = 'R1' and narr = 'Counter'"), 3);
    // Cleared for the next voucher, keeping the account and Receipt.
    EXPECT_EQ(f->accountBox()->text(), "CASH");
    EXPECT_EQ(f->kindBox()->currentText(), "Receipt");
    EXPECT_TRUE(f->codeBox()->text().isEmpty());
    EXPECT_TRUE(f->receiptBox()->text().isEmpty());
    EXPECT_TRUE(prints.isEmpty());

    // The same receipt number again is refused in its box.
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f->dateBox()));
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->kindBox());
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->codeBox());
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->receiptBox());
    f->receiptBox()->clear();
    prompt.expectMessage("Receipt number already issued ");
    typeKeys(nullptr, "R1\r");
    EXPECT_EQ(QApplication::focusWidget(), f->receiptBox());
}

// The cheque's amount in words read back as a number of paise: the Indian grouping's words, "and", the
// paise. Nothing when a word is not one of them.
std::optional<qint64> paiseOfWords(const QString &words)
{
    static const QStringList small = {"Zero",    "One",     "Two",       "Three",    "Four",
                                      "Five",    "Six",     "Seven",     "Eight",    "Nine",
                                      "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                      "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    static const QStringList tens = {"",      "",      "Twenty",  "Thirty", "Forty",
                                     "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    static const QMap<QString, qint64> scales = {{"Thousand", 1000},         {"Lakh", 100000},
                                                 {"Crore", 10000000},        {"Arab", 1000000000},
                                                 {"Kharab", 100000000000LL}, {"Neel", 10000000000000LL}};
    qint64 rupees = 0, group = 0, paise = 0;
    bool inPaise = false;
    for (const QString &w : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (small.contains(w)) {
            group += small.indexOf(w);
        } else if (tens.contains(w) && !w.isEmpty()) {
            group += 10 * tens.indexOf(w);
        } else if (w == QLatin1String("Hundred")) {
            group *= 100;
        } else if (scales.contains(w)) {
            rupees += group * scales.value(w);
            group = 0;
        } else if (w == QLatin1String("and")) {
            rupees += std::exchange(group, 0);
            inPaise = true;
        } else if (w == QLatin1String("Paise")) {
            paise = std::exchange(group, 0);
        } else if (w != QLatin1String("Only")) {
            return std::nullopt;
        }
    }
    if (!inPaise) rupees += group;
    return rupees * 100 + paise;
}

// The amount cell holds no more than the books' amount column holds and than a cheque's figures and words
// print to the paisa: every amount it takes is printed on the bank payment's cheque as the cell showed it, in
// figures and in words; an amount past thirteen whole digits (80000000000000.1 would print "Nine Paise")
// shows as typed and is refused in words, never cut to another figure, and the clerk mends it in the cell.
TEST_P(CashBankForm, TheAmountCellHoldsNoMoreDigitsThanTheChequePrintsExactly)
{
    const struct {
        QString typed;
        QString shown; // saved and printed so: typed over a refused text in the cell, or the text typed
    } cases[] = {
        {QString(20, QLatin1Char('9')) + QStringLiteral(".99"), QStringLiteral("9999999999999.99")},
        {QStringLiteral("80000000000000.1"), QStringLiteral("8000000000000.1")},
        {QStringLiteral("7036874417766.39"), QStringLiteral("7036874417766.39")},
        {QStringLiteral("1234567890123.45"), QStringLiteral("1234567890123.45")},
        {QStringLiteral("0.01"), QStringLiteral("0.01")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto f = openForm(true);
        typeKeys(nullptr, "\r\r\r");
        ASSERT_EQ(QApplication::focusWidget(), f->accountBox());
        typeKeys(nullptr, "\r");
        ASSERT_EQ(QApplication::focusWidget(), f->grid());
        typeKeys(nullptr, "A\r");
        typeKeys(nullptr, c.typed);
        EXPECT_EQ(f->amountEditor()->text().toStdString(), c.typed.toStdString());
        if (c.typed != c.shown) {
            prompt.expectMessage(
                QStringLiteral(" to 9999999999999.99 with at most 2 decimal places: the text \"%1\"")
                    .arg(c.typed));
            typeKeys(nullptr, "\r");
            EXPECT_TRUE(prompt.allAnswered());
            ASSERT_EQ(QApplication::focusWidget(), f->amountEditor());
            EXPECT_EQ(f->amountEditor()->selectedText(), c.typed);
            typeKeys(nullptr, c.shown);
        }
        typeKeys(nullptr, "\r");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ASSERT_EQ(QApplication::focusWidget(), f->narrationBox());
        typeKeys(nullptr, "Large\r");
        ASSERT_EQ(QApplication::focusWidget(), f->okButton());
        const QString code = f->codeBox()->text();
        typeKeys(nullptr, "\r");
        ASSERT_EQ(f->statusLabel()->text(), " Voucher No. " + code + " Saved Succesfully");
        const qint64 shown = std::llround(c.shown.toDouble() * 100);
        EXPECT_EQ(
            std::llround(
                scalar(QStringLiteral("select amt from accounts where vcode = ? and acode = 'A'"), {code}) *
                100),
            shown);
        // The cheque as it prints for the voucher, on the bank's first layout.
        ChequeData cheque = readCheque(f->accountBox()->text(), code);
        ASSERT_TRUE(cheque.hasDebit);
        cheque.layout = defaultChequeLayout();
        QString figures, words;
        for (const ChequeText &t : chequePlan(cheque, {})) {
            if (t.code == 2) figures = t.text;
            if (t.code == 3) words = t.text;
        }
        EXPECT_EQ(std::llround(QString(figures).remove(QLatin1Char(',')).toDouble() * 100), shown)
            << figures.toStdString();
        EXPECT_EQ(paiseOfWords(words), std::optional<qint64>(shown)) << words.toStdString();
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// Bill-wise adjustment turned on at another PC's System Tuning holds from this PC's next voucher: the one
// begun before asks nothing, the next opens the party's bills for its amount.
TEST_P(CashBankForm, BillWiseAdjustmentChangedOnAnotherPcHoldsFromTheNextVoucher)
{
    // The setting as this PC read it at its log-on: its row, and the run's copy.
    conn().execute(QStringLiteral("INSERT INTO systun (code, value) VALUES ('sylmadjst', 'N')"));
    setTun(QStringLiteral("sylmadjst"), QStringLiteral("N"));
    conn().execute(QStringLiteral("update CLIENT set billadjst = 'Y' where code = 'A'"));
    auto f = openForm(false);
    // The other PC changes it as its System Tuning writes it: the row only; this PC's copy is its own.
    const std::unique_ptr<Connection> other = openSecond();
    other->execute(QStringLiteral("UPDATE systun SET value = 'Y' WHERE code = 'sylmadjst'"));
    ASSERT_FALSE(settingOn(QStringLiteral("sylmadjst")));
    const auto keyVoucher = [&f] {
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f->dateBox()));
        typeKeys(nullptr, "\r\r\r");
        ASSERT_EQ(QApplication::focusWidget(), f->accountBox());
        typeKeys(nullptr, "\r");
        ASSERT_EQ(QApplication::focusWidget(), f->grid());
        typeKeys(nullptr, "A\r500\r");
    };
    keyVoucher();
    EXPECT_TRUE(prompt.allAnswered()) << "the voucher begun before the change adjusts no bills";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ASSERT_EQ(QApplication::focusWidget(), f->narrationBox());
    typeKeys(nullptr, "First\r\r");
    EXPECT_EQ(count("accounts", "narr = 'First'"), 2);

    bool asked = false;
    prompt.expectModal(QStringLiteral("frmbilladjust"), [&asked](QObject *) {
        asked = true;
        return 0;
    });
    keyVoucher();
    EXPECT_TRUE(asked) << "the next voucher reads the setting the other PC changed";
}

// The number of a new voucher and its date lock inside the Enter that leaves the number: a Shift+Tab and a
// digit typed on with it, as a scanner's stream comes, never reach the number.
TEST_P(CashBankForm, TheNumberLocksBeforeTheKeysTypedOnReachIt)
{
    auto f = openForm(false);
    typeKeys(nullptr, "\r\r");
    ASSERT_EQ(QApplication::focusWidget(), f->codeBox());
    const QString code = f->codeBox()->text();
    typeAhead(f.get(), "\r");
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(f->windowHandle(),
                                    new QKeyEvent(type, Qt::Key_Backtab, Qt::ShiftModifier));
    typeAhead(f.get(), "9");
    settle();
    EXPECT_EQ(f->codeBox()->text(), code);
    EXPECT_FALSE(f->codeBox()->isEnabled());
    EXPECT_FALSE(f->dateBox()->isEnabled());
}

// The receipt number the window proposes is taken by another counter before this one saves: the save takes
// the next free receipt number with no box, and the status line tells the number saved.
TEST_P(CashBankForm, AProposedReceiptNumberTakenMeanwhileGivesWayWithoutABox)
{
    const std::unique_ptr<Connection> other = openSecond();
    const auto receiptOnOtherCounter = [&](const QString &receiptNo, const QString &party) {
        CashBankDraft d;
        d.receipt = true;
        d.vcode = QStringLiteral("CR9DF0") + receiptNo;
        d.date = QDate(2019, 4, 15);
        d.account = QStringLiteral("CASH");
        d.receiptNo = receiptNo;
        d.receiptNoTyped = true;
        d.lines = {jline(QString(), party, 10)};
        ASSERT_TRUE(saveCashBank(d, QDate(2019, 4, 15), other.get()).outcome.done);
    };
    receiptOnOtherCounter(QStringLiteral("R1"), QStringLiteral("B"));
    auto f = openForm(false);
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->kindBox());
    QTest::keyClick(f->kindBox(), Qt::Key_Up);
    typeKeys(nullptr, "\r\r");
    ASSERT_EQ(QApplication::focusWidget(), f->receiptBox());
    ASSERT_EQ(f->receiptBox()->text(), "R2");
    receiptOnOtherCounter(QStringLiteral("R2"), QStringLiteral("B"));
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->accountBox());
    typeKeys(nullptr, "\rA\r500\r");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ASSERT_EQ(QApplication::focusWidget(), f->narrationBox());
    typeKeys(nullptr, "\r\r");
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
    EXPECT_TRUE(f->statusLabel()->text().endsWith(" Saved Succesfully, Receipt No. R3"))
        << f->statusLabel()->text().toStdString();
    EXPECT_EQ(count("accounts", "rectno = 'R3' and acode = 'A' and amt = 500"), 1);
    EXPECT_EQ(count("accounts", "rectno = 'R2' and acode = 'A'"), 0);
}

// "Press F7 to Continue more entries": from the narration (or anywhere in the form) back to the first line
// that has no account yet.
TEST_P(CashBankForm, F7GoesOnToTheNextFreeLine)
{
    auto f = openForm(false);
    typeKeys(nullptr, "\r\r\r\r");
    ASSERT_EQ(QApplication::focusWidget(), f->grid());
    typeKeys(nullptr, "A\r500\r");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ASSERT_EQ(QApplication::focusWidget(), f->narrationBox());
    QTest::keyClick(f->narrationBox(), Qt::Key_F7);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), f->grid());
    EXPECT_EQ(f->grid()->row(), 2);
    EXPECT_EQ(f->grid()->col(), 0);
    EXPECT_TRUE(cell(*f, 2, 0).isEmpty());
    typeKeys(nullptr, "B\r300\r");
    EXPECT_EQ(f->totalBox()->text(), "800");
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(CashBankForm, ABankPaymentCarriesItsChequeAndOffersToPrintIt)
{
    setTun("syvpinarr", "Y");
    setTun("sylmaskchp", "Y");
    auto f = openForm(true);
    typeKeys(nullptr, "\r\r"); // date, Payment
    const QString code = f->codeBox()->text();
    EXPECT_TRUE(code.startsWith("B")) << code.toStdString();
    typeKeys(nullptr, "\r"); // number; the receipt box is disabled
    ASSERT_EQ(QApplication::focusWidget(), f->accountBox());
    EXPECT_EQ(f->accountBox()->text(), "BANK1");
    typeKeys(nullptr, "\r");
    typeKeys(nullptr, "A\r");
    prompt.expectModal("frmChequeDetails", [](QObject *o) {
        auto *d = qobject_cast<ChequeDetailsDialog *>(o);
        d->chequeNoBox()->setText("C100");
        d->bankBox()->setText("X");
        d->narrationBox()->setText("Rent paid");
        QTest::keyClick(d->closeButton(), Qt::Key_Return);
        return 0;
    });
    typeKeys(nullptr, "250\r");
    prompt.expectMessage("Do you want to print Cheque ", Answer::No);
    QTest::keyClick(f->okButton(), Qt::Key_Return);
    settle();
    ASSERT_EQ(count("accounts", "vcode = ?", {code}), 2);
    SqlResult q = conn().run(
        "select chqno, bank, cacode, drcr, amt from accounts where vcode = ? and acode = 'BANK1'", {code});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "C100");
    EXPECT_EQ(q.value(1).toString().trimmed(), "X");
    EXPECT_EQ(q.value(2).toString().trimmed(), "A");
    EXPECT_EQ(q.value(3).toString().trimmed(), "C");
    EXPECT_DOUBLE_EQ(balanceOf("BANK1"), -250);
    EXPECT_TRUE(prints.isEmpty()) << "No prints nothing";

    // SaveNPrint prints the payment, and Yes prints the cheque.
    typeKeys(nullptr, "\r\r");
    const QString second = f->codeBox()->text();
    typeKeys(nullptr, "\r\rB\r");
    prompt.expectModal("frmChequeDetails", [](QObject *o) {
        // A new line's narration starts empty: the last voucher's is not offered to be typed onto.
        EXPECT_EQ(qobject_cast<ChequeDetailsDialog *>(o)->narrationBox()->text(), "");
        return 0;
    });
    typeKeys(nullptr, "40\r");
    prompt.expectMessage("Do you want to print Cheque ", Answer::Yes);
    QTest::mouseClick(f->findChild<QPushButton *>("cmdprint"), Qt::LeftButton);
    settle();
    EXPECT_EQ(prints, (QStringList{"printVoucherDoc:" + second + ",False", "printCheque:BANK1," + second}));
}

// Esc on a keyed payment asks "Do you want to save data"; Yes saves it as Ok does, with Ok's question about
// the cheque, and the window closes.
TEST_P(CashBankForm, YesToTheSaveQuestionSavesAsOkDoes)
{
    setTun("syvpinarr", "Y");
    setTun("sylmaskchp", "Y");
    auto f = openForm(true);
    typeKeys(nullptr, "\r\r");
    const QString code = f->codeBox()->text();
    typeKeys(nullptr, "\r\rA\r");
    prompt.expectModal("frmChequeDetails", [](QObject *o) {
        auto *d = qobject_cast<ChequeDetailsDialog *>(o);
        d->chequeNoBox()->setText("C100");
        QTest::keyClick(d->closeButton(), Qt::Key_Return);
        return 0;
    });
    typeKeys(nullptr, "250\r");
    ASSERT_TRUE(prompt.allAnswered());
    prompt.expectMessage("Do you want to save data", Answer::Yes);
    prompt.expectMessage("Do you want to print Cheque ", Answer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count("accounts", "vcode = ?", {code}), 2);
    EXPECT_DOUBLE_EQ(balanceOf("BANK1"), -250);
    EXPECT_FALSE(f->isVisible());
}

// The grid's tooltip says what the column under the cursor takes.
TEST_P(CashBankForm, TheGridsTooltipSaysWhatTheColumnTakes)
{
    auto f = openForm(false);
    typeKeys(nullptr, "\r\r\r\r");
    ASSERT_EQ(QApplication::focusWidget(), f->grid());
    EXPECT_EQ(f->grid()->toolTip(),
              QStringLiteral("Please enter the account code or press enter to choose from the list."));
    typeKeys(nullptr, "A\r");
    EXPECT_EQ(f->grid()->col(), 2);
    EXPECT_EQ(f->grid()->toolTip(), QStringLiteral("Please enter the amount"));
    f->grid()->setCurrent(1, 1);
    EXPECT_EQ(f->grid()->toolTip(), QStringLiteral("Please enter the details for the voucher here."));
}

// The line's narration is its last box: Enter there closes the narration and the voucher goes on to its next
// line; a narration of a line of print is shown whole, not cut at the box's edge.
TEST_P(CashBankForm, EnterInALinesNarrationMovesOnToTheNextLine)
{
    setTun("syvpinarr", "Y");
    auto f = openForm(false);
    typeKeys(nullptr, "\r");
    f->kindBox()->setCurrentIndex(1); // Payment
    typeKeys(nullptr, "\r");
    const QString code = f->codeBox()->text();
    typeKeys(nullptr, "\r\r");
    ASSERT_EQ(QApplication::focusWidget(), f->grid());
    const QString said = QStringLiteral("Paid to Party A for the repair of the counter's glass front, Dec");
    bool closedByEnter = false;
    int shownWidth = 0, textWidth = 0;
    prompt.expectModal("frmChequeDetails", [&](QObject *o) {
        auto *d = qobject_cast<ChequeDetailsDialog *>(o);
        showActive(d);
        EXPECT_EQ(QApplication::focusWidget(), d->narrationBox());
        typeKeys(nullptr, said);
        shownWidth = d->narrationBox()->contentsRect().width();
        textWidth = d->narrationBox()->fontMetrics().horizontalAdvance(said);
        typeKeys(nullptr, "\r");
        settle();
        closedByEnter = !d->isVisible() && d->result() == QDialog::Accepted;
        return 0;
    });
    typeKeys(nullptr, "A\r75\r");
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(closedByEnter);
    EXPECT_GT(shownWidth, textWidth);
    showActive(f.get());
    EXPECT_EQ(QApplication::focusWidget(), f->grid());
    EXPECT_EQ(f->grid()->row(), 2);
    EXPECT_EQ(f->grid()->col(), 0);
    QTest::keyClick(f->okButton(), Qt::Key_Return);
    settle();
    SqlResult q = conn().run("select narr from accounts where vcode = ? and acode = 'A'", {code});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), said);
}

TEST_P(CashBankForm, ASavedVoucherOpensForEditingAndDeletes)
{
    CashBankDraft d;
    d.receipt = true;
    d.vcode = "CR9DF001";
    d.date = QDate(2019, 4, 15);
    d.account = "CASH";
    d.receiptNo = "R7";
    d.mark = MarkStatus::Marked;
    JournalLine a;
    a.line.acode = "A";
    a.line.amt = 120;
    d.lines = {a};
    ASSERT_TRUE(saveCashBankShown(d, QDate(2019, 4, 15)));

    auto f = openForm(true);
    f->openSaved("CR9DF001");
    EXPECT_EQ(f->windowTitle(), "CASH entry.....") << "the form follows the voucher's kind";
    EXPECT_EQ(f->kindBox()->currentText(), "Receipt");
    EXPECT_EQ(f->receiptBox()->text(), "R7");
    EXPECT_EQ(f->markLabel()->text(), "Marked");
    EXPECT_EQ(cell(*f, 1, 0), "A");
    EXPECT_TRUE(f->deleteButton()->isVisible());
    EXPECT_FALSE(f->codeBox()->isEnabled());
    const QStringList before = rowsOf("CR9DF001");
    QTest::keyClick(f->okButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(rowsOf("CR9DF001"), before);
    EXPECT_EQ(count("accounts", "active = 'N'"), 2) << "the loaded mark is kept";

    f->openSaved("CR9DF001");
    app().userLevel = UserLevel::User;
    prompt.expectMessage("You are not Allowed to Delete Record.");
    QTest::keyClick(f->deleteButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(count("accounts"), 2);
    app().userLevel = UserLevel::Manager;
    prompt.expectMessage("Are You sure to delete this Voucher", Answer::Yes);
    QTest::keyClick(f->deleteButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 0);
}

TEST_P(CashBankForm, CtrlHAndCtrlBOpenTheFormsAndTheOpenerPicksTheVouchersKind)
{
    CashBankDraft d;
    d.bank = true;
    d.vcode = "BP9DF001";
    d.date = QDate(2019, 4, 15);
    d.account = "BANK1";
    JournalLine a;
    a.line.acode = "A";
    a.line.amt = 15;
    d.lines = {a};
    ASSERT_TRUE(saveCashBankShown(d, QDate(2019, 4, 15)));
    MainWindow w;
    w.askOnClose = false;
    registerVoucherCommands(w);
    showActive(&w);
    QTest::keySequence(&w, QKeySequence("Ctrl+H"));
    settle();
    ASSERT_TRUE(w.runCommand("mnubank"));
    openVoucher("BP9DF001");
    QList<CashBankVoucherForm *> forms;
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        if (auto *f = qobject_cast<CashBankVoucherForm *>(sub->widget())) forms << f;
    ASSERT_EQ(forms.size(), 3);
    EXPECT_FALSE(forms[0]->isBank());
    EXPECT_TRUE(forms[1]->isBank());
    EXPECT_TRUE(forms[1]->codeBox()->text().isEmpty());
    EXPECT_EQ(forms[2]->codeBox()->text(), "BP9DF001");
    EXPECT_EQ(forms[2]->accountBox()->text(), "BANK1");
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        sub->close();
    setVoucherOpener({});
}

// As the program opens it (Ctrl+H, in the frame) and with the line narration on, as a fresh database has it:
// Enter from the date reaches the Receipt/Payment box, and a cash line asks for its narration only.
TEST_P(CashBankForm, TheFramedCashFormTakesTheKindAfterTheDateAndAsksNoCheque)
{
    setTun("syvpinarr", "Y");
    MainWindow w;
    w.askOnClose = false;
    registerVoucherCommands(w);
    showActive(&w);
    QTest::keySequence(&w, QKeySequence("Ctrl+H"));
    settle();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    auto *f = qobject_cast<CashBankVoucherForm *>(w.mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(f->dateBox()));
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->kindBox());
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->codeBox());
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->accountBox()); // a payment has no receipt number
    typeKeys(nullptr, "\r");
    ASSERT_EQ(QApplication::focusWidget(), f->grid());
    QString title;
    QStringList shown;
    prompt.expectModal("frmChequeDetails", [&](QObject *o) {
        auto *d = qobject_cast<QDialog *>(o);
        showActive(d);
        title = d->windowTitle();
        for (auto *box : d->findChildren<QLineEdit *>())
            if (box->isVisible()) shown << box->objectName();
        typeKeys(nullptr, "\x1b");
        return 0;
    });
    typeKeys(nullptr, "A\r500\r");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(title, "Narration");
    EXPECT_EQ(shown, QStringList{"tnarr"});
    // The voucher keyed asks before its window closes.
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        sub->close();
}

} // namespace

// A text typed into the bank account box that no account begins (a cheque's number, a slip of the keys)
// opens the bank accounts saying so: Enter there chooses none, and Esc leaves the box empty, never the
// list's first bank.
TEST_P(CashBankForm, ABankAccountTypedThatMatchesNoneChoosesNoAccount)
{
    auto f = openForm(true);
    typeKeys(nullptr, "\r\r\r"); // date, Payment, number
    ASSERT_EQ(QApplication::focusWidget(), f->accountBox());
    QString status;
    bool stayed = false;
    prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        typeKeys(list->grid(), "\r");
        stayed = list->result() != QDialog::Accepted;
        status = list->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        if (stayed) QTest::keyClick(list->grid(), Qt::Key_Escape);
        return list->result();
    });
    typeKeys(nullptr, "QQ9\r");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(status.endsWith(QStringLiteral("QQ9  Value not found"))) << status.toStdString();
    EXPECT_EQ(f->accountBox()->text(), QString());
}

DRAV_DB_TEST_KINDS(CashBankForm);

namespace {

// The Alt letters of a window, one line each: "O: &OK (QPushButton)".
std::string accessKeyList(QWidget *form)
{
    std::string out;
    for (const AccessKey &k : accessKeys(form))
        out += QStringLiteral("%1: %2 (%3)\n")
                   .arg(k.letter, k.caption, QString::fromLatin1(k.control->metaObject()->className()))
                   .toStdString();
    return out;
}

} // namespace

// No two captions of a voucher window claim one Alt letter, unless a command button takes it from a label,
// box or tab.
TEST_P(CashBankForm, NoTwoCaptionsOfAVoucherWindowShareAnAltLetter)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(openForm(false));
    windows.push_back(openForm(true));
    windows.push_back(std::make_unique<JournalVoucherForm>());
    static_cast<JournalVoucherForm *>(windows.back().get())->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(windows.back().get());
    for (const auto &w : windows) {
        SCOPED_TRACE(w->metaObject()->className() + std::string("\n") + accessKeyList(w.get()));
        EXPECT_FALSE(accessKeys(w.get()).isEmpty());
        EXPECT_EQ(accessKeyClashes(w.get()), QStringList());
    }
}
