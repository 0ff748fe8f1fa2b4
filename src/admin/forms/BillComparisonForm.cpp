#include "admin/forms/BillComparisonForm.h"

#include "admin/forms/PeriodBoxes.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/links/HospConn.h"
#include "ui/HospConnect.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

const int kWidths[] = {1200, 1400, 1500, 1000, 1500, 800, 1300, 1300, 1200};

} // namespace

BillComparisonForm::BillComparisonForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmZUDravbill"));
    setWindowTitle(QStringLiteral("Bill Comparision"));
    auto *top = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    const PeriodBoxes boxes = makePeriodBoxes(this, QStringLiteral("fdate"), QStringLiteral("tdate"));
    m_from = boxes.from;
    m_to = boxes.to;
    period->addWidget(new QLabel(QStringLiteral("From"), this));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(m_to);
    m_show = new QPushButton(QStringLiteral("&Show"), this);
    m_show->setObjectName(QStringLiteral("cmdShow"));
    m_show->setAutoDefault(false);
    period->addWidget(m_show);
    period->addStretch();
    top->addLayout(period);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid);
    resize(960, 560);
    new FormKeys(this);
    connect(m_show, &QPushButton::clicked, this, &BillComparisonForm::showComparison);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    // The period last used, where one was saved.
    loadTags(this);
    m_from->setFocus();
}

void BillComparisonForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

void BillComparisonForm::showComparison()
{
    if (!connectHospDb()) return;
    try {
        const QDate from = m_from->value().date(), to = m_to->value().date();
        writeComparison(compareBills(from, to, mainConn(), hospConn()), from, to, m_sink);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_grid->setRedraw(false);
    const int cols = int(m_sink.captions.size());
    m_grid->setRows(1 + int(m_sink.rows.size()));
    m_grid->setCols(cols);
    m_grid->setFixedRows(1);
    for (int c = 0; c < cols; ++c) {
        m_grid->setTextMatrix(0, c, m_sink.captions.at(c));
        m_grid->setColWidth(c, kWidths[c]);
        if (c >= 5) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int r = 0; r < m_sink.rows.size(); ++r)
        for (int c = 0; c < cols; ++c)
            m_grid->setTextMatrix(r + 1, c, m_sink.rows.at(r).value(c));
    const int total = int(m_sink.rows.size());
    for (int c = 0; c < cols; ++c)
        m_grid->setCellBackColor(total, c, QColor(255, 255, 0));
    m_grid->setRedraw(true);
}

} // namespace drav
