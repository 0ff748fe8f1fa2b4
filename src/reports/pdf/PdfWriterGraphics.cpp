// Colours, line styles, paths and shapes of the PDF writer.
#include "reports/pdf/PdfWriter.h"

#include "core/AppError.h"
#include "reports/pdf/PdfFormat.h"

#include <cmath>

namespace drav {

using pdf::fmtPdfNum;

namespace {
constexpr double kArcMaxPoints = 1e6;
}

void PdfWriter::setColor(qint32 rgb, const char *greyOp, const char *rgbOp)
{
    rgb = std::max(rgb, qint32(-255)); // darker than white does not exist: below -255 is white
    if (rgb <= 0) {
        writeContent(fmtPdfNum(-rgb / 255.0, 3) + greyOp);
        return;
    }
    const auto part = [rgb](int shift) { return fmtPdfNum(double((rgb >> shift) & 0xFF) / 255.0, 3); };
    writeContent(part(0) + " " + part(8) + " " + part(16) + rgbOp);
}

void PdfWriter::setColorStroke(qint32 rgb)
{
    setColor(rgb, " G", " RG");
}

void PdfWriter::setColorFill(qint32 rgb)
{
    setColor(rgb, " g", " rg");
}

void PdfWriter::setDash(float dashOn, float dashOff)
{
    if (dashOn == 0 && dashOff == 0)
        writeContent("[ ] 0 d");
    else
        writeContent("[" + pt(dashOn) + " " + pt(dashOff) + "] 0 d");
}

void PdfWriter::setLineWidth(float w)
{
    writeContent(pt(w) + " w");
}

void PdfWriter::setLineCap(int w)
{
    if (w >= 0 && w <= 2) writeContent(QByteArray::number(w) + " J");
}

void PdfWriter::setLineJoin(int w)
{
    if (w >= 0 && w <= 2) writeContent(QByteArray::number(w) + " j");
}

void PdfWriter::setMiterLimit(float w)
{
    if (w >= 1) writeContent(fmtPdfNum(w, 3) + " M");
}

void PdfWriter::addPaintOp(int options)
{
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

void PdfWriter::moveTo(float x, float y)
{
    writeContent(pt(x) + " " + pt(y) + " m");
}

void PdfWriter::lineTo(float x, float y, int options)
{
    writeContent(pt(x) + " " + pt(y) + " l");
    addPaintOp(options);
}

void PdfWriter::curve(float x1, float y1, float x2, float y2, float x3, float y3, int options)
{
    writeContent(pt(x1) + " " + pt(y1) + " " + pt(x2) + " " + pt(y2) + " " + pt(x3) + " " + pt(y3) + " c");
    addPaintOp(options);
}

void PdfWriter::rectangle(float x, float y, float xdim, float ydim, int options, float ray)
{
    writeContent("n");
    if (ray <= 0) {
        writeContent(pt(x) + " " + pt(y) + " " + pt(xdim) + " " + pt(ydim) + " re");
    } else {
        float r = ray;
        if (xdim / 2 < r) r = xdim / 2;
        if (ydim / 2 < r) r = ydim / 2;
        const float e = float(double(r) * 0.55); // control distance of the corner curves
        const float right = x + xdim, top = y + ydim;
        moveTo(x + r, y);
        lineTo(right - r, y);
        curve(right - r + e, y, right, y + r - e, right, y + r);
        lineTo(right, top - r);
        curve(right, top - r + e, right - r + e, top, right - r, top);
        lineTo(x + r, top);
        curve(x + r - e, top, x, top - r + e, x, top - r);
        lineTo(x, y + r);
        curve(x, y + r - e, x + r - e, y, x + r, y);
    }
    addPaintOp(options);
}

void PdfWriter::drawCircle(float x, float y, float ray, int options)
{
    const auto at = [](float base, double k, float r) { return float(double(base) + k * double(r)); };
    const double k = 0.55;
    moveTo(x, at(y, -1, ray));
    curve(at(x, k, ray), at(y, -1, ray), at(x, 1, ray), at(y, -k, ray), at(x, 1, ray), y);
    curve(at(x, 1, ray), at(y, k, ray), at(x, k, ray), at(y, 1, ray), x, at(y, 1, ray));
    curve(at(x, -k, ray), at(y, 1, ray), at(x, -1, ray), at(y, k, ray), at(x, -1, ray), y);
    curve(at(x, -1, ray), at(y, -k, ray), at(x, -k, ray), at(y, -1, ray), x, at(y, -1, ray));
    addPaintOp(options);
}

void PdfWriter::arc(float x, float y, float ray, float startAngle, float endAngle, float ratio, bool pie,
                    float rotate, int quality, int options)
{
    requireStream();
    const float step = float(quality);
    // A zero step never ends, and a tiny one would write without end.
    if (quality == 0 || std::abs((double(endAngle) - startAngle) / step) > kArcMaxPoints)
        throw AppError(ErrGeneral,
                       QStringLiteral("The arc step of %1 degrees cannot be drawn.").arg(quality));
    writeContent("n");
    moveTo(x, y);
    if (options & 4) pie = true;
    const float d = 3.141592f / 180.0f;
    const float s = float(std::sin(double(-d * rotate)));
    const float c = float(std::cos(double(-d * rotate)));
    bool first = true;
    for (float a = startAngle; step > 0 ? a <= endAngle : a >= endAngle; a += step) {
        const float t = d * a;
        const float ex = ray * float(std::cos(double(t)));
        const float ey = ratio * ray * float(std::sin(double(t)));
        const float px = c * ex + s * ey;
        const float py = c * ey - s * ex;
        if (first && !pie) moveTo(x + px, y + py);
        first = false;
        lineTo(x + px, y + py, 0);
        if (a + step == a) break; // the step no longer moves the angle
    }
    if (pie) lineTo(x, y, 0);
    addPaintOp(options);
}

} // namespace drav
