#include "reports/forms/PagedReportForm.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "reports/forms/PagePainter.h"
#include "reports/forms/QtPrinterBackend.h"
#include "reports/forms/ReportButton.h"
#include "reports/forms/ReportStyleForm.h"
#include "reports/forms/ViewerDialogs.h"
#include "reports/printing/PrinterService.h"
#include "reports/viewers/ViewerPrinter.h"
#include "ui/Guarded.h"
#include "ui/dialogs/WindowPlace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace drav {

// The page shown, white, at the screen's size of the paper; a click marks a text blue, a double click frames
// it.
class PagedPageView : public QWidget {
public:
    PagedPageView(PagedReportViewer &viewer, QWidget *parent) : QWidget(parent), m_viewer(viewer)
    {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        refresh();
    }
    double scale() const { return logicalDpiX() / 1440.0; }
    void refresh()
    {
        const Page &page = m_viewer.currentPage();
        setFixedSize(int(page.width * scale()) + 1, int(page.height * scale()) + 1);
        update();
    }
    // The text under a point of the view; -1 when none.
    int labelAt(const QPoint &pos) const
    {
        const Page &page = m_viewer.currentPage();
        const double x = pos.x() / scale(), y = pos.y() / scale();
        for (int i = int(page.labels.size()) - 1; i >= 0; --i) {
            const PageLabel &l = page.labels.at(i);
            if (l.visible && x >= l.left && x < l.left + l.width && y >= l.top && y < l.top + l.height)
                return i;
        }
        return -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        PagePainter::paint(painter, m_viewer.currentPage(), scale());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_viewer.markLabel(labelAt(e->position().toPoint()));
        update();
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        m_viewer.frameLabel(labelAt(e->position().toPoint()));
        update();
    }

private:
    PagedReportViewer &m_viewer;
};

namespace {

// The machine's printer through Qt: one QPrinter whose orientation and paper size the viewer sets for a job
// and puts back; the system's own default printer is never changed.
class QtViewerPrinter : public ViewerPrinter {
public:
    bool present() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
    int orientation() const override { return m_orientation; }
    bool setOrientation(int orientation) override
    {
        if (orientation != 1 && orientation != 2) return false;
        m_orientation = orientation;
        return true;
    }
    int paperSize() const override { return m_paperSize; }
    bool setPaperSize(int paperSize) override
    {
        if (!QPageSize(QPageSize::PageSizeId(paperSize)).isValid()) return false;
        m_paperSize = paperSize;
        return true;
    }
    PaperSize paper() const override
    {
        QPrinter printer(QPrinter::HighResolution);
        configure(printer);
        const QRectF r = printer.pageLayout().fullRect(QPageLayout::Point);
        return {int(r.width() * 20), int(r.height() * 20)};
    }
    bool printPage(const Page &page) override
    {
        QPrinter printer(QPrinter::HighResolution);
        configure(printer);
        printer.setDocName(printJobName());
        printer.setFullPage(true);
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        PagePainter::paint(painter, page, printer.resolution() / 1440.0, true);
        return painter.end();
    }

private:
    void configure(QPrinter &printer) const
    {
        // The viewer prints page by page, one job each: the PDF output would keep only the last page, so it
        // prints on the system's printer.
        if (PrinterBackend *backend = printerBackend())
            printer.setPrinterName(backend->pdfFile().isEmpty() ? backend->currentPrinter()
                                                                : QPrinterInfo::defaultPrinterName());
        if (m_paperSize >= 0) printer.setPageSize(QPageSize(QPageSize::PageSizeId(m_paperSize)));
        printer.setPageOrientation(m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    int m_orientation = 1;
    int m_paperSize = -1;
};

const QString kKeyHelp = QStringLiteral("Press Alt-{UP} for moving up \r\n"
                                        "Press Alt-{Down} for moving down \r\n"
                                        "Press Alt-{Left} for moving left \r\n"
                                        "Press Alt-{Right} for moving right \r\n"
                                        "Press PgUp for moving up \r\n"
                                        "Press PgDn for moving down \r\n"
                                        "Press Esc to Close ");

} // namespace

PagedReportForm::PagedReportForm(std::shared_ptr<PagedReportViewer> viewer, QWidget *parent)
    : QDialog(parent), m_viewer(std::move(viewer))
{
    setObjectName(QStringLiteral("testform"));
    setWindowTitle(QStringLiteral("Report"));
    auto *layout = new QVBoxLayout(this);
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("Frame1"));
    // The commands on two lines: on one they made the window wider than a 1024-pixel screen.
    auto *lines = new QVBoxLayout(m_bar);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    QHBoxLayout *bar = nullptr;
    const auto newLine = [&] {
        bar = new QHBoxLayout;
        bar->setSpacing(2);
        lines->addLayout(bar);
    };
    newLine();
    const struct {
        const char *name;
        const char *caption;
        void (PagedReportForm::*action)();
    } buttons[] = {
        {"Command4", "&Back", &PagedReportForm::goBack},
        {"Command2", "&Next", &PagedReportForm::goNext},
        {"Command1", "&Print Page", &PagedReportForm::printPage},
        {"Command5", "Print &All", &PagedReportForm::printAll},
        {"Command3", "E&xit", &PagedReportForm::exitReport},
        {"Command6", "&Show Printer", nullptr},
        {"Command7", "&Fonts", &PagedReportForm::fonts},
        {"srch", "&Search", &PagedReportForm::search},
        {"cmddraft", "&Dos Printing", &PagedReportForm::dosPrinting},
        {"Command9", "PDF", &PagedReportForm::pdf},
        {"cmdcustrep", "Setting", &PagedReportForm::settings},
        {"Command8", "&Fonts", &PagedReportForm::widthFactor},
    };
    // "&Search" and "&Show Printer" share Alt+S: the search is made first, so the key reaches it.
    QPushButton *search = reportButton("srch", QStringLiteral("&Search"), m_bar);
    for (const auto &b : buttons) {
        // The page's commands first, the report's tools under them.
        if (qstrcmp(b.name, "Command7") == 0) {
            bar->addStretch(1);
            newLine();
        }
        QPushButton *button =
            qstrcmp(b.name, "srch") == 0 ? search : reportButton(b.name, QString::fromUtf8(b.caption), m_bar);
        bar->addWidget(button);
        const auto action = b.action;
        if (action)
            connect(button, &QPushButton::clicked, this,
                    [this, action] { guarded([&] { (this->*action)(); }); });
        else
            connect(button, &QPushButton::clicked, this, [] {
                if (PrinterBackend *printer = printerBackend()) printer->choosePrinter();
            });
    }
    // The width factor keeps its button out of sight.
    button("Command8")->setVisible(false);
    auto *quit = new QLabel(QStringLiteral("Esc: Quit"), m_bar);
    quit->setObjectName(QStringLiteral("Labelquit"));
    auto *help = new QLabel(QStringLiteral("F1: Help"), m_bar);
    help->setObjectName(QStringLiteral("Labelhlp"));
    bar->addWidget(quit);
    bar->addWidget(help);
    bar->addStretch(1);
    layout->addWidget(m_bar);
    m_scroll = new QScrollArea(this);
    m_view = new PagedPageView(*m_viewer, m_scroll);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    // Alt with an arrow scrolls the page by 100 twips, whichever control has the focus.
    const struct {
        Qt::Key key;
        int dx, dy;
    } moves[] = {{Qt::Key_Down, 0, 1}, {Qt::Key_Up, 0, -1}, {Qt::Key_Right, 1, 0}, {Qt::Key_Left, -1, 0}};
    for (const auto &m : moves) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | m.key), this);
        const int dx = m.dx, dy = m.dy;
        connect(shortcut, &QShortcut::activated, this, [this, dx, dy] {
            const int step = int(100 * m_view->scale());
            QScrollBar *v = m_scroll->verticalScrollBar();
            QScrollBar *h = m_scroll->horizontalScrollBar();
            v->setValue(v->value() + dy * step);
            h->setValue(h->value() + dx * step);
        });
    }
    resize(1000, 700);
    refresh();
}

PagedReportForm::~PagedReportForm() = default;

QWidget *PagedReportForm::pageView() const
{
    return m_view;
}

QPushButton *PagedReportForm::button(const char *name) const
{
    return m_bar->findChild<QPushButton *>(QString::fromLatin1(name));
}

void PagedReportForm::refresh()
{
    m_view->refresh();
    setWindowTitle(QStringLiteral("Report"));
}

void PagedReportForm::goNext()
{
    const Outcome moved = m_viewer->next();
    showNotices(moved);
    if (moved.done) {
        refresh();
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void PagedReportForm::goBack()
{
    const Outcome moved = m_viewer->back();
    showNotices(moved);
    if (moved.done) {
        refresh();
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void PagedReportForm::printPage()
{
    m_bar->hide();
    m_viewer->printPage();
    m_bar->show();
    refresh();
}

void PagedReportForm::printAll()
{
    m_viewer->printAll();
    if (m_viewer->closed()) QDialog::reject();
}

void PagedReportForm::search()
{
    const QString text = askSearchText();
    m_viewer->search(text);
    refresh();
}

void PagedReportForm::fonts()
{
    const std::optional<FontChoice> choice = askFontAndSize();
    if (!choice) return; // cancelled: nothing changes
    m_viewer->setFont(choice->name, choice->size);
    refresh();
}

void PagedReportForm::widthFactor()
{
    const int old = m_viewer->report().widthMultiplier();
    const std::optional<QString> answer = inputBox(QStringLiteral("OLD FACTOR IS ") + QString::number(old) +
                                                       QStringLiteral("NEW MULTIPLY FACTOR AS "),
                                                   QString());
    m_viewer->setWidthFactor(answer ? toNumber(*answer) : 0);
    refresh();
}

void PagedReportForm::dosPrinting()
{
    const auto &entry = reportEntries().text;
    if (!entry) {
        msgBox(QStringLiteral("This report output is not available."));
        return;
    }
    ReportRequest request = m_viewer->handOverRequest();
    LabelColl totals = LabelColl::build(request.columns);
    entry(request, totals, false);
    exitReport();
}

void PagedReportForm::pdf()
{
    m_viewer->layoutAll();
    const QString path = app().appDir.isEmpty() ? appFolder() + QStringLiteral("/Report.pdf")
                                                : app().appDir + QStringLiteral("/Report.pdf");
    // The printer writes a private part file, which replaces the older file only once it is whole.
    if (!makePdfTarget(path)) return;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPartPath(path));
        printer.setFullPage(true);
        const QList<Page> &pages = m_viewer->report().pages();
        const auto sizeOf = [](const Page &p) {
            return QPageSize(QSizeF(p.width / 20.0, p.height / 20.0), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        };
        printer.setPageSize(sizeOf(pages.first()));
        QPainter painter;
        if (!painter.begin(&printer)) {
            dropPdfPart(printer);
            msgBox(QStringLiteral("The PDF file could not be written: ") + path, MsgButtons::Ok,
                   MsgIcon::Exclamation);
            return;
        }
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                printer.setPageSize(sizeOf(pages.at(i)));
                printer.newPage();
            }
            // Moved (or shrunk) in only where the page draws within the 5 mm a printer cannot print on.
            paintPageOnPrinter(painter, printer, pages.at(i), true);
        }
        painter.end();
        if (!finishPdf(printer)) return; // told
    }
    if (PrinterBackend *backend = printerBackend()) backend->openFile(path);
    exitReport();
}

void PagedReportForm::settings()
{
    exitReport();
    ReportStyleForm::openOnce();
}

void PagedReportForm::exitReport()
{
    m_viewer->close();
    QDialog::reject();
}

void PagedReportForm::reject()
{
    exitReport();
}

void PagedReportForm::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *vertical = m_scroll->verticalScrollBar();
    QScrollBar *horizontal = m_scroll->horizontalScrollBar();
    const int step = int(100 * m_view->scale());
    const bool altOnly = event->modifiers() == Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        exitReport();
        return;
    case Qt::Key_F1:
        msgBox(kKeyHelp, MsgButtons::Ok, MsgIcon::None, QString());
        return;
    case Qt::Key_PageUp:
        vertical->setValue(vertical->minimum());
        return;
    case Qt::Key_PageDown:
        vertical->setValue(vertical->maximum());
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (altOnly) {
            vertical->setValue(vertical->value() + (event->key() == Qt::Key_Down ? step : -step));
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (altOnly) {
            horizontal->setValue(horizontal->value() + (event->key() == Qt::Key_Right ? step : -step));
            return;
        }
        break;
    case Qt::Key_F9:
        if (altOnly) {
            QString fields;
            const Recordset &rs = m_viewer->report().rows();
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields += QStringLiteral(" [") + rs.field(i).name.trimmed() + QStringLiteral("] ");
            msgBox(fields);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void installPagedViewer()
{
    static QtViewerPrinter printer;
    setViewerPrinter(&printer);
    setPagedViewerWindow([](std::shared_ptr<PagedReportViewer> viewer) {
        PagedReportForm form(std::move(viewer));
        // Wholly on the screen, its title bar too, over the window the report was asked from.
        placeOver(&form, QApplication::activeWindow());
        showModal(&form);
    });
    ReportEntries entries = reportEntries();
    entries.viewer = showTestReport;
    entries.textBoxes = showTextBoxReport;
    setReportEntries(std::move(entries));
}

} // namespace drav
