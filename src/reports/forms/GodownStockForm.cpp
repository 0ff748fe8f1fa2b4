/*
 * Shows one item's balance in each godown for a chosen day. The constructor lays out the label,
 * date box and grid and fills them through refresh(); after that, leaving the date box calls
 * refresh() again inside guarded(). refresh() takes the day from the date box, fetches the rows
 * into m_rows and redraws the grid from them, so rows() and the grid hold the same data. Both
 * buttons and F5 do nothing but close the window.
 */
#include "reports/forms/GodownStockForm.h"

#include "core/db/DbAccess.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

GodownStockForm::GodownStockForm(const QString &icode, const QDate &asOn, QWidget *parent)
    : QWidget(parent), m_itemCode(icode.trimmed())
{
    setObjectName(QStringLiteral("frmGodwiseStock"));
    setWindowTitle(QStringLiteral("Godown Wise Stock"));
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    m_item = new QLabel(this);
    m_item->setObjectName(QStringLiteral("lblitem"));
    // The item is fixed for the window's life, so its name is looked up once: code A1 named Soap
    // reads "A1(Soap)".
    m_item->setText(m_itemCode + QLatin1Char('(') +
                    getCodeField(m_itemCode, QStringLiteral("Item"), QStringLiteral("Name")).trimmed() +
                    QLatin1Char(')'));
    head->addWidget(m_item);
    head->addStretch();
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("lbldate"));
    head->addWidget(m_dateLabel);
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("sdate"));
    m_date->setValue(asOn);
    head->addWidget(m_date);
    top->addLayout(head);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("F5:  &Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("Esc: &Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // A new day shows that day's stock.
    connect(m_date, &DateBox::lostFocus, this, [this] { guarded([this] { refresh(); }); });
    new FormKeys(this);
    resize(620, 420);
    refresh();
    m_date->setFocus();
}

void GodownStockForm::refresh()
{
    const QDate day = m_date->value().date();
    // An empty or invalid date leaves the label, m_rows and the grid as the last valid day set
    // them.
    if (!day.isValid()) return;
    m_dateLabel->setText(QStringLiteral("As on Date ") + day.toString(QStringLiteral("dd/MMM/yyyy")));
    m_rows = godownStock(m_itemCode, day, false);
    m_grid->setRedraw(false);
    m_grid->setCols(4);
    m_grid->setFixedRows(1);
    // Row 0 is the heading, so 5 godowns need 6 rows; with none, max(2, 0 + 1) still leaves one
    // body row.
    m_grid->setRows(std::max(2, int(m_rows.size()) + 1));
    const QStringList heads{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Balance"),
                            QStringLiteral("Qty")};
    const int widths[] = {1000, 2500, 1500, 1000};
    for (int c = 0; c < 4; ++c) {
        m_grid->setTextMatrix(0, c, heads.at(c));
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // With no godowns the loop below writes nothing, so without this blanking row 1 could go on
    // showing the earlier day's first godown.
    for (int c = 0; c < 4; ++c)
        m_grid->setTextMatrix(1, c, {});
    for (int i = 0; i < m_rows.size(); ++i) {
        const GodownBalance &g = m_rows.at(i);
        m_grid->setTextMatrix(i + 1, 0, g.code);
        m_grid->setTextMatrix(i + 1, 1, g.name);
        // Up to 12 significant digits with no padding zeros: 1250.50 shows as 1250.5, and values
        // from 1e12 up turn to exponent form.
        m_grid->setTextMatrix(i + 1, 2, QString::number(g.balance, 'g', 12));
        m_grid->setTextMatrix(i + 1, 3, QStringLiteral(" "));
    }
    m_grid->setRedraw(true);
}

void GodownStockForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace drav
