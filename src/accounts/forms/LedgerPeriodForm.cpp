/*
 * Puts period totals that were worked out elsewhere into a grid and turns a line back into a
 * ledger window for that line's dates. The constructor builds an empty grid with its headings;
 * setRows then fills it and keeps both the rows and the drill-down request, which openRow reads
 * later. The entries for the chart come in separately and are read only by showGraph. Grid row n
 * stands for list entry n - 1, because row 0 holds the headings.
 */
#include "accounts/forms/LedgerPeriodForm.h"

#include "accounts/forms/LedgerForm.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

LedgerPeriodForm::LedgerPeriodForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mdledger"));
    setWindowTitle(QStringLiteral("Ledger"));
    auto *top = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label1"));
    top->addWidget(m_title);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("pgrid"));
    top->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    auto *graph = new QPushButton(QStringLiteral("Show Graph"), this);
    graph->setObjectName(QStringLiteral("sgraph"));
    graph->setAutoDefault(false);
    buttons->addWidget(graph);
    auto *exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("Exit"));
    exit->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(exit);
    top->addLayout(buttons);
    resize(900, 560);
    new FormKeys(this);

    m_grid->setCols(ColumnCount);
    m_grid->setFixedRows(1);
    m_grid->setRows(1);
    // Both arrays follow the order of the Column enum and are read up to ColumnCount, so a new
    // column needs an entry in each or the loop reads past their end.
    const char *heads[] = {"MONTH", "OPENING BALANCE", "DEBIT", "CREDIT", "CLOSING BALANCE", "FROM", "TO"};
    const int widths[] = {1800, 1900, 1600, 1600, 2000, 2000, 2000};
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
        m_grid->setCellFontBold(0, c, true);
        // This test relies on the four amount columns lying next to each other in the enum, from
        // OpeningCol to ClosingCol.
        if (c >= OpeningCol && c <= ClosingCol) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    connect(graph, &QPushButton::clicked, this, [this] { guarded([this] { showGraph(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &Grid::dblClick, this, [this] { openRow(m_grid->row()); });
    // Key 13 is Enter, which takes the same path as a double-click.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) openRow(m_grid->row());
    });
}

void LedgerPeriodForm::setRows(PeriodKind kind, const QList<PeriodRow> &rows, const QString &acode,
                               const LedgerOpenRequest &drillDown)
{
    // Kept in the order of the grid lines, since openRow finds its period by position.
    m_rows = rows;
    m_drillDown = drillDown;
    if (kind == PeriodKind::Weekly) {
        m_title->setText(QStringLiteral("WEEKLY LEDGER OF ") + acode);
        m_grid->setTextMatrix(0, LabelCol, QStringLiteral("WEEK DATE"));
    } else {
        m_title->setText(periodTitle(kind));
    }
    // Three periods give four rows; an empty list leaves the headings alone.
    m_grid->setRows(1 + int(rows.size()));
    const QString fmt = QStringLiteral("dd/MMM/yyyy");
    for (int i = 0; i < rows.size(); ++i) {
        const PeriodRow &r = rows.at(i);
        const int g = i + 1;
        m_grid->setTextMatrix(g, LabelCol, r.label);
        m_grid->setTextMatrix(g, OpeningCol, plainNumber(r.opening));
        m_grid->setTextMatrix(g, DebitCol, plainNumber(r.debit));
        m_grid->setTextMatrix(g, CreditCol, plainNumber(r.credit));
        m_grid->setTextMatrix(g, ClosingCol, plainNumber(r.closing));
        // The two dates are text for reading only; openRow takes the real dates from m_rows.
        m_grid->setTextMatrix(g, FirstCol, fmtDate(r.first, fmt));
        m_grid->setTextMatrix(g, LastCol, fmtDate(r.last, fmt));
    }
    if (!rows.isEmpty()) m_grid->setCurrent(1, LabelCol);
    m_grid->setFocus();
}

void LedgerPeriodForm::openRow(int row)
{
    // With three periods, rows 1 to 3 pass; the heading row 0 and anything beyond 3 are ignored.
    if (row < 1 || row > m_rows.size()) return;
    const PeriodRow &r = m_rows.at(row - 1);
    // Works on a copy, so m_drillDown stays the same template for the next line opened. Only the
    // two dates are replaced; the rest goes on as setRows received it.
    LedgerOpenRequest req = m_drillDown;
    req.query.from = r.first;
    req.query.to = r.last;
    guarded([&] { openLedgerWindow(req); });
}

void LedgerPeriodForm::showGraph()
{
    // Nothing to draw shows nothing, without a message.
    if (!m_chartRows.isEmpty()) openLedgerChart(m_chartRows, this);
}

} // namespace drav
