#include "reports/forms/PageWindowForm.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/startup/PrivateFiles.h"
#include "reports/forms/DraftPreviewForm.h"
#include "reports/forms/PagePainter.h"
#include "reports/forms/PagedReportForm.h"
#include "reports/forms/PrinterReadyDialog.h"
#include "reports/forms/QtPrinterBackend.h"
#include "reports/forms/ReportButton.h"
#include "reports/printing/PrinterService.h"
#include "ui/dialogs/WindowPlace.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace drav {

namespace {

// One page on screen, white, at the screen's size of the paper.
class PageView : public QWidget {
public:
    PageView(const PageModel &model, QWidget *parent) : QWidget(parent), m_model(model)
    {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setFixedSize(int(m_model.pageWidth * scale()), int(m_model.pageHeight * scale()));
    }
    void setPage(int index)
    {
        m_index = index;
        update();
    }
    double scale() const { return logicalDpiX() / 1440.0; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_index < 0 || m_index >= m_model.pages.size()) return;
        QPainter painter(this);
        PagePainter::paint(painter, m_model.pages.at(m_index), scale());
    }

private:
    const PageModel &m_model;
    int m_index = 0;
};

bool printWithQt(const Page &page, int copies)
{
    return printPagesWithQt({page}, copies);
}

PageWindowForm::PagePrinter &pagePrinter()
{
    static PageWindowForm::PagePrinter p = printWithQt;
    return p;
}

QString noPrinterText()
{
    return QStringLiteral("No printer is added. ") + addPrinterHint();
}

bool havePrinter()
{
    PrinterBackend *printer = printerBackend();
    return printer && printer->hasPrinter();
}

} // namespace

PageWindowForm::PagePrinter PageWindowForm::setPagePrinter(PagePrinter printer)
{
    PagePrinter previous = std::move(pagePrinter());
    pagePrinter() = printer ? std::move(printer) : PagePrinter(printWithQt);
    return previous;
}

PageWindowForm::PageWindowForm(std::shared_ptr<PageModel> pages, QWidget *parent)
    : QDialog(parent), m_model(std::move(pages))
{
    setObjectName(QStringLiteral("repwin"));
    if (m_model->pages.isEmpty()) m_model->pages.append(Page{});
    auto *layout = new QVBoxLayout(this);
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("Frame1"));
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(0, 0, 0, 0);
    m_back = reportButton("Command4", QStringLiteral("&Back"), m_bar);
    m_next = reportButton("Command2", QStringLiteral("&Next"), m_bar);
    m_printPage = reportButton("Command1", QStringLiteral("&Print Page"), m_bar);
    m_printAll = reportButton("prntall", QStringLiteral("F2:Print &All"), m_bar);
    m_draft = reportButton("cmdDraft", QStringLiteral("&Draft Printing"), m_bar);
    m_draftPreview = reportButton("cmdDraftPrev", QStringLiteral("Draft Pre&view"), m_bar);
    m_setup = reportButton("Command6", QStringLiteral("Printer..."), m_bar);
    auto *copiesLabel = new QLabel(QStringLiteral("No. of Copies"), m_bar);
    copiesLabel->setObjectName(QStringLiteral("Label1"));
    m_copies = new QLineEdit(QString::number(m_model->copies), m_bar);
    m_copies->setObjectName(QStringLiteral("txtnumcopies"));
    m_copies->setMaximumWidth(50);
    m_exit = reportButton("Command3", QStringLiteral("&Exit"), m_bar);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_back, m_next, m_printPage, m_printAll, m_draft, m_draftPreview,
                                          m_setup, copiesLabel, m_copies, m_exit})
        bar->addWidget(w);
    layout->addWidget(m_bar);
    m_scroll = new QScrollArea(this);
    auto *view = new PageView(*m_model, m_scroll);
    m_view = view;
    m_scroll->setWidget(view);
    layout->addWidget(m_scroll, 1);

    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_index + 1); });
    connect(m_back, &QPushButton::clicked, this, [this] { showPage(m_index - 1); });
    connect(m_printPage, &QPushButton::clicked, this, [this] { printPage(); });
    connect(m_printAll, &QPushButton::clicked, this, &PageWindowForm::printAll);
    connect(m_draft, &QPushButton::clicked, this, &PageWindowForm::draftPrint);
    connect(m_draftPreview, &QPushButton::clicked, this, &PageWindowForm::draftPreview);
    connect(m_setup, &QPushButton::clicked, this, [] {
        if (PrinterBackend *printer = printerBackend()) printer->choosePrinter();
    });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 700);
    showPage(0);
}

PageWindowForm::~PageWindowForm() = default;

void PageWindowForm::showPage(int index)
{
    if (index < 0 || index >= m_model->pages.size()) return;
    m_index = index;
    static_cast<PageView *>(m_view)->setPage(index);
    setWindowTitle(m_model->pages.at(index).caption);
    m_next->setVisible(index + 1 < m_model->pages.size());
    m_back->setVisible(index > 0);
    m_scroll->verticalScrollBar()->setValue(0);
}

int PageWindowForm::copies() const
{
    return int(std::nearbyint(toNumber(m_copies->text())));
}

bool PageWindowForm::printOnePage(const Page &page, int count)
{
    if (count < 1) return false;
    for (;;) {
        if (pagePrinter()(page, count)) return true;
        if (msgBox(QStringLiteral("Error in communicating with Printer. Try Again "), MsgButtons::YesNo,
                   Answer::Yes, MsgIcon::Critical, QStringLiteral("Printer Error")) != Answer::Yes)
            return false;
    }
}

bool PageWindowForm::printPage()
{
    if (!havePrinter()) {
        msgBox(noPrinterText());
        return false;
    }
    // No copies print nothing, and make no PDF file.
    if (copies() < 1) return false;
    if (!printerBackend()->pdfFileForPrint()) return false; // no PDF file named for this print
    return printOnePage(m_model->pages.at(m_index), copies());
}

void PageWindowForm::printAll()
{
    if (!havePrinter()) {
        msgBox(noPrinterText());
        return;
    }
    const int count = copies();
    // The PDF output takes every page into its one file.
    if (!printerBackend()->pdfFile().isEmpty()) {
        if (count >= 1 && !printerBackend()->pdfFileForPrint()) return; // no file named: the window stays
        if (count >= 1 && !printPagesWithQt(m_model->pages, count) && !printerBackend()->failureTold())
            msgBox(QStringLiteral("Error in communicating with Printer. Try Again "), MsgButtons::Ok,
                   MsgIcon::Critical, QStringLiteral("Printer Error"));
        reject();
        return;
    }
    for (const Page &page : std::as_const(m_model->pages))
        if (!printOnePage(page, count)) break;
    reject(); // the report is done with
}

void PageWindowForm::draftPrint()
{
    const auto &choose = reportWindows().choosePrint;
    if (!choose) return;
    PrintChoice proposed;
    const std::optional<PrintChoice> choice = choose(proposed);
    if (!choice || choice->reportWindow) return;
    const QByteArray text = m_model->plainText();
    if (choice->alternateFile || choice->output.compare(QLatin1String("lpt1"), Qt::CaseInsensitive) == 0) {
        showNotices(printRawText(text, 1, false));
        return;
    }
    // Named, refused and written as the text printer writes its files: never over the program's own.
    const QString path = reportFilePath(choice->output);
    QString why = reportFileRefusal(path);
    if (why.isEmpty()) {
        const FileMade made = writePrivateFile(path, text);
        if (made) return;
        why = made.why;
    }
    msgBox(QStringLiteral("NO FILE NAME ") + why, MsgButtons::Ok, MsgIcon::Exclamation);
}

void PageWindowForm::draftPreview()
{
    if (reportWindows().showDraft) reportWindows().showDraft(m_model->plainText(), m_model->tearOff);
}

void PageWindowForm::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *vertical = m_scroll->verticalScrollBar();
    QScrollBar *horizontal = m_scroll->horizontalScrollBar();
    const auto *view = static_cast<PageView *>(m_view);
    const int small = int(100 * view->scale()), large = int(1000 * view->scale());
    const bool altOnly = event->modifiers() == Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_F2:
        printAll();
        return;
    case Qt::Key_F5:
        m_bar->setVisible(!m_bar->isVisible());
        return;
    case Qt::Key_PageDown:
        vertical->setValue(vertical->value() + large);
        return;
    case Qt::Key_PageUp:
        vertical->setValue(vertical->value() - large);
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (altOnly) {
            vertical->setValue(vertical->value() + (event->key() == Qt::Key_Down ? small : -small));
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (altOnly) {
            horizontal->setValue(horizontal->value() + (event->key() == Qt::Key_Right ? small : -small));
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void installReportForms()
{
    static QtPrinterBackend backend;
    // Installed afresh: the system's default printer, no PDF file chosen yet.
    backend = QtPrinterBackend{};
    setPrinterBackend(&backend);
    ReportWindows windows;
    windows.choosePrint = [](const PrintChoice &proposed) -> std::optional<PrintChoice> {
        PrinterReadyDialog dialog(proposed);
        showModal(&dialog);
        return dialog.choice();
    };
    windows.showDraft = [](const QByteArray &text, bool tearOff) {
        DraftPreviewForm form(text, tearOff);
        // Wholly on the screen, its title bar too, over the window the report was asked from.
        placeOver(&form, QApplication::activeWindow());
        showModal(&form);
    };
    windows.showPages = [](std::shared_ptr<PageModel> pages) {
        PageWindowForm form(std::move(pages));
        if (form.model().printAtOnce) {
            form.printAll();
        } else {
            placeOver(&form, QApplication::activeWindow());
            showModal(&form);
        }
    };
    windows.tell = showNotices;
    windows.ask = askQuestion;
    setReportWindows(std::move(windows));
    installPagedViewer();
}

} // namespace drav
