/*
 * Builds the reorder window, fills its grid from itemsBelowReorder and turns the marked rows into
 * the choices handed back. The grid and m_rows run in step: row 0 is the heading and grid row r
 * shows m_rows.at(r - 1), which showList sets up and the marking and accept rely on. Marks live
 * only in the text of the grid's Mark cells, so showing the list again starts with none marked.
 * The caller reads chosen() after the window closes.
 */
#include "purchase/forms/ReorderListForm.h"

#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace drav {

namespace {

// The headings and the cells of each row are written by position, so both lists must keep this
// order. A new column needs an entry here and in both lists; ColumnCount stays last because it
// sizes the grid.
enum Column {
    Mark,
    Code,
    Name,
    Balance,
    Reorder,
    Minimum,
    Maximum,
    PurchaseRate,
    Company,
    Salt,
    Vendor,
    LastDate,
    LastRate,
    ColumnCount
};

// Marked means any text in the Mark cell that is not blank; the tick itself is never compared.
const QString markText = QStringLiteral("\u2714");

// Returns the same pointer with its own type, so a control can be created, named and assigned in
// one expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

ReorderListForm::ReorderListForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmItemBelowReorder"));
    setWindowTitle(QStringLiteral("Items below Reorder"));
    auto *top = new QVBoxLayout(this);
    auto *choices = new QHBoxLayout;
    auto *select = named(new QGroupBox(QStringLiteral("Select"), this), "Frame1");
    auto *selectRow = new QHBoxLayout(select);
    m_allGroups = named(new QRadioButton(QStringLiteral("All Groups"), select), "optAllGroup");
    m_oneGroup = named(new QRadioButton(QStringLiteral("Selected"), select), "optSelGroup");
    m_group = named(new QLineEdit(select), "txtGroup");
    auto *show = named(new QPushButton(QStringLiteral("F2: &Show"), select), "cmdShow");
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Turning that
    // off here and for the bottom buttons keeps Enter for marking rows.
    show->setAutoDefault(false);
    auto *groups = new QButtonGroup(this);
    groups->addButton(m_allGroups);
    groups->addButton(m_oneGroup);
    m_allGroups->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_allGroups, m_oneGroup, m_group, show})
        selectRow->addWidget(w);
    auto *levels = named(new QGroupBox(QStringLiteral("Show Items"), this), "Frame2");
    auto *levelRow = new QHBoxLayout(levels);
    m_all = named(new QRadioButton(QStringLiteral("All"), levels), "optallItems");
    m_belowMinimum = named(new QRadioButton(QStringLiteral("Below Minimum"), levels), "optBlwMin");
    // Needs no member: the three level buttons exclude each other, so showList takes this one when
    // neither of the others is checked.
    auto *belowReorder = named(new QRadioButton(QStringLiteral("Below Reorder"), levels), "optblwReord");
    auto *levelGroup = new QButtonGroup(this);
    for (QRadioButton *b : {m_all, m_belowMinimum, belowReorder}) {
        levelGroup->addButton(b);
        levelRow->addWidget(b);
    }
    belowReorder->setChecked(true);
    choices->addWidget(select);
    choices->addWidget(levels);
    top->addLayout(choices);

    m_grid = named(new Grid(this), "fg1");
    m_grid->setCols(ColumnCount);
    // Only the heading row exists until showList adds the items.
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    const QList<std::pair<QString, int>> heads{
        {QStringLiteral("Mark"), 300},         {QStringLiteral("Code"), 800},
        {QStringLiteral("Name"), 3000},        {QStringLiteral("Balance"), 800},
        {QStringLiteral("Re-order"), 800},     {QStringLiteral("Min. Level"), 800},
        {QStringLiteral("Max. Level"), 800},   {QStringLiteral("Purc. Rate"), 1200},
        {QStringLiteral("compname"), 1200},    {QStringLiteral("saltname"), 1200},
        {QStringLiteral("Last_Vendor"), 1000}, {QStringLiteral("LastPurchaseDate"), 1400},
        {QStringLiteral("LastRate"), 1000}};
    for (int c = 0; c < heads.size(); ++c) {
        m_grid->setTextMatrix(0, c, heads.at(c).first);
        m_grid->setColWidth(c, heads.at(c).second);
    }
    top->addWidget(m_grid, 1);

    auto *bottom = named(new QGroupBox(this), "frameBottom");
    auto *buttons = new QHBoxLayout(bottom);
    auto *all = named(new QPushButton(QStringLiteral("Select All"), bottom), "cmdSelAll");
    auto *none = named(new QPushButton(QStringLiteral("De- Select All"), bottom), "cmdDeselAll");
    auto *ok = named(new QPushButton(QStringLiteral("F5: &Ok"), bottom), "cmdOK");
    auto *cancel = named(new QPushButton(QStringLiteral("Esc &Cancel"), bottom), "cmdCancel");
    for (QPushButton *b : {all, none, ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addWidget(
        named(new QLabel(QStringLiteral("Double-Click/Enter to Select /DeSelect"), bottom), "Label1"));
    top->addWidget(bottom);
    resize(1000, 600);
    new FormKeys(this);

    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { showList(); }); });
    connect(ok, &QPushButton::clicked, this, &ReorderListForm::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { markAll(false); });
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] { guarded([this] { showList(); }); });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &ReorderListForm::accept);
    // Only Return and the keypad's Enter are taken and flagged as handled; other keys are left to
    // the grid.
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        toggleRow(m_grid->row());
        handled = true;
    });
    connect(m_grid, &Grid::dblClick, this, [this] { toggleRow(m_grid->row()); });
    // A typed group is checked when left; the list chooses one when the code is unknown.
    connect(m_group, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field empty looks nothing up and keeps the radio choice as it stands.
        if (m_group->text().trimmed().isEmpty()) return;
        LookupRequest req;
        req.value = m_group->text();
        req.table = QStringLiteral("IGroup");
        req.listQuery = QStringLiteral("Select Code,Name from IGroup");
        req.sortColumn = QStringLiteral("Name");
        req.caption = QStringLiteral("Select Item Group");
        req.callForm = this;
        req.retControl = m_group;
        bool kept = false;
        guarded([&] {
            const LookupResult r = showLookup(req);
            kept = keepNotFound(m_group, r);
            if (!kept) m_group->setText(r.code);
        });
        if (kept) return;
        // Without this, showList would find All Groups still checked and clear the code just
        // chosen.
        m_oneGroup->setChecked(true);
    });
    m_allGroups->setFocus();
}

void ReorderListForm::showList()
{
    // Returns before m_rows or the grid changes, so a list already on screen stays usable.
    if (m_oneGroup->isChecked() && m_group->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please Select the group"), MsgButtons::Ok);
        return;
    }
    // The field's text is passed to itemsBelowReorder whichever button is checked, so a leftover
    // code is removed here to keep it from narrowing the list to one group.
    if (m_allGroups->isChecked()) m_group->clear();
    const ReorderShow show = m_all->isChecked()            ? ReorderShow::All
                             : m_belowMinimum->isChecked() ? ReorderShow::BelowMinimum
                                                           : ReorderShow::BelowReorder;
    // The day comes from the server's date, not from this machine's clock.
    m_rows = itemsBelowReorder(show, m_group->text(), getServerDate().date());
    // One row more than the items, for the heading: 5 items give 6 rows, and no items leave the
    // heading alone.
    m_grid->setRows(1 + int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const BelowReorderItem &r = m_rows.at(i);
        // In the order of Column. The empty first cell wipes a mark left in that row by an earlier
        // list. An invalid last date shows blank, and the last rate is blank without a last
        // vendor, so that it does not read as a rate of zero.
        const QStringList cells{
            QString(),
            r.icode,
            r.name,
            plainNumber(r.balance),
            plainNumber(r.reorder),
            plainNumber(r.minimum),
            plainNumber(r.maximum),
            fmtAmount(r.prate, {.showZero = true}),
            r.compname,
            r.saltname,
            r.lastVendor,
            r.lastDate.isValid() ? fmtDate(r.lastDate.date(), QStringLiteral("dd/MM/yyyy")) : QString(),
            r.lastVendor.isEmpty() ? QString() : fmtAmount(r.lastRate, {.showZero = true})};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(i + 1, c, cells.at(c));
    }
    // Row 1 exists only when something was found. Starting there lets Enter mark the first item at
    // once.
    if (!m_rows.isEmpty()) m_grid->setCurrent(1, Code);
    setFocusIfEnabled(m_grid);
}

void ReorderListForm::toggleRow(int row)
{
    // Ignores the heading and anything past the items: with 5 items, rows 1 to 5 pass while 0 and
    // 6 are dropped. Both Enter and a double click pass the grid's current row, whatever it is.
    if (row < 1 || row > m_rows.size()) return;
    m_grid->setTextMatrix(row, Mark,
                          m_grid->textMatrix(row, Mark).trimmed().isEmpty() ? markText : QString());
}

void ReorderListForm::markAll(bool marked)
{
    for (int r = 1; r <= m_rows.size(); ++r)
        m_grid->setTextMatrix(r, Mark, marked ? markText : QString());
}

// Serves both the Ok button and F5, and overrides QDialog::accept so that the choices are gathered
// before the window closes.
void ReorderListForm::accept()
{
    // Starts afresh, so accepting the same window twice does not hand back items twice.
    m_chosen.clear();
    for (int r = 1; r <= m_rows.size(); ++r) {
        if (m_grid->textMatrix(r, Mark).trimmed().isEmpty()) continue;
        // Grid row 3 is m_rows.at(2). Code, name and rate come from the stored item rather than
        // the cells, so the formatting of the rate on screen does not reach the choice.
        const BelowReorderItem &row = m_rows.at(r - 1);
        m_chosen.append({row.icode, row.name, reorderQuantity(row), row.prate});
    }
    // Closes as accepted even with no row marked; the caller then finds chosen() empty.
    QDialog::accept();
}

} // namespace drav
