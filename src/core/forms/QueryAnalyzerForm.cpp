#include "core/forms/QueryAnalyzerForm.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/QueryLog.h"
#include "core/forms/MainWindow.h"
#include "ui/grid/Grid.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

QueryAnalyzerForm::QueryAnalyzerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQryAnalyse"));
    setWindowTitle(QStringLiteral("Analyse Query"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("fgQuery"));
    m_grid->setColumnCount(2);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Query"), QStringLiteral("Time")});
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    layout->addWidget(m_grid);
    resize(Grid::twipsToPixels(10000), Grid::twipsToPixels(6000));
    refresh();
}

void QueryAnalyzerForm::refresh()
{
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
        app().debugSql = 0;
        auto *form = new QueryAnalyzerForm;
        window.showChild(form);
        return form;
    }
    app().debugSql = -1;
    // The analyser shows what ran from now on.
    clearQryHistory();
    msgBox(QStringLiteral(
        "Query tracing is on. Choose Query Analyzer again to see the statements run since now."));
    return nullptr;
}

} // namespace drav
