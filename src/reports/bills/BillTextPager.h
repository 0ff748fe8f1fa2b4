#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

// One part of a printed bill line: text that is printed as it stands (data already cleaned of control
// characters, with the printer codes the layout put in), or a layout template evaluated when the line is
// printed. Data never becomes a template.
struct BillSeg {
    bool isTemplate = false;
    QString text;
    int runTotalWidth = -1; // 0 or more: the running total, two decimals right-aligned in this width
};

// One line of a bill. A kept line prints as an empty line that still takes its place (pre-printed
// stationery, a hidden caption head); so does a line whose template holds the marker "@#".
struct BillLine {
    QList<BillSeg> segs;
    bool kept = false;

    static BillLine raw(const QString &text) { return BillLine{{BillSeg{false, text}}, false}; }
    static BillLine tmpl(const QString &text) { return BillLine{{BillSeg{true, text}}, false}; }
    static BillLine keptEmpty() { return BillLine{{}, true}; }
    BillLine &add(const QString &text)
    {
        segs.append(BillSeg{false, text});
        return *this;
    }
    BillLine &addTemplate(const QString &text)
    {
        segs.append(BillSeg{true, text});
        return *this;
    }
    // The total carried from the item lines printed so far, as it stands when the line prints.
    BillLine &addRunTotal(int width)
    {
        segs.append(BillSeg{false, {}, width});
        return *this;
    }
    // Blank lines of a page head are left out, as the line printer leaves them out.
    bool blank() const;
};

// The printed lines of a bill, page by page (a page ends with a line holding the form feed alone).
struct RenderedBill {
    QStringList lines;
    int pageLength = 72;
    int pages = 1;
    bool formFeedAtEnd = true;
    int tailBlankLines = 4; // written instead of the form feed
    // The bytes the text printer receives, with the end of the report.
    QByteArray bytes() const;
};

// Lays the lines of one bill out into pages the way the line printer does: top margin, page head, page foot
// at the bottom, a form feed and the next head when a page is full by lines. Templates read the values
// "pageno" and "runtot"; a running-total part shows the total as it stands.
class BillTextPager {
public:
    BillTextPager();

    void setPageLen(int lines); // only a length above 0 is taken
    void setBottomMargin(int lines) { m_bottom = lines; }
    void setTopMargin(int lines) { m_top = lines; }
    void setLeftMargin(int spaces) { m_left = spaces; }
    void setBreakPage(bool on) { m_breakPage = on; }
    void setHead(const QList<BillLine> &lines) { m_head = lines; }
    void setFoot(const QList<BillLine> &lines);
    void setRunTotal(const QString &value) { m_runTotal = value; }

    void start(); // the first page head
    void printLine(const BillLine &line, bool insideFooter = false);
    void printFooter();
    RenderedBill finish(bool formFeed, int tailBlankLines = 4);

    int pageNo() const { return m_pageNo; }
    int currentLine() const { return m_currLine; }
    int pageLength() const { return m_pageLen; }
    QString render(const BillLine &line) const;

private:
    void write(const QString &text);
    void newPage(bool withFooter);
    void printHead();

    QList<BillLine> m_head;
    QList<BillLine> m_foot;
    QStringList m_out;
    QString m_runTotal = QStringLiteral("0");
    int m_pageLen = 72;
    int m_bottom = 2;
    int m_top = 0;
    int m_left = 0;
    bool m_breakPage = true;
    bool m_inHeader = false;
    bool m_pendingLen = false;
    int m_currLine = 1;
    int m_pageNo = 1;
};

} // namespace drav
