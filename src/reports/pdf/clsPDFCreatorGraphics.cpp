// Colours, line styles, paths and shapes of the PDF writer.
#include "reports/pdf/clsPDFCreator.h"

#include "core/AppError.h"
#include "reports/pdf/PdfFormat.h"

#include <cmath>

namespace drav {

using pdf::fmtPdfNum;

namespace {
constexpr double kArcMaxPoints = 1e6;
}

// Zero takes the grey branch, so the three-part operator is left to positive values, with red in
// the lowest byte. 33023 is 0x80FF: red 255, green 128, blue 0, written as 1, 0.502 and 0. For
// grey, -51 gives 51 / 255 = 0.2.
void clsPDFCreator::setColor(qint32 rgb, const char *greyOp, const char *rgbOp)
{
    rgb = std::max(rgb, qint32(-255)); // darker than white does not exist: below -255 is white
    if (rgb <= 0) {
        writeContent(fmtPdfNum(-rgb / 255.0, 3) + greyOp);
        return;
    }
    const auto part = [rgb](int shift) { return fmtPdfNum(double((rgb >> shift) & 0xFF) / 255.0, 3); };
    writeContent(part(0) + " " + part(8) + " " + part(16) + rgbOp);
}

void clsPDFCreator::SetColorStroke(qint32 rgb)
{
    setColor(rgb, " G", " RG");
}

void clsPDFCreator::SetColorFill(qint32 rgb)
{
    setColor(rgb, " g", " rg");
}

void clsPDFCreator::SetDash(float dashOn, float dashOff)
{
    // PDF does not allow a dash array of zeros alone; the empty array stands for a solid line.
    if (dashOn == 0 && dashOff == 0)
        writeContent("[ ] 0 d");
    else
        writeContent("[" + pt(dashOn) + " " + pt(dashOff) + "] 0 d");
}

void clsPDFCreator::SetLineWidth(float w)
{
    writeContent(pt(w) + " w");
}

void clsPDFCreator::SetLineCap(int w)
{
    // Another value writes nothing, so the cap in force stays.
    if (w >= 0 && w <= 2) writeContent(QByteArray::number(w) + " J");
}

void clsPDFCreator::SetLineJoin(int w)
{
    if (w >= 0 && w <= 2) writeContent(QByteArray::number(w) + " j");
}

void clsPDFCreator::SetMiterLimit(float w)
{
    // The miter limit is a ratio, not a length, so pt does not convert it; PDF wants at least 1.
    if (w >= 1) writeContent(fmtPdfNum(w, 3) + " M");
}

void clsPDFCreator::addPaintOp(int options)
{
    // Filling closes open subpaths by itself, so 6 comes out as f, like 4. 3 gives h, then S. With
    // 0 nothing is written and the path stays open for further segments.
    const int o = options & 7;
    if (o == 7) {
        writeContent("b");
    } else if ((o & 5) == 5) {
        writeContent("B");
    } else if (o & 4) {
        writeContent("f");
    } else {
        if (o & 2) writeContent("h");
        if (o & 1) writeContent("S");
    }
}

void clsPDFCreator::MoveTo(float x, float y)
{
    writeContent(pt(x) + " " + pt(y) + " m");
}

void clsPDFCreator::LineTo(float x, float y, int options)
{
    writeContent(pt(x) + " " + pt(y) + " l");
    addPaintOp(options);
}

void clsPDFCreator::Curve(float x1, float y1, float x2, float y2, float x3, float y3, int options)
{
    writeContent(pt(x1) + " " + pt(y1) + " " + pt(x2) + " " + pt(y2) + " " + pt(x3) + " " + pt(y3) + " c");
    addPaintOp(options);
}

void clsPDFCreator::Rectangle(float x, float y, float xdim, float ydim, int options, float ray)
{
    // Drops a path begun earlier and not yet painted, so the operator at the end paints the
    // rectangle alone.
    writeContent("n");
    if (ray <= 0) {
        writeContent(pt(x) + " " + pt(y) + " " + pt(xdim) + " " + pt(ydim) + " re");
    } else {
        float r = ray;
        // A radius above half a side would make neighbouring corners overlap. A 100 by 20
        // rectangle at 0, 0 with ray 15 gets r = 10 and e = 5.5; its first corner runs from 90, 0
        // by way of 95.5, 0 and 100, 4.5 to 100, 10.
        if (xdim / 2 < r) r = xdim / 2;
        if (ydim / 2 < r) r = ydim / 2;
        const float e = float(double(r) * 0.55); // control distance of the corner curves
        const float right = x + xdim, top = y + ydim;
        MoveTo(x + r, y);
        LineTo(right - r, y);
        Curve(right - r + e, y, right, y + r - e, right, y + r);
        LineTo(right, top - r);
        Curve(right, top - r + e, right - r + e, top, right - r, top);
        LineTo(x + r, top);
        Curve(x + r - e, top, x, top - r + e, x, top - r);
        LineTo(x, y + r);
        Curve(x, y + r - e, x + r - e, y, x + r, y);
    }
    addPaintOp(options);
}

void clsPDFCreator::DrawCircle(float x, float y, float ray, int options)
{
    const auto at = [](float base, double k, float r) { return float(double(base) + k * double(r)); };
    const double k = 0.55;
    // Starts at the lowest point and goes by the right, the top and the left. Unlike Rectangle it
    // writes no n first, so a path still unpainted is painted with the circle.
    MoveTo(x, at(y, -1, ray));
    Curve(at(x, k, ray), at(y, -1, ray), at(x, 1, ray), at(y, -k, ray), at(x, 1, ray), y);
    Curve(at(x, 1, ray), at(y, k, ray), at(x, k, ray), at(y, 1, ray), x, at(y, 1, ray));
    Curve(at(x, -k, ray), at(y, 1, ray), at(x, -1, ray), at(y, k, ray), at(x, -1, ray), y);
    Curve(at(x, -1, ray), at(y, -k, ray), at(x, -k, ray), at(y, -1, ray), x, at(y, -1, ray));
    addPaintOp(options);
}

void clsPDFCreator::Arc(float x, float y, float ray, float startAngle, float endAngle, float ratio, bool pie,
                        float rotate, int quality, int options)
{
    requireStream();
    const float step = float(quality);
    // A zero step never ends, and a tiny one would write without end.
    if (quality == 0 || std::abs((double(endAngle) - startAngle) / step) > kArcMaxPoints)
        throw AppError(ErrGeneral,
                       QStringLiteral("The arc step of %1 degrees cannot be drawn.").arg(quality));
    writeContent("n");
    MoveTo(x, y);
    // A filled arc is drawn as a sector, with the centre on its outline.
    if (options & 4) pie = true;
    const float d = 3.141592f / 180.0f;
    const float s = float(std::sin(double(-d * rotate)));
    const float c = float(std::cos(double(-d * rotate)));
    bool first = true;
    // The points stop at the last step not past endAngle: 0 to 90 by 30 gives 0, 30, 60 and 90. A
    // negative step counts down.
    for (float a = startAngle; step > 0 ? a <= endAngle : a >= endAngle; a += step) {
        const float t = d * a;
        const float ex = ray * float(std::cos(double(t)));
        const float ey = ratio * ray * float(std::sin(double(t)));
        // Turns the point anticlockwise by rotate about the centre, after ratio has scaled its
        // height.
        const float px = c * ex + s * ey;
        const float py = c * ey - s * ex;
        // Moves the start from the centre to the arc itself, so no radius is drawn.
        if (first && !pie) MoveTo(x + px, y + py);
        first = false;
        LineTo(x + px, y + py, 0);
        if (a + step == a) break; // the step no longer moves the angle
    }
    if (pie) LineTo(x, y, 0);
    addPaintOp(options);
}

} // namespace drav
