/*
 * Turns a finished GridReport into a dialog with headings, a grid, a footer, a search row and a
 * way to the graph. The constructor takes over the report, builds the widgets and calls fill()
 * once; later actions only read m_report and move the current cell. Report column k sits in grid
 * column k + 2, behind the two caption columns, and gridColumn() makes that step wherever a report
 * column is addressed. Grid row r is report row r, which lets searchNext() use the row that
 * findGridRow() returns as it is.
 */
#include "reports/forms/GridReportViewer.h"

#include "core/Prompt.h"
#include "reports/forms/ReportButton.h"
#include "reports/forms/ReportChartForms.h"
#include "ui/Guarded.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

const QColor kTotalColour(255, 255, 0);
const QColor kGrandColour(0, 255, 0);

} // namespace

GridReportViewer::GridReportViewer(GridReport report, QWidget *parent)
    : QDialog(parent), m_report(std::move(report))
{
    setObjectName(QStringLiteral("frmVunReportingGrid"));
    setWindowTitle(QStringLiteral("Vun Report Viewer"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *labels = new QVBoxLayout;
    static const char *names[] = {"lblmaincap", "lblcap2", "lblcap3", "lblcap4", "lblcap5"};
    for (size_t i = 0; i < m_header.size(); ++i) {
        m_header[i] = new QLabel(m_report.header[i], this);
        m_header[i]->setObjectName(QString::fromLatin1(names[i]));
        m_header[i]->setAlignment(Qt::AlignCenter);
        if (i == 0) {
            QFont f = m_header[i]->font();
            f.setBold(true);
            m_header[i]->setFont(f);
        }
        labels->addWidget(m_header[i]);
    }
    top->addLayout(labels, 1);
    auto *exit = reportButton("Command1", QStringLiteral("E&xit"), this);
    top->addWidget(exit, 0, Qt::AlignTop);
    layout->addLayout(top);

    m_search = new QGroupBox(QStringLiteral("Search For"), this);
    m_search->setObjectName(QStringLiteral("framesearch"));
    auto *searchRow = new QHBoxLayout(m_search);
    m_find = new QLineEdit(m_search);
    m_find->setObjectName(QStringLiteral("txtfind"));
    m_findColumns = new QComboBox(m_search);
    m_findColumns->setObjectName(QStringLiteral("cmbcolumns"));
    // The captions go in report order with nothing before them, so the combo index is the report
    // column number that searchNext() passes on.
    m_findColumns->addItems(m_report.captions);
    auto *findButton = reportButton("Command2", QStringLiteral("Fi&nd(F4)"), m_search);
    auto *nextButton = reportButton("Command3", QStringLiteral("Find Next(F3)"), m_search);
    auto *cancel = reportButton("cmdCancel", QStringLiteral("Cancel(Esc)"), m_search);
    for (QWidget *w : {static_cast<QWidget *>(m_find), static_cast<QWidget *>(m_findColumns),
                       static_cast<QWidget *>(findButton), static_cast<QWidget *>(nextButton),
                       static_cast<QWidget *>(cancel)})
        searchRow->addWidget(w);
    m_search->hide();
    layout->addWidget(m_search);

    m_graph = reportButton("cmdGraph", QStringLiteral("Graphical View"), this);
    // Without groups there are no group sums to draw, so the button stays hidden.
    m_graph->setVisible(m_report.grouped);
    layout->addWidget(m_graph, 0, Qt::AlignLeft);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);

    m_footer = new QPlainTextEdit(this);
    m_footer->setObjectName(QStringLiteral("txtfoot"));
    m_footer->setReadOnly(true);
    m_footer->setPlainText(m_report.footer);
    m_footer->setMaximumHeight(90);
    layout->addWidget(m_footer);
    auto *hint = new QLabel(QStringLiteral("F3: Find"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(hint);

    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(m_graph, &QPushButton::clicked, this, [this] { guarded([this] { showGraph(); }); });
    // Find starts at the top, Find Next one row below the current cell. From the last of 10 rows,
    // row 9, Find Next passes 10, one past the end, and relies on the search to wrap round.
    connect(findButton, &QPushButton::clicked, this, [this] { searchNext(m_find->text(), 0); });
    connect(nextButton, &QPushButton::clicked, this,
            [this] { searchNext(m_find->text(), m_grid->currentRow() + 1); });
    connect(cancel, &QPushButton::clicked, m_search, &QWidget::hide);
    new FormKeys(this);
    fill();
    resize(1000, 700);
}

void GridReportViewer::fill()
{
    const int n = int(m_report.captions.size());
    // Both caption columns exist in every report and are hidden when unused, rather than left out,
    // so that the k + 2 mapping holds for ungrouped reports too.
    m_grid->setColumnCount(n + 2);
    QStringList heads = {QStringLiteral("Group"), QStringLiteral("Sub-group")};
    heads << m_report.captions;
    m_grid->setHorizontalHeaderLabels(heads);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setFixedHeight(40);
    m_grid->setColumnHidden(0, !m_report.grouped);
    m_grid->setColumnHidden(1, !m_report.subGrouped);
    // Report widths count characters, so the width of a "0" turns them into pixels. With an 8
    // pixel digit a width of 10 gives 10 * 8 + 8 = 88, and a width of 0 still gets the minimum of
    // 30.
    const int charWidth = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int k = 0; k < n; ++k)
        m_grid->setColumnWidth(gridColumn(k), qMax(30, m_report.widths.at(k) * charWidth + 8));
    m_grid->setRowCount(int(m_report.rows.size()));
    for (int r = 0; r < m_report.rows.size(); ++r) {
        const GridRow &row = m_report.rows.at(r);
        // Record rows get an invalid QColor, which put() takes to mean that the normal background
        // stays.
        const QColor colour = row.kind == GridRow::Kind::GrandTotal ? kGrandColour
                              : row.kind == GridRow::Kind::Record   ? QColor()
                                                                    : kTotalColour;
        const auto put = [&](int c, const QString &text, Qt::Alignment align) {
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(align | Qt::AlignVCenter);
            if (colour.isValid()) item->setBackground(colour);
            m_grid->setItem(r, c, item);
        };
        put(0, row.groupCaption, Qt::AlignLeft);
        put(1, row.subCaption, Qt::AlignLeft);
        // A row with fewer cells than captions shows blanks, as value(k) returns an empty string
        // past the end; widths and rightAligned are read with at(k) and must have an entry for
        // every caption.
        for (int k = 0; k < n; ++k)
            put(gridColumn(k), row.cells.value(k),
                m_report.rightAligned.at(k) ? Qt::AlignRight : Qt::AlignLeft);
    }
    // The print width is the least a column gets on screen: a figure wider than it is shown whole, not cut.
    const int margin =
        2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 4;
    // Columns only grow here. A column set to 88 whose widest text takes 100, with a margin of 10,
    // becomes 110; one whose texts need less keeps 88.
    for (int k = 0; k < n; ++k) {
        int widest = m_grid->columnWidth(gridColumn(k));
        for (int r = 0; r < m_report.rows.size(); ++r)
            widest = qMax(
                widest, m_grid->fontMetrics().horizontalAdvance(m_report.rows.at(r).cells.value(k)) + margin);
        m_grid->setColumnWidth(gridColumn(k), widest);
    }
    // Equal captions of adjacent record rows show once, spanning their run.
    for (int c = 0; c < 2; ++c) {
        // r runs one past the last row so that a run reaching the end is closed as well; the
        // bounds test comes first, because item(r, c) would be null there. With "A" in record rows
        // 0 to 2 and a total in row 3, the run ends at r = 3 and spans 3 rows from row 0. Total
        // rows never join a run, and a single row needs no span.
        int start = 0;
        for (int r = 1; r <= m_report.rows.size(); ++r) {
            const bool same = r < m_report.rows.size() &&
                              m_grid->item(r, c)->text() == m_grid->item(start, c)->text() &&
                              m_report.rows.at(r).kind == GridRow::Kind::Record &&
                              m_report.rows.at(start).kind == GridRow::Kind::Record;
            if (same) continue;
            if (r - start > 1) m_grid->setSpan(start, c, r - start, 1);
            start = r;
        }
    }
    // An empty report has no cell to make current.
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, gridColumn(0));
}

void GridReportViewer::searchNext(const QString &text, int start)
{
    const int row = findGridRow(m_report, m_findColumns->currentIndex(), text, start);
    // A negative row means no match, and the current cell stays where it was.
    if (row < 0) return;
    const int col = gridColumn(m_findColumns->currentIndex());
    m_grid->setCurrentCell(row, col);
    m_grid->scrollToItem(m_grid->item(row, col), QAbstractItemView::PositionAtTop);
}

void GridReportViewer::showGraph()
{
    // A grouped report can still lack numeric columns, so the button may be visible with nothing
    // to draw.
    if (m_report.graph.isEmpty()) {
        msgBox(QStringLiteral("No Graph can be generated, since there is no numeric data involved"));
        return;
    }
    auto *graph = new ReportGraphForm(m_report.graph, m_report.header[0], this);
    // The graph window is made anew at each click, so it deletes itself on closing instead of
    // piling up under this dialog.
    graph->setAttribute(Qt::WA_DeleteOnClose);
    showOver(graph, this);
}

void GridReportViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        m_search->show();
        m_find->setFocus();
        return;
    }
    // The first Esc only puts the search row away and gives the grid the keyboard; with the row
    // hidden, Esc goes on to QDialog, which closes the dialog.
    if (event->key() == Qt::Key_Escape && m_search->isVisible()) {
        m_search->hide();
        m_grid->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace drav
