#pragma once

#include <QString>

class QBoxLayout;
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
// The same boxes added to a row as "From Date" box, "To Date" box, with their labels on `labelParent`.
PeriodBoxes addLabelledPeriod(QWidget *form, QWidget *labelParent, QBoxLayout *row, const QString &fromName,
                              const QString &toName);

} // namespace drav
