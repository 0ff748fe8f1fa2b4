#pragma once

#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/printing/PageModel.h"
#include "reports/viewers/ReportStyle.h"

#include <QHash>
#include <memory>

namespace drav {

// A column report laid out as pages of placed labels, rules and boxes, one page at a time from one shared
// cursor over the rows. Every page repeats the firm heading, the report heading and the column captions;
// the rows follow with their group headers, the sub totals at group changes, and on the last page the
// totals, the grand total and the footer lines (which continue on a further page when they do not fit).
// Units are twips; a line is 250 twips.
class PagedReport {
public:
    // The request's rows are copied, so the report outlives the caller's recordset.
    PagedReport(const ReportRequest &request, LabelColl totals, const ReportStyle &style);

    // Lays out the page after the last one; false when the report is complete already.
    bool layoutNextPage();
    // Lays out every page still to come.
    void layoutAll();
    bool complete() const { return m_complete; }

    std::shared_ptr<PageModel> model() const { return m_model; }
    const QList<Page> &pages() const { return m_model->pages; }
    QList<Page> &pages() { return m_model->pages; }
    const ReportRequest &request() const { return m_request; }
    Recordset &rows() { return m_rs; }
    LabelColl &totals() { return m_totals; }

    // Layout units: twips per character of a column's length, height of one label.
    int widthMultiplier() const { return m_wdthmul; }
    void setWdthmul(int value) { m_wdthmul = value; }
    int heightMultiplier() const { return m_htmultfactor; }
    int repLeft() const { return m_repLeft; }
    double repTop() const { return m_repTop; }
    // Lays the first page out as text boxes (the text-box viewer); call before the first page.
    void setTextBoxFirstPage(bool on) { m_textBoxFirst = on; }
    // The serial number of the last detail row placed.
    long long lastSerial() const { return m_psno; }

private:
    friend class PageRun;
    friend class TextBoxRun;
    QString cachedLookup(const ReportColumn &col, const QString &key);
    void layoutTextBoxPage(Page &page);
    // The page number at the report's right edge ("Lab") and its caption "Page:" before it ("Lab1").
    static void addPageNumber(Page &page, int reportWidth, PageLabel::Align captionAlign);
    // A label of the page with its place, size, text, alignment and weight.
    static PageLabel &addLabel(Page &page, int left, int top, int width, int height, const QString &text,
                               int align, bool bold);
    int pageSettingsLeft() const { return m_leftChars; }

    ReportRequest m_request;
    Recordset m_rs;
    LabelColl m_totals;
    ReportStyle m_style;
    std::shared_ptr<PageModel> m_model;

    int m_wdthmul = 110;
    int m_htmultfactor = 230;
    int m_repLeft = 0;
    double m_repTop = 0;
    int m_rtAlign = 0;
    QString m_fontName;
    int m_fontSize = 9;
    std::array<QString, 3> m_firmHead{};
    bool m_runDate = false;
    int m_leftChars = 0;
    bool m_textBoxFirst = false;

    // Carried from page to page.
    long long m_psno = 0;
    QString m_dbfld;  // main group value in progress, trimmed and in capitals
    QString m_tmpGrp; // sub-group value in progress
    QStringList m_footers;
    int m_lastFooter = 0;
    bool m_footerBreak = false; // the end-of-report block is placed; only footer lines remain
    int m_pageWidth = 0;        // fixed by the first page once it widened itself
    int m_pageHeight = 0;
    bool m_complete = false;
    QHash<QString, QString> m_lookups;
};

} // namespace drav
