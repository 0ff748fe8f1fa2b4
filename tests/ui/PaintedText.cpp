/*
 * Captures the text a widget paints, so that a test can compare it with the text its caption
 * should give. The widget is rendered onto a device whose paint engine discards every shape and
 * image and keeps only strings. The expected text is worked out separately from the caption's
 * ampersands, in the same two-string form, and the two are compared without their blanks.
 */
#include "PaintedText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextItem>
#include <QWidget>
#include <climits>

namespace drav::test {

namespace {

// Keeps the text items a painter hands it and draws nothing.
class TextRecorder : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating what an engine lacks, so text reaches
    // drawTextItem as text.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    // Called once for each run of text. Runs are joined with no separator, so a line break leaves
    // no mark in the result.
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        const QString t = item.text();
        text.drawn += t;
        // The underline may come as a flag of the run or from its font, and either one counts.
        if ((item.renderFlags() & QTextItem::Underline) || item.font().underline()) text.underlined += t;
    }
    Type type() const override { return QPaintEngine::User; }

    PaintedText text;
};

// A device of the widget's size and resolution, so that fonts measure and lines break as on the screen.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget *widget) : m_widget(widget) {}
    QPaintEngine *paintEngine() const override { return &m_recorder; }
    PaintedText text() const { return m_recorder.text; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
            return m_widget->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale, so the ratio reads back as 1, in step with
            // the case above.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    const QWidget *m_widget;
    // Mutable because paintEngine() is const yet must give out an engine that can be written to.
    mutable TextRecorder m_recorder;
};

} // namespace

PaintedText paintedText(QWidget *widget)
{
    RecordingDevice device(widget);
    {
        // The inner scope ends the painter before the recorded text is read.
        QPainter painter(&device);
        // Naming only this flag drops the default DrawChildren, which keeps the text of child
        // widgets out.
        widget->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    return device.text();
}

PaintedText captionAsMeant(const QString &caption, const QWidget *shownOn)
{
    const bool underlines = shownOn->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, shownOn);
    PaintedText out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An "&" before a space or at the end marks no letter: it is read as written ("F4:Save & Print").
        if (caption[i] == u'&' && i + 1 < caption.size() && !caption[i + 1].isSpace()) {
            ++i;
            // Only the first marked letter is underlined: "&Save && E&xit" gives "Save & Exit"
            // with "S" alone.
            if (caption[i] != u'&' && underlines && out.underlined.isEmpty()) out.underlined += caption[i];
        }
        out.drawn += caption[i];
    }
    return out;
}

bool samePainting(const PaintedText &a, const PaintedText &b)
{
    // Takes its string by value, since remove() changes it. Letter case and order still count.
    const auto bare = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
    return bare(a.drawn) == bare(b.drawn) && bare(a.underlined) == bare(b.underlined);
}

} // namespace drav::test
