/*
 * Holds four item report windows and the function that ties menu commands to the report forms.
 * Each constructor puts its inputs into the m_params, button and width areas that ItemReportWindow
 * supplies; the three printing forms then call restoreValues() to bring back the values of the
 * last closing. Printing reads the width boxes at that moment and hands them, with rows or
 * options, to a print function whose notices are shown. The vendor and item master forms print
 * rows they keep in a member, the group list passes options only, and the margin form writes to
 * the items instead of printing. Several arrays here run in parallel, and their index also picks
 * an enum value or a print width, so their order matters.
 */
#include "reports/forms/ItemReportForms.h"

#include "core/OutcomePrompt.h"
#include "reports/forms/ItemReportFormKit.h"

namespace drav {

using namespace itemforms;

// ---- profit margin

ProfitMarginForm::ProfitMarginForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmsetmargininitemmaster"), QStringLiteral("Set Profit Margin"),
                       parent)
{
    auto *row = new QHBoxLayout(m_params);
    auto *group = new QGroupBox(QStringLiteral("Group"), m_params);
    auto *groupLayout = new QHBoxLayout(group);
    m_all = radio(QStringLiteral("All"), QStringLiteral("Optall"), group, groupLayout);
    m_selected = radio(QStringLiteral("Selected"), QStringLiteral("optsel"), group, groupLayout);
    // All is checked before the toggled connection below is made, which is why the group button is
    // disabled by hand; from then on it follows the Selected option.
    m_all->setChecked(true);
    m_chooseGroups =
        addButton(QStringLiteral("Selected"), QStringLiteral("cmdSelected"), [this] { chooseGroups(); });
    m_chooseGroups->setEnabled(false);
    connect(m_selected, &QRadioButton::toggled, m_chooseGroups, &QWidget::setEnabled);
    row->addWidget(group);
    row->addWidget(new QLabel(QStringLiteral("Set Profit Margin in Item Master"), m_params));
    m_percent = new NumberBox(m_params);
    m_percent->setObjectName(QStringLiteral("txtper"));
    m_percent->setDecimalPlaces(2);
    row->addWidget(m_percent);
    // The form closes only when apply() has written the margin; a refused check or a No keeps it
    // open with the inputs untouched.
    addButton(QStringLiteral("Ok"), QStringLiteral("cmdok"), [this] {
        if (apply()) close();
    });
    addButton(QStringLiteral("Cancel"), QStringLiteral("Cmdcancel"), [this] { close(); });
    loadItems();
}

void ProfitMarginForm::loadItems()
{
    const std::vector<MarginItem> items = marginItems();
    setHeads(m_grid,
             {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Group Code"),
              QStringLiteral("Group Name"), QStringLiteral("Fix %")},
             {2000, 2000, 2000, 1500, 2000});
    // Row 0 holds the heads, so the items start at row 1 and the grid needs one row more than
    // there are items.
    m_grid->setRows(int(items.size()) + 1);
    int r = 1;
    for (const MarginItem &m : items) {
        // Two fixed decimals, so a margin of 12.5 shows as 12.50.
        const QStringList cells{m.code, m.name, m.group, m.groupName, QString::number(m.fixPer, 'f', 2)};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        ++r;
    }
}

void ProfitMarginForm::chooseGroups()
{
    // A new pick replaces the earlier one as a whole. The list survives a switch to All, but
    // apply() then leaves it out.
    m_groups = pickGroups(QStringLiteral("Select Group For Fix %"));
}

// Runs the checks first and writes last, so each false return leaves the items unchanged.
bool ProfitMarginForm::apply()
{
    const bool selected = m_selected->isChecked();
    // This has to be refused here: an empty list means that no group was chosen, whereas All is
    // passed on as nullopt.
    if (selected && m_groups.isEmpty()) {
        msgBox(QStringLiteral("Please Select at Least one Group"));
        return false;
    }
    // A 0 from an empty box goes into every item chosen: Enter keeps the margins.
    if (m_percent->value() == 0 &&
        msgBox(QStringLiteral("Do You Want To Set the Profit Margin is Zero(0) in Item"), MsgButtons::YesNo,
               Answer::No, MsgIcon::Question) != Answer::Yes)
        return false;
    // nullopt stands for every item and a list for the chosen groups only. The choice goes by the
    // option button, so groups picked before switching back to All do not narrow the update.
    setProfitMargin(m_percent->value(), selected ? std::optional<QStringList>(m_groups) : std::nullopt);
    msgBox(QStringLiteral("Set the Profit Margin In Item"));
    return true;
}

// ---- vendor telephone list

VendorPhoneForm::VendorPhoneForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmvendortelephoneDirectory"),
                       QStringLiteral("Vendor Telephone Directory"), parent)
{
    auto *row = new QHBoxLayout(m_params);
    row->addWidget(new QLabel(QStringLiteral("Search Based on Vender"), m_params));
    m_byName = radio(QStringLiteral("Name"), QStringLiteral("optname"), m_params, row);
    m_byPhone = radio(QStringLiteral("Phone No"), QStringLiteral("optphoneno"), m_params, row);
    m_byName->setChecked(true);
    m_search = lineEdit(QStringLiteral("txtcode"), m_params, row);
    // The connection is live before restoreValues() runs, so putting back an old search text
    // already calls mark(). m_pairs is still empty then, and only the heads are drawn.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) { mark(t); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    m_nameWidth = addWidth("zqname", QStringLiteral("Name"), 25);
    m_phoneWidth = addWidth("zqPhone", QStringLiteral("Phone No"), 20);
    // The search choice and the widths come back from the last closing; the search starts empty.
    restoreValues(true);
    m_search->clear();
    // The pairs are loaded once and kept; marking and printing work from them without reading the
    // vendors again.
    m_pairs = vendorPairs(loadVendors());
    fill();
}

// Lays the vendors out two to a row: columns 0 to 2 hold the left one's code, name and phone,
// columns 3 to 5 the right one's.
void VendorPhoneForm::fill()
{
    setHeads(m_grid,
             {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Phone No"),
              QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Phone No")},
             {0, 3000, 3500, 0, 3000, 3500});
    // The codes are written to the cells but kept out of sight, in both halves.
    m_grid->setColHidden(0, true);
    m_grid->setColHidden(3, true);
    m_grid->setRows(int(m_pairs.size()) + 1);
    int r = 1;
    for (const VendorPair &p : m_pairs) {
        // half * 3 is the first column of a half, so the right vendor's name goes to 1 * 3 + 1 =
        // 4. A half without a vendor is skipped, since reading through an empty optional is
        // undefined.
        for (int half = 0; half < 2; ++half) {
            const std::optional<Vendor> &v = half == 0 ? p.left : p.right;
            if (!v) continue;
            m_grid->setTextMatrix(r, half * 3, v->code);
            m_grid->setTextMatrix(r, half * 3 + 1, v->name);
            m_grid->setTextMatrix(r, half * 3 + 2, v->phone);
        }
        ++r;
    }
}

void VendorPhoneForm::mark(const QString &text)
{
    // The grid is filled afresh before marking; a blank search stops right after that and marks
    // nothing.
    fill();
    if (text.trimmed().isEmpty()) return;
    // The Name or Phone No choice is read each time the search text changes.
    const VendorSearch on = m_byPhone->isChecked() ? VendorSearch::Phone : VendorSearch::Name;
    m_grid->setRedraw(false);
    int r = 1;
    for (const VendorPair &p : m_pairs) {
        for (int half = 0; half < 2; ++half) {
            const std::optional<Vendor> &v = half == 0 ? p.left : p.right;
            // Cells that do not match are painted white explicitly, which wipes the yellow left by
            // the previous text. v is tested before it is read, so an absent vendor also gets
            // white.
            const QColor back = v && vendorMatches(*v, text, on) ? QColor(255, 255, 0) : QColor(Qt::white);
            // Name and phone are coloured together, whichever of the two was searched.
            m_grid->setCellBackColor(r, half * 3 + 1, back);
            m_grid->setCellBackColor(r, half * 3 + 2, back);
        }
        ++r;
    }
    m_grid->setRedraw(true);
}

void VendorPhoneForm::print()
{
    // The whole list is printed, not just the marked vendors, with the widths cut to whole
    // numbers.
    showNotices(printVendorList(int(ReportKind::Viewer), m_pairs, int(m_nameWidth->value()),
                                int(m_phoneWidth->value())));
}

// ---- item master report

ItemMasterReportForm::ItemMasterReportForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmprintitemmast"), QStringLiteral("Item Master Report"), parent)
{
    auto *row = new QHBoxLayout(m_params);
    // Builds one All/Selected filter and hands its All button and code box back through the
    // reference parameters, so the same code serves both groups and salts.
    const auto filter = [&](const QString &caption, const char *all, const char *sel, const char *box,
                            const char *label, QRadioButton *&allOut, QLineEdit *&boxOut,
                            const QString &table, const QString &query) {
        auto *frame = new QGroupBox(caption, m_params);
        auto *layout = new QHBoxLayout(frame);
        allOut = radio(QStringLiteral("All"), QString::fromLatin1(all), frame, layout);
        QRadioButton *selected = radio(QStringLiteral("Selected"), QString::fromLatin1(sel), frame, layout);
        boxOut = lineEdit(QString::fromLatin1(box), frame, layout);
        auto *name = new QLabel(frame);
        name->setObjectName(QString::fromLatin1(label));
        layout->addWidget(name);
        allOut->setChecked(true);
        boxOut->setEnabled(false);
        // The slot outlives this call, so it captures a copy of the pointer rather than the
        // reference parameter.
        QLineEdit *b = boxOut;
        connect(selected, &QRadioButton::toggled, this, [b, name](bool on) {
            b->setEnabled(on);
            // Going back to All wipes the code and its name, so no stale filter stays in view.
            if (!on) {
                b->clear();
                name->clear();
            }
        });
        pickOnLeave(this, boxOut, table, query, name);
        row->addWidget(frame);
    };
    filter(QStringLiteral("Groups"), "optallgroup", "optselgroup", "txtgroup", "lblgrpname", m_allGroups,
           m_group, QStringLiteral("igroup"), QStringLiteral("Select Code, Name from igroup"));
    filter(QStringLiteral("Salt"), "optallsalt", "optselsalt", "txtsalt", "lblsaltname", m_allSalts, m_salt,
           QStringLiteral("GenericMast"), QStringLiteral("select code, name from GenericMast"));
    row->addWidget(new QLabel(QStringLiteral("Order"), m_params));
    m_order = new QComboBox(m_params);
    m_order->setObjectName(QStringLiteral("cmborderon"));
    // showRows() casts the list index straight to ItemMasterOrder, so these names must stand in
    // the order of the enum's values.
    m_order->addItems(itemMasterOrderNames());
    row->addWidget(m_order);
    addButton(QStringLiteral("Show"), QStringLiteral("cmdshow"), [this] { showRows(); });
    addButton(QStringLiteral("Cancel"), QStringLiteral("cmdcancel"), [this] { cancel(); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    const char *labels[16] = {"Code",
                              "Name",
                              "Group",
                              "Salt",
                              "Rate Per Pack",
                              "Packing",
                              "Rate",
                              "Unit",
                              "Taxp",
                              "Manufacture",
                              "Openning Balance",
                              "Purchase Rate",
                              "Batchwise",
                              "Reorder Lvl",
                              "MRP Include Tax",
                              "Shelf"};
    const char *names[16] = {"txtcode",  "txtname",    "txtgrp",  "zqsalt",  "txtrateperpack", "txtpacking",
                             "txtrate",  "txtunit",    "txttaxp", "txtmanu", "Txtopbal",       "txtprate",
                             "txtbatch", "txtreorder", "txtmrp",  "txtsellf"};
    // Entry i of labels, names and m_widths belongs together, and print() copies m_widths[i] to
    // slot i of ItemMasterWidths; a column added or moved must change in all of them. Code and
    // Name start at 10, the other fourteen at 0.
    for (int i = 0; i < 16; ++i)
        m_widths[i] = addWidth(names[i], QString::fromLatin1(labels[i]), i < 2 ? 10 : 0);
    // The widths, the filters and their codes come back from the last closing; the order starts at "Code".
    restoreValues(true);
    m_order->setCurrentIndex(0);
    // Restoring can put a code back into a box whose filter stays on All. The toggled slot does
    // not run when the option does not change, so the box is emptied here.
    for (auto [all, box] : {std::pair{m_allGroups, m_group}, std::pair{m_allSalts, m_salt}})
        if (all->isChecked()) box->clear();
}

// Runs the report for the chosen filters and fills the grid; once rows are shown, the parameters
// stay locked until cancel(), so they keep describing the rows that print() will use.
void ItemMasterReportForm::showRows()
{
    ItemMasterOptions o;
    if (!m_allGroups->isChecked()) o.group = m_group->text();
    if (!m_allSalts->isChecked()) o.salt = m_salt->text();
    // A combo box with no selection has index -1, which becomes 0, the first order.
    o.order = ItemMasterOrder(std::max(0, m_order->currentIndex()));
    ItemMasterRun run = runItemMasterReport(o);
    // The order decides the first two heads. One that groups by a single field leaves field2
    // empty, and the second column then gets width 0.
    const ItemMasterOrderInfo info = itemMasterOrderInfo(o.order);
    setHeads(m_grid,
             {info.field1, info.field2, QStringLiteral("Code"), QStringLiteral("Name"),
              QStringLiteral("Group"), QStringLiteral("Packing"), QStringLiteral("Rate Per Pack"),
              QStringLiteral("Rate Per Unit"), QStringLiteral("Unit"), QStringLiteral("Tax(%)"),
              QStringLiteral("Manufacture"), QStringLiteral("Salt"), QStringLiteral("Openning Balance"),
              QStringLiteral("Purchase Rate Per Unit"), QStringLiteral("Batchwise"),
              QStringLiteral("Reorder"), QStringLiteral("MRP include Tax"), QStringLiteral("Shelf")},
             {1500, info.field2.isEmpty() ? 0 : 1500});
    // The columns the order's groups already show.
    const auto hide = [&](const QString &field, int col) {
        if (info.field1.compare(field, Qt::CaseInsensitive) == 0 ||
            info.field2.compare(field, Qt::CaseInsensitive) == 0)
            m_grid->setColWidth(col, 0);
    };
    // The numbers are positions in the head list above: Code 2, Name 3, Group 4 and Salt 11. An
    // order with field1 "Grp", for instance, sets column 4 to width 0, since column 0 already
    // shows the group. Moving a head means changing its number here too.
    hide(QStringLiteral("code"), 2);
    hide(QStringLiteral("Name"), 3);
    hide(QStringLiteral("Grp"), 4);
    hide(QStringLiteral("gencode"), 11);
    // With no rows the heads are already set, but m_run is not replaced and the parameters stay
    // enabled, so another filter can be tried at once.
    if (run.rows.empty()) return;
    m_run = std::move(run);
    m_grid->setRedraw(false);
    m_grid->setRows(int(m_run.rows.size()) + 1);
    int r = 1;
    for (const ItemMasterRow &i : m_run.rows) {
        // These 18 cells follow the 18 heads one for one; a value out of place would appear under
        // the wrong head.
        const QStringList cells{i.group1,
                                i.group2,
                                i.code,
                                i.name,
                                i.group,
                                plain(i.packing),
                                money(i.ratePerPack),
                                money(i.rate),
                                i.unit,
                                money(i.taxp),
                                i.maker,
                                i.salt,
                                money(i.opbal),
                                money(i.prate),
                                i.batchOpt,
                                plain(i.reorder),
                                money(i.mrpIncludeTax),
                                i.shelf};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        ++r;
    }
    m_grid->setRedraw(true);
    m_params->setEnabled(false);
}

void ItemMasterReportForm::cancel()
{
    m_grid->clearCells();
    // One row is left for the heads. Dropping m_run as well keeps a later Print from using rows
    // that are no longer on screen.
    m_grid->setRows(1);
    m_run = {};
    m_params->setEnabled(true);
}

void ItemMasterReportForm::print()
{
    // The widths are read now, so changes made after Show still count, while the rows are those in
    // m_run and are not queried again.
    ItemMasterWidths w{};
    for (int i = 0; i < 16; ++i)
        w[i] = int(m_widths[i]->value());
    showNotices(printItemMasterReport(int(ReportKind::Viewer), m_run, w));
}

// ---- group-wise item list

GroupItemListForm::GroupItemListForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmgroupitemlist"), QStringLiteral("Group-wise item list "), parent)
{
    // This form prints straight from its options and lists nothing on screen.
    m_grid->hide();
    auto *col = new QVBoxLayout(m_params);
    auto *groups = new QHBoxLayout;
    m_allGroups = radio(QStringLiteral("All Item Group"), QStringLiteral("optAllgroup"), m_params, groups);
    QRadioButton *selected =
        radio(QStringLiteral("Selected Item Group"), QStringLiteral("optSelectedGroup"), m_params, groups);
    m_allGroups->setChecked(true);
    m_chooseGroups = new QPushButton(QStringLiteral("Select Item Group"), m_params);
    m_chooseGroups->setObjectName(QStringLiteral("cmdSelectitemgroup"));
    m_chooseGroups->setEnabled(false);
    groups->addWidget(m_chooseGroups);
    // This button is made by hand to sit beside the group options, so its slot wraps the call in
    // guarded() itself.
    connect(m_chooseGroups, &QPushButton::clicked, this, [this] { guarded([this] { chooseGroups(); }); });
    connect(selected, &QRadioButton::toggled, m_chooseGroups, &QWidget::setEnabled);
    m_fromItem = lineEdit(QStringLiteral("Txtfrmitem"), m_params, groups, QStringLiteral("From Item :"));
    m_toItem = lineEdit(QStringLiteral("Txttoitem"), m_params, groups, QStringLiteral("To Item :"));
    m_category = lineEdit(QStringLiteral("tcatg"), m_params, groups, QStringLiteral("Category"));
    pickOnLeave(this, m_fromItem, QStringLiteral("item"), QStringLiteral("select code, name, grp from item"));
    pickOnLeave(this, m_toItem, QStringLiteral("item"), QStringLiteral("select code, name, grp from item"));
    pickOnLeave(this, m_category, QStringLiteral("CATEGORY"),
                QStringLiteral("select code, name from category"));
    col->addLayout(groups);
    auto *orders = new QHBoxLayout;
    orders->addWidget(new QLabel(QStringLiteral("DIsplay List :"), m_params));
    const char *captions[4] = {"Name-Wise", "Code-Wise", "Additional Description Wise",
                               "Item classification"};
    const char *names[4] = {"Option1", "Option2", "optsectwise", "optItemclassifaction"};
    // The position of each button is its GroupListOrder value, which options() gets by casting the
    // index.
    for (int i = 0; i < 4; ++i)
        m_orders[i] =
            radio(QString::fromLatin1(captions[i]), QString::fromLatin1(names[i]), m_params, orders);
    // Code-Wise is the starting order; the restore at the end may change it.
    m_orders[1]->setChecked(true);
    col->addLayout(orders);
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    const char *labels[7] = {"Sno Width",           "Item code :",         "Description :", "Rate :",
                             "Classification Name", "Classification Code", "Packing"};
    const int defaults[7] = {0, 20, 40, 15, 15, 10, 5};
    const char *widthNames[7] = {"txSno",          "TxtIcode",       "Txtdesc", "Txtrate",
                                 "zqclassiftname", "zqclassiftcode", "zqpack"};
    // options() reads m_widths by fixed index, 0 for the serial number up to 6 for the packing, so
    // these arrays cannot be reordered on their own.
    for (int i = 0; i < 7; ++i)
        m_widths[i] = addWidth(widthNames[i], QString::fromLatin1(labels[i]), defaults[i]);
    // The cast is unchecked: the width frame must have a QGridLayout. The four text rows land in
    // grid rows 3 to 6, columns 0 and 1, and would overlap other widgets placed in those cells.
    auto *texts = static_cast<QGridLayout *>(m_widthFrame->layout());
    const auto text = [&](const char *label, const char *name, const QString &value, int r) {
        texts->addWidget(new QLabel(QString::fromLatin1(label), m_widthFrame), 3 + r, 0);
        auto *e = new QLineEdit(value, m_widthFrame);
        e->setObjectName(QString::fromLatin1(name));
        texts->addWidget(e, 3 + r, 1);
        return e;
    };
    m_rateCaption = text("Caption for Rate", "txtcap", QStringLiteral("Rate"), 0);
    m_printPurchase = text("Print Purchase Rate", "txtpurc", QStringLiteral("N"), 1);
    m_printPacking = text("Print Packing", "Txtpack", QStringLiteral("N"), 2);
    m_packingCaption = text("Caption for Packing", "tpack", QString(), 3);
    col->addWidget(new QLabel(QStringLiteral("  F5:Adjust widths   Esc : Exit"), m_params));
    // The widths, captions and codes of the last closing win over the defaults.
    restoreValues(false);
}

void GroupItemListForm::chooseGroups()
{
    m_groups = pickGroups(QStringLiteral("Search form"));
    // Once groups are picked the button is switched off; print() or a fresh switch to Selected
    // turns it on again.
    m_chooseGroups->setEnabled(false);
}

GroupListOptions GroupItemListForm::options() const
{
    GroupListOptions o;
    // With Selected on but no pick made, an empty list is passed; with All on, o.groups keeps its
    // default even if groups were picked earlier.
    if (!m_allGroups->isChecked()) o.groups = m_groups.value_or(QStringList{});
    o.fromItem = m_fromItem->text();
    o.toItem = m_toItem->text();
    o.category = m_category->text();
    // If no button were checked, o.order would keep its default.
    for (int i = 0; i < 4; ++i)
        if (m_orders[i]->isChecked()) o.order = GroupListOrder(i);
    o.snoWidth = int(m_widths[0]->value());
    o.codeWidth = int(m_widths[1]->value());
    o.descWidth = int(m_widths[2]->value());
    o.rateWidth = int(m_widths[3]->value());
    o.clfNameWidth = int(m_widths[4]->value());
    o.clfCodeWidth = int(m_widths[5]->value());
    o.packWidth = int(m_widths[6]->value());
    o.rateCaption = m_rateCaption->text();
    // Case and outer spaces do not matter: " y " counts as yes, while "Yes", "N" and an empty box
    // all count as no.
    o.printPurchaseRate = m_printPurchase->text().trimmed().toUpper() == QLatin1String("Y");
    o.printPacking = m_printPacking->text().trimmed().toUpper() == QLatin1String("Y");
    o.packingCaption = m_packingCaption->text();
    return o;
}

void GroupItemListForm::print()
{
    // The options are collected afresh for each print, so edits made between two prints take
    // effect.
    showNotices(printGroupItemList(int(ReportKind::Viewer), options()));
    // Undoes the switch-off in chooseGroups(), so other groups can be picked for the next list;
    // under All the button stays off.
    m_chooseGroups->setEnabled(!m_allGroups->isChecked());
}

// Ties each menu command name to the form it opens. The lambdas hold the window by reference and
// are handed to that same window, so it must still exist whenever a command runs.
void registerItemReportCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnuitemmasterreport"),
                      [&window] { openForm<ItemMasterReportForm>(window); });
    window.setCommand(QStringLiteral("mnugroupitemlist"), [&window] { openForm<GroupItemListForm>(window); });
    window.setCommand(QStringLiteral("mnuexpireditems"), [&window] { openForm<ExpiredItemsForm>(window); });
    window.setCommand(QStringLiteral("mnuitemdetail"), [&window] { openForm<ItemDetailsForm>(window); });
    window.setCommand(QStringLiteral("mnuitemwiseprofitRep"),
                      [&window] { openForm<ProfitReportForm>(window); });
    window.setCommand(QStringLiteral("mnuprofitmargin"), [&window] { openForm<ProfitMarginForm>(window); });
    // The directory's one box, the search, takes the keyboard: a name typed at once finds its vendor.
    window.setCommand(QStringLiteral("mnuvenderlist"), [&window] {
        // The focus is set only when openForm() returned a form; a null result is passed over.
        if (VendorPhoneForm *form = openForm<VendorPhoneForm>(window))
            form->searchBox()->setFocus(Qt::TabFocusReason);
    });
}

} // namespace drav
