#pragma once

#include "reports/pdf/PdfWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <functional>

namespace drav::test {

using PdfSteps = std::function<void(PdfWriter &)>;

// The clock every test document is written with: 15 March 2026, 10:20:30.
QDateTime fixedClock();

// Writes a document to `path`: `setup` before initFile, `body` after it, then closeFile.
void writePdfTo(const QString &path, const PdfSteps &body, const PdfSteps &setup = {});
// The same in a temporary file; returns its bytes.
QByteArray writePdf(const PdfSteps &body, const PdfSteps &setup = {});
// The content lines that `draw` writes on the single page of a document in the given unit.
QList<QByteArray> pageLines(const PdfSteps &draw, int unitMode = 0);
// The lines of a text split at CR LF (a lone CR stays inside its line).
QList<QByteArray> crlfLines(const QByteArray &text);
// The text of object n between its "n 0 obj" line and its "endobj" line; empty when absent.
QByteArray objectBody(const QByteArray &file, int n);
// Object numbers in the order they stand in the file.
QList<int> objectOrder(const QByteArray &file);

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
ToolRun runTool(const QString &program, const QStringList &args);

// A bottom-up Windows bitmap with a 40-byte header; `rows` are the stored rows, already padded.
QByteArray makeBmp(int width, int height, int bits, const QByteArray &palette, const QByteArray &rows);
// Sets the C and Qt locales to German (decimal comma) for its lifetime, building the C locale when the
// system lacks it.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();

private:
    QByteArray m_oldC;
    QLocale m_oldQt;
};

} // namespace drav::test
