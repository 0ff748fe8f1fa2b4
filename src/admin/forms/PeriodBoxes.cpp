#include "admin/forms/PeriodBoxes.h"

#include "ui/controls/DateBox.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>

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

PeriodBoxes addLabelledPeriod(QWidget *form, QWidget *labelParent, QBoxLayout *row, const QString &fromName,
                              const QString &toName)
{
    const PeriodBoxes p = makePeriodBoxes(form, fromName, toName);
    row->addWidget(new QLabel(QStringLiteral("From Date"), labelParent));
    row->addWidget(p.from);
    row->addWidget(new QLabel(QStringLiteral("To Date"), labelParent));
    row->addWidget(p.to);
    return p;
}

} // namespace drav
