/*
 * Edits the rates one panel pays for the services of one item group. The form moves between two
 * states: reload() clears it for choosing a group and panel, and show_() loads the rows and locks
 * that choice. Typing, importing or filling with -1 changes the grid only, and a "Y" in a hidden
 * column marks changed rows. rows() turns the grid back into a list for saveData(), for the bulk
 * changes and for printing. Printing goes through a function installed from outside with
 * setRateListPrinter(), and saves first.
 */
#include "hospital/forms/PanelRateForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/wiring/Doors.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// ColMark holds the "Y" of a changed row. It has to stay last, because the searches stop before it
// with c < ColMark.
enum RateCol : int { ColCode = 0, ColName = 1, ColRate = 2, ColPanelRate = 3, ColMark = 4 };

// Holds the installed printer, empty until one is set. Being a local static, it is created on
// first use, so it is ready even for a call made during the start-up of another source file.
PanelRateForm::RateListPrinter &printerHook()
{
    static PanelRateForm::RateListPrinter printer;
    return printer;
}

QPushButton *button(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    layout->addWidget(b);
    return b;
}

QLineEdit *namedEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

// Replaces whatever printer was installed before; there is one for all forms.
void PanelRateForm::setRateListPrinter(RateListPrinter printer)
{
    printerHook() = std::move(printer);
}

// Declares the door while the program's globals are being set up. The lambda looks at the hook
// each time it is called, so a printer installed later is still noticed. Nothing reads the
// constant itself, hence maybe_unused.
[[maybe_unused]] const bool kRateListPrinterDoor =
    declareDoor("RateListPrinter", [] { return bool(printerHook()); });

// Builds the widgets, enters the choosing state through reload() and then connects the signals.
// Slots that can fail run inside guarded(); saveData() has its own guard, and reload() only resets
// widgets.
PanelRateForm::PanelRateForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmmanagerservice"));
    setWindowTitle(QStringLiteral("Panel Wise Service Rate"));
    auto *top = new QVBoxLayout(this);
    auto *choose = new QGridLayout;
    m_group = namedEdit(this, "titem");
    m_groupName = new QLabel(this);
    m_groupName->setObjectName(QStringLiteral("lbldname"));
    m_panel = namedEdit(this, "tpanel");
    fitToColumn(m_group, QStringLiteral("igroup"), QStringLiteral("code"));
    fitToColumn(m_panel, QStringLiteral("panel"), QStringLiteral("code"));
    m_panelName = new QLabel(this);
    m_panelName->setObjectName(QStringLiteral("panelname"));
    choose->addWidget(new QLabel(QStringLiteral("Item Group"), this), 0, 0);
    choose->addWidget(m_group, 0, 1);
    choose->addWidget(m_groupName, 0, 2);
    choose->addWidget(new QLabel(QStringLiteral("Panel"), this), 1, 0);
    choose->addWidget(m_panel, 1, 1);
    choose->addWidget(m_panelName, 1, 2);
    auto *showRow = new QHBoxLayout;
    m_show = button(this, showRow, "cmdShow", QStringLiteral("&Show"));
    choose->addLayout(showRow, 1, 3);
    top->addLayout(choose);

    auto *tools = new QHBoxLayout;
    m_reload = button(this, tools, "cmdreload", QStringLiteral("Reload"));
    m_import = button(this, tools, "cmdImport", QStringLiteral("Import"));
    m_find = button(this, tools, "cmdsearch", QStringLiteral("Search"));
    m_save = button(this, tools, "cmdSave", QStringLiteral("Save"));
    tools->addStretch();
    top->addLayout(tools);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    // Child of the grid, shown only while a panel rate is being typed.
    m_editor = namedEdit(m_grid, "zqtxt");
    m_editor->hide();

    m_search = new QGroupBox(QStringLiteral(" Search "), this);
    m_search->setObjectName(QStringLiteral("framesearch"));
    auto *sl = new QHBoxLayout(m_search);
    sl->addWidget(new QLabel(QStringLiteral("Search for"), m_search));
    m_searchFor = namedEdit(m_search, "txtsearchfor");
    sl->addWidget(m_searchFor);
    sl->addWidget(new QLabel(QStringLiteral("Search in "), m_search));
    m_searchIn = new QComboBox(m_search);
    m_searchIn->setObjectName(QStringLiteral("cmbsearchin"));
    m_searchIn->setEditable(true);
    sl->addWidget(m_searchIn);
    m_findNext = button(m_search, sl, "cmdfind", QStringLiteral("Find"));
    auto *cancel = button(m_search, sl, "cmdcancel", QStringLiteral("Cancel"));
    m_search->hide();
    top->addWidget(m_search);

    m_widths = new QGroupBox(QStringLiteral("Adjust Widths"), this);
    m_widths->setObjectName(QStringLiteral("framewidthset"));
    auto *wl = new QHBoxLayout(m_widths);
    // The order matters: PrintReport() passes the texts of these boxes on as a plain list, so the
    // printer gets code, name, rate and panel rate widths by position.
    const std::pair<const char *, const char *> widthBoxes[] = {
        {"zqlcode", "Code"}, {"zqlname", "Name"}, {"zqrate", "Rate"}, {"zqpanelrate", "Panel Rate"}};
    for (const auto &[name, label] : widthBoxes) {
        wl->addWidget(new QLabel(QString::fromLatin1(label), m_widths));
        m_widthBoxes << namedNumberBox(name, m_widths, 0);
        wl->addWidget(m_widthBoxes.last());
    }
    m_widths->hide();
    top->addWidget(m_widths);

    m_printBox = new QWidget(this);
    m_printBox->setObjectName(QStringLiteral("Frame3"));
    auto *pl = new QHBoxLayout(m_printBox);
    pl->addWidget(new QLabel(QStringLiteral("F3 For Search"), m_printBox));
    pl->addWidget(new QLabel(QStringLiteral("F2: To Save."), m_printBox));
    pl->addWidget(new QLabel(QStringLiteral("F5: To Set Width for Report."), m_printBox));
    m_print = new VunPrintFrame(m_printBox);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    pl->addWidget(m_print);
    top->addWidget(m_printBox);
    resize(1000, 700);
    new FormKeys(this);

    loadTags(this);
    reload();

    // editingFinished comes on Enter and also when the focus leaves, so moving on to the next box
    // is enough to check a code.
    connect(m_group, &QLineEdit::editingFinished, this,
            [this] { guarded([this] { lookup(m_group, m_groupName, true); }); });
    connect(m_panel, &QLineEdit::editingFinished, this,
            [this] { guarded([this] { lookup(m_panel, m_panelName, false); }); });
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { show_(); }); });
    connect(m_reload, &QPushButton::clicked, this, [this] { reload(); });
    connect(m_import, &QPushButton::clicked, this, [this] { guarded([this] { importRates(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveData(true); });
    connect(m_find, &QPushButton::clicked, this, [this] {
        m_search->show();
        m_searchFor->setFocus();
    });
    connect(m_findNext, &QPushButton::clicked, this, [this] { guarded([this] { findNext(); }); });
    connect(cancel, &QPushButton::clicked, m_search, &QWidget::hide);
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    // Panel Rate is the only column that can be edited. Escape (27) and Enter (13) don't start an
    // edit.
    connect(m_grid, &Grid::keyPress, this, [this](int keyAscii) {
        if (m_grid->col() == ColPanelRate && m_grid->row() >= 1 && keyAscii != 27 && keyAscii != 13)
            passKeyToControl(m_grid, m_editor, keyAscii);
    });
    // A space (32) takes the place of a typed key, as the double click has none.
    connect(m_grid, &Grid::dblClick, this, [this] {
        if (m_grid->col() == ColPanelRate && m_grid->row() >= 1) passKeyToControl(m_grid, m_editor, 32);
    });
    // Marks the row as changed. The mark travels through rows() to savePanelRates(), and F4 uses
    // it to tell which services were modified.
    connect(m_grid, &Grid::cellEdited, this, [this](int r, int c) {
        if (c == ColPanelRate) m_grid->setTextMatrix(r, ColMark, QStringLiteral("Y"));
    });
    // F4 fills only the unmodified services with -1, F8 all of them. Setting handled tells the
    // grid that the key has been dealt with.
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key == Qt::Key_F4 || key == Qt::Key_F8) {
            handled = true;
            fillMinusOne(key == Qt::Key_F4);
        }
    });
    m_group->setFocus();
}

// Checks the code typed in a box against its table and shows the name beside it. Group selects
// between the item group and panel tables.
void PanelRateForm::lookup(QLineEdit *box, QLabel *label, bool group)
{
    // Tabbing through an empty box must not open the list.
    if (box->text().trimmed().isEmpty()) return;
    LookupRequest req;
    req.value = box->text().trimmed();
    req.table = group ? QStringLiteral("igroup") : QStringLiteral("panel");
    req.listQuery = group ? QStringLiteral("Select code,name from igroup")
                          : QStringLiteral("Select Code,Name from Panel");
    req.sortColumn = QStringLiteral("Name");
    req.wanted = {QStringLiteral("name")};
    req.caption = group ? QStringLiteral("Select Item Group") : QStringLiteral("Search form");
    const LookupResult r = showLookup(req);
    // When keepNotFound() returns true, the box and label are left as they are.
    if (keepNotFound(box, r)) return;
    // Escaping from the list empties the box, and the label is then cleared with it. Otherwise the
    // box takes the code the lookup returned, and the name is read for that code.
    box->setText(r.escaped ? QString() : r.code);
    label->setText(box->text().isEmpty() ? QString()
                                         : getCodeField(box->text(), req.table, QStringLiteral("name")));
}

// Replaces the whole grid. Entry i of the list goes to grid row i + 1, under the captions, and
// importRates() and fillMinusOne() depend on that when they write back. An empty list leaves just
// the caption row.
void PanelRateForm::setRows(const QList<PanelRateRow> &rows)
{
    m_grid->clearCells();
    m_grid->setCols(5);
    m_grid->setFixedRows(1);
    m_grid->setRows(int(rows.size()) + 1);
    const QStringList captions{QStringLiteral("Item Code"), QStringLiteral("Item Name"),
                               QStringLiteral("Actual Rate"), QStringLiteral("Panel Rate"),
                               QStringLiteral("Val")};
    // Width 0 stands for a hidden column, here the mark column. The others are set visible
    // explicitly.
    const int widths[] = {1500, 3000, 1500, 1500, 0};
    for (int c = 0; c < 5; ++c) {
        m_grid->setTextMatrix(0, c, captions.at(c));
        m_grid->setColWidth(c, widths[c]);
        m_grid->setColHidden(c, widths[c] == 0);
    }
    for (int i = 0; i < rows.size(); ++i) {
        const PanelRateRow &r = rows.at(i);
        m_grid->setTextMatrix(i + 1, ColCode, r.code);
        m_grid->setTextMatrix(i + 1, ColName, r.name);
        m_grid->setTextMatrix(i + 1, ColRate, r.rate);
        m_grid->setTextMatrix(i + 1, ColPanelRate, r.panelRate);
        m_grid->setTextMatrix(i + 1, ColMark, r.marked ? QStringLiteral("Y") : QString());
    }
    if (!rows.isEmpty()) m_grid->setCurrent(1, ColPanelRate);
}

// The reverse of setRows(): one entry for each grid row below the captions, in the same order and
// with its mark.
QList<PanelRateRow> PanelRateForm::rows() const
{
    // Takes in a rate still open in the editor, which would otherwise be missing from the save,
    // import or print that asked for the rows.
    if (m_grid->activeEditor()) m_grid->commitEdit();
    QList<PanelRateRow> out;
    for (int r = 1; r < m_grid->rows(); ++r) {
        PanelRateRow row{m_grid->textMatrix(r, ColCode), m_grid->textMatrix(r, ColName),
                         m_grid->textMatrix(r, ColRate), m_grid->textMatrix(r, ColPanelRate),
                         m_grid->textMatrix(r, ColMark).trimmed() == QLatin1String("Y")};
        out << row;
    }
    return out;
}

// Loads the rates and switches to the editing state. Only the group is required; without it
// nothing happens. A name without the underscore would hide QWidget::show().
void PanelRateForm::show_()
{
    if (m_group->text().trimmed().isEmpty()) return;
    setRows(loadPanelRates(m_group->text(), m_panel->text()));
    m_searchIn->clear();
    // The captions must match those set in setRows(), because findNext() picks the column by
    // comparing this text with the caption row.
    m_searchIn->addItems({QStringLiteral("Item Code"), QStringLiteral("Item Name"),
                          QStringLiteral("Actual Rate"), QStringLiteral("Panel Rate"),
                          QStringLiteral("WHOLE GRID")});
    m_grid->show();
    m_printBox->show();
    m_save->setEnabled(true);
    m_import->setEnabled(true);
    // Group and panel stay locked while rows are shown. saveData() reads the panel box at the
    // moment of saving, so a change here would store the rates under a panel they were not loaded
    // for.
    m_show->setEnabled(false);
    m_group->setEnabled(false);
    m_panel->setEnabled(false);
    m_grid->setFocus();
}

// Goes back to choosing: empties and unlocks both boxes, drops the rows together with any unsaved
// edits, and hides the grid and print bar. The constructor uses it to set the starting state.
void PanelRateForm::reload()
{
    m_save->setEnabled(false);
    m_import->setEnabled(false);
    m_show->setEnabled(true);
    for (QLineEdit *e : {m_group, m_panel}) {
        e->clear();
        e->setEnabled(true);
    }
    m_groupName->clear();
    m_panelName->clear();
    setRows({});
    for (QLineEdit *w : m_widthBoxes)
        w->setText(QStringLiteral("10"));
    m_grid->hide();
    m_printBox->hide();
    setFocusIfEnabled(m_group);
}

// Returns false only when storing failed. With Save disabled it stores nothing and returns true,
// so PrintReport() can carry on. Message is off when printing, which leaves out the confirmation.
bool PanelRateForm::saveData(bool message)
{
    if (!m_save->isEnabled()) return true;
    const bool ok = guarded([&] { savePanelRates(m_panel->text(), rows()); });
    if (!ok) return false; // the failure has been shown; nothing was stored, Save stays
    if (message) msgBox(QStringLiteral("Data Saved Successfully"), MsgButtons::Ok);
    m_save->setEnabled(false);
    return true;
}

// Copies the rates of another panel into the grid for the group shown. They reach the database
// only through saveData().
void PanelRateForm::importRates()
{
    if (msgBox(QStringLiteral("Do You Want To Import the Rate of Other panels to ") + m_panel->text() +
                   QStringLiteral(", This Will Change all Previous Rates for this Panel"),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    LookupRequest req;
    req.table = QStringLiteral("panel");
    req.listQuery = QStringLiteral("select code,name from panel");
    req.sortColumn = QStringLiteral("name");
    req.wanted = {QStringLiteral("name")};
    req.caption = QStringLiteral("Search form");
    // No code is passed in, so the list has to open for the user to choose the source panel.
    req.alwaysOpen = true;
    const LookupResult r = showLookup(req);
    QList<PanelRateRow> list = rows();
    importPanelRates(list, m_group->text(), r.escaped ? QString() : r.code);
    // Writing single cells keeps the user's place; setRows() would jump back to row 1. Marks are
    // only added here, so a row changed earlier keeps its "Y" even if the import did not touch it.
    for (int i = 0; i < list.size(); ++i) {
        m_grid->setTextMatrix(i + 1, ColPanelRate, list.at(i).panelRate);
        if (list.at(i).marked) m_grid->setTextMatrix(i + 1, ColMark, QStringLiteral("Y"));
    }
}

// Sets panel rates to -1 after a confirmation whose default is No. With unmodifiedOnly, rows
// already changed are meant to keep their rate.
void PanelRateForm::fillMinusOne(bool unmodifiedOnly)
{
    const QString question =
        unmodifiedOnly ? QStringLiteral("Are You Sure You Want To Enter -1 in All UNModified services")
                       : QStringLiteral("Are You Sure You Want To Enter -1 in All Services");
    if (msgBox(question, MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes) return;
    QList<PanelRateRow> list = rows();
    // The namespace is needed: inside the class the plain name finds this member function, which
    // doesn't take a list.
    drav::fillMinusOne(list, unmodifiedOnly);
    for (int i = 0; i < list.size(); ++i) {
        m_grid->setTextMatrix(i + 1, ColPanelRate, list.at(i).panelRate);
        // The mark is written both ways, so the grid ends up with exactly the marks the list came
        // back with.
        m_grid->setTextMatrix(i + 1, ColMark, list.at(i).marked ? QStringLiteral("Y") : QString());
    }
}

// Compares the start of the cell, ignoring case and outer spaces: "12" matches "120.50" but not
// "312". Hidden columns never match, so the search can't stop on a cell the user doesn't see.
bool PanelRateForm::matches(int row, int col, const QString &text) const
{
    if (col == ColMark || m_grid->isColHidden(col)) return false;
    return m_grid->textMatrix(row, col).trimmed().toUpper().startsWith(text.trimmed().toUpper());
}

// Looks for the next match after the current cell, in one column or in all, wrapping round at the
// end. A match becomes the current cell, which is how the following call knows where to go on.
void PanelRateForm::findNext()
{
    const QString text = m_searchFor->text();
    if (text.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter the word for search."), MsgButtons::Ok);
        return;
    }
    const int last = m_grid->rows() - 1;
    // Besides having nothing to search, an empty grid would make the remainder by last below a
    // division by zero.
    if (last < 1) return;
    m_grid->setCellBackColor(m_savedColour);
    m_grid->setCellForeColor(Qt::black);
    // Row 0 holds the captions, so the search starts from row 1 at the earliest.
    const int row = std::max(1, m_grid->row());
    const QString in = m_searchIn->currentText().trimmed().toUpper();
    int foundRow = -1, foundCol = -1;
    if (in == QLatin1String("WHOLE GRID")) {
        // The rest of the current row, the rows after it, then from the top up to the current row.
        int r = row, c = m_grid->col() + 1;
        // Runs last + 1 times so that the starting row is visited twice. With 3 rows and the
        // current cell at row 2, column 1, it checks row 2 from column 2, then rows 3 and 1, then
        // row 2 again from column 0, which also covers the starting cell.
        for (int steps = 0; steps <= last && foundRow < 0; ++steps) {
            for (; c < ColMark; ++c)
                if (matches(r, c, text)) {
                    foundRow = r;
                    foundCol = c;
                    break;
                }
            r = r >= last ? 1 : r + 1;
            c = 0;
        }
    } else {
        // Column 0 is the fallback, so "Item Code" and any text that matches no caption both
        // search the codes. The box is editable, so such text can occur.
        int col = 0;
        for (int c = 1; c < ColMark; ++c)
            if (m_grid->textMatrix(0, c).trimmed().toUpper() == in) col = c;
        for (int i = 1; i <= last && foundRow < 0; ++i) {
            // Steps through the rows after the current one, wraps, and ends on the current row
            // itself. With last = 5 and row = 4, i = 1 gives row 5, i = 2 gives row 1 and i = 5
            // gives row 4.
            const int r = (row - 1 + i) % last + 1;
            if (matches(r, col, text)) {
                foundRow = r;
                foundCol = col;
            }
        }
    }
    if (foundRow >= 0) {
        m_grid->setCurrent(foundRow, foundCol);
        // Keeps one row visible above the match. For row 1 this would ask for row 0, the fixed
        // caption row, so it is skipped.
        if (foundRow > 1) m_grid->setTopRow(foundRow - 1);
        m_findNext->setText(QStringLiteral("Find Next"));
    } else {
        msgBox(QStringLiteral("Text not found ?"), MsgButtons::Ok);
        m_findNext->setText(QStringLiteral("Find"));
    }
    // The cell's own colour has to be read before it is painted blue, or the next search would put
    // blue back. This also runs after a miss, so the current cell stays highlighted.
    m_savedColour = m_grid->cellBackColor(m_grid->row(), m_grid->col());
    m_grid->setCellBackColor(QColor(0, 0, 255));
    m_grid->setCellForeColor(Qt::white);
}

// Prints the rows shown, using the first entry of options, which must therefore not be empty.
// Errors are thrown to the caller.
void PanelRateForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Subscript out of range"));
    // The list prints what is stored: a save that fails stops the print.
    if (!saveData(false)) return;
    // Checked after the save, so the rates are stored even when no printer is installed. Calling
    // an empty std::function would throw an exception with a less useful message.
    if (!printerHook()) throw AppError(ErrGeneral, QStringLiteral("Printing is not available"));
    QStringList widths;
    for (const QLineEdit *w : m_widthBoxes)
        widths << w->text();
    printerHook()(options.first(), rows(), m_group->text().trimmed(), m_panel->text(), widths);
}

// Handles the keys that the focused widget has not used up. Those it doesn't know go to the base
// class, which lets them travel on to the parent.
void PanelRateForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape closes the search box first; only a second press closes the form.
        if (m_search->isVisible())
            m_search->hide();
        else
            close();
        return;
    case Qt::Key_F2:
        if (m_save->isEnabled()) saveData(true);
        return;
    case Qt::Key_F3:
        m_search->show();
        m_searchFor->setFocus();
        return;
    case Qt::Key_F5:
        m_widths->setVisible(!m_widths->isVisible());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Saves with saveTags() what the constructor reads back with loadTags(), while the widgets still
// exist.
void PanelRateForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

} // namespace drav
