/*
 * Shows a laid-out bill page by page and sends its pages to a printer, a PDF or an exported file.
 * The form holds the page model in m_view, the canvas draws one page of it, and showPage keeps
 * page number, canvas and buttons in step. Refresh and Print All only record a choice in m_after
 * and close the dialog; the viewer installed at the end reads it and starts the work. Printing
 * from the window and printing without it meet in paintBillPages, so both follow the same paper
 * and drawing rules.
 */
#include "reports/forms/BillPageForm.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "reports/forms/PagePainter.h"
#include "reports/forms/QtPrinterBackend.h"
#include "reports/forms/ReportButton.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"
#include "ui/Guarded.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace drav {

namespace {

// Draws one page of the bill at three quarters of its size.
class BillCanvas : public QWidget {
public:
    // Keeps only a reference, so the model has to stay in place for as long as the canvas can be
    // painted.
    BillCanvas(const PageModel &model, QWidget *parent) : QWidget(parent), m_model(model) { setPage(0); }
    void setPage(int index)
    {
        m_index = index;
        // At a scale of 0.05 a page width of 8391 comes to 419.55, cut to 419; the added pixel
        // makes 420, so the cut does not lose the right and bottom edges.
        setFixedSize(int(m_model.pageWidth * kScale) + 1, int(m_model.pageHeight * kScale) + 1);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // An index past the last page leaves a plain white sheet.
        if (m_index < m_model.pages.size()) PagePainter::paint(painter, m_model.pages.at(m_index), kScale);
    }

private:
    // 96 pixels and 1440 twips to the inch, times three quarters, make 0.05 pixel for each twip.
    static constexpr double kScale = 96.0 / 1440.0 * 0.75;
    const PageModel &m_model;
    int m_index = 0;
};

// The bill's pages on the printer, the whole sheet of the bill's own paper.
Outcome paintBillPages(QPrinter &printer, const PageModel &pages, const QString &jobName)
{
    // Paper, orientation and full page are set before the painter begins, because begin() opens
    // the first page with the settings in force then.
    printer.setDocName(jobName);
    // The width picks the paper: 8391 still gives A5, 8392 gives A4.
    printer.setPageSize(pages.pageWidth <= 8391 ? QPageSize(QPageSize::A5) : QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the corner of the sheet instead of the printable area, so positions count
    // from the edge of the paper.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        dropPdfPart(printer);
        return Outcome::refused(printerErrorText(), MsgIcon::Critical);
    }
    // The layout kept the least margins; a printer whose own edges are wider moves or shrinks the page to
    // fit.
    for (int i = 0; i < pages.pages.size(); ++i) {
        // begin() has already opened the first page, so a new one is started only between pages:
        // two pages take one newPage(), with no blank sheet before or after.
        if (i > 0) printer.newPage();
        paintPageOnPrinter(painter, printer, pages.pages.at(i), true);
    }
    // Ended by hand rather than by the destructor, because the result tells whether the job went
    // through and is needed before finishPdf.
    if (!painter.end()) {
        dropPdfPart(printer);
        return Outcome::refused(printerErrorText(), MsgIcon::Critical);
    }
    // Told already when the file could not be written whole.
    return finishPdf(printer) ? Outcome{.done = true} : Outcome{};
}

// The way without a dialog, installed below as the bill page printer: it prints on whatever
// aimAtCurrentPrinter sets up.
Outcome printWithQt(const PageModel &pages, const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!aimAtCurrentPrinter(printer)) return Outcome{}; // no file named, or told why already
    return paintBillPages(printer, pages, jobName);
}

} // namespace

BillPageForm::BillPageForm(BillPageView view, QWidget *parent) : QDialog(parent), m_view(std::move(view))
{
    const bool a5 = m_view.kind == BillPageKind::A5;
    setObjectName(a5 ? QStringLiteral("frmcrytsalA5") : QStringLiteral("frmcrystalbill"));
    setWindowTitle(a5 ? QStringLiteral("Crystal A5 Bill") : QStringLiteral("Bill Print..."));
    // A bill without pages still gets one blank page, so showPage(0) finds a page and sets the
    // Next and Back buttons.
    if (m_view.pages && m_view.pages->pages.isEmpty()) m_view.pages->pages.append(Page{});
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *hint1 = new QLabel(QStringLiteral("F5 TO PRINT"), this);
    hint1->setObjectName(QStringLiteral("Label1"));
    auto *hint2 = new QLabel(QStringLiteral("F6 TO EXIT"), this);
    hint2->setObjectName(QStringLiteral("Label2"));
    auto *noteLabel = new QLabel(QStringLiteral("Copy Note"), this);
    noteLabel->setObjectName(QStringLiteral("Label5"));
    m_notes = new QComboBox(this);
    m_notes->setObjectName(QStringLiteral("Combo1"));
    // Editable so that a note outside the list can be typed, and so that setCurrentText below
    // shows a note the list lacks.
    m_notes->setEditable(true);
    m_notes->addItems(m_view.notes);
    m_notes->setCurrentText(m_view.note);
    m_refresh = reportButton("Command3", QStringLiteral("&Refresh"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{hint1, hint2, noteLabel, m_notes, m_refresh})
        top->addWidget(w);
    top->addStretch(1);
    layout->addLayout(top);
    auto *bar = new QHBoxLayout;
    m_back = reportButton("cmdBack", QStringLiteral("&Back"), this);
    m_next = reportButton("cmdNext", QStringLiteral("&Next"), this);
    m_print = reportButton("Command1", QStringLiteral("&Print"), this);
    m_printAll = reportButton("Command4", QStringLiteral("Print Al&l"), this);
    m_exit = reportButton("Command2", QStringLiteral("E&xit"), this);
    m_export = new QComboBox(this);
    m_export->setObjectName(QStringLiteral("Combo2"));
    m_export->addItems({QStringLiteral("Save as HTML"), QStringLiteral("Save as Word File")});
    // No format is preselected, and exportChosen does nothing until one is picked.
    m_export->setCurrentIndex(-1);
    m_go = reportButton("Command5", QStringLiteral("&Go"), this);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_back, m_next, m_print, m_printAll, m_exit, m_export, m_go})
        bar->addWidget(w);
    bar->addStretch(1);
    layout->addLayout(bar);
    m_scroll = new QScrollArea(this);
    m_canvas = new BillCanvas(*m_view.pages, m_scroll);
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);

    connect(m_refresh, &QPushButton::clicked, this, [this] {
        // Set before accept() closes the dialog, so the installed viewer finds it when showModal
        // returns.
        m_after = After::Refresh;
        accept();
    });
    connect(m_printAll, &QPushButton::clicked, this, [this] {
        m_after = After::PrintAll;
        accept();
    });
    connect(m_print, &QPushButton::clicked, this, [this] { guarded([this] { print(); }); });
    connect(m_go, &QPushButton::clicked, this, [this] { guarded([this] { exportChosen(); }); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_index + 1); });
    connect(m_back, &QPushButton::clicked, this, [this] { showPage(m_index - 1); });
    // F5 and F6 work whichever control has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    resize(1000, 720);
    showPage(0);
    m_notes->setFocus();
}

BillPageForm::~BillPageForm() = default;

QString BillPageForm::copyNote() const
{
    return m_notes->currentText();
}

// Ignores a page out of range, so the buttons and page keys can pass m_index plus or minus one
// unchecked. Of three pages, index 0 turns Back off and index 2 turns Next off.
void BillPageForm::showPage(int index)
{
    if (!m_view.pages || index < 0 || index >= m_view.pages->pages.size()) return;
    m_index = index;
    static_cast<BillCanvas *>(m_canvas)->setPage(index);
    m_next->setEnabled(index + 1 < m_view.pages->pages.size());
    m_back->setEnabled(index > 0);
}

void BillPageForm::print()
{
    // Print and F5 print with the print dialog: the printer is chosen first, and a cancelled dialog prints
    // nothing. The dialog's printer is the one printed on, its PDF output too.
    PrinterBackend *backend = printerBackend();
    QPrinter chosen(QPrinter::HighResolution);
    // The dialog starts from what the backend has set: its PDF file if one is named, otherwise its
    // current printer. With neither, Qt's own default stays.
    if (backend && !backend->pdfFile().isEmpty()) {
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(backend->pdfFile());
    } else if (backend && !backend->currentPrinter().isEmpty()) {
        chosen.setPrinterName(backend->currentPrinter());
    }
    QPrintDialog dialog(&chosen, this);
    if (showModal(&dialog) != QDialog::Accepted) return;
    const QString jobName = QStringLiteral("Bill %1").arg(m_view.billNo);
    const bool toPdf = chosen.outputFormat() == QPrinter::PdfFormat;
    // Neither a printer nor a file: Qt's printer without any printer installed.
    if (toPdf ? chosen.outputFileName().trimmed().isEmpty() : chosen.printerName().isEmpty()) {
        msgBox(noPrinterInstalledText(PdfOutput::InPrintDialog), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (toPdf) {
        // The file was named in the dialog, which asked before replacing one.
        if (aimAtPdfFile(chosen, chosen.outputFileName()))
            showNotices(paintBillPages(chosen, *m_view.pages, jobName));
        return;
    }
    // The printer picked is passed on to the backend as its selection; PDF output has returned
    // above and leaves that selection alone.
    if (backend) backend->selectPrinter(chosen.printerName());
    showNotices(paintBillPages(chosen, *m_view.pages, jobName));
}

void BillPageForm::exportChosen()
{
    // The index follows the order of addItems in the constructor: 0 is HTML, 1 is Word, -1 is no
    // choice yet.
    const int choice = m_export->currentIndex();
    if (choice < 0) return;
    const QString path = exportBillPages(*m_view.pages, choice == 1);
    msgBox(QStringLiteral("saved to ") + path);
}

// Catches F5 and F6 before the focused control can keep them for itself. Returning true ends the
// event here; passed on and left unused by the control, it would reach keyPressEvent and print a
// second time.
bool BillPageForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F5) {
            guarded([this] { print(); });
            return true;
        }
        if (key == Qt::Key_F6) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gets the keys the controls leave unused and those pressed with the focus on the dialog itself.
// Esc falls through to QDialog, which rejects, so m_after stays at Nothing and the viewer starts
// no further work.
void BillPageForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        guarded([this] { print(); });
        return;
    case Qt::Key_F6:
        reject();
        return;
    case Qt::Key_PageDown:
        showPage(m_index + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_index - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the button that has the focus and never closes the window by itself.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget())) b->click();
        // Returning here keeps Enter from QDialog, which would click its default button even with
        // the focus in the note box.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void installBillPageForms()
{
    setBillPagePrinter(printWithQt);
    setBillPageViewer([](const BillPageView &view) {
        // The form takes its own copy of the view, so the view passed in can still be used once
        // the dialog has closed.
        BillPageForm form(view);
        showModal(&form);
        // Refresh sends the text now in the note box through showBillPage, while Print All uses
        // the note list the view came with, so a note only typed into the box is not among those
        // copies.
        if (form.after() == BillPageForm::After::Refresh)
            showBillPage(showNotices, view.kind, view.billNo, view.tc, true, form.copyNote());
        else if (form.after() == BillPageForm::After::PrintAll)
            printBillCopies(showNotices, view.kind, view.billNo, view.tc, view.notes);
    });
}

} // namespace drav
