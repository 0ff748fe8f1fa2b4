#pragma once

#include "reports/printing/LineReportBase.h"
#include "reports/printing/PageModel.h"

#include <memory>

namespace drav {

// The line-report interface drawn as pages for the screen: each line becomes pieces on a grid of 240 twips
// per line, a full page starts the next one with its own header, and the plain text of every line is kept
// for draft printing. At the end of the report the page window shows the pages. The page length is
// "synolpp" (65 when missing or 0), the top margin "sytop" (1 when missing).
class PageWindow : public LineReportBase {
public:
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
    void printPageFooter() override;
    int pageNo() const override { return current().pageNo; }
    void setPageNo(int pageNo) override;

    void setSkipPage(bool formFeed) { m_skipPage = formFeed; }
    // Report font size 6 to 20 for every line but the firm's name; other sizes are ignored.
    void setReportFontSize(int size);
    // The width the firm heading's address lines are centred in (0: 78); the name takes 60/78 of it.
    void setCentreForHeaderCharacters(int width) { m_centreWidth = width; }
    // A "continued" line closes every full page.
    void requireContinuedToNextPage() { m_continued = true; }
    void setCopies(int copies) { m_model->copies = copies; }
    void setTearOff(bool on) { m_model->tearOff = on; }

    std::shared_ptr<PageModel> model() const { return m_model; }

private:
    Page &current() { return m_model->pages.last(); }
    const Page &current() const { return m_model->pages.last(); }
    void drawLine(const QString &text, bool bold, int pointSize, bool underline, bool callDyn, bool callFline,
                  bool mainHeader = false, bool literal = false);
    void newPage(bool startNextPage);
    QString caption() const;

    std::shared_ptr<PageModel> m_model;
    int m_fontSize = 0;
    int m_centreWidth = 0;
    bool m_skipPage = true;
    bool m_continued = false;
    bool m_literalNext = false; // the line printLine hands on is laid out already: no template, no "@#"
};

} // namespace drav
