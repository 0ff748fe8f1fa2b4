/*
 * Keeps two process-wide hooks, the printer backend and the callbacks of the report windows,
 * through which report code reaches printers and dialogs. The wrappers around the callbacks have a
 * fixed result for one that is not installed, so the logic also runs without windows. Raw printing
 * sends its jobs to the backend and returns the result as an outcome, leaving it to the caller to
 * tell. Other functions turn typed names and settings into paths, margins and message texts.
 */
#include "reports/printing/PrinterService.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace drav {

namespace {

PrinterBackend *g_backend = nullptr;

// Built on the first call, so the door declared below and other static initialisers can reach it
// in whatever order they run.
ReportWindows &windows()
{
    static ReportWindows w;
    return w;
}

// Follows links for a file that exists; one that does not exist has no canonical path, so its
// cleaned absolute path is used. Both sides of a comparison must pass through here.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

} // namespace

PrinterBackend *setPrinterBackend(PrinterBackend *backend)
{
    PrinterBackend *previous = g_backend;
    g_backend = backend;
    return previous;
}

PrinterBackend *printerBackend()
{
    return g_backend;
}

// The whole set is exchanged: a callback left empty in the replacement is gone, not kept from
// before. Installing the returned set again restores it.
ReportWindows setReportWindows(ReportWindows replacement)
{
    ReportWindows previous = std::move(windows());
    windows() = std::move(replacement);
    return previous;
}

// The constant exists for its initialiser, which declares the door at program start. The callbacks
// are looked at when the check runs, and one missing makes it false.
[[maybe_unused]] const bool kReportWindowsDoor = declareDoor("ReportWindows", [] {
    return bool(windows().choosePrint) && bool(windows().showDraft) && bool(windows().showPages) &&
           bool(windows().tell) && bool(windows().ask);
});

const ReportWindows &reportWindows()
{
    return windows();
}

void tellPrinting(const Outcome &outcome)
{
    // An outcome without notices is dropped, so callers can pass on a print's result without
    // testing it first.
    if (!outcome.notices.isEmpty() && windows().tell) windows().tell(outcome);
}

Answer askPrinting(const Question &question)
{
    // Cancel ends the retry loops; Retry as the default would keep them asking forever when no
    // window is installed.
    return windows().ask ? windows().ask(question) : Answer::Cancel;
}

QString evaluateLayoutText(const QString &text, const Recordset *fields, DynFunc &functions,
                           const Recordset *billHeads)
{
    const QString evaluated = calcFormula(text, fields, functions, billHeads);
    Outcome said;
    said.notices = functions.takeNotices();
    tellPrinting(said);
    return evaluated;
}

PageSettings pageSettings()
{
    PageSettings s;
    s.top = int(std::lround(toNumber(settingText(QStringLiteral("sytop")))));
    s.left = int(std::lround(toNumber(settingText(QStringLiteral("syleft")))));
    for (int i = 0; i < 4; ++i)
        s.headLines[size_t(i)] = settingText(QStringLiteral("syhead%1").arg(i + 1)).trimmed();
    return s;
}

QString reportFilePath(const QString &typed)
{
    const QString name = typed.trimmed();
    if (QDir::isAbsolutePath(name)) return QDir::cleanPath(name);
    // An empty name resolves to the application folder itself, which reportFileRefusal then turns
    // down as a folder.
    return QDir::cleanPath(QDir(appFolder()).absoluteFilePath(name));
}

QString reportFileRefusal(const QString &path)
{
    // Paths are compared resolved, so a link to a protected file is refused too; the messages
    // still quote the path as given.
    const QString target = canonical(path);
    if (QFileInfo(target).isDir())
        return QStringLiteral("\"%1\" is a folder. Please give a file name.").arg(path);
    const QDir home(appFolder());
    QStringList kept = {home.absoluteFilePath(QString::fromLatin1(kConnFileName)),
                        home.absoluteFilePath(QString::fromLatin1(kHospConnFileName)),
                        home.absoluteFilePath(QString::fromLatin1(kExportConnFileName)),
                        home.absoluteFilePath(QStringLiteral("dravolin.ini")),
                        home.absoluteFilePath(QStringLiteral("dravolin.db")),
                        home.absoluteFilePath(QStringLiteral("Error.txt")),
                        home.absoluteFilePath(QStringLiteral("Query.txt"))};
    if (!app().errLogPath.isEmpty()) kept << app().errLogPath;
    if (!app().qryLogPath.isEmpty()) kept << app().qryLogPath;
    if (app().conn && app().conn->connSpec().kind == DbKind::Sqlite) kept << app().conn->connSpec().text;
    for (const QString &file : kept) {
        const QString c = canonical(file);
        // Case is ignored, so DRAVOLIN.INI counts as dravolin.ini even where the file system tells
        // them apart. While a connection is set, dravolin.db-wal is refused as well, because it
        // begins with a kept path and a hyphen.
        if (c.compare(target, Qt::CaseInsensitive) == 0 ||
            // SQLite's journal and write-ahead files belong to the database too
            (app().conn && target.startsWith(c + QLatin1Char('-'), Qt::CaseInsensitive)))
            return QStringLiteral("\"%1\" is one of the program's own files. Please choose another file.")
                .arg(path);
    }
    return {};
}

QString printJobName()
{
    return app().progId + QStringLiteral("..Report");
}

QString pdfPrinterName()
{
    return QStringLiteral("Print to File (PDF)");
}

QString addPrinterHint(PdfOutput pdf)
{
    const QString add = QStringLiteral(
        "To add a printer, open the system's printer settings (or CUPS at http://localhost:631)");
    const QString choose = QStringLiteral("; to save the pages as a PDF file, ");
    const QString asPrinter = QStringLiteral("\"") + pdfPrinterName() + QStringLiteral("\" as the printer");
    switch (pdf) {
    case PdfOutput::NotOffered:
        return add + QLatin1Char('.');
    case PdfOutput::OnRetry:
        return add + choose + QStringLiteral("press Retry and choose ") + asPrinter + QLatin1Char('.');
    case PdfOutput::InPrintDialog:
        return add + choose + QStringLiteral("choose ") + asPrinter + QStringLiteral(" in the print dialog.");
    case PdfOutput::Offered:
        break;
    }
    return add + choose + QStringLiteral("choose ") + asPrinter +
           QStringLiteral(" (Set Printer, or the window's Printer... button).");
}

QString noPrinterInstalledText(PdfOutput pdf)
{
    return QStringLiteral("No printer is installed. ") + addPrinterHint(pdf);
}

bool printerAtHand()
{
    for (;;) {
        PrinterBackend *printer = printerBackend();
        if (printer && printer->hasPrinter()) return true;
        const Answer answer =
            askPrinting(Question{QStringLiteral("retryoutput"), noPrinterInstalledText(PdfOutput::OnRetry),
                                 MsgButtons::RetryCancel, MsgIcon::Exclamation});
        // With no backend there is no dialog to offer, so even Retry ends the loop.
        if (answer != Answer::Retry || !printer) return false;
        printer->choosePrinter();
    }
}

QString printerErrorText()
{
    return QStringLiteral("There is some error in Communicating with Printer. Please set the default printer "
                          "to Print. Error Description The printer did not take the job.");
}

QMargins leastMargins(const QSize &sheet)
{
    const PrinterBackend *printer = printerBackend();
    if (printer && printer->hasPrinter() && printer->pdfFile().isEmpty()) {
        // isNull holds only when all four edges are zero: a printer that reports 0, 240, 0, 240
        // gets exactly that, and its zero sides are not raised to 5 mm.
        const QMargins edges = printer->unprintableEdges(sheet);
        if (!edges.isNull()) return edges;
    }
    return {kLeastMargin, kLeastMargin, kLeastMargin, kLeastMargin};
}

Outcome printRawText(const QByteArray &text, int copies, bool tearOff)
{
    PrinterBackend *printer = printerBackend();
    if (!printer || !printer->hasPrinter())
        return Outcome::refused(QStringLiteral("The Printer Name you typed wasn't recognized. ") +
                                addPrinterHint());
    // The PDF output takes every copy into its one file, each from a page of its own (a form feed on a line
    // of its own ends a page).
    if (!printer->pdfFile().isEmpty()) {
        if (!printer->pdfFileForPrint()) return Outcome{}; // no file named: nothing printed, nothing to say
        QByteArray copy = text;
        // The order matters: text ending in a bare form feed first gets CR LF and then already
        // ends a page, so no second feed is added. The text A for two copies becomes A, CR LF,
        // form feed, CR LF, twice over.
        if (!copy.endsWith("\r\n")) copy += "\r\n";
        if (!copy.endsWith("\f\r\n")) copy += "\f\r\n";
        if (!printer->rawJob(copy.repeated(std::max(1, copies)), printJobName()))
            return printer->failureTold() ? Outcome{} : Outcome::refused(printerErrorText());
        return Outcome{.done = true};
    }
    bool ok = true;
    for (int copy = 1; copy <= std::max(1, copies); ++copy) {
        // The job stands left of && so that it is sent even after an earlier copy failed; one
        // failure makes the whole print refused.
        ok = printer->rawJob(text, printJobName()) && ok;
        if (copy == 1 && tearOff) printer->tearOffSheet();
    }
    if (!ok) return Outcome::refused(printerErrorText());
    return Outcome{.done = true};
}

} // namespace drav
