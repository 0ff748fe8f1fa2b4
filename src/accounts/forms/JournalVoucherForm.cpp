#include "accounts/forms/JournalVoucherForm.h"

#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "accounts/forms/VoucherFormKit.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "accounts/posting/LockDates.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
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

enum Col { ColSide = 0, ColAccount, ColName, ColDebit, ColCredit };

const QColor kCurrent(200, 0, 200);

} // namespace

JournalVoucherForm::JournalVoucherForm(QWidget *parent) : QWidget(parent)
{
    setUpDocumentForm(this, "vouchr", QStringLiteral("Journal Voucher"), 900, 600);
    m_lineNarr = voucherLineNarration();
    m_askRefNo = settingOn(QStringLiteral("syvprefno"));

    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("tvdate"));
    m_date->setValue(getWorkDate().isValid() ? getWorkDate() : QDate::currentDate());
    m_dayName = new QLabel(this);
    m_dayName->setObjectName(QStringLiteral("Label14"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("tvcode"));
    m_refLabel = new QLabel(QStringLiteral("Ref. No."), this);
    m_refLabel->setObjectName(QStringLiteral("Label5"));
    m_refNo = new QLineEdit(this);
    m_refNo->setObjectName(QStringLiteral("txtrefno"));
    m_refLabel->setVisible(m_askRefNo);
    m_refNo->setVisible(m_askRefNo);
    m_markLabel = new QLabel(QStringLiteral("Unmarked"), this);
    m_markLabel->setObjectName(QStringLiteral("lblmark"));
    head->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 0);
    head->addWidget(m_date, 0, 1);
    head->addWidget(m_dayName, 0, 2);
    head->addWidget(new QLabel(QStringLiteral("Voucher No."), this), 0, 3);
    head->addWidget(m_code, 0, 4);
    head->addWidget(m_refLabel, 0, 5);
    head->addWidget(m_refNo, 0, 6);
    head->addWidget(m_markLabel, 0, 7);
    top->addLayout(head);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_accountEdit = new QLineEdit(m_grid);
    m_accountEdit->setObjectName(QStringLiteral("txedit"));
    m_accountEdit->hide();
    m_amountEdit = gridAmountEditor(m_grid, true);
    top->addWidget(m_grid, 1);

    auto *totals = new QHBoxLayout;
    m_debit = new QLineEdit(this);
    m_debit->setObjectName(QStringLiteral("tdebit"));
    m_credit = new QLineEdit(this);
    m_credit->setObjectName(QStringLiteral("tcredit"));
    for (QLineEdit *t : {m_debit, m_credit}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignRight);
    }
    totals->addWidget(new QLabel(QStringLiteral("Press F9 when done"), this));
    totals->addWidget(new QLabel(QStringLiteral("F4-For Mark"), this));
    totals->addWidget(new QLabel(QStringLiteral("F5-For Unmark"), this));
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total"), this));
    totals->addWidget(m_debit);
    totals->addWidget(m_credit);
    top->addLayout(totals);

    m_narration = new QLineEdit(this);
    m_narration->setObjectName(QStringLiteral("tvpnarr"));
    m_narration->hide();
    top->addWidget(m_narration);

    addHintRow(top, this,
               {"Press F11 for Macros", "Alt+F5-To choose voucher type", " F3 for selecting from old voucher",
                " F6 for deleting an entry in voucher", " F2 for ledger of account"});

    m_ok = formButton(this, "okbt", QStringLiteral("&Ok"));
    m_print = formButton(this, "cmdprint", QStringLiteral("&Save && Print"));
    m_cancel = formButton(this, "cancbt", QStringLiteral("&Cancel"));
    m_delete = formButton(this, "cmddel", QStringLiteral("&Delete"));
    m_exit = formButton(this, "exitcomm", QStringLiteral("Exit"));
    addButtonRow(top, {m_ok, m_print, m_cancel, m_delete, m_exit});
    // Save & Print is open exactly when Ok is.
    m_ok->installEventFilter(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statuslabel"));
    top->addWidget(m_status);

    setTabOrder(m_date, m_code);
    setTabOrder(m_code, m_refNo);
    setTabOrder(m_refNo, m_grid);

    connect(m_ok, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_print, &QPushButton::clicked, this, [this] { save(true); });
    connect(m_cancel, &QPushButton::clicked, this, &JournalVoucherForm::cancelEdit);
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteVoucher(); }); });
    connect(m_exit, &QPushButton::clicked, this, &JournalVoucherForm::closeForm);
    FieldCheck::setCausesValidation(m_cancel, false);
    FieldCheck::setCausesValidation(m_exit, false);

    m_date->onValidate([this] { return checkDate(); });
    FieldCheck::install(m_code, [this] { return checkCode(); });
    FieldCheck::install(m_refNo, [this] {
        const QString ref = m_refNo->text().trimmed();
        if (ref.isEmpty()) return true;
        if (!refNoUsedElsewhere(ref, m_tc, m_code->text())) return true;
        msgBox(QStringLiteral("This Refrence Number already used"));
        return false;
    });

    m_grid->setCommitHandler(
        [this](int row, int col, QWidget *editor) { return commitCell(row, col, editor); });
    connect(m_grid, &Grid::cellEdited, this, &JournalVoucherForm::afterCommit);
    connect(m_grid, &Grid::keyPress, this, &JournalVoucherForm::gridKey);
    connect(m_grid, &Grid::dblClick, this, [this] {
        if (m_grid->col() == ColAccount)
            editAccount(32);
        else if (m_grid->col() == ColDebit || m_grid->col() == ColCredit)
            editAmount(32);
    });
    connect(m_grid, &Grid::leaveCell, this, [this] {
        if (m_grid->row() > 0) m_grid->setCellBackColor(Qt::white);
    });
    connect(m_grid, &Grid::enterCell, this, [this] {
        if (m_grid->row() > 0) m_grid->setCellBackColor(kCurrent);
    });

    new FormKeys(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    gridLoad();
    blankLoad();
}

const JournalLine *JournalVoucherForm::lineAt(int row) const
{
    const auto it = m_lines.constFind(row);
    return it == m_lines.constEnd() ? nullptr : &*it;
}

JournalLine &JournalVoucherForm::lineOf(int row)
{
    return m_lines[row];
}

void JournalVoucherForm::setStatus(const QString &text)
{
    m_status->setText(text);
}

void JournalVoucherForm::gridLoad()
{
    m_grid->cancelEdit();
    m_grid->setRedraw(false);
    m_grid->clearCells();
    m_grid->setCols(5);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setRows(2);
    const QStringList captions{"D/C", "Account", "Name", "Debit", "Credit"};
    const int widths[] = {500, 1500, 4000, 1600, 1600};
    for (int c = 0; c < 5; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColAlignment(ColDebit, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setColAlignment(ColCredit, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setRedraw(true);
    m_grid->setCurrent(1, ColSide);
}

void JournalVoucherForm::blankLoad()
{
    m_dayName->clear();
    m_isNew = true;
    m_validateCode = true;
    gridLoad();
    m_code->setEnabled(true);
    m_code->clear();
    m_date->setEnabled(true);
    m_debit->clear();
    m_credit->clear();
    m_narration->clear();
    m_narration->hide();
    m_refNo->clear();
    setMark(MarkStatus::None);
    m_lines.clear();
    m_locked = false;
    m_edited = false;
    m_oldType.clear();
    setEntryEnabled(true);
    m_delete->hide();
    m_delete->setEnabled(true);
    m_ok->setEnabled(true);
    m_grid->setEnabled(true);
    setFocusIfEnabled(m_date);
}

void JournalVoucherForm::setEntryEnabled(bool on)
{
    for (QLineEdit *e : {m_code, m_narration, m_refNo})
        e->setEnabled(on);
    m_date->setEnabled(on);
}

void JournalVoucherForm::setMark(MarkStatus mark)
{
    m_mark = mark;
    m_markLabel->setText(mark == MarkStatus::Marked ? QStringLiteral("Marked") : QStringLiteral("Unmarked"));
}

void JournalVoucherForm::proposeCode()
{
    if (!m_code->text().trimmed().isEmpty() || !m_isNew) return;
    const NewVoucherCode proposed = newVoucherCode(m_tc, m_date->value().date());
    showNotices(Outcome{true, proposed.notices, {}});
    m_code->setText(proposed.code);
    setStatus(QStringLiteral("Adding  New  Voucher No.") + m_code->text());
}

bool JournalVoucherForm::checkDate()
{
    if (m_date->tag() == QLatin1String("V") || !m_date->isEnabled()) return true;
    const QDate d = m_date->value().date();
    if (!d.isValid() || d < QDate(1900, 1, 1) || d > QDate(2099, 1, 1)) {
        msgBox(QStringLiteral("Date can be between 01/01/1900 to 01/01/2099"));
        m_ok->setEnabled(false);
        m_delete->setEnabled(false);
        m_grid->setEnabled(false);
        return true;
    }
    m_dayName->setText(QLocale::c().dayName(d.dayOfWeek(), QLocale::ShortFormat));
    const QDate work = getWorkDate().isValid() ? getWorkDate() : QDate::currentDate();
    if (m_isNew && d > work &&
        msgBox(QStringLiteral("You are entering data in forward date. Are you sure"), MsgButtons::YesNo) !=
            Answer::Yes)
        return false;
    return true;
}

bool JournalVoucherForm::checkCode()
{
    const QString code = m_code->text().trimmed();
    if (m_validateCode) {
        switch (voucherCodeUse(code, m_tc)) {
        case CodeUse::Own:
            if (msgBox(QStringLiteral("This voucher already exist. Do you want to view voucher"),
                       MsgButtons::YesNo) != Answer::Yes)
                return false;
            QTimer::singleShot(0, this, [this, code] { guarded([&] { loadSaved(code); }); });
            return true;
        case CodeUse::Other:
            // Another kind of voucher holds the number: it is neither shown nor replaced here.
            msgBox(QStringLiteral("This voucher number is used by another kind of voucher"));
            return false;
        case CodeUse::Free:
            break;
        }
    } else if (!m_isNew) {
        return true;
    }
    QTimer::singleShot(0, this, &JournalVoucherForm::takeCode);
    return true;
}

void JournalVoucherForm::takeCode()
{
    m_code->setEnabled(false);
    m_date->setEnabled(false);
    m_grid->setCurrent(1, ColSide);
    m_grid->setFocus();
}

void JournalVoucherForm::pickVoucher(bool ofTheDay)
{
    const LookupResult r =
        showLookup(voucherPickerRequest(m_tc, ofTheDay ? m_date->value().date() : QDate()));
    // Leaving the list changes nothing.
    if (r.escaped || r.code.trimmed().isEmpty()) return;
    m_validateCode = false;
    m_isNew = false;
    loadSaved(r.code.trimmed());
}

void JournalVoucherForm::openSaved(const QString &vno)
{
    if (vno.trimmed().isEmpty()) return;
    m_fromLedger = true;
    loadSaved(vno.trimmed());
}

bool JournalVoucherForm::loadSaved(const QString &vno)
{
    const LoadedVoucher v = loadVoucher(vno, m_tc);
    if (!v.found) {
        msgBox(QStringLiteral("Sorry no such voucher exist"));
        if (m_fromLedger) closeForm();
        return false;
    }
    blankLoad();
    m_isNew = false;
    m_validateCode = false;
    setStatus(QStringLiteral("Editing Old Voucher No. ") + v.vcode);
    m_grid->setRows(int(v.lines.size()) + 1);
    double debit = 0, credit = 0;
    for (int i = 0; i < v.lines.size(); ++i) {
        const JournalLine &jl = v.lines[i];
        const int row = i + 1;
        const bool isDebit = jl.line.drCr == QLatin1String("D");
        m_grid->setTextMatrix(row, ColSide, jl.line.drCr);
        m_grid->setTextMatrix(row, ColAccount, jl.line.acode.trimmed());
        m_grid->setTextMatrix(
            row, ColName,
            getCodeField(jl.line.acode, QStringLiteral("client"), QStringLiteral("name")).trimmed());
        m_grid->setTextMatrix(row, isDebit ? ColDebit : ColCredit, plainAmount(jl.line.amt));
        (isDebit ? debit : credit) += jl.line.amt;
        m_lines.insert(row, jl);
    }
    m_debit->setText(voucherAmount(debit));
    m_credit->setText(voucherAmount(credit));
    m_code->setText(v.vcode.trimmed());
    m_date->setValue(v.date);
    if (!m_lineNarr) m_narration->setText(v.narration);
    if (m_askRefNo) m_refNo->setText(v.billNo.trimmed());
    // The loaded voucher's own status and type stand until F4, F5 or Alt+F5 change them.
    setMark(markStatusOf(v.active));
    m_oldType = v.voucherType.trimmed();
    m_newType.clear();
    m_code->setEnabled(false);
    m_ok->setEnabled(true);
    m_delete->show();
    if (!chkLockDates(QDateTime(v.date, QTime(0, 0)))) {
        m_ok->setEnabled(false);
        m_delete->setEnabled(false);
        m_date->setEnabled(false);
        msgBox(VoucherLocks::lockDatesMessage());
    }
    m_locked = VoucherLocks::screenLocked(v.date, QDate::currentDate());
    m_dayName->setText(QLocale::c().dayName(v.date.dayOfWeek(), QLocale::LongFormat));
    m_date->setEnabled(false);
    lockScreen();
    m_grid->setCurrent(1, ColSide);
    setFocusIfEnabled(m_grid);
    return true;
}

void JournalVoucherForm::lockScreen()
{
    if (!m_locked) return;
    setEntryEnabled(false);
    m_delete->setEnabled(false);
    m_ok->setEnabled(false);
}

bool JournalVoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ok && event->type() == QEvent::EnabledChange) m_print->setEnabled(m_ok->isEnabled());
    if (event->type() == QEvent::FocusIn && watched == m_code) guarded([this] { proposeCode(); });
    if (watched == m_narration && event->type() == QEvent::FocusOut && !m_inMacro &&
        m_narration->isVisible()) {
        // The narration is the last entry: Ok follows.
        QTimer::singleShot(0, this, [this] {
            if (m_inMacro) return;
            m_narration->hide();
            if (!m_locked) m_ok->setEnabled(true);
            setFocusIfEnabled(m_ok);
        });
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool alt = k->modifiers() & Qt::AltModifier;
    switch (k->key()) {
    case Qt::Key_F2:
        // The ledger of the account of the grid's row.
        if (watched == m_grid && !m_grid->activeEditor()) {
            if (m_grid->row() > 0 && (m_grid->col() == ColAccount || m_grid->col() == ColName))
                openAccountLedger(m_grid->textMatrix(m_grid->row(), ColAccount));
            return true;
        }
        break;
    case Qt::Key_F6:
        if (watched == m_grid && m_grid->row() > 0) {
            if (msgBox(QStringLiteral("Are you sure you want to delete the entry ") +
                           m_grid->textMatrix(m_grid->row(), ColAccount) + QStringLiteral(" for  ") +
                           m_grid->textMatrix(m_grid->row(), ColName),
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
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && box->text() == m_code->text()) return true;
        m_date->setTag(QStringLiteral("V"));
        pickVoucher(false);
        m_date->setTag(QString());
        return true;
    }
    case Qt::Key_F9:
        showNarration();
        return true;
    case Qt::Key_F4:
        setMark(MarkStatus::Marked);
        return true;
    case Qt::Key_F5:
        if (alt)
            chooseType();
        else
            setMark(MarkStatus::Unmarked);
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

void JournalVoucherForm::chooseType()
{
    if (const auto chosen = chooseVoucherType(m_tc, m_newType.isEmpty() ? m_oldType : m_newType, this))
        m_newType = *chosen;
}

void JournalVoucherForm::showNarration()
{
    const DraftTotals t = updateTotals();
    if (t.credit > 0 && std::llround(t.credit * 100) == std::llround(t.debit * 100) && !m_locked) {
        m_ok->setEnabled(true);
        if (m_lineNarr) {
            setFocusIfEnabled(m_ok);
        } else {
            m_narration->show();
            setFocusIfEnabled(m_narration);
        }
    } else {
        m_ok->setEnabled(false);
    }
}

void JournalVoucherForm::closeForm()
{
    closeDocumentForm(this);
}

void JournalVoucherForm::gridKey(int keyAscii)
{
    const int row = m_grid->row(), col = m_grid->col();
    if (row < 1 || m_locked || keyAscii == 27) return;
    if (col == ColSide) {
        const QString typed = QString(QChar(keyAscii)).toUpper();
        if (typed == QLatin1String("D") || typed == QLatin1String("C"))
            setSide(typed);
        else if (keyAscii == 13) {
            const QString cell = m_grid->textMatrix(row, ColSide).trimmed().toUpper();
            if (cell == QLatin1String("D") || cell == QLatin1String("C")) setSide(cell);
        }
    } else if (col == ColAccount) {
        editAccount(keyAscii);
    } else if (col == ColDebit || col == ColCredit) {
        editAmount(keyAscii);
    }
}

double JournalVoucherForm::balancingAmount(const QString &side) const
{
    const double d = toNumber(m_debit->text()), c = toNumber(m_credit->text());
    if (side == QLatin1String("D")) return c > d ? c - d : 0;
    return d > c ? d - c : 0;
}

void JournalVoucherForm::setSide(const QString &side)
{
    const int row = m_grid->row();
    updateTotals();
    m_grid->setTextMatrix(row, ColSide, side);
    const int mine = side == QLatin1String("D") ? ColDebit : ColCredit;
    const int other = side == QLatin1String("D") ? ColCredit : ColDebit;
    if (m_grid->textMatrix(row, mine).trimmed().isEmpty())
        m_grid->setTextMatrix(row, mine, m_grid->textMatrix(row, other));
    // The proposal balances the voucher without the row's own old amount.
    if (m_grid->textMatrix(row, mine).trimmed().isEmpty())
        m_grid->setTextMatrix(row, mine, plainAmount(balancingAmount(side)));
    m_grid->setTextMatrix(row, other, QString());
    JournalLine &jl = lineOf(row);
    jl.line.drCr = side;
    m_edited = true;
    m_grid->setCellBackColor(row, ColSide, Qt::white);
    m_grid->setCurrent(row, ColAccount);
    editAccount(0);
}

void JournalVoucherForm::editAccount(int keyAscii)
{
    const int row = m_grid->row();
    if (m_locked || m_grid->textMatrix(row, ColSide).trimmed().isEmpty()) return;
    const QString cell = m_grid->textMatrix(row, ColAccount);
    m_grid->startEdit(m_accountEdit, keyAscii);
    m_accountEdit->setText(keyAscii > 32 ? cell.trimmed() + QChar(keyAscii) : cell.trimmed());
    m_accountEdit->setCursorPosition(int(m_accountEdit->text().size()));
}

void JournalVoucherForm::editAmount(int keyAscii)
{
    const int row = m_grid->row(), col = m_grid->col();
    if (m_locked || m_grid->textMatrix(row, ColSide).trimmed().isEmpty() ||
        m_grid->textMatrix(row, ColAccount).trimmed().isEmpty())
        return;
    const bool debitLine = m_grid->textMatrix(row, ColSide).trimmed().toUpper() == QLatin1String("D");
    if ((col == ColDebit) != debitLine) return;
    const QString cell = m_grid->textMatrix(row, col);
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    m_grid->startEdit(m_amountEdit, digit ? keyAscii : 13);
    m_amountEdit->setText(digit ? QString(QChar(keyAscii)) : cell.trimmed());
    m_amountEdit->setCursorPosition(int(m_amountEdit->text().size()));
}

bool JournalVoucherForm::commitCell(int row, int col, QWidget *editor)
{
    if (editor == m_accountEdit) {
        m_typedAccount = m_accountEdit->text().trimmed();
        return true; // the account is looked up once the editor is closed
    }
    if (editor == m_amountEdit) {
        // A cleared amount is 0.
        m_grid->setTextMatrix(row, col, plainAmount(toNumber(m_amountEdit->text())));
        m_edited = true;
    }
    return true;
}

void JournalVoucherForm::afterCommit(int row, int col)
{
    if (col == ColAccount)
        accountChosen(row);
    else if (col == ColDebit || col == ColCredit)
        amountEntered(row, col);
}

void JournalVoucherForm::accountChosen(int row)
{
    const LookupRequest req = ledgerLookupRequest(m_typedAccount, this);
    const LookupResult r = showLookup(req);
    if (r.code.trimmed().isEmpty()) {
        // Leaving the list keeps the row's account as it was.
        m_grid->setCurrent(row, ColAccount);
        m_grid->setFocus();
        return;
    }
    const QString code = r.code.trimmed();
    m_grid->setTextMatrix(row, ColAccount, code);
    m_grid->setTextMatrix(row, ColName,
                          ledgerNameCell(toText(lookupField(r.values, QStringLiteral("name"))),
                                         lookupField(r.values, QStringLiteral("balance"))));
    JournalLine &jl = lineOf(row);
    jl.line.acode = code;
    jl.line.grp = toText(lookupField(r.values, QStringLiteral("grp")));
    jl.line.drCr = m_grid->textMatrix(row, ColSide).trimmed().toUpper();
    const bool billWise = isBillAdjust(code);
    if (billWise != jl.billWise) jl.shares.reset();
    jl.billWise = billWise;
    if (isTradeLedger(toText(lookupField(r.values, QStringLiteral("sgrp"))))) {
        const QString answer = pickVfit(
            jl.line.staxCategory, QStringLiteral("STAX"), QStringLiteral("Tax category for ") + jl.line.drCr,
            QStringLiteral("CODE"), QStringLiteral("SELECT * FROM STAX"), jl.line.vfit);
        const QStringList parts = answer.split(QLatin1Char('`'));
        jl.line.staxCategory = parts.value(0);
        jl.line.vfit = parts.value(1);
    }
    m_edited = true;
    updateTotals();
    const int amountCol = jl.line.drCr == QLatin1String("D") ? ColDebit : ColCredit;
    jl.line.amt = toNumber(m_grid->textMatrix(row, amountCol));
    m_grid->setCurrent(row, amountCol);
    m_grid->setFocus();
}

void JournalVoucherForm::amountEntered(int row, int col)
{
    JournalLine &jl = lineOf(row);
    jl.line.amt = toNumber(m_grid->textMatrix(row, col));
    if (jl.billWise) {
        AdjustRequest req;
        req.acode = jl.line.acode;
        req.total = jl.line.amt;
        req.kind = jl.line.drCr == QLatin1String("C") ? AdjustKind::Receipt : AdjustKind::Payment;
        req.vcode = m_code->text().trimmed();
        req.newEntry = m_isNew;
        jl.shares = showBillAdjust(req, this);
        if (!jl.shares) {
            // A cancelled adjustment leaves nothing to post on the line.
            jl.line.amt = 0;
            m_grid->setTextMatrix(row, col, QStringLiteral("0"));
        }
    }
    const DraftTotals t = updateTotals();
    const bool balanced = t.credit > 0 && std::llround(t.credit * 100) == std::llround(t.debit * 100);
    const bool lastRow = row == m_grid->rows() - 1;
    if (balanced) {
        m_ok->setEnabled(true);
        if (m_lineNarr) {
            lineNarration(row);
            setFocusIfEnabled(m_ok);
        } else if (lastRow) {
            m_narration->show();
            setFocusIfEnabled(m_narration);
        } else {
            m_grid->setCurrent(row + 1, ColSide);
            m_grid->setFocus();
        }
        return;
    }
    if (m_lineNarr) lineNarration(row);
    if (lastRow) m_grid->insertRowAt();
    m_grid->setCurrent(row + 1, ColSide);
    // The side that balances is proposed on a fresh row only: a row with a line keeps its own side.
    if (!m_lines.contains(row + 1))
        m_grid->setTextMatrix(row + 1, ColSide,
                              t.credit < t.debit ? QStringLiteral("C") : QStringLiteral("D"));
    m_grid->setFocus();
}

void JournalVoucherForm::lineNarration(int row)
{
    Voucher &line = lineOf(row).line;
    ChequeDetailsDialog dialog(line,
                               {.cashTransaction = true,
                                .vcode = m_code->text().trimmed(),
                                .previousNarration = m_previousNarration},
                               this);
    showModal(&dialog);
    if (!line.desc.trimmed().isEmpty()) m_previousNarration = line.desc;
}

DraftTotals JournalVoucherForm::updateTotals()
{
    DraftTotals t;
    for (int row = 1; row < m_grid->rows(); ++row) {
        const double d = toNumber(m_grid->textMatrix(row, ColDebit));
        const double c = toNumber(m_grid->textMatrix(row, ColCredit));
        if (d > 0) t.debit += d;
        if (c > 0) t.credit += c;
    }
    m_debit->setText(voucherAmount(t.debit));
    m_credit->setText(voucherAmount(t.credit));
    if (!m_locked) m_ok->setEnabled(std::llround(t.credit * 100) == std::llround(t.debit * 100));
    return t;
}

void JournalVoucherForm::deleteEntry()
{
    const int row = m_grid->row();
    for (int c = 0; c < 5; ++c) {
        m_grid->setTextMatrix(row, c, QString());
        m_grid->setCellBackColor(row, c, Qt::red);
    }
    m_lines.remove(row);
    m_edited = true;
    updateTotals();
    if (row < m_grid->rows() - 1) m_grid->setCurrent(row + 1, ColSide);
}

JournalDraft JournalVoucherForm::draft() const
{
    JournalDraft d;
    d.tc = m_tc;
    d.vcode = m_code->text().trimmed();
    d.date = m_date->value().date();
    d.narration = m_narration->text();
    d.refNo = m_refNo->text();
    d.isNew = m_isNew;
    d.askRefNo = m_askRefNo;
    d.lineNarration = m_lineNarr;
    d.mark = m_mark;
    d.voucherType = m_newType;
    for (auto it = m_lines.constBegin(); it != m_lines.constEnd(); ++it) {
        JournalLine jl = it.value();
        if (jl.line.acode.trimmed().isEmpty() && jl.line.amt == 0) continue;
        d.lines << jl;
    }
    return d;
}

void JournalVoucherForm::save(bool print)
{
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return;
    if (!m_ok->isEnabled()) {
        msgBox(QStringLiteral("Cannot save"));
        return;
    }
    const VoucherSave result = saveJournal(draft(), QDate::currentDate());
    if (!shownDone(result.outcome)) return;
    const QString &saved = *result.vcode;
    const QString text = QStringLiteral(" Voucher No. ") + saved + QStringLiteral(" Saved Succesfully");
    if (print) printVoucherDoc(saved, false);
    if (m_fromLedger) {
        closeForm();
        return;
    }
    blankLoad();
    setStatus(text);
}

void JournalVoucherForm::cancelEdit()
{
    const QString text =
        QStringLiteral(" Editing Of Voucher No. ") + m_code->text() + QStringLiteral(" Cancelled");
    if (m_fromLedger) {
        closeForm();
        return;
    }
    blankLoad();
    setStatus(text);
}

void JournalVoucherForm::deleteVoucher()
{
    const QDate date = m_date->value().date();
    if (!shownDone(VoucherLocks::mayDelete(date))) return;
    if (msgBox(QStringLiteral("Are You sure to delete this Voucher"), MsgButtons::YesNo) != Answer::Yes)
        return;
    const QString code = m_code->text().trimmed();
    if (!shownDone(deleteJournal(code, m_tc, date, QDate::currentDate()))) return;
    if (m_fromLedger) {
        closeForm();
        return;
    }
    blankLoad();
    setStatus(QStringLiteral("Voucher No. ") + code + QStringLiteral(" Deleted"));
}

bool JournalVoucherForm::hasTypedChanges() const
{
    return m_edited && !m_locked;
}

bool JournalVoucherForm::saveTypedChanges()
{
    const bool saved = shownDone(saveJournal(draft(), QDate::currentDate()).outcome);
    if (saved) m_edited = false;
    return saved;
}

} // namespace drav
