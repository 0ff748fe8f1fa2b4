#include "ui/GuardedApplication.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/util/FileWriting.h"
#include "ui/TypeOver.h"

#include <QAbstractSpinBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QLineEdit>
#include <QThread>
#include <QWidget>

namespace drav {

namespace {

// Where the failure came from, for the developer reading the log: the receiver and the event.
QString placeOf(const QObject *receiver, const QEvent *event)
{
    QString place = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("?");
    if (receiver && !receiver->objectName().isEmpty()) place += QLatin1Char(' ') + receiver->objectName();
    return place + QStringLiteral(", event %1").arg(event ? int(event->type()) : 0);
}

void logEscaped(const QString &text, const QString &place, const QString &sql)
{
    QString line = isoDateTime(QDateTime::currentDateTime()) +
                   QStringLiteral("\tA failure reached the event "
                                  "loop (") +
                   place + QStringLiteral("): ") + text;
    // The statement with its placeholders: values never reach the log.
    if (!sql.isEmpty()) line += QStringLiteral(" : ") + sql;
    if (!app().errLogPath.isEmpty()) appendPrivateFile(app().errLogPath, line + QLatin1Char('\n'));
}

// A box that the keyboard leaves for the menu bar or an open menu is not left: the clerk is choosing a
// command and comes back to it, or the command takes the keyboard elsewhere. The box is not told, so it
// finishes no editing there: no check or list of the box opens in the middle of the menu's own key handling
// (the menu bar then went on with a menu the list's loop had closed under it), and its editing is finished
// when it is left for another box.
bool setAsideForMenu(const QObject *receiver, const QEvent *event)
{
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    if (reason != Qt::MenuBarFocusReason && reason != Qt::PopupFocusReason) return false;
    return qobject_cast<const QLineEdit *>(receiver) || qobject_cast<const QAbstractSpinBox *>(receiver);
}

// Tells it in the program's thread; a failure of the telling itself is left in the log alone.
template <typename Tell> void tellOnce(Tell &&tell)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    try {
        tell();
    } catch (...) {
    }
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::takeFirst(QObject *, QEvent *)
{
    return false;
}

bool GuardedApplication::deliver(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        TypeOver::beforeKey(receiver, event);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        TypeOver::leftAlone(receiver);
        break;
    default:
        break;
    }
    const bool done = QApplication::notify(receiver, event);
    // Inside the focus change, before the next key is delivered: the box reached shows its text selected.
    if (event->type() == QEvent::FocusIn)
        TypeOver::focusIn(receiver, event);
    else if (event->type() == QEvent::FocusOut)
        TypeOver::focusOut(receiver, event);
    return done;
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (receiver->isWidgetType()) m_focus.note(static_cast<QWidget *>(receiver));
        break;
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
        if (m_focus.leavesDyingWidget(receiver) || setAsideForMenu(receiver, event)) return true;
        break;
    default:
        break;
    }
    try {
        if (takeFirst(receiver, event)) return true;
        return deliver(receiver, event);
    } catch (const Refusal &r) {
        logEscaped(r.text, placeOf(receiver, event), {});
        tellOnce([&r] { showNotices(refusedOutcome(r)); });
    } catch (const AppError &e) {
        const auto *db = dynamic_cast<const DbError *>(&e);
        logEscaped(e.message(), placeOf(receiver, event), db ? db->sql() : QString());
        tellOnce([&e] { msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical); });
    } catch (const std::exception &e) {
        logEscaped(QString::fromUtf8(e.what()), placeOf(receiver, event), {});
        tellOnce([&e] { msgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Critical); });
    } catch (...) {
        const QString text = QStringLiteral("An unexpected failure stopped the last action.");
        logEscaped(text, placeOf(receiver, event), {});
        tellOnce([&text] { msgBox(text, MsgButtons::Ok, MsgIcon::Critical); });
    }
    return false;
}

} // namespace drav
