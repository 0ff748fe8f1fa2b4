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
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("fgQuery"));
    grid->setColumnCount(2);
    grid->setHorizontalHeaderLabels({QStringLiteral("Query"), QStringLiteral("Time")});
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    layout->addWidget(grid);
    resize(Grid::twipsToPixels(10000), Grid::twipsToPixels(6000));
    refresh();
}

void QueryAnalyzerForm::refresh()
{
    const QStringList statements = recentStatements();
    const QList<QDateTime> times = recentStatementTimes();
    grid->setRowCount(int(statements.size()));
    for (int i = 0; i < statements.size(); ++i) {
        const int at = int(statements.size()) - 1 - i;
        grid->setItem(i, 0, new QTableWidgetItem(statements.at(at)));
        grid->setItem(i, 1, new QTableWidgetItem(times.value(at).toString(QStringLiteral("HH:mm:ss.zzz"))));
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
    msgBox(QStringLiteral("Query tracing is on. Choose Query Analyzer again to see the statements run since now."));
    return nullptr;
}

} // namespace drav
