/*
 * Paints one series of labelled points with QPainter on a white widget. The setters store the
 * points or the kind and ask for a repaint, and paintEvent works out the geometry afresh from
 * them. A pie takes its own path and returns early. The other shapes share one value scale and one
 * row of equal slots: bars are drawn first, then lines, areas, steps and points from runs of
 * neighbouring values. A combination passes through both the bar and the line part.
 */
#include "reports/forms/ChartView.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace drav {

namespace {

enum class Shape { Bar, Line, Area, Step, Combination, Pie, XY };

// A kind without a case, 0 and 1 among them, is drawn as bars.
Shape shapeOf(int kind)
{
    switch (kind) {
    case 2:
    case 3:
        return Shape::Line;
    case 4:
    case 5:
        return Shape::Area;
    case 6:
    case 7:
        return Shape::Step;
    case 8:
    case 9:
        return Shape::Combination;
    case 14:
        return Shape::Pie;
    case 16:
        return Shape::XY;
    default:
        return Shape::Bar;
    }
}

// The six colours repeat, so slice 6 takes the colour of slice 0.
QColor seriesColour(int i)
{
    static const QList<QColor> colours = {QColor(46, 100, 170), QColor(200, 80, 60),  QColor(90, 160, 80),
                                          QColor(220, 170, 40), QColor(130, 90, 170), QColor(60, 160, 170)};
    return colours.at(i % colours.size());
}

} // namespace

ChartView::ChartView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MSChart1"));
    setMinimumSize(300, 200);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ChartView::setPoints(const QList<ChartPoint> &points)
{
    m_points = points;
    update();
}

void ChartView::setKind(int kind)
{
    m_kind = kind;
    update();
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(60, 20, -20, -50);
    // Without points the slot width below would be a division by zero.
    if (m_points.isEmpty() || area.width() <= 0 || area.height() <= 0) return;
    const Shape shape = shapeOf(m_kind);

    if (shape == Shape::Pie) {
        double total = 0;
        for (const ChartPoint &p : m_points)
            if (p.value && *p.value > 0) total += *p.value;
        if (total <= 0) return;
        const double side = qMin(area.width(), area.height());
        const QRectF pie(area.left(), area.top(), side, side);
        // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 90 degrees with negative spans runs the slices clockwise from the top:
        // values 1 and 3 get spans of -1440 and -4320.
        int angle = 90 * 16;
        for (int i = 0; i < m_points.size(); ++i) {
            const ChartPoint &p = m_points.at(i);
            // A skipped point still uses up its index, so its legend row stays empty and later
            // slices keep their colours.
            if (!p.value || *p.value <= 0) continue;
            const int span = -int(std::lround(*p.value / total * 360 * 16));
            painter.setBrush(seriesColour(i));
            painter.drawPie(pie, angle, span);
            angle += span;
            painter.drawText(QPointF(pie.right() + 20, pie.top() + 18 * (i + 1)), p.label);
        }
        return;
    }

    // Both ends start at 0 so that the zero line lies within the scale: values 5 and 20 scale from
    // 0 to 20, not from 5.
    double lo = 0, hi = 0;
    for (const ChartPoint &p : m_points)
        if (p.value) {
            lo = qMin(lo, *p.value);
            hi = qMax(hi, *p.value);
        }
    // With nothing but zeros or missing values the range would be 0 and yOf would divide by it.
    if (hi == lo) hi = lo + 1;
    // Screen y grows downwards, hence the subtraction from the bottom. With lo -10 and hi 30, the
    // value 10 lands at half height.
    const auto yOf = [&](double v) { return area.bottom() - (v - lo) / (hi - lo) * area.height(); };
    const double step = area.width() / m_points.size();
    const auto xOf = [&](int i) { return area.left() + step * (i + 0.5); };

    painter.setPen(Qt::black);
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(QPointF(area.left(), yOf(0)), QPointF(area.right(), yOf(0)));
    painter.drawText(QRectF(0, area.top() - 8, 56, 16), Qt::AlignRight, QString::number(hi, 'f', 0));
    painter.drawText(QRectF(0, area.bottom() - 8, 56, 16), Qt::AlignRight, QString::number(lo, 'f', 0));
    for (int i = 0; i < m_points.size(); ++i)
        painter.drawText(QRectF(xOf(i) - step / 2, area.bottom() + 4, step, 40),
                         Qt::AlignHCenter | Qt::TextWordWrap, m_points.at(i).label);

    if (shape == Shape::Bar || shape == Shape::Combination) {
        for (int i = 0; i < m_points.size(); ++i) {
            if (!m_points.at(i).value) continue;
            const double y = yOf(*m_points.at(i).value);
            painter.setBrush(seriesColour(0));
            // A negative value lies below the zero line, so the upper edge is the smaller y and
            // the height is taken without sign.
            painter.drawRect(QRectF(xOf(i) - step * 0.35, qMin(y, yOf(0)), step * 0.7, qAbs(yOf(0) - y)));
        }
        if (shape == Shape::Bar) return;
    }
    // Lines, areas, steps and points: runs of points with values, broken where a value is missing.
    QList<QList<QPointF>> runs(1);
    for (int i = 0; i < m_points.size(); ++i) {
        if (!m_points.at(i).value) {
            // Several missing values in a row open only one new run; a run left empty at the end
            // is skipped when drawing.
            if (!runs.last().isEmpty()) runs.append(QList<QPointF>());
            continue;
        }
        const QPointF pt(xOf(i), yOf(*m_points.at(i).value));
        // A step holds the previous height up to the new x and then jumps: (10,50) and (30,20)
        // become (10,50), (30,50), (30,20).
        if (shape == Shape::Step && !runs.last().isEmpty())
            runs.last() << QPointF(pt.x(), runs.last().last().y());
        runs.last() << pt;
    }
    painter.setPen(QPen(seriesColour(shape == Shape::Combination ? 1 : 0), 2));
    for (const QList<QPointF> &run : runs) {
        if (run.isEmpty()) continue;
        if (shape == Shape::XY) {
            for (const QPointF &pt : run)
                painter.drawEllipse(pt, 3, 3);
            continue;
        }
        if (shape == Shape::Area) {
            // The fill closes on the zero line rather than the bottom edge, so negative values
            // fill upwards to it.
            QPainterPath path(QPointF(run.first().x(), yOf(0)));
            for (const QPointF &pt : run)
                path.lineTo(pt);
            path.lineTo(run.last().x(), yOf(0));
            path.closeSubpath();
            painter.fillPath(path, seriesColour(0).lighter(150));
        }
        painter.drawPolyline(run.data(), int(run.size()));
    }
}

} // namespace drav
