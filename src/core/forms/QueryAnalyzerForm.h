#pragma once

#include <QWidget>

class QTableWidget;

namespace drav {

class MainWindow;

// frmQryAnalyse, "Analyse Query": the statements the program ran last, newest first, as the query log keeps
// them (placeholders, never values).
class QueryAnalyzerForm : public QWidget {
    Q_OBJECT
public:
    explicit QueryAnalyzerForm(QWidget *parent = nullptr);
    QTableWidget *grid() const { return m_grid; }
    void refresh();

private:
    QTableWidget *m_grid = nullptr;
};

// "Query Analyzer": switches query tracing on (each statement then goes to the query log); chosen again, it
// switches tracing off and shows the analyser. Returns the analyser when it was shown.
QueryAnalyzerForm *toggleQueryAnalysis(MainWindow &window);

} // namespace drav
