/*
 * Refuses a form with an overlong box: the message comes first, then the focus moves.
 */
#include "ui/keyboard/OverlongRefusal.h"

#include "core/Prompt.h"
#include "ui/controls/ColumnBox.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QPointer>
#include <QWidget>

namespace drav {

bool refuseOverlongBox(QWidget *form, QWidget *otherwise)
{
    const OverlongBox found = findOverlongBox(form);
    if (!found.box) return false;
    // Either widget may be destroyed before the message returns; its guarded pointer then reads
    // null.
    QPointer<QWidget> box(found.box);
    QPointer<QWidget> fallback(otherwise);
    msgBox(found.why, MsgButtons::Ok, MsgIcon::Exclamation);
    if (!reachBox(box) && fallback && fallback->isVisible() && fallback->isEnabled())
        fallback->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace drav
