/*
 * Notes whether the user has edited a form, by two routes that set one flag, m_typed. A filter on
 * the whole application sees key presses, even in editors made late, and signal connections catch
 * edits without a typed key, such as a pick or a tick. The connections are first made by
 * restart(), which also clears the flag for each new entry.
 */
#include "ui/formstate/TypedEdits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace drav {

TypedEdits::TypedEdits(QWidget *form) : QObject(form), m_form(form)
{
    // Keys reach the editors a grid opens while the entry goes on, made after any watching began.
    qApp->installEventFilter(this);
}

bool TypedEdits::eventFilter(QObject *watched, QEvent *event)
{
    if (m_typed || event->type() != QEvent::KeyPress || !m_form) return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !m_form->isAncestorOf(w) || !w->hasFocus()) return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    // Backspace gives a control character, not a printable one, so it and Delete are tested by
    // key. Ctrl+V does not count here; a paste into a watched line edit arrives through
    // textEdited.
    const bool typing = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
                        (!k->text().isEmpty() && k->text().at(0).isPrint() &&
                         !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (!typing) return false;
    const auto *line = qobject_cast<QLineEdit *>(w);
    if ((line && !line->isReadOnly()) || qobject_cast<QAbstractItemView *>(w) ||
        qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
        m_typed = true;
    return false;
}

void TypedEdits::restart()
{
    watch();
    m_typed = false;
}

void TypedEdits::watch()
{
    if (!m_form) return;
    const auto typed = [this] { m_typed = true; };
    // Each control once: a connection made earlier is not made again.
    for (QWidget *w : m_form->findChildren<QWidget *>()) {
        if (w->property("dravTypedWatched").toBool()) continue;
        w->setProperty("dravTypedWatched", true);
        // textEdited, activated and clicked stay silent when code calls setText, setCurrentIndex
        // or setChecked. The textChanged of the text editors fires for those fills too, so there
        // the focus decides.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            connect(e, &QLineEdit::textEdited, this, typed);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            connect(c, &QComboBox::activated, this, typed);
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
            connect(b, &QAbstractButton::clicked, this, typed);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            connect(t, &QTextEdit::textChanged, this, [this, t] {
                if (t->hasFocus()) m_typed = true;
            });
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            connect(p, &QPlainTextEdit::textChanged, this, [this, p] {
                if (p->hasFocus()) m_typed = true;
            });
    }
}

} // namespace drav
