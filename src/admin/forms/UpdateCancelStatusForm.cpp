#include "admin/forms/UpdateCancelStatusForm.h"

#include "admin/forms/PeriodBoxes.h"
#include "admin/tools/CancelStatusUpdate.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "ui/HospConnect.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

} // namespace

UpdateCancelStatusForm::UpdateCancelStatusForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmupdatebillcancel"));
    setWindowTitle(QStringLiteral("Update Cancellation Status"));
    auto *top = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Date"), this));
    const PeriodBoxes boxes = makePeriodBoxes(this, QStringLiteral("zqDate1"), QStringLiteral("zqDate2"));
    m_from = boxes.from;
    m_to = boxes.to;
    period->addWidget(m_from);
    period->addWidget(m_to);
    m_show = button(QStringLiteral("cmdShow"), QStringLiteral("&Show"), this);
    period->addWidget(m_show);
    period->addStretch();
    top->addLayout(period);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid);
    auto *buttons = new QHBoxLayout;
    m_selectAll = button(QStringLiteral("Command2"), QStringLiteral("Select &All"), this);
    m_update = button(QStringLiteral("cmdUpdate"), QStringLiteral("U&pdate Selected"), this);
    buttons->addWidget(m_selectAll);
    buttons->addWidget(m_update);
    buttons->addStretch();
    top->addLayout(buttons);
    resize(640, 480);
    new FormKeys(this);

    connect(m_show, &QPushButton::clicked, this, &UpdateCancelStatusForm::showBills);
    connect(m_selectAll, &QPushButton::clicked, this, &UpdateCancelStatusForm::selectAll);
    connect(m_update, &QPushButton::clicked, this, &UpdateCancelStatusForm::updateSelected);
    connect(m_grid, &Grid::dblClick, this, [this] { toggleMark(m_grid->row()); });
    // Keyboard first: Space or Enter on a row marks or unmarks it.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 32 || key == 13) toggleMark(m_grid->row());
    });
    loadGrid();
    m_from->setFocus();
}

void UpdateCancelStatusForm::loadGrid()
{
    m_bills.clear();
    m_grid->setRows(1);
    m_grid->setCols(ColumnCount);
    m_grid->setFixedRows(1);
    const char *captions[] = {"Date", "Bill No", "Patient", "Mark"};
    const int widths[] = {1500, 2000, 2000, 600};
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(captions[c]));
        m_grid->setColWidth(c, widths[c]);
    }
}

void UpdateCancelStatusForm::showBills()
{
    loadGrid();
    try {
        m_bills = cancelledSaleBills(m_from->value().date(), m_to->value().date());
        m_grid->setRows(1 + int(m_bills.size()));
        int row = 1;
        for (const CancelledBill &b : m_bills) {
            m_grid->setTextMatrix(row, DateCol, fmtDate(b.date, kDateFormat));
            m_grid->setTextMatrix(row, BillNoCol, b.billNo);
            m_grid->setTextMatrix(row, PatientCol, b.patient);
            ++row;
        }
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void UpdateCancelStatusForm::selectAll()
{
    for (int row = 1; row < m_grid->rows(); ++row)
        m_grid->setTextMatrix(row, MarkCol, QStringLiteral("*"));
}

void UpdateCancelStatusForm::toggleMark(int row)
{
    if (row < 1 || row >= m_grid->rows()) return;
    const bool marked = !m_grid->textMatrix(row, MarkCol).trimmed().isEmpty();
    m_grid->setTextMatrix(row, MarkCol, marked ? QString() : QStringLiteral("*"));
}

void UpdateCancelStatusForm::updateSelected()
{
    if (msgBox(QStringLiteral("Are you sure you want to update cancel status in ORVIK"), MsgButtons::YesNo,
               Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    QList<CancelledBill> marked;
    for (int row = 1; row < m_grid->rows(); ++row) {
        if (m_grid->textMatrix(row, MarkCol) != QLatin1String("*") || row > m_bills.size()) continue;
        marked.append(m_bills.at(row - 1));
    }
    if (marked.isEmpty()) {
        msgBox(QStringLiteral("No bill is marked"));
        return;
    }
    if (!connectHospDb()) return;
    try {
        const CancelStatusResult r = updateCancelStatus(marked, hospConn());
        showNotices(r.outcome);
        if (r.refused) return;
        if (r.ok())
            msgBox(QStringLiteral("Done"));
        else
            msgBox(QStringLiteral("Cancel status not updated; nothing was changed. Bills that failed:\n") +
                       r.failures.join(QLatin1Char('\n')),
                   MsgButtons::Ok, MsgIcon::Critical);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

} // namespace drav
