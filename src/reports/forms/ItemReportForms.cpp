/*
 * Builds three report windows, for expired items, item details and profit, on a common base that
 * lays out parameters, buttons, print widths and a grid. Showing a report turns the parameter
 * controls into options, runs the query, keeps the result in m_run and fills the grid from it,
 * then locks the parameters until they are reset or cleared. Printing works from the kept m_run
 * and the width boxes, not from the parameter controls, so it follows the grid even if a choice
 * was touched since. Constructors create their controls with defaults first and call
 * restoreValues() afterwards, because stored values can only go into controls that exist. Values
 * are stored on closing, and the profit window also stores them after a successful show.
 */
#include "reports/forms/ItemReportForms.h"

#include "core/OutcomePrompt.h"
#include "reports/forms/ItemReportFormKit.h"

#include <tuple>

namespace drav {

using namespace itemforms;

// ---- shared window

ItemReportWindow::ItemReportWindow(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    auto *top = new QVBoxLayout(this);
    m_params = new QWidget(this);
    m_params->setObjectName(QStringLiteral("Frame1"));
    top->addWidget(m_params);
    m_buttons = new QWidget(this);
    // The new layout installs itself on m_buttons, so no pointer is kept; addButton() reaches it
    // again through layout().
    new QHBoxLayout(m_buttons);
    top->addWidget(m_buttons);
    m_widthFrame = new QGroupBox(QStringLiteral("Adjust Width"), this);
    m_widthFrame->setObjectName(QStringLiteral("adjustWidthFrame"));
    // addWidth() casts this frame's layout to QGridLayout without a check, so the type must stay
    // the same in both places.
    new QGridLayout(m_widthFrame);
    // An explicit hide keeps the frame out of sight when the window itself is shown; F5 brings it
    // up.
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    resize(1000, 680);
}

// Called by openForm() after the constructor and before the window is shown. The base constructor
// makes the grid ahead of the controls a derived window adds, so without this step Tab would reach
// the grid before them.
void ItemReportWindow::putGridLast()
{
    // A widget taken in again by its parent goes to the end of the window's focus chain.
    auto *top = static_cast<QBoxLayout *>(layout());
    // The place is remembered because a derived window may have added a row under the grid, such
    // as hints or a legend; appending the grid again would put it below that row.
    const int at = top->indexOf(m_grid);
    // Both flags together mean that hide() was called on the grid. The hidden flag alone may just
    // mean that the widget has not been shown yet. The state has to be read before the parent
    // changes, since that change alters it.
    const bool hidden =
        m_grid->testAttribute(Qt::WA_WState_ExplicitShowHide) && m_grid->testAttribute(Qt::WA_WState_Hidden);
    top->removeWidget(m_grid);
    // Qt ignores setParent() when the parent is the same, so the grid is detached first to make
    // the next call a real change. Between the two calls nothing owns the grid.
    m_grid->setParent(nullptr);
    m_grid->setParent(this);
    top->insertWidget(at, m_grid, 1);
    // Qt leaves a widget invisible after a change of parent, so a grid that was not deliberately
    // hidden must be made visible again.
    m_grid->setVisible(!hidden);
}

// Adds one labelled box to the width frame and returns it, owned by the frame. The value passed in
// is the default, which a later restoreValues() may replace.
NumberBox *ItemReportWindow::addWidth(const char *name, const QString &label, int value)
{
    auto *layout = static_cast<QGridLayout *>(m_widthFrame->layout());
    const int n = layout->count() / 2;
    layout->addWidget(new QLabel(label, m_widthFrame), n / 6, (n % 6) * 2);
    auto *box = new NumberBox(m_widthFrame);
    box->setObjectName(QString::fromLatin1(name));
    // Widths are whole numbers; the print methods cast them to int.
    box->setDecimalPlaces(0);
    box->setValue(value);
    layout->addWidget(box, n / 6, (n % 6) * 2 + 1);
    return box;
}

// Makes a button whose work runs inside guarded(), so the handlers passed in need no guard of
// their own. The button belongs to m_buttons; the returned pointer is for callers that must enable
// or disable it later.
QPushButton *ItemReportWindow::addButton(const QString &caption, const QString &name,
                                         const std::function<void()> &work)
{
    auto *b = new QPushButton(caption, m_buttons);
    b->setObjectName(name);
    m_buttons->layout()->addWidget(b);
    connect(b, &QPushButton::clicked, this, [work] { guarded(work); });
    return b;
}

// Has its own guard, so a failed load is dealt with here and the calling constructor or reset
// carries on with the steps that follow it.
void ItemReportWindow::restoreValues(bool withChoices)
{
    guarded([&] { loadTags(this, {}, withChoices); });
}

// Saving is guarded apart from the closing, so an error while saving does not keep the base class
// from handling the event.
void ItemReportWindow::closeEvent(QCloseEvent *event)
{
    guarded([this] { saveTags(this); });
    QWidget::closeEvent(event);
}

// Qt passes a key up to the window when the focused child leaves it unhandled, which is how F5
// works from the controls inside. Accepting the event stops it from travelling on to the window's
// own parent.
void ItemReportWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        togglePanel(this, m_widthFrame);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- expired items

ExpiredItemsForm::ExpiredItemsForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmexpiredreport"), QStringLiteral("Expired Items Report"), parent)
{
    auto *row = new QHBoxLayout(m_params);
    m_from = dateBox(QStringLiteral("fDate"), QStringLiteral("From Date"), m_params, row);
    m_to = dateBox(QStringLiteral("tDate"), QStringLiteral("To Date"), m_params, row);
    row->addWidget(new QLabel(QStringLiteral("Minimum Rate"), m_params));
    m_minRate = new NumberBox(m_params);
    m_minRate->setObjectName(QStringLiteral("minRateValue"));
    m_minRate->setDecimalPlaces(2);
    row->addWidget(m_minRate);
    // Radio buttons with the same parent exclude one another, so these two form one choice without
    // a button group.
    m_vendorWise = radio(QStringLiteral("Vendor Wise"), QStringLiteral("optVendorwise"), m_params, row);
    m_groupWise = radio(QStringLiteral("Group Wise"), QStringLiteral("optgroupwise"), m_params, row);
    m_vendorWise->setChecked(true);
    // This button is kept in a member because it stands outside m_params: locking the parameters
    // does not disable it, so showRows() and reset() do that separately.
    m_show = addButton(QStringLiteral("&Show"), QStringLiteral("cmdShow"), [this] { showRows(); });
    addButton(QStringLiteral("&Reset"), QStringLiteral("cmdReset"), [this] { reset(); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    addButton(QStringLiteral("&Exit"), QStringLiteral("cmdExit"), [this] { close(); });
    // The captions, the object names and kExpiredWidths are matched by position, and print() hands
    // the widths on in the same order. A column added or moved in one must be changed in all of
    // them.
    const char *labels[12] = {"Item Code",   "Item Name",   "Batch No",   "Expiry Date",
                              "Item Rate",   "Item Qty",    "Amount",     "Rate Status",
                              "Vendor Code", "Vendor Name", "Vendor SNo", "Our SNo"};
    const char *names[12] = {"zqcode",       "zqName",       "zqBatchNo",   "zqExpDt",
                             "zqRate",       "zqQuantity",   "zqAmount",    "zqRateStatus",
                             "zqVendorCode", "zqVendorName", "zqvendorsno", "zqoursno"};
    for (int i = 0; i < 12; ++i)
        m_widths[i] = addWidth(names[i], QString::fromLatin1(labels[i]), kExpiredWidths[i]);
    // The day is taken from the server, so the default range does not depend on the clock of the
    // workstation.
    const QDate today = getServerDate().date();
    m_from->setValue(today);
    m_to->setValue(today.addDays(30));
    // The expiry range and the widths come back from the last closing; the minimum rate never does.
    restoreValues(false);
    // Must follow restoreValues(), so that zero replaces whatever the load put in the box.
    m_minRate->setValue(0);
}

// Reads the options, runs the report and fills the grid with one row per result row, totals
// included. On success the parameters stay locked until reset().
void ExpiredItemsForm::showRows()
{
    ExpiredItemsOptions o;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.minRate = m_minRate->value();
    o.order = m_groupWise->isChecked() ? ExpiredOrder::GroupWise : ExpiredOrder::VendorWise;
    // The result goes into a local first. When it has no rows, m_run, the grid and the parameters
    // stay untouched and the user can change the range and try again.
    ExpiredItemsRun run = runExpiredItems(o);
    if (run.rows.empty()) {
        msgBox(QStringLiteral("No Data Found"));
        return;
    }
    m_run = std::move(run);
    // The order decides which name leads: vendor wise puts the vendor in column 0 and the group in
    // column 9, group wise swaps them. The headings here and the cells below must use the same
    // test.
    const bool vendorWise = o.order == ExpiredOrder::VendorWise;
    setHeads(m_grid,
             {vendorWise ? QStringLiteral("Vendor Name") : QStringLiteral("Group Name"),
              QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Batch No"),
              QStringLiteral("Expiry Date"), QStringLiteral("Rate"), QStringLiteral("Quantity"),
              QStringLiteral("Amount"), QStringLiteral("Rate Status"),
              vendorWise ? QStringLiteral("Group Name") : QStringLiteral("Vendor Name"),
              QStringLiteral("Vendor Bill No"), QStringLiteral("Our SNo")},
             {2000, 1200, 2000, 1200, 1500, 1000, 1000, 1100, 800, 2000, 1200, 1200});
    // Redrawing is off while the cells are filled, so the grid is not repainted for every cell; it
    // must be turned on again at the end.
    m_grid->setRedraw(false);
    // One row more than the data, for the heading: 40 result rows need 41 grid rows, and the data
    // starts at row 1.
    m_grid->setRows(int(m_run.rows.size()) + 1);
    int r = 1;
    for (const ExpiredItemRow &e : m_run.rows) {
        // Subtotal and grand total rows have no expiry, rate or second name of their own, so those
        // cells are left blank; quantity and amount are filled for every kind of row.
        const bool batch = e.kind == ExpiredRowKind::Batch;
        const QString lead = vendorWise ? e.vendorName : e.groupName;
        const QString other = vendorWise ? e.groupName : e.vendorName;
        const QStringList cells{lead,
                                e.itemCode,
                                e.itemName,
                                e.batch,
                                batch ? fmtDate(e.expiry, QStringLiteral("MMM/yyyy")) : QString(),
                                batch ? money(e.rate) : QString(),
                                plain(e.quantity),
                                money(e.amount),
                                e.rateStatus,
                                batch ? other : QString(),
                                e.vendorBillNo,
                                e.ourBillNo};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        // A subtotal is painted from column 1, so its leading name cell keeps the normal
        // background, while a grand total is painted across the whole row.
        if (e.kind == ExpiredRowKind::SubTotal) paintRow(m_grid, r, 1, kExpiredSubTotalBack);
        if (e.kind == ExpiredRowKind::GrandTotal) paintRow(m_grid, r, 0, kExpiredGrandTotalBack);
        if (batch && e.diffVendor) paintRow(m_grid, r, 0, kExpiredDiffVendorBack);
        // The star itself appears in column 8, but it is the rate in column 5 that gets the
        // different text colour.
        if (batch && e.rateStatus == QLatin1String("*"))
            m_grid->setCellForeColor(r, 5, colour(kExpiredMasterRateText));
        ++r;
    }
    m_grid->setRedraw(true);
    // Locked so that the controls go on showing the options the grid was made from. Show is locked
    // too, which makes reset() the way to a new run.
    m_params->setEnabled(false);
    m_show->setEnabled(false);
    m_grid->setFocus();
}

// Unlocks the window and empties the report. Enabling comes first because a disabled control
// cannot take the focus at the end. The load also covers the width boxes, so widths changed since
// the window opened return to their stored values.
void ExpiredItemsForm::reset()
{
    m_params->setEnabled(true);
    m_show->setEnabled(true);
    restoreValues(false);
    m_minRate->setValue(0);
    // The load above is asked to leave the choices out, so the default order is set by hand;
    // checking this button unchecks the other.
    m_vendorWise->setChecked(true);
    m_grid->clearCells();
    m_grid->setRows(1);
    // Dropping the run together with the grid keeps print() from printing rows that are no longer
    // on the screen.
    m_run = {};
    m_from->setFocus();
}

// Takes the rows from m_run as last shown and the widths as they stand now, so a width changed
// after showing counts without a new run.
void ExpiredItemsForm::print()
{
    ExpiredWidths w{};
    for (int i = 0; i < 12; ++i)
        w[i] = int(m_widths[i]->value());
    showNotices(printExpiredItems(int(ReportKind::Viewer), m_run, w));
}

// ---- item details

ItemDetailsForm::ItemDetailsForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmitemdetails"), QStringLiteral("Item Details"), parent)
{
    auto *row = new QHBoxLayout(m_params);
    auto *partyBox = new QGroupBox(m_params);
    partyBox->setObjectName(QStringLiteral("Frame2"));
    // The five choices on a line of their own and the code under them, so each caption reads whole on a
    // 1024-pixel screen.
    auto *partyRows = new QVBoxLayout(partyBox);
    auto *partyLayout = new QHBoxLayout;
    partyRows->addLayout(partyLayout);
    auto *codeLayout = new QHBoxLayout;
    partyRows->addLayout(codeLayout);
    const char *captions[5] = {"Patient Reg. No.", "P&atient Id", "Ledger Account", "Consultant", "MRD No"};
    const char *names[5] = {"Option1", "Option2", "optledger", "optCons", "optMrdNo"};
    // The position of a button is also its ItemDetailsParty value, since party() casts the index.
    // Captions, names and the enum must keep the same order.
    for (int i = 0; i < 5; ++i) {
        m_parties[i] =
            radio(QString::fromLatin1(captions[i]), QString::fromLatin1(names[i]), partyBox, partyLayout);
        // clicked fires when the user presses a button, not when code checks it. With toggled
        // instead, restoring the stored party could wipe the stored code along with it.
        connect(m_parties[i], &QRadioButton::clicked, this, [this] {
            m_code->clear();
            m_name->clear();
        });
    }
    m_parties[0]->setChecked(true);
    m_code = lineEdit(QStringLiteral("txtPatNo"), partyBox, codeLayout);
    m_name = new QLabel(partyBox);
    m_name->setObjectName(QStringLiteral("Label9"));
    codeLayout->addWidget(m_name, 1);
    connect(m_code, &QLineEdit::editingFinished, this, [this] {
        guarded([this] {
            // Leaving the box empty must not open the list, or the user could not tab past it.
            if (m_code->text().trimmed().isEmpty()) return;
            // A code the party's table lacks opens its list; Esc empties the box.
            m_code->setText(showLookup(itemDetailsLookup(party(), m_code->text())).code);
            // The label is built from the text of the box after the lookup, so it belongs to the
            // code finally chosen and not to the one typed.
            m_name->setText(itemDetailsPartyLabel(party(), m_code->text()));
        });
    });
    row->addWidget(partyBox);
    // A group box of its own gives these buttons a different parent from the party buttons, so
    // picking a shape does not uncheck the party.
    auto *shapeBox = new QGroupBox(m_params);
    shapeBox->setObjectName(QStringLiteral("Frame4"));
    auto *shapeLayout = new QVBoxLayout(shapeBox);
    const char *shapes[3] = {"Detailed", "Item Wise Summarized", "Bill Wise Summarized"};
    const char *shapeNames[3] = {"optdet", "Optsum", "optbillwisesumm"};
    for (int i = 0; i < 3; ++i)
        m_shapes[i] =
            radio(QString::fromLatin1(shapes[i]), QString::fromLatin1(shapeNames[i]), shapeBox, shapeLayout);
    m_shapes[0]->setChecked(true);
    row->addWidget(shapeBox);
    addButton(QStringLiteral("&Show"), QStringLiteral("cmdShow"), [this] { showRows(); });
    addButton(QStringLiteral("Clear All"), QStringLiteral("cmdClear"), [this] { clearAll(); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    // These are the widths for printing, in the order print() passes them on; the columns on the
    // screen get their widths in showRows().
    const char *labels[13] = {"Bill No.",    "Date",      "Medicine", "Batch", "Expiry",
                              "Qty",         "Rate",      "Amt.",     "Taxp",  "Amount after tax",
                              "Invoice Amt", "Item code", "Item Name"};
    const char *widthNames[13] = {"zqbillno",     "zq1",      "zq2",     "zq3",    "zq4",
                                  "zq5",          "zqRate",   "zq6",     "zqTAxp", "zqAmtaftertax",
                                  "zqInvoiceamt", "txticode", "txtiname"};
    for (int i = 0; i < 13; ++i)
        m_widths[i] = addWidth(widthNames[i], QString::fromLatin1(labels[i]), kItemDetailsWidths[i]);
    // This signal does not go through addButton(), so the handler has to bring its own guard.
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { previewCurrent(); }); });
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // Marks the key as used, so that the grid does not also act on Enter.
        handled = true;
        guarded([this] { previewCurrent(); });
    });
    auto *hints = new QHBoxLayout;
    for (const auto &[name, text] : {std::pair{"Label1", "Double Click on Billno for Print Preview"},
                                     {"Label2", "F5-To adjust widths"}}) {
        auto *hint = new QLabel(QString::fromLatin1(text), this);
        hint->setObjectName(QString::fromLatin1(name));
        hints->addWidget(hint);
    }
    hints->addStretch();
    // The cast holds because the base constructor gives the window a QVBoxLayout.
    static_cast<QBoxLayout *>(layout())->addLayout(hints);
    // The party option, its code and the widths of the last closing win over the defaults.
    restoreValues(true);
}

// Turns the checked button into its enum value by position; the last return covers the case that
// none is checked.
ItemDetailsParty ItemDetailsForm::party() const
{
    for (int i = 0; i < 5; ++i)
        if (m_parties[i]->isChecked()) return ItemDetailsParty(i);
    return ItemDetailsParty::PatientRegNo;
}

// Works like party(): the order of the buttons made in the constructor must match
// ItemDetailsShape.
ItemDetailsShape ItemDetailsForm::shape() const
{
    for (int i = 0; i < 3; ++i)
        if (m_shapes[i]->isChecked()) return ItemDetailsShape(i);
    return ItemDetailsShape::Detailed;
}

void ItemDetailsForm::showRows()
{
    // The report is always for one party, so an empty code ends here, before any query, and the
    // message names the kind of party that is missing.
    if (m_code->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter ") + itemDetailsPartyName(party()), MsgButtons::Ok,
               MsgIcon::Information);
        m_code->setFocus();
        return;
    }
    // A result without rows is not treated apart: the grid then has just its headings, and the
    // parameters are locked all the same.
    m_run = runItemDetails({party(), m_code->text(), shape()});
    m_name->setText(m_run.partyName);
    m_rowOf.clear();
    m_grid->setRedraw(false);
    // The shape is read from the run and not from the buttons, as in previewCurrent(), so columns,
    // cells and preview agree on the options the rows were made with.
    switch (m_run.options.shape) {
    case ItemDetailsShape::Detailed:
        setHeads(m_grid,
                 {QString(), QStringLiteral("Bill No."), QStringLiteral("Date"), QStringLiteral("Medicine"),
                  QStringLiteral("Batch No."), QStringLiteral("Expiry"), QStringLiteral("Qty"),
                  QStringLiteral("Rate"), QStringLiteral("Amount"), QStringLiteral("Tax%"),
                  QStringLiteral("Amount after tax"), QStringLiteral("Invoice Amount")},
                 {1400, 1200, 1800, 2000, 1500, 1400, 1000, 1000, 1000, 1000, 1200, 1200});
        break;
    case ItemDetailsShape::ItemWise:
        setHeads(m_grid,
                 {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Qty."),
                  QStringLiteral("Rate"), QStringLiteral("Amount"), QStringLiteral("Amount After Tax")},
                 {1500, 2500, 1500, 1500, 1500, 2500});
        break;
    case ItemDetailsShape::BillWise:
        setHeads(m_grid,
                 {QStringLiteral("Bill No."), QStringLiteral("Date"), QStringLiteral("Amount"),
                  QStringLiteral("Amount After Tax")},
                 {2500, 2500, 2500, 2500});
        break;
    }
    m_grid->setRows(int(m_run.rows.size()) + 1);
    int r = 1;
    for (size_t i = 0; i < m_run.rows.size(); ++i, ++r) {
        const ItemDetailsRow &l = m_run.rows[i];
        const bool total = l.kind == ItemDetailsRowKind::Total;
        // A row without a valid date gets an empty cell rather than a formatted invalid date.
        const QString day = l.date.isValid() ? fmtDate(l.date, QStringLiteral("dd/MMM/yyyy")) : QString();
        QStringList cells;
        switch (m_run.options.shape) {
        case ItemDetailsShape::Detailed:
            // A row whose counts flag is off shows blanks for quantity and amounts instead of
            // zeros, because money() prints a zero as a value. Totals leave rate and tax empty, as
            // neither adds up over lines. The order of the cells must follow the headings set for
            // the same shape above.
            cells = {l.trans,
                     l.billNo,
                     day,
                     l.itemName,
                     l.batch,
                     l.expiry.isValid() ? fmtDate(l.expiry, QStringLiteral("MMM/yyyy")) : QString(),
                     l.counts ? (total ? money(l.qty) : plain(l.qty)) : QString(),
                     total ? QString() : money(l.rate),
                     l.counts ? money(l.amount) : QString(),
                     total ? QString() : money(l.taxp),
                     l.counts ? money(l.amountAfterTax) : QString(),
                     l.hasInvoice ? money(l.invoiceAmt) : QString()};
            break;
        case ItemDetailsShape::ItemWise:
            cells = {l.itemCode,      l.itemName,
                     plain(l.qty),    total ? QString() : money(l.rate),
                     money(l.amount), money(l.amountAfterTax)};
            break;
        case ItemDetailsShape::BillWise:
            cells = {l.billNo, day, money(l.amount), money(l.amountAfterTax)};
            break;
        }
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        // The colour is red + 256 green + 65536 blue, so 65280 = 256 x 255 is pure green. In the
        // detailed shape the paint starts at column 1 and leaves the first column as it is.
        if (total) paintRow(m_grid, r, m_run.options.shape == ItemDetailsShape::Detailed ? 1 : 0, 65280);
        // Maps a grid row to its result row, with the heading not counted: grid row 3 is found at
        // m_rowOf[2]. A row put into the grid without an entry here would shift every later
        // lookup.
        m_rowOf.push_back(int(i));
    }
    m_grid->setRedraw(true);
    m_params->setEnabled(false);
    m_grid->setFocus();
    // In the detailed shape column 1 is the bill number, the one column previewCurrent() reacts
    // to, so Enter works at once. With no data rows there is no cell to select.
    if (m_grid->rows() > 1) m_grid->setCurrent(1, m_run.options.shape == ItemDetailsShape::Detailed ? 1 : 0);
}

// Opens the bill under the cursor, and quietly does nothing elsewhere: in another shape, in
// another column, on the heading, on a total or on a line without a bill number.
void ItemDetailsForm::previewCurrent()
{
    if (m_run.options.shape != ItemDetailsShape::Detailed || m_grid->col() != 1) return;
    // Taking off the heading row turns grid row 0 into -1, which the next test rejects along with
    // rows past the end. After clearAll() the map is empty, so any row is rejected.
    const int r = m_grid->row() - 1;
    if (r < 0 || r >= int(m_rowOf.size())) return;
    const ItemDetailsRow &l = m_run.rows[size_t(m_rowOf[size_t(r)])];
    if (l.kind != ItemDetailsRowKind::Line || l.billNo.isEmpty()) return;
    previewItemDetailsBill(l.billNo, l.tc);
}

// Empties the report and unlocks the parameters; the party, its code, the shape and the widths
// stay as they are. The run and the row map are cleared together, because previewCurrent() uses
// entries of the one as indexes into the other.
void ItemDetailsForm::clearAll()
{
    m_grid->clearCells();
    m_grid->setRows(1);
    m_run = {};
    m_rowOf.clear();
    m_name->clear();
    m_params->setEnabled(true);
    m_code->setFocus();
}

// Prints the run last shown; the parameter controls are not read again.
void ItemDetailsForm::print()
{
    ItemDetailsWidths w{};
    for (int i = 0; i < 13; ++i)
        w[i] = int(m_widths[i]->value());
    showNotices(printItemDetails(int(ReportKind::Viewer), m_run, w));
}

// ---- profit

ProfitReportForm::ProfitReportForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmItemWiseProfitRep"), QStringLiteral("Item Wise Profit Report"),
                       parent)
{
    auto *col = new QVBoxLayout(m_params);
    auto *dates = new QHBoxLayout;
    m_from = dateBox(QStringLiteral("fromdate"), QStringLiteral("From Date"), m_params, dates);
    m_to = dateBox(QStringLiteral("todate"), QStringLiteral("To"), m_params, dates);
    m_timeRequired = new QCheckBox(QStringLiteral("Time Required"), m_params);
    m_timeRequired->setObjectName(QStringLiteral("chkreqtm"));
    dates->addWidget(m_timeRequired);
    m_fromTime = new QDateTimeEdit(m_params);
    m_fromTime->setObjectName(QStringLiteral("fromdatetime"));
    m_toTime = new QDateTimeEdit(m_params);
    m_toTime->setObjectName(QStringLiteral("todatetime"));
    for (QDateTimeEdit *e : {m_fromTime, m_toTime}) {
        e->setDisplayFormat(QStringLiteral("dd/MMM/yyyy H:mm"));
        e->hide();
        dates->addWidget(e);
    }
    // toggled also fires when code changes the tick, so a restored "Time Required" swaps the date
    // boxes for the date-time boxes just as a click does.
    connect(m_timeRequired, &QCheckBox::toggled, this, [this](bool on) {
        m_fromTime->setVisible(on);
        m_toTime->setVisible(on);
        m_from->setVisible(!on);
        m_to->setVisible(!on);
    });
    col->addLayout(dates);
    auto *modes = new QHBoxLayout;
    m_itemWise = radio(QStringLiteral("Item Wise"), QStringLiteral("optItemWise"), m_params, modes);
    m_billWise = radio(QStringLiteral("BIll Wise"), QStringLiteral("optBillWise"), m_params, modes);
    m_itemWise->setChecked(true);
    m_allItems = new QCheckBox(QStringLiteral("All Items"), m_params);
    m_allItems->setObjectName(QStringLiteral("allItems"));
    modes->addWidget(m_allItems);
    m_fromItem = lineEdit(QStringLiteral("txtfItem"), m_params, modes, QStringLiteral("From Item"));
    m_toItem = lineEdit(QStringLiteral("txttItem"), m_params, modes, QStringLiteral("To"));
    m_allBills = new QCheckBox(QStringLiteral("All Bills"), m_params);
    m_allBills->setObjectName(QStringLiteral("chkallbills"));
    modes->addWidget(m_allBills);
    m_fromBill = lineEdit(QStringLiteral("txtfrombill"), m_params, modes, QStringLiteral("From Bill"));
    m_toBill = lineEdit(QStringLiteral("txtToBill"), m_params, modes, QStringLiteral("To"));
    // Connected before the box is ticked below, so that first tick already clears and disables the
    // item range.
    connect(m_allItems, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_fromItem->clear();
            m_toItem->clear();
        }
        m_fromItem->setEnabled(!on);
        m_toItem->setEnabled(!on);
    });
    m_allItems->setChecked(true);
    m_allBills->setChecked(true);
    // A typed code the table lacks opens its list; Esc empties the box.
    const auto pick = [this](QLineEdit *box, bool bill) {
        connect(box, &QLineEdit::editingFinished, this, [box, bill] {
            guarded([box, bill] {
                if (box->text().trimmed().isEmpty()) return;
                LookupRequest req;
                req.value = box->text().trimmed();
                if (bill) {
                    req.keyColumn = QStringLiteral("Billno");
                    req.table = QStringLiteral("Bill");
                    // The same condition stands in the list query below, so the check of a typed
                    // number and the list offered cover the same bills.
                    req.extraCondition = QStringLiteral("tc = 'SA'");
                    req.listQuery =
                        QStringLiteral("Select Billno, Date, PartyName, Amt from Bill where tc = 'SA'");
                    req.sortColumn = QStringLiteral("Billno");
                    req.orders = QStringLiteral("Billno");
                    req.caption = QStringLiteral("Choose Sale Bill No");
                } else {
                    req.table = QStringLiteral("item");
                    req.listQuery = QStringLiteral("select code, name from item");
                    req.sortColumn = QStringLiteral("code");
                    req.orders = QStringLiteral("code`Name");
                    req.caption = QStringLiteral("Search form");
                }
                // The result goes straight into the box, so an empty code from the lookup clears
                // it.
                box->setText(showLookup(req).code);
            });
        });
    };
    pick(m_fromItem, false);
    pick(m_toItem, false);
    pick(m_fromBill, true);
    pick(m_toBill, true);
    col->addLayout(modes);
    addButton(QStringLiteral("&Range"), QStringLiteral("cmdrange"), [this] { toggleRange(); });
    addButton(QStringLiteral("&Show"), QStringLiteral("cmdshow"), [this] { showRows(); });
    // Does the same work as Show. Both buttons lie outside m_params, so the report can be run
    // again with the same options while the parameters are locked.
    addButton(QStringLiteral("Refresh"), QStringLiteral("cmdRefresh"), [this] { showRows(); });
    // Hides the parameters without changing or resetting them; "&Range" brings them back with the
    // same values.
    addButton(QStringLiteral("&Cancel"), QStringLiteral("cmdcancel"), [this] { m_params->hide(); });
    addButton(QStringLiteral("Reset Parameters"), QStringLiteral("cmdReset"), [this] { resetParameters(); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    addButton(QStringLiteral("&Quit"), QStringLiteral("cmdquit"), [this] { close(); });
    m_periodHeading = new QLabel(this);
    m_periodHeading->setObjectName(QStringLiteral("Label16"));
    m_rangeHeading = new QLabel(this);
    m_rangeHeading->setObjectName(QStringLiteral("Label17"));
    // The layout belongs to m_params, so Qt makes both labels its children; they hide and show
    // together with the parameters.
    col->addWidget(m_periodHeading);
    col->addWidget(m_rangeHeading);
    // The legend of the colours the item-wise rows and cells are given.
    auto *legend = new QHBoxLayout;
    for (const auto &[name, text, back] :
         {std::tuple{"Label18", "Negative Profit", kProfitNegativeBack},
          {"Label19", "Purchase Rate zero", kProfitPurchaseZeroBack},
          {"Label20", "Sale Rate zero", kProfitSaleZeroBack},
          {"Label21", "Purchase Rate from item master", kProfitMasterRateBack}}) {
        auto *mark = new QLabel(QString::fromLatin1(text), this);
        mark->setObjectName(QString::fromLatin1(name));
        // A label does not paint its own background by default, so without this the palette colour
        // set below would not be seen.
        mark->setAutoFillBackground(true);
        QPalette pal = mark->palette();
        pal.setColor(QPalette::Window, colour(back));
        pal.setColor(QPalette::WindowText, Qt::black);
        mark->setPalette(pal);
        legend->addWidget(mark);
    }
    legend->addStretch();
    static_cast<QBoxLayout *>(layout())->addLayout(legend);
    const char *labels[10] = {"Item Code",   "Item Name",  "Sale Rate",      "Purc Rate", "Sold Qty",
                              "Profit/Unit", "Sale Value", "Purchase Value", "Profit",    "Date With Time"};
    const char *names[10] = {"zqcode", "zqname",    "zqsrate",    "zqprate",  "zqsqty",
                             "zqppu",  "zqsaleval", "zqpurchval", "zqprofit", "zqbdate"};
    for (int i = 0; i < 10; ++i)
        m_widths[i] = addWidth(names[i], QString::fromLatin1(labels[i]), kProfitWidths[i]);
    // The mode, the bill range, "Time Required" and the widths come back from the last closing; the period
    // is today's and every item is chosen again.
    restoreValues(true);
    // Has to come after restoreValues(), so that today's period replaces any stored one. The
    // date-time boxes cover the same day, from 0:00 to 23:59.
    const QDateTime now = getServerDate();
    m_from->setValue(now.date());
    m_to->setValue(now.date());
    m_fromTime->setDateTime(QDateTime(now.date(), QTime(0, 0)));
    m_toTime->setDateTime(QDateTime(now.date(), QTime(23, 59)));
    chooseAllItems();
}

// Repeats by hand what the toggled handler does. Ticking a box that is already ticked sends no
// signal, so restored item codes would otherwise stay in the disabled boxes.
void ProfitReportForm::chooseAllItems()
{
    m_allItems->setChecked(true);
    m_fromItem->clear();
    m_toItem->clear();
    m_fromItem->setEnabled(false);
    m_toItem->setEnabled(false);
}

// Changes visibility and nothing else, so parameters locked by a shown report come back still
// locked; resetParameters() is what unlocks them.
void ProfitReportForm::toggleRange()
{
    m_params->setVisible(!m_params->isVisible());
}

ProfitOptions ProfitReportForm::options() const
{
    ProfitOptions o;
    o.mode = m_billWise->isChecked() ? ProfitMode::BillWise : ProfitMode::ItemWise;
    o.timeRequired = m_timeRequired->isChecked();
    // The period comes from whichever pair of boxes the tick has made visible; the hidden pair
    // keeps its values but is ignored.
    o.from = o.timeRequired ? m_fromTime->dateTime() : m_from->value();
    o.to = o.timeRequired ? m_toTime->dateTime() : m_to->value();
    o.allItems = m_allItems->isChecked();
    o.fromItem = m_fromItem->text();
    o.toItem = m_toItem->text();
    o.allBills = m_allBills->isChecked();
    o.fromBill = m_fromBill->text();
    o.toBill = m_toBill->text();
    return o;
}

// Checks the range, runs the report and lays it out by item or by bill. Refresh comes through here
// as well, so it must work while a report is already in the grid.
void ProfitReportForm::showRows()
{
    const ProfitOptions o = options();
    // The message comes only when both ends are blank. With one end filled the run goes ahead and
    // gets the other as an empty text.
    if (o.mode == ProfitMode::ItemWise && !o.allItems && o.fromItem.trimmed().isEmpty() &&
        o.toItem.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Either Select All Items Or Specify the Range for the Items"), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    if (o.mode == ProfitMode::BillWise && !o.allBills && o.fromBill.trimmed().isEmpty() &&
        o.toBill.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Either Select All Bills Or Specify the Range for the Bills"), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    ProfitRun run = runProfitReport(o);
    // A result without rows leaves the earlier report, its headings and m_run in place, and the
    // parameters as they were.
    if (run.rows.empty()) return;
    m_run = std::move(run);
    const std::array<QString, 2> heads = profitHeadings(m_run);
    m_periodHeading->setText(heads[0]);
    m_rangeHeading->setText(heads[1]);
    m_grid->setRedraw(false);
    if (o.mode == ProfitMode::ItemWise) {
        setHeads(m_grid,
                 {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Sale Rate"),
                  QStringLiteral("Average Purchase Rate "), QStringLiteral("Sold Qty"),
                  QStringLiteral("Profit per Unit"), QStringLiteral("Purchase Value"),
                  QStringLiteral("Sale Value"), QStringLiteral("Profit")},
                 {1100, 2200, 1100, 1100, 1100, 1100, 1100, 1100, 1100});
        // Two rows more than the data, one for the headings and one for the total: 5 items need 7
        // rows, with the total in row 6.
        m_grid->setRows(int(m_run.rows.size()) + 2);
        int r = 1;
        for (const ProfitRow &p : m_run.rows) {
            const QStringList cells{p.key,
                                    p.name,
                                    money(p.saleRate),
                                    money(p.purchaseRate),
                                    plain(p.soldQty),
                                    money(p.profitPerUnit),
                                    money(p.purchaseValue),
                                    money(p.saleValue),
                                    money(p.profit)};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setTextMatrix(r, c, cells[c]);
            const ProfitLooks l = profitLooks(p);
            // The whole row is painted first and single cells after it, so a mark on a rate or on
            // the profit stays visible on a coloured row. A colour of 0 means no mark and leaves
            // the cell alone.
            if (l.rowBack) paintRow(m_grid, r, 0, l.rowBack);
            if (l.saleRateBack) m_grid->setCellBackColor(r, 2, colour(l.saleRateBack));
            if (l.purchaseRateBack) m_grid->setCellBackColor(r, 3, colour(l.purchaseRateBack));
            if (l.profitBack) m_grid->setCellBackColor(r, 8, colour(l.profitBack));
            ++r;
        }
        const ProfitTotals &t = m_run.totals;
        // After the loop r stands on the spare last row. Sale rate, purchase rate and profit per
        // unit stay blank there, since rates are not summed.
        m_grid->setTextMatrix(r, 1, QStringLiteral("TOTAL"));
        m_grid->setTextMatrix(r, 4, plain(t.soldQty));
        m_grid->setTextMatrix(r, 6, money(t.purchaseValue));
        m_grid->setTextMatrix(r, 7, money(t.saleValue));
        m_grid->setTextMatrix(r, 8, money(t.profit));
        paintRow(m_grid, r, 0, kProfitTotalBack);
    } else {
        setHeads(m_grid,
                 {QStringLiteral("Bill No"), QStringLiteral("Name"), QStringLiteral("Date"),
                  QStringLiteral("Purchase Value (Based on Average Rate)"), QStringLiteral("Profit"),
                  QStringLiteral("Sale Value")},
                 {1100, 2200, 2200, 1100, 1100, 1100});
        // The bill-wise report has no total row, so there is just the heading to add.
        m_grid->setRows(int(m_run.rows.size()) + 1);
        int r = 1;
        for (const ProfitRow &p : m_run.rows) {
            const QStringList cells{p.key,
                                    p.name,
                                    fmtDate(p.billDate, QStringLiteral("dd/MMM/yyyy H:mm")),
                                    money(p.purchaseValue),
                                    money(p.profit),
                                    money(p.saleValue)};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setTextMatrix(r, c, cells[c]);
            ++r;
        }
    }
    m_grid->setRedraw(true);
    // The report takes the window; "&Range" shows the locked parameters again.
    m_params->setEnabled(false);
    // Parameters are both locked and hidden here, which gives their space to the grid; the other
    // two windows just lock them.
    m_params->hide();
    m_grid->setFocus();
    // Stores the values at once, so a later "Reset Parameters" returns to those of the last shown
    // report. Its own guard keeps a failed save apart from the report, which is complete by now.
    guarded([this] { saveTags(this); });
}

// Unlocks and shows the parameters before anything else, because a disabled or hidden control
// cannot take the focus given at the end. chooseAllItems() follows the load so that a stored item
// range does not survive it.
void ProfitReportForm::resetParameters()
{
    m_params->setEnabled(true);
    m_params->show();
    restoreValues(true);
    chooseAllItems();
    m_grid->clearCells();
    m_grid->setRows(1);
    // The run goes together with the grid and both headings, so print() does not keep rows that
    // the window no longer shows.
    m_run = {};
    m_periodHeading->clear();
    m_rangeHeading->clear();
    m_from->setFocus();
}

// The widths are matched to the boxes by position, in the order in which the constructor made
// them, and are read at the moment of printing.
void ProfitReportForm::print()
{
    ProfitWidths w{};
    for (int i = 0; i < 10; ++i)
        w[i] = int(m_widths[i]->value());
    showNotices(printProfitReport(int(ReportKind::Viewer), m_run, w));
}

} // namespace drav
