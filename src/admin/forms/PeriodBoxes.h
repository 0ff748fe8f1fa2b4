#pragma once

#include <QString>

class QWidget;

namespace drav {

class DateBox;

// The two date boxes of a period, named as the form's stored state knows them, starting with the current
// month up to today.
struct PeriodBoxes {
    DateBox *from = nullptr;
    DateBox *to = nullptr;
};
PeriodBoxes makePeriodBoxes(QWidget *form, const QString &fromName, const QString &toName);

} // namespace drav
