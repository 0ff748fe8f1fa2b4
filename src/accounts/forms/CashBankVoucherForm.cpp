/*
 * Runs the entry window for cash and bank vouchers on top of the shared VoucherForm. The cash or
 * bank side and the kind box together decide the account group, the debit or credit side of the
 * lines and the code the voucher is saved under. Typed cells come back through afterCommit, which
 * updates the journal line kept for that grid row, and the total is then summed again from the
 * grid. Saving takes a snapshot of the form as a draft, hands that to the posting code and then
 * works from the result, since the stored numbers can differ from the proposed ones. Both a new
 * voucher and a loaded one start from blankLoad, so anything belonging to a loaded voucher has to
 * be set after it.
 */
#include "accounts/forms/CashBankVoucherForm.h"

#include "accounts/forms/VoucherFormKit.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "accounts/posting/VoucherNumbers.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// The values are grid column numbers. The headings and widths in gridLoad are listed in this same
// order, so a new column has to be added in both places.
enum Col { ColAccount = 0, ColName, ColAmount };

// More than a caption: the same word is the account group put into the queries on client, and it
// is passed on when a receipt number is asked for. Changing it for display would change which
// accounts are found.
QString kindName(bool bank)
{
    return bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
}

// The settings in which this window differs from others built on VoucherForm. They are made before
// the base is constructed, so this is a free function that uses nothing of the form.
VoucherFormStyle cashBankStyle(bool bank)
{
    return {.name = "cbvchr",
            .caption = kindName(bank) + QStringLiteral(" entry....."),
            .markName = "lblmarked",
            .deleteName = "delvchr",
            .printCaption = QStringLiteral("SaveNPrint"),
            .negativeAmounts = false,
            .shortDayName = false,
            .badDateStopsGrid = false,
            .altF5Unmarks = true,
            .cancelledPrefix = QStringLiteral("Editing Of Voucher No. ")};
}

} // namespace

CashBankVoucherForm::CashBankVoucherForm(bool bank, QWidget *parent)
    : VoucherForm(cashBankStyle(bank), ColAccount, ColName, parent), m_bank(bank)
{
    // Read once, when the window is made. The supplier box is created in either case and merely
    // hidden when not asked for, so the rest of the form can use m_supplier without a null test.
    m_askSupplier = supplierAsked();
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("trcpPay"));
    m_kind->addItems({QStringLiteral("Receipt"), QStringLiteral("Payment")});
    m_receipt = formBox(this, "trcpt");
    fitToColumn(m_receipt, QStringLiteral("accounts"), QStringLiteral("RECTNO"));
    m_supplierCaption = formLabel(this, "Label13", QStringLiteral("Supplier"));
    m_supplier = formBox(this, "TxtSupp");
    m_supplierCaption->setVisible(m_askSupplier);
    m_supplier->setVisible(m_askSupplier);
    m_accountCaption = formLabel(this, "ltypac", kindName(bank) + QStringLiteral(" A/c"));
    m_account = formBox(this, "tbccode");
    m_balance = formLabel(this, "LBLAMT");
    m_total = formBox(this, "tcredit");
    // The total is worked out by updateTotal from the grid. Read-only, disabled and without focus,
    // it can be neither typed into nor reached with Tab.
    m_total->setReadOnly(true);
    m_total->setFocusPolicy(Qt::NoFocus);
    m_total->setEnabled(false);
    m_total->setAlignment(Qt::AlignRight);
    m_options = formButton(this, "Command1", QStringLiteral("O&ptions"));
    layOut();

    connect(m_options, &QPushButton::clicked, this, &CashBankVoucherForm::printOptions);
    // The options can be opened from a half-filled field without first passing that field's check.
    FieldCheck::setCausesValidation(m_options, false);
    // Connected after the two items were added. Adding them already selects Receipt, and a
    // connection made earlier would run kindChanged before the rest of the form exists.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CashBankVoucherForm::kindChanged);
    FieldCheck::install(m_receipt, [this] { return checkReceiptNo(); });
    FieldCheck::install(m_account, [this] { return checkAccount(); });
    FieldCheck::install(m_supplier, [this] { return checkSupplier(); });
    // Locked inside the move that leaves the number, so that no key typed on (a Shift+Tab back) reaches
    // either box before it is locked.
    connect(FieldCheck::of(m_code), &FieldCheck::left, this, [this] {
        if (!m_fixOnLeave) return;
        m_fixOnLeave = false;
        m_code->setEnabled(false);
        m_date->setEnabled(false);
    });
    // 32 is the ASCII code of the space, so a double click opens the cell as if the space bar had
    // been pressed on it.
    connect(m_grid, &Grid::dblClick, this, [this] { editCell(32); });
    connect(m_grid, &Grid::gotFocus, this, &CashBankVoucherForm::enteredCell);

    // The index moves from 0 to 1 here, so kindChanged runs once and sets the heading, the colours
    // and the receipt box to match before the set-up is finished.
    m_kind->setCurrentIndex(1); // a new form starts on Payment
    finishSetUp();
}

void CashBankVoucherForm::layOut()
{
    QVBoxLayout *top = layOutHead([this](QGridLayout *head) {
        addCells(head, 0, 3, {caption("Type"), m_kind, caption("Voucher Number"), m_code});
        addCells(
            head, 1, 0,
            {caption("ReceiptNo."), m_receipt, nullptr, m_supplierCaption, m_supplier, nullptr, m_markLabel});
        addCells(head, 2, 0, {m_accountCaption, m_account});
        head->addWidget(m_balance, 2, 2, 1, 3);
    });
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(caption("Total"));
    totals->addWidget(m_total);
    top->addLayout(totals);
    top->addWidget(caption("Narration"));
    top->addWidget(m_narration);
    auto *hints = new QGridLayout;
    int i = 0;
    for (const char *h :
         {"Press F2 for ledger of account", "Press F3 for selecting from old voucher",
          "Press F4 to Mark Voucher", "Press F5 to Un Mark Voucher",
          "Press F6 for deleting an entry in voucher", "Press F7 to Continue more entries",
          "Press F8 to Save Voucher", "Press F9 to goto Narration", "Alt+F5-To change tc type"}) {
        // Three hints to a row: the sixth has i = 5 and lands in row 1, column 2. The nine hints
        // fill three rows exactly.
        hints->addWidget(caption(h), i / 3, i % 3);
        ++i;
    }
    top->addLayout(hints);
    addButtonRow(top, {m_ok, m_print, m_cancel, m_delete, m_exit, m_options});
    top->addWidget(m_status);

    // Each call places the second widget right after the first, so the pairs have to form one
    // unbroken chain. A field added to the form needs its own link here, or Tab reaches it out of
    // turn.
    setTabOrder(m_date, m_kind);
    setTabOrder(m_kind, m_code);
    setTabOrder(m_code, m_receipt);
    setTabOrder(m_receipt, m_supplier);
    setTabOrder(m_supplier, m_account);
    setTabOrder(m_account, m_grid);
    setTabOrder(m_grid, m_narration);
    setTabOrder(m_narration, m_ok);
}

void CashBankVoucherForm::enteredCell()
{
    // What the column under the cursor takes.
    switch (m_grid->col()) {
    case ColAccount:
        m_grid->setToolTip(
            QStringLiteral("Please enter the account code or press enter to choose from the list."));
        break;
    case ColName:
        m_grid->setToolTip(QStringLiteral("Please enter the details for the voucher here."));
        break;
    case ColAmount:
        m_grid->setToolTip(QStringLiteral("Please enter the amount"));
        break;
    default:
        break;
    }
}

// Decides by the text of the kind box, ignoring case and outer spaces. The side of the lines, the
// colours and the draft all follow from this, so renaming the item "Receipt" would turn each new
// voucher into a payment.
bool CashBankVoucherForm::isReceipt() const
{
    return m_kind->currentText().trimmed().toUpper() == QLatin1String("RECEIPT");
}

// Both kinds of the current side. m_bank can change when a saved voucher is loaded, so the list is
// made at each call.
QList<TxCode> CashBankVoucherForm::pickerTcs() const
{
    return m_bank ? QList<TxCode>{TxCode::BankPayment, TxCode::BankReceipt}
                  : QList<TxCode>{TxCode::CashPayment, TxCode::CashReceipt};
}

// A locked voucher yields no question. Otherwise the text ends with the row's amount, so the user
// can see which entry is meant.
QString CashBankVoucherForm::entryQuestion(int row) const
{
    if (m_locked) return {};
    return QStringLiteral("Are you sure you want to delete the entry ") + m_grid->textMatrix(row, ColAmount);
}

// The amount heading follows the kind box, so the kind has to be set before this is called.
// loadSaved does so before it goes through blankLoad.
void CashBankVoucherForm::gridLoad()
{
    setUpGrid({QStringLiteral("Account"), QStringLiteral("Name"),
               isReceipt() ? QStringLiteral("Credit") : QStringLiteral("Debit")},
              {1600, 5000, 1500}, {ColAmount}, ColAccount);
}

// Brings everything that depends on the kind into line with the box: the heading, the receipt
// number, the colours and the side of lines already entered. It may run any number of times, as it
// sets states and does not toggle them.
void CashBankVoucherForm::kindChanged()
{
    const bool receipt = isReceipt();
    m_grid->setTextMatrix(0, ColAmount, receipt ? QStringLiteral("Credit") : QStringLiteral("Debit"));
    // Payments have no receipt number, and on a locked voucher the box stays closed even for a
    // receipt.
    m_receipt->setEnabled(receipt && !m_locked);
    QPalette p = palette();
    // A bank receipt is tinted in the light blue a Windows desktop gave its inactive caption text; the
    // palette's own inactive text colour is the dark of the captions themselves, which hid them all.
    if (m_bank)
        p.setColor(QPalette::Window, receipt ? QColor(216, 228, 248) : QColor(224, 224, 224));
    else
        p.setColor(QPalette::Window, receipt ? QColor(192, 192, 255) : QColor(192, 192, 192));
    setPalette(p);
    // A child widget does not paint its Window colour by itself; without this the tint set above
    // could stay unseen.
    setAutoFillBackground(true);
    // The lines take the side of the kind.
    for (JournalLine &jl : m_lines)
        jl.line.drCr = receipt ? QStringLiteral("C") : QStringLiteral("D");
}

// Puts the form back to an empty new voucher. loadSaved uses it too, as a clean start before it
// fills in the stored values.
void CashBankVoucherForm::blankLoad()
{
    // Each new voucher reads bill-wise adjustment again: another PC's System Tuning holds from here.
    rereadDocumentSettings(mainConn());
    m_billAdj = settingOn(QStringLiteral("sylmadjst"));
    resetVoucher();
    m_balance->clear();
    // The work date is preferred, with today in its place when no valid work date is set.
    m_date->setValue(getWorkDate().isValid() ? getWorkDate() : QDate::currentDate());
    gridLoad();
    m_total->clear();
    m_receipt->clear();
    // A new voucher may ask for a receipt number again, even if the attempt for the previous one
    // failed.
    m_receiptProposalFailed = false;
    m_loadedTc.reset();
    m_oldReceipt.clear();
    // Called directly because the box sends its signal only when the index changes. Two payments
    // in a row would otherwise leave the second without this step.
    kindChanged();
    setFocusIfEnabled(m_date);
}

void CashBankVoucherForm::setEntryEnabled(bool on)
{
    for (QLineEdit *e : {m_code, m_receipt, m_supplier, m_account, m_narration})
        e->setEnabled(on);
    m_kind->setEnabled(on);
    m_date->setEnabled(on);
    m_grid->setEnabled(on);
}

// Fills the receipt number in when its box is entered. A number already there is left alone,
// whether typed or proposed earlier.
void CashBankVoucherForm::proposeReceiptNo()
{
    if (!m_receipt->text().trimmed().isEmpty() || m_receiptProposalFailed) return;
    // A used-up series is told once for each new voucher, as its number is.
    m_receiptProposalFailed = true;
    // The flag is raised before this call and lowered after it. If newReceiptNo throws, the flag
    // stays up, and coming back to the box does not repeat the same message until blankLoad clears
    // it.
    m_receipt->setText(newReceiptNo(m_date->value(), kindName(m_bank)));
    m_receiptProposalFailed = false;
}

// Fills the account in when the group has exactly one. With none or with several the box stays
// empty and the choice is left to the user.
void CashBankVoucherForm::proposeAccount()
{
    if (!m_account->text().trimmed().isEmpty()) return;
    const Recordset rs =
        openRecordset(QStringLiteral("select code from client where grp = ?"), {kindName(m_bank)});
    if (rs.recordCount() == 1) m_account->setText(toText(rs.valueAt(0, 0)).trimmed());
}

// Checks the voucher number as its box is left. When the number is in use, answerTakenCode may
// settle the matter and its answer is returned. If it has none, or the box is empty on a new
// voucher, the form goes on and asks for the number and date to be locked.
bool CashBankVoucherForm::checkCode()
{
    const QString code = m_code->text().trimmed();
    if (m_validateCode && !code.isEmpty()) {
        if (const std::optional<bool> answer = answerTakenCode(cashBankCodeUse(code), code)) return *answer;
    } else if (!m_isNew) {
        // An old voucher whose number needs no checking passes without setting the flag that locks
        // the number and date.
        return true;
    }
    // The number and date of the new voucher are now fixed, as the keyboard leaves the number.
    m_fixOnLeave = true;
    return true;
}

// Refuses a receipt number that another voucher holds. An empty box passes, and so does an old
// voucher that keeps its own number, compared without regard to case or outer spaces.
bool CashBankVoucherForm::checkReceiptNo()
{
    const QString rectno = m_receipt->text().trimmed();
    if (rectno.isEmpty()) return true;
    // m_oldReceipt is filled when a voucher is loaded. Typing "r12" over a stored "R12" therefore
    // counts as unchanged.
    if (!m_isNew && rectno.toUpper() == m_oldReceipt.trimmed().toUpper()) return true;
    // A proposed number taken meanwhile gives way to the next free one when the voucher is saved.
    if (m_isNew && !m_receipt->isModified()) return true;
    // For an old voucher its own code goes along with the question, while a new one passes an
    // empty code.
    if (!receiptNoTaken(rectno, m_isNew ? QString() : m_code->text())) return true;
    msgBox(QStringLiteral("Receipt number already issued "));
    return false;
}

// Never holds the keyboard back: leaving the list with Escape empties the box and the form goes
// on. With the box hidden no lookup is made at all.
bool CashBankVoucherForm::checkSupplier()
{
    if (!m_supplier->isVisible()) return true;
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = m_supplier->text();
    req.keyColumn = QStringLiteral("Code");
    req.table = QStringLiteral("Client");
    req.listQuery = QStringLiteral("select code,name,grp from client");
    req.sortColumn = QStringLiteral("Name");
    req.orders = QStringLiteral("Code`Name");
    req.caption = QStringLiteral("Search form");
    const LookupResult r = showLookup(req);
    m_supplier->setText(r.escaped ? QString() : r.code.trimmed());
    return true;
}

bool CashBankVoucherForm::checkAccount()
{
    const QString group = kindName(m_bank);
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = m_account->text();
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("CLIENT");
    req.listQuery = QStringLiteral("select code,name,grp,balance from client where sgrp = ?");
    req.listParams = {group};
    // The group is joined into the text and not bound as a parameter. That works because it comes
    // from kindName, which returns one of two fixed words and nothing the user typed.
    req.extraCondition = QStringLiteral("grp = '") + group + QLatin1Char('\'');
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("NAME");
    req.wanted = {QStringLiteral("grp"), QStringLiteral("code"), QStringLiteral("BALANCE")};
    req.caption = QStringLiteral("Search ") + group + QStringLiteral(" Account ");
    req.addProc = QStringLiteral("AddCLient");
    req.callForm = this;
    const LookupResult r = showLookup(req);
    m_account->setText(r.code.trimmed());
    // With no account chosen the old balance must go too, or it would stand beside an empty box.
    // The check still passes, so the keyboard may leave.
    if (r.code.trimmed().isEmpty()) {
        m_balance->clear();
        return true;
    }
    // The sign is shown as a side and not as a minus: -250 appears as 250 with CR, 250 with DR.
    // Zero counts as DR.
    const double bal = toNumber(lookupField(r.values, QStringLiteral("balance")));
    m_balance->setText(fmtAmount(std::abs(bal), AmountFormat{.showZero = true, .decimals = 2}) +
                       (bal >= 0 ? QStringLiteral(" DR ") : QStringLiteral(" CR ")));
    return true;
}

// Opens a stored voucher and returns false, with the form unchanged, when it is not found. The
// order matters: side and kind first, because blankLoad builds the heading from them, then
// blankLoad, then all that it would have wiped.
bool CashBankVoucherForm::loadSaved(const QString &vno)
{
    const LoadedCashBank v = loadCashBank(vno);
    if (!foundOrTold(v.found)) return false;
    // A bank voucher can be opened from the cash window and the other way round. The window then
    // changes sides, and with it the title, the account caption and the group used by later
    // lookups.
    if (v.bank != m_bank) {
        m_bank = v.bank;
        setWindowTitle(kindName(m_bank) + QStringLiteral(" entry....."));
        m_accountCaption->setText(kindName(m_bank) + QStringLiteral(" A/c"));
    }
    m_kind->setCurrentIndex(v.receipt ? 0 : 1);
    blankLoad();
    m_isNew = false;
    m_validateCode = false;
    m_loadedTc = v.tc;
    setStatus(QStringLiteral(" Editing Old Voucher No. ") + v.vcode.trimmed());
    // One row for the heading and one for each line, so three lines make four rows and line i
    // stands in row i + 1.
    m_grid->setRows(int(v.lines.size()) + 1);
    for (int i = 0; i < v.lines.size(); ++i) {
        showLoadedLine(i + 1, v.lines[i]);
        m_grid->setTextMatrix(i + 1, ColAmount, plainAmount(v.lines[i].line.amt));
    }
    // A voucher without lines would leave just the heading. The second row gives the cursor set
    // below a place to stand.
    if (m_grid->rows() < 2) m_grid->setRows(2);
    showLoadedHeader(v);
    showLoaded(v.date, v.active, v.voucherType);
    m_grid->setCurrent(1, ColAccount);
    setFocusIfEnabled(m_grid);
    return true;
}

// Runs after blankLoad, which clears most of these boxes. setText also resets a line edit's
// modified mark, so draft() does not report the loaded numbers as typed unless the user changes
// them.
void CashBankVoucherForm::showLoadedHeader(const LoadedCashBank &v)
{
    m_account->setText(v.account.trimmed());
    m_total->setText(plainAmount(v.total));
    m_date->setValue(v.date);
    m_code->setText(v.vcode.trimmed());
    m_receipt->setText(v.receiptNo.trimmed());
    // Kept so that checkReceiptNo lets the voucher keep its own number.
    m_oldReceipt = v.receiptNo.trimmed();
    if (!v.supplier.trimmed().isEmpty()) m_supplier->setText(v.supplier.trimmed());
    m_narration->setText(v.narration);
    m_kind->setEnabled(false); // the kind is the voucher's code: an edit cannot turn a receipt into a payment
}

// Sees events of the watched fields before the fields do. Returning true consumes a key; whatever
// is not settled here goes on to VoucherForm, which has shared keys of its own.
bool CashBankVoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    // What a field proposes on entry is read from the database: a failure is told, the focus change goes on.
    if (event->type() == QEvent::FocusIn) {
        guarded([&] {
            if (watched == m_receipt && m_receipt->isEnabled())
                proposeReceiptNo();
            else if (watched == m_account)
                proposeAccount();
        });
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (k->key()) {
        case Qt::Key_F2:
            // The ledger of the cash or bank account; the grid's rows are the shared F2.
            if (watched != m_account) break;
            openAccountLedger(m_account->text());
            return true;
        case Qt::Key_F7:
            if (!(k->modifiers() & Qt::AltModifier) && !m_grid->activeEditor()) continueEntries();
            return true;
        default:
            break;
        }
    }
    return VoucherForm::eventFilter(watched, event);
}

// Takes the cursor to the first row without an account and adds a row if there is none. With
// accounts in rows 1 and 2 of a three-row grid the loop stops at 3, a row is inserted, and the
// cursor goes there.
void CashBankVoucherForm::continueEntries()
{
    if (m_locked || !m_grid->isEnabled()) return;
    int row = 1;
    while (row < m_grid->rows() && !m_grid->textMatrix(row, ColAccount).trimmed().isEmpty())
        ++row;
    if (row >= m_grid->rows()) m_grid->insertRowAt();
    m_grid->setCurrent(row, ColAccount);
    m_grid->setFocus(Qt::OtherFocusReason);
}

// The total is brought up to date before the keyboard leaves the grid for the narration.
void CashBankVoucherForm::showNarration()
{
    updateTotal();
    setFocusIfEnabled(m_narration);
}

void CashBankVoucherForm::lineNarration(int row)
{
    askLineNarration(m_lines[row].line, !m_bank, m_kind->currentText().trimmed().toUpper(),
                     m_account->text().trimmed());
}

// 27 is the ASCII code of Escape, which must not open a cell. Other keys go on to editCell, so
// that the first key typed can start the entry.
void CashBankVoucherForm::gridKey(int keyAscii)
{
    if (keyAscii == 27) return;
    editCell(keyAscii);
}

// Row 0 is the heading and is never edited, and a locked voucher takes no entry. On the name
// column nothing is opened.
void CashBankVoucherForm::editCell(int keyAscii)
{
    const int row = m_grid->row(), col = m_grid->col();
    if (m_locked || row < 1) return;
    if (col == ColAccount) editAccountCell(row, keyAscii);
    // An amount needs an account first.
    if (col == ColAmount && !m_grid->textMatrix(row, ColAccount).trimmed().isEmpty())
        editAmountCell(row, ColAmount, keyAscii);
}

// Called with the cell whose entry is finished. An account and an amount each lead to further
// questions and move the cursor on.
void CashBankVoucherForm::afterCommit(int row, int col)
{
    if (col == ColAccount)
        accountChosen(row);
    else if (col == ColAmount)
        amountEntered(row);
}

// Turns the typed account into the row's journal line. With nothing typed the grid just gets the
// keyboard back. If the lookup gives no account, the cell is put back to what the line holds, or
// to empty when the row has no line yet.
void CashBankVoucherForm::accountChosen(int row)
{
    if (m_typedAccount.isEmpty()) {
        m_grid->setFocus();
        return;
    }
    const std::optional<LookupResult> r = lookUpAccount();
    if (!r) {
        if (refuseTypedAccountForSave(row)) return;
        // Leaving the list keeps the row's account as it was.
        const JournalLine *jl = lineAt(row);
        m_grid->setTextMatrix(row, ColAccount, jl ? jl->line.acode.trimmed() : QString());
        m_grid->setCurrent(row, ColAccount);
        m_grid->setFocus();
        return;
    }
    // A party's cheque is dated the voucher's day until the line narration says otherwise.
    if (JournalLine &fresh = m_lines[row]; m_isNew && fresh.line.acode.isEmpty())
        fresh.line.chequeDate = m_date->value();
    JournalLine &jl = takeAccount(row, *r, m_billAdj && isBillAdjust(r->code.trimmed()));
    jl.line.drCr = isReceipt() ? QStringLiteral("C") : QStringLiteral("D");
    if (isTradeLedger(toText(lookupField(r->values, QStringLiteral("sgrp")))))
        askTaxCategory(jl, QStringLiteral("stax"), QStringLiteral("Tax Category"), QStringLiteral("code"),
                       QStringLiteral("select * from stax"));
    // The amount is read from the grid again because the account of a row can be changed after its
    // amount was entered.
    jl.line.amt = toNumber(m_grid->textMatrix(row, ColAmount));
    updateTotal();
    m_grid->setCurrent(row, ColAmount);
    m_grid->setFocus();
}

// Stores the amount in the line before adjustBills runs, so that bill-wise adjustment sees the new
// figure. The total is then summed anew and the line's narration asked for.
void CashBankVoucherForm::amountEntered(int row)
{
    JournalLine &jl = m_lines[row];
    jl.line.amt = toNumber(m_grid->textMatrix(row, ColAmount));
    if (jl.billWise) adjustBills(jl, row, ColAmount, isReceipt());
    updateTotal();
    askNarrationOfLine(row);
    // Keeps a free row below the last entry. In a grid of two rows, an amount in row 1 adds row 2,
    // and the cursor then moves to its account cell.
    if (row == m_grid->rows() - 1) m_grid->insertRowAt();
    m_grid->setCurrent(row + 1, ColAccount);
    m_grid->setFocus();
}

// Sums the amounts shown in the grid from row 1 down, skipping blank cells, and writes the result
// to the total box. Since it always starts from zero, calling it more than once does no harm.
double CashBankVoucherForm::updateTotal()
{
    double sum = 0;
    for (int row = 1; row < m_grid->rows(); ++row)
        if (!m_grid->textMatrix(row, ColAmount).trimmed().isEmpty())
            sum += toNumber(m_grid->textMatrix(row, ColAmount));
    m_total->setText(plainAmount(sum));
    return sum;
}

// A copy of the form for saving, which later changes in the window do not touch. It also carries
// whether the voucher and receipt numbers were typed or merely proposed, which the saving code
// could not tell from the text.
CashBankDraft CashBankVoucherForm::draft() const
{
    CashBankDraft d;
    d.bank = m_bank;
    d.receipt = isReceipt();
    d.vcode = m_code->text().trimmed();
    d.vcodeTyped = m_code->isModified();
    d.date = m_date->value().date();
    d.account = m_account->text().trimmed();
    d.narration = m_narration->text();
    // A payment carries no receipt number, whatever text the disabled box may still hold.
    d.receiptNo = d.receipt ? m_receipt->text().trimmed() : QString();
    d.receiptNoTyped = m_receipt->isModified();
    d.supplier = m_supplier->text().trimmed();
    d.isNew = m_isNew;
    d.lineNarration = m_lineNarr;
    d.billWise = m_billAdj;
    d.askSupplier = m_askSupplier;
    d.mark = m_mark;
    // A type chosen in this session wins; without one the voucher keeps the type it had.
    d.voucherType = m_newType.isEmpty() ? m_oldType : m_newType;
    for (auto it = m_lines.constBegin(); it != m_lines.constEnd(); ++it) {
        // Rows without an account are left out, so the empty row kept at the end of the grid is
        // not saved as a line.
        if (it.value().line.acode.trimmed().isEmpty()) continue;
        JournalLine jl = it.value();
        jl.line.drCr = d.receipt ? QStringLiteral("C") : QStringLiteral("D");
        d.lines << jl;
    }
    return d;
}

// True means that saving may go on. No type chosen, or one whose tc matches the voucher, passes
// without a question. Answering No stops the save. After Yes, leaving the picker without a choice
// keeps the type as it was and the save goes on.
bool CashBankVoucherForm::confirmTypeForSave(TxCode tc)
{
    // A type chosen for another kind of voucher is corrected before anything is written; the new choice is
    // not tested again.
    if (m_newType.trimmed().isEmpty()) return true;
    const QString typeTc =
        getCodeField(m_newType.trimmed().toUpper(), QStringLiteral("vchrtype"), QStringLiteral("tc"));
    if (typeTc.trimmed().toUpper() == txCodeText(tc)) return true;
    if (msgBox(QStringLiteral("Sorry the voucher type is incorrect.Do you want to change it"),
               MsgButtons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    if (const auto chosen = chooseVoucherType(tc, m_oldType, this)) m_newType = *chosen;
    return true;
}

// Returns true when the voucher is stored, and false with the form still open for correction.
// Printing comes after storing, so that papers carry numbers that exist.
bool CashBankVoucherForm::save(bool print)
{
    if (!readyToSave()) return false;
    updateTotal();
    const TxCode tc = currentTc();
    if (!confirmTypeForSave(tc)) return false;
    const CashBankDraft d = draft();
    // Saving may need answers from the user. The draft was taken beforehand and is the same for
    // whatever answers runAsking passes in.
    const VoucherSave result = runAsking(
        [&](const Answers &answers) { return saveCashBank(d, QDate::currentDate(), nullptr, answers); });
    if (!result.outcome.done) {
        // A number taken meanwhile is typed again; any other refusal sends the keyboard to what it names.
        if (m_isNew && voucherCodeUse(m_code->text(), tc) != CodeUse::Free) {
            // The box may have been locked when the keyboard left it, so it has to be enabled
            // before it can be reached again.
            m_code->setEnabled(true);
            reachBox(m_code);
        } else {
            handBackAfterRefusal(*this, refusedBy(result.storedRefusal));
        }
        return false;
    }
    const QString &saved = *result.vcode;
    CashBankDraft savedDraft = d;
    // The paper has to show the receipt number that was stored, which need not be the one in the
    // draft.
    savedDraft.receiptNo = d.receipt ? result.number : QString();
    if (print) printSaved(savedDraft, saved);
    // Asked for bank payments when the setting is on, with No as the default, so a hasty Enter
    // prints no cheque.
    if (tc == TxCode::BankPayment && settingOn(QStringLiteral("sylmaskchp")) &&
        msgBox(QStringLiteral("Do you want to print Cheque "), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) == Answer::Yes)
        printCheque(d.account, saved);
    m_newType.clear();
    QString told = QStringLiteral(" Voucher No. ") + saved + QStringLiteral(" Saved Succesfully");
    // The receipt number is named if it differs from the one on the form. With R12 proposed and
    // R13 stored the message adds R13; a difference in case alone is not mentioned.
    if (d.receipt && result.number.compare(d.receiptNo, Qt::CaseInsensitive) != 0)
        told += QStringLiteral(", Receipt No. ") + result.number;
    leaveVoucher(told);
    return true;
}

// There is one amount column here whichever side the voucher is on, so the row does not matter.
int CashBankVoucherForm::amountColOf(int) const
{
    return ColAmount;
}

// Puts the keyboard on the first thing missing: the cash or bank account, then a line that has an
// account but no amount above zero. False means that neither was found and the cursor was not
// moved.
bool CashBankVoucherForm::reachLinesFault()
{
    if (m_account->text().trimmed().isEmpty() && reachBox(m_account)) return true;
    // A line whose amount is refused (none, negative, not wholly adjusted): its amount cell.
    for (auto it = m_lines.constBegin(); it != m_lines.constEnd(); ++it) {
        const JournalLine &jl = it.value();
        if (jl.line.acode.trimmed().isEmpty() || jl.line.amt > 0) continue;
        m_grid->setCurrent(it.key(), ColAmount);
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// A receipt is printed by its receipt number together with its transaction code, a payment by its
// voucher code alone. The caller must therefore pass the draft that already holds the stored
// number.
void CashBankVoucherForm::printSaved(const CashBankDraft &d, const QString &saved)
{
    if (d.receipt)
        printReceiptDoc(d.receiptNo, txCodeText(d.tc()), false, saved);
    else
        printVoucherDoc(saved, false);
}

// Receipts and payments keep separate print settings, and the kind box at the time of the click
// decides which of the two is opened.
void CashBankVoucherForm::printOptions()
{
    if (isReceipt())
        showNotices(openReceiptSetting(QStringLiteral("RP"), QStringLiteral("Receipt"),
                                       QStringLiteral("Settings for Receipt..   ")));
    else
        showNotices(openReceiptSetting(QStringLiteral("PP"), QStringLiteral("Payment"),
                                       QStringLiteral("Settings for Payment..   ")));
}

} // namespace drav
