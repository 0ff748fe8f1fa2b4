#pragma once

#include "reports/outputs/ReportChart.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace drav {

class ChartView;
class Recordset;

// "Reporting": the group sums of a grid report as a chart of one column: the top bars, the rest as "Others",
// in thousands when large; the column, the number of bars and the kind (2D bar, 3D bar drawn flat, pie) are
// chosen and "&Refresh" draws again.
class ReportGraphForm : public QDialog {
    Q_OBJECT
public:
    ReportGraphForm(const QList<GraphPoint> &points, const QString &caption, QWidget *parent = nullptr);

    void refreshData();
    QComboBox *columnsBox() const { return m_columns; }
    QComboBox *topBox() const { return m_top; }
    QComboBox *typeBox() const { return m_type; }
    QLabel *thousandLabel() const { return m_thousand; }
    ChartView *chart() const { return m_chart; }

private:
    QList<GraphPoint> m_points;
    QComboBox *m_columns = nullptr;
    QComboBox *m_top = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_thousand = nullptr;
    ChartView *m_chart = nullptr;
};

// "Balance Chart": one point per row, labelled by one field and valued by another, in the kind chosen from
// the list (the opener's kind until then); "&Print" prints the chart and closes it.
class BalanceChartForm : public QDialog {
    Q_OBJECT
public:
    // The rows stay the opener's; they must hold `count` records.
    BalanceChartForm(Recordset &rs, const QString &xField, const QString &yField, int count, int kind,
                     QWidget *parent = nullptr);

    void refreshForm();
    // Prints the chart's image on the printer; false when the printer could not be used.
    bool printTo(QPrinter &printer);
    void print();
    QComboBox *kindBox() const { return m_kinds; }
    ChartView *chart() const { return m_chart; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *exitButton() const { return m_exit; }

private:
    void kindChosen();

    Recordset &m_records;
    QString m_xField, m_yField;
    int m_count;
    int m_openerKind;
    std::optional<int> m_chosen;
    QComboBox *m_kinds = nullptr;
    ChartView *m_chart = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_exit = nullptr;
};

} // namespace drav
