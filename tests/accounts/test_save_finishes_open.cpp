// A save key pressed over something still open in a voucher window finishes it first, as the clerk's Enter
// would, and then saves the voucher as typed or refuses in words with nothing saved: a line's narration or
// cheque window takes its text and closes; an account code being typed is looked up with no pick list, one
// no ledger has refused ("Value not found") with the code left in its box; a bill-wise amount opens no
// adjustment for the key and the save says the amount is not adjusted. The next voucher typed on behind
// the key, at a scanner's and a quick clerk's pace, is a voucher of its own. The windows are those the
// program's document openers open for a ledger line's code, so a voucher window added later joins the table.
#include "SaveKeysBehind.h"
#include "VoucherWindowFixture.h"

#include "UiTest.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "accounts/forms/VoucherCommands.h"
#include "app/StartRoutine.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/numbering/TxCode.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace drav;
using namespace drav::test;

namespace {

enum class Kind { Journal, Cash, Bank, CreditNote, DebitNote };

std::optional<Kind> kindOf(QWidget *w)
{
    if (qobject_cast<JournalVoucherForm *>(w)) return Kind::Journal;
    if (auto *cb = qobject_cast<CashBankVoucherForm *>(w)) return cb->isBank() ? Kind::Bank : Kind::Cash;
    if (qobject_cast<DrCrNoteForm *>(w))
        return w->windowTitle().contains(QLatin1String("Debit")) ? Kind::DebitNote : Kind::CreditNote;
    return std::nullopt;
}

// What a key does over the open thing.
enum class AfterKey {
    Saves,     // finished, then saved as typed; the next voucher typed on is one of its own
    Refused,   // refused in words; nothing saved, the keys typed on dropped
    Narration, // F9: finished, then the voucher's narration (typed on with Ok's Enter), then as Saves
};

// One window keyed until something is open in it, the save key to come.
struct OpenCase {
    QString what;
    QString keyed; // typed from the window's first box
    std::map<SaveKey, AfterKey> keys;
    QStringList lines; // saved ("acode drcr amt narration [#cheque]"); none when refused
    QString refusal;   // the words of a refusal, their beginning
    QString afterF9;   // typed on after F9, before the next voucher
    QStringList linesAfterF9;
    // Where the keyboard is once a refusal was answered.
    std::function<void(QWidget *form)> keyboardAfterRefusal;
};

std::map<SaveKey, AfterKey> all(AfterKey o, bool f9 = true, bool f11 = true)
{
    std::map<SaveKey, AfterKey> out{{kF8, o}, {kAltO, o}};
    if (f9) out[kF9] = o;
    if (f11) out[kF11] = o;
    return out;
}

// The box with the keyboard holds the code typed, for the clerk to mend.
std::function<void(QWidget *)> codeWaitsIn(std::function<QLineEdit *(QWidget *)> box, QString code)
{
    return [box, code](QWidget *form) {
        EXPECT_EQ(QApplication::focusWidget(), box(form)) << "the keyboard in the code's box";
        EXPECT_EQ(box(form)->text().toStdString(), code.toStdString());
    };
}
QLineEdit *accountEditorOf(QWidget *f)
{
    return static_cast<VoucherForm *>(f)->accountEditor();
}
// The grid with its cursor on the cell.
std::function<void(QWidget *)> onCell(int row, int col)
{
    return [row, col](QWidget *form) {
        const Grid *g = static_cast<VoucherForm *>(form)->grid();
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->row(), row);
        EXPECT_EQ(g->col(), col);
    };
}

std::vector<OpenCase> journalCases()
{
    const QString first = QStringLiteral("\r\rdRENT\r10\rRent\r\r");
    // With a narration to each line, F9 over a voucher that balances leaves the keyboard on Ok.
    const QString ok = QStringLiteral("\r");
    return {
        {QStringLiteral("the last line's narration window open"),
         first + QStringLiteral("SALES\r10\rSales"),
         {{kF8, AfterKey::Saves}, {kAltO, AfterKey::Saves}, {kF9, AfterKey::Narration}},
         {QStringLiteral("RENT D 10 Rent"), QStringLiteral("SALES C 10 Sales")},
         {},
         ok},
        {QStringLiteral("the first line's narration window open, the voucher not balanced"),
         QStringLiteral("\r\rdRENT\r10\rRent"),
         all(AfterKey::Refused, true, false),
         {},
         QStringLiteral("Debit not equal to credit: Debit 10.00, Credit 0.00")},
        {QStringLiteral("an account code no ledger has, still being typed"),
         first + QStringLiteral("SAL"),
         all(AfterKey::Refused),
         {},
         QStringLiteral("Value not found"),
         {},
         {},
         codeWaitsIn(accountEditorOf, QStringLiteral("SAL"))},
        // The key closes the list as Esc does, which leaves the line without its account: the voucher's own
        // words refuse it.
        {QStringLiteral("an account code half typed, the ledger list its Enter opened still open"),
         first + QStringLiteral("SAL\r"), all(AfterKey::Refused)},
        {QStringLiteral("a ledger's code still being typed"),
         first + QStringLiteral("SALES"),
         {{kF8, AfterKey::Saves},
          {kAltO, AfterKey::Saves},
          {kF11, AfterKey::Saves},
          {kF9, AfterKey::Narration}},
         // The line's narration skipped takes the voucher's, its first line's.
         {QStringLiteral("RENT D 10 Rent"), QStringLiteral("SALES C 10 Rent")},
         {},
         ok},
        {QStringLiteral("a bill-wise amount still in its cell"),
         first + QStringLiteral("P1\r10"),
         all(AfterKey::Refused),
         {},
         QStringLiteral("Please adjust the entire Amount "),
         {},
         {},
         onCell(2, 4)},
    };
}

std::vector<OpenCase> cashBankCases(bool bank)
{
    const QString account = bank ? QStringLiteral("BANK1") : QStringLiteral("CASH");
    const QString head = QStringLiteral("\r\r\r\r");
    const QString paid = QStringLiteral("Paid\r\r");
    std::vector<OpenCase> out;
    if (bank) {
        out.push_back(
            {QStringLiteral("the line's cheque window open on its number"),
             head + QStringLiteral("RENT\r10\rQ{n}"),
             {{kF8, AfterKey::Saves},
              {kAltO, AfterKey::Saves},
              {kF11, AfterKey::Saves},
              {kF9, AfterKey::Narration}},
             {QStringLiteral("RENT D 10 #Q{n}"), account + QStringLiteral(" C 10 #Q{n}")},
             {},
             paid,
             {QStringLiteral("RENT D 10 Paid #Q{n}"), account + QStringLiteral(" C 10 Paid #Q{n}")}});
    }
    // A bank line's window asks the cheque's number, date and bank before the narration.
    const QString toNarration = bank ? QStringLiteral("\r\r\r") : QString();
    out.push_back({QStringLiteral("the line's narration window open"),
                   head + QStringLiteral("RENT\r10\r") + toNarration + QStringLiteral("Rent"),
                   {{kF8, AfterKey::Saves}, {kAltO, AfterKey::Saves}, {kF9, AfterKey::Narration}},
                   {QStringLiteral("RENT D 10 Rent"), account + QStringLiteral(" C 10 Rent")},
                   {},
                   paid,
                   {QStringLiteral("RENT D 10 Rent"), account + QStringLiteral(" C 10 Paid")}});
    out.push_back({QStringLiteral("an account code no ledger has, still being typed"),
                   head + QStringLiteral("REN"),
                   all(AfterKey::Refused),
                   {},
                   QStringLiteral("Value not found"),
                   {},
                   {},
                   codeWaitsIn(accountEditorOf, QStringLiteral("REN"))});
    out.push_back({QStringLiteral("an account code half typed, the ledger list its Enter opened still open"),
                   head + QStringLiteral("REN\r"), all(AfterKey::Refused)});
    out.push_back({QStringLiteral("a ledger's code still being typed, no amount"),
                   head + QStringLiteral("RENT"),
                   all(AfterKey::Refused, false),
                   {},
                   QStringLiteral("Cannot save a voucher without an amount"),
                   {},
                   {},
                   onCell(1, 2)});
    out.push_back({QStringLiteral("a bill-wise amount still in its cell"),
                   head + QStringLiteral("P1\r10"),
                   all(AfterKey::Refused),
                   {},
                   QStringLiteral("Please adjust the entire Amount "),
                   {},
                   {},
                   onCell(1, 2)});
    return out;
}

std::vector<OpenCase> noteCases(bool debit)
{
    // The party is debited by a debit note, credited by a credit note.
    const QString party = debit ? QStringLiteral("D") : QStringLiteral("C");
    const QString account = debit ? QStringLiteral("C") : QStringLiteral("D");
    return {{QStringLiteral("a party's code no ledger has, still being typed"),
             QStringLiteral("\r\rREN"),
             all(AfterKey::Refused),
             {},
             QStringLiteral("Value not found"),
             {},
             {},
             codeWaitsIn([](QWidget *f) { return static_cast<DrCrNoteForm *>(f)->partyBox(); },
                         QStringLiteral("REN"))},
            {QStringLiteral("the amount still being typed"),
             QStringLiteral("\r\rRENT\rSALES\r500"),
             all(AfterKey::Saves),
             {QStringLiteral("RENT ") + party + QStringLiteral(" 500"),
              QStringLiteral("SALES ") + account + QStringLiteral(" 500")}}};
}

// The next voucher typed on, and its lines once its own F8 saves it.
struct Next {
    QString keys;
    QStringList lines;
};
Next nextVoucher(Kind kind, int number)
{
    switch (kind) {
    case Kind::Journal:
        return {QStringLiteral("\r\rdCASH\r7\rNext\r\rSALES\r7\rNext2\r"),
                {QStringLiteral("CASH D 7 Next"), QStringLiteral("SALES C 7 Next2")}};
    case Kind::Cash:
        return {QStringLiteral("\r\r\r\rSALES\r7\rNext\r"),
                {QStringLiteral("SALES D 7 Next"), QStringLiteral("CASH C 7 Next")}};
    case Kind::Bank:
        return {QStringLiteral("\r\r\r\rSALES\r7\r\r\r\rNext\r"),
                {QStringLiteral("SALES D 7 Next"), QStringLiteral("BANK1 C 7 Next")}};
    case Kind::CreditNote:
    case Kind::DebitNote: {
        const bool debit = kind == Kind::DebitNote;
        return {QStringLiteral("X%1\r\rCASH\rSALES\r7\r").arg(number, 4, 10, QLatin1Char('0')),
                {QStringLiteral("CASH ") + (debit ? "D" : "C") + " 7",
                 QStringLiteral("SALES ") + (debit ? "C" : "D") + " 7"}};
    }
    }
    return {};
}

class SaveFinishesWhatIsOpen : public VoucherWindowTest {
protected:
    bool lineNarrationAsNewShop() const override { return true; }
    void SetUp() override
    {
        VoucherWindowTest::SetUp();
        // Bill-wise lines are adjusted over their bills in the cash and bank windows too.
        setTun(QStringLiteral("sylmadjst"), QStringLiteral("Y"));
        window = std::make_unique<MainWindow>();
        window->askOnClose = false;
        // The voucher windows as the program opens them.
        registerVoucherCommands(*window);
        installLedgerDocumentOpeners(*window);
        showActive(window.get());
    }
    void TearDown() override
    {
        closeWindows();
        setVoucherOpener({});
        for (const QString &form : {kCashBankVoucherForm, kDrCrNoteForm, kConsigneeForm})
            installBillFormOpener(form, {});
        window.reset();
        VoucherWindowTest::TearDown();
    }

    QList<QWidget *> children() const
    {
        QList<QWidget *> out;
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList())
            if (sub->widget()) out << sub->widget();
        return out;
    }
    void closeWindows()
    {
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList())
            delete sub;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible()) top->close();
        settle();
    }
    // The window the openers open for a ledger line of the code with no voucher named; null when none.
    QWidget *openFor(const QString &tc)
    {
        const QList<QWidget *> before = children();
        if (!openSourceDoc(tc, {}).done) return nullptr;
        settle();
        for (QWidget *w : children())
            if (!before.contains(w)) {
                showActive(window.get());
                w->activateWindow();
                settle();
                return w;
            }
        return nullptr;
    }
    // Every document window the openers open, once each (the cash window opens for receipts and payments).
    std::vector<std::pair<QString, QString>> documentWindows()
    {
        std::vector<std::pair<QString, QString>> out;
        QSet<QString> titles;
        for (int i = 0; i <= int(TxCode::StockAdjustment); ++i) {
            const QString tc = txCodeText(TxCode(i));
            QWidget *w = openFor(tc);
            if (w && saveRefusalOf(w) && !titles.contains(w->windowTitle())) {
                titles << w->windowTitle();
                out.emplace_back(tc, w->windowTitle());
            }
            closeWindows();
        }
        return out;
    }
    // Every line of every voucher saved, as "vcode acode drcr amt narration [#cheque]".
    QSet<QString> savedLines()
    {
        QSet<QString> out;
        SqlResult q = conn().run(QStringLiteral("select vcode, acode, drcr, amt, narr, chqno from accounts"));
        while (q.next()) {
            QString line = QStringLiteral("%1 %2 %3 %4 %5")
                               .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                    q.value(2).toString().trimmed(), QString::number(q.value(3).toDouble()),
                                    q.value(4).toString().trimmed())
                               .trimmed();
            if (!q.value(5).toString().trimmed().isEmpty())
                line += QStringLiteral(" #") + q.value(5).toString().trimmed();
            out << line;
        }
        return out;
    }

    // F8 saves the next voucher typed on as typed, a voucher of its own.
    void expectNextOnItsOwn(QStringList lines, const QSet<QString> &before)
    {
        const QSet<QString> first = savedLines();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        settle();
        const AddedLines second = linesAdded(savedLines(), first);
        lines.sort();
        EXPECT_EQ(second.lines.join(", ").toStdString(), lines.join(", ").toStdString())
            << "the next voucher as typed on";
        EXPECT_EQ(second.vcodes.size(), 1);
        EXPECT_FALSE(second.vcodes.intersects(before)) << "a voucher of its own";
    }

    std::unique_ptr<MainWindow> window;
};

TEST_P(SaveFinishesWhatIsOpen, ASaveKeyFinishesWhatIsOpenThenSavesAsTypedOrSaysWhy)
{
    const auto windows = documentWindows();
    QStringList titles;
    for (const auto &w : windows)
        titles << w.second;
    titles.sort();
    EXPECT_EQ(titles.join(QStringLiteral(", ")).toStdString(),
              "BANK entry....., CASH entry....., Credit Note, Debit Note, Journal Voucher")
        << "the voucher windows the openers open";
    int number = 0;
    for (const auto &[tc, title] : windows) {
        QWidget *probe = openFor(tc);
        ASSERT_NE(probe, nullptr);
        const std::optional<Kind> kind = kindOf(probe);
        closeWindows();
        if (!kind) {
            ADD_FAILURE() << "no keys for the window " << title.toStdString();
            continue;
        }
        const std::vector<OpenCase> cases = *kind == Kind::Journal ? journalCases()
                                            : *kind == Kind::Cash  ? cashBankCases(false)
                                            : *kind == Kind::Bank  ? cashBankCases(true)
                                                                   : noteCases(*kind == Kind::DebitNote);
        for (const OpenCase &c : cases)
            for (const auto &[key, outcome] : c.keys)
                for (const int pace : {0, 20}) {
                    SCOPED_TRACE(title.toStdString() + ", " + c.what.toStdString() + ", " + key.name +
                                 ", the next voucher typed on at " + std::to_string(pace) + " ms");
                    ++number;
                    QWidget *f = openFor(tc);
                    ASSERT_NE(f, nullptr);
                    const QPointer<QWidget> alive(f);
                    // A note's number of its own before its date.
                    const bool note = *kind == Kind::CreditNote || *kind == Kind::DebitNote;
                    // "{n}" stands for the run's own number (a cheque's, never met before).
                    const QString n = QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
                    const QString keyed =
                        (note ? QStringLiteral("N") + n : QString()) + QString(c.keyed).replace("{n}", n);
                    const Next next = nextVoucher(*kind, number);
                    const QSet<QString> kept = savedLines();
                    const QString typedOn =
                        outcome == AfterKey::Narration ? c.afterF9 + next.keys : next.keys;
                    const Behind seen = typedOnBehind(
                        f,
                        [&] {
                            typeAhead(f, keyed);
                            key.press(f);
                        },
                        typedOn, pace);
                    EXPECT_TRUE(seen.settled) << "every key typed on handled";
                    EXPECT_FALSE(seen.listsLeftOpen) << "no list or panel left open by the keys typed on";
                    EXPECT_FALSE(seen.menuOpened) << "no menu of the frame drops down";
                    const auto [added, vcodes] = linesAdded(savedLines(), kept);
                    if (outcome == AfterKey::Refused) {
                        EXPECT_EQ(seen.told.join(QLatin1Char('|')).left(c.refusal.size()).toStdString(),
                                  c.refusal.toStdString())
                            << "refused in words: " << seen.told.join(QLatin1Char('|')).toStdString();
                        EXPECT_EQ(seen.told.size(), 1) << seen.told.join(QLatin1Char('|')).toStdString();
                        EXPECT_TRUE(added.isEmpty()) << "nothing saved: " << added.join(", ").toStdString();
                        ASSERT_TRUE(alive);
                        if (c.keyboardAfterRefusal) c.keyboardAfterRefusal(f);
                    } else {
                        QStringList expected = outcome == AfterKey::Narration && !c.linesAfterF9.isEmpty()
                                                   ? c.linesAfterF9
                                                   : c.lines;
                        for (QString &line : expected)
                            line.replace("{n}", n);
                        expected.sort();
                        EXPECT_TRUE(seen.told.isEmpty()) << seen.told.join(QLatin1Char('|')).toStdString();
                        EXPECT_EQ(added.join(", ").toStdString(), expected.join(", ").toStdString())
                            << "saved as typed, and nothing else";
                        EXPECT_EQ(vcodes.size(), 1) << "one voucher";
                        // A window opened from a ledger line closes once saved: the keys typed on reach no
                        // voucher. Else the next voucher, saved by its own F8, is a voucher of its own.
                        if (alive) expectNextOnItsOwn(next.lines, vcodes);
                    }
                    EXPECT_TRUE(prompt.allAnswered());
                    closeWindows();
                }
    }
}

DRAV_DB_TEST_KINDS(SaveFinishesWhatIsOpen);

} // namespace
