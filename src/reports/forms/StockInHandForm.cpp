/*
 * Shows the stock in hand on a chosen day as a list of items, as the items of one group or as
 * totals by group, and prints what it shows. The constructor builds the controls, loads the saved
 * ones and resets the options; show1() then gathers the options into one record, runs the query,
 * fills the grid and locks the options until Reset. That record, m_shown, and the rows in m_rows
 * are what printing and double clicks work from, not the controls. A double click leads from a
 * group to its items and from an item to its ledger. The free functions open the windows and tie
 * them to the shell's menu commands.
 */
#include "reports/forms/StockInHandForm.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"
#include "core/wiring/Shell.h"
#include "reports/forms/StockLedgerForm.h"
#include "reports/forms/StockValuationForms.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/picklist/GridSearchForm.h"
#include "ui/picklist/Lookup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Holds the one function that puts stock windows on screen. It is a static inside a function so
// that it is built at first use, whichever code asks for it first.
std::function<void(QWidget *)> &windowShower()
{
    static std::function<void(QWidget *)> shower;
    return shower;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The button group makes the choice exclusive. order(), showChoice() and method() rely on this, as
// each returns the first checked radio it meets.
QRadioButton *radio(const QString &name, const QString &caption, QWidget *parent, QButtonGroup *group)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    group->addButton(r);
    return r;
}

// One box of a width panel. The name becomes the box's object name and its key in m_widthBoxes,
// and PrintReport() hands the widths on under that same key, so a renamed entry is no longer found
// under its old name.
struct WidthField {
    const char *name;
    const char *label;
    const char *initial; // set at every opening; nullptr: the saved width stays
};

// The order here is the order in the panel, four boxes to a row. These 16 entries fill grid rows 0
// to 3, and buildWidthPanels() puts the field ticks in row 4; a 17th entry would land on top of
// them.
const WidthField kItemWidths[] = {
    {"zqLenGrp", "Group", "20"},
    {"zqLenCode", "Code", "20"},
    {"zqLenName", "Name", "20"},
    {"zqLenQty1", "Quantity1", "10"},
    {"zqLenQty2", "Quantity2", "10"},
    {"zqLenQty3", "Quantity3", "0"},
    {"zqreorder", "Reorder", nullptr},
    {"zqmaxlavel", "Maximum Lavel", nullptr},
    {"zqminlavel", "Minimum Lavel", nullptr},
    {"zqlastvender", "Last Purchase Vender", nullptr},
    {"zqlastdate", "Last Purchase Date", nullptr},
    {"zqlastrate", "Last Purchase Rate", nullptr},
    {"zqsalt", "Salt Name", nullptr},
    {"zqcomany", "Company Name", nullptr},
    {"zqrate", "Valuation Rate", nullptr},
    {"zqval", "Stock Value", nullptr},
};
// Five entries fill grid rows 0 and 1, which leaves row 2 for the Hide button. Each needs an
// initial width, because the constructor sets them all without testing for nullptr.
const WidthField kGroupWidths[] = {
    {"zqGLenGrp", "Group", "20"},      {"zqGLenName", "Group Name", "35"}, {"zqGLenQty1", "Quantity1", "15"},
    {"zqGLenQty2", "Quantity2", "10"}, {"zqGLenQty3", "Quantity3", "0"},
};

// Row colours in fillGrid(): yellow for a subtotal, green for the grand total, pink for negative
// stock and red for an item below its reorder level.
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kPink(255, 192, 192);
const QColor kRed(255, 0, 0);

// A frame of "All", "Selected ..." and its Select button, "All" chosen.
struct ChoiceFrame {
    QGroupBox *frame = nullptr;
    QRadioButton *all = nullptr;
    QRadioButton *selected = nullptr;
    QPushButton *select = nullptr;
};

// The widgets belong to the frame, and the frame to parent, so the returned struct is a set of
// plain pointers that may be dropped. The Select button is not connected here; the caller does
// that.
ChoiceFrame choiceFrame(const QString &title, const char *allName, const char *selectedName,
                        const char *selectedCaption, const QString &selectName, QWidget *parent)
{
    ChoiceFrame f;
    f.frame = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(f.frame);
    auto *group = new QButtonGroup(f.frame);
    f.all = radio(QString::fromLatin1(allName), QStringLiteral("All"), f.frame, group);
    f.selected =
        radio(QString::fromLatin1(selectedName), QString::fromLatin1(selectedCaption), f.frame, group);
    f.select = button(selectName, QStringLiteral("Select "), f.frame);
    f.all->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(f.all), static_cast<QWidget *>(f.selected),
                       static_cast<QWidget *>(f.select)})
        layout->addWidget(w);
    return f;
}

} // namespace

// Replaces any function set before. Setting an empty one brings back the plain show() in
// showStockWindow().
void setStockWindowShower(std::function<void(QWidget *)> shower)
{
    windowShower() = std::move(shower);
}

// The constant exists for its initialiser, which declares the door when the program starts. The
// lambda looks at windowShower() at the time it is called, so a function set later still counts.
[[maybe_unused]] const bool kStockWindowShowerDoor =
    declareDoor("StockWindowShower", [] { return bool(windowShower()); });

void openItemLedger(const QString &icode, const QString &name, const QDate &from, const QDate &to)
{
    showItemLedger({.icode = icode, .from = from, .to = to}, name);
}

// Without a shower the window opens as a plain top-level window, so the forms also work where no
// shell has been registered.
void showStockWindow(QWidget *window)
{
    if (windowShower())
        windowShower()(window);
    else
        window->show();
}

// Gives false after telling the user why, so a caller can stop before it opens an empty report.
bool itemsToShow()
{
    if (tableHasRows(QStringLiteral("item"))) return true;
    msgBox(QStringLiteral("There is no item yet, so there is no stock to show. Items are made in Masters > "
                          "Item Master."),
           MsgButtons::Ok, MsgIcon::Information);
    return false;
}

void showStockInHand(StockReportKind kind, const QString &group, const QDate &asOn)
{
    showStockWindow(new StockInHandForm(kind, group, asOn));
}

// oneGroup and asOn matter to the one-group report, which show1() ties to them. The other kinds
// take the day from the date box.
StockInHandForm::StockInHandForm(StockReportKind kind, const QString &oneGroup, const QDate &asOn,
                                 QWidget *parent)
    : QWidget(parent), m_kind(kind), m_oneGroup(oneGroup), m_oneGroupDate(asOn)
{
    setObjectName(QStringLiteral("frmStockInHandReport"));
    setWindowTitle(QStringLiteral("Stock In Hand Report"));
    // The form is made with new and showStockInHand() keeps no pointer to it, so closing the
    // window has to be what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *top = new QVBoxLayout(this);
    // buildOptions() has to come first: through buildAdvance() it also creates m_advance, which
    // the next line adds to the layout.
    top->addWidget(buildOptions());
    top->addWidget(m_advance);
    // This must follow buildOptions(), which assigns m_lockable as a whole. The tick frame that
    // buildWidthPanels() appends would be lost the other way round.
    buildWidthPanels();
    top->addWidget(m_widths);
    top->addWidget(m_groupWidths);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    resize(1000, 700);
    new FormKeys(this);
    // A key press goes to the control with the focus, so the form watches its children to catch F5
    // and F3. This runs after all panels are built, because a widget added later would not be
    // watched.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // The order matters: the saved values come first, then the fixed starting widths replace some
    // of them, and reset() sets the date, the order and the show choice last. Loading later would
    // undo those defaults.
    loadTags(this);
    for (const WidthField &f : kItemWidths)
        if (f.initial)
            m_widthBoxes.value(QString::fromLatin1(f.name))->setText(QString::fromLatin1(f.initial));
    for (const WidthField &f : kGroupWidths)
        m_widthBoxes.value(QString::fromLatin1(f.name))->setText(QString::fromLatin1(f.initial));
    reset();
    connect(m_grid, &Grid::dblClick, this, [this] { openRow(m_grid->row()); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    // A one-group report already has its group and date, so it is filled at once. The other kinds
    // wait for the Show button.
    if (m_kind == StockReportKind::OneGroup) guarded([this] { show1(); });
    m_date->setFocus();
}

QGroupBox *StockInHandForm::buildOptions()
{
    auto *main = new QGroupBox(this);
    main->setObjectName(QStringLiteral("Frame2"));
    auto *g = new QGridLayout(main);
    g->addWidget(new QLabel(QStringLiteral("As On Date"), main), 0, 0);
    m_date = new DateBox(main);
    m_date->setObjectName(QStringLiteral("dtDate"));
    g->addWidget(m_date, 0, 1);
    auto *groupLabel = new QLabel(QStringLiteral("Group"), main);
    groupLabel->setObjectName(QStringLiteral("Label9"));
    m_group = new QLineEdit(main);
    m_group->setObjectName(QStringLiteral("txtGroup"));
    g->addWidget(groupLabel, 0, 2);
    g->addWidget(m_group, 0, 3);
    // The group box is for the one-group report alone, and show1() writes the opening group back
    // into it, so typing there does not change the report.
    groupLabel->setVisible(m_kind == StockReportKind::OneGroup);
    m_group->setVisible(m_kind == StockReportKind::OneGroup);
    auto *orders = new QButtonGroup(main);
    // The keys are the enum values as int; order() casts the key of the checked radio back to a
    // StockOrder.
    m_order.insert(int(StockOrder::GroupCode), radio("optGrpCode", "Group+Code Wise", main, orders));
    m_order.insert(int(StockOrder::GroupName), radio("optGrpName", "Group+Name Wise", main, orders));
    m_order.insert(int(StockOrder::Code), radio("optCode", "Code Wise", main, orders));
    m_order.insert(int(StockOrder::Name), radio("OptName", "Name Wise", main, orders));
    const bool items = m_kind == StockReportKind::Items;
    // Sorting by group makes sense only in the item list. The other kinds hide both radios, and
    // reset() checks Name Wise for them so that the checked radio is one the user can see.
    m_order.value(int(StockOrder::GroupCode))->setVisible(items);
    m_order.value(int(StockOrder::GroupName))->setVisible(items);
    int col = 0;
    for (StockOrder o : {StockOrder::GroupCode, StockOrder::GroupName, StockOrder::Code, StockOrder::Name})
        g->addWidget(m_order.value(int(o)), 1, col++);
    m_showButton = button(QStringLiteral("cmdShow"), QStringLiteral("&Show"), main);
    auto *resetButton = button(QStringLiteral("cmdReset"), QStringLiteral("&Reset"), main);
    auto *closeButton = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"), main);
    auto *advanceButton = button(QStringLiteral("cmdAdvance"), QStringLiteral("Advance"), main);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_showButton, resetButton, closeButton, advanceButton})
        buttons->addWidget(b);
    buttons->addWidget(new QLabel(QStringLiteral("F5=>Adjust Width"), main));
    buttons->addWidget(new QLabel(QStringLiteral("F3=> For Search"), main));
    buttons->addStretch();
    g->addLayout(buttons, 2, 0, 1, 4);
    m_showLabel = new QLabel(main);
    m_showLabel->setObjectName(QStringLiteral("lblshowadvance"));
    g->addWidget(m_showLabel, 3, 0, 1, 4);

    // These are the controls that show1() locks. Reset and Close are left out, since Reset is the
    // way to unlock the rest. The valuation and show radios need no entry: show1() hides their
    // frame, and the Advance button that opens it is locked.
    m_lockable = {m_date, m_group, m_showButton, advanceButton};
    m_lockable << buildAdvance();
    for (QRadioButton *r : m_order)
        m_lockable << r;
    connect(m_showButton, &QPushButton::clicked, this, [this] { guarded([this] { show1(); }); });
    connect(resetButton, &QPushButton::clicked, this, [this] {
        reset();
        m_date->setFocus();
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(advanceButton, &QPushButton::clicked, this, [this] {
        m_advance->setVisible(!m_advance->isVisible());
        // The label repeats the show choice on the main form, where it can still be read once the
        // frame is closed.
        m_showLabel->setText(showChoiceCaption(showChoice()));
    });
    return main;
}

// Builds the hidden frame with the valuation method, the show choice and the salt and company
// filters. It returns the filter controls instead of locking them itself, so that buildOptions()
// can add them to m_lockable.
QList<QWidget *> StockInHandForm::buildAdvance()
{
    m_advance = new QGroupBox(this);
    m_advance->setObjectName(QStringLiteral("Frame1"));
    auto *a = new QHBoxLayout(m_advance);
    auto *valuation = new QGroupBox(QStringLiteral("Valuation Method"), m_advance);
    auto *vl = new QVBoxLayout(valuation);
    auto *methods = new QButtonGroup(valuation);
    const struct {
        StockRateMethod m;
        const char *name;
        const char *caption;
    } ms[] = {{StockRateMethod::None, "optvalnone", "None"},
              {StockRateMethod::PurchaseMaster, "optvalpurc", "Purchase Rate in Master"},
              {StockRateMethod::SaleMaster, "optvalsale", "Sale Rate in Master"},
              {StockRateMethod::LastPurchase, "optvallastpurch", "Last Purchase Rate"},
              {StockRateMethod::AveragePurchase, "optvalAvgpurc", "Average Purchase Rate"}};
    for (const auto &m : ms) {
        m_method.insert(int(m.m), radio(m.name, m.caption, valuation, methods));
        vl->addWidget(m_method.value(int(m.m)));
    }
    // This default is set here and not in reset(), so the Reset button leaves the user's valuation
    // method as it is. The show choice is the other way round: reset() puts it back to all items.
    m_method.value(int(StockRateMethod::None))->setChecked(true);
    a->addWidget(valuation);
    auto *shows = new QGroupBox(m_advance);
    auto *sl = new QVBoxLayout(shows);
    auto *showGroup = new QButtonGroup(shows);
    const struct {
        StockShow s;
        const char *name;
        const char *caption;
    } ss[] = {{StockShow::All, "optAll", "Show All Items"},
              {StockShow::Zero, "optzero", "Show Items with zero value"},
              {StockShow::Negative, "optShowNegativeItem", "Show Items with negative value"},
              {StockShow::BelowReorder, "optShowReorder", "Show Items below reorder level"}};
    for (const auto &s : ss) {
        m_show.insert(int(s.s), radio(s.name, s.caption, shows, showGroup));
        sl->addWidget(m_show.value(int(s.s)));
    }
    a->addWidget(shows);
    const ChoiceFrame salt = choiceFrame(QStringLiteral("Salt"), "optallsalt", "optselsalt", "Selected Salt",
                                         QStringLiteral("cmdSelSalt"), m_advance);
    m_allSalt = salt.all;
    m_selSalt = salt.selected;
    QPushButton *selSalt = salt.select;
    a->addWidget(salt.frame);
    const ChoiceFrame company =
        choiceFrame(QStringLiteral("Manufacturing Company"), "optmanAll", "optSelmancompany",
                    "Selected Companies", QStringLiteral("cmdSelectcompany"), m_advance);
    m_allCompany = company.all;
    m_selCompany = company.selected;
    QPushButton *selCompany = company.select;
    a->addWidget(company.frame);
    auto *hideAdvance = button(QStringLiteral("Command1"), QStringLiteral("Hide"), m_advance);
    a->addWidget(hideAdvance);
    m_advance->hide();
    connect(hideAdvance, &QPushButton::clicked, m_advance, &QWidget::hide);
    // The flag tells choose() which list to fill: true for the salts, false for the companies.
    connect(selSalt, &QPushButton::clicked, this, [this] { guarded([this] { choose(true); }); });
    connect(selCompany, &QPushButton::clicked, this, [this] { guarded([this] { choose(false); }); });
    return {m_allSalt, m_selSalt, selSalt, m_allCompany, m_selCompany, selCompany};
}

void StockInHandForm::buildWidthPanels()
{
    // Builds one hidden panel of labelled width boxes and returns it. Both panels put their boxes
    // in the same m_widthBoxes map, so a name must not occur in both tables.
    auto panel = [this](const QString &name, const WidthField *fields, int count) {
        auto *box = new QGroupBox(QStringLiteral("Adjust Width"), this);
        box->setObjectName(name);
        auto *g = new QGridLayout(box);
        for (int i = 0; i < count; ++i) {
            // Each entry takes two grid columns, label then box. Entry 5 goes to row 5 / 4 = 1,
            // with its label in column (5 % 4) * 2 = 2 and its box in column 3.
            g->addWidget(new QLabel(QString::fromLatin1(fields[i].label), box), i / 4, (i % 4) * 2);
            QLineEdit *e = columnWidthBox(box, QStringLiteral("0"));
            e->setObjectName(QString::fromLatin1(fields[i].name));
            e->setMaximumWidth(50);
            g->addWidget(e, i / 4, (i % 4) * 2 + 1);
            m_widthBoxes.insert(e->objectName(), e);
        }
        box->hide();
        return box;
    };
    m_widths = panel(QStringLiteral("AdjustWidthFrame"), kItemWidths, int(std::size(kItemWidths)));
    auto *fields = new QGroupBox(QStringLiteral("Advance Field "), m_widths);
    fields->setObjectName(QStringLiteral("frmadvancefield"));
    auto *fl = new QHBoxLayout(fields);
    const struct {
        const char *name;
        const char *caption;
    } checks[] = {{"chkreorder", "Reorder Level"},  {"chkminlev", "Minimum Level"},
                  {"chkmaxlevel", "Maximum Level"}, {"chksalt", "Salt"},
                  {"chkcompany", "Company"},        {"Chklastpurcahse", "Last Purchase Details"}};
    for (const auto &c : checks) {
        auto *cb = new QCheckBox(QString::fromLatin1(c.caption), fields);
        cb->setObjectName(QString::fromLatin1(c.name));
        fl->addWidget(cb);
        m_fields.insert(cb->objectName(), cb);
    }
    auto *hide = button(QStringLiteral("cmdHide"), QStringLiteral("Hide"), m_widths);
    // The cast holds because panel() gave the box a QGridLayout. A change of layout there has to
    // be followed here and at the second Hide button.
    auto *wl = static_cast<QGridLayout *>(m_widths->layout());
    wl->addWidget(fields, 4, 0, 1, 8);
    wl->addWidget(hide, 5, 0);
    connect(hide, &QPushButton::clicked, m_widths, &QWidget::hide);
    // Locking the frame locks the ticks inside it. The width boxes stay open after Show, because
    // PrintReport() reads them only when it prints.
    m_lockable << fields;
    m_groupWidths = panel(QStringLiteral("FrameAdjWidth"), kGroupWidths, int(std::size(kGroupWidths)));
    auto *hide2 = button(QStringLiteral("cmdHide2"), QStringLiteral("Hide"), m_groupWidths);
    static_cast<QGridLayout *>(m_groupWidths->layout())->addWidget(hide2, 2, 0);
    connect(hide2, &QPushButton::clicked, m_groupWidths, &QWidget::hide);
}

// Puts the grid back to its headings, one blank row and the base widths for the report kind.
// show1() calls it before every fill, so widths left by the last report do not carry over.
void StockInHandForm::layoutGrid()
{
    const StockUnitSettings u = stockUnitSettings();
    // A unit caption "Strip" gives "Balance (Strip)"; a blank one gives plain "Balance".
    const auto unit = [](const QString &caption) {
        return caption.trimmed().isEmpty()
                   ? QStringLiteral("Balance")
                   : QStringLiteral("Balance (") + caption.trimmed() + QLatin1Char(')');
    };
    // One heading for each column, in the order of the column constants. The loop below reads
    // StockColCount entries, so a new column needs its heading at the same position.
    const QStringList heads{QStringLiteral("Group Code"),
                            QStringLiteral("Group"),
                            QStringLiteral("Code"),
                            QStringLiteral("Name"),
                            unit(u.unitCaption1),
                            QStringLiteral("Reorder"),
                            QStringLiteral("Minimum Level"),
                            QStringLiteral("Maximum Level"),
                            unit(u.unitCaption2),
                            QStringLiteral("Balance"),
                            QStringLiteral("Last Purchase Vender"),
                            QStringLiteral("Last Purchase Date"),
                            QStringLiteral("Last Purchase Rate"),
                            QStringLiteral("Salt Name"),
                            QStringLiteral("Company Name"),
                            QStringLiteral("Group"),
                            QStringLiteral("Status"),
                            QStringLiteral("Rate"),
                            QStringLiteral("Stock Value")};
    m_grid->setCols(StockColCount);
    m_grid->setFixedRows(1);
    m_grid->setRows(2);
    m_grid->clearCells();
    for (int c = 0; c < StockColCount; ++c) {
        m_grid->setTextMatrix(0, c, heads.at(c));
        m_grid->setColWidth(c, 1500);
    }
    const bool summary = m_kind == StockReportKind::GroupSummary;
    // A width of 0 hides a column while its cells are still filled. The summary shows the group
    // code, a wide group name and two quantities; the item reports begin with the code and second
    // quantity hidden.
    const int widths[][2] = {{ColGrpCode, summary ? 1500 : 0},
                             {ColGrp, summary ? 5000 : 3500},
                             {ColCode, 1500},
                             {ColName, 4000},
                             {ColQty1, summary ? 2000 : 1500},
                             {ColQty2, summary ? 2000 : 0},
                             {ColQty3, 0},
                             {ColGrp2, summary ? 0 : 3500},
                             {ColStatus, 0}};
    for (const auto &w : widths)
        m_grid->setColWidth(w[0], w[1]);
    // The optional columns start hidden. fillGrid() widens the ones the options ask for, and in
    // the group summary they stay at 0.
    for (int c : {ColReorder, ColMinLevel, ColMaxLevel, ColLastVendor, ColLastDate, ColLastRate, ColSalt,
                  ColCompany, ColRate, ColValue})
        m_grid->setColWidth(c, 0);
}

// Returns the form to its opening state. The valuation method, the salts and the companies are
// kept.
void StockInHandForm::reset()
{
    m_date->setValue(getServerDate().date());
    m_group->setText(m_oneGroup);
    m_show.value(int(StockShow::All))->setChecked(true);
    m_showLabel->clear();
    m_order.value(int(m_kind == StockReportKind::Items ? StockOrder::GroupCode : StockOrder::Name))
        ->setChecked(true);
    layoutGrid();
    // With no rows held, openRow() ignores a double click on the blank row, and the emptied
    // m_shown keeps the previous report from being printed.
    m_rows.clear();
    m_shown = {};
    setOptionsEnabled(true);
}

void StockInHandForm::setOptionsEnabled(bool on)
{
    for (QWidget *w : m_lockable)
        w->setEnabled(on);
}

// Code order is the answer when no radio is checked.
StockOrder StockInHandForm::order() const
{
    for (auto it = m_order.cbegin(); it != m_order.cend(); ++it)
        if (it.value()->isChecked()) return StockOrder(it.key());
    return StockOrder::Code;
}

StockShow StockInHandForm::showChoice() const
{
    for (auto it = m_show.cbegin(); it != m_show.cend(); ++it)
        if (it.value()->isChecked()) return StockShow(it.key());
    return StockShow::All;
}

StockRateMethod StockInHandForm::method() const
{
    for (auto it = m_method.cbegin(); it != m_method.cend(); ++it)
        if (it.value()->isChecked()) return StockRateMethod(it.key());
    return StockRateMethod::None;
}

// Lets the user pick salts or companies into m_salts or m_companies. The old list is cleared
// before the lookup opens, so a new choice replaces the earlier one and is not added to it.
void StockInHandForm::choose(bool salts)
{
    QStringList &chosen = salts ? m_salts : m_companies;
    chosen.clear();
    LookupRequest req;
    req.table = salts ? QStringLiteral("GenericMast") : QStringLiteral("DravMakeMaster");
    req.listQuery = QStringLiteral("Select Code,Name from ") + req.table;
    req.sortColumn = QStringLiteral("Name");
    req.wanted = {QStringLiteral("Code"), QStringLiteral("Name")};
    req.caption = salts ? QStringLiteral("Select Salt") : QStringLiteral("Select Companies");
    req.multiple = true;
    req.chosen = &chosen;
    const LookupResult r = showLookup(req);
    // The code returned in the result goes to the front of the list. A blank one is not added; if
    // the list is then empty, show1() refuses to run while "Selected" is checked.
    if (!r.code.trimmed().isEmpty()) chosen.prepend(r.code);
}

// Collects the options in the local s and copies it to m_shown only when every check has passed.
// An early return therefore leaves the last report in the grid and ready to print, with the
// options still open.
void StockInHandForm::show1()
{
    m_advance->hide();
    m_showLabel->setText(showChoiceCaption(showChoice()));
    const bool bySalt = m_selSalt->isChecked();
    const bool byCompany = m_selCompany->isChecked();
    if (bySalt && m_salts.isEmpty()) {
        msgBox(QStringLiteral("Please select atleast one Salt"));
        return;
    }
    if (byCompany && m_companies.isEmpty()) {
        msgBox(QStringLiteral("Please select atleast one company"));
        return;
    }
    StockInHandShown s;
    s.kind = m_kind;
    s.units = stockUnitSettings();
    s.options.order = order();
    s.options.show = showChoice();
    s.options.method = method();
    if (m_kind == StockReportKind::OneGroup) {
        // The one-group report always shows the group and date it was opened with.
        m_group->setText(m_oneGroup);
        // Opened without a day, the report uses the one in the date box, which reset() set to the
        // server's date.
        if (m_oneGroupDate.isValid()) m_date->setValue(m_oneGroupDate);
        s.options.group = m_oneGroup;
        // This replaces the order taken from the radios above, so a one-group list is by name
        // whichever radio is checked.
        s.options.order = StockOrder::Name;
        s.groupName = getCodeField(m_oneGroup, QStringLiteral("igroup"), QStringLiteral("name"));
    }
    if (m_kind == StockReportKind::GroupSummary) s.options.order = StockOrder::GroupCode;
    // A report as on no date would be empty with nothing said of why.
    if (!m_date->value().isValid()) {
        msgBox(QStringLiteral("Enter the As On Date first."), MsgButtons::Ok, MsgIcon::Exclamation);
        reachBox(m_date);
        return;
    }
    // Read only now, because the one-group branch above may have changed the date box.
    s.options.asOn = m_date->value().date();
    // No day, no stock to show: said, and the keyboard goes to the date.
    if (!s.options.asOn.isValid()) {
        msgBox(QStringLiteral("Please enter the As On Date: the stock is shown as it stood on that day."),
               MsgButtons::Ok, MsgIcon::Exclamation);
        m_date->setFocus();
        return;
    }
    // The codes limit the query, while the names are looked up to go along in the record of what
    // is shown. With "All" checked both lists stay empty, even if codes were picked earlier.
    if (bySalt) {
        s.options.salts = m_salts;
        s.saltNames = masterNames(QStringLiteral("GenericMast"), m_salts);
    }
    if (byCompany) {
        s.options.companies = m_companies;
        s.companyNames = masterNames(QStringLiteral("DravMakeMaster"), m_companies);
    }
    s.showReorder = m_fields.value(QStringLiteral("chkreorder"))->isChecked();
    s.showMinLevel = m_fields.value(QStringLiteral("chkminlev"))->isChecked();
    s.showMaxLevel = m_fields.value(QStringLiteral("chkmaxlevel"))->isChecked();
    s.showSalt = m_fields.value(QStringLiteral("chksalt"))->isChecked();
    s.showCompany = m_fields.value(QStringLiteral("chkcompany"))->isChecked();
    s.lastPurchaseDetails = m_fields.value(QStringLiteral("Chklastpurcahse"))->isChecked();
    s.lines = stockInHand(s.options);
    if (m_kind == StockReportKind::GroupSummary) {
        // options.order was set to GroupCode above, so here it is the radio that decides: Code
        // Wise passes true, Name Wise false.
        s.groups =
            summariseByGroup(s.lines, s.options.order == StockOrder::Code || order() == StockOrder::Code);
        if (s.groups.isEmpty()) {
            msgBox(QStringLiteral("No Data Found"), MsgButtons::Ok, MsgIcon::Information);
            return;
        }
    }
    // m_shown has to be set before the rows are made, as both stockInHandRows() and fillGrid()
    // work from it. layoutGrid() comes before fillGrid(), which only adjusts the base widths.
    m_shown = s;
    layoutGrid();
    fillGrid(stockInHandRows(m_shown));
    // From here the locked options match the grid until Reset opens them again.
    setOptionsEnabled(false);
}

// Writes the rows under the heading, colours them and sets the widths that depend on the options.
// The same rows are kept in m_rows, so grid row g is m_rows[g - 1], which openRow() counts on.
void StockInHandForm::fillGrid(const QList<StockGridRow> &rows)
{
    m_rows = rows;
    m_grid->setRedraw(false);
    m_grid->setRows(1 + int(rows.size()));
    const StockInHandShown &s = m_shown;
    for (int i = 0; i < rows.size(); ++i) {
        const StockGridRow &r = rows.at(i);
        const int g = i + 1;
        for (int c = 0; c < StockColCount; ++c)
            m_grid->setTextMatrix(g, c, r.cells[c]);
        const bool grand = r.kind == StockRowKind::GrandTotal;
        // Where a total's colour starts: column 0 for the grand total of the group summary, column
        // 2 for other totals. The tests below run in order, so an item that is both below reorder
        // level and negative turns red, not pink.
        const int first = grand && m_kind == StockReportKind::GroupSummary ? 0 : (r.isTotal() ? 2 : 3);
        if (r.isTotal())
            for (int c = first; c < StockColCount; ++c)
                m_grid->setCellBackColor(g, c, grand ? kGreen : kYellow);
        else if (r.belowReorder)
            for (int c = 1; c < StockColCount; ++c)
                m_grid->setCellBackColor(g, c, kRed);
        else if (r.negative)
            for (int c = 3; c < StockColCount; ++c)
                m_grid->setCellBackColor(g, c, kPink);
    }
    if (m_kind == StockReportKind::GroupSummary) {
        for (int c : {ColCode, ColName, ColGrp2})
            m_grid->setColWidth(c, 0);
    } else {
        // The group is shown once: on the left when the list is sorted by group, otherwise in the
        // later column. One-group lists are sorted by name, so the first line hides the left
        // column and the next hides the other.
        const bool byGroup = m_kind == StockReportKind::Items && (s.options.order == StockOrder::GroupCode ||
                                                                  s.options.order == StockOrder::GroupName);
        m_grid->setColWidth(byGroup ? ColGrp2 : ColGrp, 0);
        if (m_kind == StockReportKind::OneGroup) m_grid->setColWidth(ColGrp2, 0);
        // A list of items below reorder level shows all three level columns, ticked or not, so the
        // reader can see what the stock is measured against.
        const bool belowReorder = s.options.show == StockShow::BelowReorder;
        m_grid->setColWidth(ColReorder, s.showReorder || belowReorder ? 1000 : 0);
        m_grid->setColWidth(ColMinLevel, s.showMinLevel || belowReorder ? 1000 : 0);
        m_grid->setColWidth(ColMaxLevel, s.showMaxLevel || belowReorder ? 1000 : 0);
        m_grid->setColWidth(ColSalt, s.showSalt ? 1500 : 0);
        m_grid->setColWidth(ColCompany, s.showCompany ? 1500 : 0);
        // The vendor, date and rate columns follow the valuation method: they appear when items
        // are valued at the last purchase rate.
        const bool last = s.options.method == StockRateMethod::LastPurchase;
        for (int c : {ColLastVendor, ColLastDate, ColLastRate})
            m_grid->setColWidth(c, last ? 1000 : 0);
        const bool valued = s.options.method != StockRateMethod::None;
        m_grid->setColWidth(ColRate, valued ? 1500 : 0);
        m_grid->setColWidth(ColValue, valued ? 1500 : 0);
        m_grid->setColWidth(ColQty2, 0);
    }
    m_grid->setMergeCells(true);
    m_grid->setMergeCol(ColGrp, true);
    m_grid->setMergeCol(ColGrp2, true);
    m_grid->setRedraw(true);
    // An empty result leaves only the heading, and then there is no row 1 to make current.
    if (m_grid->rows() > 1) m_grid->setCurrent(1, ColCode);
}

// Opens what lies behind a row: the items of a group in the summary, otherwise the ledger of an
// item. Row 0 is the heading, and after a reset the blank row 1 is beyond the empty m_rows, so
// both are ignored.
void StockInHandForm::openRow(int row)
{
    if (row < 1 || row > m_rows.size()) return;
    const StockGridRow &r = m_rows.at(row - 1);
    if (m_kind == StockReportKind::GroupSummary) {
        if (r.kind != StockRowKind::Group) return;
        // A blank code is the group of the items without one.
        showStockInHand(StockReportKind::OneGroup, r.cells[ColGrpCode], m_shown.options.asOn);
        return;
    }
    // A total has no single item behind it, so it has no ledger to open.
    if (r.isTotal()) return;
    guarded([&] {
        // The ledger starts on the date held in this setting and ends on the day the grid was made
        // for, which may differ from what the date box says now.
        const QDate from = toDateTime(settingText(QStringLiteral("sylmfnyrst"))).date();
        openItemLedger(r.cells[ColCode], r.cells[ColName], from, m_shown.options.asOn);
    });
}

void StockInHandForm::PrintReport(QList<int> &options)
{
    // options.first() below needs at least one entry.
    if (options.isEmpty()) return;
    WidthTexts widths;
    // Passes the boxes of both panels by name, with the text they hold now, so a width changed
    // after Show counts in the next print. The figures come from m_shown, so no new query runs
    // here.
    for (auto it = m_widthBoxes.cbegin(); it != m_widthBoxes.cend(); ++it)
        widths.insert(it.key(), it.value()->text());
    StockPrint p = stockInHandReport(m_shown, widths);
    showNotices(sendStockPrint(
        options.first(), p,
        QStringLiteral("No Data Available to Display. Make Sure Grid Must Not be Empty for Displaying "
                       "Report"),
        true));
}

// Handles F5 and F3 for the whole form. Returning true stops the key there, so the focused control
// does not act on it as well; other events go on as usual.
bool StockInHandForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F5) {
            // The group summary has its own columns and so its own width panel. F5 opens or closes
            // it, and the focus moves into it only when it opens.
            QGroupBox *panel = m_kind == StockReportKind::GroupSummary ? m_groupWidths : m_widths;
            panel->setVisible(!panel->isVisible());
            if (panel->isVisible()) focusFirstControl(panel);
            return true;
        }
        if (key == Qt::Key_F3) {
            showGridSearch(m_grid, this, false, QColor(242, 234, 225));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StockInHandForm::closeEvent(QCloseEvent *event)
{
    // Saved while the controls still exist, since the form is deleted after it closes. Widths
    // without a fixed starting value come back from here at the next opening.
    saveTags(this);
    QWidget::closeEvent(event);
}

// Sends stock windows through the shell and ties the three menu commands to their windows. The
// stored function holds a reference to window, so the shell has to outlive its use.
void registerStockCommands(Shell &window)
{
    setStockWindowShower([&window](QWidget *w) { window.showChild(w); });
    window.setCommand(QStringLiteral("mnustockinhand"), [] { showStockInHand(StockReportKind::Items); });
    window.setCommand(QStringLiteral("mnustockinhandgrp"),
                      [] { showStockInHand(StockReportKind::GroupSummary); });
    window.setCommand(QStringLiteral("mnustockvaluation"),
                      [] { showStockWindow(new StockValuationOptionsForm); });
}

} // namespace drav
