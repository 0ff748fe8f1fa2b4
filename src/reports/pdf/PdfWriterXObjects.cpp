// Images and reusable form objects (the two kinds of XObject) of the PDF writer.
#include "reports/pdf/PdfWriter.h"

#include "core/AppError.h"
#include "reports/pdf/BmpReader.h"
#include "reports/pdf/PdfFormat.h"

namespace drav {

using pdf::fmtPdfNum;
using pdf::toCp1252;

namespace {

constexpr char CR = '\r';

QByteArray num(qint64 n)
{
    return QByteArray::number(n);
}

// True when the buffers hold every row and palette entry the dictionary will announce.
bool imageDataFits(const QByteArray &pixels, const QByteArray &palette, int width, int height, int bits,
                   bool colour)
{
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    if (width <= 0 || height <= 0) return false;
    const qint64 rowBytes = bits == 24 ? qint64(width) * (colour ? 3 : 1) : (qint64(width) * bits + 7) / 8;
    if (pixels.size() < rowBytes * height) return false;
    return bits == 24 || palette.size() >= (qint64(1) << bits) * (colour ? 3 : 1);
}

} // namespace

QByteArray PdfWriter::imageStreamData(const QByteArray &bytes) const
{
    return m_useAscii85 ? pdf::ascii85Encode(bytes) : bytes;
}

bool PdfWriter::loadImageFromBmpFile(const QString &name, const QString &fileName, int colorSpace)
{
    requireState(State::Open, "load an image inside a page");
    pdf::BmpImage image;
    if (!pdf::readBmpFile(fileName, image, colorSpace)) return false;
    loadImageFromArray(name, image.pixels, image.palette, image.width, image.height, image.bits, colorSpace);
    return true;
}

void PdfWriter::loadImageFromArray(const QString &name, const QByteArray &imgBuf, const QByteArray &imgColor,
                                   int imgWidth, int imgHeight, int imgBPP, int colorSpace)
{
    requireState(State::Open, "load an image inside a page");
    // A broken image object would spoil the whole file, so the buffers must match what is announced.
    if (!imageDataFits(imgBuf, imgColor, imgWidth, imgHeight, imgBPP, colorSpace == 0))
        throw AppError(ErrGeneral,
                       QStringLiteral("The image %1 does not match its size and colours.").arg(name));
    reserveObjects(imgBPP <= 8 ? 3 : 2);
    const QByteArray resName = toCp1252(name);
    const QByteArray space = colorSpace == 0 ? "DeviceRGB" : "DeviceGray";
    const int n = startPdfObj(0);
    QByteArray head = QByteArray("<<") + CR + "/Type /XObject" + CR + "/Subtype /Image" + CR + "/Name /" +
                      resName + CR + "/Width " + num(imgWidth) + CR + "/Height " + num(imgHeight);
    if (m_useAscii85) head += QByteArray(1, CR) + "/Filter /ASCII85Decode";
    writePdfLine(head);
    if (imgBPP == 24)
        writePdfLine("/BitsPerComponent 8" + QByteArray(1, CR) + "/ColorSpace /" + space + CR + "/Length " +
                     num(n + 1) + " 0 R");
    else
        writePdfLine("/BitsPerComponent " + num(imgBPP) + CR + "/ColorSpace [/Indexed /" + space + " " +
                     num((1 << imgBPP) - 1) + " " + num(n + 2) + " 0 R]" + CR + "/Length " + num(n + 1) +
                     " 0 R");
    const QByteArray data = imageStreamData(imgBuf);
    writePdfLine(">>" + QByteArray(1, CR) + "stream\r\n" + data + CR + "endstream");
    endPdfObj();
    m_imageResources += "/" + resName + " " + num(n) + " 0 R " + CR;
    // The length counts every byte of the data, the "~>" of ASCII85 included, or the reader would lose it.
    startPdfObj(0);
    writePdfLine(num(data.size()));
    endPdfObj();
    if (imgBPP > 8) return;
    const QByteArray palette = imageStreamData(imgColor);
    startPdfObj(0);
    writePdfLine("<<" + (m_useAscii85 ? "/Filter /ASCII85Decode" + QByteArray(1, CR) : QByteArray()) +
                 "/Length " + num(palette.size()) + " >>" + CR + "stream\r\n" + palette + CR + "endstream");
    endPdfObj();
}

void PdfWriter::drawImage(const QString &name, float destX, float destY, float imgWidth, float imgHeight)
{
    // The height is negated as a number, so any height gives a valid matrix.
    writeContent("q" + QByteArray(1, CR) + pt(imgWidth) + "  0 0 " +
                 fmtPdfNum(-pdf::toPoints(imgHeight, m_unitMode), 3) + " " + pt(destX) + " " + pt(destY) +
                 " cm" + CR + "/" + toCp1252(name) + " Do" + CR + "Q");
}

void PdfWriter::startObject(const QString &name, int options)
{
    requireState(State::Open, "start a form object inside a page");
    reserveObjects(2);
    const QByteArray resName = toCp1252(name);
    const int c = startPdfObj(0);
    writePdfLine(QByteArray("<<") + CR + "/Type /XObject" + CR + "/Subtype /Form" + CR + "/FormType 1" + CR +
                 "/Name /" + resName + CR + "/BBox [" + cropBox() + "]" + CR + "/Matrix [1 0 0 1 0 0]" + CR +
                 "/Length " + num(c + 1) + " 0 R >>" + CR + "stream");
    m_streamStart = m_pos;
    m_formResources += "/" + resName + " " + num(c) + " 0 R " + CR;
    m_formObjects.push_back({resName, options});
    m_state = State::InForm;
}

void PdfWriter::endObject()
{
    requireState(State::InForm, "end a form object that was not started");
    endStream();
}

void PdfWriter::drawObject(const QString &name)
{
    writeContent("/" + toCp1252(name) + " Do");
}

void PdfWriter::drawPageObjects()
{
    const int p = m_pageCount;
    const bool even = p % 2 == 0;
    for (const FormObject &form : m_formObjects) {
        const int o = form.drawOptions;
        const bool due = (o & 7) == 7 || (even && (o & 2)) || (!even && (o & 4) && !((o & 8) && p == 1));
        if (due) writeContent("/" + form.objName + " Do");
    }
}

} // namespace drav
