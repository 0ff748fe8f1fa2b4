#pragma once

#include "reports/printing/LineReport.h"
#include "reports/viewers/PageModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace drav {

// The line-report interface drawn as pages for the screen: each line becomes pieces on a grid of 240 twips
// per line, a full page starts the next one with its own header, and the plain text of every line is kept
// for draft printing. At the end of the report the page window shows the pages.
class PageWindow : public LineReport {
public:
    // Reads the page length ("synolpp"; 65 when missing or 0), the top margin ("sytop", 1 when missing)
    // and the left margin ("syleft").
    PageWindow();
    ~PageWindow() override;

    bool startReport(bool printHead = true, bool preview = false) override;
    void printLine(const QString &text, const LineOptions &options = {}) override;
    // A line with the look of its own: bold, size in points, underlined; startNextPage gives a page begun by
    // this line its header.
    void printStyledLine(const QString &text, bool bold, int pointSize, bool underline,
                         bool printIfBlank = true, bool startNextPage = true);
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
    int pageNo() const override { return current().pageNo; }
    void setPageNo(int pageNo) override;
    void setPageLen(int lines) override;
    void setPrintableLines(int lines) override;
    void setPrinterPageLen(int lines) override;
    void setBottomMargin(int lines) override { m_bottomMargin = lines; }
    void setBreakPage(bool breakPage = true) override { m_breakPage = breakPage; }
    void setPrintHeader(bool on) override { m_printHeader = on; }

    void setTopMargin(int lines) { m_top = lines; }
    void setLeftMargin(int spaces) { m_left = spaces; }
    void setSkipPage(bool formFeed) { m_skipPage = formFeed; }
    // Report font size 6 to 20 for every line but the firm's name; other sizes are ignored.
    void setReportFontSize(int size);
    void setFooterOnLastPage(bool on) { m_footerOnLastPage = on; }
    // The width the firm heading's address lines are centred in (0: 78); the name takes 60/78 of it.
    void setCentreForHeaderCharacters(int width) { m_centreWidth = width; }
    // A "continued" line closes every full page.
    void requireContinuedToNextPage() { m_continued = true; }
    void setCopies(int copies) { m_model->copies = copies; }
    void setTearOff(bool on) { m_model->tearOff = on; }

    int pageLength() const { return m_pageLen; }
    std::shared_ptr<PageModel> model() const { return m_model; }

private:
    Page &current() { return m_model->pages.last(); }
    const Page &current() const { return m_model->pages.last(); }
    void drawLine(const QString &text, bool bold, int pointSize, bool underline, bool callDyn, bool callFline,
                  bool mainHeader = false);
    void newPage(bool startNextPage);
    QString caption() const;

    std::shared_ptr<PageModel> m_model;
    QHash<QString, QString> m_values;
    QStringList m_valueKeys;
    bool m_dynamic = false;
    bool m_breakPage = true;
    bool m_pendingPageLen = false;
    int m_printerPageLen = 0;
    int m_pageLen = 65;
    int m_bottomMargin = 2;
    int m_top = 1;
    int m_left = 0;
    int m_fontSize = 0;
    int m_centreWidth = 0;
    bool m_skipPage = true;
    bool m_continued = false;
    bool m_printHeader = true;
    bool m_customHead = false;
    std::array<QString, 4> m_headLines{};
    std::array<QString, 33> m_repLines{};
    std::optional<QStringList> m_repExtra;
    std::array<QString, 25> m_custLines{};
    bool m_hasPageFooter = false;
    int m_pageFooterLines = 0;
    std::array<QString, 12> m_footer{};
    bool m_reportFooter = false;
    bool m_footerOnLastPage = false;
    int m_currLine = 1;
};

} // namespace drav
