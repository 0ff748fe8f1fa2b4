// The sale bill form's road through its head by Enter and Tab.
#include "billing/forms/SaleBillForm.h"

#include "ui/controls/DateBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace drav {

void SaleBillForm::orderHeadFocus()
{
    // A new bill starts at the patient's name; the party and the sale account follow it, then the patient's
    // details, ending with the boxes whose leaving goes on to the grid (room, consultant). Boxes not shown
    // are passed over.
    const QList<QWidget *> road{m_billNo,         m_date,   m_patName,     m_partyCode, m_saleAccount,
                                m_counterPatient, m_regNo,  m_patientCode, m_guardian,  m_address1,
                                m_address2,       m_mobile, m_age,         m_sex,       m_patientType,
                                m_panel,          m_mrdNo,  m_roomNo,      m_consultant};
    for (qsizetype i = 1; i < road.size(); ++i)
        QWidget::setTabOrder(road.at(i - 1), road.at(i));
    // Names shown beside their codes are read, not typed: Enter and Tab pass them by.
    for (QLineEdit *shown : {m_partyName, m_consultantName})
        shown->setFocusPolicy(Qt::ClickFocus);
    // A tab's header takes no keys; F9, F12 and the tabs' Alt letters switch the pages.
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
}

} // namespace drav
