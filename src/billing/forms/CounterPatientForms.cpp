/*
 * The counter's patient windows: searching for a patient, entering a new one, opening a ledger for
 * one, taking a receipt against open bills and listing receipts. The windows hold only boxes and
 * grids; reading and saving go through functions such as searchCounterPatients and
 * saveCounterReceipt, whose notices are shown before the result is judged. The receipt form falls
 * back on the search dialog when a typed code is not found, and the receipt list opens the receipt
 * form. Grid rows are matched to the loaded lists by position, so a list and its grid have to be
 * filled together. The end of the code makes two of the dialogs available by name and two forms
 * available as menu commands.
 */
#include "billing/forms/CounterPatientForms.h"

#include "accounts/forms/VoucherFormKit.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/NamedForms.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

const QString kSaved = QStringLiteral("Entries is  saved");

QString money(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

// Bare digits with two decimals and no grouping: 1234.5 gives "1234.50". editCell() writes a
// payment this way into a cell that toNumber() reads back.
QString plain(double v)
{
    return QString::number(v, 'f', 2);
}

// A caption and its field in the next row of a two-column grid layout.
void addRow(QGridLayout *g, QWidget *parent, const QString &caption, QWidget *field)
{
    // An empty QGridLayout already reports one row, so the first caption lands in row 1 and row 0
    // stays empty, taking no space.
    const int row = g->rowCount();
    g->addWidget(new QLabel(caption, parent), row, 0);
    g->addWidget(field, row, 1);
}

// Clears a grid and lays it out anew. `rows` counts the caption row too, and `widths` needs an
// entry for each heading, as both are read with the same index.
void setUpGrid(Grid *grid, const QStringList &heads, const QList<int> &widths, int rows)
{
    // An edit still open is dropped first, so that it cannot end in a cell that has been cleared
    // meanwhile.
    grid->cancelEdit();
    grid->clearCells();
    grid->setCols(int(heads.size()));
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setRows(rows);
    for (int c = 0; c < heads.size(); ++c) {
        grid->setTextMatrix(0, c, heads.at(c));
        grid->setColWidth(c, widths.at(c));
    }
    grid->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// ---- Search For Existing Patient -------------------------------------------------------------------------

namespace {

// The order is shared with the headings in the constructor, the cells in fill() and the keys in
// sortBy(); a column added or moved has to change in all of them.
enum SearchCol { SCode = 0, SName, SSex, SAge, SMobile, SAddress, SCity, SState, SCount };
constexpr int kFirstPatientRow = 2; // row 1 stays empty under the captions: a double-click there sorts

} // namespace

CounterPatientSearchDialog::CounterPatientSearchDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchPatient"));
    setWindowTitle(QStringLiteral("Search For Existing Patient"));
    resize(900, 560);
    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_code = formBox(this, "txtCodeLike");
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("cmbSex"));
    // The box is editable, so search() is given whatever text stands in it, not just one of the
    // three items.
    m_sex->setEditable(true);
    m_sex->addItems({QStringLiteral("Both"), QStringLiteral("M"), QStringLiteral("F")});
    m_sex->setEditText(QStringLiteral("both"));
    m_name = formBox(this, "txtNameLike");
    m_address = formBox(this, "txtAdd");
    m_city = formBox(this, "txtCity");
    m_phone = formBox(this, "txtPhoneNo");
    g->addWidget(new QLabel(QStringLiteral("Code Like : "), this), 0, 0);
    g->addWidget(m_code, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Sex :"), this), 0, 2);
    g->addWidget(m_sex, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Name Like : "), this), 1, 0);
    g->addWidget(m_name, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Address :"), this), 2, 0);
    g->addWidget(m_address, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("City :"), this), 2, 2);
    g->addWidget(m_city, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("PhoneNo :"), this), 3, 0);
    g->addWidget(m_phone, 3, 1);
    top->addLayout(g);
    m_show = formButton(this, "cmdShow", QStringLiteral("Show"));
    m_addNew = formButton(this, "cmdAddNew", QStringLiteral("Add New"));
    m_cancel = formButton(this, "cmdCancel", QStringLiteral("Cancel"));
    addButtonRow(top, {m_show, m_addNew, m_cancel});
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    // Two rows to begin with: the captions and the empty row that takes the sorting double-click.
    setUpGrid(m_grid, {"Code", "Name", "Sex", "Age", "Mobile No", "Address", "City", "State"},
              {1000, 3000, 500, 500, 1500, 4000, 1500, 1500}, 2);
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { search(); }); });
    connect(m_addNew, &QPushButton::clicked, this, [this] {
        guarded([this] {
            NewPatientDialog d(this);
            showModal(&d);
        });
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { choose(); }); });
    // The keyboard chooses as the mouse does.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        // 13 is Enter. The row test keeps Enter on the empty row from sorting, which choose()
        // would otherwise do there.
        if (key == 13 && m_grid->row() >= kFirstPatientRow) guarded([this] { choose(); });
    });
    new FormKeys(this);
    // The first search runs while the dialog is being built, with the text boxes empty and the sex
    // at "both", so the dialog opens with its list loaded, or after the message that nothing was
    // found.
    guarded([this] { search(); });
}

void CounterPatientSearchDialog::search()
{
    const QList<CounterPatient> found = searchCounterPatients({.code = m_code->text(),
                                                               .sex = m_sex->currentText(),
                                                               .name = m_name->text(),
                                                               .address = m_address->text(),
                                                               .city = m_city->text(),
                                                               .phone = m_phone->text()});
    // A search without a result leaves m_rows and the grid alone, so the patients found before can
    // still be chosen.
    if (found.isEmpty()) {
        msgBox(QStringLiteral("No Data found"));
        return;
    }
    // The list is kept because sortBy() orders these records and not the grid's cells.
    m_rows = found;
    fill();
    m_grid->setCurrent(kFirstPatientRow, SName);
    // Also before the dialog shows: the grid then takes the focus when it does.
    m_grid->setFocus();
}

void CounterPatientSearchDialog::fill()
{
    // Three patients make five rows: captions in 0, the empty row 1, and patients in 2 to 4.
    m_grid->setRows(int(m_rows.size()) + kFirstPatientRow);
    for (int c = 0; c < SCount; ++c)
        m_grid->setTextMatrix(1, c, QString());
    for (int i = 0; i < m_rows.size(); ++i) {
        const CounterPatient &p = m_rows.at(i);
        const QStringList cells{p.code,   p.name,    p.sex,  QString::number(p.age),
                                p.mobile, p.address, p.city, p.state};
        for (int c = 0; c < SCount; ++c)
            m_grid->setTextMatrix(i + kFirstPatientRow, c, cells.at(c));
    }
}

// Orders the records ascending and draws them again. The sort is stable, so sorting by name and
// then by city leaves the names in order within each city.
void CounterPatientSearchDialog::sortBy(int col)
{
    const auto key = [col](const CounterPatient &p) -> QString {
        // The age's place is left empty because ages are compared as numbers below; as text, "10"
        // would come before "9".
        const QString cells[] = {p.code, p.name, p.sex, {}, p.mobile, p.address, p.city, p.state};
        return cells[col];
    };
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const CounterPatient &a, const CounterPatient &b) {
        if (col == SAge) return a.age < b.age;
        return key(a).compare(key(b), Qt::CaseInsensitive) < 0;
    });
    fill();
}

void CounterPatientSearchDialog::choose()
{
    const int row = m_grid->row();
    // A double-click on the empty row sorts by the column it hit and keeps the dialog open.
    if (row == 1) {
        if (m_grid->col() >= 0 && m_grid->col() < SCount) sortBy(m_grid->col());
        return;
    }
    const auto cell = [&](int col) { return m_grid->textMatrix(row, col).trimmed(); };
    // The caption row, and a row without a code, choose nobody.
    if (row < kFirstPatientRow || cell(SCode).isEmpty()) return;
    selpcode = cell(SCode);
    // A blank cell leaves its field at the value it had, so the caller sees the default there and
    // not an empty entry.
    if (!cell(SName).isEmpty()) selpName = cell(SName);
    if (!cell(SSex).isEmpty()) selPSex = cell(SSex);
    if (!cell(SAge).isEmpty()) selPAge = int(toNumber(cell(SAge)));
    if (!cell(SAddress).isEmpty()) selPAddr = cell(SAddress);
    // Looked up only for the patient chosen, and before accept(), so that the caller finds it as
    // soon as the modal call returns.
    patientPreviousBalance = previousBalance(selpcode);
    accept();
}

// ---- New Patient -----------------------------------------------------------------------------------------

NewPatientDialog::NewPatientDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewPatient"));
    setWindowTitle(QStringLiteral("New Patient"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(formLabel(this, "lblHead", QStringLiteral("New Patient Entry")));
    auto *g = new QGridLayout;
    m_code = formBox(this, "txtCode");
    // The code is given at save, so that two computers never save one code; this is what it will probably be.
    m_code->setEnabled(false);
    m_name = formBox(this, "txtName");
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("cmbSex"));
    m_sex->setEditable(true);
    m_sex->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    m_sex->setEditText(QStringLiteral("--Select--"));
    m_age = formBox(this, "txtAge");
    m_address1 = formBox(this, "txtAdd1");
    m_address2 = formBox(this, "txtAdd2");
    m_address3 = formBox(this, "txtAdd3");
    m_phone = formBox(this, "txtPhone");
    m_mobile = formBox(this, "txtPnone1");
    m_city = formBox(this, "txtCity");
    m_state = formBox(this, "txtState");
    // Each box takes no more than the patient's column it fills.
    const std::pair<QLineEdit *, const char *> patientColumns[] = {
        {m_code, "code"},      {m_name, "name"},      {m_address1, "addr1"},
        {m_address2, "addr2"}, {m_address3, "addr3"}, {m_phone, "phone1"},
        {m_mobile, "Mobile"},  {m_city, "City"},      {m_state, "State"}};
    for (const auto &[box, column] : patientColumns)
        fitToColumn(box, QStringLiteral("Patient"), QString::fromLatin1(column));
    addRow(g, this, QStringLiteral("Code :"), m_code);
    addRow(g, this, QStringLiteral("Name :"), m_name);
    addRow(g, this, QStringLiteral("Sex :"), m_sex);
    addRow(g, this, QStringLiteral("Age :"), m_age);
    addRow(g, this, QStringLiteral("Address 1 :"), m_address1);
    addRow(g, this, QStringLiteral("Address 2 :"), m_address2);
    addRow(g, this, QStringLiteral("Address 3 :"), m_address3);
    addRow(g, this, QStringLiteral("Phone No :"), m_phone);
    addRow(g, this, QStringLiteral("Mobile No :"), m_mobile);
    addRow(g, this, QStringLiteral("City :"), m_city);
    addRow(g, this, QStringLiteral("State :"), m_state);
    top->addLayout(g);
    m_save = formButton(this, "CmdSave", QStringLiteral("Save"));
    m_exit = formButton(this, "Command1", QStringLiteral("Exit"));
    addButtonRow(top, {m_save, m_exit});
    FieldCheck::setCausesValidation(m_exit, false);
    connect(m_save, &QPushButton::clicked, this, [this] { guarded([this] { save(); }); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // The proposal is for display only. save() does not send it; it just compares it with the code
    // that was really given.
    guarded([this] { m_code->setText(proposedPatientCode()); });
    new FormKeys(this);
}

void NewPatientDialog::save()
{
    // All values go over as typed, the age included, so judging them is left to
    // saveCounterPatient.
    const CounterSave saved = saveCounterPatient({.name = m_name->text(),
                                                  .sex = m_sex->currentText(),
                                                  .age = m_age->text(),
                                                  .addr1 = m_address1->text(),
                                                  .addr2 = m_address2->text(),
                                                  .addr3 = m_address3->text(),
                                                  .phone = m_phone->text(),
                                                  .mobile = m_mobile->text(),
                                                  .city = m_city->text(),
                                                  .state = m_state->text()});
    showNotices(saved.outcome);
    const QString &code = saved.number;
    // An empty number means that nothing was saved. The dialog stays open with its boxes
    // untouched, so the user can correct the entry and save again.
    if (code.isEmpty()) return;
    m_saved = code;
    // Another computer may have taken the code proposed meanwhile: the user learns the code given.
    if (code != m_code->text().trimmed())
        msgBox(kSaved + QStringLiteral(" under the code ") + code);
    else
        msgBox(kSaved);
    // Written after the comparison above, which needs the proposed code still in the box.
    m_code->setText(code);
    accept();
}

// ---- New Ledger For Patient ------------------------------------------------------------------------------

NewLedgerPatientForm::NewLedgerPatientForm(QWidget *parent) : QWidget(parent)
{
    setUpDocumentForm(this, "frmNewLedgerPat", QStringLiteral("New Ledger For Patient"), 520, 300);
    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_code = formBox(this, "txtCode");
    m_name = formBox(this, "txtName");
    m_address1 = formBox(this, "txtadd1");
    m_address2 = formBox(this, "txtadd2");
    m_address3 = formBox(this, "txtadd3");
    m_phone = formBox(this, "txtPhnNo");
    // Each box takes no more than the ledger's column it fills (the code holds 10).
    const std::pair<QLineEdit *, const char *> ledgerColumns[] = {
        {m_code, "code"},      {m_name, "name"},      {m_address1, "addr1"},
        {m_address2, "addr2"}, {m_address3, "addr3"}, {m_phone, "phone1"}};
    for (const auto &[box, column] : ledgerColumns)
        fitToColumn(box, QStringLiteral("CLIENT"), QString::fromLatin1(column));
    addRow(g, this, QStringLiteral("Code :"), m_code);
    addRow(g, this, QStringLiteral("Name :"), m_name);
    addRow(g, this, QStringLiteral("Address :"), m_address1);
    // The second and third address lines stand under the first without captions. rowCount() grows
    // with each widget added, so the two calls give successive rows.
    g->addWidget(m_address2, g->rowCount(), 1);
    g->addWidget(m_address3, g->rowCount(), 1);
    addRow(g, this, QStringLiteral("Phone No. :"), m_phone);
    top->addLayout(g);
    m_ok = formButton(this, "cmdOk", QStringLiteral("Ok"));
    m_close = formButton(this, "cmdClose", QStringLiteral("Exit"));
    addButtonRow(top, {m_ok, m_close});
    FieldCheck::setCausesValidation(m_close, false);
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded([this] { save(); }); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeDocumentForm(this); });
    new FormKeys(this);
}

// The form stays open after saving, with its boxes as they are, and the message appears only when
// the outcome says it was done.
void NewLedgerPatientForm::save()
{
    const Outcome saved = savePatientLedger({.code = m_code->text(),
                                             .name = m_name->text(),
                                             .addr1 = m_address1->text(),
                                             .addr2 = m_address2->text(),
                                             .addr3 = m_address3->text(),
                                             .phone = m_phone->text()});
    showNotices(saved);
    if (saved.done) msgBox(kSaved);
}

// ---- Create New receipt For Drav Patient -----------------------------------------------------------------

namespace {

// The order matches the headings given to setUpGrid, both in the constructor and in loadBills(),
// and the list of cells that loadBills() writes.
enum ReceiptCol { RDate = 0, RBill, RAmount, RPaid, RBalance, RCurrent, RCount };

} // namespace

// The balance passed in stands in totalBalance until loadBills() finds bills and puts their sum
// there. With an empty `patcode` no bills are loaded, and the user enters a code and presses Show.
CounterReceiptForm::CounterReceiptForm(const QString &patcode, double givenBalance, QWidget *parent)
    : QDialog(parent), totalBalance(givenBalance)
{
    setObjectName(QStringLiteral("frmCreateNewRecpt"));
    setWindowTitle(QStringLiteral("Create New receipt For Drav Patient"));
    resize(820, 520);
    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_code = formBox(this, "txtPCode");
    m_name = formLabel(this, "lblPName");
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("CmbPayMode"));
    m_mode->setEditable(true);
    m_mode->addItems({QStringLiteral("CASH"), QStringLiteral("BANK")});
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("PayDate"));
    m_cheque = formBox(this, "txtChequeNo");
    m_chequeCaption = formLabel(this, "lblChequeNo", QStringLiteral("Cheque No :"));
    m_show = formButton(this, "cmdShow", QStringLiteral("Show"));
    g->addWidget(new QLabel(QStringLiteral("Patient Code :"), this), 0, 0);
    g->addWidget(m_code, 0, 1);
    g->addWidget(m_show, 0, 2);
    g->addWidget(new QLabel(QStringLiteral(" Patient Name :"), this), 0, 3);
    g->addWidget(m_name, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Payment Mode :"), this), 1, 0);
    g->addWidget(m_mode, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Date :"), this), 1, 3);
    g->addWidget(m_date, 1, 4);
    g->addWidget(m_chequeCaption, 2, 0);
    g->addWidget(m_cheque, 2, 1);
    top->addLayout(g);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("FG1"));
    m_editor = gridAmountEditor(m_grid);
    m_editor->setObjectName(QStringLiteral("txtCurrentBal"));
    top->addWidget(m_grid, 1);
    auto *foot = new QGridLayout;
    m_balTotal = formLabel(this, "lblBalTotal");
    m_paidTotal = formLabel(this, "lblPaidTotal");
    foot->addWidget(new QLabel(QStringLiteral("Total Balance :"), this), 0, 0);
    foot->addWidget(m_balTotal, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("Paid Amount :"), this), 0, 2);
    foot->addWidget(m_paidTotal, 0, 3);
    top->addLayout(foot);
    m_save = formButton(this, "cmdSave", QStringLiteral("Save"));
    top->addWidget(m_save);

    setUpGrid(m_grid, {"Date", "BillNo", "Amount", "Paid Amount", "Balance", "Current payment"},
              {1500, 1500, 1500, 1500, 1500, 2000}, 2);
    // The date of a receipt is the server's today unless the user changes it.
    guarded([this] { m_date->setValue(getServerDate().date()); });
    // Called once by hand, because the mode's signal is connected only afterwards and the box
    // already has its first mode.
    showChequeBox();
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { loadBills(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { guarded([this] { save(); }); });
    connect(m_mode, &QComboBox::currentTextChanged, this, [this] { showChequeBox(); });
    FieldCheck::install(m_code, [this] { return checkCode(); });
    // Only the "Current payment" column below the captions takes the edited text; for other cells
    // the handler answers false and writes nothing.
    m_grid->setCommitHandler([this](int row, int col, QWidget *) {
        if (col != RCurrent || row < 1) return false;
        m_grid->setTextMatrix(row, col, m_editor->text());
        return true;
    });
    connect(m_grid, &Grid::cellEdited, this, [this](int row, int) {
        // The cursor moves one row down after an edit, so an edit in the last row first adds a row
        // to go to. With two bills the grid has rows 0 to 3, and an edit in row 3 adds row 4.
        if (row >= m_grid->rows() - 1) m_grid->setRows(m_grid->rows() + 1);
        m_grid->setCurrent(row + 1, RCurrent);
        paidTotal();
    });
    connect(m_grid, &Grid::keyPress, this, [this](int key) { editCell(key); });
    connect(m_grid, &Grid::dblClick, this, [this] {
        // 32 is the space key: in the payment column it opens the editor on the text already
        // there, and in the balance column it pays the whole balance.
        editCell(32);
        // Paying from the balance column fills the cell without opening the editor, so the total
        // is counted again here.
        paidTotal();
    });
    new FormKeys(this);
    if (!patcode.trimmed().isEmpty()) {
        m_code->setText(patcode.trimmed());
        guarded([this] { loadBills(); });
    }
}

// Case and outer spaces do not matter, so a typed "bank " counts as BANK. save() reads the hidden
// state set here to decide whether a cheque number belongs to the receipt.
void CounterReceiptForm::showChequeBox()
{
    const bool bank = m_mode->currentText().trimmed().toUpper() == QLatin1String("BANK");
    m_cheque->setVisible(bank);
    m_chequeCaption->setVisible(bank);
}

// A code that is found is replaced by the stored one and its name is shown. Otherwise the search
// dialog opens, and closing it without a choice leaves the typed code and the name as they are.
bool CounterReceiptForm::checkCode()
{
    if (const auto found = findCounterPatient(m_code->text())) {
        m_code->setText(found->code);
        m_name->setText(found->name);
        return true;
    }
    CounterPatientSearchDialog search(this);
    showModal(&search);
    if (!search.selpcode.trimmed().isEmpty()) {
        m_code->setText(search.selpcode);
        m_name->setText(search.selpName);
    }
    return true; // the focus is never held back
}

void CounterReceiptForm::loadBills()
{
    // The grid is emptied before the bills are read, so a patient without bills does not keep the
    // rows of the one shown before.
    setUpGrid(m_grid, {"Date", "BillNo", "Amount", "Paid Amount", "Balance", "Current payment"},
              {1500, 1500, 1500, 1500, 1500, 2000}, 2);
    m_bills = counterPatientBills(m_code->text());
    if (m_bills.isEmpty()) return;
    // Captions, the bills and one blank row: three bills make five rows. Bill i stands in row i +
    // 1, and editCell() and save() count on that when they read m_bills.at(row - 1).
    m_grid->setRows(int(m_bills.size()) + 2);
    double balance = 0;
    for (int i = 0; i < m_bills.size(); ++i) {
        const CounterBill &b = m_bills.at(i);
        const QStringList cells{b.date.toString(QStringLiteral("dd/MM/yyyy")),
                                b.billNo,
                                money(b.amount),
                                money(b.paid),
                                money(b.balance()),
                                QString()};
        for (int c = 0; c < RCount; ++c)
            m_grid->setTextMatrix(i + 1, c, cells.at(c));
        balance += b.balance();
    }
    // Rounded once after adding, which removes the small binary remainders of a sum such as 0.1 +
    // 0.2.
    totalBalance = roundTo(balance, 2);
    m_balTotal->setText(money(totalBalance));
}

void CounterReceiptForm::editCell(int key)
{
    const int row = m_grid->row();
    // The caption row cannot be edited, and 27, the Esc key, opens nothing.
    if (row < 1 || key == 27) return;
    if (m_grid->col() == RCurrent) {
        m_grid->startEdit(m_editor, key);
        // A key above the space replaces the amount: 5 opens the editor with "5". Enter or space
        // opens it with the cell's present text. The text is set after startEdit() so that it is
        // what the editor ends up showing.
        m_editor->setText(key > 32 ? QString(QChar(key)) : m_grid->text());
        return;
    }
    // A key on the balance pays the whole balance.
    if (m_grid->col() == RBalance && row <= m_bills.size())
        m_grid->setTextMatrix(row, RCurrent, plain(m_bills.at(row - 1).balance()));
}

void CounterReceiptForm::paidTotal()
{
    double sum = 0;
    for (int r = 1; r < m_grid->rows(); ++r) {
        const double v = toNumber(m_grid->textMatrix(r, RCurrent));
        // Only a positive amount on a row with a bill number counts: 100 and -20 on two bills and
        // 50 on a row without a number give 100.
        if (v > 0 && !m_grid->textMatrix(r, RBill).trimmed().isEmpty()) sum += v;
    }
    totpaid = roundTo(sum, 2);
    m_paidTotal->setText(QString::number(totpaid));
}

void CounterReceiptForm::save()
{
    // Counted first, so that totpaid and the label agree with the cells about to be sent.
    paidTotal();
    CounterReceipt r;
    r.patientCode = m_code->text().trimmed();
    r.patientName = m_name->text();
    r.mode = m_mode->currentText();
    // A number typed under BANK stays in the box after a change to CASH but is not sent.
    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also depend on
    // the dialog being on screen.
    r.chequeNo = m_cheque->isHidden() ? QString() : m_cheque->text();
    // The day comes from the box and the time from the server: the 5th in the box at 14:20 server
    // time gives the 5th, 14:20. Without a valid date a null QDateTime is sent.
    r.date =
        m_date->value().isValid() ? QDateTime(m_date->value().date(), getServerDate().time()) : QDateTime();
    // Every row below the captions is passed on, also those with no payment or no bill number.
    for (int row = 1; row < m_grid->rows(); ++row) {
        // The listed bill's code goes with its number: another kind of bill may carry the same number.
        std::optional<TxCode> tc;
        // Rows beyond the loaded bills have no code to give, so `tc` stays empty for them.
        if (row <= m_bills.size()) tc = txCodeFrom(m_bills.at(row - 1).tc);
        r.payments.append({m_grid->textMatrix(row, RBill), toNumber(m_grid->textMatrix(row, RCurrent)), tc});
    }
    const CounterSave saved = saveCounterReceipt(r);
    showNotices(saved.outcome);
    const QString &rectno = saved.number;
    // Without a number nothing was saved, and the typed payments stay in the grid for another try.
    if (rectno.isEmpty()) return;
    msgBox(QStringLiteral("Receipt No ") + rectno + QStringLiteral(" saved "));
    m_cheque->clear();
    // Reading the bills again shows the balances after this receipt and empties the payment
    // column, so the same amounts are not sent twice by a second Save.
    loadBills();
    m_paidTotal->clear();
}

// ---- Receipt List ----------------------------------------------------------------------------------------

ReceiptListForm::ReceiptListForm(QWidget *parent) : QWidget(parent)
{
    setUpDocumentForm(this, "frmRecptList", QStringLiteral("Receipt List"), 640, 480);
    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("FromDate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("ToDate"));
    g->addWidget(new QLabel(QStringLiteral("From Date :"), this), 0, 0);
    g->addWidget(m_from, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("To Date :"), this), 0, 2);
    g->addWidget(m_to, 0, 3);
    top->addLayout(g);
    m_show = formButton(this, "Command1", QStringLiteral("Show"));
    m_new = formButton(this, "Command2", QStringLiteral("Create New receipt "));
    addButtonRow(top, {m_show, m_new});
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    setUpGrid(m_grid, {"DATE", "RECEIPT NO", "CHEQUENO", "AMOUNT"}, {1500, 1500, 1500, 1500}, 2);
    // Both ends start at the server's date, so Show without any change lists the receipts of
    // today.
    guarded([this] {
        const QDate today = getServerDate().date();
        m_from->setValue(today);
        m_to->setValue(today);
    });
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showReceipts(); }); });
    connect(m_new, &QPushButton::clicked, this, [this] {
        guarded([this] {
            CounterReceiptForm f({}, 0, this);
            showModal(&f);
        });
    });
    new FormKeys(this);
}

void ReceiptListForm::showReceipts()
{
    const QDate from = m_from->value().date();
    const QDate to = m_to->value().date();
    // Both dates are needed; with one missing the list is not read and the grid stays as it was.
    if (!from.isValid() || !to.isValid()) {
        msgBox(QStringLiteral("Please enter the Date"));
        return;
    }
    const QList<ListedReceipt> rows = receiptsOfDays(from, to);
    // The rows of the last successful Show stay in the grid when the new days hold no receipt.
    if (rows.isEmpty()) {
        msgBox(QStringLiteral("no Record Found"));
        return;
    }
    // One row more than the receipts, for the captions. This list is only read, so it has no spare
    // row at the end as the bills do.
    setUpGrid(m_grid, {"DATE", "RECEIPT NO", "CHEQUENO", "AMOUNT"}, {1500, 1500, 1500, 1500},
              int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const ListedReceipt &r = rows.at(i);
        const QStringList cells{r.date.toString(QStringLiteral("dd/MM/yyyy")), r.rectno, r.chequeNo,
                                plain(r.amount)};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(i + 1, c, cells.at(c));
    }
}

// ---- Openers and menu commands ---------------------------------------------------------------------------

void installCounterPatientOpeners()
{
    setNamedFormOpener(QStringLiteral("frmSearchPatient"), [](const QVariantMap &) {
        CounterPatientSearchDialog d;
        showModal(&d);
        // When no patient was chosen the map holds nothing but an empty selpcode, so the caller
        // has to test that before it reads the other keys.
        if (d.selpcode.trimmed().isEmpty()) return QVariantMap{{QStringLiteral("selpcode"), QString()}};
        return QVariantMap{{QStringLiteral("selpcode"), d.selpcode},
                           {QStringLiteral("selpName"), d.selpName},
                           {QStringLiteral("selPSex"), d.selPSex},
                           {QStringLiteral("selPAge"), d.selPAge},
                           {QStringLiteral("selPAddr"), d.selPAddr},
                           {QStringLiteral("PatPrevBal"), d.patientPreviousBalance}};
    });
    // "TempTotBal" goes both ways: the caller's balance comes in, and it goes back replaced by the
    // sum of the patient's bills if any were loaded, however the form was closed.
    setNamedFormOpener(QStringLiteral("frmCreateNewRecpt"), [](const QVariantMap &in) {
        CounterReceiptForm f(in.value(QStringLiteral("patcode")).toString(),
                             toNumber(in.value(QStringLiteral("TempTotBal"))));
        showModal(&f);
        return QVariantMap{{QStringLiteral("TempTotBal"), f.totalBalance}};
    });
}

void registerCounterPatientCommands(Shell &window)
{
    // The window is captured by reference and has to outlive the command. The right is asked each
    // time the command runs, not when it is registered.
    window.setCommand(QStringLiteral("mnuNewLedgerPat"), [&window] {
        // A ledger account is a master of the books: the ledger master's right is needed too.
        if (!hasMasterRight(QString::fromLatin1(ledgerMasterMenu()))) {
            msgBox(addRightRefusal(QStringLiteral("Ledger Account")), MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        window.showChild(new NewLedgerPatientForm);
    });
    window.setCommand(QStringLiteral("mnuRecptList"), [&window] { window.showChild(new ReceiptListForm); });
}

} // namespace drav
