/*
 * Builds two stock report windows. The first totals what was issued and received over a date range
 * and writes both figures into one grid row. The second lists items against their reorder level as
 * on a day and prints that list through a print frame. Its stored state ties screen and paper
 * together: showList keeps the lines with their date, and PrintReport prints that pair, so the
 * list has to be shown before there is anything to print.
 */
#include "reports/forms/StockMovementForm.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/format/NumberFormat.h"
#include "reports/forms/StockFormKit.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

StockMovementForm::StockMovementForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmmovement"));
    setWindowTitle(QStringLiteral("Stock Movement"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("From Date"), this));
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("zqfrom"));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("To Date"), this));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("zqto"));
    row->addWidget(m_to);
    top->addLayout(row);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // Stays hidden until preview() shows it, so the window opens with just the dates and the
    // buttons.
    m_grid->hide();
    top->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    m_preview = button(QStringLiteral("cmdpreview"), QStringLiteral("&Preview"), this);
    auto *exit = button(QStringLiteral("cmdexit"), QStringLiteral("E&xit"), this);
    buttons->addStretch();
    buttons->addWidget(m_preview);
    buttons->addWidget(exit);
    top->addLayout(buttons);
    resize(560, 260);
    new FormKeys(this);
    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    connect(m_preview, &QPushButton::clicked, this, [this] { guarded([this] { preview(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    m_from->setFocus();
}

// Lays out and clears the grid before it checks anything, so a refused range leaves headings over
// blank cells instead of the figures of an earlier run.
void StockMovementForm::preview()
{
    m_grid->show();
    m_grid->setCols(4);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    // One heading row and four rows below it; the totals go into row 1.
    m_grid->setRows(5);
    m_grid->clearCells();
    const char *heads[] = {"Issued", "Received", "Current Stock", ""};
    for (int c = 0; c < 4; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, 2000);
    }
    if (!hasItemRows()) {
        msgBox(QStringLiteral("sorry no data found"), MsgButtons::Ok);
        return;
    }
    const QDate from = m_from->value().date(), to = m_to->value().date();
    // Both dates have to be valid before they are compared. A single day is a proper range: with
    // the 5th in both boxes, to < from is false and the totals are fetched.
    if (!from.isValid() || !to.isValid() || to < from) {
        msgBox(QStringLiteral("Wrong Range"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    const StockMovementTotals t = stockMovement(from, to);
    m_grid->setTextMatrix(1, 0, plainNumber(t.issued));
    m_grid->setTextMatrix(1, 1, plainNumber(t.received));
}

ReorderLevelReportForm::ReorderLevelReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmreorrep"));
    setWindowTitle(QStringLiteral("Reorder Level Report"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Date"), this));
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqDate1"));
    row->addWidget(m_date);
    m_show = button(QStringLiteral("cmdshow"), QStringLiteral("&Show"), this);
    row->addWidget(m_show);
    row->addStretch();
    top->addLayout(row);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    m_widths = makeWidthFrame(this, QStringLiteral("Adjust Widths"),
                              {{"zq1", "Code"}, {"zq2", "Name"}, {"zq3", "Balance"}}, {}, m_widthBoxes);
    m_widths->setObjectName(QStringLiteral("Frame1"));
    top->addWidget(m_widths);
    top->addWidget(new QLabel(QStringLiteral("F5-To Adjust Widths"), this));
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    resize(640, 520);
    new FormKeys(this);
    // findChildren returns the descendants that exist now, so this loop has to follow the building
    // of the controls; a widget added later would not pass its keys through eventFilter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    m_date->setValue(QDate::currentDate());
    loadTags(this);
    // Written after loadTags, so the form opens with 15, 35 and 15 whatever that call put in these
    // boxes. The keys have to match the names given to makeWidthFrame, because QHash::value
    // returns a null pointer for an unknown key and the result is dereferenced at once.
    m_widthBoxes.value(QStringLiteral("zq1"))->setText(QStringLiteral("15"));
    m_widthBoxes.value(QStringLiteral("zq2"))->setText(QStringLiteral("35"));
    m_widthBoxes.value(QStringLiteral("zq3"))->setText(QStringLiteral("15"));
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showList(); }); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    m_date->setFocus();
}

// An invalid date returns before m_lines, m_shownDate or the grid is touched, so the earlier list
// stays on screen and can still be printed.
void ReorderLevelReportForm::showList()
{
    const QDate asOn = m_date->value().date();
    if (!asOn.isValid()) {
        msgBox(QStringLiteral("Please enter a valid date"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_lines = reorderLevelReport(asOn);
    // Kept apart from the date box, which the user may change after the list is shown; the print
    // has to carry the date its lines belong to.
    m_shownDate = asOn;
    m_grid->setCols(4);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    // Keeps one row under the heading even without lines: 0 lines give 1 + 1 = 2 rows, 12 lines
    // give 13.
    m_grid->setRows(1 + std::max<int>(1, int(m_lines.size())));
    m_grid->clearCells();
    const struct {
        const char *head;
        int width;
    } cols[] = {{"ICODE", 2500}, {"Name", 3000}, {"BALANCE", 1500}, {"Reorder", 1500}};
    for (int c = 0; c < 4; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(cols[c].head));
        m_grid->setColWidth(c, cols[c].width);
    }
    for (int i = 0; i < m_lines.size(); ++i) {
        m_grid->setTextMatrix(i + 1, 0, m_lines.at(i).code);
        m_grid->setTextMatrix(i + 1, 1, m_lines.at(i).name);
        m_grid->setTextMatrix(i + 1, 2, plainNumber(m_lines.at(i).stock));
        m_grid->setTextMatrix(i + 1, 3, plainNumber(m_lines.at(i).reorder));
    }
    if (m_lines.isEmpty()) msgBox(QStringLiteral("No data found"), MsgButtons::Ok);
}

// Prints the lines last shown without fetching them again, but reads the width boxes at the time
// of printing. The first entry of options goes to sendStockPrint; an empty list means there is
// nothing to do.
void ReorderLevelReportForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    guarded([&] {
        StockPrint p = reorderLevelPrint(m_lines, m_shownDate, widthTexts(m_widthBoxes));
        showNotices(sendStockPrint(options.first(), p, QStringLiteral("No data found"), false));
    });
}

bool ReorderLevelReportForm::eventFilter(QObject *watched, QEvent *event)
{
    // When toggleWidths reports the event as handled, returning true keeps it from the watched
    // widget.
    if (toggleWidths(event, m_widths, m_widthBoxes.value(QStringLiteral("zq1")))) return true;
    return QWidget::eventFilter(watched, event);
}

void ReorderLevelReportForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

} // namespace drav
