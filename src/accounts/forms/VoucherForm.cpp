#include "accounts/forms/VoucherForm.h"

#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "accounts/forms/VoucherFormKit.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "accounts/posting/LockDates.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/AccountSettings.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/VfitDialog.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveCommand.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace drav {

namespace {

const QColor kCurrent(200, 0, 200);

} // namespace

VoucherForm::VoucherForm(const VoucherFormStyle &style, int accountCol, int nameCol, QWidget *parent)
    : QWidget(parent), m_style(style), m_accountCol(accountCol), m_nameCol(nameCol)
{
    setUpDocumentForm(this, style.name, style.caption, 900, 600);
    m_lineNarr = voucherLineNarration();
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("tvdate"));
    m_dayName = formLabel(this, "Label14");
    m_code = formBox(this, "tvcode");
    m_markLabel = formLabel(this, style.markName, QStringLiteral("Unmarked"));
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_accountEdit = formBox(m_grid, "txedit");
    m_accountEdit->hide();
    m_amountEdit = gridAmountEditor(m_grid, style.negativeAmounts);
    m_narration = formBox(this, "tvpnarr");
    // The number and the narration go into every line of the voucher.
    fitToColumn(m_code, QStringLiteral("accounts"), QStringLiteral("vcode"));
    fitToColumn(m_narration, QStringLiteral("accounts"), QStringLiteral("narr"), QStringLiteral("Narration"));
    m_ok = formButton(this, "okbt", QStringLiteral("&Ok"));
    m_print = formButton(this, "cmdprint", style.printCaption);
    m_cancel = formButton(this, "cancbt", QStringLiteral("&Cancel"));
    m_delete = formButton(this, style.deleteName, QStringLiteral("&Delete"));
    m_exit = formButton(this, "exitcomm", QStringLiteral("Exit"));
    m_status = formLabel(this, "statuslabel");

    // Ok, with the save keys of the document windows: a key that did nothing would leave the next
    // voucher's keys to go on into this one. F11 in the narration is a macro's where macros are made.
    (new SaveCommand(this, m_ok, [this] { return save(false); }))
        ->addKey(QKeySequence(Qt::Key_F8))
        .addKey(QKeySequence(Qt::Key_F11));
    new SaveCommand(this, m_print, [this] { return save(true); });
    connect(m_cancel, &QPushButton::clicked, this, &VoucherForm::cancelEdit);
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteVoucher(); }); });
    connect(m_exit, &QPushButton::clicked, this, &VoucherForm::closeForm);
    for (QPushButton *b : {m_cancel, m_exit})
        FieldCheck::setCausesValidation(b, false);
    m_date->onValidate([this] { return checkDate(); });
    FieldCheck::install(m_code, [this] { return checkCode(); });

    m_grid->setCommitHandler(
        [this](int row, int col, QWidget *editor) { return commitCell(row, col, editor); });
    connect(m_grid, &Grid::cellEdited, this, [this](int row, int col) {
        afterCommit(row, col);
        runPanelKey();
    });
    connect(m_grid, &Grid::keyPress, this, [this](int keyAscii) { gridKey(keyAscii); });
    connect(m_grid, &Grid::leaveCell, this, [this] {
        if (m_grid->row() > 0) m_grid->setCellBackColor(Qt::white);
    });
    connect(m_grid, &Grid::enterCell, this, [this] {
        if (m_grid->row() > 0) m_grid->setCellBackColor(kCurrent);
        enteredCell();
    });
}

QVBoxLayout *VoucherForm::layOutHead(const std::function<void(QGridLayout *)> &fillHead)
{
    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    addCells(head, 0, 0, {caption("Date"), m_date, m_dayName});
    fillHead(head);
    top->addLayout(head);
    top->addWidget(m_grid, 1);
    return top;
}

void VoucherForm::addCells(QGridLayout *head, int row, int col, std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets) {
        if (w) head->addWidget(w, row, col);
        ++col;
    }
}

QLabel *VoucherForm::caption(const char *text)
{
    return new QLabel(QString::fromLatin1(text), this);
}

void VoucherForm::finishSetUp()
{
    new FormKeys(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    blankLoad();
}

const JournalLine *VoucherForm::lineAt(int row) const
{
    const auto it = m_lines.constFind(row);
    return it == m_lines.constEnd() ? nullptr : &*it;
}

void VoucherForm::setStatus(const QString &text)
{
    m_status->setText(text);
}

void VoucherForm::setMark(MarkStatus mark)
{
    m_mark = mark;
    m_markLabel->setText(mark == MarkStatus::Marked ? QStringLiteral("Marked") : QStringLiteral("Unmarked"));
}

void VoucherForm::setUpGrid(const QStringList &captions, const QList<int> &widths,
                            const QList<int> &amountCols, int firstCol)
{
    m_grid->cancelEdit();
    m_grid->setRedraw(false);
    m_grid->clearCells();
    m_grid->setCols(int(captions.size()));
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setRows(2);
    for (int c = 0; c < captions.size(); ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths.value(c));
    }
    for (int c : amountCols)
        m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setRedraw(true);
    m_firstCol = firstCol;
    m_grid->setCurrent(1, firstCol);
}

void VoucherForm::resetVoucher()
{
    m_dayName->clear();
    m_locked = false;
    m_lockDated = false;
    m_isNew = true;
    m_validateCode = true;
    setEntryEnabled(true);
    m_ok->setEnabled(true);
    m_print->setEnabled(true);
    m_delete->setEnabled(true);
    m_delete->hide();
    m_narration->clear();
    m_code->clear();
    m_proposedCode.clear();
    m_codeProposalFailed = false;
    setMark(MarkStatus::None);
    m_lines.clear();
    m_panelKey.reset();
    m_edited = false;
    m_oldType.clear();
}

void VoucherForm::proposeCode()
{
    if (!m_code->text().trimmed().isEmpty() || !m_isNew || m_codeProposalFailed) return;
    // A number that cannot be proposed (every series used up) is told once, not each time its message gives
    // the keyboard back to the empty box, so the window can still be left.
    m_codeProposalFailed = true;
    const NewVoucherCode proposed = newVoucherCode(voucherTc(), m_date->value().date());
    m_codeProposalFailed = false;
    showNotices(Outcome{true, proposed.notices, {}});
    m_code->setText(proposed.code);
    m_proposedCode = proposed.code.trimmed();
    m_proposedFor = m_date->value().date();
    setStatus(QStringLiteral("Adding  New  Voucher No.") + m_code->text());
}

bool VoucherForm::checkDate()
{
    if (m_date->tag() == QLatin1String("V") || !m_date->isEnabled()) return true;
    const QDate d = m_date->value().date();
    if (!d.isValid() || d < QDate(1900, 1, 1) || d > QDate(2099, 1, 1)) {
        msgBox(QStringLiteral("Date can be between 01/01/1900 to 01/01/2099"));
        m_ok->setEnabled(false);
        m_print->setEnabled(false);
        m_delete->setEnabled(false);
        if (m_style.badDateStopsGrid) m_grid->setEnabled(false);
        return true;
    }
    const auto showDay = [&](QLocale::FormatType format) {
        m_dayName->setText(QLocale::c().dayName(d.dayOfWeek(), format));
    };
    if (m_style.shortDayName) showDay(QLocale::ShortFormat);
    const QDate work = getWorkDate().isValid() ? getWorkDate() : QDate::currentDate();
    if (m_isNew && d > work &&
        msgBox(QStringLiteral("You are entering data in forward date. Are you sure"), MsgButtons::YesNo,
               Answer::Yes) != Answer::Yes)
        return false;
    if (!m_style.shortDayName) showDay(QLocale::LongFormat);
    // A number the window proposed for another day gives way: the number box proposes one for this day.
    if (m_isNew && !m_code->isModified() && !m_proposedCode.isEmpty() && d != m_proposedFor &&
        m_code->text().trimmed().compare(m_proposedCode, Qt::CaseInsensitive) == 0)
        m_code->clear();
    return true;
}

std::optional<bool> VoucherForm::answerTakenCode(CodeUse use, const QString &code)
{
    // The number the window proposed, left untyped, is still a proposal: one another PC has posted meanwhile
    // gives way to the next free one, and the voucher being keyed stays.
    if (use != CodeUse::Free && m_isNew && !m_code->isModified() && !m_proposedCode.isEmpty() &&
        code.compare(m_proposedCode, Qt::CaseInsensitive) == 0) {
        m_code->clear();
        proposeCode();
        if (m_code->text().trimmed().compare(code, Qt::CaseInsensitive) != 0) return std::nullopt;
    }
    switch (use) {
    case CodeUse::Own:
        if (msgBox(QStringLiteral("This voucher already exist. Do you want to view voucher"),
                   MsgButtons::YesNo, Answer::Yes) != Answer::Yes)
            return false;
        // Shown inside the answer: the keyboard goes to the shown voucher before any later key.
        loadSaved(code);
        return true;
    case CodeUse::Other:
        // Another kind of voucher holds the number: it is neither shown nor replaced here.
        msgBox(QStringLiteral("This voucher number is used by another kind of voucher"));
        return false;
    case CodeUse::Free:
        break;
    }
    return std::nullopt;
}

void VoucherForm::pickVoucher(bool ofTheDay)
{
    const QList<TxCode> tcs = pickerTcs();
    const QDate day = ofTheDay ? m_date->value().date() : QDate();
    const LookupResult r =
        showLookup(tcs.size() == 1 ? voucherPickerRequest(tcs.first(), day) : voucherPickerRequest(tcs, day));
    // Leaving the list changes nothing.
    if (r.escaped || r.code.trimmed().isEmpty()) return;
    loadPicked(r.code.trimmed());
}

void VoucherForm::chooseType()
{
    if (const auto chosen = chooseVoucherType(voucherTc(), m_newType.isEmpty() ? m_oldType : m_newType, this))
        m_newType = *chosen;
}

void VoucherForm::openSaved(const QString &vno)
{
    if (vno.trimmed().isEmpty()) return;
    m_fromLedger = true;
    loadSaved(vno.trimmed());
}

bool VoucherForm::foundOrTold(bool found)
{
    if (found) return true;
    msgBox(QStringLiteral("Sorry no such voucher exist"));
    if (m_fromLedger) closeForm();
    return false;
}

void VoucherForm::showLoadedLine(int row, const JournalLine &jl)
{
    m_grid->setTextMatrix(row, m_accountCol, jl.line.acode.trimmed());
    m_grid->setTextMatrix(
        row, m_nameCol,
        getCodeField(jl.line.acode, QStringLiteral("client"), QStringLiteral("name")).trimmed());
    m_lines.insert(row, jl);
}

void VoucherForm::showLoaded(const QDate &date, const QString &active, const QString &voucherType)
{
    // The loaded voucher's own status and type stand until F4, F5 or Alt+F5 change them.
    setMark(markStatusOf(active));
    m_oldType = voucherType.trimmed();
    m_newType.clear();
    m_code->setEnabled(false);
    m_delete->show();
    if (!chkLockDates(QDateTime(date, QTime(0, 0)))) {
        m_lockDated = true;
        m_ok->setEnabled(false);
        m_print->setEnabled(false);
        m_delete->setEnabled(false);
        msgBox(VoucherLocks::lockDatesMessage(mainConn()));
    }
    m_locked = VoucherLocks::screenLocked(date, QDate::currentDate());
    m_dayName->setText(QLocale::c().dayName(date.dayOfWeek(), QLocale::LongFormat));
    if (m_locked) {
        setEntryEnabled(false);
        m_ok->setEnabled(false);
        m_print->setEnabled(false);
        m_delete->setEnabled(false);
    }
}

bool VoucherForm::takeOpenCellForSave()
{
    QWidget *editor = m_grid->activeEditor();
    if (!editor) return true;
    const QScopedValueRollback<bool> forSave(m_takingForSave, true);
    // The key that saves never also chooses a ledger nobody saw.
    const PickListsClosed noLists;
    m_cellRefused = false;
    return FieldCheck::run(editor) && m_grid->commitEdit() && !std::exchange(m_cellRefused, false);
}

bool VoucherForm::refuseTypedAccountForSave(int row)
{
    if (!m_takingForSave || m_typedAccount.isEmpty()) return false;
    // The look-up has said "Value not found": the code typed waits in its editor for the clerk to mend.
    m_cellRefused = true;
    m_grid->setCurrent(row, m_accountCol);
    m_grid->setFocus(Qt::OtherFocusReason);
    editAccountCell(row, 0);
    m_accountEdit->setText(m_typedAccount);
    m_accountEdit->selectAll();
    return true;
}

int VoucherForm::unadjustedRow() const
{
    if (!adjustsBills()) return 0;
    for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
        const JournalLine &jl = it.value();
        const qint64 amount = std::llround(jl.line.amt * 100);
        if (!jl.billWise || jl.line.acode.trimmed().isEmpty() || amount == 0) continue;
        qint64 shared = 0;
        if (jl.shares)
            for (const RefShare &share : *jl.shares)
                shared += std::llround(share.amount * 100);
        if (!jl.shares || shared != amount) return it.key();
    }
    return 0;
}

void VoucherForm::askNarrationOfLine(int row)
{
    if (m_lineNarr && !m_takingForSave) lineNarration(row);
}

bool VoucherForm::readyToSave()
{
    // A line's narration is refused with its own window open on it, before the sweep of the shown boxes.
    return !refuseOverlongNarration();
}

bool VoucherForm::saveTypedChanges()
{
    return SaveCommand::ofButton(m_ok)->run();
}

VoucherSaveAsk VoucherForm::saveAsk() const
{
    return {.window = VoucherWindow::Voucher,
            .tc = voucherTc(),
            .key = m_code->text(),
            .date = m_date->value().date(),
            .isNew = m_isNew,
            .today = QDate::currentDate()};
}

bool VoucherForm::refuseOverlongNarration()
{
    // An older release may have stored a narration longer than the column: a line's own is refused with
    // that line's narration window open on it, the voucher's in its box (the journal shows that only at F9).
    if (m_lineNarr) {
        for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
            // Named as the line's narration window names its box.
            const QString why = overlongWhy(QStringLiteral("accounts"), QStringLiteral("narr"), it->line.desc,
                                            QStringLiteral("Narration"));
            if (why.isEmpty()) continue;
            const int row = it.key();
            msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
            m_grid->setCurrent(row, m_accountCol);
            lineNarration(row);
            m_grid->setFocus(Qt::OtherFocusReason);
            // A save key pressed in the narration's window saves again, the narration mended or not.
            runPanelKey();
            return true;
        }
    }
    if (!overlongWhy(m_narration).isEmpty()) m_narration->show();
    return refuseOverlongBox(this, m_cancel);
}

namespace {

bool dateOutOfRange(const QDate &d)
{
    return !d.isValid() || d < QDate(1900, 1, 1) || d > QDate(2099, 1, 1);
}

} // namespace

QString VoucherForm::ownRefusal() const
{
    if (m_locked) return QStringLiteral("This voucher is locked and cannot be changed.");
    if (!m_ok->isEnabled()) {
        if (m_lockDated) return VoucherLocks::lockDatesMessage(mainConn());
        if (dateOutOfRange(m_date->value().date()))
            return QStringLiteral("Date can be between 01/01/1900 to 01/01/2099");
    }
    if (unadjustedRow() > 0) return QStringLiteral("Please adjust the entire Amount ");
    if (m_ok->isEnabled()) return {};
    return linesRefusal();
}

SaveRefused VoucherForm::judgedRefusal() const
{
    return judgedVoucherRefusal(saveAsk());
}

void VoucherForm::reachPastJudgedRefusal(SaveRefusedBy by)
{
    // A new voucher refused for its date (a lock date another PC set) goes back to its date, which the
    // window greyed once the number was taken: reopened with the number box, where another date typed has a
    // number proposed for it (`checkDate`) and a number the clerk typed stays.
    if (by == SaveRefusedBy::Date && m_isNew && !m_date->isEnabled()) {
        m_code->setEnabled(true);
        m_date->setEnabled(true);
    }
    if (!reachAfterJudgedRefusal(by, m_cancel, m_date)) reachWhatMustChange();
}

void VoucherForm::reachWhatMustChange()
{
    // Nothing typed changes a locked voucher: the keyboard goes to the way out of it.
    if (m_locked || m_lockDated) {
        setFocusIfEnabled(m_cancel);
        return;
    }
    if (dateOutOfRange(m_date->value().date()) && reachBox(m_date)) return;
    if (m_code->text().trimmed().isEmpty() && reachBox(m_code)) return;
    if (!hasLines()) {
        reachFirstLine();
        return;
    }
    // A bill-wise amount a save key took: its cell, where Enter opens its adjustment.
    if (const int row = unadjustedRow()) {
        m_grid->setCurrent(row, amountColOf(row));
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (reachLinesFault()) return;
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool VoucherForm::hasLines() const
{
    for (auto it = m_lines.constBegin(); it != m_lines.constEnd(); ++it)
        if (!it.value().line.acode.trimmed().isEmpty()) return true;
    return false;
}

void VoucherForm::reachFirstLine()
{
    // A grid still closed (its number not yet taken) opens from the head.
    if (!m_grid->isEnabled()) {
        if (!setFocusIfEnabled(m_code)) setFocusIfEnabled(m_date);
        return;
    }
    m_grid->setCurrent(1, m_firstCol);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void VoucherForm::leaveVoucher(const QString &text)
{
    // Saved, cancelled or deleted: nothing typed is left to ask about on the way out.
    m_edited = false;
    if (m_fromLedger) {
        closeForm();
        return;
    }
    blankLoad();
    setStatus(text);
}

void VoucherForm::closeForm()
{
    closeDocumentForm(this);
}

void VoucherForm::cancelEdit()
{
    leaveVoucher(m_style.cancelledPrefix + m_code->text() + QStringLiteral(" Cancelled"));
}

void VoucherForm::deleteVoucher()
{
    const std::optional<TxCode> tc = deletableTc();
    if (!tc) return;
    const QDate date = m_date->value().date();
    if (!shownDone(VoucherLocks::mayDelete(date))) return;
    if (msgBox(QStringLiteral("Are You sure to delete this Voucher"), MsgButtons::YesNo, Answer::No) !=
        Answer::Yes)
        return;
    const QString code = m_code->text().trimmed();
    if (!shownDone(deleteJournal(code, *tc, date, QDate::currentDate()))) return;
    leaveVoucher(QStringLiteral("Voucher No. ") + code + QStringLiteral(" Deleted"));
}

bool VoucherForm::hasTypedChanges() const
{
    return m_edited && !m_locked;
}

void VoucherForm::editAccountCell(int row, int keyAscii)
{
    const QString cell = m_grid->textMatrix(row, m_accountCol).trimmed();
    m_grid->startEdit(m_accountEdit, keyAscii);
    m_accountEdit->setText(keyAscii > 32 ? cell + QChar(keyAscii) : cell);
    // Reached by Enter, the account shown is selected: what is typed replaces it.
    if (keyAscii > 32)
        m_accountEdit->setCursorPosition(int(m_accountEdit->text().size()));
    else
        m_accountEdit->selectAll();
}

void VoucherForm::editAmountCell(int row, int col, int keyAscii)
{
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    const QString cell = m_grid->textMatrix(row, col);
    m_grid->startEdit(m_amountEdit, digit ? keyAscii : 13);
    m_amountEdit->setText(digit ? QString(QChar(keyAscii)) : cell.trimmed());
    if (digit)
        m_amountEdit->setCursorPosition(int(m_amountEdit->text().size()));
    else
        m_amountEdit->selectAll();
}

bool VoucherForm::commitCell(int row, int col, QWidget *editor)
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

std::optional<LookupResult> VoucherForm::lookUpAccount()
{
    const LookupResult r = showLookup(ledgerLookupRequest(m_typedAccount, this));
    if (r.code.trimmed().isEmpty()) return std::nullopt;
    return r;
}

JournalLine &VoucherForm::takeAccount(int row, const LookupResult &r, bool billWise)
{
    const QString code = r.code.trimmed();
    m_grid->setTextMatrix(row, m_accountCol, code);
    m_grid->setTextMatrix(row, m_nameCol,
                          ledgerNameCell(toText(lookupField(r.values, QStringLiteral("name"))),
                                         lookupField(r.values, QStringLiteral("balance"))));
    JournalLine &jl = m_lines[row];
    jl.line.acode = code;
    jl.line.grp = toText(lookupField(r.values, QStringLiteral("grp")));
    if (billWise != jl.billWise) jl.shares.reset();
    jl.billWise = billWise;
    m_edited = true;
    return jl;
}

void VoucherForm::askTaxCategory(JournalLine &jl, const QString &table, const QString &caption,
                                 const QString &keyColumn, const QString &query)
{
    const QStringList parts = pickVfit(jl.line.staxCategory, table, caption, keyColumn, query, jl.line.vfit)
                                  .split(QLatin1Char('`'));
    jl.line.staxCategory = parts.value(0);
    jl.line.vfit = parts.value(1);
}

void VoucherForm::adjustBills(JournalLine &jl, int row, int col, bool receipt)
{
    // A save key took the amount: no panel opens for it, and the save refuses a line left unadjusted.
    if (m_takingForSave) return;
    AdjustRequest req;
    req.acode = jl.line.acode;
    req.total = jl.line.amt;
    req.kind = receipt ? AdjustKind::Receipt : AdjustKind::Payment;
    req.vcode = m_code->text().trimmed();
    req.newEntry = m_isNew;
    jl.shares = showBillAdjust(req, this);
    if (!jl.shares) {
        // A cancelled adjustment leaves nothing to post on the line.
        jl.line.amt = 0;
        m_grid->setTextMatrix(row, col, QStringLiteral("0"));
    }
}

void VoucherForm::askLineNarration(Voucher &line, bool cashTransaction, const QString &kind,
                                   const QString &account)
{
    ChequeDetailsDialog dialog(line,
                               {.cashTransaction = cashTransaction,
                                .transactionType = kind,
                                .accountCode = account,
                                .vcode = m_code->text().trimmed(),
                                .windowKey = [this](const QKeyEvent &k) { return isWindowKey(k); }},
                               this);
    showModal(&dialog);
    if (const auto key = dialog.windowKey()) m_panelKey = key;
}

QPushButton *VoucherForm::saveButtonOfAlt(int key) const
{
    const QKeySequence letter(Qt::ALT | Qt::Key(key));
    for (QPushButton *b : {m_ok, m_print})
        if (b->isVisible() && b->shortcut() == letter) return b;
    return nullptr;
}

bool VoucherForm::isWindowKey(const QKeyEvent &k) const
{
    const Qt::KeyboardModifiers modifiers = k.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier)
        return k.key() == Qt::Key_F8 || k.key() == Qt::Key_F9 || k.key() == Qt::Key_F11;
    return modifiers == Qt::AltModifier && saveButtonOfAlt(k.key());
}

void VoucherForm::runPanelKey()
{
    const std::optional<ChequeDetailsDialog::WindowKey> k = std::exchange(m_panelKey, std::nullopt);
    if (!k) return;
    if (k->modifiers != Qt::AltModifier) {
        if (!SaveCommand::runKey(this, QKeySequence(QKeyCombination(k->modifiers, Qt::Key(k->key)))))
            sharedKey(m_grid, k->key, k->modifiers);
        return;
    }
    // A greyed one says why, as its letter does in the window.
    if (QPushButton *b = saveButtonOfAlt(k->key); b && !refuseGreyedSave(this, b)) b->click();
}

void VoucherForm::deleteEntry()
{
    const int row = m_grid->row();
    for (int c = 0; c < m_grid->cols(); ++c) {
        m_grid->setTextMatrix(row, c, QString());
        m_grid->setCellBackColor(row, c, Qt::red);
    }
    m_lines.remove(row);
    m_edited = true;
    refreshTotals();
    if (row < m_grid->rows() - 1) m_grid->setCurrent(row + 1, 0);
}

bool VoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == m_code) guarded([this] { proposeCode(); });
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (sharedKey(watched, k->key(), k->modifiers())) return true;
    return QWidget::eventFilter(watched, event);
}

bool VoucherForm::sharedKey(QObject *watched, int key, Qt::KeyboardModifiers modifiers)
{
    const bool onGrid = watched == m_grid;
    const bool alt = modifiers & Qt::AltModifier;
    switch (key) {
    case Qt::Key_F2:
        // The ledger of the account of the grid's row.
        if (!onGrid || m_grid->activeEditor()) return false;
        if (m_grid->row() > 0 && (m_grid->col() == m_accountCol || m_grid->col() == m_nameCol))
            openAccountLedger(m_grid->textMatrix(m_grid->row(), m_accountCol));
        return true;
    case Qt::Key_F6: {
        if (!onGrid || m_grid->row() < 1) return false;
        const QString question = entryQuestion(m_grid->row());
        if (question.isEmpty()) return false;
        if (msgBox(question, MsgButtons::YesNo, Answer::No) == Answer::Yes) deleteEntry();
        return true;
    }
    case Qt::Key_F3:
        if (watched == m_code) {
            pickVoucher(true);
            return true;
        }
        m_date->setTag(QStringLiteral("V"));
        pickVoucher(false);
        m_date->setTag(QString());
        return true;
    case Qt::Key_F9:
        // The amount being typed is taken first, so that the cell's own move on comes before the narration.
        if (!takeOpenCellForSave()) return true;
        // "Done" over a bill-wise amount its key took unadjusted: said in words, with the keyboard on it.
        if (unadjustedRow() > 0) {
            refuseSave(*this);
            return true;
        }
        showNarration();
        return true;
    case Qt::Key_F4:
        // F4 alone marks; Alt+F4 leaves the window as Esc does, asking first about a typed voucher.
        if (modifiers == Qt::AltModifier) {
            closeAsking(this);
            return true;
        }
        if (modifiers != Qt::NoModifier) return false;
        setMark(MarkStatus::Marked);
        return true;
    case Qt::Key_F5:
        if (!alt || m_style.altF5Unmarks) setMark(MarkStatus::Unmarked);
        if (alt) chooseType();
        return true;
    case Qt::Key_F11:
        // With macros made, F11 in the narration is a macro's; otherwise it goes on to Ok's command.
        if (modifiers != Qt::NoModifier || watched != m_narration || !narrationMacrosMade()) return false;
        insertNarrationMacro(m_narration, m_inMacro);
        return true;
    default:
        return false;
    }
}

} // namespace drav
