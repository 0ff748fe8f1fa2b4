/*
 * Draws pages of placed objects into a PDF in two passes. The first loads the pictures that can be
 * read, under names built from the page and picture index; the second draws boxes, rules, pictures
 * and labels in that order, so text lies on top. The model measures in twips from the top edge
 * while the PDF counts points from the bottom, so each vertical position is taken from the page
 * height.
 */
#include "reports/pdf/PagePdf.h"

#include "reports/pdf/BmpReader.h"
#include "reports/pdf/PdfWriter.h"
#include "reports/printing/PageModel.h"

#include <QBuffer>

namespace drav {

namespace {

const QString kFont = QStringLiteral("PgArial");
const QString kFontBold = QStringLiteral("PgArialBold");

// The writer's colour: red + 256 green + 65536 blue.
qint32 pdfColor(quint32 rgb)
{
    // Red sits in the high byte of the model's colour: 0xFF8000 becomes 255 + 128 * 256 = 33023.
    return qint32(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) * 256 + (rgb & 0xFF) * 65536);
}

float points(int twips)
{
    // A twip is a twentieth of a point: 1440 twips are 72 points, one inch.
    return float(twips) / 20.0f;
}

} // namespace

void writePagesPdf(const PageModel &model, const QString &fileName)
{
    PdfWriter pdf;
    pdf.setScaleMode(PdfUnit::Points);
    pdf.setPaperWidth(points(model.pageWidth));
    pdf.setPaperHeight(points(model.pageHeight));
    pdf.setOrientation(PdfOrientation::Portrait);
    pdf.setMargin(0);
    pdf.setTitle(QStringLiteral("Bill"));
    pdf.initFile(fileName);
    pdf.loadFont(kFont, QStringLiteral("Arial"), 0);
    pdf.loadFont(kFontBold, QStringLiteral("Arial"), 1);
    // Images are loaded before the first page; one that is not a bitmap is left out.
    QHash<QString, bool> images;
    for (int p = 0; p < model.pages.size(); ++p) {
        const Page &page = model.pages[p];
        for (int i = 0; i < page.pictures.size(); ++i) {
            // QBuffer wants an array it may change, and the page is const, hence the copy.
            QByteArray bytes = page.pictures[i].data;
            QBuffer buf(&bytes);
            buf.open(QIODevice::ReadOnly);
            pdf::BmpImage bmp;
            // The drawing pass builds the same name again; the two patterns must stay alike or the
            // picture is not found.
            const QString name = QStringLiteral("Img%1x%2").arg(p).arg(i);
            if (!pdf::readBmp(buf, bmp, 0)) continue;
            pdf.loadImageFromArray(name, bmp.pixels, bmp.palette, bmp.width, bmp.height, bmp.bits, 0);
            images.insert(name, true);
        }
    }
    const float height = points(model.pageHeight);
    for (int p = 0; p < model.pages.size(); ++p) {
        const Page &page = model.pages[p];
        pdf.beginPage();
        for (const PageBox &box : page.boxes) {
            if (box.width <= 0 || box.height <= 0) continue;
            pdf.setColorFill(pdfColor(box.fill));
            // The lower edge is passed: on a page 842 points high, a box at 2000 twips and 400
            // high gets 842 - 120 = 722.
            pdf.rectangle(points(box.left), height - points(box.top + box.height), points(box.width),
                          points(box.height), 4);
        }
        pdf.setLineWidth(0.5f);
        for (const PageRule &rule : page.rules) {
            pdf.setColorStroke(pdfColor(rule.color));
            pdf.moveTo(points(rule.x1), height - points(rule.y1));
            pdf.lineTo(points(rule.x2), height - points(rule.y2), 1);
        }
        for (int i = 0; i < page.pictures.size(); ++i) {
            const PagePicture &pic = page.pictures[i];
            const QString name = QStringLiteral("Img%1x%2").arg(p).arg(i);
            if (images.contains(name))
                pdf.drawImage(name, points(pic.left), height - points(pic.top), points(pic.width),
                              points(pic.height));
        }
        // Text takes the fill colour, which the boxes may have changed, so it is set back to
        // black.
        pdf.setColorFill(0);
        for (const PageLabel &label : page.labels) {
            if (!label.visible || label.text.isEmpty()) continue;
            const int size = label.fontSize > 0 ? label.fontSize : (page.fontSize > 0 ? page.fontSize : 10);
            // The baseline lies 0.85 of the font size below the label's top: size 10 at 1440 twips
            // on an 842 point page gives 761.5.
            const float base = height - points(label.top) - float(size) * 0.85f;
            float x = points(label.left);
            int align = 0;
            if (label.align == PageLabel::Right) {
                // The x passed is the edge or middle the text is aligned to, so it moves together
                // with align.
                x = points(label.left + label.width);
                align = 1;
            } else if (label.align == PageLabel::Centre) {
                x = points(label.left + label.width / 2);
                align = 2;
            }
            pdf.drawText(x, base, label.text, label.bold ? kFontBold : kFont, float(size), align);
        }
        pdf.endPage();
    }
    pdf.closeFile();
}

} // namespace drav
