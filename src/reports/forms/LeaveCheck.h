#pragma once

#include <functional>

class QEvent;
class QLineEdit;
class QObject;

namespace drav {

// Runs the check of a one-line box when the user leaves it (its code looked up, its pick list offered). A
// window or popup taking the focus away does not count, nor does a leave while a check is running.
void checkOnLeave(QObject *watched, QEvent *event, bool &busy, const std::function<void(QLineEdit *)> &check);

} // namespace drav
