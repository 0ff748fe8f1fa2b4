// Every function key a window of the real program shows in a hint line, a help frame or a button's caption,
// pressed in that window as the program opens it: each must do something the user sees.
#include "KeyHints.h"
#include "UiTest.h"
#include "WiringFixture.h"

#include "accounts/receipts/BalancePayments.h"
#include "accounts/receipts/BillPayments.h"
#include "accounts/vouchers/CashBankVoucher.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>
#include <iostream>

using namespace drav;
using namespace drav::test;

namespace {

QString caption(const QAbstractButton *b)
{
    return b->text().remove(QLatin1Char('&')).trimmed();
}

// The first shown, enabled button of the form with one of the captions (or, for Add, the object name), or
// null.
QAbstractButton *buttonOf(QWidget *form, const QStringList &captions)
{
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        for (const QString &c : captions)
            if (caption(b).compare(c, Qt::CaseInsensitive) == 0 ||
                (c == QLatin1String("Add") &&
                 b->objectName().compare(QLatin1String("CMDADD"), Qt::CaseInsensitive) == 0))
                return b;
    }
    return nullptr;
}

QAbstractButton *addButton(QWidget *form)
{
    return buttonOf(form, {QStringLiteral("Add")});
}

// The commands that fill a report or list window with its rows.
QAbstractButton *showButton(QWidget *form)
{
    return buttonOf(form, {QStringLiteral("Show"), QStringLiteral("Refresh"), QStringLiteral("Display"),
                           QStringLiteral("View"), QStringLiteral("Go"), QStringLiteral("Show Report"),
                           QStringLiteral("OK")});
}

// The control of the form that has the keyboard, or null.
QWidget *keyboardIn(QWidget *form)
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == form || form->isAncestorOf(f)) ? f : nullptr;
}

// The grid a control with the keyboard belongs to (the grid itself, or its cell editor).
Grid *gridOf(QWidget *w, QWidget *form)
{
    for (QWidget *p = w; p && p != form; p = p->parentWidget())
        if (auto *g = qobject_cast<Grid *>(p)) return g;
    return nullptr;
}

// A box Enter moves on from: a line edit, a combo or spin box (or the line edit inside one).
bool isOneLineField(QWidget *w)
{
    const auto oneLine = [](QWidget *c) {
        return qobject_cast<QLineEdit *>(c) || qobject_cast<QComboBox *>(c) ||
               qobject_cast<QAbstractSpinBox *>(c);
    };
    return oneLine(w) || (w->parentWidget() && oneLine(w->parentWidget()));
}

// The next control in Tab order, as Tab leaves a grid or text box that keeps the Tab key for itself.
QWidget *nextInTabOrder(QWidget *from, QWidget *form)
{
    for (QWidget *c = from->nextInFocusChain(); c && c != from; c = c->nextInFocusChain())
        if (form->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
            !from->isAncestorOf(c))
            return c;
    return nullptr;
}

// A plain text box a code is typed into (not a number, date or read-only box).
bool isCodeBox(QWidget *w)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    return e && !e->isReadOnly() && !qobject_cast<NumberBox *>(w) && !qobject_cast<DateBoxBase *>(w);
}

// Types a code into each empty code box of the form, as a clerk fills a report's account or item box.
bool typeCodes(QWidget *form, const QString &code)
{
    bool any = false;
    for (QWidget *w : form->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && isCodeBox(w) &&
            static_cast<QLineEdit *>(w)->text().isEmpty()) {
            w->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(w, code);
            any = true;
        }
    return any;
}

// The day the saved documents are of: the day a window opens on, unless midnight came between.
QDate &documentsDay()
{
    static QDate day;
    return day;
}

// The documents' day in each empty date box of the form, as a report is given its range, and in each that a
// window opened after midnight filled with the new day.
bool typeDates(QWidget *form)
{
    const QDate today = QDate::currentDate();
    const QDate day = documentsDay().isValid() ? documentsDay() : today;
    bool any = false;
    for (DateBoxBase *box : form->findChildren<DateBoxBase *>())
        if (box->isVisible() && box->isEnabled() &&
            (box->text().trimmed().isEmpty() || (day != today && box->value().date() == today))) {
            box->setValue(day);
            any = true;
        }
    return any;
}

// Codes the day's data holds: an item and a ledger, as a clerk types them into a code box.
const QStringList kCodes{QStringLiteral("A1"), QStringLiteral("CASH")};

// The windows whose keys act on a line of their grid: the keys a clerk types to fill the first one after Add
// ("type:" text, else a key name), pick lists taking their first row; with a setting of the shop where the
// line's keys need it.
struct LineKeys {
    const char *window;
    const char *grid;
    QStringList keys;
    QStringList setting; // code, value
};
const LineKeys kLines[] = {
    {"vouchr", "MSHFlexGrid1", {"type:D", "type:CASH", "Return"}, {}},
    // A voucher that keeps one narration: F9 opens it once the sides agree, and F11 is for its macros.
    {"vouchr",
     "MSHFlexGrid1",
     {"type:D", "type:CASH", "Return", "type:7", "Return", "type:C", "type:SALE", "Return", "type:7",
      "Return", "F9"},
     {"syvpinarr", "N"}},
    {"frmstockadjust", "fg1", {"type:A1", "Return"}, {}},
    // The bill windows' F6 takes out the line the keyboard is on: a line with its item first.
    {"DravBills", "MSHFlexGrid1", {"type:A1", "Return"}, {}},
};

// The hints a clerk's keys reach only with data of another product, which this run has none of: each with
// the test that reaches it there.
struct ReachedElsewhere {
    const char *window;
    const char *key;
    const char *where;
};
const ReachedElsewhere kReachedElsewhere[] = {
    {"frmdravolinIndent", "F6",
     "the lines open after an admitted patient of the hospital: "
     "IndentFormTest.F6DeletesTheItemEntryTheKeysReach"},
};

QString reachedElsewhere(const QString &window, QKeyCombination key)
{
    for (const ReachedElsewhere &r : kReachedElsewhere)
        if (window == QLatin1String(r.window) && keyName(key) == QLatin1String(r.key))
            return QString::fromLatin1(r.where);
    return {};
}

void typeLine(QWidget *form, const LineKeys &line)
{
    auto *grid = form->findChild<Grid *>(QString::fromLatin1(line.grid));
    if (!grid) return;
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrent(grid->fixedRows(), 0);
    settle();
    for (const QString &k : line.keys) {
        QWidget *at = QApplication::focusWidget();
        if (!at) return;
        if (k.startsWith(QLatin1String("type:"))) {
            QTest::keyClicks(at, k.mid(5));
        } else {
            const QKeyCombination key = QKeySequence(k)[0];
            QTest::keyClick(at, key.key(), key.keyboardModifiers());
        }
        settle();
    }
}

JournalLine line(const QString &drcr, const QString &acode, double amt)
{
    JournalLine l;
    l.line.drCr = drcr;
    l.line.acode = acode;
    l.line.amt = amt;
    return l;
}

// A morning's documents, saved as the program saves them, so that the keys that pick, open or act on a saved
// one have one to act on: a purchase and its return, a cash payment, a bank receipt, a journal voucher; a
// bill series of each purchase code and a narration macro.
void saveSomeDocuments(Connection &conn)
{
    const QDate today = QDate::currentDate();
    documentsDay() = today;
    for (const char *tc : {"PU", "PR"}) {
        const QString code = QString::fromLatin1(tc);
        ASSERT_TRUE(savePurchaseOfOneLine(
            {.tc = code,
             .billNo = code + QStringLiteral("00001"),
             .party = QStringLiteral("CREDILED"),
             .partyName = QStringLiteral("CREDIT LEDGER A/C"),
             .account = code == QLatin1String("PU") ? QStringLiteral("PURC") : QStringLiteral("PURCRETU"),
             .icode = QStringLiteral("A1"),
             .batch = QStringLiteral("B1"),
             .qty = code == QLatin1String("PU") ? 10.0 : 1.0,
             .rate = 2}))
            << tc;
        rows::of(QStringLiteral("billseries"))
            .set(QStringLiteral("code"), code) // a series code holds two characters
            .name(QStringLiteral("Series of ") + code)
            .set(QStringLiteral("tc"), code)
            .insert(conn);
    }
    for (const bool bank : {false, true}) {
        CashBankDraft d;
        d.bank = bank;
        d.receipt = bank;
        d.vcode = bank ? QStringLiteral("BR000001") : QStringLiteral("CP000001");
        d.date = today;
        d.account = bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
        d.lines << line(QString(), QStringLiteral("CREDILED"), 5);
        ASSERT_TRUE(saveCashBank(d, today).vcode) << d.vcode.toStdString();
    }
    // A credit sale to the customer, and the balance paid in cash against it.
    SaleBillDraft sale;
    sale.tc = TxCode::Sale;
    sale.typeOfSale = SaleKind::Credit;
    sale.billNo = QStringLiteral("CR00001");
    sale.date = QDateTime(today, QTime(9, 0));
    sale.partyCode = QStringLiteral("CREDILED");
    sale.partyName = QStringLiteral("CREDIT LEDGER A/C");
    sale.saleAccount = QStringLiteral("SALE");
    sale.patientName = QStringLiteral("Ravi Kumar");
    sale.lines << itemLine(QStringLiteral("A1"), QStringLiteral("B1"), 2, 10);
    sale.itemsTotal = sale.amountAfterDiscount = sale.net = sale.grossTotal = 20;
    const BillSaveResult saved = saveSaleBill(sale);
    ASSERT_TRUE(saved.saved) << saved.outcome.notices.value(0).text.toStdString();
    BalancePaymentEntry paid;
    paid.date = QDateTime(today, QTime(10, 0));
    paid.ledger = QStringLiteral("CASH");
    paid.amount = 10;
    paid.lines << BalancePaymentLine{QStringLiteral("CR00001"), 10};
    ASSERT_FALSE(saveBalancePayment(paid).code.isEmpty());
    // The rest received at the counter as a receipt against the bill.
    ReceiptEntry receipt;
    BillPayment rest;
    rest.billno = QStringLiteral("CR00001");
    rest.amount = 10;
    receipt.bills << rest;
    receipt.amount = 10;
    receipt.mode = QStringLiteral("C");
    receipt.ledger = QStringLiteral("CREDILED");
    receipt.payer = QStringLiteral("Ravi Kumar");
    receipt.payDate = QDateTime(today, QTime(10, 30));
    const ReceiptSave received = saveBillReceipt(receipt);
    ASSERT_FALSE(received.rectno.isEmpty()) << received.outcome.notices.value(0).text.toStdString();
    // A narration macro, as the keyboard macro window keeps them.
    rows::of(QStringLiteral("macrotable"))
        .set({{"cntrl", "CTRL"}, {"mkey", "R"}, {"descr", "Received with thanks"}})
        .insert(conn);
    JournalDraft j;
    j.vcode = QStringLiteral("JV000001");
    j.date = today;
    j.lines << line(QStringLiteral("D"), QStringLiteral("CASH"), 7)
            << line(QStringLiteral("C"), QStringLiteral("SALE"), 7);
    ASSERT_TRUE(saveJournal(j, today).vcode);
}

// Where a key was pressed and what it did.
struct KeyResult {
    QString did; // empty: nothing
    QString target;
};

class KeyHintRun {
public:
    KeyHintRun(BackingOutPrompt &backing, OwnLoopCloser &closer) : m_backing(backing), m_closer(closer)
    {
        m_backing.onModal = [this](QWidget *form) { modalShown(form); };
    }
    ~KeyHintRun() { m_backing.onModal = nullptr; }

    // The hints of the help windows the keys pressed since the last call opened.
    QList<HintKey> takeHelpHints() { return std::exchange(m_helpHints, {}); }
    QStringList takeModalResults() { return std::exchange(m_modalResults, {}); }
    QStringList takeModalDead() { return std::exchange(m_modalDead, {}); }

    // Presses the key where a clerk's keyboard is: first where the window itself puts it, then at each
    // control Tab reaches from there in turn; in a grid on each cell of its line, reached by the arrow keys;
    // in an empty code box with a code typed into it. A key whose hint the window does not show at that
    // moment (unless a help window of the window lists it) is not pressed. The first that shows something
    // wins.
    KeyResult tryTargets(QWidget *form, QKeyCombination key, bool shownOnly = true)
    {
        QPointer<QWidget> alive(form);
        if (!keyboardIn(form)) return press(alive, key, shownOnly);
        QList<QPointer<QWidget>> seen;
        for (int step = 0; step < 60 && alive; ++step) {
            QPointer<QWidget> at = keyboardIn(alive);
            if (!at || seen.contains(at)) break;
            seen << at;
            if (KeyResult r = press(alive, key, shownOnly); !r.did.isEmpty()) return r;
            if (Grid *grid = alive && at ? gridOf(at, alive) : nullptr) {
                if (KeyResult r = alongTheLine(alive, grid, key, shownOnly); !r.did.isEmpty()) return r;
            } else if (at && isCodeBox(at) && static_cast<QLineEdit *>(at.data())->text().isEmpty()) {
                for (const QString &code : kCodes) {
                    if (!alive || keyboardIn(alive) != at) break;
                    QTest::keyClicks(at, code);
                    if (KeyResult r = press(alive, key, shownOnly); !r.did.isEmpty()) return r;
                    if (at) static_cast<QLineEdit *>(at.data())->clear();
                }
            }
            if (!alive || !at) break;
            // On to the next control as a clerk moves on: Enter from a one-line field (the form may lead it
            // into its grid), Tab from any other control; where the control keeps the key (a grid, a text
            // box), the next control in Tab order.
            QPointer<QWidget> now = keyboardIn(alive);
            if (!now) break;
            QTest::keyClick(now, isOneLineField(now) ? Qt::Key_Return : Qt::Key_Tab);
            settle();
            drain();
            if (!alive) break;
            QWidget *after = keyboardIn(alive);
            Grid *stayedIn = after && now ? gridOf(now, alive) : nullptr;
            if (after && (after == now.data() || (stayedIn && gridOf(after, alive) == stayedIn))) {
                if (QWidget *next = nextInTabOrder(after, alive)) {
                    next->setFocus(Qt::TabFocusReason);
                    settle();
                    drain();
                }
            }
        }
        return {};
    }

private:
    // The cells of the grid's current line, from its first column, each reached by the arrow keys.
    KeyResult alongTheLine(const QPointer<QWidget> &form, Grid *g, QKeyCombination key, bool shownOnly)
    {
        QPointer<Grid> grid(g);
        if (grid->rows() <= grid->fixedRows() || grid->row() < grid->fixedRows()) return {};
        for (int guard = 0; grid && form && grid->col() > 0 && guard < grid->cols(); ++guard) {
            QWidget *at = keyboardIn(form);
            if (!at) return {};
            QTest::keyClick(at, Qt::Key_Left);
            settle();
            drain();
        }
        for (int guard = 0; grid && form && guard < grid->cols(); ++guard) {
            const int col = grid->col();
            if (KeyResult r = press(form, key, shownOnly); !r.did.isEmpty()) return r;
            QWidget *at = form ? keyboardIn(form) : nullptr;
            if (!at || !grid) return {};
            QTest::keyClick(at, Qt::Key_Right);
            settle();
            drain();
            if (!grid || grid->col() <= col) return {};
        }
        return {};
    }

    // What the keys before set off (a check when a field is left, a list it opens) is over.
    void drain()
    {
        for (int rounds = 0; rounds < 8; ++rounds) {
            settle();
            if (m_backing.takeShown().isEmpty() && m_closer.take().isEmpty()) return;
        }
    }

    // The key pressed where the keyboard is in the form (the form itself when no control has it); what it
    // showed.
    KeyResult press(const QPointer<QWidget> &form, QKeyCombination key, bool shownOnly)
    {
        if (!form) return {};
        drain();
        if (!form) return {};
        if (shownOnly && !shownHints(form).contains(HintKey{key, {}})) return {};
        QPointer<QWidget> target = keyboardIn(form);
        if (!target) target = form.data();
        // A key no window answers, pressed first: where it too changes the screen (a cell editor that opens
        // on any key, a check still running), the change is not the named key's.
        if (!quietUnder(form, target, QKeyCombination(Qt::Key_F20))) return {};
        const ScreenState before = screenState();
        const QString name = target->objectName();
        QTest::keyClick(target.data(), key.key(), key.keyboardModifiers());
        settle();
        QStringList shown = m_backing.takeShown();
        shown << m_closer.take();
        if (!shown.isEmpty()) return {shown.first(), name};
        const ScreenState after = screenState();
        if (!(before == after)) return {screenDifference(before, after), name};
        return {};
    }

    bool quietUnder(const QPointer<QWidget> &form, const QPointer<QWidget> &target, QKeyCombination key)
    {
        const ScreenState before = screenState();
        QTest::keyClick(target.data(), key.key(), key.keyboardModifiers());
        settle();
        const bool shown = !m_backing.takeShown().isEmpty() || !m_closer.take().isEmpty();
        return form && target && !shown && screenState() == before;
    }

    // A modal form is looked at the first time it comes up: a help window lends its keys to the window it
    // helps; any other form's keys are pressed in it there and then.
    void modalShown(QWidget *form)
    {
        if (m_inModal) return;
        const QList<HintKey> hints = shownHints(form);
        if (form->objectName().contains(QLatin1String("help"), Qt::CaseInsensitive)) {
            for (HintKey h : hints) {
                h.fromHelp = true;
                m_helpHints << h;
            }
            return;
        }
        const QString name = form->objectName() + QStringLiteral(" (") +
                             QString::fromLatin1(form->metaObject()->className()) + QLatin1Char(')');
        if (hints.isEmpty() || m_modalsSeen.contains(name)) return;
        m_modalsSeen << name;
        m_inModal = true;
        // What the outer key showed so far is taken here; the modal form itself is told after this returns.
        QPointer<QWidget> alive(form);
        for (const HintKey &h : hints) {
            if (!alive) break;
            alive->show();
            alive->activateWindow();
            QApplication::setActiveWindow(alive);
            settle();
            const KeyResult r = alive ? tryTargets(alive, h.key) : KeyResult{};
            const QString where =
                name + QLatin1Char(' ') + keyName(h.key) + QStringLiteral(" \"") + h.hint + QLatin1Char('"');
            m_modalResults << where + QStringLiteral(" -> ") +
                                  (r.did.isEmpty() ? QStringLiteral("NOTHING")
                                                   : r.target + QStringLiteral(": ") + r.did);
            if (r.did.isEmpty()) m_modalDead << where;
        }
        if (alive) alive->hide();
        m_inModal = false;
    }

    BackingOutPrompt &m_backing;
    OwnLoopCloser &m_closer;
    QList<HintKey> m_helpHints;
    QStringList m_modalsSeen, m_modalResults, m_modalDead;
    bool m_inModal = false;
};

} // namespace

// Each window of the real program, as its menu command opens it: the keys its hint lines, help frames and
// button captions name, each pressed in a fresh window, in the control it belongs to, as opened, after Add,
// after Show, after another of its keys (Unmark after Mark), and with a code in the box or grid line it acts
// on. A key after which nothing on the screen differs, and nothing is asked or shown, is dead. The listing of
// what each key did is printed.
TEST_P(WiringTest, EveryKeyAWindowShowsDoesSomethingVisible)
{
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    saveSomeDocuments(conn());
    showActive(&window());
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    OwnLoopCloser closer;
    KeyHintRun run(backing, closer);
    QStringList listing, dead;
    // The window a leaf opens afresh, with the preparation done; null when it did not open.
    // What is done to a window before its key is pressed, and the shop's setting it is opened under.
    struct Prepare {
        std::function<bool(QWidget *)> act;
        QStringList setting;
    };
    const auto reopen = [&](const MenuEntry &leaf, const QString &name, const Prepare &prepare) -> QWidget * {
        const LeafRun again = runLeaf(leaf, backing);
        for (QWidget *w : again.windows)
            if (w->objectName() == name) {
                QPointer<QWidget> form(w);
                if (prepare.act && !prepare.act(w)) return nullptr;
                settle();
                backing.takeShown();
                closer.take();
                return form;
            }
        return nullptr;
    };
    const auto click = [](QAbstractButton *b) {
        if (!b) return false;
        b->click();
        settle();
        return true;
    };
    for (const MenuEntry *leaf : leavesToRun()) {
        const QList<QMdiSubWindow *> kept = window().mdiArea()->subWindowList();
        const LeafRun first = runLeaf(*leaf, backing);
        QList<QPair<QString, QList<HintKey>>> perWindow;
        for (QWidget *w : first.windows) {
            QList<HintKey> hints = shownHints(w);
            QPointer<QWidget> form(w);
            if (click(addButton(w)) && form)
                for (const HintKey &h : shownHints(form))
                    if (!hints.contains(h)) hints << h;
            // F1, the help key of every window: the keys a help window it opens lists are the window's too.
            if (form) {
                QWidget *at = form->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget()
                                                                              : form.data();
                QTest::keyClick(at, Qt::Key_F1);
                settle();
                backing.takeShown();
                for (const HintKey &h : run.takeHelpHints())
                    if (!hints.contains(h)) hints << h;
            }
            perWindow << qMakePair(w->objectName(), hints);
        }
        closeNewWindows(kept);
        for (auto &[name, hints] : perWindow) {
            // The keys that did something, with the control that took them: a key may need the state another
            // one sets.
            QList<QPair<QKeyCombination, QString>> alive;
            QList<HintKey> deadHere;
            const auto attempt = [&](const HintKey &h, const QList<Prepare> &preparations) {
                KeyResult r;
                for (const Prepare &prepare : preparations) {
                    const QString before =
                        prepare.setting.isEmpty() ? QString() : app().tun.value(prepare.setting[0]);
                    if (!prepare.setting.isEmpty())
                        app().tun.put({prepare.setting[0], QString(), prepare.setting[1]});
                    if (QWidget *form = reopen(*leaf, name, prepare))
                        r = run.tryTargets(form, h.key, !h.fromHelp);
                    closeNewWindows(kept);
                    if (!prepare.setting.isEmpty()) app().tun.put({prepare.setting[0], QString(), before});
                    if (!r.did.isEmpty()) break;
                }
                for (const HintKey &more : run.takeHelpHints())
                    if (!hints.contains(more)) hints << more;
                return r;
            };
            const auto where = [&](const HintKey &h) {
                return QString::fromLatin1(leaf->name) + QStringLiteral(" > ") + name + QLatin1Char(' ') +
                       keyName(h.key) + QStringLiteral(" \"") + h.hint + QLatin1Char('"');
            };
            QList<Prepare> basic{{nullptr, {}},
                                 {[&](QWidget *w) { return click(addButton(w)); }, {}},
                                 {[&](QWidget *w) { return click(showButton(w)); }, {}}};
            for (const QString &code : kCodes)
                basic << Prepare{[&, code](QWidget *w) { return typeCodes(w, code) && click(showButton(w)); },
                                 {}};
            basic << Prepare{[&](QWidget *w) { return typeDates(w) && click(showButton(w)); }, {}};
            // The last saved document, opened for a change.
            basic << Prepare{[&](QWidget *w) {
                                 QPointer<QWidget> form(w);
                                 return click(buttonOf(w, {QStringLiteral("Back")})) && form &&
                                        click(buttonOf(w, {QStringLiteral("Edit")}));
                             },
                             {}};
            for (const LineKeys &l : kLines)
                if (name == QLatin1String(l.window))
                    basic << Prepare{[&, l](QWidget *w) {
                                         click(addButton(w));
                                         backing.pickFirst = true;
                                         typeLine(w, l);
                                         backing.pickFirst = false;
                                         return true;
                                     },
                                     l.setting};
            for (int i = 0; i < hints.size(); ++i) {
                const HintKey h = hints[i];
                const KeyResult r = attempt(h, basic);
                if (r.did.isEmpty()) {
                    deadHere << h;
                    continue;
                }
                listing << where(h) + QStringLiteral(" -> ") + r.target + QStringLiteral(": ") + r.did;
                alive << qMakePair(h.key, r.target);
            }
            // A key may need the state another one sets: Unmark after Mark, the first tab after the second.
            QList<Prepare> afterOthers;
            for (const auto &[otherKey, otherTarget] : alive)
                afterOthers << Prepare{[&, otherKey = otherKey, otherTarget = otherTarget](QWidget *w) {
                                           QWidget *target = w->findChild<QWidget *>(otherTarget);
                                           if (!target) target = w;
                                           if (!target->isEnabled()) click(addButton(w));
                                           target->setFocus(Qt::OtherFocusReason);
                                           settle();
                                           QTest::keyClick(target, otherKey.key(),
                                                           otherKey.keyboardModifiers());
                                           return true;
                                       },
                                       {}};
            for (const HintKey &h : deadHere) {
                const KeyResult r = afterOthers.isEmpty() ? KeyResult{} : attempt(h, afterOthers);
                const QString elsewhere = r.did.isEmpty() ? reachedElsewhere(name, h.key) : QString();
                listing << where(h) + QStringLiteral(" -> ") +
                               (!r.did.isEmpty()      ? r.target + QStringLiteral(": ") + r.did
                                : elsewhere.isEmpty() ? QStringLiteral("NOTHING")
                                                      : QStringLiteral("reached elsewhere: ") + elsewhere);
                if (r.did.isEmpty() && elsewhere.isEmpty()) dead << where(h);
            }
        }
    }
    listing << run.takeModalResults();
    dead << run.takeModalDead();
    setPromptBackend(scripted);
    std::cout << "What each key shown did:\n" << listing.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_GT(listing.size(), 100);
    EXPECT_TRUE(dead.isEmpty()) << "keys that do nothing:\n" << dead.join(QLatin1Char('\n')).toStdString();
}
