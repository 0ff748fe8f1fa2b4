#pragma once

#include "reports/printing/LineReport.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace drav {

// What every line report keeps besides its lines, whatever draws them: the report and custom header lines,
// the page footer, the template values its lines read ("pageno" among them), the page length with the
// printer's page-length code, and the margins.
class LineReportBase : public LineReport {
public:
    // `pageLength` is the length when the setting "synolpp" holds 0 or less; the margins are the page
    // settings'; `customLines` is how many custom header lines the report takes.
    LineReportBase(int pageLength, int customLines);

    void setRepHeader(const QStringList &lines, const std::optional<QStringList> &extra = {}) override;
    void setHeaderLine(int lineNo, const QString &text) override;
    void replaceHeaderLine(int lineNo, const QString &text) override;
    void setCustHeader(const QStringList &lines) override;
    void setPageFooter(const PageFooter &footer) override;

    void setDynamic(bool dynamic) override { m_dynamic = dynamic; }
    QString callDynFunc(const QString &text) override;
    void changeCollItem(const QString &name, const QString &value) override;

    int currentLine() const override { return m_currLine; }
    void setPageLen(int lines) override;
    void setPrintableLines(int lines) override;
    void setPrinterPageLen(int lines) override;
    void setBottomMargin(int lines) override { m_bottomMargin = lines; }
    void setBreakPage(bool breakPage = true) override { m_breakPage = breakPage; }
    void setPrintHeader(bool on) override { m_printHeader = on; }

    void setTopMargin(int lines) { m_top = lines; }
    void setLeftMargin(int spaces) { m_left = spaces; }
    // The last page is filled with blank lines and gets the page footer at its bottom.
    void setFooterOnLastPage(bool on) { m_footerOnLastPage = on; }
    int pageLength() const { return m_pageLen; }

protected:
    // The report header lines and the extra ones that are not blank, in order.
    QStringList headerBlock() const;
    // The custom header lines that are not blank; none unless set.
    QStringList customLines() const;
    // The footer lines that are not blank.
    QStringList footerLines() const;
    // The printer's page-length code when one is pending (and no longer pending); empty otherwise.
    QString takePageLengthCode();
    // The line on which the last page's footer starts when the report ends.
    int lastFooterLine() const { return m_pageLen - m_bottomMargin - m_pageFooterLines; }
    bool wantsLastPageFooter() const { return m_footerOnLastPage && (m_hasPageFooter || m_reportFooter); }

    std::array<QString, 33> m_repLines{};
    std::array<QString, 4> m_headLines{};
    bool m_dynamic = false;
    bool m_breakPage = true;
    bool m_printHeader = true;
    bool m_hasPageFooter = false;
    int m_pageFooterLines = 0;
    bool m_reportFooter = false;
    bool m_footerOnLastPage = false;
    bool m_pendingPageLen = false;
    int m_pageLen = 72;
    int m_bottomMargin = 2;
    int m_top = 0;
    int m_left = 0;
    int m_currLine = 1;

private:
    std::optional<QStringList> m_repExtra;
    QStringList m_custLines;
    int m_custCount = 25;
    bool m_customHead = false;
    std::array<QString, 12> m_footer{};
    int m_printerPageLen = 0;
    QHash<QString, QString> m_values; // keys in small letters
    QStringList m_valueKeys;          // as first stored
};

} // namespace drav
