#pragma once

#include "reports/printing/LineReportBase.h"
#include "reports/printing/PrinterService.h"

#include <QByteArray>
#include <QSaveFile>
#include <memory>

namespace drav {

// The printer of text reports for dot-matrix printers. Lines are laid out into pages of a fixed number of
// lines ("synolpp", 72) with a header on every page and room for footer lines; a page break is a form-feed
// line. The whole text is kept and handed over at the end: to the current printer as one raw job, to a
// file, to the draft preview or to the page window, as the printer-ready dialog chose. Cancelling the dialog
// abandons the report: no file, no job.
class TextLinePrinter : public LineReportBase {
public:
    TextLinePrinter();
    ~TextLinePrinter() override;

    bool startReport(bool printHead = true, bool preview = false) override;
    void printLine(const QString &text, const LineOptions &options = {}) override;
    void printHead() override;
    void printHeaderPart() override;
    void endReport(bool printAtEnd = false) override;
    void printPageFooter() override;
    int pageNo() const override { return m_pageNo; }
    void setPageNo(int pageNo) override;

    void setCopies(int copies) { m_copies = copies; }
    void setTearOff(bool on) { m_tearOff = on; }
    // Ends the report with a form feed, or with that many blank lines.
    void setSkipPage(bool formFeed, int blankLines = 4);
    void setExtraLines(const QString &line1, const QString &line2);

    // The text as the printer receives it, so far.
    const QByteArray &bytes() const { return m_out; }
    // The choice the printer-ready dialog made.
    const PrintChoice &choice() const { return m_choice; }
    bool abandoned() const { return m_abandoned; }

private:
    enum class Source { Line, AsIs };
    void writeLine(const QString &text, const LineOptions &options, Source source);
    bool inRange() const;
    void newPage(bool withFooter);
    bool chooseOutput();
    bool openOutput();
    void deliver();

    QByteArray m_out;
    std::unique_ptr<QSaveFile> m_file; // private; replaces an older file only once the report is whole
    PrintChoice m_choice;
    bool m_preview = false;
    bool m_started = false;
    bool m_abandoned = false;
    bool m_inHeader = false;
    int m_copies = 1;
    bool m_tearOff = false;
    bool m_skipPage = true;
    int m_skipLines = 4;
    QString m_extraLine1, m_extraLine2;
    int m_pageNo = 1;
};

} // namespace drav
