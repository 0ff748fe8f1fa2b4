#include "admin/forms/PeriodBoxes.h"

#include "ui/controls/DateBox.h"

#include <QDate>

namespace drav {

PeriodBoxes makePeriodBoxes(QWidget *form, const QString &fromName, const QString &toName)
{
    PeriodBoxes p{new DateBox(form), new DateBox(form)};
    p.from->setObjectName(fromName);
    p.to->setObjectName(toName);
    const QDate today = QDate::currentDate();
    p.from->setValue(QDate(today.year(), today.month(), 1));
    p.to->setValue(today);
    return p;
}

} // namespace drav
