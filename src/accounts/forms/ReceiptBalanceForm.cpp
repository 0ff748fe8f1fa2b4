/*
 * Takes a payment against credit bills that still have a balance, and browses the payments already
 * stored. An entry runs from add through a patient or party to showBills, which fills m_bills;
 * spread shares the amount over the paid column, and save reads that column back and stores it.
 * Moving between payments, choosing one from the list and saving all end in loadPayment, which
 * returns the window to browsing. Bill i of m_bills belongs to grid row i + 1, and m_new marks an
 * entry that is not yet stored. The list of outstanding patients is a separate dialog at the end.
 */
#include "accounts/forms/ReceiptBalanceForm.h"

#include "accounts/forms/VoucherFormKit.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace drav {

namespace {

// The order matches the heading and width arrays in gridLoad, which are read up to ColCount; a new
// column needs an entry in both.
enum Col { ColDate = 0, ColBill, ColAmount, ColBalance, ColLedger, ColPaid, ColCount };

// Two decimals, no grouping and always a point, whatever the locale: 1234.5 becomes 1234.50. Paid
// cells are written this way because save and hasTypedChanges turn them back into numbers.
QString plain(double v)
{
    return QString::number(v, 'f', 2);
}

// Yes takes more than is owed: a stray Enter does not.
const char kQuestion[] = "Paid Amount is 0 OR must be less  than final amount, DO you want to continue?";

} // namespace

// Widgets come first, then their connections and checks, and last the first payment shown. The
// closing step needs them all in place, since it fills, clears and enables fields, grid and
// buttons.
ReceiptBalanceForm::ReceiptBalanceForm(TxCode tc, QWidget *parent) : QWidget(parent), m_tc(tc)
{
    setUpDocumentForm(this, "frmBalpayment", QStringLiteral("Receive Balance Payment....."), 900, 600);
    // Both settings are read once here, so a window already open keeps its layout when they
    // change.
    m_linked = hospitalLinkOn();
    m_byVisit = inPatientBillingOn();
    auto *top = new QVBoxLayout(this);
    // Made in the order the Tab key walks them.
    buildHead(top);
    buildGridAndFoot(top);
    buildButtons(top);
    wireButtons();
    // Leaving a field for Cancel or Exit must not run its check; otherwise an empty ledger field,
    // whose check fails, would stand in the way of giving up the entry.
    for (QPushButton *b : {m_cancel, m_exit})
        FieldCheck::setCausesValidation(b, false);
    orderFocus();
    wireFieldChecks();
    wireGrid();
    new FormKeys(this);
    // Opens on the last stored payment, or on an empty form in browsing mode when there is none.
    step(PaymentStep::Last);
}

void ReceiptBalanceForm::buildHead(QVBoxLayout *top)
{
    auto *g = new QGridLayout;
    m_patient = formBox(this, "txtpatient");
    m_visit = formBox(this, "TPatno");
    m_show = formButton(this, "cmdShow", QStringLiteral("&Show"));
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("txtDate"));
    m_code = formBox(this, "txtvcode");
    m_ledger = formBox(this, "txtedpayled");
    m_amount = new NumberBox(this);
    m_amount->setObjectName(QStringLiteral("txtpayamt"));
    m_amount->setNumeric(true);
    m_amount->setDecimalPlaces(2);
    m_name = formLabel(this, "lblPatname");
    m_address = formLabel(this, "lbladdr");
    // The caption shows its letter and takes no key.
    auto *patientCaption = new CaptionLabel(QStringLiteral("Patient I&D"), this);
    patientCaption->setObjectName(QStringLiteral("lblpatcode"));
    auto *visitCaption = formLabel(this, "lblipdno", QStringLiteral("OPD/IPD No:"));
    g->addWidget(patientCaption, 0, 0);
    g->addWidget(m_patient, 0, 1);
    g->addWidget(visitCaption, 0, 2);
    g->addWidget(m_visit, 0, 3);
    g->addWidget(m_show, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Date Of Payment"), this), 1, 0);
    g->addWidget(m_date, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Voucher Code"), this), 1, 2);
    g->addWidget(m_code, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ledger A/C"), this), 2, 0);
    g->addWidget(m_ledger, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Amount"), this), 2, 2);
    g->addWidget(m_amount, 2, 3);
    g->addWidget(m_name, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Address:"), this), 3, 2);
    g->addWidget(m_address, 3, 3, 1, 2);
    top->addLayout(g);

    // Which patient field is used follows the hospital link and how patients are known there.
    patientCaption->setVisible(m_linked && !m_byVisit);
    // At most one of the two patient fields is visible. Without the link both are hidden, and
    // partyControl sends the cursor to the outstandings button.
    m_patient->setVisible(m_linked && !m_byVisit);
    visitCaption->setVisible(m_linked && m_byVisit);
    m_visit->setVisible(m_linked && m_byVisit);
}

void ReceiptBalanceForm::buildGridAndFoot(QVBoxLayout *top)
{
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    // One editor serves the whole grid; wireGrid places it on the cell being typed in and takes
    // its text from there.
    m_editor = gridAmountEditor(m_grid);
    m_editor->setObjectName(QStringLiteral("txtedit"));
    top->addWidget(m_grid, 1);
    auto *foot = new QGridLayout;
    m_total = formLabel(this, "lbltotal");
    m_final = formLabel(this, "lblFinalamt");
    m_cancelled = formLabel(this, "lblcancel");
    foot->addWidget(m_total, 0, 0);
    foot->addWidget(m_final, 0, 1);
    foot->addWidget(m_cancelled, 0, 2);
    top->addLayout(foot);
}

void ReceiptBalanceForm::buildButtons(QVBoxLayout *top)
{
    m_add = formButton(this, "CMDADD", QStringLiteral("&Add"));
    m_back = formButton(this, "CMDBack", QStringLiteral("&Back"));
    m_next = formButton(this, "CMDNext", QStringLiteral("&Next"));
    m_list = formButton(this, "CMDList", QStringLiteral("&List"));
    // The doubled ampersand draws a single one, and the one before P makes Alt+P the access key.
    m_save = formButton(this, "cmdSave", QStringLiteral("Save && &Print"));
    m_cancel = formButton(this, "CMDCancel", QStringLiteral("Cancel"));
    // Cancels the stored payment on screen, unlike Cancel, which only gives up an entry.
    m_cancelBill = formButton(this, "cmdcancelbill", QStringLiteral("Cancel Bill"));
    // Alt+T is the Transactions menu's and the caption's other letters are other commands': no access key.
    m_option = formButton(this, "cmdoption", QStringLiteral("Option"));
    m_preview = formButton(this, "Command1", QStringLiteral("Preview"));
    m_outstandings = formButton(this, "Command2", QStringLiteral("Show &Outstandings "));
    m_exit = formButton(this, "CMDExit", QStringLiteral("E&xit"));
    addButtonRow(top, {m_add, m_back, m_next, m_list, m_save, m_cancel, m_cancelBill});
    addButtonRow(top, {m_option, m_preview, m_outstandings, m_exit});
}

void ReceiptBalanceForm::wireButtons()
{
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([&] { add(); }); });
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([&] { showBills(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { guarded([&] { save(); }); });
    // Gives up the entry by going back to the last stored payment; nothing is written.
    connect(m_cancel, &QPushButton::clicked, this, [this] { guarded([&] { step(PaymentStep::Last); }); });
    connect(m_cancelBill, &QPushButton::clicked, this, [this] { guarded([&] { cancelPayment(); }); });
    connect(m_back, &QPushButton::clicked, this, [this] { guarded([&] { step(PaymentStep::Previous); }); });
    connect(m_next, &QPushButton::clicked, this, [this] { guarded([&] { step(PaymentStep::Next); }); });
    // Works from the code on screen, so a new entry without a code has nothing to preview. The
    // flag is true here and false where save prints the same document.
    connect(m_preview, &QPushButton::clicked, this, [this] {
        if (!m_code->text().trimmed().isEmpty())
            printReceiptDoc(QString(), QStringLiteral("MP"), true, m_code->text().trimmed());
    });
    connect(m_option, &QPushButton::clicked, this, [] {
        guarded([&] {
            showNotices(openReceiptSetting(QStringLiteral("MP"), QStringLiteral("Receipt"),
                                           QStringLiteral("Settings for Receipt..   ")));
        });
    });
    connect(m_outstandings, &QPushButton::clicked, this, [this] { guarded([&] { showOutstandings(); }); });
    connect(m_exit, &QPushButton::clicked, this, [this] { closeDocumentForm(this); });
    connect(m_list, &QPushButton::clicked, this, [this] { guarded([&] { listPayments(); }); });
}

// "List": the receipts of this kind; the chosen one is shown.
void ReceiptBalanceForm::listPayments()
{
    LookupRequest r;
    r.table = QStringLiteral("ACCOUNTS");
    r.keyColumn = QStringLiteral("vcode");
    r.listQuery = QStringLiteral("select vcode, vdate, amt, ccentre, drcr from accounts where tc = ? and "
                                 "drcr = 'D'");
    r.listParams = {txCodeText(m_tc)};
    r.sortColumn = QStringLiteral("vcode");
    r.orders = QStringLiteral("Vcode`VDate");
    r.caption = QStringLiteral("Search form");
    r.value = QStringLiteral("@");
    r.valueTyped = false; // a stand-in that opens the list
    const LookupResult res = showLookup(r);
    // Leaving the list without a choice keeps the payment that was on screen.
    if (!res.escaped && !res.code.isEmpty()) loadPayment(res.code);
}

// The ledger, the visit, the patient and the amount are checked as the cursor leaves them.
void ReceiptBalanceForm::wireFieldChecks()
{
    // Looks up what was typed and puts the chosen code in its place. The check fails only when the
    // field is empty in the end, and save runs the same check again.
    FieldCheck::install(m_ledger, [this] {
        LookupRequest r;
        r.value = m_ledger->text();
        r.keyColumn = QStringLiteral("CODE");
        r.table = QStringLiteral("CLIENT");
        r.listQuery = QStringLiteral("select * from client ");
        r.sortColumn = QStringLiteral("NAME");
        r.caption = QStringLiteral("Search form");
        const LookupResult res = showLookup(r);
        if (!res.escaped && !res.code.isEmpty()) m_ledger->setText(res.code);
        return !m_ledger->text().trimmed().isEmpty();
    });
    // Of the four checks, this one and the ledger's can refuse the field; the patient's and the
    // amount's always let the cursor go.
    FieldCheck::install(m_visit, [this] { return checkVisit(); });
    FieldCheck::install(m_patient, [this] {
        checkPatient();
        return true;
    });
    // Each time the amount field is left the amount is spread anew, which overwrites paid amounts
    // typed into the grid by hand.
    FieldCheck::install(m_amount, [this] {
        spread();
        return true;
    });
}

// Only the paid column is typed in; Enter moves down it and from the last bill to Save.
void ReceiptBalanceForm::wireGrid()
{
    // Puts the editor's text into the cell, but only in the paid column and on a row that has a
    // bill. With three bills the grid has five rows, and the empty row 4 is refused along with the
    // headings.
    m_grid->setCommitHandler([this](int row, int col, QWidget *) {
        if (col != ColPaid || row < 1 || row > m_bills.size()) return false;
        m_grid->setTextMatrix(row, col, m_editor->text());
        return true;
    });
    // After an edit the cursor goes one bill down. With three bills, rows 1 and 2 lead to the next
    // row and row 3 leads to Save.
    connect(m_grid, &Grid::cellEdited, this, [this](int row, int) {
        if (row >= int(m_bills.size())) {
            setFocusIfEnabled(m_save);
            return;
        }
        m_grid->setCurrent(row + 1, ColPaid);
    });
    // Any key but Escape (27) starts the edit, provided the cursor is in the paid column of a
    // bill.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (m_grid->col() != ColPaid || m_grid->row() < 1 || m_grid->row() > m_bills.size() || key == 27)
            return;
        m_grid->startEdit(m_editor, key);
        // A printable key replaces the cell's content, so typing 5 (code 53) starts with "5".
        // Enter (13) and the space bar (32) are not above 32 and open the cell with the amount it
        // holds.
        m_editor->setText(key > 32 ? QString(QChar(key)) : m_grid->text());
    });
}

void ReceiptBalanceForm::orderFocus()
{
    // Add, party, bills, date, ledger, amount, then Save: a payment against the bills shown, by Enter alone;
    // the grid, for amounts typed bill by bill, comes after. The voucher code is only shown; it is given at
    // the save.
    m_code->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget *> road{m_add,  m_outstandings, m_patient, m_visit, m_show,
                                m_date, m_ledger,       m_amount,  m_save,  m_grid};
    // Each call places one widget after the one before it, so the pairs have to be set from the
    // front of the chain to the back.
    for (qsizetype i = 1; i < road.size(); ++i)
        setTabOrder(road.at(i - 1), road.at(i));
}

// Finds where an entry starts. isVisibleTo is asked and not isVisible, because the latter is false
// for every child as long as the window itself is not shown.
QWidget *ReceiptBalanceForm::partyControl() const
{
    // Without the hospital link no patient field is shown: the patient comes from the outstanding list.
    QWidget *field = patientBox();
    return field->isVisibleTo(this) && field->isEnabled() ? field : static_cast<QWidget *>(m_outstandings);
}

// Switches between browsing and entry: the first group of widgets is enabled in one mode, the
// second in the other. The outstandings and option buttons are in neither group, so both work in
// either mode.
void ReceiptBalanceForm::setBrowseMode(bool browse)
{
    for (QPushButton *b : {m_add, m_back, m_next, m_exit, m_list, m_preview, m_cancelBill})
        b->setEnabled(browse);
    for (QWidget *w : {static_cast<QWidget *>(patientBox()), static_cast<QWidget *>(m_show),
                       static_cast<QWidget *>(m_save), static_cast<QWidget *>(m_cancel),
                       static_cast<QWidget *>(m_ledger), static_cast<QWidget *>(m_amount)})
        w->setEnabled(!browse);
    // Each switch sets the server's date, so loadPayment has to write the stored date afterwards.
    m_date->setValue(getServerDate().date());
    // The date can be changed only during an entry, and only if the setting allows it; otherwise
    // the payment carries the server's day.
    m_date->setEnabled(!browse && settingOn(QStringLiteral("syisdateall")));
}

// Clears fields and labels but neither the grid nor m_bills; its callers see to those with
// gridLoad.
void ReceiptBalanceForm::blank()
{
    for (QLineEdit *e : {m_code, m_visit, m_patient, m_ledger, static_cast<QLineEdit *>(m_amount)})
        e->clear();
    for (QLabel *l : {m_name, m_cancelled, m_total, m_final, m_address})
        l->clear();
    // A party left over from an earlier choice would otherwise make showBills list its bills when
    // the patient field is empty.
    m_party.clear();
    m_date->setValue(getServerDate().date());
}

// Empties the grid and writes the headings again. m_bills is left alone, so the caller must clear
// or replace it, or rows and bills no longer match.
void ReceiptBalanceForm::gridLoad()
{
    // Ends an open edit first, so that no editor stays over a cell that is being cleared.
    m_grid->cancelEdit();
    m_grid->clearCells();
    m_grid->setCols(ColCount);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    // The headings and one empty row; showBills and loadPayment set the real number once they know
    // the bills.
    m_grid->setRows(2);
    const char *heads[] = {"DATE", "BILLNO", "AMOUNT", "BALANCE AMOUNT", "LEDGER A/C", "PAID AMOUNT"};
    const int widths[] = {1200, 1200, 1200, 2000, 1500, 2000};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
    }
}

// Starts an entry. Entry mode comes first because partyControl passes over a patient field that is
// disabled; the focus is therefore set last.
void ReceiptBalanceForm::add()
{
    setBrowseMode(false);
    blank();
    gridLoad();
    m_bills.clear();
    // From here a choice in the outstanding list counts, and closing can ask about typed amounts.
    // save clears the flag once the payment is stored, and step clears it on the way to the last
    // payment.
    m_new = true;
    setFocusIfEnabled(partyControl());
}

// The hospital is asked quietly here: a field left with the hospital out of reach keeps what was typed, and
// Show says that the hospital cannot be reached when it needs it.
bool ReceiptBalanceForm::checkVisit()
{
    // The field passes unchecked when it is disabled, empty or not linked to the hospital. The
    // connection is tried last, so it is asked for only when there is a number to look up.
    if (!m_visit->isEnabled() || !m_linked || m_visit->text().trimmed().isEmpty() || !tryHospDb())
        return true;
    // Admitted patients not yet discharged and outdoor visits, as the hospital holds them.
    LookupRequest r;
    r.value = m_visit->text();
    r.keyColumn = QStringLiteral("Patno");
    r.table = QStringLiteral("bills");
    r.listQuery = QStringLiteral(
        "Select Bills.Patno,Bills.Pcode,Patient.Name,Patient.gname,Bills.admission,CONSinch,(select "
        "max(name) "
        "from panel where panel.code=bills.panel) as PanelName,locked from bills left outer join Patient on "
        "bills.pcode=patient.code where ((bills.discharge='N' AND TYP='I') or bills.typ in ('O','G'))");
    r.sortColumn = QStringLiteral("Patno");
    r.orders = QStringLiteral("Patno`Pcode`Patient.Name`Admission");
    r.caption = QStringLiteral("Search form");
    // The lookup runs on the hospital's connection, as the visits are read from its tables.
    r.conn = &hospConn();
    const LookupResult res = showLookup(r);
    // A number that was not confirmed from the list is cleared and the check fails, so an unknown
    // visit does not stay in the field.
    if (res.escaped || res.code.trimmed().isEmpty()) {
        m_visit->clear();
        return false;
    }
    m_visit->setText(res.code.trimmed());
    return true;
}

// Completes a patient code with name and address. It never refuses: a code that is not found stays
// as typed, with the labels unchanged. Where patients are known by visit, checkVisit does the work
// instead.
void ReceiptBalanceForm::checkPatient()
{
    if (!m_patient->isEnabled() || m_byVisit || m_patient->text().trimmed().isEmpty() || !tryHospDb()) return;
    const auto found = resolveBalancePatient(m_patient->text().trimmed());
    if (!found) return;
    m_patient->setText(found->code);
    m_name->setText(found->name);
    m_address->setText(found->address);
}

// Lists the bills still owed by the patient or party and gets the grid ready for the amounts.
// Bills already on screen are replaced, along with anything typed in the paid column.
void ReceiptBalanceForm::showBills()
{
    const QString key = patientBox()->text().trimmed();
    if (key.isEmpty() && m_party.isEmpty()) {
        msgBox(m_byVisit ? QStringLiteral("First Enter the OPD/IPD No")
                         : QStringLiteral("First Enter the Patient ID"));
        setFocusIfEnabled(partyControl());
        return;
    }
    CreditBillOwner owner;
    owner.byVisits = m_byVisit;
    // A typed number goes before a chosen party; the party counts only while the field is empty.
    // By visit, the number typed is widened to all visit numbers of that patient, so bills from
    // earlier visits are listed too. Otherwise the patient code is used as typed.
    if (key.isEmpty()) {
        owner.byParty = true;
        owner.party = m_party;
    } else if (m_byVisit) {
        if (connectHospDb()) owner.visitNos = visitNumbersOfPatient(key, hospConn());
    } else {
        owner.patientCode = key;
    }
    gridLoad();
    m_bills = pendingCreditBills(owner);
    // The grid is already empty at this point and so is m_bills, so nothing of an earlier patient
    // can be paid.
    if (m_bills.isEmpty()) {
        msgBox(QStringLiteral("No Panding bills found"));
        setFocusIfEnabled(partyControl());
        return;
    }
    // Headings, bills and one empty row: three bills give five rows. The ledger and paid columns
    // stay blank until spread or the user fills them.
    m_grid->setRows(int(m_bills.size()) + 2);
    for (int i = 0; i < m_bills.size(); ++i) {
        const CreditBill &b = m_bills.at(i);
        m_grid->setTextMatrix(i + 1, ColDate, b.date.toString(QStringLiteral("dd/MMM/yyyy")));
        m_grid->setTextMatrix(i + 1, ColBill, b.billNo);
        m_grid->setTextMatrix(i + 1, ColAmount, plain(b.amount));
        m_grid->setTextMatrix(i + 1, ColBalance, voucherAmount(b.balance));
    }
    // Name and address come from the first bill, since all bills listed were asked for under one
    // owner.
    m_name->setText(m_bills.first().partyName);
    m_address->setText(m_bills.first().address);
    m_grid->widenToContents();
    totals();
    // A date that cannot be changed is passed over and the cursor goes to the ledger.
    setFocusIfEnabled(m_date->isEnabled() ? static_cast<QWidget *>(m_date) : m_ledger);
}

// Sums m_bills and not the grid, so it must run after the list is filled. Negative balances count
// here: 500 and -100 show a balance of 400, while spread takes 500 as owed.
void ReceiptBalanceForm::totals()
{
    double amount = 0, balance = 0;
    for (const CreditBill &b : m_bills) {
        amount += b.amount;
        balance += b.balance;
    }
    m_total->setText(QStringLiteral("Total Amount : ") + voucherAmount(amount));
    m_final->setText(QStringLiteral("Balance Amount : ") + voucherAmount(balance));
}

// Shares the amount over the listed bills and fills their paid and ledger cells. It asks first
// when the amount is more than is owed: with balances of 300 and 200, an amount of 600 exceeds 500
// and brings the question, while 400 is spread at once. Answering No leaves the paid column as it
// was.
void ReceiptBalanceForm::spread()
{
    const double amount = toNumber(m_amount->text());
    // Nothing paid, or no bill listed to pay: nothing to spread and nothing to ask.
    if (amount <= 0 || m_bills.isEmpty()) return;
    QList<double> balances;
    double owed = 0;
    for (const CreditBill &b : m_bills) {
        balances << b.balance;
        // A bill with a negative balance adds nothing to what can be paid, and does not lower it
        // either.
        owed += std::max(0.0, b.balance);
    }
    if ((owed == 0 || owed < amount) && msgBox(QString::fromLatin1(kQuestion), MsgButtons::YesNo, Answer::No,
                                               MsgIcon::Question) != Answer::Yes)
        return;
    const QList<double> parts = spreadOverBalances(amount, balances);
    for (int i = 0; i < parts.size(); ++i) {
        // Bills that get no share have both cells blanked, which also removes what an earlier,
        // larger spread had put there.
        m_grid->setTextMatrix(i + 1, ColPaid, parts[i] > 0 ? plain(parts[i]) : QString());
        m_grid->setTextMatrix(i + 1, ColLedger, parts[i] > 0 ? m_ledger->text().trimmed() : QString());
    }
}

// Collects the paid amounts from the grid, checks them and stores the payment. Whether an amount
// came from spread or was typed by hand makes no difference. Each early return leaves the entry on
// screen with m_new still set, so it can be corrected and saved again.
void ReceiptBalanceForm::save()
{
    // Run here as well, so the ledger is checked even if the cursor never was in that field.
    if (!FieldCheck::run(m_ledger)) return;
    BalancePaymentEntry e;
    e.tc = m_tc;
    // The chosen day is joined with the server's time of day; without a valid date a null value is
    // passed on.
    e.date =
        m_date->value().isValid() ? QDateTime(m_date->value().date(), getServerDate().time()) : QDateTime();
    e.ledger = m_ledger->text().trimmed();
    e.amount = toNumber(m_amount->text());
    e.visitNo = m_visit->text().trimmed();
    e.patientCode = m_patient->text().trimmed();
    double owed = 0;
    for (int i = 0; i < m_bills.size(); ++i) {
        const double paid = toNumber(m_grid->textMatrix(i + 1, ColPaid));
        if (paid <= 0) continue;
        // Half a hundredth of tolerance for rounding in the doubles: on a balance of 100.00,
        // 100.004 still passes and 100.01 is refused. One amount too high stops the whole save.
        if (paid > m_bills.at(i).balance + 0.005) {
            msgBox(QStringLiteral("Amount must be less  than final amount"));
            return;
        }
        // Adds the full balance of the bills being paid, not the amount paid on them; bills
        // without a payment do not count, unlike in spread.
        owed += m_bills.at(i).balance;
        e.lines.append({m_bills.at(i).billNo, paid});
    }
    // Asks when no bill has a payment or when the bills being paid cannot take the amount. An
    // amount of 500 with only a bill of 300 marked gives 300 < 500 and brings the question.
    if ((owed <= 0 || owed < e.amount) && msgBox(QString::fromLatin1(kQuestion), MsgButtons::YesNo,
                                                 Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    const BalancePaymentSave saved = saveBalancePayment(e);
    showNotices(saved.outcome);
    const QString code = saved.code;
    // An empty code means that no payment was stored; the notices have been shown and the entry
    // stays open.
    if (code.isEmpty()) return;
    // Cleared before reloading, as loadPayment does not touch the flag. The payment is then shown
    // as it was stored, and printed.
    m_new = false;
    loadPayment(code);
    printReceiptDoc(QString(), QStringLiteral("MP"), false, code);
    // The next payment starts with Enter.
    setFocusIfEnabled(m_add);
}

// Counts a new entry as changed once an amount is there: in the amount field, in a paid cell or in
// an editor still open. A patient, ledger or date alone does not count.
bool ReceiptBalanceForm::hasTypedChanges() const
{
    if (!m_new) return false;
    if (toNumber(m_amount->text()) > 0 || m_grid->activeEditor()) return true;
    for (int i = 0; i < m_bills.size(); ++i)
        if (toNumber(m_grid->textMatrix(i + 1, ColPaid)) > 0) return true;
    return false;
}

// save returns nothing, so m_new tells the result: it is cleared only after a payment has received
// its code. A failed check, a No or an error leaves it set and gives false.
bool ReceiptBalanceForm::saveTypedChanges()
{
    guarded([this] { save(); });
    return !m_new;
}

// Cancels the stored payment whose code is on screen, after a question that defaults to No.
void ReceiptBalanceForm::cancelPayment()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        msgBox(QStringLiteral("No payment is shown to cancel"));
        return;
    }
    // Reads the payment again, so a cancellation made elsewhere since it was shown is noticed.
    const auto saved = loadBalancePayment(code, m_tc);
    if (saved && saved->cancelled) {
        msgBox(QStringLiteral("This bill is already canceled"));
        return;
    }
    if (msgBox(QStringLiteral("Are you sure, You want to Cancel the bill no ") + code, MsgButtons::YesNo,
               Answer::No, MsgIcon::Question) == Answer::Yes) {
        const Outcome cancelled = cancelBalancePayment(code, m_tc);
        showNotices(cancelled);
        if (cancelled.done) msgBox(QStringLiteral("This Voucher is now Cancelled"));
    }
    // Reloads after either answer, so the cancelled label follows what is stored.
    loadPayment(code);
}

// Shows a stored payment in browsing mode. The form is emptied before the payment is read, so a
// code that is not found leaves a blank form and not the previous payment.
void ReceiptBalanceForm::loadPayment(const QString &vcode)
{
    setBrowseMode(true);
    blank();
    gridLoad();
    m_bills.clear();
    const auto saved = loadBalancePayment(vcode, m_tc);
    if (!saved) return;
    m_code->setText(saved->vcode);
    m_code->setEnabled(false);
    m_ledger->setText(saved->ledger);
    m_amount->setText(plain(saved->amount));
    // Replaces the server's date that setBrowseMode and blank have put in.
    m_date->setValue(saved->date.date());
    m_visit->setText(saved->visitNo);
    m_patient->setText(saved->patientCode);
    m_grid->setRows(int(saved->lines.size()) + 2);
    for (int i = 0; i < saved->lines.size(); ++i) {
        const SavedBalancePayment::Line &l = saved->lines.at(i);
        // The lines are turned into bills so that totals can sum them and grid rows match m_bills
        // as in an entry. Only number, amount and balance are filled in.
        CreditBill b;
        b.billNo = l.billNo;
        b.amount = l.billAmount;
        b.balance = l.balance;
        m_bills << b;
        m_grid->setTextMatrix(i + 1, ColDate, saved->date.toString(QStringLiteral("dd/MM/yyyy")));
        m_grid->setTextMatrix(i + 1, ColBill, l.billNo);
        m_grid->setTextMatrix(i + 1, ColAmount, plain(l.billAmount));
        m_grid->setTextMatrix(i + 1, ColBalance, voucherAmount(l.balance));
        m_grid->setTextMatrix(i + 1, ColLedger, saved->ledger);
        m_grid->setTextMatrix(i + 1, ColPaid, plain(l.paid));
        // Written again for each line, so the name and address of the last line remain.
        m_name->setText(l.partyName);
        m_address->setText(l.address);
    }
    m_grid->widenToContents();
    totals();
    m_cancelled->setText(saved->cancelled ? QStringLiteral("This bill is canceled") : QString());
}

// Moves to the stored payment next to the code on screen, or to the last one. An empty result
// means there is none in that direction: Back and Next then say so and keep the present payment.
void ReceiptBalanceForm::step(PaymentStep s)
{
    const QString code = neighbourPayment(m_code->text(), m_tc, s);
    if (code.isEmpty()) {
        if (s == PaymentStep::Previous) msgBox(QStringLiteral("This is the first record"));
        if (s == PaymentStep::Next)
            msgBox(QStringLiteral("This is the last record"), MsgButtons::Ok, MsgIcon::Information);
        // With no payment stored at all, Cancel and the opening of the window still need a cleared
        // form in browsing mode.
        if (s == PaymentStep::Last) {
            setBrowseMode(true);
            blank();
            gridLoad();
            m_new = false;
        }
        return;
    }
    // Cancel arrives here in the middle of an entry, so the flag is dropped. Back and Next are
    // disabled during an entry and need not do this.
    if (s == PaymentStep::Last) m_new = false;
    loadPayment(code);
}

void ReceiptBalanceForm::showOutstandings()
{
    // Without the hospital link counter credit bills name no patient: their parties are listed too.
    const auto chosen = chooseOutstandingPatient(m_byVisit, m_new, this, !m_linked);
    // m_new is passed as the permission to choose, so while browsing the list can be looked at but
    // returns nothing.
    if (!chosen) return;
    // Patient and party exclude each other. A party empties the patient field, because showBills
    // would otherwise go by the number in it; a patient empties m_party.
    patientBox()->setText(chosen->isParty ? QString() : chosen->id);
    m_party = chosen->isParty ? chosen->id : QString();
    m_name->setText(chosen->name);
    m_address->setText(chosen->address);
    // The patient taken, Enter lists the bills.
    setFocusIfEnabled(m_show);
}

// Shows the outstanding balances in a modal dialog and returns the chosen one. The result is empty
// if the dialog is left without a choice, if mayChoose is false or if the current row has no
// patient.
std::optional<OutstandingPatient> chooseOutstandingPatient(bool byVisitNo, bool mayChoose, QWidget *parent,
                                                           bool withParties)
{
    QList<OutstandingPatient> patients = outstandingPatients(byVisitNo);
    // Parties follow the patients in the same list, so one row index serves both.
    if (withParties) patients += outstandingParties(byVisitNo);
    QDialog d(parent);
    d.setObjectName(QStringLiteral("frmoutstandings"));
    d.setWindowTitle(QStringLiteral("PREVIOUS OUTSTANDING BALANCES"));
    auto *top = new QVBoxLayout(&d);
    top->addWidget(formLabel(&d, "Label1", QStringLiteral("PREVIOUS OUTSTANDING BALANCES")));
    auto *grid = new Grid(&d);
    grid->setObjectName(QStringLiteral("fg2"));
    grid->setCols(6);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setRows(1); // one row is added per patient
    const char *heads[] = {"Patient No", "Name", "Bill Amount", "Balance Amount", "Religion", "Address"};
    for (int c = 0; c < 6; ++c)
        grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
    // Entry i is put at row i + 1; the choice at the end depends on this, so the grid must not be
    // sorted.
    for (int i = 0; i < patients.size(); ++i) {
        const OutstandingPatient &p = patients.at(i);
        // Amounts with their paise, as the bill shows them.
        grid->addItem(
            {p.id, p.name, voucherAmount(p.billAmount), voucherAmount(p.balance), p.religion, p.address},
            i + 1);
    }
    for (int c : {2, 3})
        grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    grid->widenToContents();
    // The window as wide as the columns, within the screen: on a small one the columns close up to what they
    // show, and only a long address is left to scroll to.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen to ask, a width of 1024 is assumed, which leaves 1024 - 40 = 984 for the
    // dialog.
    const int room = (screen ? screen->availableGeometry().width() : 1024) - 40;
    // What the dialog needs beside the columns: the grid's frame on both sides, the scroll bar and
    // a fixed 40.
    const int chrome = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() + 40;
    if (grid->columnsWidth() + chrome > room) grid->widenToContents(true);
    // The available room has the last word: the dialog grows to the wider of its own hint and the
    // columns, but never past the screen.
    d.resize(std::min(room, std::max(d.sizeHint().width(), grid->columnsWidth() + chrome)),
             d.sizeHint().height());
    // Finding a patient by the start of the number or of the name, case ignored.
    auto *frame = new QGroupBox(&d);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *search = new QHBoxLayout(frame);
    search->addWidget(formLabel(&d, "Label2", QStringLiteral("Search On")));
    auto *byId = new QRadioButton(QStringLiteral("PatientNo"), frame);
    byId->setObjectName(QStringLiteral("optid"));
    byId->setChecked(true);
    auto *byName = new QRadioButton(QStringLiteral("Name"), frame);
    byName->setObjectName(QStringLiteral("optname"));
    auto *text = formBox(&d, "txtsearch");
    search->addWidget(byId);
    search->addWidget(byName);
    search->addWidget(text, 1);
    top->addWidget(frame);
    top->addWidget(grid, 1);
    // Marks the first row that starts with the typed text. Both columns are cleared first, because
    // the previous match may have been marked in the other one; an empty search stops there and
    // leaves no mark.
    QObject::connect(text, &QLineEdit::textChanged, grid, [grid, byName, text, count = int(patients.size())] {
        const int col = byName->isChecked() ? 1 : 0;
        for (int r = 1; r <= count; ++r)
            for (int c : {0, 1})
                grid->setCellBackColor(r, c, QColor());
        const QString wanted = text->text().trimmed().toUpper();
        if (wanted.isEmpty()) return;
        for (int r = 1; r <= count; ++r) {
            // Compares as many characters as were typed: "ra" takes the first two of "Ravi" and
            // matches.
            if (grid->textMatrix(r, col).left(wanted.size()).trimmed().toUpper() != wanted) continue;
            grid->setCurrent(r, col);
            grid->setCellBackColor(r, col, QColor(128, 128, 255));
            grid->setTopRow(r);
            return;
        }
    });
    auto *back = formButton(&d, "cmdback", QStringLiteral("&BACK"));
    top->addWidget(back);
    QObject::connect(back, &QPushButton::clicked, &d, &QDialog::reject);
    // Enter or a double click chooses the row it is on, the first one too: the list comes in the patients'
    // order already, and a first row that sorted the list instead could never be chosen by its keys.
    QObject::connect(grid, &Grid::dblClick, &d, &QDialog::accept);
    QObject::connect(grid, &Grid::keyPress, &d, [&d](int key) {
        if (key == 13) d.accept();
    });
    // The search box first, Enter then goes to the list, and Enter there chooses.
    QWidget::setTabOrder(text, grid);
    QWidget::setTabOrder(grid, back);
    QWidget::setTabOrder(back, byId);
    QWidget::setTabOrder(byId, byName);
    text->setFocus();
    // The dialog still opens after this message, with its headings only.
    if (patients.isEmpty()) msgBox(QStringLiteral("No Data Exists"));
    grid->setCurrent(1, 0);
    new FormKeys(&d);
    // mayChoose is tested after the dialog has closed, so the list is shown in either case.
    if (showModal(&d) != QDialog::Accepted || !mayChoose) return std::nullopt;
    // The grid can still be asked because the dialog lives until this function returns. An empty
    // list has no valid row and gives no choice.
    const int row = grid->row();
    if (row < 1 || row > patients.size()) return std::nullopt;
    return patients.at(row - 1);
}

} // namespace drav
