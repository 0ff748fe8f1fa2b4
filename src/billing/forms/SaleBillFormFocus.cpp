// The sale bill form's road through its head by Enter and Tab, the pages of its tabs and the last sale of an
// item.
#include "billing/forms/SaleBillForm.h"

#include "billing/checks/SaleHeadChecks.h"
#include "billing/forms/LastSalePanel.h"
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
    for (const char *name : {"Label8_4", "Label8_17"})
        if (auto *caption = findChild<QLabel *>(QLatin1String(name))) caption->setText(f12);
}

} // namespace drav
