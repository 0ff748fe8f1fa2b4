#pragma once

#include "reports/outputs/ReportChart.h"

#include <QWidget>

namespace drav {

// Draws one series of points as the chart kinds of the reports ask: bars, lines, areas, steps (a line through
// doubled points), combinations (bars with a line), a pie and x-y points. The three-dimensional kinds are
// drawn flat. A point without a value keeps its label and draws nothing.
class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget *parent = nullptr);

    void setPoints(const QList<ChartPoint> &points);
    // A value of chartKinds() (0 3D bar, 1 2D bar ... 14 pie, 16 x-y).
    void setKind(int kind);
    int kind() const { return m_kind; }
    const QList<ChartPoint> &points() const { return m_points; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ChartPoint> m_points;
    int m_kind = 1;
};

} // namespace drav
