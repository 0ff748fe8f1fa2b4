#pragma once

#include "PostingFixture.h"
#include "reports/documents/DocumentOutput.h"
#include "reports/printing/PageModel.h"
#include "reports/viewers/ViewerPrinter.h"

#include <QStringList>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
// Failures show the texts, one line each.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &lines, std::ostream *os)
{
    for (const QString &line : lines)
        *os << "\n  [" << line.toStdString() << ']';
}
QT_END_NAMESPACE

namespace drav::test {

// The printer codes of a text shown as <B> and </B>, <W> and </W>, <C> and </C>.
QString showCodes(QString text);

// What the documents asked of their outputs, in order: "top N", "pagelen N", "start", "end", and every
// printed line as "T|text" (printed as a template) or "L|text".
struct OutputLog {
    QStringList calls;
    QList<bool> previews;
    // The printed lines alone, their printer codes shown.
    QStringList lines() const;
};

// A line-report output that records instead of printing.
class RecordingOutput : public LineReportBase {
public:
    explicit RecordingOutput(std::shared_ptr<OutputLog> log);
    bool startReport(bool printHead = true, bool preview = false) override;
    void printLine(const QString &text, const LineOptions &options = {}) override;
    void printHead() override {}
    void printHeaderPart() override {}
    void endReport(bool printAtEnd = false) override;
    void printPageFooter() override {}
    int pageNo() const override { return 1; }
    void setPageNo(int) override {}
    void setPageLen(int lines) override;

private:
    std::shared_ptr<OutputLog> m_log;
};

// The posting tables, ledgers with and without address, the printer codes and the currency settings, and
// every document going to a recording output.
class DocTest : public PostingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A page layout row.
    void addLayout(const QString &code, const QString &printType, int hide = 0, int top = 0, int pageLen = 0,
                   const QStringList &heads = {}, const QStringList &foots = {});
    // One `accounts` line.
    void addLine(const QString &vcode, const QString &drcr, const QString &acode, double amt,
                 const QString &refno = {}, const QString &narr = {},
                 const QString &tc = QStringLiteral("JV"), const QString &rectno = {},
                 const QString &billno = {});

    std::shared_ptr<OutputLog> log = std::make_shared<OutputLog>();

private:
    DocumentOutputMaker m_previousMaker;
};

// A printer that keeps the pages it is given.
class RecordingViewerPrinter : public ViewerPrinter {
public:
    QList<Page> pages;
    bool present() const override { return true; }
    int orientation() const override { return 1; }
    bool setOrientation(int) override { return true; }
    int paperSize() const override { return 9; }
    bool setPaperSize(int) override { return true; }
    PaperSize paper() const override { return {11906, 16838}; }
    bool printPage(const Page &page) override
    {
        pages << page;
        return true;
    }
};

// A manager, with the document windows registered for the voucher forms' calls.
class ManagerDocTest : public DocTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace drav::test
