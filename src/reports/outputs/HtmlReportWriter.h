#pragma once

#include "reports/outputs/ReportTableWriter.h"

#include <QByteArray>
#include <QSaveFile>
#include <memory>

namespace drav {

// Writes a report table as an HTML file that a browser, Word or Excel opens: one element per line, each line
// ended by CR LF, with the cell style that keeps a spreadsheet cell as text. Texts are escaped before the
// tags of bold, fonts and line breaks go in. The file replaces any earlier one only when finished.
class HtmlReportWriter : public ReportTableWriter {
public:
    // Without a path the text is only kept in memory (bytes()). Throws AppError when the file cannot be made.
    explicit HtmlReportWriter(const QString &path = {});
    ~HtmlReportWriter() override;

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

    // The pieces as the writer spells them, one line each without its line end.
    static QString alignAttr(int align);
    static QString boldTags(const QString &escapedText);
    static QString cellLine(const TableCell &cell);

private:
    void write(const QString &line);
    QString m_path;
    QByteArray m_out;
    std::unique_ptr<QSaveFile> m_file;
};

} // namespace drav
