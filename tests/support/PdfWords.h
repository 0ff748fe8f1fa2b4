#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace drav::test {

// One word of a PDF as pdftotext -bbox places it, in points from the page's top left.
struct PdfWord {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// A PDF file as its readers read it: pdftotext -layout's lines and -bbox's words, with the size of the
// first page in points.
struct PdfRead {
    QStringList lines;
    QList<PdfWord> words;
    double width = 0, height = 0;

    // The lines with their blanks squeezed, empty ones left out.
    QStringList squeezedLines() const;
    // The words that do not lie wholly inside the page less the margin (points) on every side, each as
    // "text from left,top to right,bottom".
    QStringList wordsOutside(double margin) const;
};

PdfRead readPdf(const QString &path);

} // namespace drav::test
