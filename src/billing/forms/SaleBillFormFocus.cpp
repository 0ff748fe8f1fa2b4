// The sale bill form's road through its head by Enter and Tab, the pages of its tabs and the last sale of an
// item.
#include "billing/forms/SaleBillForm.h"

#include "billing/forms/LastSalePanel.h"
#include "billing/salebill/SaleHeadChecks.h"
#include "core/numbering/TxCode.h"
#include "core/settings/TypedSettings.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace drav {

void SaleBillForm::orderHeadFocus()
{
    // One road through the head, as it reads, left to right and top to bottom: the patient's name, the
    // party and the sale account, the patient rows (registration, IDs, guardian, panel, consultant, type),
    // then the row of address, mobile, room, MRD number, age and sex; Enter from the last box shown goes on
    // to the lines (a return's to the items tab's Add). Boxes not shown are passed over. A shop that wants
    // the consultant after the room ("Set Focus On Consultant After Room") has it moved there.
    QList<QWidget *> road{
        m_billNo,         m_date,     m_patName, m_partyCode,  m_saleAccount, m_regNo,    m_patientCode,
        m_counterPatient, m_guardian, m_panel,   m_consultant, m_patientType, m_address1, m_address2,
        m_mobile,         m_roomNo,   m_mrdNo,   m_age,        m_sex};
    if (!m_flavour.creditTwin && settingOn(QStringLiteral("syisfocar"))) {
        road.removeOne(m_consultant);
        road.insert(road.indexOf(m_roomNo) + 1, m_consultant);
    }
    road << (m_tc == TxCode::SaleReturn ? static_cast<QWidget *>(m_addLine) : m_grid);
    for (qsizetype i = 1; i < road.size(); ++i)
        QWidget::setTabOrder(road.at(i - 1), road.at(i));
    // Names shown beside their codes are read, not typed: Enter and Tab pass them by.
    for (QLineEdit *shown : {m_partyName, m_consultantName})
        shown->setFocusPolicy(Qt::ClickFocus);
    // A tab's header takes no keys; F9, F12 and the tabs' Alt letters switch the pages.
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
}

void SaleBillForm::showLastSale(int row)
{
    // Any party's latest bill of the code; with a panel, the panel's rate for the item today.
    m_lastSale->showLines(lastSaleLines(m_engine->text(row, QStringLiteral("icode")), m_tc, m_panel->text(),
                                        m_partyCode->text()),
                          m_monthYearExpiry, m_tabs);
}

void SaleBillForm::tabShown(int index)
{
    m_lastSale->hidePanel();
    QString f12;
    if (index == 0) {
        // The first line's first cell, not the line last edited.
        m_grid->setCurrent(1, 0);
        setFocusIfEnabled(m_grid);
        f12 = QStringLiteral("F12: Other information");
    } else {
        // The part payment's Cash option when the bill takes one, else the first head.
        bool placed = m_partCash && setFocusIfEnabled(m_partCash);
        for (const TotalsHead &h : m_engine->totals().heads()) {
            if (placed) break;
            const BillHeadBoxes boxes = m_headBoxes.value(h.code);
            placed = (boxes.percent && setFocusIfEnabled(boxes.percent)) ||
                     (boxes.value && setFocusIfEnabled(boxes.value));
        }
        f12 = QStringLiteral("F12: For Part Payment");
    }
    if (m_f12Caption) m_f12Caption->setText(f12);
}

} // namespace drav
