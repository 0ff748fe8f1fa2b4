#include "ui/FocusTeardown.h"

#include <QWidget>

namespace drav {

void FocusTeardown::note(QWidget *focus)
{
    m_focus = focus;
    m_line.clear();
    for (QWidget *w = focus; w; w = w->parentWidget())
        m_line.append({w, w->metaObject()});
}

bool FocusTeardown::leavesDyingWidget(const QObject *receiver) const
{
    if (!receiver->isWidgetType()) return false;
    // A widget in its last destructor has left the focus chain, which no live widget ever does.
    for (auto *w = static_cast<const QWidget *>(receiver); w; w = w->parentWidget())
        if (!w->nextInFocusChain()) return true;
    // A dialog hides itself in its own destructor, after its form's: the form's class has gone back to one
    // of its base classes since the keyboard came. One noted while its constructor still ran has grown to a
    // subclass instead.
    if (receiver != m_focus) return false;
    for (const Held &h : m_line) {
        const QMetaObject *now = h.object ? h.object->metaObject() : nullptr;
        if (now && now != h.type && h.type->inherits(now)) return true;
    }
    return false;
}

} // namespace drav
