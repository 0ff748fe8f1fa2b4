#include "ui/controls/FieldCheck.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/formstate/PromptCounts.h"
#include "core/picklist/LookupCore.h"
#include "ui/KeyRoad.h"
#include "ui/TypeOver.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QWidget>

namespace drav {

namespace {
const char *kCheckProperty = "drav_fieldCheck";
const char *kNoValidation = "drav_noValidation";

FieldCheck::SaveCommandTest &saveCommandTest()
{
    static FieldCheck::SaveCommandTest test;
    return test;
}

bool isSaveCommand(const QWidget *w)
{
    return w && saveCommandTest() && saveCommandTest()(w);
}

bool blankField(QWidget *field)
{
    const QLineEdit *line = TypeOver::typedLine(field);
    return line && line->text().trimmed().isEmpty();
}

// The form a control belongs to: its window of the frame, or its own window.
QWidget *formOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(p) || p->isWindow()) return p;
    return nullptr;
}

// The keyboard gone to another window (a frame's window a menu key opened): the field is not left, only
// set aside until the keyboard comes back.
bool toAnotherWindow(int reason, QWidget *field)
{
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return true;
    QWidget *next = QApplication::focusWidget();
    if (!field) return false;
    if (next) return formOf(next) != formOf(field);
    // The keyboard taken away without going anywhere from a field still shown: a frame's window stepping
    // back for another one.
    return field->isVisible() && field->isEnabled() && qobject_cast<QMdiSubWindow *>(formOf(field));
}
} // namespace

FieldCheck::FieldCheck(QWidget *field) : QObject(field), m_field(field), m_in(field->hasFocus())
{
    field->installEventFilter(this);
}

FieldCheck *FieldCheck::of(QWidget *field)
{
    if (auto *fc = field->property(kCheckProperty).value<FieldCheck *>()) return fc;
    auto *fc = new FieldCheck(field);
    field->setProperty(kCheckProperty, QVariant::fromValue(fc));
    return fc;
}

void FieldCheck::install(QWidget *field, Check check)
{
    FieldCheck *fc = of(field);
    fc->m_check = std::move(check);
    fc->m_validated = false;
}

void FieldCheck::installOwn(QWidget *field, Check check)
{
    FieldCheck *fc = of(field);
    fc->m_own = std::move(check);
    fc->m_validated = false;
}

void FieldCheck::markEdited(QWidget *field)
{
    if (!installed(field)) return;
    FieldCheck *fc = of(field);
    fc->m_validated = false;
    fc->m_refused = false;
    fc->m_pending = true;
}

bool FieldCheck::installed(const QWidget *field)
{
    const auto *fc = field ? field->property(kCheckProperty).value<FieldCheck *>() : nullptr;
    return fc && fc->hasCheck();
}

bool FieldCheck::run(QWidget *field)
{
    if (!field) return true;
    auto *fc = field->property(kCheckProperty).value<FieldCheck *>();
    return fc ? fc->runCheck() : true;
}

bool FieldCheck::mayLeave(QWidget *field)
{
    auto *fc = field ? field->property(kCheckProperty).value<FieldCheck *>() : nullptr;
    return !fc || fc->m_validated || fc->runCheck();
}

QWidget *FieldCheck::firstRefusal(const QList<QWidget *> &fields)
{
    for (QWidget *field : fields) {
        if (!field || !field->isEnabled() || !field->isVisible()) continue;
        auto *fc = field->property(kCheckProperty).value<FieldCheck *>();
        if (!fc || !fc->hasCheck() || fc->m_suspended || fc->m_validated || !fc->m_pending) continue;
        if (fc->m_refused || !fc->runCheck()) {
            if (!field->hasFocus()) field->setFocus(Qt::OtherFocusReason);
            return field;
        }
    }
    return nullptr;
}

bool FieldCheck::mayLeaveForSave(QWidget *field)
{
    auto *fc = field ? field->property(kCheckProperty).value<FieldCheck *>() : nullptr;
    if (!fc || !fc->hasCheck() || fc->m_validated || blankField(field)) return true;
    // Refused by this same click or key (the press of OK that left the field): not asked again.
    if (fc->m_refused && fc->m_refusedAt == inputsHandedOn()) return false;
    const PickListsClosed closed;
    if (fc->runCheck()) return true;
    fc->m_refusedAt = inputsHandedOn();
    return false;
}

bool FieldCheck::refusedByThisInput(const QWidget *field)
{
    auto *fc = field ? field->property(kCheckProperty).value<FieldCheck *>() : nullptr;
    return fc && fc->m_refused && fc->m_refusedAt == inputsHandedOn();
}

bool FieldCheck::savesDocument(const QWidget *control)
{
    return isSaveCommand(control);
}

void FieldCheck::setSaveCommandTest(SaveCommandTest test)
{
    saveCommandTest() = std::move(test);
}

void FieldCheck::setSuspended(QWidget *field, bool suspended)
{
    of(field)->m_suspended = suspended;
}

void FieldCheck::setCausesValidation(QWidget *widget, bool on)
{
    widget->setProperty(kNoValidation, !on);
}

bool FieldCheck::causesValidation(const QWidget *widget)
{
    return widget && !widget->property(kNoValidation).toBool();
}

bool FieldCheck::runCheck()
{
    if (!hasCheck() || m_suspended) return true;
    if (m_running) return false; // a message shown by the check moves the focus: not a second check
    m_running = true;
    const int asked = messagesShown() + modalsShown();
    bool ok = false;
    QString message;
    try {
        ok = (!m_own || m_own()) && (!m_check || m_check());
    } catch (const AppError &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    }
    if (!message.isEmpty()) msgBox(message, MsgButtons::Ok, MsgIcon::Exclamation);
    m_running = false;
    m_validated = ok;
    m_refused = !ok;
    if (ok) m_pending = false;
    // Refused in words (a message, a question, a list): the keyboard is given back as the clerk answered, and
    // what was refused is what the correction replaces, whether or not the message took Qt's focus meanwhile.
    if (!ok && m_field && messagesShown() + modalsShown() != asked)
        if (QLineEdit *line = TypeOver::typedLine(m_field)) line->selectAll();
    return ok;
}

bool FieldCheck::focusOut(int reason)
{
    if (toAnotherWindow(reason, m_field)) return true;
    QWidget *next = QApplication::focusWidget();
    const bool check = !m_validated && m_field && m_field->isVisible() && FieldCheck::causesValidation(next);
    // Refused during this same key or click (the handler of a refused click moving on by itself): kept,
    // without asking again.
    const bool refusedNow = m_refused && m_refusedAt == inputsHandedOn();
    const auto accepted = [&] { return isSaveCommand(next) ? mayLeaveForSave(m_field) : runCheck(); };
    if (check && (refusedNow || !accepted()) && m_field) {
        m_refusedAt = inputsHandedOn();
        // The focus has moved already: it comes back now, inside the move, before any later key. The
        // control it was going to never takes it and is not left (Qt gives no focus-in to a control that
        // lost the focus before it came).
        const QScopedValueRollback<bool> restoring(m_restoring, true);
        m_field->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool FieldCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool tab = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                         !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (tab) {
            if (!m_validated && !runCheck()) return true; // refused: the Tab is eaten, the focus stays
            // The check moved the keyboard itself (a list it opened chose the next box): once, not twice.
            if (m_field && !m_field->hasFocus() && m_field->window()->focusWidget() != m_field) return true;
        } else if (!k->text().isEmpty() || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) {
            m_validated = false;
            m_refused = false;
            m_pending = true;
        }
        break;
    }
    case QEvent::FocusIn:
        m_in = true;
        m_validated = false;
        if (!m_restoring) m_refused = false;
        break;
    case QEvent::FocusOut: {
        // A focus-out with no focus-in before it: the focus went on before it came (a refused field took it
        // back, or a move made inside another move), and the field was never entered.
        if (!m_in) break;
        m_in = false;
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (focusOut(reason)) {
            if (!toAnotherWindow(reason, m_field)) emit left();
            break;
        }
        // Refused and taken back: the field never lost the focus, and its own focus-out does not run.
        return m_field && m_field->hasFocus();
    }
    default:
        break;
    }
    return false;
}

} // namespace drav
