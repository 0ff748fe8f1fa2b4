#pragma once

#include "core/OutcomePrompt.h"
#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/printing/PrinterService.h"
#include "reports/viewers/PagedReportViewer.h"
#include "reports/viewers/ViewerPrinter.h"
#include "support/DbTest.h"

#include <QList>
#include <QString>

namespace drav::test {

// A printer that keeps its own orientation and paper size as a real one does and records every page.
class RecordingViewerPrinter : public ViewerPrinter {
public:
    struct Job {
        int pageNo;
        int orientation;
        int paperSize;
    };
    bool isPresent = true;
    int orient = 1;
    int paperCode = 9;
    int failuresLeft = 0; // the next jobs that fail
    QList<Job> jobs;
    QList<int> orientationAfterJob; // read back after each job's scope ended, by the test

    bool present() const override { return isPresent; }
    int orientation() const override { return orient; }
    bool setOrientation(int o) override
    {
        orient = o;
        return true;
    }
    int paperSize() const override { return paperCode; }
    bool setPaperSize(int p) override
    {
        paperCode = p;
        return true;
    }
    PaperSize paper() const override
    {
        return orient == 2 ? PaperSize{15840, 11520} : PaperSize{11520, 15840};
    }
    bool printPage(const Page &page) override;
};

// Installs the printer (or none) for one test and puts the previous one back.
class ViewerPrinterScope {
public:
    explicit ViewerPrinterScope(ViewerPrinter *printer) : m_previous(setViewerPrinter(printer)) {}
    ~ViewerPrinterScope() { setViewerPrinter(m_previous); }

private:
    ViewerPrinter *m_previous;
};

// The printing's messages and questions answered through the prompt service, as the report forms install
// them.
class PrintingTalkScope {
public:
    PrintingTalkScope()
    {
        ReportWindows windows = reportWindows();
        windows.tell = showNotices;
        windows.ask = askQuestion;
        m_previous = setReportWindows(std::move(windows));
    }
    ~PrintingTalkScope() { setReportWindows(std::move(m_previous)); }

private:
    ReportWindows m_previous;
};

// A fresh database with the style table and a table of report rows, the firm heading and margins in the
// settings, and no printer.
class ViewerDbTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts a row of rvrows; a null QVariant stores NULL.
    void insertRow(const QString &code, const QVariant &name, const QString &grp, const QString &sub,
                   const QVariant &amt, const QVariant &qty = {}, const QVariant &vdate = {},
                   const QVariant &note = {});
    // n rows "R001"... with amounts 1..n.
    void insertNumbered(int n, const QString &grp = QString());
    Recordset rows(const QString &orderBy = QStringLiteral("code"));
    // A request over the rows with the columns given.
    ReportRequest request(Recordset &rs, const PrnColumns &cols);
    std::shared_ptr<PagedReportViewer> open(ReportRequest &q, const ReportStyle &style = {});

    ViewerPrinterScope noPrinter{nullptr};
    PrintingTalkScope printingTalk;
};

// The labels of a page that hold the text, trimmed.
QList<PageLabel> labelsWith(const Page &page, const QString &text);
// The first label of a page whose text begins with the text (trimmed); fails when none.
const PageLabel *labelStarting(const Page &page, const QString &text);
// Every trimmed text of the page, in placing order.
QStringList texts(const Page &page);

} // namespace drav::test
