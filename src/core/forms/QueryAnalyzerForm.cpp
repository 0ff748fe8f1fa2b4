#include "core/forms/QueryAnalyzerForm.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/QueryLog.h"
#include "core/db/StatementObserver.h"
#include "core/forms/MainWindow.h"
#include "ui/grid/Grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// Statements slower than this are shown in red.
constexpr double kSlowSeconds = 2.0;
// Above this many statements the analyser offers to read only the newest kFirstRows.
constexpr int kManyRows = 10000;
constexpr int kFirstRows = 5000;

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

void fill(QTableWidget *grid, const QList<AnalysisRow> &rows, bool markSlow)
{
    grid->setUpdatesEnabled(false);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const AnalysisRow &a = rows.at(r);
        const QStringList cells = {a.text, QString::number(a.seconds, 'f', 2),
                                   a.loggedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                   QString::number(a.timer, 'f', 4)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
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
    resize(Grid::twipsToPixels(11000), Grid::twipsToPixels(8000));
    refresh();
}

void QueryAnalyzerForm::keyPressEvent(QKeyEvent *event)
{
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
        int limit = 0;
        const int count = analysisStatementCount(conn);
        if (count > kManyRows &&
            msgBox(QStringLiteral(
                       "There are %1 records in Query Analyzer. Do you want to open first %2 rows only")
                       .arg(count)
                       .arg(kFirstRows),
                   MsgButtons::YesNo) == Answer::Yes)
            limit = kFirstRows;
        fill(m_statements, analysisRows(conn, AnalysisKind::Statement, limit), true);
        fill(m_lookups, analysisRows(conn, AnalysisKind::SettingLookup), false);
    }
    const QStringList statements = recentStatements();
    const QList<QDateTime> times = recentStatementTimes();
    m_grid->setRowCount(int(statements.size()));
    for (int i = 0; i < statements.size(); ++i) {
        const int at = int(statements.size()) - 1 - i;
        m_grid->setItem(i, 0, new QTableWidgetItem(statements.at(at)));
        m_grid->setItem(i, 1, new QTableWidgetItem(times.value(at).toString(QStringLiteral("HH:mm:ss.zzz"))));
    }
}

QueryAnalyzerForm *toggleQueryAnalysis(MainWindow &window)
{
    if (app().debugSql == -1) {
        endQueryAnalysis();
        auto *form = new QueryAnalyzerForm;
        window.showChild(form);
        return form;
    }
    Connection &conn = mainConn();
    // The rows an earlier analysis of this PC left are shown once more before they go.
    if (analysisStatementCount(conn) > 0) window.showChild(new QueryAnalyzerForm);
    beginQueryAnalysis(conn);
    // The analyser shows what ran from now on.
    clearQryHistory();
    msgBox(QStringLiteral(
        "Query tracing is on. Choose Query Analyzer again to see the statements run since now."));
    return nullptr;
}

} // namespace drav
