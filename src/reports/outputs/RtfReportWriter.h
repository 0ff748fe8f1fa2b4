#pragma once

#include "reports/outputs/ReportTableWriter.h"

#include <QByteArray>
#include <QSaveFile>
#include <memory>

namespace drav {

// Writes a report table as a Rich Text file that Word opens: paragraphs for the headings and footers, and
// every table row with its own row definition (cell right edges summed from the left, in twips), so readers
// show an aligned table. Bold markers become bold text; other characters are escaped. The file replaces any
// earlier one only when finished.
class RtfReportWriter : public ReportTableWriter {
public:
    // Without a path the text is only kept in memory (bytes()). Throws AppError when the file cannot be made.
    explicit RtfReportWriter(const QString &path = {});
    ~RtfReportWriter() override;

    void paraStart(int align) override;
    void endPara() override;
    void printLine(const QString &text, int fontSize, bool lineBreak = false) override;
    void tableStart(const QList<int> &columnChars) override;
    void tableEnd() override;
    void rowStart() override;
    void rowEnd() override;
    void cell(const TableCell &cell) override;
    void finish() override;

    const QByteArray &bytes() const { return m_out; }
    // A text as RTF: "\", "{" and "}" escaped, characters beyond ASCII as \u, bold markers as \b.
    static QString rtfText(const QString &text);

private:
    void write(const QString &line);
    QString m_path;
    QByteArray m_out;
    std::unique_ptr<QSaveFile> m_file;
    QList<int> m_twips; // width of each column
    QList<TableCell> m_cells;
};

} // namespace drav
