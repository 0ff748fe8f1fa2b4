#include "accounts/forms/CashBankVoucherForm.h"

#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "accounts/forms/VoucherFormKit.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "accounts/posting/LockDates.h"
#include "accounts/posting/VoucherNumbers.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/VfitDialog.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace drav {

namespace {

enum Col { ColAccount = 0, ColName, ColAmount };

const QColor kCurrent(200, 0, 200);

} // namespace

CashBankVoucherForm::CashBankVoucherForm(bool bank, QWidget *parent) : QWidget(parent), m_bank(bank)
{
    const QString vtyp = bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
    setUpDocumentForm(this, "cbvchr", vtyp + QStringLiteral(" entry....."), 900, 600);
    m_lineNarr = voucherLineNarration();
    m_billAdj = settingOn(QStringLiteral("sylmadjst"));
    m_askSupplier = supplierAsked();

    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("tvdate"));
    m_dayName = new QLabel(this);
    m_dayName->setObjectName(QStringLiteral("Label14"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("trcpPay"));
    m_kind->addItems({QStringLiteral("Receipt"), QStringLiteral("Payment")});
    m_code = formBox(this, "tvcode");
    m_receipt = formBox(this, "trcpt");
    m_supplierCaption = new QLabel(QStringLiteral("Supplier"), this);
    m_supplierCaption->setObjectName(QStringLiteral("Label13"));
    m_supplier = formBox(this, "TxtSupp");
    m_supplierCaption->setVisible(m_askSupplier);
    m_supplier->setVisible(m_askSupplier);
    m_accountCaption = new QLabel(vtyp + QStringLiteral(" A/c"), this);
    m_accountCaption->setObjectName(QStringLiteral("ltypac"));
    m_account = formBox(this, "tbccode");
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("LBLAMT"));
    m_markLabel = new QLabel(QStringLiteral("Unmarked"), this);
    m_markLabel->setObjectName(QStringLiteral("lblmarked"));
    head->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 0);
    head->addWidget(m_date, 0, 1);
    head->addWidget(m_dayName, 0, 2);
    head->addWidget(new QLabel(QStringLiteral("Type"), this), 0, 3);
    head->addWidget(m_kind, 0, 4);
    head->addWidget(new QLabel(QStringLiteral("Voucher Number"), this), 0, 5);
    head->addWidget(m_code, 0, 6);
    head->addWidget(new QLabel(QStringLiteral("ReceiptNo."), this), 1, 0);
    head->addWidget(m_receipt, 1, 1);
    head->addWidget(m_supplierCaption, 1, 3);
    head->addWidget(m_supplier, 1, 4);
    head->addWidget(m_markLabel, 1, 6);
    head->addWidget(m_accountCaption, 2, 0);
    head->addWidget(m_account, 2, 1);
    head->addWidget(m_balance, 2, 2, 1, 3);
    top->addLayout(head);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_accountEdit = formBox(m_grid, "txedit");
    m_accountEdit->hide();
    m_amountEdit = gridAmountEditor(m_grid);
    top->addWidget(m_grid, 1);

    auto *totals = new QHBoxLayout;
    m_total = formBox(this, "tcredit");
    m_total->setReadOnly(true);
    m_total->setFocusPolicy(Qt::NoFocus);
    m_total->setEnabled(false);
    m_total->setAlignment(Qt::AlignRight);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total"), this));
    totals->addWidget(m_total);
    top->addLayout(totals);
    top->addWidget(new QLabel(QStringLiteral("Narration"), this));
    m_narration = formBox(this, "tvpnarr");
    top->addWidget(m_narration);

    auto *hints = new QGridLayout;
    int i = 0;
    for (const char *h :
         {"Press F2 for ledger of account", "Press F3 for selecting from old voucher",
          "Press F4 to Mark Voucher", "Press F5 to Un Mark Voucher",
          "Press F6 for deleting an entry in voucher", "Press F7 to Continue more entries",
          "Press F8 to Save Voucher", "Press F9 to goto Narration", "Alt+F5-To change tc type"}) {
        hints->addWidget(new QLabel(QString::fromLatin1(h), this), i / 3, i % 3);
        ++i;
    }
    top->addLayout(hints);

    m_ok = formButton(this, "okbt", QStringLiteral("&Ok"));
    m_print = formButton(this, "cmdprint", QStringLiteral("SaveNPrint"));
    m_cancel = formButton(this, "cancbt", QStringLiteral("&Cancel"));
    m_delete = formButton(this, "delvchr", QStringLiteral("&Delete"));
    m_exit = formButton(this, "exitcomm", QStringLiteral("Exit"));
    m_options = formButton(this, "Command1", QStringLiteral("O&ptions"));
    addButtonRow(top, {m_ok, m_print, m_cancel, m_delete, m_exit, m_options});
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statuslabel"));
    top->addWidget(m_status);

    setTabOrder(m_date, m_kind);
    setTabOrder(m_kind, m_code);
    setTabOrder(m_code, m_receipt);
    setTabOrder(m_receipt, m_supplier);
    setTabOrder(m_supplier, m_account);
    setTabOrder(m_account, m_grid);
    setTabOrder(m_grid, m_narration);
    setTabOrder(m_narration, m_ok);

    connect(m_ok, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_print, &QPushButton::clicked, this, [this] { save(true); });
    connect(m_cancel, &QPushButton::clicked, this, &CashBankVoucherForm::cancelEdit);
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteVoucher(); }); });
    connect(m_exit, &QPushButton::clicked, this, &CashBankVoucherForm::closeForm);
    connect(m_options, &QPushButton::clicked, this, &CashBankVoucherForm::printOptions);
    for (QPushButton *b : {m_cancel, m_exit, m_options})
        FieldCheck::setCausesValidation(b, false);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CashBankVoucherForm::kindChanged);

    m_date->onValidate([this] { return checkDate(); });
    FieldCheck::install(m_code, [this] { return checkCode(); });
    FieldCheck::install(m_receipt, [this] { return checkReceiptNo(); });
    FieldCheck::install(m_account, [this] { return checkAccount(); });
    FieldCheck::install(m_supplier, [this] { return checkSupplier(); });

    m_grid->setCommitHandler(
        [this](int row, int col, QWidget *editor) { return commitCell(row, col, editor); });
    connect(m_grid, &Grid::cellEdited, this, &CashBankVoucherForm::afterCommit);
    connect(m_grid, &Grid::keyPress, this, &CashBankVoucherForm::gridKey);
    connect(m_grid, &Grid::dblClick, this, [this] { editCell(32); });
    connect(m_grid, &Grid::leaveCell, this, [this] {
        if (m_grid->row() > 0) m_grid->setCellBackColor(Qt::white);
    });
    connect(m_grid, &Grid::enterCell, this, [this] {
        if (m_grid->row() > 0) m_grid->setCellBackColor(kCurrent);
        showColumnTip();
    });
    connect(m_grid, &Grid::gotFocus, this, &CashBankVoucherForm::showColumnTip);

    new FormKeys(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    m_kind->setCurrentIndex(1); // a new form starts on Payment
    blankLoad();
}

void CashBankVoucherForm::showColumnTip()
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

bool CashBankVoucherForm::isReceipt() const
{
    return m_kind->currentText().trimmed().toUpper() == QLatin1String("RECEIPT");
}

const JournalLine *CashBankVoucherForm::lineAt(int row) const
{
    const auto it = m_lines.constFind(row);
    return it == m_lines.constEnd() ? nullptr : &*it;
}

void CashBankVoucherForm::setStatus(const QString &text)
{
    m_status->setText(text);
}

void CashBankVoucherForm::gridLoad()
{
    m_grid->cancelEdit();
    m_grid->setRedraw(false);
    m_grid->clearCells();
    m_grid->setCols(3);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setRows(2);
    const QStringList captions{QStringLiteral("Account"), QStringLiteral("Name"),
                               isReceipt() ? QStringLiteral("Credit") : QStringLiteral("Debit")};
    const int widths[] = {1600, 5000, 1500};
    for (int c = 0; c < 3; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColAlignment(ColAmount, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setRedraw(true);
    m_grid->setCurrent(1, ColAccount);
}

void CashBankVoucherForm::kindChanged()
{
    const bool receipt = isReceipt();
    m_grid->setTextMatrix(0, ColAmount, receipt ? QStringLiteral("Credit") : QStringLiteral("Debit"));
    m_receipt->setEnabled(receipt && !m_locked);
    QPalette p = palette();
    if (m_bank)
        p.setColor(QPalette::Window, receipt ? palette().color(QPalette::Inactive, QPalette::WindowText)
                                             : QColor(224, 224, 224));
    else
        p.setColor(QPalette::Window, receipt ? QColor(192, 192, 255) : QColor(192, 192, 192));
    setPalette(p);
    setAutoFillBackground(true);
    // The lines take the side of the kind.
    for (JournalLine &jl : m_lines)
        jl.line.drCr = receipt ? QStringLiteral("C") : QStringLiteral("D");
}

void CashBankVoucherForm::blankLoad()
{
    m_dayName->clear();
    m_balance->clear();
    m_locked = false;
    m_isNew = true;
    m_validateCode = true;
    setEntryEnabled(true);
    m_ok->setEnabled(true);
    m_print->setEnabled(true);
    m_delete->setEnabled(true);
    m_date->setValue(getWorkDate().isValid() ? getWorkDate() : QDate::currentDate());
    gridLoad();
    m_narration->clear();
    m_code->clear();
    m_total->clear();
    m_receipt->clear();
    setMark(MarkStatus::None);
    m_delete->hide();
    m_lines.clear();
    m_edited = false;
    m_oldType.clear();
    m_loadedTc.clear();
    m_oldReceipt.clear();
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

void CashBankVoucherForm::setMark(MarkStatus mark)
{
    m_mark = mark;
    m_markLabel->setText(mark == MarkStatus::Marked ? QStringLiteral("Marked") : QStringLiteral("Unmarked"));
}

void CashBankVoucherForm::proposeCode()
{
    if (!m_code->text().trimmed().isEmpty() || !m_isNew) return;
    const NewVoucherCode proposed = newVoucherCode(currentTc(), m_date->value().date());
    showNotices(Outcome{true, proposed.notices, {}});
    m_code->setText(proposed.code);
    setStatus(QStringLiteral("Adding  New  Voucher No.") + m_code->text());
}

void CashBankVoucherForm::proposeReceiptNo()
{
    if (!m_receipt->text().trimmed().isEmpty()) return;
    m_receipt->setText(
        newReceiptNo(m_date->value(), m_bank ? QStringLiteral("BANK") : QStringLiteral("CASH")));
}

void CashBankVoucherForm::proposeAccount()
{
    if (!m_account->text().trimmed().isEmpty()) return;
    const Recordset rs = openRecordset(QStringLiteral("select code from client where grp = ?"),
                                       {m_bank ? QStringLiteral("BANK") : QStringLiteral("CASH")});
    if (rs.recordCount() == 1) m_account->setText(toText(rs.valueAt(0, 0)).trimmed());
}

bool CashBankVoucherForm::checkDate()
{
    if (m_date->tag() == QLatin1String("V") || !m_date->isEnabled()) return true;
    const QDate d = m_date->value().date();
    if (!d.isValid() || d < QDate(1900, 1, 1) || d > QDate(2099, 1, 1)) {
        msgBox(QStringLiteral("Date can be between 01/01/1900 to 01/01/2099"));
        m_ok->setEnabled(false);
        m_print->setEnabled(false);
        m_delete->setEnabled(false);
        return true;
    }
    const QDate work = getWorkDate().isValid() ? getWorkDate() : QDate::currentDate();
    if (m_isNew && d > work &&
        msgBox(QStringLiteral("You are entering data in forward date. Are you sure"), MsgButtons::YesNo) !=
            Answer::Yes)
        return false;
    m_dayName->setText(QLocale::c().dayName(d.dayOfWeek(), QLocale::LongFormat));
    return true;
}

bool CashBankVoucherForm::checkCode()
{
    const QString code = m_code->text().trimmed();
    if (m_validateCode && !code.isEmpty()) {
        if (loadCashBank(code).found) {
            if (msgBox(QStringLiteral("This voucher already exist. Do you want to view voucher"),
                       MsgButtons::YesNo) != Answer::Yes)
                return false;
            QTimer::singleShot(0, this, [this, code] { guarded([&] { loadSaved(code); }); });
            return true;
        }
        SqlResult other =
            connOrMain(nullptr).run(QStringLiteral("select 1 from accounts where vcode = ?"), {code});
        if (other.next()) {
            // Another kind of voucher holds the number: it is neither shown nor replaced here.
            msgBox(QStringLiteral("This voucher number is used by another kind of voucher"));
            return false;
        }
    } else if (!m_isNew) {
        return true;
    }
    // The number and date of the new voucher are now fixed.
    QTimer::singleShot(0, this, [this] {
        m_code->setEnabled(false);
        m_date->setEnabled(false);
    });
    return true;
}

bool CashBankVoucherForm::checkReceiptNo()
{
    const QString rectno = m_receipt->text().trimmed();
    if (rectno.isEmpty()) return true;
    if (!m_isNew && rectno.toUpper() == m_oldReceipt.trimmed().toUpper()) return true;
    if (!receiptNoTaken(rectno, m_isNew ? QString() : m_code->text())) return true;
    msgBox(QStringLiteral("Receipt number already issued "));
    return false;
}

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
    const QString group = m_bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = m_account->text();
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("CLIENT");
    req.listQuery = QStringLiteral("select code,name,grp,balance from client where sgrp = ?");
    req.listParams = {group};
    req.extraCondition = QStringLiteral("grp = '") + group + QLatin1Char('\'');
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("NAME");
    req.wanted = {QStringLiteral("grp"), QStringLiteral("code"), QStringLiteral("BALANCE")};
    req.caption = QStringLiteral("Search ") + group + QStringLiteral(" Account ");
    req.addProc = QStringLiteral("AddCLient");
    req.callForm = this;
    const LookupResult r = showLookup(req);
    m_account->setText(r.code.trimmed());
    if (r.code.trimmed().isEmpty()) {
        m_balance->clear();
        return true;
    }
    const double bal = toNumber(lookupField(r.values, QStringLiteral("balance")));
    m_balance->setText(fmtAmount(std::abs(bal), AmountFormat{.showZero = true, .decimals = 2}) +
                       (bal >= 0 ? QStringLiteral(" DR ") : QStringLiteral(" CR ")));
    return true;
}

void CashBankVoucherForm::pickVoucher(bool ofTheDay)
{
    const QStringList tcs = m_bank ? QStringList{QStringLiteral("BP"), QStringLiteral("BR")}
                                   : QStringList{QStringLiteral("CP"), QStringLiteral("CR")};
    const LookupResult r = showLookup(voucherPickerRequest(tcs, ofTheDay ? m_date->value().date() : QDate()));
    // Leaving the list changes nothing.
    if (r.escaped || r.code.trimmed().isEmpty()) return;
    loadSaved(r.code.trimmed());
}

void CashBankVoucherForm::openSaved(const QString &vno)
{
    if (vno.trimmed().isEmpty()) return;
    m_fromLedger = true;
    loadSaved(vno.trimmed());
}

bool CashBankVoucherForm::loadSaved(const QString &vno)
{
    const LoadedCashBank v = loadCashBank(vno);
    if (!v.found) {
        msgBox(QStringLiteral("Sorry no such voucher exist"));
        if (m_fromLedger) closeForm();
        return false;
    }
    if (v.bank != m_bank) {
        m_bank = v.bank;
        const QString vtyp = m_bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
        setWindowTitle(vtyp + QStringLiteral(" entry....."));
        m_accountCaption->setText(vtyp + QStringLiteral(" A/c"));
    }
    m_kind->setCurrentIndex(v.receipt ? 0 : 1);
    blankLoad();
    m_isNew = false;
    m_validateCode = false;
    m_loadedTc = v.tc;
    setStatus(QStringLiteral(" Editing Old Voucher No. ") + v.vcode.trimmed());
    m_grid->setRows(int(v.lines.size()) + 1);
    for (int i = 0; i < v.lines.size(); ++i) {
        const JournalLine &jl = v.lines[i];
        const int row = i + 1;
        m_grid->setTextMatrix(row, ColAccount, jl.line.acode.trimmed());
        m_grid->setTextMatrix(
            row, ColName,
            getCodeField(jl.line.acode, QStringLiteral("client"), QStringLiteral("name")).trimmed());
        m_grid->setTextMatrix(row, ColAmount, plainAmount(jl.line.amt));
        m_lines.insert(row, jl);
    }
    if (m_grid->rows() < 2) m_grid->setRows(2);
    m_account->setText(v.account.trimmed());
    m_total->setText(plainAmount(v.total));
    m_date->setValue(v.date);
    m_code->setText(v.vcode.trimmed());
    m_receipt->setText(v.receiptNo.trimmed());
    m_oldReceipt = v.receiptNo.trimmed();
    if (!v.supplier.trimmed().isEmpty()) m_supplier->setText(v.supplier.trimmed());
    m_narration->setText(v.narration);
    // The loaded voucher's own status and type stand until F4, F5 or Alt+F5 change them.
    setMark(markStatusOf(v.active));
    m_oldType = v.voucherType.trimmed();
    m_newType.clear();
    m_code->setEnabled(false);
    m_kind->setEnabled(false); // the kind is the voucher's code: an edit cannot turn a receipt into a payment
    m_delete->show();
    if (!chkLockDates(QDateTime(v.date, QTime(0, 0)))) {
        m_ok->setEnabled(false);
        m_print->setEnabled(false);
        m_delete->setEnabled(false);
        msgBox(VoucherLocks::lockDatesMessage());
    }
    m_locked = VoucherLocks::screenLocked(v.date, QDate::currentDate());
    m_dayName->setText(QLocale::c().dayName(v.date.dayOfWeek(), QLocale::LongFormat));
    if (m_locked) {
        setEntryEnabled(false);
        m_ok->setEnabled(false);
        m_print->setEnabled(false);
        m_delete->setEnabled(false);
    }
    m_grid->setCurrent(1, ColAccount);
    setFocusIfEnabled(m_grid);
    return true;
}

bool CashBankVoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    // What a field proposes on entry is read from the database: a failure is told, the focus change goes on.
    if (event->type() == QEvent::FocusIn) {
        guarded([&] {
            if (watched == m_code)
                proposeCode();
            else if (watched == m_receipt && m_receipt->isEnabled())
                proposeReceiptNo();
            else if (watched == m_account)
                proposeAccount();
        });
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool alt = k->modifiers() & Qt::AltModifier;
    switch (k->key()) {
    case Qt::Key_F2:
        // The ledger of the cash or bank account, or of the account of the grid's row.
        if (watched == m_account) {
            openAccountLedger(m_account->text());
            return true;
        }
        if (watched == m_grid && !m_grid->activeEditor()) {
            if (m_grid->row() > 0 && (m_grid->col() == ColAccount || m_grid->col() == ColName))
                openAccountLedger(m_grid->textMatrix(m_grid->row(), ColAccount));
            return true;
        }
        break;
    case Qt::Key_F6:
        if (watched == m_grid && m_grid->row() > 0 && !m_locked) {
            if (msgBox(QStringLiteral("Are you sure you want to delete the entry ") +
                           m_grid->textMatrix(m_grid->row(), ColAmount),
                       MsgButtons::YesNo) == Answer::Yes)
                deleteEntry();
            return true;
        }
        break;
    case Qt::Key_F3: {
        if (watched == m_code) {
            pickVoucher(true);
            return true;
        }
        m_date->setTag(QStringLiteral("V"));
        pickVoucher(false);
        m_date->setTag(QString());
        return true;
    }
    case Qt::Key_F7:
        if (!alt && !m_grid->activeEditor()) continueEntries();
        return true;
    case Qt::Key_F8:
        if (!m_grid->activeEditor()) save(false);
        return true;
    case Qt::Key_F9:
        showNarration();
        return true;
    case Qt::Key_F4:
        setMark(MarkStatus::Marked);
        return true;
    case Qt::Key_F5:
        setMark(MarkStatus::Unmarked);
        if (alt) {
            if (const auto chosen =
                    chooseVoucherType(currentTc(), m_newType.isEmpty() ? m_oldType : m_newType, this))
                m_newType = *chosen;
        }
        return true;
    case Qt::Key_F11:
        if (watched == m_narration) {
            insertNarrationMacro(m_narration, m_inMacro);
            return true;
        }
        break;
    case Qt::Key_Escape:
        if (watched == m_grid && !m_grid->activeEditor()) {
            // The grid takes its own keys, so its Esc asks here what every window asks before closing.
            if (mayCloseForm(this)) closeForm();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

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

void CashBankVoucherForm::showNarration()
{
    updateTotal();
    setFocusIfEnabled(m_narration);
}

void CashBankVoucherForm::closeForm()
{
    closeDocumentForm(this);
}

void CashBankVoucherForm::gridKey(int keyAscii)
{
    if (keyAscii == 27) return;
    editCell(keyAscii);
}

void CashBankVoucherForm::editCell(int keyAscii)
{
    const int row = m_grid->row(), col = m_grid->col();
    if (m_locked || row < 1) return;
    if (col == ColAccount) {
        const QString cell = m_grid->textMatrix(row, ColAccount);
        m_grid->startEdit(m_accountEdit, keyAscii);
        m_accountEdit->setText(keyAscii > 32 ? cell.trimmed() + QChar(keyAscii) : cell.trimmed());
        m_accountEdit->setCursorPosition(int(m_accountEdit->text().size()));
    } else if (col == ColAmount) {
        // An amount needs an account first.
        if (m_grid->textMatrix(row, ColAccount).trimmed().isEmpty()) return;
        const bool digit = keyAscii >= '0' && keyAscii <= '9';
        const QString cell = m_grid->textMatrix(row, ColAmount);
        m_grid->startEdit(m_amountEdit, digit ? keyAscii : 13);
        m_amountEdit->setText(digit ? QString(QChar(keyAscii)) : cell.trimmed());
        m_amountEdit->setCursorPosition(int(m_amountEdit->text().size()));
    }
}

bool CashBankVoucherForm::commitCell(int row, int col, QWidget *editor)
{
    if (editor == m_accountEdit) {
        m_typedAccount = m_accountEdit->text().trimmed();
        return true; // the account is looked up once the editor is closed
    }
    if (editor == m_amountEdit) {
        // A cleared amount is 0, in the cell and the line alike.
        m_grid->setTextMatrix(row, col, plainAmount(toNumber(m_amountEdit->text())));
        m_edited = true;
    }
    return true;
}

void CashBankVoucherForm::afterCommit(int row, int col)
{
    if (col == ColAccount)
        accountChosen(row);
    else if (col == ColAmount)
        amountEntered(row);
}

void CashBankVoucherForm::accountChosen(int row)
{
    if (m_typedAccount.isEmpty()) {
        m_grid->setFocus();
        return;
    }
    const LookupResult r = showLookup(ledgerLookupRequest(m_typedAccount, this));
    if (r.code.trimmed().isEmpty()) {
        // Leaving the list keeps the row's account as it was.
        const JournalLine *jl = lineAt(row);
        m_grid->setTextMatrix(row, ColAccount, jl ? jl->line.acode.trimmed() : QString());
        m_grid->setCurrent(row, ColAccount);
        m_grid->setFocus();
        return;
    }
    const QString code = r.code.trimmed();
    m_grid->setTextMatrix(row, ColAccount, code);
    m_grid->setTextMatrix(row, ColName,
                          ledgerNameCell(toText(lookupField(r.values, QStringLiteral("name"))),
                                         lookupField(r.values, QStringLiteral("balance"))));
    JournalLine &jl = m_lines[row];
    if (m_isNew && jl.line.acode.isEmpty()) jl.line.chequeDate = m_date->value();
    jl.line.acode = code;
    jl.line.grp = toText(lookupField(r.values, QStringLiteral("grp")));
    jl.line.drCr = isReceipt() ? QStringLiteral("C") : QStringLiteral("D");
    const bool billWise = m_billAdj && isBillAdjust(code);
    if (billWise != jl.billWise) jl.shares.reset();
    jl.billWise = billWise;
    if (isTradeLedger(toText(lookupField(r.values, QStringLiteral("sgrp"))))) {
        const QStringList parts =
            pickVfit(jl.line.staxCategory, QStringLiteral("stax"), QStringLiteral("Tax Category"),
                     QStringLiteral("code"), QStringLiteral("select * from stax"), jl.line.vfit)
                .split(QLatin1Char('`'));
        jl.line.staxCategory = parts.value(0);
        jl.line.vfit = parts.value(1);
    }
    jl.line.amt = toNumber(m_grid->textMatrix(row, ColAmount));
    m_edited = true;
    updateTotal();
    m_grid->setCurrent(row, ColAmount);
    m_grid->setFocus();
}

void CashBankVoucherForm::amountEntered(int row)
{
    JournalLine &jl = m_lines[row];
    jl.line.amt = toNumber(m_grid->textMatrix(row, ColAmount));
    if (jl.billWise) {
        AdjustRequest req;
        req.acode = jl.line.acode;
        req.total = jl.line.amt;
        req.kind = isReceipt() ? AdjustKind::Receipt : AdjustKind::Payment;
        req.vcode = m_code->text().trimmed();
        req.newEntry = m_isNew;
        jl.shares = showBillAdjust(req, this);
        if (!jl.shares) {
            // A cancelled adjustment leaves nothing to post on the line.
            jl.line.amt = 0;
            m_grid->setTextMatrix(row, ColAmount, QStringLiteral("0"));
        }
    }
    updateTotal();
    if (m_lineNarr) {
        ChequeDetailsDialog dialog(jl.line,
                                   {.cashTransaction = !m_bank,
                                    .transactionType = m_kind->currentText().trimmed().toUpper(),
                                    .accountCode = m_account->text().trimmed(),
                                    .vcode = m_code->text().trimmed(),
                                    .previousNarration = m_previousNarration},
                                   this);
        showModal(&dialog);
        if (!jl.line.desc.trimmed().isEmpty()) m_previousNarration = jl.line.desc;
    }
    if (row == m_grid->rows() - 1) m_grid->insertRowAt();
    m_grid->setCurrent(row + 1, ColAccount);
    m_grid->setFocus();
}

double CashBankVoucherForm::updateTotal()
{
    double sum = 0;
    for (int row = 1; row < m_grid->rows(); ++row)
        if (!m_grid->textMatrix(row, ColAmount).trimmed().isEmpty())
            sum += toNumber(m_grid->textMatrix(row, ColAmount));
    m_total->setText(plainAmount(sum));
    return sum;
}

void CashBankVoucherForm::deleteEntry()
{
    const int row = m_grid->row();
    for (int c = 0; c < 3; ++c) {
        m_grid->setTextMatrix(row, c, QString());
        m_grid->setCellBackColor(row, c, Qt::red);
    }
    m_lines.remove(row);
    m_edited = true;
    updateTotal();
    if (row < m_grid->rows() - 1) m_grid->setCurrent(row + 1, ColAccount);
}

CashBankDraft CashBankVoucherForm::draft() const
{
    CashBankDraft d;
    d.bank = m_bank;
    d.receipt = isReceipt();
    d.vcode = m_code->text().trimmed();
    d.date = m_date->value().date();
    d.account = m_account->text().trimmed();
    d.narration = m_narration->text();
    d.receiptNo = d.receipt ? m_receipt->text().trimmed() : QString();
    d.supplier = m_supplier->text().trimmed();
    d.isNew = m_isNew;
    d.lineNarration = m_lineNarr;
    d.billWise = m_billAdj;
    d.askSupplier = m_askSupplier;
    d.mark = m_mark;
    d.voucherType = m_newType.isEmpty() ? m_oldType : m_newType;
    for (auto it = m_lines.constBegin(); it != m_lines.constEnd(); ++it) {
        if (it.value().line.acode.trimmed().isEmpty()) continue;
        JournalLine jl = it.value();
        jl.line.drCr = d.receipt ? QStringLiteral("C") : QStringLiteral("D");
        d.lines << jl;
    }
    return d;
}

void CashBankVoucherForm::save(bool print)
{
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return;
    if (!m_ok->isEnabled()) {
        msgBox(QStringLiteral("Cannot save"));
        return;
    }
    updateTotal();
    const QString tc = currentTc();
    // A type chosen for another kind of voucher is corrected before anything is written; the new choice is
    // not tested again.
    if (!m_newType.trimmed().isEmpty()) {
        const QString typeTc =
            getCodeField(m_newType.trimmed().toUpper(), QStringLiteral("vchrtype"), QStringLiteral("tc"));
        if (typeTc.trimmed().toUpper() != tc) {
            if (msgBox(QStringLiteral("Sorry the voucher type is incorrect.Do you want to change it"),
                       MsgButtons::YesNo) != Answer::Yes)
                return;
            if (const auto chosen = chooseVoucherType(tc, m_oldType, this)) m_newType = *chosen;
        }
    }
    const CashBankDraft d = draft();
    const VoucherSave result = runAsking(
        [&](const Answers &answers) { return saveCashBank(d, QDate::currentDate(), nullptr, answers); });
    if (!result.outcome.done) {
        if (m_isNew && voucherCodeUse(m_code->text(), tc) != CodeUse::Free) m_code->setEnabled(true);
        return;
    }
    const QString &saved = *result.vcode;
    if (print && d.receipt) printReceiptDoc(d.receiptNo, tc, false, saved);
    if (print && !d.receipt) printVoucherDoc(saved, false);
    if (txCodeOf(tc) == TxCode::BankPayment && settingOn(QStringLiteral("sylmaskchp")) &&
        msgBox(QStringLiteral("Do you want to print Cheque "), MsgButtons::YesNo, MsgIcon::Question) ==
            Answer::Yes)
        printCheque(d.account, saved);
    const QString text = QStringLiteral(" Voucher No. ") + saved + QStringLiteral(" Saved Succesfully");
    m_newType.clear();
    if (m_fromLedger) {
        closeForm();
        return;
    }
    blankLoad();
    setStatus(text);
}

void CashBankVoucherForm::cancelEdit()
{
    const QString text =
        QStringLiteral("Editing Of Voucher No. ") + m_code->text() + QStringLiteral(" Cancelled");
    if (m_fromLedger) {
        closeForm();
        return;
    }
    blankLoad();
    setStatus(text);
}

void CashBankVoucherForm::deleteVoucher()
{
    if (m_isNew || m_loadedTc.isEmpty()) return;
    const QDate date = m_date->value().date();
    if (!shownDone(VoucherLocks::mayDelete(date))) return;
    if (msgBox(QStringLiteral("Are You sure to delete this Voucher"), MsgButtons::YesNo) != Answer::Yes)
        return;
    const QString code = m_code->text().trimmed();
    if (!shownDone(deleteJournal(code, m_loadedTc, date, QDate::currentDate()))) return;
    if (m_fromLedger) {
        closeForm();
        return;
    }
    blankLoad();
    setStatus(QStringLiteral("Voucher No. ") + code + QStringLiteral(" Deleted"));
}

void CashBankVoucherForm::printOptions()
{
    if (isReceipt())
        showNotices(openReceiptSetting(QStringLiteral("RP"), QStringLiteral("Receipt"),
                                       QStringLiteral("Settings for Receipt..   ")));
    else
        showNotices(openReceiptSetting(QStringLiteral("PP"), QStringLiteral("Payment"),
                                       QStringLiteral("Settings for Payment..   ")));
}

bool CashBankVoucherForm::hasTypedChanges() const
{
    return m_edited && !m_locked;
}

bool CashBankVoucherForm::saveTypedChanges()
{
    const CashBankDraft d = draft();
    const bool saved = runAsking([&](const Answers &answers) {
                           return saveCashBank(d, QDate::currentDate(), nullptr, answers);
                       }).outcome.done;
    if (saved) m_edited = false;
    return saved;
}

} // namespace drav
