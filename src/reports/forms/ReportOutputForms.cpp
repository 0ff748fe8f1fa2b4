/*
 * Fills two tables of callbacks through which reports reach their windows, so a caller can ask for
 * an output without knowing the window that shows it. Installing just stores the callbacks; the
 * windows are built when one is called.
 */
#include "reports/forms/ReportOutputForms.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/wiring/Doors.h"
#include "reports/forms/ExportReportDialog.h"
#include "reports/forms/GridReportViewer.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/outputs/TextReportRenderer.h"
#include "reports/pdf/PdfColumnReport.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/formstate/NamedFormWindow.h"

#include <QApplication>

namespace drav {

// The windows of other areas this file opens by name.
[[maybe_unused]] const bool kReportOutputFormsDoors = declareNamedFormDoor("Frmmail");

void installReportOutputForms()
{
    // The table is read, changed and stored back whole, so entries not assigned here keep their
    // present callbacks.
    ReportEntries entries = reportEntries();
    entries.text = showTextReport;
    entries.exportDialog = [](ReportRequest &request, LabelColl &totals) {
        showNotices(exportReport(request, totals));
    };
    entries.pdf = [](ReportRequest &request, LabelColl &totals, bool forMail, const QString &fileName) {
        const QString path = sendPdfReport(request, totals, forMail, fileName);
        // The report mail window attaches the file just written.
        if (forMail) openNamedForm(QStringLiteral("Frmmail"), {{QStringLiteral("txtattachFile"), path}});
    };
    entries.grid = [](ReportRequest &request, LabelColl &) {
        auto *viewer = new GridReportViewer(buildGridReport(request), QApplication::activeWindow());
        // No pointer to the viewer is kept here, so closing the window has to free it.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        showOver(viewer, QApplication::activeWindow());
    };
    setReportEntries(std::move(entries));

    ExportWindows windows;
    windows.chooseExport = [](const QString &proposed) {
        // The dialog ends with this call; the lambda returns a copy of the answer, which outlives
        // it.
        ExportReportDialog dialog(proposed);
        showModal(&dialog);
        return dialog.answer();
    };
    windows.showHtml = [](const QString &caption, const QString &path) {
        auto *view = new HtmlViewForm(caption, path, QApplication::activeWindow());
        view->setAttribute(Qt::WA_DeleteOnClose);
        showOver(view, QApplication::activeWindow());
    };
    setExportWindows(std::move(windows));
}

} // namespace drav
