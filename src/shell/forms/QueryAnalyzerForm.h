#pragma once

#include "core/formstate/ColumnReportSender.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace drav {

class MainWindow;

// frmQryAnalyse, "Analyse Query": what this PC's last analysis kept, newest first: the statements with the
// seconds each took (above two seconds in red) and the settings looked up; below them the statements the
// program ran last (placeholders, never values). A double click or Enter shows a cell's whole statement in
// the box "Query"; F5 sets the printed description's width. Its print frame prints all three lists as
// "Working Detail"; closing through the frame ends the analysis data (this session's rows), Esc keeps them.
class QueryAnalyzerForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit QueryAnalyzerForm(QWidget *parent = nullptr);
    // The statements the program ran last.
    QTableWidget *grid() const { return m_grid; }
    // The analysis: statements, and settings looked up.
    QTableWidget *statements() const { return m_statements; }
    QTableWidget *lookups() const { return m_lookups; }
    void refresh();
    VunPrintFrame *printFrame() const { return m_print; }
    // The box "Query" with the whole text of one cell of the statements or of the last statements.
    void showStatement(QTableWidget *grid, int row, int column);
    // "Working Detail": the statements run last, the analysis' statements and its look-ups, each a group.
    ColumnReport workingDetail() const;
    void PrintReport(QList<int> &options) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableWidget *m_grid = nullptr;
    QTableWidget *m_statements = nullptr;
    QTableWidget *m_lookups = nullptr;
    VunPrintFrame *m_print = nullptr;
    QGroupBox *m_detail = nullptr;
    QPlainTextEdit *m_detailText = nullptr;
    QGroupBox *m_widths = nullptr;
    QLineEdit *m_descWidth = nullptr;
    QLineEdit *m_timeWidth = nullptr;
};

// "Query Analyzer": switches the analysis on (rows of an earlier one of this PC are shown first, then
// emptied); chosen again, it switches the analysis off and shows the analyser. Returns the analyser when
// it was shown.
QueryAnalyzerForm *toggleQueryAnalysis(MainWindow &window);

} // namespace drav
