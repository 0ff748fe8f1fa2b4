/*
 * Shows logged statements with their timings, and switches statement tracing on and off. The way
 * in is toggleQueryAnalysis: one choice starts the trace, the next ends it and opens the form,
 * whose refresh fills three grids from the stored analysis and the list of recent statements. The
 * grids are also the source of the printed report: workingDetail copies their cell texts, so a row
 * limit chosen on opening holds for the print as well. Event9 of the print frame clears the stored
 * analysis before closing, while Esc only closes.
 */
#include "shell/forms/QueryAnalyzerForm.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/db/QueryLog.h"
#include "core/db/StatementObserver.h"
#include "shell/forms/MainWindow.h"
#include "ui/grid/Grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// Statements slower than this are shown in red.
constexpr double kSlowSeconds = 2.0;
// Above this many statements the analyser offers to read only the newest kFirstRows.
constexpr int kManyRows = 10000;
constexpr int kFirstRows = 5000;

// The first column takes the spare width because it holds the long text. Tab is left to move
// between the controls of the form, not between cells.
QTableWidget *analysisGrid(const QString &name, const QStringList &heads, QWidget *parent)
{
    auto *g = new QTableWidget(0, int(heads.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(heads);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    return g;
}

// Cells are written in the order of the heads given to analysisGrid; a change to one needs the
// same change in the other.
void fill(QTableWidget *grid, const QList<AnalysisRow> &rows, bool markSlow)
{
    // Painting is off while the cells go in, since there can be thousands of rows. No path may
    // leave the function before it is switched on again, or the grid would stay frozen.
    grid->setUpdatesEnabled(false);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const AnalysisRow &a = rows.at(r);
        const QStringList cells = {a.text, QString::number(a.seconds, 'f', 2),
                                   a.loggedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                   QString::number(a.timer, 'f', 4)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            // The raw value is compared, not the rounded text: 2.0 stays plain, while 2.004 turns
            // red although it reads "2.00". Only the text and its time are coloured.
            if (markSlow && a.seconds > kSlowSeconds && c < 2) item->setForeground(Qt::red);
            grid->setItem(r, c, item);
        }
    }
    grid->setUpdatesEnabled(true);
}

} // namespace

QueryAnalyzerForm::QueryAnalyzerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQryAnalyse"));
    setWindowTitle(QStringLiteral("Analyse Query"));
    auto *layout = new QVBoxLayout(this);
    m_statements = analysisGrid(QStringLiteral("fg1"),
                                {QStringLiteral("Query"), QStringLiteral("Time(ms)"),
                                 QStringLiteral("Start Time"), QStringLiteral("Timer")},
                                this);
    layout->addWidget(m_statements, 3);
    layout->addWidget(new QLabel(QStringLiteral("Tunning Variable Used"), this));
    m_lookups = analysisGrid(
        QStringLiteral("fg2"),
        {QStringLiteral("Tunning Variable"), QString(), QStringLiteral("End Time"), QStringLiteral("Timer")},
        this);
    layout->addWidget(m_lookups, 1);
    layout->addWidget(new QLabel(QStringLiteral("Last 50 Queries"), this));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("fgQuery"));
    m_grid->setColumnCount(2);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Query"), QStringLiteral("Time")});
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    layout->addWidget(m_grid, 1);
    // One whole statement, as a double click on its cell asks.
    m_detail = new QGroupBox(QStringLiteral("Query"), this);
    m_detail->setObjectName(QStringLiteral("frameDetailedQuery"));
    auto *dl = new QVBoxLayout(m_detail);
    m_detailText = new QPlainTextEdit(m_detail);
    m_detailText->setObjectName(QStringLiteral("txtQry"));
    m_detailText->setReadOnly(true);
    dl->addWidget(m_detailText);
    auto *hide = new QPushButton(QStringLiteral("Hide"), m_detail);
    hide->setObjectName(QStringLiteral("cmdHide"));
    hide->setAutoDefault(false);
    dl->addWidget(hide, 0, Qt::AlignRight);
    m_detail->hide();
    layout->addWidget(m_detail, 2);
    // F5: the widths of the printed description and time.
    m_widths = new QGroupBox(QStringLiteral("Set width"), this);
    m_widths->setObjectName(QStringLiteral("frameWidths"));
    auto *wl = new QHBoxLayout(m_widths);
    m_descWidth = new QLineEdit(QStringLiteral("100"), m_widths);
    m_descWidth->setObjectName(QStringLiteral("txtdesc"));
    m_timeWidth = new QLineEdit(QStringLiteral("20"), m_widths);
    m_timeWidth->setObjectName(QStringLiteral("txttime"));
    for (QLineEdit *box : {m_descWidth, m_timeWidth})
        box->setValidator(new QIntValidator(0, 999, box));
    wl->addWidget(new QLabel(QStringLiteral("Description"), m_widths));
    wl->addWidget(m_descWidth);
    wl->addWidget(new QLabel(QStringLiteral("Time"), m_widths));
    wl->addWidget(m_timeWidth);
    auto *widthsOk = new QPushButton(QStringLiteral("Ok"), m_widths);
    widthsOk->setObjectName(QStringLiteral("Command1"));
    widthsOk->setAutoDefault(false);
    wl->addWidget(widthsOk);
    wl->addStretch();
    m_widths->hide();
    layout->addWidget(m_widths);
    connect(hide, &QPushButton::clicked, this, [this] { m_detail->hide(); });
    connect(widthsOk, &QPushButton::clicked, this, [this] { m_widths->hide(); });
    // With the validator set, returnPressed comes only for a whole number from 0 to 999, so Enter
    // in an emptied box leaves the group open.
    connect(m_descWidth, &QLineEdit::returnPressed, widthsOk, &QPushButton::click);
    connect(m_timeWidth, &QLineEdit::returnPressed, widthsOk, &QPushButton::click);
    // A double click or Enter on a cell.
    for (QTableWidget *g : {m_statements, m_grid})
        connect(g, &QAbstractItemView::activated, this,
                [this, g](const QModelIndex &at) { showStatement(g, at.row(), at.column()); });
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    layout->addWidget(m_print);
    // Without a connection there is nothing to clear from, and the window just closes.
    connect(m_print, &VunPrintFrame::Event9, this, [this] {
        if (app().conn) clearQueryAnalysis(*app().conn);
        close();
    });
    resize(Grid::twipsToPixels(11000), Grid::twipsToPixels(8000));
    // Comes last because it needs all three grids. With very many stored rows it asks its question
    // here, while the form is still being built and is not yet on the screen.
    refresh();
}

// Shows the text of whichever cell was activated, so Enter on a time shows that time; a cell
// without an item gives an empty box. The keyboard moves to the read-only text, where it can be
// scrolled and copied.
void QueryAnalyzerForm::showStatement(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    m_detailText->setPlainText(item ? item->text() : QString());
    m_detail->show();
    m_detailText->setFocus();
}

void QueryAnalyzerForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        // F5 works as a switch: pressed once it opens the widths with the keyboard in the
        // description box, pressed again it hides them. F5 with a modifier is passed on to
        // QWidget.
        m_widths->setVisible(m_widths->isHidden());
        if (m_widths->isVisible()) m_descWidth->setFocus();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QueryAnalyzerForm::refresh()
{
    if (app().conn) {
        Connection &conn = *app().conn;
        // Zero stands for no cut. At 10000 statements nothing is asked; at 10001 the question
        // comes, where Yes sets the limit to 5000 and No leaves it at zero.
        int limit = 0;
        const int count = analysisStatementCount(conn);
        if (count > kManyRows &&
            msgBox(QStringLiteral(
                       "There are %1 records in Query Analyzer. Do you want to open first %2 rows only")
                       .arg(count)
                       .arg(kFirstRows),
                   MsgButtons::YesNo, Answer::Yes) == Answer::Yes)
            limit = kFirstRows;
        fill(m_statements, analysisRows(conn, AnalysisKind::Statement, limit), true);
        fill(m_lookups, analysisRows(conn, AnalysisKind::SettingLookup), false);
    }
    const QStringList statements = recentStatements();
    const QList<QDateTime> times = recentStatementTimes();
    m_grid->setRowCount(int(statements.size()));
    for (int i = 0; i < statements.size(); ++i) {
        // The list is shown back to front: of 50 entries, row 0 takes index 49 and row 49 takes
        // index 0. Should the list of times be shorter, value() gives an invalid time, which
        // prints as blank.
        const int at = int(statements.size()) - 1 - i;
        m_grid->setItem(i, 0, new QTableWidgetItem(statements.at(at)));
        m_grid->setItem(i, 1, new QTableWidgetItem(times.value(at).toString(QStringLiteral("HH:mm:ss.zzz"))));
    }
}

// Builds the report from what the grids hold at this moment, without reading the database again.
// The fields are filled by position below, so the order of the appendField calls must match the
// setValue numbers.
ColumnReport QueryAnalyzerForm::workingDetail() const
{
    ColumnReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("sno"), ColumnKind::Number);
    rs.appendField(QStringLiteral("Desc"), ColumnKind::Memo, 8000);
    rs.appendField(QStringLiteral("Time"), ColumnKind::Text, 40);
    rs.appendField(QStringLiteral("typofComm"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("EndTime"), ColumnKind::Text, 30);
    rs.appendField(QStringLiteral("Timer"), ColumnKind::Text, 20);
    // In the order of the kind's name: the statements run last, the statements, the look-ups.
    const struct {
        QTableWidget *grid;
        int base;
        const char *kind;
    } parts[] = {{m_grid, 5000, "Last 50 Queries"}, {m_statements, 0, "Query"}, {m_lookups, 1500, "Tunning"}};
    for (const auto &p : parts) {
        // The grid of recent statements has only two columns, the text and a time of day, so its
        // duration, end time and timer fields stay empty.
        const bool analysis = p.grid != m_grid;
        for (int r = 0; r < p.grid->rowCount(); ++r) {
            auto cell = [&](int c) { return p.grid->item(r, c) ? p.grid->item(r, c)->text() : QString(); };
            rs.addNew();
            // Row numbers start from the base of their kind: the first recent statement gets 5001,
            // the first traced statement 1 and the first look-up 1501.
            rs.setValue(0, p.base + r + 1);
            rs.setValue(1, cell(0));
            rs.setValue(2, analysis ? cell(1) : QString());
            rs.setValue(3, QString::fromLatin1(p.kind));
            rs.setValue(4, analysis ? cell(2) : QString());
            rs.setValue(5, analysis ? cell(3) : QString());
        }
    }
    rs.moveFirst();
    PrnColOptions grouped;
    // Grouping goes by the kind written to each row, which is why the loop finishes one grid
    // before it starts the next. Some field names are spelled here in another case than in
    // appendField, so the report relies on a match that ignores case.
    grouped.grpfl = QStringLiteral("typofcomm");
    addPrnCol(rep.columns, QStringLiteral("SNo"), QStringLiteral("(sno)"), 5, grouped);
    // The width is taken as typed in the F5 box, 100 unless it was changed, so a new width counts
    // from the next print.
    addPrnCol(rep.columns, QStringLiteral("Description"), QStringLiteral("desc"), m_descWidth->text(),
              grouped);
    addPrnCol(rep.columns, QStringLiteral("Time"), QStringLiteral("time"), 5, grouped);
    addPrnCol(rep.columns, QStringLiteral("End Time"), QStringLiteral("endtime"), 5, grouped);
    addPrnCol(rep.columns, QStringLiteral("Timer"), QStringLiteral("Timer"), 6, grouped);
    rep.headings[0] = QStringLiteral("Working Detail");
    return rep;
}

void QueryAnalyzerForm::PrintReport(QList<int> &options)
{
    // Only the first option is used. The test has to stay ahead of first(), which must not be
    // called on an empty list.
    if (options.isEmpty()) return;
    ColumnReport rep = workingDetail();
    showNotices(sendColumnReport(options.first(), rep));
}

// Returns the form only when a trace was ended; null means that tracing has just been started,
// even if a window with earlier rows was opened on the way.
QueryAnalyzerForm *toggleQueryAnalysis(MainWindow &window)
{
    if (app().debugSql == -1) {
        // Tracing ends before the form is built, because its constructor reads the stored rows at
        // once and those reads are not part of what is analysed.
        endQueryAnalysis();
        auto *form = new QueryAnalyzerForm;
        window.showChild(form);
        return form;
    }
    Connection &conn = mainConn();
    // The rows an earlier analysis of this PC left are shown once more before they go.
    if (analysisStatementCount(conn) > 0) window.showChild(new QueryAnalyzerForm);
    // Must follow the window for the earlier rows: that form has copied them into its grids by
    // now, so it keeps showing them whatever happens to the stored ones.
    beginQueryAnalysis(conn);
    // The analyser shows what ran from now on.
    clearQryHistory();
    msgBox(QStringLiteral(
        "Query tracing is on. Choose Query Analyzer again to see the statements run since now."));
    return nullptr;
}

} // namespace drav
