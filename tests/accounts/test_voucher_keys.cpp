// Every save key of the voucher windows (F8, F9, F11, Alt+O, Enter on Ok), pressed with the next voucher
// typed on behind it at a scanner's and a quick clerk's pace: the voucher on the screen is saved as it was
// keyed and the next one lands in the window begun after it, or the save is refused in words with nothing
// saved and nothing typed on taken. No key is silent, so the next voucher's keys never go on into this one
// and post to an account nobody named. Each line asks its own narration, as a new shop has it: a save key
// pressed with the last amount still in its cell editor takes it and saves, no line's panel waiting for the
// keys typed on. F4 alone marks a voucher; Alt+F4 leaves the window as Esc does.
#include "SaveKeysBehind.h"
#include "VoucherWindowFixture.h"

#include "QuestionClerk.h"
#include "UiTest.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "core/format/NumberFormat.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace drav;
using namespace drav::test;

namespace {

// What a key does to the voucher on the screen.
enum class KeyOutcome {
    Saves,     // saved as keyed; the next voucher typed on lands in the window begun after it
    Refused,   // refused in words; nothing saved, nothing typed on taken
    Narration, // the window's own F9: the narration, typed on with its Enter and Ok's, then as Saves
};
using Keys = std::map<SaveKey, KeyOutcome>;

class VoucherKeys : public VoucherWindowTest {
public:
    // Every line of every voucher saved, as "vcode acode drcr amt narration".
    QSet<QString> savedLines()
    {
        QSet<QString> out;
        SqlResult q = conn().run(QStringLiteral("select vcode, acode, drcr, amt, narr from accounts"));
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                            q.value(2).toString().trimmed(), QString::number(q.value(3).toDouble()),
                            q.value(4).toString().trimmed())
                       .trimmed();
        return out;
    }
    // The line's narration panel the keys typed next open, answered by the clerk's `keys`.
    void narrateLine(const QString &keys)
    {
        prompt.expectModal(QStringLiteral("frmChequeDetails"), [keys](QObject *o) {
            showActive(qobject_cast<QWidget *>(o));
            typeKeys(nullptr, keys);
            settle();
            return 0;
        });
    }
    bool panelsAnswered() { return prompt.allAnswered(); }

protected:
    bool lineNarrationAsNewShop() const override { return true; }
};

void pressOn(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// One voucher window keyed to a state, savable or not, with the keyboard where the clerk has it then.
struct State {
    QString what;
    std::function<QWidget *(VoucherKeys &)> keyed;
    // Keys from there to Ok, for Enter on Ok.
    std::function<void()> toOk;
    // The lines saved ("acode drcr amt narration"); none when the save is refused in these words.
    QStringList lines;
    QString refusal;
    // The next voucher typed on, and what the window begun after a save then shows of it.
    QString next;
    std::function<QString(QWidget *)> landed;
    QString expectedLanded;
    // What each key does; a key missing here cannot be pressed in this state (Enter on a greyed Ok).
    Keys keys;
    // Typed on after F9, before the next voucher: the voucher's narration and Ok's Enter.
    QString afterF9;
    // The lines saved after F9 and its narration, when they differ from `lines`.
    QStringList linesAfterF9;
};

// Every save key saves; F9 is the grid windows' way to the narration.
Keys saving(KeyOutcome f9 = KeyOutcome::Narration)
{
    return {{kF8, KeyOutcome::Saves},
            {kF9, f9},
            {kF11, KeyOutcome::Saves},
            {kAltO, KeyOutcome::Saves},
            {kEnterOnOk, KeyOutcome::Saves}};
}
Keys refusing()
{
    Keys out;
    for (const SaveKey &k : {kF8, kF9, kF11, kAltO, kEnterOnOk})
        out[k] = KeyOutcome::Refused;
    return out;
}
// The save keys pressed with the last amount still in its cell editor: it is taken as Ok takes it, and its
// line's narration is left as the clerk left it (no panel waits for it).
Keys typingTheAmount()
{
    return {{kF8, KeyOutcome::Saves},
            {kF9, KeyOutcome::Narration},
            {kF11, KeyOutcome::Saves},
            {kAltO, KeyOutcome::Saves}};
}

QString journalLanded(QWidget *f)
{
    const Grid *g = static_cast<JournalVoucherForm *>(f)->grid();
    return g->textMatrix(1, 1).trimmed() + QLatin1Char(' ') + g->textMatrix(2, 1).trimmed();
}

// Date, number, 10 debited to RENT with its narration, then 10 credited to SALES with its own (the keyboard
// on Ok), or 5 credited (the totals differ, Ok is greyed, the keyboard on the next line), or 10 credited and
// still in its editor.
std::vector<State> journalStates()
{
    const auto firstLine = [](VoucherKeys &t) {
        auto *f = t.shownForm(std::make_unique<JournalVoucherForm>());
        t.narrateLine(QStringLiteral("Rent\r"));
        typeKeys(nullptr, QStringLiteral("\r\rdRENT\r10\r"));
        showActive(f);
        return f;
    };
    const auto keyed = [firstLine](const char *credit, bool balances) {
        return [firstLine, credit, balances](VoucherKeys &t) -> QWidget * {
            JournalVoucherForm *f = firstLine(t);
            t.narrateLine(QStringLiteral("Sales\r"));
            typeKeys(nullptr, QStringLiteral("\rSALES\r%1\r").arg(QLatin1String(credit)));
            showActive(f);
            EXPECT_TRUE(t.panelsAnswered());
            EXPECT_EQ(QApplication::focusWidget(),
                      balances ? static_cast<QWidget *>(f->okButton()) : f->grid());
            EXPECT_EQ(f->okButton()->isEnabled(), balances);
            return f;
        };
    };
    // The credit that balances still in its editor, as the clerk has typed it.
    const auto typingTheCredit = [firstLine](VoucherKeys &t) -> QWidget * {
        JournalVoucherForm *f = firstLine(t);
        typeKeys(nullptr, QStringLiteral("\rSALES\r10"));
        EXPECT_TRUE(t.panelsAnswered());
        EXPECT_EQ(QApplication::focusWidget(), f->amountEditor());
        return f;
    };
    // Its first line's narration panel answered as the clerk answers it.
    const QString next = QStringLiteral("\r\rdRENT\r7\rNext\r\rCASH\r");
    // With a narration to each line, F9 leaves the keyboard on Ok.
    const QString okOnly = QStringLiteral("\r");
    Keys unbalanced = refusing();
    unbalanced.erase(kEnterOnOk);
    return {{QStringLiteral("journal of 10 against 10"),
             keyed("10", true),
             [] {},
             {QStringLiteral("RENT D 10 Rent"), QStringLiteral("SALES C 10 Sales")},
             {},
             next,
             journalLanded,
             QStringLiteral("RENT CASH"),
             saving(),
             okOnly},
            {QStringLiteral("journal of 10 against 10, the credit still being typed"),
             typingTheCredit,
             nullptr,
             // A line whose narration was skipped takes the voucher's, its first line's.
             {QStringLiteral("RENT D 10 Rent"), QStringLiteral("SALES C 10 Rent")},
             {},
             next,
             journalLanded,
             QStringLiteral("RENT CASH"),
             typingTheAmount(),
             okOnly},
            {QStringLiteral("journal of 10 against 5"),
             keyed("5", false),
             nullptr,
             {},
             QStringLiteral("Debit not equal to credit: Debit 10.00, Credit 5.00"),
             next,
             journalLanded,
             {},
             unbalanced,
             okOnly}};
}

// Date, Payment, number, the cash or bank account as proposed, then 10 paid to RENT with its narration (a
// bank line's cheque left blank), 10 still in its editor, or no line: the keyboard in the grid. F9 and the
// narration's Enter reach Ok.
std::vector<State> cashBankStates(bool bank)
{
    // A bank line's panel asks the cheque's number, date and bank before the narration.
    const QString narrated = bank ? QStringLiteral("\r\r\rRent\r") : QStringLiteral("Rent\r");
    const auto keyed = [bank, narrated](const char *line, bool panel) {
        return [bank, narrated, line, panel](VoucherKeys &t) -> QWidget * {
            auto *f = t.shownForm(std::make_unique<CashBankVoucherForm>(bank));
            if (panel) t.narrateLine(narrated);
            typeKeys(nullptr, QStringLiteral("\r\r\r\r") + QLatin1String(line));
            showActive(f);
            EXPECT_TRUE(t.panelsAnswered());
            // The grid, or the amount's editor over it while the amount is being typed.
            EXPECT_TRUE(QApplication::focusWidget() == f->grid() ||
                        QApplication::focusWidget() == f->amountEditor());
            return f;
        };
    };
    const auto toOk = [] {
        pressOn(Qt::Key_F9);
        typeKeys(nullptr, QStringLiteral("\r"));
    };
    const auto landed = [](QWidget *f) {
        return static_cast<CashBankVoucherForm *>(f)->grid()->textMatrix(1, 0).trimmed();
    };
    const QString kind = bank ? QStringLiteral("bank") : QStringLiteral("cash");
    const QString next = QStringLiteral("\r\r\r\rSALES\r7\r") + narrated;
    const QString account = bank ? QStringLiteral("BANK1") : QStringLiteral("CASH");
    const QString afterF9 = QStringLiteral("Paid\r\r");
    return {{kind + QStringLiteral(" payment of 10"),
             keyed("RENT\r10\r", true),
             toOk,
             {QStringLiteral("RENT D 10 Rent"), account + QStringLiteral(" C 10 Rent")},
             {},
             next,
             landed,
             QStringLiteral("SALES"),
             saving(),
             afterF9,
             // The cash or bank line takes the voucher's narration.
             {QStringLiteral("RENT D 10 Rent"), account + QStringLiteral(" C 10 Paid")}},
            {kind + QStringLiteral(" payment of 10, the amount still being typed"),
             keyed("RENT\r10", false),
             toOk,
             // The line's narration left blank: the saved voucher was given none, so no line has one.
             {QStringLiteral("RENT D 10"), account + QStringLiteral(" C 10")},
             {},
             next,
             landed,
             QStringLiteral("SALES"),
             typingTheAmount(),
             afterF9,
             {QStringLiteral("RENT D 10 Paid"), account + QStringLiteral(" C 10 Paid")}},
            {kind + QStringLiteral(" entry with no line"),
             keyed("", false),
             toOk,
             {},
             QStringLiteral("Please Enter Some details for the voucher "),
             next,
             landed,
             {},
             refusing(),
             afterF9}};
}

// A number of its own, the date, RENT against SALES, 500 or 0, the description: the keyboard on Ok.
std::vector<State> noteStates(TxCode tc)
{
    const auto keyed = [tc](const char *amount) {
        return [tc, amount](VoucherKeys &t) -> QWidget * {
            static int number = 0;
            auto *f = t.shownForm(std::make_unique<DrCrNoteForm>(tc));
            typeKeys(nullptr, QStringLiteral("N%1\r\rRENT\rSALES\r%2\rRate difference\r")
                                  .arg(++number, 4, 10, QLatin1Char('0'))
                                  .arg(QLatin1String(amount)));
            EXPECT_EQ(QApplication::focusWidget(), f->okButton());
            return f;
        };
    };
    const auto landed = [](QWidget *f) {
        auto *n = static_cast<DrCrNoteForm *>(f);
        return n->partyBox()->text() + QLatin1Char(' ') + n->noteAccountBox()->text() + QLatin1Char(' ') +
               n->amountBox()->text();
    };
    const bool debit = tc == TxCode::DebitNote;
    const QString kind = debit ? QStringLiteral("debit note") : QStringLiteral("credit note");
    const QString next = QStringLiteral("NEXT\r\rCASH\rSALES\r7\r");
    // The party is debited by a debit note, credited by a credit note.
    const QStringList lines = {QStringLiteral("RENT ") + (debit ? "D" : "C") + " 500 Rate difference",
                               QStringLiteral("SALES ") + (debit ? "C" : "D") + " 500 Rate difference"};
    return {{kind + QStringLiteral(" of 500"),
             keyed("500"),
             [] {},
             lines,
             {},
             next,
             landed,
             QStringLiteral("CASH SALES 7"),
             saving(KeyOutcome::Saves)},
            {kind + QStringLiteral(" of 0"),
             keyed("0"),
             [] {},
             {},
             QStringLiteral("Please enter an amount above zero"),
             next,
             landed,
             {},
             refusing()}};
}

std::vector<State> states()
{
    std::vector<State> out = journalStates();
    for (const auto &more : {cashBankStates(false), cashBankStates(true), noteStates(TxCode::CreditNote),
                             noteStates(TxCode::DebitNote)})
        out.insert(out.end(), more.begin(), more.end());
    return out;
}

} // namespace

TEST_P(VoucherKeys, EverySaveKeySavesTheVoucherOrSaysWhyAndTheNextVoucherTypedOnPostsNothing)
{
    for (const State &state : states())
        for (const auto &[key, outcome] : state.keys)
            for (const int pace : {0, 20, 50}) {
                SCOPED_TRACE(state.what.toStdString() + ", " + key.name + ", the next voucher typed on at " +
                             std::to_string(pace) + " ms");
                QWidget *f = state.keyed(*this);
                ASSERT_NE(f, nullptr);
                if (key.key == Qt::Key_Return) state.toOk();
                const Grid *grid = f->findChild<Grid *>();
                const QString before = gridText(grid);
                const QSet<QString> kept = savedLines();
                const QString typedOn =
                    outcome == KeyOutcome::Narration ? state.afterF9 + state.next : state.next;
                const Behind seen = typedOnBehind(
                    f, [&] { key.press(f); }, typedOn, pace);
                EXPECT_TRUE(seen.settled) << "every key typed on handled";
                EXPECT_FALSE(seen.listsLeftOpen) << "no list left open by the keys typed on";
                EXPECT_FALSE(seen.menuOpened) << "no menu of the frame drops down";
                const auto [added, vcodes] = linesAdded(savedLines(), kept);
                QStringList expected = outcome == KeyOutcome::Narration && !state.linesAfterF9.isEmpty()
                                           ? state.linesAfterF9
                                           : state.lines;
                expected.sort();
                if (outcome == KeyOutcome::Refused) {
                    EXPECT_EQ(seen.told.join(QLatin1Char('|')).left(state.refusal.size()).toStdString(),
                              state.refusal.toStdString())
                        << "refused in words, once: " << seen.told.join(QLatin1Char('|')).toStdString();
                    EXPECT_EQ(seen.told.size(), 1);
                    EXPECT_TRUE(added.isEmpty()) << "nothing saved: " << added.join(", ").toStdString();
                    EXPECT_EQ(gridText(grid).toStdString(), before.toStdString()) << "nothing typed on taken";
                } else {
                    EXPECT_TRUE(seen.told.isEmpty()) << seen.told.join(QLatin1Char('|')).toStdString();
                    EXPECT_EQ(added.join(", ").toStdString(), expected.join(", ").toStdString())
                        << "saved as keyed, and nothing else";
                    EXPECT_EQ(vcodes.size(), 1) << "one voucher";
                    EXPECT_EQ(state.landed(f).toStdString(), state.expectedLanded.toStdString())
                        << "the next voucher lands in the new one";
                }
                m_form.reset();
                settle();
            }
}

// Alt+F4 over a voucher begun asks "Do you want to save data" as Esc does, its Cancel keeping the voucher as
// it was (not marked by the F4 in it), No leaving with nothing saved; over a window with nothing typed it
// leaves at once. F4 alone marks.
TEST_P(VoucherKeys, F4AloneMarksAndAltF4LeavesAsEscDoes)
{
    const auto journal = [](VoucherKeys &t) -> std::pair<QWidget *, QLabel *> {
        auto *f = t.shownForm(std::make_unique<JournalVoucherForm>());
        return {f, f->markLabel()};
    };
    const auto cashBank = [](bool bank) {
        return [bank](VoucherKeys &t) -> std::pair<QWidget *, QLabel *> {
            auto *f = t.shownForm(std::make_unique<CashBankVoucherForm>(bank));
            return {f, f->markLabel()};
        };
    };
    const auto note = [](TxCode tc) {
        return [tc](VoucherKeys &t) -> std::pair<QWidget *, QLabel *> {
            auto *f = t.shownForm(std::make_unique<DrCrNoteForm>(tc));
            return {f, f->markLabel()};
        };
    };
    const struct {
        const char *what;
        std::function<std::pair<QWidget *, QLabel *>(VoucherKeys &)> opened;
        QString begun;     // typed into the new voucher
        QString narration; // the keys of its line's narration panel; none when it has none
    } rows[] = {
        {"journal", journal, QStringLiteral("\r\rdRENT\r10\r"), QStringLiteral("Rent\r")},
        {"cash", cashBank(false), QStringLiteral("\r\r\r\rRENT\r10\r"), QStringLiteral("Rent\r")},
        {"bank", cashBank(true), QStringLiteral("\r\r\r\rRENT\r10\r"), QStringLiteral("\r\r\rRent\r")},
        {"credit note", note(TxCode::CreditNote), QStringLiteral("N1\r\rRENT\r"), {}},
        {"debit note", note(TxCode::DebitNote), QStringLiteral("N1\r\rRENT\r"), {}},
    };
    const auto altF4 = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier); };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        auto [form, mark] = row.opened(*this);
        altF4();
        EXPECT_FALSE(form->isVisible()) << "nothing typed: left at once, nothing asked";

        std::tie(form, mark) = row.opened(*this);
        if (!row.narration.isEmpty()) narrateLine(row.narration);
        typeKeys(nullptr, row.begun);
        showActive(form);
        prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Cancel);
        altF4();
        EXPECT_TRUE(prompt.allAnswered()) << "asked as Esc asks";
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(mark->text(), "Unmarked");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        EXPECT_EQ(mark->text(), "Marked") << "F4 alone marks";
        prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
        altF4();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(count(QStringLiteral("accounts")), 0) << "nothing saved";
        m_form.reset();
    }
}

namespace {
DRAV_DB_TEST_KINDS(VoucherKeys);
} // namespace
