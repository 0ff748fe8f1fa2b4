#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace drav {

// How one line is written.
struct LineOptions {
    bool printIfBlank = true;  // a blank line is written and counted
    bool callDyn = false;      // the line is a template
    bool insideFooter = false; // a footer line: counted, never breaks the page
    bool callFline = false;    // a leading format code becomes printer codes
    bool literal = false;      // written as it stands: never a template, no "@#" marker (laid out already)
};

// The page footer of a line report.
struct PageFooter {
    std::array<QString, 12> lines{};
    bool isReportFooter = false; // only the end of the report prints it
    int reportFooterLines = -1;  // lines the report footer needs
};

// The line-report interface: the printer of text reports and the page window take the same calls, so a
// producer prints a document line by line without knowing where it goes.
class LineReport {
public:
    virtual ~LineReport() = default;

    // Opens the output and prints the first page header when asked. False when the user abandoned the
    // report: nothing more is to be printed.
    virtual bool startReport(bool printHead = true, bool preview = false) = 0;
    virtual void printLine(const QString &text, const LineOptions &options = {}) = 0;
    virtual void printHead() = 0;
    // The header of a page the producer started with a form-feed line.
    virtual void printHeaderPart() = 0;
    virtual void endReport(bool printAtEnd = false) = 0;

    // Report header lines 1 to 33; lines left out are empty.
    virtual void setRepHeader(const QStringList &lines, const std::optional<QStringList> &extra = {}) = 0;
    virtual void setHeaderLine(int lineNo, const QString &text) = 0;
    virtual void replaceHeaderLine(int lineNo, const QString &text) = 0;
    virtual void setCustHeader(const QStringList &lines) = 0;
    virtual void setPageFooter(const PageFooter &footer) = 0;
    virtual void printPageFooter() = 0;

    virtual void setDynamic(bool dynamic) = 0;
    virtual QString callDynFunc(const QString &text) = 0;
    virtual void changeCollItem(const QString &name, const QString &value) = 0;

    virtual int currentLine() const = 0;
    virtual int pageNo() const = 0;
    virtual void setPageNo(int pageNo) = 0;
    // Page length in lines, and the printer's page-length code before the next written line. A length of
    // 0 or less keeps the length from the settings.
    virtual void setPageLen(int lines) = 0;
    virtual void setPrintableLines(int lines) = 0;
    virtual void setPrinterPageLen(int lines) = 0;
    virtual void setBottomMargin(int lines) = 0;
    virtual void setBreakPage(bool breakPage = true) = 0;
    // Whether the firm heading is printed on each page (documents with a heading of their own say no).
    virtual void setPrintHeader(bool on) = 0;
};

} // namespace drav
