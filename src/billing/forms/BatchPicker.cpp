// The batch picker window.
#include "billing/forms/BatchPicker.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/TypedSettings.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/PickListShared.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kPink(254, 224, 234);
const QColor kMarked(243, 133, 191);
const QColor kBlack(0, 0, 0);

QString num(double v)
{
    // Fifteen significant digits hide the rounding tail of a double: 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004. The text stays plain enough for sortOrder to read it back as a number.
    return QString::number(v, 'g', 15);
}

QString dateText(const QDateTime &d, const char *fmt = "dd/MM/yyyy")
{
    // An invalid date gives an empty cell, so a batch without an expiry or manufacture date shows
    // nothing there.
    return d.isValid() ? d.toString(QLatin1String(fmt)) : QString();
}

QColor lookColor(ExpiryLook look)
{
    // A look other than Expired or Soon gives an invalid QColor, the same value fillOwn sets on
    // its plain cells.
    return look == ExpiryLook::Expired ? kRed : look == ExpiryLook::Soon ? kYellow : QColor();
}

// Orders the lines by the text of one column: numbers as numbers, other text as text.
void sortOrder(QList<int> &order, const std::function<QString(int)> &textOf)
{
    // The sort is stable, so lines that tie keep the order an earlier sort left them in: sorting
    // by MRP and then by unit leaves each unit's lines in MRP order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QString ta = textOf(a), tb = textOf(b);
        bool na = false, nb = false;
        const double da = ta.toDouble(&na), db = tb.toDouble(&nb);
        // Both texts must read as numbers to be compared as such. That puts 9 before 10, where a
        // comparison as text would put 10 first. An empty cell does not read as a number and is
        // compared as text.
        if (na && nb) return da < db;
        return ta.compare(tb, Qt::CaseInsensitive) < 0;
    });
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Qt makes a push button in a dialog an auto-default one, which Enter can click from elsewhere
    // in the window. It is turned off because Enter in the grids has its own meaning here.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The server's date is read once and kept in m_today. Loading the list, marking a line and taking
// it at OK all use that one day, so a window left open past midnight does not judge a line by two
// dates.
BatchPicker::BatchPicker(BatchPickRequest request, QWidget *parent)
    : QDialog(parent), m_request(std::move(request)), m_today(getServerDate().date())
{
    setObjectName(QStringLiteral("frmBATCHWISE"));
    // Opened on an item's code typed in its cell: a save, an Alt letter of the bill or another F-key pressed
    // here is the bill's; F5 is the picker's own OK.
    listBelongsToTypingBox(this, {Qt::Key_F5});
    m_list = loadBatchPick(m_request, m_today);
    setWindowTitle(m_list.caption);
    resize(1000, 420);

    auto *top = new QVBoxLayout(this);
    auto *ownFrame = new QGroupBox(QStringLiteral("Selected Item"), this);
    ownFrame->setObjectName(QStringLiteral("Frame1"));
    auto *ownLay = new QVBoxLayout(ownFrame);
    m_own = new Grid(ownFrame);
    m_own->setObjectName(QStringLiteral("MSHFlexGrid1"));
    ownLay->addWidget(m_own);
    top->addWidget(ownFrame, 2);

    auto *subFrame = new QGroupBox(QStringLiteral("Generic Items"), this);
    subFrame->setObjectName(QStringLiteral("Frame2"));
    m_subFrame = subFrame;
    auto *subLay = new QVBoxLayout(subFrame);
    m_subs = new Grid(subFrame);
    m_subs->setObjectName(QStringLiteral("fg1"));
    subLay->addWidget(m_subs);
    top->addWidget(subFrame, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("F5: OK"), this));
    buttons->addStretch();
    m_ok = button(QStringLiteral("cmdOK"), QStringLiteral("&Ok"), this);
    m_cancel = button(QStringLiteral("Command1"), QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    new FormKeys(this);

    connect(m_ok, &QPushButton::clicked, this, &BatchPicker::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_own, &Grid::gotFocus, this, [this] { m_activeGrid = 1; });
    connect(m_subs, &Grid::gotFocus, this, [this] { m_activeGrid = 2; });
    connect(m_own->horizontalHeader(), &QHeaderView::sectionClicked, this, &BatchPicker::sortOwn);
    connect(m_subs->horizontalHeader(), &QHeaderView::sectionClicked, this, &BatchPicker::sortSubstitutes);
    connect(m_own, &Grid::keyPress, this, [this](int key) {
        if (key == 13) {
            // Enter chooses the line and closes; a line that is already marked is unmarked.
            const int idx = ownIndexAt(m_own->row());
            // Must be read before toggleOwn, which flips the mark and returns true for unmarking
            // as well as marking. An unmarked line is marked and the window closes; a marked one
            // loses its mark and the window stays open. The idx test covers the heading row, where
            // ownIndexAt gives -1.
            const bool wasMarked = idx >= 0 && m_marked[idx];
            if (toggleOwn(m_own->row()) && !wasMarked) confirm();
        } else if (key == 32) {
            // Space marks or unmarks and leaves the window open, which is how several batches are
            // gathered before OK or F5.
            toggleOwn(m_own->row());
        }
    });
    // A double click works as Enter does: it marks and closes, or just removes an existing mark.
    connect(m_own, &Grid::dblClick, this, [this] {
        const int idx = ownIndexAt(m_own->row());
        const bool wasMarked = idx >= 0 && m_marked[idx];
        if (toggleOwn(m_own->row()) && !wasMarked) confirm();
    });
    connect(m_subs, &Grid::keyPress, this, [this] { chooseSubstitute(m_subs->row()); });
    connect(m_subs, &Grid::dblClick, this, [this] { chooseSubstitute(m_subs->row()); });
    connect(m_own, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key == Qt::Key_F5) {
            handled = true;
            confirm();
        }
    });
    // F5 in the substitutes grid also confirms the marked lines of the item's own list. It does
    // not take the substitute under the cursor; chooseSubstitute does that.
    connect(m_subs, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key == Qt::Key_F5) {
            handled = true;
            confirm();
        }
    });

    // Marks are kept by index into m_list.own, not by grid row, so sorting moves lines without
    // disturbing them. m_ownOrder maps a line to its index: with the order 2, 0, 1, grid row 1
    // shows own[2]. Both lists start in the order they were loaded, and m_list itself must keep
    // its order while the window is open.
    m_marked = QList<bool>(m_list.own.size(), false);
    for (int i = 0; i < m_list.own.size(); ++i)
        m_ownOrder.append(i);
    for (int i = 0; i < m_list.substitutes.size(); ++i)
        m_subOrder.append(i);
    fillOwn();
    fillSubstitutes();
    m_subFrame->setVisible(!m_list.substitutes.isEmpty());
    // Comes after both fills, because it measures the column widths that they set.
    fitToScreen();
    // Row 0 holds the headings, so the first line is row 1, which does not exist when the item has
    // no batches of its own.
    if (!m_list.own.isEmpty()) m_own->setCurrent(1, 0);
    m_own->setFocus();
}

int BatchPicker::room() const
{
    // The parent's screen counts, so on a desk with two monitors the window is sized for the one
    // the bill is on. Without a screen 1024 pixels are assumed. 24 pixels stay free: a screen 1920
    // wide gives 1896.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    return (screen ? screen->availableGeometry().width() : 1024) - 24;
}

int BatchPicker::gridFrame(const Grid *g)
{
    // The grid's frame, its row headings and scroll bar, and the margins of the window and its frame.
    const int rowHeadings = g->verticalHeader()->isHidden() ? 0 : g->verticalHeader()->sizeHint().width();
    // The scroll bar's width is counted whether or not it is showing, so a long list does not lose
    // part of its last column to it.
    return 2 * g->frameWidth() + rowHeadings + g->verticalScrollBar()->sizeHint().width() + 60;
}

void BatchPicker::fitColumns(Grid *g) const
{
    // Every heading and figure whole; on a small screen the columns close up to what they show, so the
    // window holds them all without scrolling sideways.
    g->widenToContents();
    if (g->columnsWidth() + gridFrame(g) > room()) g->widenToContents(true);
}

void BatchPicker::fitToScreen()
{
    const int own = m_own->columnsWidth() + gridFrame(m_own);
    const int subs = m_list.substitutes.isEmpty() ? 0 : m_subs->columnsWidth() + gridFrame(m_subs);
    // The present width is among the candidates, so the window grows to the wider grid and shrinks
    // just when the screen demands it. From 1000, with grids needing 1300 and 900, it becomes
    // 1300; on a screen 1024 wide, room() holds it to 1000.
    resize(std::min(room(), std::max({width(), own, subs})), height());
}

bool BatchPicker::substitutesShown() const
{
    // isHidden tells whether the frame itself was hidden. isVisible would also be false while the
    // window has not been shown yet, even with substitutes to list.
    return !m_subFrame->isHidden();
}

// Rebuilds the whole grid from m_list, m_ownOrder and m_marked, and is called again after each
// sort or change of a mark. It keeps no state in the cells, so anything that must survive a refill
// belongs in those members.
void BatchPicker::fillOwn()
{
    // A null caption is filled in by the loop below. A column that is switched off gets width 0
    // and keeps its place, because the cell list, the sorting and constants such as OwnMrp and
    // OwnExpiry all count on fixed column numbers.
    static const struct {
        const char *caption;
        int width;
    } kCols[OwnColumnCount] = {
        {nullptr, 1500},
        {nullptr, 1000},
        {nullptr, 1000},
        {"Qty", 800},
        {"Unit", 800},
        {nullptr, 800},
        {nullptr, 800},
        {"Sno", 0},
        {"Expiry Date", 1500},
        {"Purchase Rate", 1200},
        {"MRP", 1500},
        {"Panel Rate", 0},
        {"Party Billno", 1200},
        {"Purchase Date", 1000},
        {"Purchase Sno", 1200},
        {"Select", 1000},
        {"Rate/pack", 1000},
        {"Packing", 800},
        {"Manufacture Date", 1500},
        {"Manfucturer", 1200},
        {"Group", 1200},
    };
    const QString cap1 = batchCaption().trimmed();
    const QString cap2 = settingText(QStringLiteral("syiscodefl2")).trimmed();
    const QString cap3 = settingText(QStringLiteral("syiscodefl3")).trimmed();
    const bool bal2 = secondBalanceShown();
    const bool bal3 = thirdBalanceShown();
    const bool lifo = settingOn(QStringLiteral("syslifodate"));
    const bool mfg = settingOn(QStringLiteral("syismfgdate"));

    Grid &g = *m_own;
    g.setRedraw(false);
    g.setCols(OwnColumnCount);
    g.setFixedRows(1);
    g.setRows(1 + int(m_ownOrder.size()));
    g.clearCells();
    for (int c = 0; c < OwnColumnCount; ++c) {
        QString caption = kCols[c].caption ? QString::fromLatin1(kCols[c].caption) : QString();
        int width = kCols[c].width;
        if (c == 0) caption = cap1.isEmpty() ? QStringLiteral("Batchno") : cap1;
        // The second and third code fields get a width just when the settings give them a caption.
        // The comma keeps both assignments under the one condition; a semicolon there would change
        // the width of every column.
        if (c == 1) caption = cap2, width = cap2.isEmpty() ? 0 : width;
        if (c == 2) caption = cap3, width = cap3.isEmpty() ? 0 : width;
        if (c == 5) caption = secondBalanceCaption(), width = bal2 ? width : 0;
        if (c == 6) caption = settingText(QStringLiteral("syimblfl3ca")), width = bal3 ? width : 0;
        // Replaces the 0 in the table, so the panel rate appears just when the loaded list asks
        // for it.
        if (c == OwnPanelRate) width = m_list.showOwnPanelRate ? 1500 : 0;
        if (c == 13) width = lifo ? width : 0;
        if (c == 18) width = mfg ? width : 0;
        g.setTextMatrix(0, c, caption);
        g.setColWidth(c, width);
    }
    for (int line = 0; line < m_ownOrder.size(); ++line) {
        const int r = line + 1;
        const BatchPickRow &row = m_list.own[m_ownOrder[line]];
        const ItemBatch &b = row.batch;
        // One text for each column, in the order of kCols: the loop below reads cells[c] up to
        // OwnColumnCount, so a new column needs an entry in both places and in the column numbers
        // tested above. Rate and packing are left blank, not 0, on a line whose batch number is
        // blank.
        const QStringList cells = {b.batchNo,
                                   b.codeField2,
                                   b.codeField3,
                                   num(b.bal),
                                   b.unit,
                                   num(b.bal2),
                                   num(b.bal3),
                                   num(b.sno),
                                   dateText(b.expiryDate),
                                   num(b.purchaseRate),
                                   num(row.maxMrp),
                                   num(b.panelRate),
                                   row.partyBillNo,
                                   lifo ? dateText(b.purchaseDate) : QString(),
                                   b.purchaseBillNo,
                                   m_marked[m_ownOrder[line]] ? QStringLiteral("*") : QString(),
                                   b.batchNo.trimmed().isEmpty() ? QString() : num(b.rpack),
                                   b.batchNo.trimmed().isEmpty() ? QString() : num(b.packing),
                                   dateText(b.manufactureDate),
                                   b.company,
                                   b.group};
        for (int c = 0; c < OwnColumnCount; ++c) {
            g.setTextMatrix(r, c, cells[c]);
            g.setCellBackColor(r, c, row.negative ? kRed : QColor());
            const bool marked = m_marked[m_ownOrder[line]];
            // A mark is shown by text colour, bold type and the star, not by the background, which
            // already tells of negative lines, differing MRPs and expiry. A marked line thus keeps
            // its warnings.
            g.setCellForeColor(r, c, marked ? kMarked : kBlack);
            g.setCellFontBold(r, c, marked);
        }
        // A negative line stays red all across; the MRP and expiry colours would otherwise cover
        // two of its cells. On other lines red can appear in the expiry cell alone, where it means
        // expired.
        if (!row.negative) {
            if (row.mrpDiffers) g.setCellBackColor(r, OwnMrp, kPink);
            g.setCellBackColor(r, OwnExpiry, lookColor(row.expiry));
        }
    }
    // Drawing is switched on again before the columns are fitted to their new contents.
    g.setRedraw(true);
    fitColumns(&g);
}

void BatchPicker::fillSubstitutes()
{
    static const struct {
        const char *caption;
        int width;
    } kCols[SubColumnCount] = {
        {"Code", 1000},      {"Name", 2000},          {"Batch No", 1200},
        {"Expiry", 1200},    {"Balance", 1000},       {"Rate", 1000},
        {"Unit", 1000},      {"MRP", 1000},           {"Qty/Pack", 1000},
        {"Rate/Pack", 1000}, {"Manufacture Date", 0}, {"Panel Rate", 0},
        {"Company", 1200},   {"Group", 1200},         {"", 0},
    };
    const bool mfg = settingOn(QStringLiteral("syismfgdate"));
    Grid &g = *m_subs;
    g.setRedraw(false);
    g.setCols(SubColumnCount);
    g.setFixedRows(1);
    g.setRows(1 + int(m_subOrder.size()));
    g.clearCells();
    for (int c = 0; c < SubColumnCount; ++c) {
        g.setTextMatrix(0, c, QString::fromLatin1(kCols[c].caption));
        int width = kCols[c].width;
        if (c == 10) width = mfg ? 1000 : 0;
        if (c == SubPanelRate) width = m_list.showSubstitutePanelRate ? 1000 : 0;
        g.setColWidth(c, width);
    }
    for (int line = 0; line < m_subOrder.size(); ++line) {
        const int r = line + 1;
        const BatchPickRow &row = m_list.substitutes[m_subOrder[line]];
        const ItemBatch &b = row.batch;
        // The last text, the group code, goes into the column without a caption and with width 0:
        // it is in the grid but not meant to be seen. As in the own list, the order and number of
        // texts must match kCols.
        const QStringList cells = {b.icode,
                                   row.iname,
                                   b.batchNo,
                                   dateText(b.expiryDate, "dd/MMM/yyyy"),
                                   num(b.bal),
                                   num(row.itemRate),
                                   b.unit,
                                   num(b.mrp),
                                   num(row.qtyPerPack),
                                   num(b.rpack),
                                   dateText(b.manufactureDate),
                                   num(b.panelRate),
                                   b.company,
                                   b.group,
                                   b.groupCode};
        for (int c = 0; c < SubColumnCount; ++c)
            g.setTextMatrix(r, c, cells[c]);
        g.setCellBackColor(r, SubExpiry, lookColor(row.expiry));
    }
    g.setRedraw(true);
    fitColumns(&g);
}

int BatchPicker::ownIndexAt(int gridRow) const
{
    const int line = gridRow - 1;
    return line >= 0 && line < m_ownOrder.size() ? m_ownOrder[line] : -1;
}

// Sorts by the texts as shown, ascending on each click; a second click on the same heading does
// not reverse it. On the Select column unmarked lines come first, as an empty text sorts before
// the star.
void BatchPicker::sortOwn(int col)
{
    QHash<int, QString> texts; // taken before the order changes
    for (int line = 0; line < m_ownOrder.size(); ++line)
        texts[m_ownOrder[line]] = m_own->textMatrix(line + 1, col);
    // The texts are looked up by index because the sort moves m_ownOrder while the grid still
    // shows the old lines; reading the grid by line here would pair texts with the wrong batches.
    sortOrder(m_ownOrder, [&](int idx) { return texts.value(idx); });
    fillOwn();
}

void BatchPicker::sortSubstitutes(int col)
{
    QHash<int, QString> texts; // taken before the order changes
    for (int line = 0; line < m_subOrder.size(); ++line)
        texts[m_subOrder[line]] = m_subs->textMatrix(line + 1, col);
    sortOrder(m_subOrder, [&](int idx) { return texts.value(idx); });
    fillSubstitutes();
}

// Returns true when the mark changed in either direction, and false for the headings, a line that
// canMarkRow turns down, or a refusal shown to the user. Callers that close the window on a new
// mark must tell the two directions apart themselves.
bool BatchPicker::toggleOwn(int gridRow)
{
    const int idx = ownIndexAt(gridRow);
    if (idx < 0 || !canMarkRow(m_list.own[idx], false)) return false;
    if (!m_marked[idx]) {
        // The line is taken on trial, just to learn of a refusal while the user is still at it;
        // the picked batch is dropped here and confirm takes it again. Unmarking skips this step.
        const TakeResult t = takeOwnRow(m_request, m_list.own[idx], m_today);
        if (!t.picked) {
            msgBox(t.refusal, MsgButtons::Ok, MsgIcon::Information);
            return false;
        }
    }
    m_marked[idx] = !m_marked[idx];
    // The refill rebuilds the cells, so the cursor is noted first and put back after it. The order
    // has not changed, so the same row is still the same batch.
    const int cur = m_own->row(), col = m_own->col();
    fillOwn();
    m_own->setCurrent(cur, col);
    return true;
}

void BatchPicker::chooseSubstitute(int gridRow)
{
    const int line = gridRow - 1;
    if (line < 0 || line >= m_subOrder.size()) return;
    const BatchPickRow &row = m_list.substitutes[m_subOrder[line]];
    if (!canMarkRow(row, true)) return;
    const TakeResult t = takeSubstituteRow(m_request, row, m_today);
    if (!t.picked) {
        msgBox(t.refusal, MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // The substitute becomes the whole result: lines marked in the item's own list are not
    // returned along with it. A refusal above leaves the window open with those marks intact.
    m_result = QList<PickedBatch>{*t.picked};
    accept();
}

// Gathers the marked lines in the order the grid shows them, so a sort also decides the order of
// the returned batches. With nothing marked the result is an empty list and the window is still
// accepted, which differs from Cancel, where m_result is not set.
void BatchPicker::confirm()
{
    QList<PickedBatch> out;
    for (int line = 0; line < m_ownOrder.size(); ++line) {
        const int idx = m_ownOrder[line];
        if (!m_marked[idx]) continue;
        // Each marked line is taken afresh with the same request and day as when it was marked;
        // one that yields no pick is left out.
        if (const TakeResult t = takeOwnRow(m_request, m_list.own[idx], m_today); t.picked)
            out.append(*t.picked);
    }
    m_result = out;
    accept();
}

// Lists the balances that genericBalances finds for the item and lets one line be chosen. The
// lines are loaded once, before the grid is built, and are not sorted here, so grid row r stays
// m_lines[r - 1] while the window is open.
GenericBalancePicker::GenericBalancePicker(const QString &icode, QWidget *parent)
    : QDialog(parent), m_lines(genericBalances(icode))
{
    setObjectName(QStringLiteral("frmGenericItemBal"));
    setWindowTitle(QStringLiteral("Generic Item Balance"));
    resize(860, 380);
    auto *top = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Generic Items"), this);
    auto *lay = new QVBoxLayout(frame);
    m_grid = new Grid(frame);
    m_grid->setObjectName(QStringLiteral("fg1"));
    lay->addWidget(m_grid);
    top->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = button(QStringLiteral("cmdOK"), QStringLiteral("&OK"), this);
    m_cancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    new FormKeys(this);

    // The nine columns are counted by hand: this table, setCols, both loops and the list of cells
    // must change together.
    static const struct {
        const char *caption;
        int width;
    } kCols[] = {{"Code", 1000}, {"Name", 2000}, {"Batch No", 1200}, {"Expiry", 1200},   {"Balance", 1000},
                 {"Rate", 1000}, {"MRP", 1000},  {"Qty/Pack", 1000}, {"Rate/Pack", 1000}};
    const QColor own(255, 224, 192);
    m_grid->setCols(9);
    m_grid->setFixedRows(1);
    // At least one row stands below the headings even when nothing was found, so that setting the
    // cursor to row 1 further down has a row to land on.
    m_grid->setRows(1 + qMax(1, int(m_lines.size())));
    for (int c = 0; c < 9; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kCols[c].caption));
        m_grid->setColWidth(c, kCols[c].width);
    }
    for (int i = 0; i < m_lines.size(); ++i) {
        const GenericBalance &g = m_lines[i];
        const QStringList cells = {g.code,
                                   g.iname,
                                   g.batch,
                                   dateText(g.expiry, "dd/MMM/yyyy"),
                                   num(g.balance),
                                   num(g.rate),
                                   num(g.mrp),
                                   num(g.qtyPerPack),
                                   num(g.ratePerPack)};
        for (int c = 0; c < 9; ++c) {
            m_grid->setTextMatrix(i + 1, c, cells[c]);
            if (g.own) m_grid->setCellBackColor(i + 1, c, own);
        }
    }
    m_grid->setCurrent(1, 0);
    connect(m_ok, &QPushButton::clicked, this, &GenericBalancePicker::take);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &Grid::dblClick, this, &GenericBalancePicker::take);
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) take();
    });
}

void GenericBalancePicker::take()
{
    const int line = m_grid->row() - 1;
    if (line >= 0 && line < m_lines.size()) m_chosen = m_lines[line];
    accept();
}

// Puts the window behind the batch pick door, so that code asking for a batch goes through the
// door and need not know the dialog. Each request builds its own picker, so marks, sorting and
// loaded balances do not carry over to the next one.
void installBatchPicker()
{
    setBatchPickDoor([](const BatchPickRequest &req) -> std::optional<QList<PickedBatch>> {
        // A save finishing the batch cell opens no list: the batch is checked as typed, as after Esc.
        if (PickListsClosed::active()) return std::nullopt;
        BatchPicker picker(req);
        showModal(&picker);
        return picker.result();
    });
}

} // namespace drav
