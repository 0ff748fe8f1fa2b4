// A voucher or note that cannot be saved says why when a save command is pressed, whichever command it is
// (Alt+O on a greyed Ok, F9, Enter on Ok, F8), however fast the next voucher is typed on behind it: the
// refusal stays on the screen in words, none of the keys typed on reaches the grid or saves anything, and
// after the clerk's Enter the keyboard is where the fault is, so that the line typed next lands there. A lock
// another PC sets while the voucher is on the screen is met when the save key is pressed, read from the
// database then: Cancel takes the keyboard where nothing typed makes the voucher savable.
#include "VoucherWindowFixture.h"

#include "QuestionClerk.h"
#include "UiTest.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "core/AppState.h"
#include "core/format/NumberFormat.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace drav;
using namespace drav::test;

namespace {

// The next voucher, typed on behind the save command: its date, number, lines and amounts, with a D and a C
// among them, which the grid of the refused voucher would take as sides.
const QString kNextVoucher = QStringLiteral("\r\rD\rRENT\r7\rC\rCASH\r7\r");

class SaveRefusals : public VoucherWindowTest {
public:
    // A clerk logged on whose rights, as the rights form writes them, hold none for vouchers.
    void clerkWithoutVoucherRights()
    {
        saveTransRights(conn(), QStringLiteral("clerk"), {QStringLiteral("SALADD")});
        app().userName = QStringLiteral("clerk");
        app().userLevel = UserLevel::User;
    }
    // A clerk logged on with the rights to add and to change vouchers, as the rights form writes them.
    void clerkWithVoucherRights()
    {
        saveTransRights(conn(), QStringLiteral("clerk"),
                        {QStringLiteral("VCHADD"), QStringLiteral("VCHMOD")});
        app().userName = QStringLiteral("clerk");
        app().userLevel = UserLevel::User;
    }
    // A setting the manager saves in System Tuning on another PC: in the database alone, never in this PC's
    // copy of the settings.
    void setOnAnotherPc(const char *code, const QString &value)
    {
        const std::unique_ptr<Connection> other = openSecond();
        saveTunEdits({{QString::fromLatin1(code), value}}, other.get());
    }
    // A number of its own for each voucher the rows save before the clerk opens it.
    QString nextNumber(const char *prefix)
    {
        return QString::fromLatin1(prefix) + QString::number(++m_saved).rightJustified(4, QLatin1Char('0'));
    }
    // The question a saved voucher's number asks when typed, answered Yes: it is shown.
    void viewAnsweredYes(const char *question)
    {
        prompt.expectMessage(QString::fromLatin1(question), Answer::Yes);
    }

private:
    int m_saved = 0;
};

// The save commands as the window system types them: stamped, queued at the window.
std::function<void()> altO(QWidget *at)
{
    return [at] { typeAheadChord(at, Qt::Key_O, Qt::AltModifier, QStringLiteral("o")); };
}
std::function<void()> plainKey(QWidget *at, Qt::Key key, const char *text = "")
{
    return [at, key, text] {
        typeAheadStamped(at, key, Qt::NoModifier, QString::fromLatin1(text), windowSystemStamp());
    };
}

// One way a voucher window refuses to save.
struct Row {
    const char *what;
    // Opens the window and keys the voucher up to the save command; answers the form.
    std::function<QWidget *(SaveRefusals &)> keyed;
    // The save command's keys, posted at the form.
    std::function<std::function<void()>(QWidget *)> command;
    QString refusal; // the words shown, or their beginning
    // The control the keyboard must be in after the clerk's Enter, and the line typed there with what it
    // must then show.
    std::function<QWidget *(QWidget *)> fault;
    QString typedThere;
    std::function<QString(QWidget *)> landed;
    QString expected;
};

JournalVoucherForm *journal(QWidget *f)
{
    return static_cast<JournalVoucherForm *>(f);
}

// Date, number, 10 debited to RENT and 5 credited to SALES: the totals differ and Ok is greyed.
QWidget *journalTenAgainstFive(SaveRefusals &t)
{
    JournalVoucherForm *f = t.shownForm(std::make_unique<JournalVoucherForm>());
    typeKeys(nullptr, "\r\r");
    typeKeys(nullptr, "dRENT\r10\r");
    typeKeys(nullptr, "\rSALES\r5\r");
    EXPECT_EQ(f->debitBox()->text(), "10.00");
    EXPECT_EQ(f->creditBox()->text(), "5.00");
    EXPECT_FALSE(f->okButton()->isEnabled());
    return f;
}

// A cash or bank entry keyed up to its grid (date, payment, number, the one cash or bank account) with no
// line: Alt+O is refused, and the keyboard goes to the grid's first cell, where the account typed next lands.
Row cashBankWithNoLine(const char *what, bool bank)
{
    const auto grid = [](QWidget *f) { return static_cast<CashBankVoucherForm *>(f)->grid(); };
    return {what,
            [bank](SaveRefusals &t) -> QWidget * {
                auto *f = t.shownForm(std::make_unique<CashBankVoucherForm>(bank));
                typeKeys(nullptr, "\r\r\r\r");
                EXPECT_EQ(QApplication::focusWidget(), f->grid());
                return f;
            },
            [](QWidget *f) { return altO(f); },
            QStringLiteral("Please Enter Some details for the voucher "),
            [grid](QWidget *f) -> QWidget * { return grid(f); },
            QStringLiteral("RENT\r"),
            [grid](QWidget *f) { return grid(f)->textMatrix(1, 0); },
            QStringLiteral("RENT")};
}

// The first note of its kind keyed with its number box left empty: F8 is refused in words naming the note
// being saved, and the keyboard goes to the number box, where the number typed next lands.
Row noteWithNoNumber(const char *what, TxCode tc, QString refusal, QString number)
{
    const auto box = [](QWidget *f) { return static_cast<DrCrNoteForm *>(f)->numberBox(); };
    return {what,
            [tc](SaveRefusals &t) -> QWidget * {
                auto *f = t.shownForm(std::make_unique<DrCrNoteForm>(tc));
                typeKeys(nullptr, "\r\rRENT\rSALES\r");
                return f;
            },
            [](QWidget *f) { return plainKey(f, Qt::Key_F8); },
            std::move(refusal),
            [box](QWidget *f) -> QWidget * { return box(f); },
            number,
            [box](QWidget *f) { return box(f)->text(); },
            number};
}

const char kViewVoucher[] = "This voucher already exist. Do you want to view voucher";

// A voucher the manager saved before, shown again by the clerk who typed its number, then locked on another
// PC: Alt+O is refused in the lock's words and the keyboard goes to Cancel, whose Enter leaves the voucher.
Row lockedOnTheScreen(const char *what, std::function<QWidget *(SaveRefusals &)> shownAgain, QString refusal,
                      std::function<void(SaveRefusals &)> lock)
{
    return {what,
            [shownAgain, lock](SaveRefusals &t) -> QWidget * {
                QWidget *f = shownAgain(t);
                lock(t);
                return f;
            },
            [](QWidget *f) { return altO(f); },
            std::move(refusal),
            [](QWidget *f) -> QWidget * { return f->findChild<QPushButton *>(QStringLiteral("cancbt")); },
            QStringLiteral("\r"),
            [](QWidget *f) {
                const auto *v = qobject_cast<VoucherForm *>(f);
                const auto *n = qobject_cast<DrCrNoteForm *>(f);
                return QString::number(v ? v->isNewVoucher() : n && n->numberBox()->isEnabled());
            },
            QStringLiteral("1")};
}

} // namespace

TEST_P(SaveRefusals, ASaveThatCannotSaveSaysWhyAndTheKeysTypedOnReachNothing)
{
    const auto amountCell = [](QWidget *f) -> QWidget * { return journal(f)->grid(); };
    const auto creditOfLine2 = [](QWidget *f) {
        Grid *g = journal(f)->grid();
        return QStringLiteral("%1,%2 %3").arg(g->row()).arg(g->col()).arg(g->textMatrix(2, 4));
    };
    const Row rows[] = {
        {"journal of 10 against 5, Alt+O on the greyed Ok", journalTenAgainstFive,
         [](QWidget *f) { return altO(f); },
         QStringLiteral("Debit not equal to credit: Debit 10.00, Credit 5.00"), amountCell,
         QStringLiteral("10\r"), creditOfLine2, QStringLiteral("3,0 10")},
        {"journal of 10 against 5, F9 (done)", journalTenAgainstFive,
         [](QWidget *f) { return plainKey(journal(f)->grid(), Qt::Key_F9); },
         QStringLiteral("Debit not equal to credit: Debit 10.00, Credit 5.00"), amountCell,
         QStringLiteral("10\r"), creditOfLine2, QStringLiteral("3,0 10")},
        {"a journal with nothing typed, Alt+O",
         [](SaveRefusals &t) -> QWidget * { return t.shownForm(std::make_unique<JournalVoucherForm>()); },
         [](QWidget *f) { return altO(f); }, QStringLiteral("Voucher code cannot be empty"),
         [](QWidget *f) -> QWidget * { return journal(f)->codeBox(); }, QStringLiteral("\r"),
         [](QWidget *f) { return QString::number(QApplication::focusWidget() == journal(f)->grid()); },
         QStringLiteral("1")},
        cashBankWithNoLine("cash entry with no line, Alt+O", false),
        cashBankWithNoLine("bank entry with no line, Alt+O", true),
        {"credit note of 0, Enter on Ok",
         [](SaveRefusals &t) -> QWidget * {
             auto *f = t.shownForm(std::make_unique<DrCrNoteForm>(TxCode::CreditNote));
             typeKeys(nullptr, "CN0009\r\rRENT\rSALES\r0\rRate difference\r");
             EXPECT_EQ(QApplication::focusWidget(), f->okButton());
             return f;
         },
         [](QWidget *f) { return plainKey(f, Qt::Key_Return, "\r"); },
         QStringLiteral("Please enter an amount above zero"),
         [](QWidget *f) -> QWidget * { return static_cast<DrCrNoteForm *>(f)->amountBox(); },
         QStringLiteral("500"),
         [](QWidget *f) { return static_cast<DrCrNoteForm *>(f)->amountBox()->text(); },
         QStringLiteral("500")},
        noteWithNoNumber("debit note with no number, F8", TxCode::DebitNote,
                         QStringLiteral("Debit Note no cannot be empty"), QStringLiteral("DN1")),
        noteWithNoNumber("credit note with no number, F8", TxCode::CreditNote,
                         QStringLiteral("Credit Note no cannot be empty"), QStringLiteral("CN1")),
        // Nothing typed makes the note savable: the keyboard goes to Cancel, whose Enter leaves the note.
        {"credit note by a clerk without the right to add vouchers, F8",
         [](SaveRefusals &t) -> QWidget * {
             t.clerkWithoutVoucherRights();
             auto *f = t.shownForm(std::make_unique<DrCrNoteForm>(TxCode::CreditNote));
             typeKeys(nullptr, "CN0009\r\rRENT\rSALES\r500\rRate difference\r");
             EXPECT_EQ(QApplication::focusWidget(), f->okButton());
             return f;
         },
         [](QWidget *f) { return plainKey(f, Qt::Key_F8); },
         QStringLiteral("You are not Allowed to Add Record."),
         [](QWidget *f) -> QWidget * { return f->findChild<QPushButton *>(QStringLiteral("cancbt")); },
         QStringLiteral("\r"),
         [](QWidget *f) {
             return QString::number(QApplication::focusWidget() ==
                                    static_cast<DrCrNoteForm *>(f)->numberBox());
         },
         QStringLiteral("1")},
        // Set on another PC once the voucher is on the screen: the lock of every earlier entry, a lock date
        // after the voucher's day.
        lockedOnTheScreen(
            "a journal voucher the clerk opened, every earlier entry then locked on another PC",
            [](SaveRefusals &t) -> QWidget * {
                const JournalDraft saved =
                    draft(t.nextNumber("JVL"), {jline("D", "RENT", 10), jline("C", "CASH", 10)});
                EXPECT_TRUE(saveJournal(saved, saved.date).outcome.done);
                t.clerkWithVoucherRights();
                auto *f = t.shownForm(std::make_unique<JournalVoucherForm>());
                t.viewAnsweredYes(kViewVoucher);
                typeKeys(nullptr, QStringLiteral("\r") + saved.vcode + QStringLiteral("\r"));
                EXPECT_FALSE(f->isNewVoucher());
                EXPECT_TRUE(f->okButton()->isEnabled());
                return f;
            },
            QStringLiteral("This voucher is locked and cannot be changed."),
            [](SaveRefusals &t) { t.setOnAnotherPc("sylkallprev", QStringLiteral("Y")); }),
        lockedOnTheScreen(
            "a cash voucher the clerk opened, every earlier entry then locked on another PC",
            [](SaveRefusals &t) -> QWidget * {
                CashBankDraft saved;
                saved.vcode = t.nextNumber("CPL");
                saved.vcodeTyped = true;
                saved.date = QDate(2019, 4, 15);
                saved.account = QStringLiteral("CASH");
                saved.lines = {jline("D", "RENT", 10)};
                EXPECT_TRUE(saveCashBank(saved, saved.date).outcome.done);
                t.clerkWithVoucherRights();
                auto *f = t.shownForm(std::make_unique<CashBankVoucherForm>(false));
                t.viewAnsweredYes(kViewVoucher);
                typeKeys(nullptr, QStringLiteral("\r\r") + saved.vcode + QStringLiteral("\r"));
                EXPECT_FALSE(f->isNewVoucher());
                return f;
            },
            QStringLiteral("This voucher is locked and cannot be changed."),
            [](SaveRefusals &t) { t.setOnAnotherPc("sylkallprev", QStringLiteral("Y")); }),
        lockedOnTheScreen(
            "a credit note the clerk opened, a lock date after its day then set on another PC",
            [](SaveRefusals &t) -> QWidget * {
                const NoteDraft saved =
                    typedNote(TxCode::CreditNote, t.nextNumber("CNL"), QStringLiteral("RENT"), 10);
                EXPECT_TRUE(saveNote(saved).outcome.done);
                t.clerkWithVoucherRights();
                auto *f = t.shownForm(std::make_unique<DrCrNoteForm>(TxCode::CreditNote));
                t.viewAnsweredYes("This Number already exist, Do you want to view ");
                typeKeys(nullptr, saved.number + QStringLiteral("\r"));
                EXPECT_FALSE(f->numberBox()->isEnabled());
                return f;
            },
            QStringLiteral("Transaction is not allowed before "),
            [](SaveRefusals &t) { t.setOnAnotherPc("sylmlockdtb", QStringLiteral("2019-04-16")); }),
        // A new voucher whose day another PC then closes: the keyboard goes to its date, where another date
        // is typed (the journal's date, greyed once its number was taken, opens again with the number).
        {"a new credit note of a day another PC then closes by a lock date, F8",
         [](SaveRefusals &t) -> QWidget * {
             t.clerkWithVoucherRights();
             auto *f = t.shownForm(std::make_unique<DrCrNoteForm>(TxCode::CreditNote));
             typeKeys(nullptr,
                      t.nextNumber("CNN") + QStringLiteral("\r\rRENT\rSALES\r500\rRate difference\r"));
             EXPECT_EQ(QApplication::focusWidget(), f->okButton());
             t.setOnAnotherPc("sylmlockdtb", QStringLiteral("2019-04-16"));
             return f;
         },
         [](QWidget *f) { return plainKey(f, Qt::Key_F8); },
         QStringLiteral("Transaction is not allowed before "),
         [](QWidget *f) -> QWidget * { return static_cast<DrCrNoteForm *>(f)->dateBox(); }, QString(),
         [](QWidget *f) {
             return QString::number(QApplication::focusWidget() == static_cast<DrCrNoteForm *>(f)->dateBox());
         },
         QStringLiteral("1")},
        {"a new journal voucher of a day another PC then closes by a lock date, Alt+O",
         [](SaveRefusals &t) -> QWidget * {
             t.clerkWithVoucherRights();
             JournalVoucherForm *f = t.shownForm(std::make_unique<JournalVoucherForm>());
             typeKeys(nullptr, "\r\rdRENT\r10\r\rCASH\r10\r");
             EXPECT_TRUE(f->okButton()->isEnabled());
             t.setOnAnotherPc("sylmlockdtb", QStringLiteral("2019-04-16"));
             return f;
         },
         [](QWidget *f) { return altO(f); }, QStringLiteral("Transaction is not allowed before "),
         [](QWidget *f) -> QWidget * { return journal(f)->dateBox(); }, QStringLiteral("\r"),
         [](QWidget *f) {
             // Enter takes the date on to the number box, open again, with the lines kept.
             return QString::number(journal(f)->isNewVoucher() &&
                                    QApplication::focusWidget() == journal(f)->codeBox());
         },
         QStringLiteral("1")},
    };
    const QString manager = app().userName;
    for (const Row &row : rows)
        for (const int pace : {0, 20, 50}) {
            SCOPED_TRACE(std::string(row.what) + ", the next voucher typed on at " + std::to_string(pace) +
                         " ms");
            QWidget *f = row.keyed(*this);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(prompt.allAnswered()) << "keyed as scripted";
            const int saved = count("accounts");
            Grid *grid = f->findChild<Grid *>();
            const QString before = grid ? gridText(grid) : QString();
            const RefusalSeen seen = refusalTypedOn(f, row.command(f), kNextVoucher, pace,
                                                    [&] { return grid ? gridText(grid) : QString(); });
            EXPECT_TRUE(seen.answered) << "a refusal showed and the clerk's Enter closed it";
            EXPECT_TRUE(seen.text.startsWith(row.refusal)) << seen.text.toStdString();
            EXPECT_EQ(seen.behind, before) << "the grid as typed while the refusal shows";
            if (grid) {
                EXPECT_EQ(gridText(grid), before) << "and after it";
            }
            EXPECT_EQ(count("accounts"), saved) << "nothing saved";
            QWidget *box = row.fault(f);
            EXPECT_EQ(QApplication::focusWidget(), box) << "the keyboard where the fault is";
            typeKeys(nullptr, row.typedThere);
            EXPECT_EQ(row.landed(f), row.expected) << "the line typed next lands there";
            m_form.reset();
            settle();
            // The next row starts as the manager left the shop: logged on, nothing locked.
            setOnAnotherPc("sylkallprev", QStringLiteral("N"));
            setOnAnotherPc("sylmlockdtb", QString());
            app().userName = manager;
            app().userLevel = UserLevel::Manager;
        }
}

namespace {
DRAV_DB_TEST_KINDS(SaveRefusals);
} // namespace
