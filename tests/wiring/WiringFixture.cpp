/*
 * Starts the program's main window for each test and opens its menu leaves and maintenance board
 * doors unattended, reporting what each one showed. runEveryLeaf and runEveryBoardDoor put a
 * BackingOutPrompt in place, and runOpening compares the windows before and after each opening;
 * the visitor sees the new ones, then closeNewWindows removes them. Windows that run a loop of
 * their own are closed by OwnLoopCloser's timer. Closers nest through g_closer, where only the
 * newest acts, and share one optional look at a window before it is closed. lookAtEveryWindow
 * joins all these roads.
 */
#include "WiringFixture.h"
#include "UiTest.h"
#include "ui/KeyRoad.h"

#include "admin/forms/MaintenanceHubForm.h"
#include "app/StartRoutine.h"
#include "core/numbering/TxCode.h"
#include "core/startup/Prepare.h"
#include "purchase/save/PurchaseBillSave.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace drav::test {

// Keyed by the menu entry's name, with the reason as the value. leavesToRun leaves these out.
const std::map<QString, QString> &leavesThatDoNothing()
{
    static const std::map<QString, QString> leaves = {
        {QStringLiteral("Convertfromdravolindos"), QStringLiteral("does nothing when chosen")},
        {QStringLiteral("mnuitmopbal"), QStringLiteral("no action")},
        {QStringLiteral("mnuitemtun"), QStringLiteral("no action")},
        {QStringLiteral("mnuupdtibalance"), QStringLiteral("no action")},
    };
    return leaves;
}

// The amount is the plain product, not rounded: 4 at 2.5 gives 10.
BillItemRow itemLine(const QString &icode, const QString &batch, double qty, double rate)
{
    BillItemRow r;
    r.icode = icode;
    r.batchNo = batch;
    r.qty = qty;
    r.rate = rate;
    r.amt = qty * rate;
    return r;
}

// p.tc has to be a code that txCodeFrom knows, since its result is used without a check. The bill
// has one line and nothing added or taken off, so its three amounts all equal that line's: 10 at 2
// gives 20.
bool savePurchaseOfOneLine(const OneLinePurchase &p)
{
    PurchaseBillDraft bill;
    bill.tc = *txCodeFrom(p.tc);
    bill.billNo = p.billNo;
    bill.date = QDate::currentDate();
    bill.partyCode = p.party;
    bill.partyName = p.partyName;
    bill.purchaseAccount = p.account;
    bill.partyBillNo = p.partyBillNo;
    bill.partyBillNoShown = !p.partyBillNo.isEmpty();
    bill.lines << itemLine(p.icode, p.batch, p.qty, p.rate);
    bill.grossAmount = bill.amount = bill.finalAmount = bill.lines.first().amt;
    return savePurchaseBill(bill).outcome.done;
}

// The fields not named here, such as the supplier's bill number, keep their defaults. Item A1 has
// to be put in the master by the test.
OneLinePurchase purchaseOfA1()
{
    return {.billNo = QStringLiteral("PU00001"),
            .party = QStringLiteral("CREDILED"),
            .partyName = QStringLiteral("CREDIT LEDGER A/C"),
            .account = QStringLiteral("PURC"),
            .icode = QStringLiteral("A1"),
            .batch = QStringLiteral("B1"),
            .qty = 10,
            .rate = 2};
}

// The four totals are written by hand and must follow the line, 4 at 2.5, when it changes. The
// draft is not saved here.
SaleBillDraft cashSaleOfA1()
{
    SaleBillDraft sale{.tc = TxCode::Sale,
                       .typeOfSale = SaleKind::Cash,
                       .billNo = QStringLiteral("CS00001"),
                       .date = QDateTime(QDate::currentDate(), QTime(9, 0)),
                       .partyCode = QStringLiteral("CASH"),
                       .saleAccount = QStringLiteral("SALE"),
                       .patientName = QStringLiteral("Asha Devi"),
                       .itemsTotal = 10,
                       .amountAfterDiscount = 10,
                       .net = 10,
                       .grossTotal = 10};
    sale.lines = {itemLine(QStringLiteral("A1"), QStringLiteral("B1"), 4, 2.5)};
    return sale;
}

bool isMenuLeaf(const MenuEntry &e)
{
    return !e.submenu && QString::fromLatin1(e.caption) != QLatin1String("-");
}

// Picks the answer that gives up, whatever default the caller passed: No, Abort or Cancel, and Ok
// only where it is the sole button. The text is noted first, so takeShown reports it.
Answer BackingOutPrompt::message(const QString &text, MsgButtons buttons, MsgIcon, const QString &, Answer)
{
    m_shown << QStringLiteral("message: ") + text;
    switch (buttons) {
    case MsgButtons::Ok:
        return Answer::Ok;
    case MsgButtons::YesNo:
        return Answer::No;
    case MsgButtons::AbortRetryIgnore:
        return Answer::Abort;
    default:
        return Answer::Cancel;
    }
}

// No value means the box was cancelled, which differs from an empty text entered.
std::optional<QString> BackingOutPrompt::input(const QString &text, const QString &, const QString &)
{
    m_shown << QStringLiteral("input: ") + text;
    return std::nullopt;
}

std::optional<QString> BackingOutPrompt::fileName(const FileRequest &request)
{
    m_shown << QStringLiteral("file: ") + request.caption;
    return std::nullopt;
}

void BackingOutPrompt::errorDetail(const QString &message, const QString &, const QStringList &)
{
    m_shown << QStringLiteral("error: ") + message;
}

// The hook sees the form first, whichever way it is then answered. With pickFirst set, a list is
// answered by real keys and gives its own result; any other form is noted and rejected without
// being run.
int BackingOutPrompt::showModal(QObject *form)
{
    if (auto *w = qobject_cast<QWidget *>(form); w && onModal) onModal(w);
    if (auto *list = qobject_cast<ListForm *>(form); list && pickFirst) {
        m_shown << QStringLiteral("modal: ") + form->objectName() + QStringLiteral(" first row");
        // What was typed into the list is taken back and the cursor put on the first row, as a clerk does
        // where the typing found nothing, so that Enter takes that row.
        for (qsizetype i = list->typedKey().size(); i > 0; --i)
            QTest::keyClick(list->grid(), Qt::Key_Backspace);
        QTest::keyClick(list->grid(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(list->grid(), Qt::Key_Return);
        return list->result();
    }
    // The class name stands beside the object name so that a form without a name can still be told
    // from others. A null form gives just the prefix and a blank.
    m_shown << QStringLiteral("modal: ") + (form ? form->objectName() : QString()) + QLatin1Char(' ') +
                   QString::fromLatin1(form ? form->metaObject()->className() : "") +
                   (qobject_cast<QWidget *>(form)
                        ? QStringLiteral(" \"") + static_cast<QWidget *>(form)->windowTitle() +
                              QLatin1Char('"')
                        : QString());
    return QDialog::Rejected;
}

// Empties the record as it is read, so each run reports only its own texts.
QStringList BackingOutPrompt::takeShown()
{
    return std::exchange(m_shown, {});
}

// The manager is logged on before the startup is completed, and the program is wired last because
// that needs the window.
void WiringTest::SetUp()
{
    RightsTest::SetUp();
    logOnAs(InstallSettings::defaultManagerName(), UserLevel::Manager);
    completeStartup(conn());
    // Once per run, as the program does once per start.
    static const bool doorsInstalled = [] {
        installProgramDoors();
        return true;
    }();
    (void)doorsInstalled;
    m_window = std::make_unique<MainWindow>();
    m_window->askOnClose = false;
    wireProgram(*m_window);
}

void WiringTest::TearDown()
{
    // The windows go as they are: a bill still being typed is dropped without its question.
    m_window.reset();
    // Top-level windows left over from the test are only marked for deletion here. No event loop
    // runs between tests to carry that out, so the next step forces it, before the base fixture
    // takes down what the windows may still use.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RightsTest::TearDown();
}

// The pointers lead into the menu table itself, which ends at an entry without a name; the caller
// does not own them.
QList<const MenuEntry *> WiringTest::leavesToRun()
{
    QList<const MenuEntry *> out;
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        const QString name = QString::fromLatin1(e->name);
        if (!isMenuLeaf(*e) || leavesThatDoNothing().count(name)) continue;
        // Leaving the program, and the arrangements of the open windows, show nothing new by design.
        if (name == QLatin1String("mnuexit") || name == QLatin1String("mnucascade") ||
            name == QLatin1String("mnuth") || name == QLatin1String("mnutv"))
            continue;
        out << e;
    }
    return out;
}

namespace {
// The newest living closer; each one remembers the closer it covered.
OwnLoopCloser *g_closer = nullptr;
std::function<void(QWidget *)> &closedLook()
{
    static std::function<void(QWidget *)> look;
    return look;
}
} // namespace

// One look serves all closers. Passing an empty function takes it away, which is needed before
// anything it refers to goes out of scope.
void OwnLoopCloser::lookBeforeClosing(std::function<void(QWidget *window)> look)
{
    closedLook() = std::move(look);
}

// The timer works because a window's own loop still delivers timer events while the code that
// opened it waits. Popups are closed only when asked for.
OwnLoopCloser::OwnLoopCloser(Popups popups) : m_outer(g_closer)
{
    g_closer = this;
    QObject::connect(&m_timer, &QTimer::timeout, [this, popups] {
        // A covered closer stays quiet, so two timers do not close the same window. Inside
        // runEveryLeaf, the closer in runOpening acts during the opening and the outer one acts
        // again during the visit.
        if (g_closer != this) return;
        QWidget *modal = keyTakerOnTop();
        if (!modal && popups == Popups::Close) modal = QApplication::activePopupWidget();
        if (!modal) return;
        // Noted while the window certainly exists; the look or the closing may delete it.
        m_closed << modal->objectName();
        if (closedLook()) {
            QPointer<QWidget> alive(modal);
            closedLook()(modal);
            // The look may itself have got rid of the window, leaving nothing to close.
            if (!alive) return;
        }
        // Rejecting a dialog ends its loop with the result of a cancel; other windows have no such
        // result and are simply closed.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    m_timer.start(300);
}

// Hands the turn back to the covered closer, so closers must end in the reverse order of their
// making, as nested locals do.
OwnLoopCloser::~OwnLoopCloser()
{
    g_closer = m_outer;
}

WiringTest::LeafRun WiringTest::runLeaf(const MenuEntry &e, BackingOutPrompt &backing)
{
    const QString name = QString::fromLatin1(e.name);
    LeafRun run = runOpening(
        name, [&] { EXPECT_TRUE(window().runCommand(name)) << e.name; }, backing);
    run.caption = QString::fromLatin1(e.caption);
    return run;
}

// The backing prompt must already be the one in use. The new windows are still open on return, and
// closing them is the caller's part.
WiringTest::LeafRun WiringTest::runOpening(const QString &name, const std::function<void()> &open,
                                           BackingOutPrompt &backing)
{
    OwnLoopCloser local;
    const QList<QMdiSubWindow *> children = window().mdiArea()->subWindowList();
    QWidgetList tops;
    // Only visible windows are listed, so one that existed hidden and is shown by the opening
    // counts as new.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) tops << w;
    LeafRun run;
    run.name = name;
    try {
        open();
    } catch (const std::exception &) {
        // Noted instead of passed on, so one failing window does not end the walk over the rest.
        run.threw = true;
    }
    QApplication::processEvents();
    run.shown = backing.takeShown();
    // The names of windows the timer closed follow the prompt's texts, since those windows are
    // gone and cannot be in run.windows.
    run.shown << local.take();
    for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
        if (!children.contains(sub) && sub->widget()) run.windows << sub->widget();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !tops.contains(w)) run.windows << w;
    return run;
}

void WiringTest::runEveryBoardDoor(BackingOutPrompt &backing,
                                   const std::function<void(const LeafRun &)> &visit)
{
    PromptBackend *scripted = setPromptBackend(&backing);
    OwnLoopCloser closer;
    QStringList forms;
    {
        // The board is built only to read its list of doors and is gone before the first door is
        // opened.
        MaintenanceHubForm board(conn(), {});
        forms = board.doorForms();
    }
    // A form behind several doors is opened once.
    forms.removeDuplicates();
    for (const QString &form : forms) {
        const QList<QMdiSubWindow *> children = window().mdiArea()->subWindowList();
        visit(runOpening(
            QStringLiteral("board door ") + form, [&form] { openNamedForm(form); }, backing));
        closeNewWindows(children);
    }
    setPromptBackend(scripted);
}

void WiringTest::runEveryLeaf(BackingOutPrompt &backing, const std::function<void(const LeafRun &)> &visit)
{
    PromptBackend *scripted = setPromptBackend(&backing);
    // Also while `visit` presses the windows' buttons.
    OwnLoopCloser closer;
    for (const MenuEntry *e : leavesToRun()) {
        const QList<QMdiSubWindow *> children = window().mdiArea()->subWindowList();
        // The visitor gets the windows while they are open and must not keep pointers to them, as
        // they are deleted right after.
        visit(runLeaf(*e, backing));
        closeNewWindows(children);
    }
    setPromptBackend(scripted);
}

void WiringTest::lookAsOpenedAndAfterAdd(const LeafRun &run, const QString &prefix,
                                         const std::function<void(const QString &where, QWidget *form)> &look)
{
    for (QWidget *w : run.windows) {
        const QString where = prefix + run.name + QStringLiteral(" > ") + w->objectName() +
                              QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
                              QLatin1Char(')');
        look(where, w);
        // Held by guarded pointers, as is the form below: a click on Add may close or delete the
        // window, and then there is no second look.
        QPointer<QPushButton> add = w->findChild<QPushButton *>(QStringLiteral("CMDADD"));
        if (!add || !add->isVisible() || !add->isEnabled()) continue;
        QPointer<QWidget> form(w);
        add->click();
        settle();
        if (form && form->isVisible()) look(where + QStringLiteral(" after Add"), form);
    }
}

// Returns the number of looks, not of windows: a form seen as opened and again after Add counts
// twice. A caller can use it to make sure the walk met something.
int WiringTest::lookAtEveryWindow(const std::function<void(const QString &where, QWidget *form)> &look)
{
    BackingOutPrompt backing;
    m_looking = &backing;
    int looked = 0;
    const auto counted = [&](const QString &where, QWidget *form) {
        ++looked;
        look(where, form);
    };
    // The backing prompt does not show a modal form, so it is shown here, given time to take its
    // size and place, looked at, and hidden again before it is answered.
    backing.onModal = [&](QWidget *form) {
        form->show();
        settle();
        waitForItsPlace(form);
        counted(form->objectName(), form);
        form->hide();
    };
    // A window that runs its own loop (the room board) is looked at before it is closed.
    OwnLoopCloser::lookBeforeClosing([&](QWidget *window) { counted(window->objectName(), window); });
    const auto visit = [&](const LeafRun &run) { lookAsOpenedAndAfterAdd(run, {}, counted); };
    runEveryLeaf(backing, visit);
    runEveryBoardDoor(backing, visit);
    // The shared look refers to this function's locals, so it must be cleared before they end.
    OwnLoopCloser::lookBeforeClosing({});
    m_looking = nullptr;
    return looked;
}

// Waits for the window to reach at least its minimum size hint: at 380 by 300 with a hint of 400
// by 300 it is not ready. A top-level window must also lie inside its screen, unless its frame is
// larger than the screen and could never fit. The outcome is not reported, so the caller looks at
// the window as it then stands.
void waitForItsPlace(QWidget *window)
{
    runUntil(
        [window] {
            if (window->size() != window->size().expandedTo(window->minimumSizeHint())) return false;
            const QScreen *screen = window->screen();
            const QRect frame = window->frameGeometry();
            return !window->isWindow() || !screen || frame.width() > screen->geometry().width() ||
                   frame.height() > screen->geometry().height() || screen->geometry().contains(frame);
        },
        5000);
}

QString widgetName(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The kept list covers only the frame's children; visible top-level windows other than the main
// one are all removed. Nothing is closed in the usual way, so no close event can raise a question
// about unsaved work.
void WiringTest::closeNewWindows(const QList<QMdiSubWindow *> &kept)
{
    for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
        if (!kept.contains(sub)) delete sub;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != m_window.get()) {
            w->hide();
            w->deleteLater();
        }
    // Carries out the deletions asked for above now, so that the next opening does not start among
    // dying windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace drav::test
