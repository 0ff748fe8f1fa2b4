/*
 * Runs keyboard entry of a voucher whose lines debit or credit ledgers. The grid holds what the
 * user sees, m_lines holds a JournalLine for each started row under the same row number, and
 * setSide, accountChosen and amountEntered keep the two in step. A key goes through gridKey to the
 * editor of its cell, the finished cell comes back through afterCommit, and moveOnFrom then picks
 * the next row, the narration or Ok. Totals are summed from the cells, while draft() builds what
 * is saved from m_lines, so a change to a row has to reach both.
 */
#include "accounts/forms/JournalVoucherForm.h"

#include "accounts/forms/VoucherFormKit.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace drav {

namespace {

// The order is that of the headings and widths in gridLoad(). Row 0 holds the headings, so voucher
// lines start at row 1.
enum Col { ColSide = 0, ColAccount, ColName, ColDebit, ColCredit };

const VoucherFormStyle kJournalStyle{.name = "vouchr",
                                     .caption = QStringLiteral("Journal Voucher"),
                                     .markName = "lblmark",
                                     .deleteName = "cmddel",
                                     .printCaption = QStringLiteral("&Save && Print"),
                                     .negativeAmounts = true,
                                     .shortDayName = true,
                                     .badDateStopsGrid = true,
                                     .altF5Unmarks = false,
                                     .cancelledPrefix = QStringLiteral(" Editing Of Voucher No. ")};

// Tab, a mouse click or a setFocus() call carries another reason and does count as leaving the
// field.
bool leavesTheWindow(const QFocusEvent &event)
{
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

// Compared in whole hundredths, because sums of doubles differ in their last bits: 0.1 + 0.2 is
// not 0.3 as a double, yet both round to 30. A voucher of zero on both sides does not balance,
// since the credit must be above zero.
bool balances(const DraftTotals &t)
{
    return t.credit > 0 && std::llround(t.credit * 100) == std::llround(t.debit * 100);
}

} // namespace

JournalVoucherForm::JournalVoucherForm(QWidget *parent)
    : VoucherForm(kJournalStyle, ColAccount, ColName, parent)
{
    m_askRefNo = settingOn(QStringLiteral("syvprefno"));
    m_date->setValue(getWorkDate().isValid() ? getWorkDate() : QDate::currentDate());
    m_refLabel = formLabel(this, "Label5", QStringLiteral("Ref. No."));
    m_refNo = formBox(this, "txtrefno");
    fitToColumn(m_refNo, QStringLiteral("accounts"), QStringLiteral("billno"));
    m_refLabel->setVisible(m_askRefNo);
    m_refNo->setVisible(m_askRefNo);
    m_debit = formBox(this, "tdebit");
    m_credit = formBox(this, "tcredit");
    for (QLineEdit *t : {m_debit, m_credit}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignRight);
    }
    // The narration stays out of sight until the voucher balances; showNarration() and
    // moveOnFrom() bring it up.
    m_narration->hide();
    layOut();

    // True lets the keyboard leave the box. A blank reference number is accepted, and the
    // voucher's own number goes into the search along with the reference.
    FieldCheck::install(m_refNo, [this] {
        const QString ref = m_refNo->text().trimmed();
        if (ref.isEmpty()) return true;
        if (!refNoUsedElsewhere(ref, m_tc, m_code->text())) return true;
        msgBox(QStringLiteral("This Refrence Number already used"));
        return false;
    });
    // A double click acts like the space key (32) in the cell, so the same guards apply as for
    // typing.
    connect(m_grid, &Grid::dblClick, this, [this] {
        if (m_grid->col() == ColAccount)
            editAccount(32);
        else if (m_grid->col() == ColDebit || m_grid->col() == ColCredit)
            editAmount(32);
    });
    gridLoad();
    finishSetUp();
}

void JournalVoucherForm::layOut()
{
    QVBoxLayout *top = layOutHead([this](QGridLayout *head) {
        addCells(head, 0, 3, {caption("Voucher No."), m_code, m_refLabel, m_refNo, m_markLabel});
    });
    auto *totals = new QHBoxLayout;
    totals->addWidget(caption("Press F9 when done"));
    totals->addWidget(caption("F4-For Mark"));
    totals->addWidget(caption("F5-For Unmark"));
    totals->addStretch();
    totals->addWidget(caption("Total"));
    totals->addWidget(m_debit);
    totals->addWidget(m_credit);
    top->addLayout(totals);
    top->addWidget(m_narration);
    addHintRow(top, this,
               {"Press F11 for Macros", "Alt+F5-To choose voucher type", " F3 for selecting from old voucher",
                " F6 for deleting an entry in voucher", " F2 for ledger of account"});
    addButtonRow(top, {m_ok, m_print, m_cancel, m_delete, m_exit});
    top->addWidget(m_status);

    // While the reference number is not asked for, its box is hidden and Tab passes over it from
    // the number to the grid.
    setTabOrder(m_date, m_code);
    setTabOrder(m_code, m_refNo);
    setTabOrder(m_refNo, m_grid);
}

QString JournalVoucherForm::entryQuestion(int row) const
{
    return QStringLiteral("Are you sure you want to delete the entry ") +
           m_grid->textMatrix(row, ColAccount) + QStringLiteral(" for  ") + m_grid->textMatrix(row, ColName);
}

void JournalVoucherForm::gridLoad()
{
    setUpGrid({"D/C", "Account", "Name", "Debit", "Credit"}, {500, 1500, 4000, 1600, 1600},
              {ColDebit, ColCredit}, ColSide);
}

void JournalVoucherForm::blankLoad()
{
    resetVoucher();
    gridLoad();
    m_debit->clear();
    m_credit->clear();
    m_narration->hide();
    m_refNo->clear();
    m_grid->setEnabled(true);
    setFocusIfEnabled(m_date);
}

void JournalVoucherForm::setEntryEnabled(bool on)
{
    for (QLineEdit *e : {m_code, m_narration, m_refNo})
        e->setEnabled(on);
    m_date->setEnabled(on);
}

// While numbers are validated, an answer from answerTakenCode() ends the check, and no answer
// means that the entry goes on. Without validation, a voucher already saved passes as it is, and a
// new one still has its number taken.
bool JournalVoucherForm::checkCode()
{
    const QString code = m_code->text().trimmed();
    if (m_validateCode) {
        if (const std::optional<bool> answer = answerTakenCode(voucherCodeUse(code, m_tc), code))
            return *answer;
    } else if (!m_isNew) {
        return true;
    }
    // The number is taken: the keyboard goes on to the lines inside this check, before any later key.
    takeCode();
    return true;
}

// Number and date are closed once the lines begin, and entry starts at the side of the first line.
void JournalVoucherForm::takeCode()
{
    m_code->setEnabled(false);
    m_date->setEnabled(false);
    m_grid->setCurrent(1, ColSide);
    m_grid->setFocus();
}

void JournalVoucherForm::loadPicked(const QString &vno)
{
    m_validateCode = false;
    m_isNew = false;
    loadSaved(vno);
}

bool JournalVoucherForm::loadSaved(const QString &vno)
{
    const LoadedVoucher v = loadVoucher(vno, m_tc);
    if (!foundOrTold(v.found)) return false;
    // Clears the screen only after the voucher is found, so a failed search leaves the entry as it
    // was. The flags, rows and boxes are filled after this call, as it would wipe them.
    blankLoad();
    m_isNew = false;
    m_validateCode = false;
    setStatus(QStringLiteral("Editing Old Voucher No. ") + v.vcode);
    // One row more than the lines, for the headings: three lines give rows 0 to 3 and no blank row
    // at the end.
    m_grid->setRows(int(v.lines.size()) + 1);
    double debit = 0, credit = 0;
    for (int i = 0; i < v.lines.size(); ++i) {
        const JournalLine &jl = v.lines[i];
        const bool isDebit = jl.line.drCr == QLatin1String("D");
        m_grid->setTextMatrix(i + 1, ColSide, jl.line.drCr);
        showLoadedLine(i + 1, jl);
        m_grid->setTextMatrix(i + 1, isDebit ? ColDebit : ColCredit, plainAmount(jl.line.amt));
        (isDebit ? debit : credit) += jl.line.amt;
    }
    // Summed from the loaded lines and written directly; updateTotals() would also switch Ok.
    m_debit->setText(voucherAmount(debit));
    m_credit->setText(voucherAmount(credit));
    m_code->setText(v.vcode.trimmed());
    m_date->setValue(v.date);
    if (!m_lineNarr) m_narration->setText(v.narration);
    if (m_askRefNo) m_refNo->setText(v.billNo.trimmed());
    showLoaded(v.date, v.active, v.voucherType);
    m_date->setEnabled(false);
    m_grid->setCurrent(1, ColSide);
    setFocusIfEnabled(m_grid);
    return true;
}

bool JournalVoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    // Print follows Ok here, so the rest of the form only has to enable or disable Ok.
    if (watched == m_ok && event->type() == QEvent::EnabledChange) m_print->setEnabled(m_ok->isEnabled());
    if (watched == m_narration && event->type() == QEvent::FocusOut && !m_inMacro &&
        m_narration->isVisible() && !leavesTheWindow(*static_cast<QFocusEvent *>(event))) {
        // The narration is the last entry: Ok follows, inside the move that left it. A message or list
        // over the window takes the keyboard from it for a while only, and it comes back here.
        m_narration->hide();
        if (!m_locked) m_ok->setEnabled(true);
        setFocusIfEnabled(m_ok);
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3 &&
        watched != m_code) {
        // F3 in a box that shows the number itself does nothing.
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && box->text() == m_code->text()) return true;
    }
    return VoucherForm::eventFilter(watched, event);
}

// With a narration on each line there is no common one to ask for, so the keyboard goes straight
// to Ok.
void JournalVoucherForm::showNarration()
{
    const DraftTotals t = updateTotals();
    if (balances(t) && !m_locked) {
        m_ok->setEnabled(true);
        if (m_lineNarr) {
            setFocusIfEnabled(m_ok);
        } else {
            m_narration->show();
            setFocusIfEnabled(m_narration);
        }
    } else {
        // "Done" over a voucher that does not balance: said in words, with the keyboard on the amount.
        m_ok->setEnabled(false);
        refuseSave(*this);
    }
}

// An empty text means that the lines may be saved. The zero case is tested apart from the unequal
// one, because balances() also turns down a voucher with nothing on either side.
QString JournalVoucherForm::linesRefusal() const
{
    if (!hasLines()) return QStringLiteral("Please Enter Some details for the voucher ");
    const DraftTotals t = gridTotals();
    if (balances(t)) return {};
    if (std::llround(t.debit * 100) == 0 && std::llround(t.credit * 100) == 0)
        return QStringLiteral("Cannot save a voucher without an amount");
    return QStringLiteral("Debit not equal to credit: Debit ") + voucherAmount(t.debit) +
           QStringLiteral(", Credit ") + voucherAmount(t.credit) +
           QStringLiteral(". The voucher is not saved until they agree");
}

bool JournalVoucherForm::reachLinesFault()
{
    // The amount of the last line keyed, which the clerk corrects, or below which the balancing line goes.
    int last = 0;
    // contains() is asked first because operator[] would add an empty line for the row, and
    // moveOnFrom() would then no longer see that row as fresh.
    for (int row = 1; row < m_grid->rows(); ++row)
        if (m_lines.contains(row) && !m_lines[row].line.acode.trimmed().isEmpty()) last = row;
    if (last == 0) return false;
    m_grid->setCurrent(last, amountColOf(last));
    m_grid->setFocus(Qt::OtherFocusReason);
    return true;
}

// Whatever is not "D" counts as credit, a blank side included.
int JournalVoucherForm::amountColOf(int row) const
{
    return m_grid->textMatrix(row, ColSide).trimmed().toUpper() == QLatin1String("D") ? ColDebit : ColCredit;
}

// Does nothing on the heading row, on a locked voucher or for Escape (27).
void JournalVoucherForm::gridKey(int keyAscii)
{
    const int row = m_grid->row(), col = m_grid->col();
    if (row < 1 || m_locked || keyAscii == 27) return;
    if (col == ColSide) {
        const QString typed = QString(QChar(keyAscii)).toUpper();
        if (typed == QLatin1String("D") || typed == QLatin1String("C"))
            setSide(typed);
        else if (keyAscii == 13) {
            // Enter (13) accepts the side already in the cell, such as the one moveOnFrom()
            // proposed, and runs the same steps as typing the letter.
            const QString cell = m_grid->textMatrix(row, ColSide).trimmed().toUpper();
            if (cell == QLatin1String("D") || cell == QLatin1String("C")) setSide(cell);
        }
    } else if (col == ColAccount) {
        editAccount(keyAscii);
    } else if (col == ColDebit || col == ColCredit) {
        editAmount(keyAscii);
    }
}

// Gives what the side lacks, never less than zero: with debit 500 and credit 300, "C" gets 200 and
// "D" gets 0. It reads the total boxes, so updateTotals() has to run before it.
double JournalVoucherForm::balancingAmount(const QString &side) const
{
    const double d = toNumber(m_debit->text()), c = toNumber(m_credit->text());
    if (side == QLatin1String("D")) return c > d ? c - d : 0;
    return d > c ? d - c : 0;
}

// Sets or flips the side of the current row and moves on to its account. Flipping carries the
// amount over: a debit of 500 turned to "C" becomes a credit of 500 and the debit cell is emptied.
// A row without an amount gets the balancing one.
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
    // Adds the line to m_lines if the row had none; from here on moveOnFrom() leaves the row's
    // side alone.
    m_lines[row].line.drCr = side;
    m_edited = true;
    m_grid->setCellBackColor(row, ColSide, Qt::white);
    m_grid->setCurrent(row, ColAccount);
    editAccount(0);
}

void JournalVoucherForm::editAccount(int keyAscii)
{
    const int row = m_grid->row();
    if (m_locked || m_grid->textMatrix(row, ColSide).trimmed().isEmpty()) return;
    editAccountCell(row, keyAscii);
}

// Needs both a side and an account in the row, and opens only the amount column of that side, so a
// line cannot carry a debit and a credit together.
void JournalVoucherForm::editAmount(int keyAscii)
{
    const int row = m_grid->row(), col = m_grid->col();
    if (m_locked || m_grid->textMatrix(row, ColSide).trimmed().isEmpty() ||
        m_grid->textMatrix(row, ColAccount).trimmed().isEmpty())
        return;
    const bool debitLine = m_grid->textMatrix(row, ColSide).trimmed().toUpper() == QLatin1String("D");
    if ((col == ColDebit) != debitLine) return;
    editAmountCell(row, col, keyAscii);
}

void JournalVoucherForm::afterCommit(int row, int col)
{
    if (col == ColAccount)
        accountChosen(row);
    else if (col == ColDebit || col == ColCredit)
        amountEntered(row, col);
}

// Runs when the account cell is finished. A chosen ledger fills the line, may ask for a tax
// category, and leads to the amount cell of the row's side.
void JournalVoucherForm::accountChosen(int row)
{
    const std::optional<LookupResult> r = lookUpAccount();
    if (!r) {
        if (refuseTypedAccountForSave(row)) return;
        // Leaving the list keeps the row's account as it was.
        m_grid->setCurrent(row, ColAccount);
        m_grid->setFocus();
        return;
    }
    JournalLine &jl = takeAccount(row, *r, isBillAdjust(r->code.trimmed()));
    jl.line.drCr = m_grid->textMatrix(row, ColSide).trimmed().toUpper();
    if (isTradeLedger(toText(lookupField(r->values, QStringLiteral("sgrp")))))
        askTaxCategory(jl, QStringLiteral("STAX"), QStringLiteral("Tax category for ") + jl.line.drCr,
                       QStringLiteral("CODE"), QStringLiteral("SELECT * FROM STAX"));
    updateTotals();
    const int amountCol = jl.line.drCr == QLatin1String("D") ? ColDebit : ColCredit;
    // Takes the amount already in the cell, such as the one setSide() proposed, so the line agrees
    // with the grid before the amount is confirmed.
    jl.line.amt = toNumber(m_grid->textMatrix(row, amountCol));
    m_grid->setCurrent(row, amountCol);
    m_grid->setFocus();
}

void JournalVoucherForm::amountEntered(int row, int col)
{
    JournalLine &jl = m_lines[row];
    jl.line.amt = toNumber(m_grid->textMatrix(row, col));
    // Bills are adjusted before the totals are summed, so an amount changed there is counted when
    // moveOnFrom() decides where to go.
    if (jl.billWise) adjustBills(jl, row, col, jl.line.drCr == QLatin1String("C"));
    moveOnFrom(row, updateTotals());
}

void JournalVoucherForm::moveOnFrom(int row, const DraftTotals &t)
{
    const bool lastRow = row == m_grid->rows() - 1;
    if (balances(t)) {
        m_ok->setEnabled(true);
        if (m_lineNarr) {
            askNarrationOfLine(row);
            setFocusIfEnabled(m_ok);
        } else if (lastRow) {
            m_narration->show();
            setFocusIfEnabled(m_narration);
        } else {
            // The voucher balances but more rows follow, so the keyboard walks on through them
            // instead of ending the entry.
            m_grid->setCurrent(row + 1, ColSide);
            m_grid->setFocus();
        }
        return;
    }
    askNarrationOfLine(row);
    // Adds a row when this was the last one, so that row + 1 exists for the lines below. With
    // debit 500 and credit 300 the new row is proposed as "C", and accepting it makes setSide()
    // fill in 200.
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
    askLineNarration(m_lines[row].line, true);
}

// Reads the cells and not m_lines, so an amount counts as soon as it stands in the grid. Row 0 is
// left out as the headings.
DraftTotals JournalVoucherForm::gridTotals() const
{
    DraftTotals t;
    for (int row = 1; row < m_grid->rows(); ++row) {
        const double d = toNumber(m_grid->textMatrix(row, ColDebit));
        const double c = toNumber(m_grid->textMatrix(row, ColCredit));
        if (d > 0) t.debit += d;
        if (c > 0) t.credit += c;
    }
    return t;
}

// Also decides whether Ok is open, except on a locked voucher, where Ok stays as it is. Call it
// after any change to an amount.
DraftTotals JournalVoucherForm::updateTotals()
{
    const DraftTotals t = gridTotals();
    m_debit->setText(voucherAmount(t.debit));
    m_credit->setText(voucherAmount(t.credit));
    if (!m_locked) m_ok->setEnabled(std::llround(t.credit * 100) == std::llround(t.debit * 100));
    return t;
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
        // Drops a row where only the side was set. A row with an amount but no account stays in
        // the draft.
        if (jl.line.acode.trimmed().isEmpty() && jl.line.amt == 0) continue;
        d.lines << jl;
    }
    return d;
}

// The number is read from the result only after shownDone() accepts the outcome. On a refusal the
// form keeps its entry and handBackAfterRefusal() takes over. Printing uses the number the save
// returned and comes before leaveVoucher().
bool JournalVoucherForm::save(bool print)
{
    if (!readyToSave()) return false;
    const VoucherSave result = saveJournal(draft(), QDate::currentDate());
    if (!shownDone(result.outcome)) {
        handBackAfterRefusal(*this, refusedBy(result.storedRefusal));
        return false;
    }
    const QString &saved = *result.vcode;
    if (print) printVoucherDoc(saved, false);
    leaveVoucher(QStringLiteral(" Voucher No. ") + saved + QStringLiteral(" Saved Succesfully"));
    return true;
}

} // namespace drav
