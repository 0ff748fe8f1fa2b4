/*
 * Lets the user choose which fields of a master to print, with their widths, order, group, range
 * and filters, then previews or prints the result. The field list and the selection share one
 * seven-column layout, so choosing a field copies a whole row from fgmain to fgmaintr. request()
 * gathers the state of the grids, combos and conditions; runReport() opens the rows for it and
 * fills the preview, and PrintReport() adds headings and columns and sends the report. The build
 * steps depend on widgets made by earlier ones, so their order in the constructor matters.
 */
#include "masters/forms/MasterReportDesigner.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/formstate/ColumnReportSender.h"
#include "masters/master/MasterFields.h"
#include "ui/Guarded.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace drav {

namespace {

// Must equal the number of Col entries and the length of the header and width lists given to
// layoutGrid(), which reads them with at().
constexpr int kCells = 7;
// Columns of both fgmain and fgmaintr. Most have width 0 and are not seen, yet they carry the
// data: ColName is what the queries use, while ColCaption is what the user reads.
enum Col {
    ColName = 0,
    ColCaption = 1,
    ColSize = 2,
    ColType = 3,
    ColStatus = 4,
    ColTotal = 5,
    ColDesired = 6
};

// Leaves the grid with its headings and one blank data row, not with none. The code that adds rows
// counts on that blank row 1 and fills it first.
void layoutGrid(Grid *g, const QStringList &headers, const QList<int> &widths)
{
    g->setRedraw(false);
    g->clearCells();
    g->setCols(kCells);
    g->setFixedRows(1);
    g->setRows(2);
    for (int c = 0; c < kCells; ++c) {
        g->setTextMatrix(0, c, headers.at(c));
        g->setColWidth(c, widths.at(c));
    }
    g->setRedraw(true);
}

QPushButton *button(const QString &name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Keeps a field's length within 5 to 20, with 10 for an unknown length of 0: 40 gives 20, 12 stays
// 12 and 3 gives 5. The test for 0 must stand before the one for less than 5, or 0 would give 5.
int designerPrintWidth(int lenc)
{
    if (lenc > 20) return 20;
    if (lenc == 0) return 10;
    return lenc < 5 ? 5 : lenc;
}

MasterReportDesigner::MasterReportDesigner(const MasterDef &def, const QString &selectQuery, Connection &conn,
                                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_def(def), m_selquery(selectQuery), m_conn(conn)
{
    setObjectName(QStringLiteral("frmdbformPrint"));
    setWindowTitle(QStringLiteral("VUN Master Report Designer"));
    auto *box = new QVBoxLayout(this);
    if (!def.formcaption.trimmed().isEmpty()) {
        auto *heading = new QLabel(QStringLiteral(" Report Generation On ") + def.formcaption, this);
        heading->setObjectName(QStringLiteral("lblmastercaptionname"));
        box->addWidget(heading);
    }
    // Made in the order the Tab key walks them.
    buildFieldLists(box);
    // Makes the empty group boxes and their buttons; buildClauseFrames() and buildFilterFrame()
    // then fill the boxes, and placeClauseFrames() hides them and connects the buttons.
    buildClauseRow(box);
    buildClauseFrames();
    buildFilterFrame();
    placeClauseFrames();
    buildPrintRow(box);
    // Needs the order combo from buildClauseFrames(), as it may preset the default order there.
    fillFieldList();
    wireFieldLists();
    new FormKeys(this);
    resize(900, 680);
}

// The master's fields and the selection, side by side, with the commands between them.
void MasterReportDesigner::buildFieldLists(QVBoxLayout *box)
{
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Please Select the Fields to Print"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Selected Fields for Printing"), this), 0, 2);
    fgmain = new Grid(this);
    fgmain->setObjectName(QStringLiteral("fgmain"));
    fgmaintr = new Grid(this);
    fgmaintr->setObjectName(QStringLiteral("fgmaintr"));
    lists->addWidget(fgmain, 1, 0);
    lists->addWidget(fgmaintr, 1, 2);
    lists->addWidget(new QLabel(QStringLiteral("Double Click to Select the Field"), this), 2, 0);
    lists->addWidget(new QLabel(QStringLiteral("Double Click to Unselect the Field"), this), 2, 2);
    auto *moves = new QVBoxLayout;
    selectall = button(
        QStringLiteral("selectall"), QStringLiteral(">>"),
        QStringLiteral("This option will allow you to select all the Fields for Report Generation"), this);
    removeall =
        button(QStringLiteral("removeall"), QStringLiteral("<<"),
               QStringLiteral("This option will allow you to unselect all the Selected Fields"), this);
    upkey = button(
        QStringLiteral("upkey"), QStringLiteral("UP"),
        QStringLiteral("This option will allow you to Navigate the the selected row in upword direction, "
                       "For Selecting the Field to Navigate, make a Single Click"),
        this);
    downkey = button(QStringLiteral("downkey"), QStringLiteral("DOWN"),
                     QStringLiteral("This option will allow you to Navigate the the selected row in downword "
                                    "direction, For Selecting the Field to Navigate, make a Single Click"),
                     this);
    for (QPushButton *b : {selectall, removeall, upkey, downkey})
        moves->addWidget(b);
    moves->addStretch();
    lists->addLayout(moves, 1, 1);
    box->addLayout(lists, 1);
}

// The clause commands and the keys that show their frames.
void MasterReportDesigner::buildClauseRow(QVBoxLayout *box)
{
    auto *clauses = new QHBoxLayout;
    // frame() returns the group box and hands back its button through the second argument, so
    // orderclause is set by this call. The other three work alike.
    orderFrame =
        frame(QStringLiteral("Order Clause"), orderclause, QStringLiteral("Ordering On"),
              QStringLiteral("This option will allow you to order your Report on the selected Field"));
    groupFrame =
        frame(QStringLiteral("Group Clause"), groupclause, QStringLiteral("Grouping On"),
              QStringLiteral("This option will allow you to group your Report on the selected Field"));
    rangeFrame =
        frame(QStringLiteral("Range Clause"), rangeclause, QStringLiteral("Select Range"),
              QStringLiteral("This option will allow you to specify criteria for the items to be printed "
                             "on the Report"));
    filterFrame =
        frame(QStringLiteral("Filter"), cmdAdfilter, QStringLiteral("Additional Filter"), QString());
    cmdAdfilter->setObjectName(QStringLiteral("cmdAdfilter"));
    for (QPushButton *b : {orderclause, groupclause, rangeclause, cmdAdfilter})
        clauses->addWidget(b);
    box->addLayout(clauses);
    auto *keys = new QHBoxLayout;
    for (const char *t :
         {"Press F4 to View Order Frame", "Press F5 to View Group Frame", "Press F6 to View Range Frame"})
        keys->addWidget(new QLabel(QString::fromLatin1(t), this));
    box->addLayout(keys);
}

// One clause frame's body: the chosen field, its hint, and Hide and Remove.
MasterReportDesigner::ClauseFrame
MasterReportDesigner::buildClauseFrame(QGroupBox *f, const QString &selected, const QString &hint,
                                       QComboBox *&combo, const QString &hideName, const QString &hideTip,
                                       const QString &removeName)
{
    auto *g = new QGridLayout(f);
    g->addWidget(new QLabel(selected, f), 0, 0);
    // combo refers to the caller's member, so m_order, m_group or m_range is set here.
    combo = fieldCombo(true);
    combo->setParent(f);
    g->addWidget(combo, 0, 1);
    g->addWidget(new QLabel(hint, f), 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Click Remove to Unselect Group"), f), 2, 0, 1, 2);
    auto *hide = button(hideName, QStringLiteral("Hide"), hideTip, f);
    auto *remove =
        button(removeName, QStringLiteral("Remove"),
               QStringLiteral("This option will allow you to unselect and Remove the Selected Field"), f);
    g->addWidget(hide, 3, 0);
    g->addWidget(remove, 3, 1);
    connect(hide, &QPushButton::clicked, f, &QWidget::hide);
    // Entry 0 is the blank one that fieldCombo(true) puts first, so Remove means no field is
    // chosen. The lambda holds a copy of the pointer, not the reference parameter.
    connect(remove, &QPushButton::clicked, combo, [combo] { combo->setCurrentIndex(0); });
    // The grid and the Remove button go back to the caller, so that the range frame can add its
    // From and To rows and clear them too.
    return {g, remove};
}

void MasterReportDesigner::buildClauseFrames()
{
    buildClauseFrame(orderFrame, QStringLiteral("Selected Order"),
                     QStringLiteral("Double Click to Select Order on"), m_order, QStringLiteral("orderhide"),
                     QStringLiteral("This option will hide the Order On Frame"),
                     QStringLiteral("removeorder"));
    buildClauseFrame(
        groupFrame, QStringLiteral("Selected Group"), QStringLiteral("Double Click to Select Grouping on"),
        m_group, QStringLiteral("grouphide"), QStringLiteral("This option will hide the Grouping On Frame"),
        QStringLiteral("removegroup"));
    const ClauseFrame range = buildClauseFrame(
        rangeFrame, QStringLiteral("Selected Range"), QStringLiteral("Double Click to Select Range"), m_range,
        QStringLiteral("rangehide"), QStringLiteral("This option will hide the Range Selection Frame"),
        QStringLiteral("removerange"));
    m_from = new QLineEdit(rangeFrame);
    m_from->setObjectName(QStringLiteral("txtrangefrom"));
    m_to = new QLineEdit(rangeFrame);
    m_to->setObjectName(QStringLiteral("txtrangeto"));
    range.grid->addWidget(new QLabel(QStringLiteral("From"), rangeFrame), 4, 0);
    range.grid->addWidget(m_from, 4, 1);
    range.grid->addWidget(new QLabel(QStringLiteral("To"), rangeFrame), 5, 0);
    range.grid->addWidget(m_to, 5, 1);
    // A second handler on the same button: the one from buildClauseFrame() blanks the field, this
    // one empties the bounds. Without it old bounds would stay in the boxes and go into the next
    // request.
    connect(range.remove, &QPushButton::clicked, this, [this] {
        m_from->clear();
        m_to->clear();
    });
}

// The additional filter: conditions of a field, an operator and a bound value.
void MasterReportDesigner::buildFilterFrame()
{
    auto *filter = new QGridLayout(filterFrame);
    filter->addWidget(new QLabel(QStringLiteral("Filter Clause"), filterFrame), 0, 0);
    // No blank entry here, as a condition needs a field.
    m_condField = fieldCombo(false);
    m_condField->setParent(filterFrame);
    m_condOp = new QComboBox(filterFrame);
    m_condOp->addItems(filterOperators());
    m_condValue = new QLineEdit(filterFrame);
    auto *add = new QPushButton(QStringLiteral("Add"), filterFrame);
    auto *hideFilter =
        button(QStringLiteral("cmdhidefilter"), QStringLiteral("Hide"), QString(), filterFrame);
    filter->addWidget(m_condField, 0, 1);
    filter->addWidget(m_condOp, 0, 2);
    filter->addWidget(m_condValue, 0, 3);
    filter->addWidget(add, 0, 4);
    m_conditions = new QListWidget(filterFrame);
    filter->addWidget(m_conditions, 1, 0, 1, 5);
    filter->addWidget(hideFilter, 2, 4);
    connect(add, &QPushButton::clicked, this, [this] {
        // The combo shows captions but carries field names as data; the name is what the filter
        // needs.
        addCondition(m_condField->currentData().toString(), m_condOp->currentText(), m_condValue->text());
    });
    connect(hideFilter, &QPushButton::clicked, filterFrame, &QWidget::hide);
}

// The frames lie over the field lists where they show, so showing one neither grows the window nor moves
// the print commands off the screen.
void MasterReportDesigner::placeClauseFrames()
{
    const std::pair<QGroupBox *, QPoint> places[] = {{orderFrame, {2640, 960}},
                                                     {groupFrame, {2520, 840}},
                                                     {rangeFrame, {2160, 840}},
                                                     {filterFrame, {2000, 2000}}};
    // Positions are in twips, 1440 to the inch. At 15 twips a pixel, 2640 by 960 comes to 176 by
    // 64 pixels.
    for (const auto &[f, twips] : places) {
        m_framePlaces.insert(f, QPoint(Grid::twipsToPixels(twips.x()), Grid::twipsToPixels(twips.y())));
        f->hide();
    }
    connect(orderclause, &QPushButton::clicked, this, [this] { showFrame(orderFrame, true); });
    connect(groupclause, &QPushButton::clicked, this, [this] { showFrame(groupFrame, true); });
    connect(rangeclause, &QPushButton::clicked, this, [this] { showFrame(rangeFrame, true); });
    // This button shows and hides its frame in turn; the three above only show theirs, which are
    // closed by Hide or by the function keys. isHidden() tells whether the frame itself was
    // hidden, whatever the state of its window.
    connect(cmdAdfilter, &QPushButton::clicked, this,
            [this] { showFrame(filterFrame, filterFrame->isHidden()); });
}

// The frame must have its place in m_framePlaces; one without an entry would be laid at 0, 0.
void MasterReportDesigner::showFrame(QGroupBox *f, bool show)
{
    if (show)
        layOver(f, m_framePlaces.value(f));
    else
        f->hide();
}

void MasterReportDesigner::buildPrintRow(QVBoxLayout *box)
{
    auto *print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    box->addWidget(print);
    m_preview = new Grid(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    box->addWidget(m_preview, 1);
    m_printFrame = new VunPrintFrame(this);
    m_printFrame->setObjectName(QStringLiteral("PrintFrame1"));
    m_printFrame->setForm(this);
    box->addWidget(m_printFrame);
    // Same path as the print frame's own commands, with the preview as output.
    connect(print, &QPushButton::clicked, this, [this] { m_printFrame->print(OutPreview); });
    connect(m_printFrame, &VunPrintFrame::Event9, this, &QWidget::close);
}

// The master's fields, each with its caption, print width and kind; numbers are totalled.
void MasterReportDesigner::fillFieldList()
{
    // Only the caption has a width here; the other columns are filled but not shown.
    layoutGrid(fgmain,
               {"Field Name", "Select Field", "Field Size", "F.T Status", "Status", "Total", "Desired Size"},
               {0, 2000, 0, 0, 0, 0, 0});
    for (const FieldDef &f : m_def.fldcoll) {
        const ColumnKind kind = columnKind(m_def.tabname, f.fieldName);
        const QString type = isNumType(kind)    ? QStringLiteral("N")
                             : isDateType(kind) ? QStringLiteral("D")
                                                : QStringLiteral("S");
        // The last row is always the blank one: it is noted, a new blank row is added after it,
        // and then it is filled. Three fields therefore take rows 1 to 3 and leave row 4 blank,
        // which selectField() refuses by its empty name.
        const int r = fgmain->rows() - 1;
        fgmain->insertRowAt();
        // The cells must follow the order of Col, since they are written by position. Numeric
        // fields get "*" in the total column.
        const QStringList cells{f.fieldName,
                                f.caption.trimmed().isEmpty() ? f.fieldName : f.caption,
                                QString::number(designerPrintWidth(entryLength(m_def.tabname, f.fieldName))),
                                type,
                                QString(),
                                type == QLatin1String("N") ? QStringLiteral("*") : QString(),
                                QString()};
        for (int c = 0; c < kCells; ++c)
            fgmain->setTextMatrix(r, c, cells.at(c));
    }
    // Gives the selection its headings and a blank first row, so it starts empty.
    layoutSelection();
    const int pre = m_order->findText(m_def.deforder, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (pre >= 0 && !m_def.deforder.trimmed().isEmpty()) m_order->setCurrentIndex(pre);
}

void MasterReportDesigner::wireFieldLists()
{
    // One editor serves every row of the print size column. It stays hidden until startEdit()
    // opens it over a cell.
    zqtxtedit = new NumberBox(fgmaintr);
    zqtxtedit->setObjectName(QStringLiteral("zqtxtedit"));
    zqtxtedit->setNumeric(true);
    zqtxtedit->hide();
    connect(fgmain, &Grid::dblClick, this, [this] {
        if (fgmain->col() == ColCaption) selectField(fgmain->row());
    });
    connect(fgmaintr, &Grid::dblClick, this, [this] {
        // On the caption a double click takes the field out of the selection; on the print size it
        // opens the width editor, with 13 standing for Enter. Other columns do nothing.
        if (fgmaintr->col() == ColCaption)
            unselectField(fgmaintr->row());
        else if (fgmaintr->col() == ColSize)
            fgmaintr->startEdit(zqtxtedit, 13);
    });
    // Esc closes the window from any column. Any other key counts only on the print size, where it
    // is passed on to the editor.
    connect(fgmaintr, &Grid::keyPress, this, [this](int key) {
        if (key == 27)
            close();
        else if (fgmaintr->col() == ColSize)
            fgmaintr->startEdit(zqtxtedit, key);
    });
    // Enter or Space chooses the field as a double click does; Esc, which the lists take, leaves the window.
    connect(fgmain, &Grid::keyPress, this, [this](int key) {
        if (key == 13 || key == 32)
            selectField(fgmain->row());
        else if (key == 27)
            close();
    });
    connect(selectall, &QPushButton::clicked, this, &MasterReportDesigner::selectAllFields);
    connect(removeall, &QPushButton::clicked, this, &MasterReportDesigner::removeAllFields);
    connect(upkey, &QPushButton::clicked, this, &MasterReportDesigner::moveUp);
    connect(downkey, &QPushButton::clicked, this, &MasterReportDesigner::moveDown);
    // F4, F5 and F6 show or hide the order, group and range frames from anywhere in the form.
    const std::pair<Qt::Key, QGroupBox *> toggles[] = {
        {Qt::Key_F4, orderFrame}, {Qt::Key_F5, groupFrame}, {Qt::Key_F6, rangeFrame}};
    for (const auto &[key, f] : toggles) {
        auto *a = new QAction(this);
        a->setShortcut(QKeySequence(key));
        // Lets the key work while any child of the form has the focus, not just the form itself.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // f comes from a structured binding, so the init capture takes a copy of the pointer that
        // outlives the loop.
        connect(a, &QAction::triggered, f, [this, f = f] { showFrame(f, f->isHidden()); });
        addAction(a);
    }
}

// The button's object name follows from the first word of its caption: "Ordering On" gives
// "ordering" and so orderclause, "Select Range" gives rangeclause, and any other word gives
// cmdAdfilter. Rewording a caption can therefore change the name by which the button is found.
QGroupBox *MasterReportDesigner::frame(const QString &title, QPushButton *&toggle, const QString &caption,
                                       const QString &tip)
{
    auto *f = new QGroupBox(title, this);
    const QString base = caption.section(QLatin1Char(' '), 0, 0).toLower();
    toggle = button(base == QLatin1String("ordering")   ? QStringLiteral("orderclause")
                    : base == QLatin1String("grouping") ? QStringLiteral("groupclause")
                    : base == QLatin1String("select")   ? QStringLiteral("rangeclause")
                                                        : QStringLiteral("cmdAdfilter"),
                    caption, tip, this);
    return f;
}

// Throws away the whole selection, including widths the user has typed, and leaves one blank row.
void MasterReportDesigner::layoutSelection()
{
    layoutGrid(
        fgmaintr,
        {"Field Name", "Selected Fields", "Print Size", "F.T Status", "Status", "Total", "Desired Size"},
        {0, 2000, 1000, 0, 0, 0, 0});
}

// Each entry shows the caption, or the field name where there is none, and carries the field name
// as data. The blank entry carries an empty string, which request() passes on as no field.
QComboBox *MasterReportDesigner::fieldCombo(bool withBlank)
{
    auto *c = new QComboBox(this);
    if (withBlank) c->addItem(QString(), QString());
    for (const FieldDef &f : m_def.fldcoll)
        c->addItem(f.caption.trimmed().isEmpty() ? f.fieldName : f.caption, f.fieldName);
    return c;
}

// Looks in the full field list, not in the selection, and ignores case and outer blanks. Data rows
// start at 1, so callers test the result for more than 0.
int MasterReportDesigner::fieldRow(const QString &field) const
{
    for (int r = 1; r < fgmain->rows(); ++r)
        if (fgmain->textMatrix(r, ColName).trimmed().compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

bool MasterReportDesigner::isSelected(const QString &field) const
{
    // An exact comparison is enough, as the names in the selection are copied unchanged from
    // fgmain.
    for (int r = 1; r < fgmaintr->rows(); ++r)
        if (fgmaintr->textMatrix(r, ColName) == field) return true;
    return false;
}

void MasterReportDesigner::selectField(int fgmainRow)
{
    if (fgmainRow < 1 || fgmainRow >= fgmain->rows()) return;
    const QString name = fgmain->textMatrix(fgmainRow, ColName);
    if (name.trimmed().isEmpty()) return;
    if (isSelected(name)) {
        msgBox(QStringLiteral("This Particular Field Has Already Been Selected"));
        return;
    }
    const int last = fgmaintr->rows() - 1;
    // A row is added only when the last one is taken. The first field goes into the blank row 1;
    // the second finds it filled, so row 2 is added and used.
    if (!fgmaintr->textMatrix(last, ColName).trimmed().isEmpty()) fgmaintr->insertRowAt();
    const int target = fgmaintr->rows() - 1;
    // All cells are copied, hidden ones included, so size, kind and total mark go with the name.
    for (int c = 0; c < kCells; ++c)
        fgmaintr->setTextMatrix(target, c, fgmain->textMatrix(fgmainRow, c));
}

void MasterReportDesigner::selectAllFields()
{
    // Starts afresh, so fields chosen before are not doubled; their order and typed widths are
    // lost.
    layoutSelection();
    for (int r = 1; r < fgmain->rows(); ++r) {
        // Row 1 is there from layoutSelection(), so rows are added from the second on. The blank
        // last row of fgmain is copied as well: three fields give four rows, the last one blank.
        if (r >= 2) fgmaintr->insertRowAt();
        for (int c = 0; c < kCells; ++c)
            fgmaintr->setTextMatrix(r, c, fgmain->textMatrix(r, c));
    }
}

void MasterReportDesigner::removeAllFields()
{
    layoutSelection();
}

// Row 1 is blanked but kept, so the grid keeps a row under its headings; other rows are removed. A
// blank row 1 may thus stand above filled ones, which is why the readers of the selection skip
// rows without a name.
void MasterReportDesigner::unselectField(int r)
{
    if (r < 1 || r >= fgmaintr->rows()) return;
    for (int c = 0; c < kCells; ++c)
        fgmaintr->setTextMatrix(r, c, QStringLiteral(" "));
    if (r != 1) fgmaintr->removeRowAt(r);
}

// Exchanges every cell, hidden ones too. Swapping only the visible columns would pair a caption
// with another field's name.
void MasterReportDesigner::swapRows(int a, int b)
{
    for (int c = 0; c < kCells; ++c) {
        const QString t = fgmaintr->textMatrix(a, c);
        fgmaintr->setTextMatrix(a, c, fgmaintr->textMatrix(b, c));
        fgmaintr->setTextMatrix(b, c, t);
    }
}

void MasterReportDesigner::moveUp()
{
    const int r = fgmaintr->row();
    // Row 1 is the highest a field can go, as row 0 holds the headings; with row 0 current there
    // is nothing to move either.
    if (r - 1 <= 0) {
        msgBox(QStringLiteral("First Row : Can't Move UP Further"));
        return;
    }
    swapRows(r, r - 1);
    // The moved field stays current, so pressing the button again carries it further.
    fgmaintr->setCurrent(r - 1, fgmaintr->col());
}

void MasterReportDesigner::moveDown()
{
    const int r = fgmaintr->row();
    if (r + 1 >= fgmaintr->rows() - 1) {
        msgBox(QStringLiteral("Last Row : Can't Move Down Further"));
        return;
    }
    swapRows(r, r + 1);
    fgmaintr->setCurrent(r + 1, fgmaintr->col());
}

// Must skip the same rows as printWidths(), because callers pair the two lists by index: CODE at
// 10, a blank row and NAME at 20 give CODE, NAME here and 10, 20 there. The order of the rows is
// the print order.
QStringList MasterReportDesigner::selectedFields() const
{
    QStringList out;
    for (int r = 1; r < fgmaintr->rows(); ++r)
        if (!fgmaintr->textMatrix(r, ColName).trimmed().isEmpty())
            out << fgmaintr->textMatrix(r, ColName).trimmed();
    return out;
}

QList<int> MasterReportDesigner::printWidths() const
{
    QList<int> out;
    for (int r = 1; r < fgmaintr->rows(); ++r)
        if (!fgmaintr->textMatrix(r, ColName).trimmed().isEmpty())
            out << int(std::lround(toNumber(fgmaintr->textMatrix(r, ColSize))));
    return out;
}

void MasterReportDesigner::addCondition(const QString &field, const QString &op, const QString &value)
{
    // m_filters is what the report uses, and the list widget only shows it. Both grow together, so
    // entry i of the list describes filter i.
    m_filters.append({field, op, value});
    m_conditions->addItem(field + QLatin1Char(' ') + op + QLatin1Char(' ') + value);
}

MasterReportRequest MasterReportDesigner::request() const
{
    MasterReportRequest r;
    const QStringList fields = selectedFields();
    const QList<int> widths = printWidths();
    // A print width of 0 leaves the field out.
    for (int i = 0; i < fields.size(); ++i)
        if (widths.at(i) > 0) r.printFields << fields.at(i);
    // The blank entry gives an empty string, meaning no group; order and range work the same way.
    r.groupField = m_group->currentData().toString();
    r.orderField = m_order->currentData().toString();
    r.rangeField = m_range->currentData().toString();
    r.rangeFrom = m_from->text();
    r.rangeTo = m_to->text();
    r.filters = m_filters;
    return r;
}

Recordset MasterReportDesigner::runReport()
{
    const MasterReportRequest req = request();
    MasterReportQuery built;
    // Besides returning the rows, this fills built, which tells whether the range was left out of
    // the query.
    Recordset rs = openMasterReport(m_def, m_selquery, req, m_conn, &built);
    if (built.rangeIgnored) msgBox(kRangeIgnored, MsgButtons::Ok, MsgIcon::Information);
    // The preview shows the printed columns in print order, each as wide as its print width.
    QStringList captions;
    QList<int> widths;
    const QList<int> all = printWidths();
    const QStringList fields = selectedFields();
    for (int i = 0; i < fields.size(); ++i) {
        // Skips just the fields that request() left out, so captions, widths and req.printFields
        // stay in step and one index c serves all three below.
        if (all.at(i) <= 0) continue;
        const int r = fieldRow(fields.at(i));
        // The heading comes from the full field list; a field not found there is shown by its
        // name.
        captions << (r > 0 ? fgmain->textMatrix(r, ColCaption) : fields.at(i));
        widths << all.at(i);
    }
    m_preview->setRedraw(false);
    m_preview->clearCells();
    m_preview->setCols(int(req.printFields.size()));
    m_preview->setFixedRows(1);
    // One row for the headings and one for each record, so record r lands in grid row r + 1.
    m_preview->setRows(1 + rs.recordCount());
    for (int c = 0; c < req.printFields.size(); ++c) {
        m_preview->setTextMatrix(0, c, captions.at(c));
        // The column grows with the print width: 10 gives 1200 and 20 gives 2400.
        m_preview->setColWidth(c, widths.at(c) * 120);
        // Looked up by name, since the recordset may order its columns differently; a field it
        // lacks leaves its cells blank.
        const int f = rs.fieldIndex(req.printFields.at(c));
        for (int r = 0; r < rs.recordCount(); ++r)
            m_preview->setTextMatrix(r + 1, c, f < 0 ? QString() : toText(rs.valueAt(r, f)).trimmed());
    }
    m_preview->setRedraw(true);
    return rs;
}

// Builds the query once for its headings, while runReport() makes its own request and opens the
// rows. Both read the same widgets, so headings and rows agree as long as nothing changes them in
// between.
void MasterReportDesigner::PrintReport(QList<int> &options)
{
    const MasterReportRequest req = request();
    const MasterReportQuery built = buildMasterReport(m_def, m_selquery, req, m_conn);
    ColumnReport report;
    // Refreshes the preview as well, and shows the message about an ignored range if there is one.
    report.rows = runReport();
    report.headings[0] = built.heading1;
    report.headings[1] = built.heading2;
    const QStringList fields = selectedFields();
    const QList<int> widths = printWidths();
    for (int i = 0; i < fields.size(); ++i) {
        const int r = fieldRow(fields.at(i));
        // An empty caption makes the column fall back on the field name as its heading.
        const QString caption = r > 0 ? fgmain->textMatrix(r, ColCaption).trimmed() : QString();
        // A print width of 0 leaves the field out.
        addPrnCol(report.columns, caption.isEmpty() ? fields.at(i) : caption, fields.at(i), widths.at(i),
                  {.grpfl = req.groupField});
    }
    // options.value(0) gives 0 for an empty list, where at(0) would be out of range. The notices
    // that come back from sending are shown to the user.
    showNotices(sendColumnReport(options.value(0), report));
}

} // namespace drav
