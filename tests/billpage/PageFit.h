#pragma once

#include "reports/printing/PageModel.h"
#include "support/PdfWords.h"

#include <QMargins>
#include <QStringList>

namespace drav::test {

// The width a label's text takes when drawn in its font (Arial's metrics, the font the bill pages name), in
// twips.
int drawnWidth(const PageLabel &label);

// What is wrong with a laid-out page, one line per fault, naming the labels by their texts:
// - a text wider than its box (it would be cut), or a box lower than its font;
// - a text, rule, box or picture not wholly inside the page's printable part, the page less the margins (in
//   twips) that a printer cannot print in;
// - two boxes that overlap (one field drawn over another), or a text that a vertical rule runs through.
// Empty labels are not counted: nothing of them is drawn.
QStringList pageFitFaults(const Page &page, const QMargins &margins);

// The pages as the bill printer prints them into a PDF file at the path (the whole A4 or A5 sheet, the page's
// twips at the printer's resolution), read back by pdftotext.
PdfRead printedBill(const PageModel &pages, const QString &path);

} // namespace drav::test
