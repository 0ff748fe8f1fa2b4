#include "core/forms/QueryAnalyzerForm.h"

#include "core/AppState.h"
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
    grid->setColumnCount(1);
    grid->setHorizontalHeaderLabels({QStringLiteral("Query")});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    layout->addWidget(grid);
    resize(Grid::twipsToPixels(10000), Grid::twipsToPixels(6000));
    refresh();
}

void QueryAnalyzerForm::refresh()
{
    const QStringList statements = recentStatements();
    grid->setRowCount(int(statements.size()));
    for (int i = 0; i < statements.size(); ++i)
        grid->setItem(i, 0, new QTableWidgetItem(statements.at(statements.size() - 1 - i)));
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
    return nullptr;
}

} // namespace drav
