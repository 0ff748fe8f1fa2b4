/*
 * Builds and drives a grid in which one vendor's item rates are loaded, edited and saved together.
 * The form has two states: at first the vendor box and Show are enabled while the grid and Save
 * are not, and showRates() turns that round until a successful save() or cancel() turns it back.
 * CellEditor runs the typing, calls checkItem() on an item code and reports finished, changed and
 * removed lines. The reports of changed and removed lines, and F6, set m_unsaved, which
 * PrintReport() reads before it prints.
 */
#include "purchase/forms/VendorRateForm.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "purchase/orders/VendorRates.h"
#include "ui/Guarded.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Grid column numbers. The captions and widths in resetGrid() and the CellEditor specs are listed
// in this order, so a new column has to go into all of them, ahead of ColCount.
enum Col { Icode, Name, BasePrice, VendorPrice, ColCount };

} // namespace

VendorRateForm::VendorRateForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVendorWiseItemRate"));
    setWindowTitle(QStringLiteral("Vendor Wise Item Rates"));
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    m_vendor = new QLineEdit(this);
    m_vendor->setObjectName(QStringLiteral("txtVendorCode"));
    m_vendorName = new QLabel(this);
    m_vendorName->setObjectName(QStringLiteral("lblVitemname"));
    m_show = new QPushButton(QStringLiteral("Show"), this);
    m_show->setObjectName(QStringLiteral("cmdShow"));
    head->addWidget(new QLabel(QStringLiteral("Vendor Code"), this));
    head->addWidget(m_vendor);
    head->addWidget(m_vendorName, 1);
    head->addWidget(m_show);
    top->addLayout(head);
    auto *title = new QLabel(QStringLiteral("Vendor Wise Item Rates Details"), this);
    title->setObjectName(QStringLiteral("Label6"));
    top->addWidget(title);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("CMDOK"));
    auto *cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CMDCance"));
    buttons->addWidget(new QLabel(QStringLiteral("F5: To Adjust Widths"), this));
    buttons->addWidget(new QLabel(QStringLiteral("F6: To Delete Item in Grid "), this), 1);
    buttons->addWidget(m_save);
    buttons->addWidget(cancelButton);
    top->addLayout(buttons);
    m_widthFrame = new QGroupBox(QStringLiteral("Adjust Widths"), this);
    m_widthFrame->setObjectName(QStringLiteral("frameAdjustwidth"));
    auto *widths = new QHBoxLayout(m_widthFrame);
    // m_widths is filled in this order, and PrintReport() reads it by index: 0 item code, 1 name,
    // 2 base price, 3 vendor price.
    const std::pair<const char *, const char *> boxes[] = {{"zqIcode", "Item Code"},
                                                           {"zqIname", "Item Name"},
                                                           {"zqBprice", "Base Price"},
                                                           {"zqVprice", "Vendor Price"}};
    for (int i = 0; i < 4; ++i) {
        widths->addWidget(new QLabel(QString::fromLatin1(boxes[i].second), m_widthFrame));
        m_widths[i] = columnWidthBox(m_widthFrame, QStringLiteral("10"));
        m_widths[i]->setObjectName(QString::fromLatin1(boxes[i].first));
        widths->addWidget(m_widths[i]);
    }
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);

    // The column count has to be set before resetGrid(), which writes captions and widths into all
    // four columns.
    m_grid->setCols(ColCount);
    m_grid->setFixedCols(0);
    resetGrid();
    // One spec per column, in Col order. Name and base price are filled by checkItem() and
    // showRates(), so only the code and the vendor price are typed.
    m_cells =
        new CellEditor(*m_grid,
                       {{.key = QStringLiteral("icode")},
                        {.key = QStringLiteral("name"), .enabled = false, .stops = false},
                        {.key = QStringLiteral("prate"), .type = u'N', .enabled = false, .stops = false},
                        {.key = QStringLiteral("rate"), .type = u'N'}},
                       this);
    m_cells->setValid(
        [this](int row, int col, QString &text) { return col != Icode || checkItem(row, text); });
    connect(m_cells, &CellEditor::rowDone, this, [this](int) { newLine(); });
    connect(m_cells, &CellEditor::rowRefreshed, this, [this](int) { m_unsaved = true; });
    connect(m_cells, &CellEditor::lineRemoved, this, [this](int) { m_unsaved = true; });

    new FormKeys(this);
    FieldCheck::install(m_vendor, [this] { return checkVendor(); });
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showRates(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { guarded([this] { save(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { guarded([this] { cancel(); }); });
    m_save->setEnabled(false);
    m_grid->setEnabled(false);
    // findChildren() returns only widgets that exist at this moment, so this stays at the end of
    // the constructor. With the filter on each of them, F5 and F6 reach eventFilter() before the
    // focused control handles them.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool VendorRateForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        m_widthFrame->setVisible(!m_widthFrame->isVisible());
        return true;
    }
    // F6 blanks a line of the grid after asking; a line without an item is left out of the save.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F6 &&
        m_grid->isEnabled()) {
        const int row = m_grid->row();
        if (row > 0 && msgBox(QStringLiteral("Do you want to delete this row?"), MsgButtons::YesNo,
                              Answer::No, MsgIcon::Question) == Answer::Yes) {
            // The open editor is dropped first, so its text is not written back into the blanked
            // line. The line keeps its place, marked red, and later lines keep their row numbers.
            m_grid->cancelEdit();
            for (int c = 0; c < ColCount; ++c) {
                m_grid->setTextMatrix(row, c, QString());
                m_grid->setCellBackColor(row, c, QColor(255, 0, 0));
            }
            m_unsaved = true;
        }
        m_grid->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VendorRateForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    // An edit still open in a cell is committed before m_unsaved is read.
    m_grid->commitEdit();
    if (m_unsaved) {
        msgBox(QStringLiteral(" First Save current data"));
        return;
    }
    const VendorRateWidths widths{.icode = toNumber(m_widths[0]->text()),
                                  .iname = toNumber(m_widths[1]->text()),
                                  .basePrice = toNumber(m_widths[2]->text()),
                                  .vendorPrice = toNumber(m_widths[3]->text())};
    ColumnReport rep = vendorRateList(m_vendor->text(), m_vendorName->text(), widths);
    showNotices(sendColumnReport(options.first(), rep));
}

void VendorRateForm::resetGrid()
{
    // Going down to the caption row drops the old lines; going back up to two leaves one blank
    // line to type in.
    m_grid->setRows(1);
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    const QStringList captions = {"Item Code", "Item Name", "Base Price", "Vendor Price"};
    const int widths[] = {1800, 4750, 1800, 1800};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
}

// Resolves the typed code through the lookup and puts back the code picked. The field check passes
// whatever the result, so a blank vendor is caught later, by showRates().
bool VendorRateForm::checkVendor()
{
    // While rates are shown the box is disabled; going on would reach resetGrid() and wipe the
    // lines being edited.
    if (!m_vendor->isEnabled()) return true;
    LookupRequest req;
    req.value = m_vendor->text().trimmed();
    req.table = QStringLiteral("client");
    req.listQuery = QStringLiteral("select * from client");
    req.sortColumn = QStringLiteral("name");
    req.orders = QStringLiteral("code`name");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    const QString code = openLookup(req).code.trimmed();
    m_vendor->setText(code);
    // A vendor left blank leaves no other vendor's name behind.
    m_vendorName->setText(
        code.isEmpty() ? QString() : getCodeField(code, QStringLiteral("client"), QStringLiteral("name")));
    // Lines loaded for the vendor before must not stand under the new one.
    resetGrid();
    return true;
}

// Replaces the typed text with the code picked and fills the name and base price beside it. Those
// two are for display, as save() reads only the code and the vendor price.
bool VendorRateForm::checkItem(int row, QString &text)
{
    if (text.trimmed().isEmpty()) return true;
    LookupRequest req;
    req.value = text.trimmed();
    req.table = QStringLiteral("item");
    req.listQuery = QStringLiteral("select * from item");
    req.sortColumn = QStringLiteral("name");
    req.orders = QStringLiteral("code`name");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    const QString code = openLookup(req).code.trimmed();
    text = code;
    // With no item picked, false refuses the cell, its text already cleared.
    if (code.isEmpty()) return false;
    m_grid->setTextMatrix(row, Name, getCodeField(code, QStringLiteral("item"), QStringLiteral("name")));
    m_grid->setTextMatrix(
        row, BasePrice,
        fmtMask(toNumber(getCodeField(code, QStringLiteral("item"), QStringLiteral("prate"))),
                u"#########.#0"));
    return true;
}

void VendorRateForm::showRates()
{
    if (m_vendor->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Cannot leave the Vendor Code blank"), MsgButtons::Ok, MsgIcon::Exclamation);
        m_vendor->setFocus();
        return;
    }
    resetGrid();
    const QList<VendorRateLine> lines = loadVendorRates(m_vendor->text());
    // The last row is always the blank one: each line fills it and adds another below. Two rates
    // give four rows: the captions, rows 1 and 2, and blank row 3, where the cursor is put. With
    // no rates the cursor goes to row 1.
    for (const VendorRateLine &l : lines) {
        const int row = m_grid->rows() - 1;
        m_grid->setTextMatrix(row, Icode, l.icode);
        m_grid->setTextMatrix(row, Name, l.iname);
        m_grid->setTextMatrix(row, BasePrice, fmtMask(l.basePrice, u"#########.#0"));
        m_grid->setTextMatrix(row, VendorPrice, fmtMask(l.rate, u"#########.#0"));
        m_grid->setRows(m_grid->rows() + 1);
    }
    // Filling the grid is not an edit. Disabling the vendor box ties the lines to the vendor they
    // were loaded for, because save() reads the code from that box.
    m_unsaved = false;
    m_vendor->setEnabled(false);
    m_show->setEnabled(false);
    m_save->setEnabled(true);
    m_grid->setEnabled(true);
    m_grid->setCurrent(m_grid->rows() - 1, Icode);
    m_grid->setFocus();
}

void VendorRateForm::save()
{
    m_grid->commitEdit();
    QList<VendorRateLine> lines;
    for (int r = 1; r < m_grid->rows(); ++r)
        lines.append({.icode = m_grid->textMatrix(r, Icode).trimmed(),
                      .rate = toNumber(m_grid->textMatrix(r, VendorPrice))});
    if (const QString refusal = saveVendorRates(m_vendor->text(), lines); !refusal.isEmpty()) {
        // A refusal leaves m_unsaved and the enabled controls as they were, so the lines can be
        // corrected and saved again.
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        m_grid->setFocus();
        return;
    }
    m_unsaved = false;
    msgBox(QStringLiteral("Saved Sucessfully"), MsgButtons::Ok, MsgIcon::Information);
    // The lines stay on view but locked; Show loads them afresh for more changes.
    m_vendor->setEnabled(true);
    m_show->setEnabled(true);
    m_save->setEnabled(false);
    m_grid->setEnabled(false);
}

// Drops the lines without asking or saving.
void VendorRateForm::cancel()
{
    m_save->setEnabled(false);
    m_vendor->setEnabled(true);
    m_vendor->clear();
    m_show->setEnabled(true);
    m_vendorName->clear();
    resetGrid();
    m_unsaved = false;
    m_grid->setEnabled(false);
    m_vendor->setFocus();
}

// On the last line a row is added first, so that row() + 1 exists: on row 3 of 4 rows the grid
// grows to 5 and the cursor goes to row 4. Elsewhere it just moves down one.
void VendorRateForm::newLine()
{
    if (m_grid->row() == m_grid->rows() - 1) m_grid->setRows(m_grid->rows() + 1);
    m_grid->setCurrent(m_grid->row() + 1, Icode);
    m_grid->setFocus();
}

} // namespace drav
