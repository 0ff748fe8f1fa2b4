#pragma once

#include "reports/outputs/GridReport.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QGroupBox;

namespace drav {

// "Vun Report Viewer": a column report as one grid, its heading lines above and footer lines below, with
// a total row (yellow) after every sub-group and group, a grand total row (green), the group captions in
// columns of their own, a find over one column (F3), and "Graphical View" of the group sums.
class GridReportViewer : public QDialog {
    Q_OBJECT
public:
    explicit GridReportViewer(GridReport report, QWidget *parent = nullptr);

    const GridReport &report() const { return m_report; }
    QTableWidget *grid() const { return m_grid; }
    QPushButton *graphButton() const { return m_graph; }
    QLineEdit *findBox() const { return m_find; }
    QComboBox *findColumns() const { return m_findColumns; }
    QLabel *headerLabel(int i) const { return m_header.at(size_t(i)); }
    QPlainTextEdit *footerBox() const { return m_footer; }
    QGroupBox *searchFrame() const { return m_search; }
    // The grid column of report column k.
    static int gridColumn(int k) { return k + 2; }

    // Finds the text from the row (wrapping round); an empty text does nothing.
    void searchNext(const QString &text, int start);
    void showGraph();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();

    GridReport m_report;
    std::array<QLabel *, 5> m_header{};
    QTableWidget *m_grid = nullptr;
    QPushButton *m_graph = nullptr;
    QGroupBox *m_search = nullptr;
    QLineEdit *m_find = nullptr;
    QComboBox *m_findColumns = nullptr;
    QPlainTextEdit *m_footer = nullptr;
};

} // namespace drav
