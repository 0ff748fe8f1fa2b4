/*
 * Holds two windows for Schedule H1: one to mark generics and items, the other to show and print
 * the register. The marking window loads all rows at once, keeps the ticks as cell text in two
 * grids and compares them with the loaded rows to find changes; saving reads the grids back into
 * the same row lists. The register window runs the register on Show, stores the lines with the
 * options used, and locks the options until Reset. Its print uses these stored lines and options
 * but takes the column widths from the boxes at the time of printing.
 */
#include "reports/forms/ScheduleH1Forms.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// The columns of both marking grids. As the layout is the same, fill, read, toggle and markAll can
// serve either grid.
enum MarkCol { ColCode = 0, ColName = 1, ColMark = 2 };

// The tick is plain cell text. The code tests only whether the cell is blank, so any other text in
// the mark column would count as marked too.
const QString kTick = QString(QChar(0x2713));
const QString kDay = QStringLiteral("dd/MMM/yyyy");

// Creates a grid with its heading row only; fill adds the data rows once the marks are loaded.
Grid *markGrid(QWidget *parent, const char *name, const QString &codeCaption, const QString &nameCaption)
{
    auto *g = new Grid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setCols(3);
    g->setRows(1);
    g->setFixedRows(1);
    g->setTextMatrix(0, ColCode, codeCaption);
    g->setTextMatrix(0, ColName, nameCaption);
    g->setTextMatrix(0, ColMark, QStringLiteral("H1 Schedule"));
    g->setColWidth(ColCode, 1500);
    g->setColWidth(ColName, 2500);
    g->setColWidth(ColMark, 1500);
    g->setColAlignment(ColMark, Qt::AlignCenter);
    return g;
}

// Auto-default is off so that Enter does not press the button when the form sits in a dialog. The
// caller adds the button to a layout.
QPushButton *plainButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- Marking ----

ScheduleH1Form::ScheduleH1Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScheduleH1"));
    setWindowTitle(QStringLiteral("Schedule H1"));
    auto *top = new QVBoxLayout(this);
    auto *grids = new QHBoxLayout;
    auto *gen = new QGroupBox(QStringLiteral("Schedule H1 Generic"), this);
    gen->setObjectName(QStringLiteral("frmGen"));
    auto *genLayout = new QVBoxLayout(gen);
    m_generics = markGrid(gen, "FGGEN", QStringLiteral("Generic Code"), QStringLiteral("Generic Name"));
    genLayout->addWidget(m_generics);
    auto *item = new QGroupBox(QStringLiteral("Schedule H1 Item"), this);
    item->setObjectName(QStringLiteral("frmItem"));
    auto *itemLayout = new QVBoxLayout(item);
    m_items = markGrid(item, "FGITEM", QStringLiteral("Item Code"), QStringLiteral("Item Name"));
    itemLayout->addWidget(m_items);
    grids->addWidget(gen);
    grids->addWidget(item);
    top->addLayout(grids, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = plainButton(this, "CmdOk", QStringLiteral("Save"));
    auto *cancel = plainButton(this, "CmdCancel", QStringLiteral("Cancel"));
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    resize(900, 600);
    new FormKeys(this);

    guarded([this] {
        // m_loaded is set before the grids are filled and stays the reference from then on: read
        // and changed match grid rows with its rows by position.
        m_loaded = loadH1Marks();
        fill(m_items, m_loaded.items);
        fill(m_generics, m_loaded.generics);
    });
    // Both grids get the same handlers. They capture g by value, because they run long after the
    // loop variable is gone.
    for (Grid *g : {m_items, m_generics}) {
        connect(g, &Grid::keyDown, this, [this, g](int key, Qt::KeyboardModifiers, bool &handled) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
            // Enter is marked as handled in every column, not just the mark column. The tick
            // changes only if the current cell is in the mark column and the row has a code.
            handled = true;
            if (g->col() == ColMark && !g->textMatrix(g->row(), ColCode).trimmed().isEmpty()) toggle(g);
        });
        connect(g, &Grid::dblClick, this, [this, g] {
            if (g->col() == ColMark) toggle(g);
        });
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int section) {
            if (section == ColMark) markAll(g);
        });
    }
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The window closes only after a successful save. When saving fails it stays open with the
        // ticks as they are, and the user can try again.
        if (save()) close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    m_generics->setFocus();
}

// Row i of the list goes to grid row i + 1, below the captions. read depends on this, so the rows
// must not be sorted or moved between the two calls.
void ScheduleH1Form::fill(Grid *grid, const QList<H1MarkRow> &rows)
{
    grid->setRedraw(false);
    grid->setRows(1 + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid->setTextMatrix(i + 1, ColCode, rows.at(i).code);
        grid->setTextMatrix(i + 1, ColName, rows.at(i).name);
        grid->setTextMatrix(i + 1, ColMark, rows.at(i).marked ? kTick : QString());
    }
    grid->setRedraw(true);
    // Puts the cursor on the first mark cell so that Enter can toggle it at once. With an empty
    // list there is no row 1 to go to.
    if (!rows.isEmpty()) grid->setCurrent(1, ColMark);
}

// Starts from a copy of the loaded rows and takes only the mark from the grid, so code, name and
// loadedMark come through unchanged. The number of rows is that of loaded, not that of the grid.
QList<H1MarkRow> ScheduleH1Form::read(Grid *grid, const QList<H1MarkRow> &loaded) const
{
    QList<H1MarkRow> rows = loaded;
    for (int i = 0; i < rows.size(); ++i)
        rows[i].marked = !grid->textMatrix(i + 1, ColMark).trimmed().isEmpty();
    return rows;
}

// Compares the current ticks with the state last loaded or saved, not with a record of clicks: a
// row ticked and then cleared again counts as unchanged.
bool ScheduleH1Form::changed() const
{
    const auto differs = [](const QList<H1MarkRow> &rows) {
        for (const H1MarkRow &r : rows)
            if (r.marked != r.loadedMark) return true;
        return false;
    };
    return differs(read(m_items, m_loaded.items)) || differs(read(m_generics, m_loaded.generics));
}

void ScheduleH1Form::toggle(Grid *grid)
{
    const int r = grid->row();
    // Row 0 holds the captions and has no mark to change.
    if (r < 1) return;
    grid->setTextMatrix(r, ColMark, grid->textMatrix(r, ColMark).trimmed().isEmpty() ? kTick : QString());
}

void ScheduleH1Form::markAll(Grid *grid)
{
    // Ticks every row unless all are ticked already; then clears them.
    bool all = true;
    // The first pass must be complete before the second one writes, as each new tick would alter
    // the answer. With two of three rows ticked, all ends false and all three get a tick; the next
    // click on the heading finds all ticked and clears them. A grid without data rows is left as
    // it is.
    for (int r = 1; r < grid->rows(); ++r)
        all = all && !grid->textMatrix(r, ColMark).isEmpty();
    for (int r = 1; r < grid->rows(); ++r)
        grid->setTextMatrix(r, ColMark, all ? QString() : kTick);
}

// Collects both lists and saves them in a single call. An exception is reported and gives false,
// with m_loaded untouched, so changed() still sees the unsaved ticks.
bool ScheduleH1Form::save()
{
    H1Marks marks;
    marks.items = read(m_items, m_loaded.items);
    marks.generics = read(m_generics, m_loaded.generics);
    try {
        saveH1Marks(marks);
    } catch (const std::exception &e) {
        msgBox(QStringLiteral("Error In Saving :- ") + QLatin1Char('\n') + QString::fromUtf8(e.what()),
               MsgButtons::Ok);
        return false;
    }
    msgBox(QStringLiteral("Updated Successfully"), MsgButtons::Ok);
    // The saved state becomes the new reference. Without setting loadedMark to the saved mark,
    // changed() would go on reporting the rows just saved as changed.
    m_loaded = marks;
    for (QList<H1MarkRow> *rows : {&m_loaded.items, &m_loaded.generics})
        for (H1MarkRow &r : *rows)
            r.loadedMark = r.marked;
    return true;
}

void ScheduleH1Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The question is asked only if something has changed, because || skips the message box
        // when changed() is false. Any answer other than Yes keeps the window open.
        if (!changed() || msgBox(QStringLiteral("Discard the changed marks?"), MsgButtons::YesNo, Answer::No,
                                 MsgIcon::Question) == Answer::Yes)
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Register ----

H1ReportForm::H1ReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmH1Report"));
    setWindowTitle(QStringLiteral("H1 Schedule Report"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("zqFdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("zqTDate"));
    row->addWidget(new QLabel(QStringLiteral("From"), this));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("To"), this));
    row->addWidget(m_to);
    auto *group = new QGroupBox(QStringLiteral("Grouping On"), this);
    group->setObjectName(QStringLiteral("frmGroup"));
    auto *g = new QHBoxLayout(group);
    m_byDate = new QRadioButton(QStringLiteral("Date Wise"), group);
    m_byDate->setObjectName(QStringLiteral("OptDate"));
    m_byItem = new QRadioButton(QStringLiteral("Item Wise"), group);
    m_byItem->setObjectName(QStringLiteral("OptItem"));
    g->addWidget(m_byDate);
    g->addWidget(m_byItem);
    row->addWidget(group);
    m_show = plainButton(this, "CmdShow", QStringLiteral("Show"));
    m_reset = plainButton(this, "CmdReset", QStringLiteral("Reset"));
    auto *cancel = plainButton(this, "CmdCancel", QStringLiteral("Cancel"));
    row->addWidget(m_show);
    row->addWidget(m_reset);
    row->addWidget(cancel);
    row->addStretch();
    top->addLayout(row);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("FG1"));
    top->addWidget(m_grid, 1);
    m_widthFrame = new QGroupBox(QStringLiteral("Adjust Column Width"), this);
    m_widthFrame->setObjectName(QStringLiteral("FWIDTH"));
    auto *w = new QGridLayout(m_widthFrame);
    // widths() reads these boxes by position, so their order must agree with the fields of
    // H1Widths. A value of 0 also takes the column out of the grid on screen, which with these
    // starting values applies to registration number, item code, batch and bill number.
    const QList<std::tuple<const char *, QString, int>> boxes{
        {"zqDate", QStringLiteral("Date"), 8},
        {"zqPatno", QStringLiteral("Registration No."), 0},
        {"zqPName", QStringLiteral("Patient Name"), 12},
        {"zqCons", QStringLiteral("Consultant Name"), 12},
        {"zqICode", QStringLiteral("Item Code"), 0},
        {"zqIName", QStringLiteral("Item Name"), 12},
        {"zqBatch", QStringLiteral("Batch No."), 0},
        {"zqBillno", QStringLiteral("Bill No."), 0},
        {"zqQty", QStringLiteral("Qty"), 5}};
    for (int i = 0; i < boxes.size(); ++i) {
        const auto &[name, caption, value] = boxes.at(i);
        QLineEdit *box = columnWidthBox(m_widthFrame, QString::number(value));
        box->setObjectName(QString::fromLatin1(name));
        // Three pairs go on a row: the box at i = 7 is in row 2, with its label in column 2 and
        // the box itself in column 3.
        w->addWidget(new QLabel(caption, m_widthFrame), i / 3, 2 * (i % 3));
        w->addWidget(box, i / 3, 2 * (i % 3) + 1);
        m_widths << box;
    }
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("F5 : Width Setting"), this);
    hint->setObjectName(QStringLiteral("lblWidth"));
    bottom->addWidget(hint);
    bottom->addStretch();
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    bottom->addWidget(m_print);
    top->addLayout(bottom);
    resize(1000, 680);
    new FormKeys(this);

    // Runs before the grouping and the dates are set, so these always open with date-wise grouping
    // and the range from yesterday to today, whatever loadTags has put into the form.
    loadTags(this);
    m_byDate->setChecked(true);
    m_to->setValue(QDate::currentDate());
    m_from->setValue(QDate::currentDate().addDays(-1));
    m_reset->setEnabled(false);
    m_grid->setRows(1);
    m_grid->setCols(10);
    m_grid->setFixedRows(1);

    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showRegister(); }); });
    connect(m_reset, &QPushButton::clicked, this, &H1ReportForm::resetRegister);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    m_from->setFocus();
}

// The cast to int drops fractions. showRegister uses the values to decide which columns to show,
// and PrintReport passes them to the report.
H1Widths H1ReportForm::widths() const
{
    const auto n = [this](int i) { return int(toNumber(m_widths.at(i)->text())); };
    return {n(0), n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8)};
}

// Reset is always the opposite of the other controls: a shown register can only be reset, and a
// new one can be run only after that.
void H1ReportForm::setOptionsEnabled(bool enabled)
{
    for (QWidget *w : QList<QWidget *>{m_from, m_to, m_byDate, m_byItem, m_show})
        w->setEnabled(enabled);
    m_reset->setEnabled(!enabled);
}

// Runs the register and fills the grid. If nothing is found it returns before any member is
// changed, so the options stay enabled.
void H1ReportForm::showRegister()
{
    H1RegisterOptions o;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.grouping = m_byItem->isChecked() ? H1Grouping::Item : H1Grouping::Date;
    QVector<H1Line> lines = runH1Register(o);
    if (lines.isEmpty()) {
        msgBox(QStringLiteral("No Data Found"), MsgButtons::Ok);
        return;
    }
    // Lines, options and flag are set together, because PrintReport uses the flag to judge whether
    // the other two are valid.
    m_lines = std::move(lines);
    m_shown = o;
    m_hasShown = true;
    const bool byDate = o.grouping == H1Grouping::Date;
    const H1Widths wd = widths();
    m_grid->setRedraw(false);
    m_grid->clearCells();
    m_grid->setCols(10);
    m_grid->setRows(1 + int(m_lines.size()));
    m_grid->setFixedRows(1);
    const QStringList captions{byDate ? QStringLiteral("Date") : QStringLiteral("Item Name"),
                               QStringLiteral("Date"),
                               QStringLiteral("Patient Name"),
                               QStringLiteral("Registration No."),
                               QStringLiteral("Consultant Name"),
                               QStringLiteral("Item Code"),
                               QStringLiteral("Item Name"),
                               QStringLiteral("Batch"),
                               QStringLiteral("Bill No."),
                               QStringLiteral("Qty")};
    // Pairs the width from the box with the width on screen for grid columns 1 to 9. The order is
    // that of the captions, where the patient name comes before the registration number, unlike in
    // the width boxes.
    const std::array<std::pair<int, int>, 9> columnWidths{{{wd.date, 2500},
                                                           {wd.patient, 2200},
                                                           {wd.regNo, 1200},
                                                           {wd.consultant, 2200},
                                                           {wd.icode, 1200},
                                                           {wd.itemName, 2200},
                                                           {wd.batch, 1500},
                                                           {wd.billNo, 1200},
                                                           {wd.qty, 800}}};
    for (int c = 0; c < 10; ++c)
        m_grid->setTextMatrix(0, c, captions.at(c));
    m_grid->setColWidth(0, byDate ? 2000 : 2500);
    // The box only decides whether a column is shown; its size on screen is fixed. An item code
    // width of 0 gives column 5 no width, while any positive value gives it 1200.
    for (int c = 1; c < 10; ++c)
        m_grid->setColWidth(c,
                            columnWidths[size_t(c - 1)].first > 0 ? columnWidths[size_t(c - 1)].second : 0);
    // Column 0 already shows the group value, so the column that repeats it is hidden: the date in
    // column 1, or the item name in column 6. This must follow the loop above, which would
    // otherwise give the column its width back.
    m_grid->setColWidth(byDate ? 1 : 6, 0);
    for (int i = 0; i < m_lines.size(); ++i) {
        const H1Line &l = m_lines.at(i);
        const QStringList cells{byDate ? fmtDate(l.date.date(), kDay) : l.itemName,
                                fmtDate(l.date, QStringLiteral("dd/MMM/yyyy hh:mm AP")),
                                l.patient,
                                l.regNo,
                                l.consultant,
                                l.icode,
                                l.itemName,
                                l.batch,
                                l.billNo,
                                fmtAmount(l.qty, {.showZero = true})};
        for (int c = 0; c < 10; ++c)
            m_grid->setTextMatrix(i + 1, c, cells.at(c));
    }
    // Column 0 carries the date or item name on each line, and merging is switched on for that
    // column.
    m_grid->setMergeCells(true);
    m_grid->setMergeCol(0, true);
    m_grid->setRedraw(true);
    setOptionsEnabled(false);
    m_grid->setFocus();
}

// The options are enabled first, since Qt does not give the focus to a disabled widget and m_from
// takes it at the end. Clearing m_hasShown stops a print until the next Show.
void H1ReportForm::resetRegister()
{
    setOptionsEnabled(true);
    m_grid->clearCells();
    m_grid->setRows(1);
    m_lines.clear();
    m_hasShown = false;
    m_from->setFocus();
}

// Uses the options of the Show that produced the lines, so the grouping printed matches them. The
// widths are read now and may differ from those used for the grid.
void H1ReportForm::PrintReport(QList<int> &options)
{
    guarded([&] {
        if (!m_hasShown) {
            msgBox(QStringLiteral("No Data Found"), MsgButtons::Ok);
            return;
        }
        RegisterReport rep = h1RegisterReport(m_lines, m_shown, widths());
        showNotices(sendRegisterReport(options.value(0), rep));
    });
}

void H1ReportForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

void H1ReportForm::keyPressEvent(QKeyEvent *event)
{
    // F5 and Escape end here; other keys go to the base class. Escape closes without a question,
    // as this window holds no unsaved marks.
    if (event->key() == Qt::Key_F5) {
        m_widthFrame->setVisible(!m_widthFrame->isVisible());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace drav
