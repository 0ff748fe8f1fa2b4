#pragma once

#include "reports/printing/LineReport.h"
#include "reports/printing/PrinterService.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace drav {

// The printer of text reports for dot-matrix printers. Lines are laid out into pages of a fixed number of
// lines with a header on every page and room for footer lines; a page break is a form-feed line. The whole
// text is kept and handed over at the end: to the current printer as one raw job, to a file, to the draft
// preview or to the page window, as the printer-ready dialog chose. Cancelling the dialog abandons the
// report: no file, no job.
class TextLinePrinter : public LineReport {
public:
    // Reads the page length ("synolpp", 72), the top and left margins and the firm heading.
    TextLinePrinter();
    ~TextLinePrinter() override;

    bool startReport(bool printHead = true, bool preview = false) override;
    void printLine(const QString &text, const LineOptions &options = {}) override;
    void printHead() override;
    void printHeaderPart() override;
    void endReport(bool printAtEnd = false) override;

    void setRepHeader(const QStringList &lines, const std::optional<QStringList> &extra = {}) override;
    void setHeaderLine(int lineNo, const QString &text) override;
    void replaceHeaderLine(int lineNo, const QString &text) override;
    void setCustHeader(const QStringList &lines) override;
    void setPageFooter(const PageFooter &footer) override;
    void printPageFooter() override;

    void setDynamic(bool dynamic) override { m_dynamic = dynamic; }
    QString callDynFunc(const QString &text) override;
    void changeCollItem(const QString &name, const QString &value) override;

    int currentLine() const override { return m_currLine; }
    int pageNo() const override { return m_pageNo; }
    void setPageNo(int pageNo) override;
    void setPageLen(int lines) override;
    void setPrintableLines(int lines) override;
    void setPrinterPageLen(int lines) override;
    void setBottomMargin(int lines) override { m_bottomMargin = lines; }
    void setBreakPage(bool breakPage = true) override { m_breakPage = breakPage; }
    void setPrintHeader(bool on) override { m_printHeader = on; }

    // Settings a producer may change before it starts.
    void setTopMargin(int lines) { m_top = lines; }
    void setLeftMargin(int spaces) { m_left = spaces; }
    void setCopies(int copies) { m_copies = copies; }
    void setTearOff(bool on) { m_tearOff = on; }
    // Ends the report with a form feed, or with that many blank lines.
    void setSkipPage(bool formFeed, int blankLines = 4);
    void setExtraLines(const QString &line1, const QString &line2);
    // The last page is filled with blank lines and gets the page footer at its bottom.
    void setFooterOnLastPage(bool on) { m_footerOnLastPage = on; }

    int pageLength() const { return m_pageLen; }
    // The text as the printer receives it, so far.
    const QByteArray &bytes() const { return m_out; }
    // The choice the printer-ready dialog made (the proposal before it ran).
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
    std::unique_ptr<QFile> m_file;
    PrintChoice m_choice;
    bool m_preview = false;
    bool m_started = false;
    bool m_abandoned = false;

    QHash<QString, QString> m_values; // template values, keys in small letters
    QStringList m_valueKeys;          // as first stored
    bool m_dynamic = false;
    bool m_breakPage = true;
    bool m_inHeader = false;
    bool m_pendingPageLen = false;
    int m_printerPageLen = 0;
    int m_pageLen = 72;
    int m_bottomMargin = 2;
    int m_top = 0;
    int m_left = 0;
    int m_copies = 1;
    bool m_tearOff = false;
    bool m_skipPage = true;
    int m_skipLines = 4;
    bool m_printHeader = true;
    bool m_customHead = false;
    std::array<QString, 4> m_headLines{};
    std::array<QString, 33> m_repLines{};
    std::optional<QStringList> m_repExtra;
    std::array<QString, 25> m_custLines{};
    QString m_extraLine1, m_extraLine2;
    bool m_hasPageFooter = false;
    int m_pageFooterLines = 0;
    std::array<QString, 12> m_footer{};
    bool m_reportFooter = false;
    int m_reportFooterLines = -1;
    bool m_footerOnLastPage = false;
    int m_pageNo = 1;
    int m_currLine = 1;
};

} // namespace drav
