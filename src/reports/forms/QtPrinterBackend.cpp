#include "reports/forms/QtPrinterBackend.h"

#include "core/Prompt.h"
#include "core/startup/PrivateFiles.h"
#include "reports/forms/PagePainter.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// The printers to choose from, the PDF output last; Enter takes the one under the cursor.
class PrinterChooser : public QDialog {
public:
    PrinterChooser(const QStringList &names, const QString &current)
    {
        setObjectName(QStringLiteral("cd1"));
        setWindowTitle(QStringLiteral("Set Printer"));
        auto *layout = new QVBoxLayout(this);
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("lstPrinters"));
        m_list->addItems(names);
        const QList<QListWidgetItem *> found = m_list->findItems(current, Qt::MatchFixedString);
        m_list->setCurrentRow(found.isEmpty() ? 0 : m_list->row(found.first()));
        layout->addWidget(m_list);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
        m_list->setFocus();
    }
    QString chosen() const { return m_list->currentItem() ? m_list->currentItem()->text() : QString(); }

private:
    QListWidget *m_list = nullptr;
};

// The longest page of a printer text, in lines: the PDF page is made tall enough for it.
int longestPage(const QByteArray &text)
{
    int longest = 0, lines = 0;
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith('\f')) lines = 0;
        longest = std::max(longest, ++lines);
    }
    return longest;
}

// Why a PDF file cannot be made at the path: its folder missing or not a folder, or what the system said.
QString pdfTargetProblem(const QString &path)
{
    if (const QString refusal = reportFileRefusal(path); !refusal.isEmpty()) return refusal;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists()) return QStringLiteral("The folder %1 does not exist.").arg(folder.filePath());
    if (!folder.isDir()) return QStringLiteral("%1 is not a folder.").arg(folder.filePath());
    if (QFileInfo(path).isDir()) return QStringLiteral("%1 is a folder.").arg(path);
    // The part is made empty and private first, so no one else can open it while the printer writes it.
    const FileMade made = makeEmptyPrivateFile(pdfPartPath(path));
    return made ? QString() : made.why;
}

// The file named for a part file of pdfPartPath; empty for any other file.
QString pdfOfPart(const QString &part)
{
    const QFileInfo info(part);
    const QString name = info.fileName();
    if (!name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".part.pdf"))) return {};
    return info.absolutePath() + QLatin1Char('/') + name.mid(1, name.size() - 1 - 9);
}

void sayPdfNotWritten(const QString &path, const QString &why)
{
    msgBox(QStringLiteral("The PDF file could not be written: ") + path + QStringLiteral("\n") + why +
               QStringLiteral("\nNothing was printed. The next print asks for another file."),
           MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace

QString pdfPartPath(const QString &path)
{
    const QFileInfo target(path);
    // Ends in .pdf, as the printer's PDF output wants its file named.
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part.pdf");
}

bool makePdfTarget(const QString &path)
{
    const QString problem = pdfTargetProblem(path);
    if (problem.isEmpty()) return true;
    sayPdfNotWritten(path, problem);
    return false;
}

bool finishPdf(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat) return true;
    const QString part = printer.outputFileName();
    const QString path = pdfOfPart(part);
    if (path.isEmpty()) return true;
    const FileMade made = replaceWithWrittenPdf(part, path);
    if (!made) sayPdfNotWritten(path, made.why);
    if (PrinterBackend *backend = printerBackend()) backend->setFailureTold(!made);
    return made.ok;
}

void dropPdfPart(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !pdfOfPart(printer.outputFileName()).isEmpty())
        QFile::remove(printer.outputFileName());
}

bool QtPrinterBackend::hasPrinter() const
{
    return !m_pdf.isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString QtPrinterBackend::currentPrinter() const
{
    if (!m_pdf.isEmpty()) return pdfPrinterName() + QStringLiteral(": ") + m_pdf;
    return m_name.isEmpty() ? QPrinterInfo::defaultPrinterName() : m_name;
}

bool QtPrinterBackend::selectPrinter(const QString &name)
{
    for (const QString &n : QPrinterInfo::availablePrinterNames())
        if (n.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            m_name = n;
            m_pdf.clear();
            m_named = false;
            return true;
        }
    return false;
}

void QtPrinterBackend::choosePrinter()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(pdfPrinterName());
    PrinterChooser chooser(names, m_pdf.isEmpty() ? currentPrinter() : pdfPrinterName());
    if (showModal(&chooser) != QDialog::Accepted) return;
    const QString chosen = chooser.chosen();
    if (chosen != pdfPrinterName()) {
        selectPrinter(chosen);
        return;
    }
    // The file dialog asks before it replaces a file; cancelled, the printer stays as it was.
    askPdfFile(false);
}

std::optional<QString> QtPrinterBackend::pdfFileForPrint()
{
    if (m_pdf.isEmpty()) return m_pdf;
    // A print has written the file, or it could not be made: this print names its own.
    if (!m_named && !askPdfFile(true)) return std::nullopt;
    // Made before anything is printed, so a file that cannot be made is said once, by this message alone,
    // and forgotten: the next print asks for another.
    if (!makePdfTarget(m_pdf)) {
        m_named = false;
        return std::nullopt;
    }
    return m_pdf;
}

bool QtPrinterBackend::askPdfFile(bool confirmReplace)
{
    for (;;) {
        const std::optional<QString> typed =
            askFileName({.caption = pdfPrinterName(),
                         .directory = m_pdf.isEmpty() ? reportFilePath(QStringLiteral("report.pdf")) : m_pdf,
                         .filter = QStringLiteral("PDF files (*.pdf)"),
                         .save = true,
                         .callerConfirmsOverwrite = confirmReplace});
        if (!typed || typed->trimmed().isEmpty()) return false;
        QString path = reportFilePath(typed->trimmed());
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
        if (const QString refusal = reportFileRefusal(path); !refusal.isEmpty()) {
            msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
            continue;
        }
        if (confirmReplace && QFileInfo::exists(path) &&
            msgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
                   MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
            continue;
        m_pdf = path;
        m_named = true;
        return true;
    }
}

bool QtPrinterBackend::rawJob(const QByteArray &bytes, const QString &documentName)
{
    if (!m_pdf.isEmpty()) {
        const std::shared_ptr<PageModel> pages = PageModel::fromPrinterText(bytes, longestPage(bytes));
        return printPagesWithQt(pages->pages, 1, QSizeF(pages->pageWidth, pages->pageHeight));
    }
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), currentPrinter(), QStringLiteral("-t"),
                                    documentName, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(5000)) return false;
    lp.write(bytes);
    lp.closeWriteChannel();
    return lp.waitForFinished(30000) && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

bool QtPrinterBackend::tearOffSheet()
{
    // A file has no paper to tear off.
    if (!m_pdf.isEmpty()) return true;
    QPrinter printer;
    printer.setPrinterName(currentPrinter());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.drawText(0, 0, QStringLiteral(" "));
    return painter.end();
}

QMargins QtPrinterBackend::unprintableEdges(const QSize &sheet) const
{
    if (!m_pdf.isEmpty()) return {};
    const QPrinterInfo info = QPrinterInfo::printerInfo(currentPrinter());
    if (info.isNull()) return {};
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QSizeF(sheet) / 20, QPageSize::Point));
    return unprintableEdgesOf(printer);
}

bool QtPrinterBackend::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool aimAtCurrentPrinter(QPrinter &printer)
{
    PrinterBackend *backend = printerBackend();
    if (!backend) return true;
    // The PDF file is made (or refused, after saying why) as the print names it.
    const std::optional<QString> pdf = backend->pdfFileForPrint();
    if (!pdf) return false;
    if (pdf->isEmpty()) {
        printer.setPrinterName(backend->currentPrinter());
        return true;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPartPath(*pdf));
    backend->pdfFileWritten();
    return true;
}

bool aimAtPdfFile(QPrinter &printer, const QString &path)
{
    const QString file = reportFilePath(path);
    if (!makePdfTarget(file)) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPartPath(file));
    return true;
}

QMargins unprintableEdgesOf(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat) return {};
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF least = layout.minimumMargins();
    const auto twips = [](double points) { return int(std::ceil(points * 20)); };
    return {twips(least.left()), twips(least.top()), twips(least.right()), twips(least.bottom())};
}

QRectF printablePart(const QPrinter &printer)
{
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QMargins edges = unprintableEdgesOf(printer);
    // 5 mm exactly, not the 283 twips just short of them, so that no word stands nearer the edge.
    if (edges.isNull()) {
        const double least = printer.resolution() * 5 / 25.4;
        return paper.adjusted(least, least, -least, -least);
    }
    const double perTwip = printer.resolution() / 1440.0;
    return paper.adjusted(edges.left() * perTwip, edges.top() * perTwip, -edges.right() * perTwip,
                          -edges.bottom() * perTwip);
}

void paintPageOnPrinter(QPainter &painter, const QPrinter &printer, const Page &page, bool forPrinter)
{
    const double perTwip = printer.resolution() / 1440.0;
    const QRectF room = printablePart(printer);
    const QRect box = contentBox(page);
    double shrink = 1.0;
    QPointF shift;
    if (!box.isEmpty()) {
        const QRectF drawn(box.left() * perTwip, box.top() * perTwip, box.width() * perTwip,
                           box.height() * perTwip);
        shrink = std::min({1.0, room.width() / drawn.width(), room.height() / drawn.height()});
        const QRectF shrunk(drawn.topLeft() * shrink, drawn.size() * shrink);
        // Moved in only as far as the printer needs: a page inside the printable part stays where it is.
        const auto into = [](double from, double to, double low, double high) {
            return from < low ? low - from : to > high ? high - to : 0.0;
        };
        shift = QPointF(into(shrunk.left(), shrunk.right(), room.left(), room.right()),
                        into(shrunk.top(), shrunk.bottom(), room.top(), room.bottom()));
    }
    painter.save();
    painter.translate(shift);
    PagePainter::paint(painter, page, perTwip * shrink, forPrinter);
    painter.restore();
}

bool printPagesWithQt(const QList<Page> &pages, int copies, const QSizeF &paperTwips, PagePlacement placement)
{
    if (PrinterBackend *backend = printerBackend()) backend->setFailureTold(false);
    QPrinter printer(QPrinter::HighResolution);
    if (!aimAtCurrentPrinter(printer)) return false;
    // A PDF page takes the report's own paper, a point being 20 twips.
    if (printer.outputFormat() == QPrinter::PdfFormat && !paperTwips.isEmpty())
        printer.setPageSize(QPageSize(paperTwips / 20, QPageSize::Point));
    printer.setDocName(printJobName());
    // The page's own margins place it on the sheet; the printer's are kept by paintPageOnPrinter.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        dropPdfPart(printer);
        return false;
    }
    bool first = true;
    for (const Page &page : pages)
        for (int i = 0; i < copies; ++i) {
            if (!first) printer.newPage();
            first = false;
            if (placement == PagePlacement::AsLaid)
                PagePainter::paint(painter, page, printer.resolution() / 1440.0, true);
            else
                paintPageOnPrinter(painter, printer, page);
        }
    if (!painter.end()) {
        dropPdfPart(printer);
        return false;
    }
    return finishPdf(printer);
}

QSizeF stationeryPaperTwips()
{
    QPrinter printer(QPrinter::HighResolution);
    const PrinterBackend *backend = printerBackend();
    if (backend && backend->pdfFile().isEmpty())
        printer.setPrinterName(backend->currentPrinter());
    else
        printer.setOutputFormat(QPrinter::PdfFormat);
    // As printPagesWithQt prints it: the whole sheet, from its corner.
    printer.setFullPage(true);
    return printer.paperRect(QPrinter::Point).size() * 20;
}

bool printStationery(const QList<Page> &pages, const QString &what)
{
    if (!printerAtHand()) return false;
    for (;;) {
        // The PDF output's file is named (and made) for this print; none named, nothing is printed.
        if (!printerBackend()->pdfFileForPrint()) return false;
        if (printPagesWithQt(pages, 1, {}, PagePlacement::AsLaid)) return true;
        if (printerBackend()->failureTold()) return false;
        if (msgBox(
                QStringLiteral("The printer did not take the %1: Retry to print again, or Cancel.").arg(what),
                MsgButtons::RetryCancel, Answer::Retry, MsgIcon::Exclamation) != Answer::Retry)
            return false;
    }
}

} // namespace drav
