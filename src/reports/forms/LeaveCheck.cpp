/*
 * Narrows focus events down to a real leave of a line box and runs the caller's check on it.
 */
#include "reports/forms/LeaveCheck.h"

#include "ui/Guarded.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace drav {

void checkOnLeave(QObject *watched, QEvent *event, bool &busy, const std::function<void(QLineEdit *)> &check)
{
    if (event->type() != QEvent::FocusOut || busy) return;
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    // Raised before the check, since a window opened by it can cause another focus-out.
    busy = true;
    guarded([&] { check(box); });
    busy = false;
}

} // namespace drav
