/*
 * Lists the receipts of a date range with their bills folded beneath them, plus the credit sale
 * bills, and lets receipts be cancelled or the list printed. show_() turns the filter boxes into a
 * CollectionFilter, loads m_shown and fills both grids; folding, marking and printing then work
 * from that loaded result. Cancelling takes two steps: markForCancel() gathers reasons in m_marks,
 * and saveCancellations() passes them on and loads the list again. enableFilters() switches the
 * form between open filters before a load and locked filters after it, and clear() leads back to
 * the open state.
 */
#include "accounts/forms/ReceiptCollectionForm.h"

#include "accounts/forms/VoucherFormKit.h"
#include "accounts/receipts/ReceiptReports.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OwnKeys.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// Column numbers of the collection grid. The order must match the captions in clear(), which are
// written by position; ColCount is the number of columns and stays last.
enum Col { ColMark = 0, ColRect, ColDate, ColAmount, ColUser, ColBills, ColRegNo, ColName, ColCount };

const QString kDay = QStringLiteral("dd/MMM/yyyy");

// Asks for zero to be shown, so that a zero amount receipt still has a figure in its amount cell.
QString money(double v)
{
    return fmtAmount(v, AmountFormat{.showZero = true, .decimals = 2});
}

} // namespace

ReceiptCollectionForm::ReceiptCollectionForm(QWidget *parent) : QWidget(parent)
{
    setUpDocumentForm(this, "frmpaymentcancel", QStringLiteral("Payment Collection Report"), 1000, 620);
    auto *top = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("fdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("tdate"));
    // Both ends of the range start from one reading of the server date, so the form opens on a
    // single day that does not depend on the workstation clock.
    const QDate today = getServerDate().date();
    m_from->setValue(today);
    m_to->setValue(today);
    m_withTime = new QCheckBox(QStringLiteral("Require With Time"), this);
    m_withTime->setObjectName(QStringLiteral("chkreqtime"));
    m_showCancelled = new QCheckBox(QStringLiteral("Show Zero Amount Receipt"), this);
    m_showCancelled->setObjectName(QStringLiteral("chkcancelreceipt"));
    auto *users = new QGroupBox(QStringLiteral("User"), this);
    users->setObjectName(QStringLiteral("frmuser"));
    auto *ul = new QHBoxLayout(users);
    m_allUsers = new QRadioButton(QStringLiteral("All"), users);
    m_allUsers->setObjectName(QStringLiteral("optalluser"));
    m_allUsers->setChecked(true);
    m_someUsers = new QRadioButton(QStringLiteral("Selected"), users);
    m_someUsers->setObjectName(QStringLiteral("optseluser"));
    m_select = formButton(users, "cmdselect", QStringLiteral("Select"));
    // Disabled explicitly because "All" is preselected. Qt keeps this state when the surrounding
    // group box is disabled and enabled again, so the button opens only through the "Selected"
    // radio button.
    m_select->setEnabled(false);
    ul->addWidget(m_allUsers);
    ul->addWidget(m_someUsers);
    ul->addWidget(m_select);
    m_showBt = formButton(this, "Cmdshow", QStringLiteral("Show"));
    m_cancel = formButton(this, "cmdcancel", QStringLiteral("Cancel"));
    filters->addWidget(new QLabel(QStringLiteral("Date From"), this), 0, 0);
    filters->addWidget(m_from, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("To"), this), 0, 2);
    filters->addWidget(m_to, 0, 3);
    filters->addWidget(m_withTime, 1, 0, 1, 2);
    filters->addWidget(m_showCancelled, 1, 2, 1, 2);
    filters->addWidget(users, 0, 4, 2, 1);
    filters->addWidget(m_showBt, 0, 5);
    filters->addWidget(m_cancel, 1, 5);
    top->addLayout(filters);

    m_tabs = new QTabWidget(this);
    m_grid = new Grid(m_tabs);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_credit = new Grid(m_tabs);
    m_credit->setObjectName(QStringLiteral("fgcredit"));
    m_tabs->addTab(m_grid, QStringLiteral("Collection"));
    m_tabs->addTab(m_credit, QStringLiteral("Credit "));
    top->addWidget(m_tabs, 1);

    m_widthPanel = new QGroupBox(QStringLiteral("Adjust Width"), this);
    m_widthPanel->setObjectName(QStringLiteral("Picture4"));
    auto *wl = new QGridLayout(m_widthPanel);
    // Object name and caption of each print width box. printReport() reads the boxes by position,
    // so a change of order here needs the same change in its list of fields.
    const char *widthBoxes[][2] = {{"zqrectno", "Receipt No"},      {"zqpdate", "Date"},
                                   {"zqamount", "Amount"},          {"zqpname", "Patient Name"},
                                   {"zqregno", "Reg. No"},          {"zqbillno", "Bill No"},
                                   {"zqbillamount", "Bill Amount"}, {"zquser", "User"},
                                   {"zqsaleacc", "Sale A/C"},       {"zqledacc", "Ledger  A/C"}};
    for (int i = 0; i < 10; ++i) {
        auto *b = new NumberBox(m_widthPanel);
        b->setObjectName(QString::fromLatin1(widthBoxes[i][0]));
        b->setNumeric(true);
        m_widths << b;
        wl->addWidget(new QLabel(QString::fromLatin1(widthBoxes[i][1]), m_widthPanel), i / 2, (i % 2) * 2);
        wl->addWidget(b, i / 2, (i % 2) * 2 + 1);
    }
    m_widthPanel->hide();
    top->addWidget(m_widthPanel);
    addHintRow(top, this,
               {"F11=> For Cancel Receipt", "F5 => For Adjust Width", "Ctrl+E=>Full Expand ",
                "Ctrl+C=>Full Collapse"});
    m_save = formButton(this, "cmdsave", QStringLiteral("Save Changes"));
    m_print = formButton(this, "PrintFrame1", QStringLiteral("&Print"));
    addButtonRow(top, {m_save, m_print});

    connect(m_someUsers, &QRadioButton::toggled, m_select, &QPushButton::setEnabled);
    connect(m_select, &QPushButton::clicked, this, [this] {
        guarded([&] {
            // Emptied before the lookup, so a new selection replaces the old one. If nothing is
            // chosen the list stays empty, and show_() then refuses to load while "Selected" is
            // checked.
            m_users.clear();
            LookupRequest r;
            r.table = QStringLiteral("userrole");
            r.keyColumn = QStringLiteral("Username");
            // A null notinuse counts as 0, so such users are listed; only those with the value 1
            // are left out.
            r.listQuery = QStringLiteral("select Username from userrole where coalesce(notinuse, 0) <> 1");
            r.sortColumn = QStringLiteral("Username");
            r.orders = QStringLiteral("Username");
            r.caption = QStringLiteral("Select the User");
            r.multiple = true;
            r.codeColumn = QStringLiteral("Username");
            r.chosen = &m_users;
            const LookupResult res = showLookup(r);
            // The lookup is given m_users as its list of choices and also returns a single code.
            // That code is added only if it is not blank and not in the list yet, so no user is
            // entered twice here.
            if (!res.code.trimmed().isEmpty() && !m_users.contains(res.code.trimmed()))
                m_users << res.code.trimmed();
        });
    });
    connect(m_showBt, &QPushButton::clicked, this, [this] { guarded([&] { show_(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { clear(); });
    connect(m_save, &QPushButton::clicked, this, [this] { guarded([&] { saveCancellations(); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { guarded([&] { printReport(2); }); });
    connect(m_grid, &Grid::dblClick, this, [this] { toggle(m_grid->row()); });
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        // 13 is Enter and 32 is Space; both fold or unfold the current receipt as a double click
        // does.
        if (key == 13 || key == 32) toggle(m_grid->row());
    });
    FieldCheck::setCausesValidation(m_cancel, false);
    new FormKeys(this);
    setOwnKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_C)});
    // Runs after all the controls are built, because findChildren() returns only the widgets that
    // exist at this moment. A control added later would not pass its keys through eventFilter().
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    clear();
}

// With on = true the filters can be edited and Cancel, Save and Print are out of reach; with false
// it is the reverse. Locking the filters keeps them equal to the list on screen, which matters
// because saveCancellations() loads again from them and printReport() takes its heading from them.
void ReceiptCollectionForm::enableFilters(bool on)
{
    // The parent of m_allUsers is the user group box, so both radio buttons and the Select button
    // are locked along with it.
    for (QWidget *w :
         {static_cast<QWidget *>(m_from), static_cast<QWidget *>(m_to), static_cast<QWidget *>(m_showBt),
          static_cast<QWidget *>(m_withTime), static_cast<QWidget *>(m_showCancelled),
          static_cast<QWidget *>(m_allUsers->parentWidget())})
        w->setEnabled(on);
    m_cancel->setEnabled(!on);
    m_save->setEnabled(!on);
    m_print->setVisible(!on);
}

// Drops the loaded result together with everything that refers to it: row positions, fold states
// and cancellation marks not yet saved. The filter values and m_users are kept, which lets show_()
// call this in the middle of a load.
void ReceiptCollectionForm::clear()
{
    m_shown = {};
    m_receiptRows.clear();
    m_marks.clear();
    m_expanded.clear();
    for (Grid *g : {m_grid, m_credit}) {
        g->clearCells();
        g->setFixedRows(1);
        g->setFixedCols(0);
        // One caption row and one blank row, the layout that also remains when a load finds
        // nothing.
        g->setRows(2);
    }
    m_grid->setCols(ColCount);
    const char *heads[] = {"",          "Rect. No", "Payment Date", "Amount",
                           "User Name", "Bill No",  "Reg. No",      "Patient Name"};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, c == ColMark ? 500 : 2000);
    }
    // Only bill rows fill this column, and none is visible yet; toggle() shows it once a receipt
    // is unfolded.
    m_grid->setColHidden(ColRegNo, true);
    m_grid->setColAlignment(ColAmount, Qt::AlignRight | Qt::AlignVCenter);
    m_credit->setCols(6);
    const char *creditHeads[] = {"Billno",      "Patient Name", "Bill Date",
                                 "Bill Amount", "Sale Account", "Ledger Account"};
    for (int c = 0; c < 6; ++c) {
        m_credit->setTextMatrix(0, c, QString::fromLatin1(creditHeads[c]));
        m_credit->setColWidth(c, 2000);
    }
    enableFilters(true);
    setFocusIfEnabled(m_from);
}

// Checks the user choice, resets the form, loads, then fills the two grids. The filters are locked
// at the end even when nothing was found, so Cancel is the way back to them.
void ReceiptCollectionForm::show_()
{
    if (m_someUsers->isChecked() && m_users.isEmpty()) {
        msgBox(QStringLiteral("Please Select at Least One User"));
        return;
    }
    CollectionFilter f = collectionRange(m_from->value(), m_to->value(), m_withTime->isChecked());
    f.showCancelled = m_showCancelled->isChecked();
    if (m_someUsers->isChecked()) f.users = m_users;
    clear();
    m_shown = loadCollection(f);
    m_grid->setRedraw(false);
    int r = 1;
    for (const CollectedReceipt &rc : m_shown.receipts) {
        // Added in the order of m_shown.receipts, so the position in this list is also the index
        // of the receipt. receiptRowOf() and its callers depend on that.
        m_receiptRows << r;
        // Makes room for the receipt, its bills and one row more, which the next receipt or the
        // total takes. With r = 1 and three bills the grid gets 6 rows: captions in 0, the receipt
        // in 1, bills in 2 to 4, and row 5 free.
        m_grid->setRows(r + int(rc.bills.size()) + 2);
        m_grid->setTextMatrix(r, ColMark, QStringLiteral("+"));
        m_grid->setTextMatrix(r, ColRect, rc.rectno);
        m_grid->setTextMatrix(r, ColDate, rc.payDate.toString(kDay));
        m_grid->setTextMatrix(r, ColAmount, money(rc.amount));
        m_grid->setTextMatrix(r, ColUser, rc.user);
        m_grid->setTextMatrix(r, ColBills, rc.billList());
        m_grid->setTextMatrix(r, ColName, rc.payer);
        for (int c = 0; c < ColCount; ++c)
            m_grid->setCellBackColor(r, c, QColor(192, 192, 192));
        ++r;
        for (const ReceiptBill &b : rc.bills) {
            m_grid->setTextMatrix(r, ColDate, rc.payDate.toString(kDay));
            m_grid->setTextMatrix(r, ColAmount, money(b.amount));
            m_grid->setTextMatrix(r, ColBills, b.billNo);
            m_grid->setTextMatrix(r, ColRegNo, b.patNo);
            m_grid->setTextMatrix(r, ColName, b.patName);
            // Bills start folded, in step with the "+" in the receipt row and the empty
            // m_expanded.
            m_grid->setRowHiddenAt(r, true);
            ++r;
        }
    }
    // Here r stands on the spare row after the last bill, which becomes the total.
    if (!m_shown.receipts.isEmpty()) {
        m_grid->setTextMatrix(r, ColRect, QStringLiteral("Total"));
        m_grid->setTextMatrix(r, ColAmount, money(m_shown.total));
        for (int c = 0; c < ColCount; ++c)
            m_grid->setCellBackColor(r, c, QColor(0, 255, 0));
    }
    m_grid->setRedraw(true);
    // Two rows beyond the bills, for captions and total: three bills give 5 rows, with the total
    // in row 4.
    m_credit->setRows(int(m_shown.creditBills.size()) + (m_shown.creditBills.isEmpty() ? 2 : 2));
    int cr = 1;
    for (const CreditSaleBill &b : m_shown.creditBills) {
        m_credit->setTextMatrix(cr, 0, b.billNo);
        m_credit->setTextMatrix(cr, 1, b.partyName);
        m_credit->setTextMatrix(cr, 2, b.date.toString(kDay));
        m_credit->setTextMatrix(cr, 3, money(b.amount));
        m_credit->setTextMatrix(cr, 4, b.saleAccount);
        m_credit->setTextMatrix(cr, 5, b.ledger);
        ++cr;
    }
    if (!m_shown.creditBills.isEmpty()) {
        m_credit->setTextMatrix(cr, 0, QStringLiteral("Total"));
        m_credit->setTextMatrix(cr, 3, money(m_shown.creditTotal));
        for (int c = 0; c < 6; ++c)
            m_credit->setCellBackColor(cr, c, QColor(0, 255, 0));
    }
    if (m_shown.receipts.isEmpty() && m_shown.creditBills.isEmpty()) msgBox(QStringLiteral("Data Not Found"));
    enableFilters(false);
    m_grid->setCurrent(1, ColRect);
    setFocusIfEnabled(m_grid);
}

// Gives the index into m_shown.receipts, or -1 for captions, bill rows, the total and the blank
// row. Callers must test for -1 before using it.
int ReceiptCollectionForm::receiptRowOf(int row) const
{
    return int(m_receiptRows.indexOf(row));
}

// Folds or unfolds the bills of one receipt; on other rows it does nothing. The state is kept by
// receipt number in m_expanded, which printReport() also hands to the print.
void ReceiptCollectionForm::toggle(int row)
{
    const int i = receiptRowOf(row);
    if (i < 0) return;
    const CollectedReceipt &rc = m_shown.receipts.at(i);
    const bool open = !m_expanded.contains(rc.rectno);
    if (open)
        m_expanded.insert(rc.rectno);
    else
        m_expanded.remove(rc.rectno);
    m_grid->setTextMatrix(row, ColMark, open ? QStringLiteral("-") : QStringLiteral("+"));
    // The bills lie directly below their receipt, so a receipt in row 5 with two bills switches
    // rows 6 and 7.
    for (int b = 1; b <= rc.bills.size(); ++b)
        m_grid->setRowHiddenAt(row + b, !open);
    // The column stays visible as long as at least one receipt is unfolded.
    m_grid->setColHidden(ColRegNo, m_expanded.isEmpty());
}

// Toggles only the receipts whose state differs from the wanted one, so repeating the command
// changes nothing. The receipt number read from the grid must be the same text that toggle()
// stores.
void ReceiptCollectionForm::expandAll(bool open)
{
    for (const int row : m_receiptRows) {
        const bool isOpen = m_expanded.contains(m_grid->textMatrix(row, ColRect));
        if (isOpen != open) toggle(row);
    }
}

// Only notes the receipt and its reason; nothing is cancelled until saveCancellations(). Marking
// the same receipt again replaces the earlier reason.
void ReceiptCollectionForm::markForCancel(int row)
{
    const int i = receiptRowOf(row);
    if (i < 0) return;
    const QString rectno = m_shown.receipts.at(i).rectno;
    if (msgBox(QStringLiteral("Are you sure you want to Cancel the Receipt ") + rectno, MsgButtons::YesNo,
               Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    const std::optional<QString> reason =
        inputBox(QStringLiteral("Reason For Cancel this ") + rectno + QStringLiteral(" Receipt No "));
    // An absent reply and a blank one are treated alike, so a reason in m_marks is never empty.
    if (!reason || reason->trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please provide reason for cancellation"));
        return;
    }
    m_marks.insert(rectno, reason->trimmed());
}

// Passes all marks on in one call, ordered by receipt number because m_marks is a QMap. Without
// marks it returns silently.
void ReceiptCollectionForm::saveCancellations()
{
    QList<ReceiptCancellation> marks;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        marks.append({it.key(), it.value()});
    if (marks.isEmpty()) return;
    const ReceiptCancelling cancelling = cancelReceipts(marks);
    showNotices(cancelling.outcome);
    // A negative count ends the save here, after its notices were shown. The marks and the list
    // are left as they were, so the save can be tried again.
    if (cancelling.cancelled < 0) return;
    msgBox(QStringLiteral("Save Changes"));
    // Shown again, so the cancelled receipts no longer read as live ones.
    show_();
}

// Prints from the result already loaded, without a new query, and passes on which receipts are
// unfolded.
void ReceiptCollectionForm::printReport(int kind)
{
    CollectionWidths w;
    // Same order as the width boxes in the constructor: the fourth box, Patient Name, goes to
    // w.name.
    int *fields[] = {&w.rectno, &w.date,       &w.amount, &w.name,        &w.regNo,
                     &w.billNo, &w.billAmount, &w.user,   &w.saleAccount, &w.ledger};
    for (int i = 0; i < 10; ++i)
        *fields[i] = int(toNumber(m_widths.at(i)->text()));
    const QString format = m_withTime->isChecked() ? QStringLiteral("dd/MMM/yyyy H:mm") : kDay;
    ColumnReport rep = collectionPrint(m_shown, m_expanded, w,
                                       QStringLiteral("Payment Collection Report  From ") +
                                           m_from->value().toString(format) + QStringLiteral(" To ") +
                                           m_to->value().toString(format),
                                       m_allUsers->isChecked());
    showNotices(sendColumnReport(kind, rep, QStringLiteral("Data not found")));
}

// Sees the keys of every child widget present at construction, so the form's keys work wherever
// the focus is among them, except F11, which needs the grid itself.
bool ReceiptCollectionForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool ctrl = k->modifiers() == Qt::ControlModifier;
    // Accepting the ShortcutOverride tells Qt to deliver the combination as an ordinary key press
    // instead of running a shortcut. The folding waits for that KeyPress. The modifiers must be
    // exactly Ctrl, so Ctrl+Shift+E passes through.
    if (ctrl && (k->key() == Qt::Key_E || k->key() == Qt::Key_C)) {
        if (event->type() == QEvent::KeyPress) expandAll(k->key() == Qt::Key_E);
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    if (k->key() == Qt::Key_F5) {
        m_widthPanel->setVisible(!m_widthPanel->isVisible());
        return true;
    }
    if (k->key() == Qt::Key_F11 && watched == m_grid) {
        guarded([&] { markForCancel(m_grid->row()); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
