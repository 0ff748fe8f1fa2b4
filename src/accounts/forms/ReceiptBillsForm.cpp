/*
 * Lists the unpaid sale bills of a chosen date range, lets the user mark some, and takes one
 * receipt for the marked ones. Refreshing loads the bill list and rebuilds the grid from it, so
 * grid row r always shows bill r - 1; a mark exists only as text in the grid. Paying collects the
 * marked bills, has them checked and totalled as one selection, settles on a payer name and opens
 * the receipt entry as a modal dialog. That dialog gathers mode, amounts and cheque details, saves
 * them in one call and then prints if asked. The list is reloaded afterwards.
 */
#include "accounts/forms/ReceiptBillsForm.h"

#include "accounts/forms/VoucherFormKit.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OwnKeys.h"
#include "ui/picklist/Lookup.h"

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

// Grid columns from left to right. The heading and width arrays in refresh are indexed by these
// values, so a column added here needs an entry at the same place in both. ColCount must stay last
// because it sizes the grid.
enum Col { ColMark = 0, ColBill, ColPatNo, ColName, ColAmount, ColLedger, ColSaleAc, ColCount };

// The mark cell holds one of these two characters, which show as boxes only in the Wingdings font
// that refresh sets on the cell. toggleMark and pay compare the character itself, so the cell text
// is the whole record of what is marked.
const QString kUnmarked = QStringLiteral("q");
const QString kMarked = QString(QChar(0xFE)); // "þ", a ticked box in Wingdings

// Plain digits with a point and no thousands separators, whatever the locale: 1234.5 becomes
// "1234.50".
QString twoPlaces(double v)
{
    return QString::number(v, 'f', 2);
}

QString twoDecimals(double v)
{
    return fmtAmount(v, AmountFormat{.showZero = true, .decimals = 2});
}

} // namespace

// The widgets are built first, then wired, then given the event filter, and the first load comes
// last because refresh reads the range box, the dates and the grid.
ReceiptBillsForm::ReceiptBillsForm(QWidget *parent) : QWidget(parent)
{
    setUpDocumentForm(this, "frmpaymentbill", QStringLiteral("Recent Payment of Bills"), 900, 560);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    m_range = new QComboBox(this);
    m_range->setObjectName(QStringLiteral("Cmbtimerange"));
    m_range->setEditable(true);
    // The order of these entries is the order of PayRange: refresh casts the index straight to it,
    // and the date frame is shown by comparing the index with PayRange::Specified. The box is
    // editable, so its text may also match no entry.
    m_range->addItems({QStringLiteral("Today"), QStringLiteral("Yesterday"), QStringLiteral("Within a week"),
                       QStringLiteral("Specify Date Range")});
    m_dates = new QWidget(this);
    m_dates->setObjectName(QStringLiteral("Frame2"));
    auto *dates = new QHBoxLayout(m_dates);
    m_from = new DateBox(m_dates);
    m_from->setObjectName(QStringLiteral("tdatefrom"));
    m_to = new DateBox(m_dates);
    m_to->setObjectName(QStringLiteral("tdateto"));
    // The dates start from the server's day rather than the workstation's, the same source refresh
    // uses for "today".
    const QDate today = getServerDate().date();
    m_from->setValue(today);
    m_to->setValue(today);
    dates->addWidget(new QLabel(QStringLiteral("From"), m_dates));
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("To"), m_dates));
    dates->addWidget(m_to);
    m_dates->hide();
    m_show = formButton(this, "cmdshow", QStringLiteral("Refresh (F5) "));
    head->addWidget(m_range);
    head->addWidget(m_dates);
    head->addWidget(m_show);
    head->addStretch();
    top->addLayout(head);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    addHintRow(top, this, {"Ctrl+A =>For Select All", "Ctrl+X=>For UnSelect All"});
    m_payment = formButton(this, "Cmdpayment", QStringLiteral("Payment"));
    m_exit = formButton(this, "cmdexit", QStringLiteral("Exit"));
    addButtonRow(top, {m_payment, m_exit});

    connect(m_range, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_dates->setVisible(i == int(PayRange::Specified)); });
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([&] { refresh(); }); });
    connect(m_payment, &QPushButton::clicked, this, [this] { guarded([&] { pay(); }); });
    connect(m_exit, &QPushButton::clicked, this, [this] { closeDocumentForm(this); });
    // 32 is the space bar and 13 is Enter; both toggle the current row, as a double click does.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 32 || key == 13) toggleMark(m_grid->row());
    });
    connect(m_grid, &Grid::dblClick, this, [this] { toggleMark(m_grid->row()); });

    new FormKeys(this);
    setOwnKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_X)});
    // Key events go to the widget that has the focus, so every child gets the filter for Ctrl+A,
    // Ctrl+X and F5 to work from any field. Widgets created after this loop would not be covered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Quiet, so that opening the form on a day without unpaid bills shows no message.
    refresh(true);
}

// Reloads the bills and redraws the whole grid. All marks are lost, since each row is written
// again as unmarked. With `quiet` an empty result passes without a message.
void ReceiptBillsForm::refresh(bool quiet)
{
    const QDate today = getServerDate().date();
    const int pos = m_range->currentIndex();
    // Editing the text of the box can leave its index on the old entry, so text and index are
    // compared. With index 1 and the text changed from "Yesterday" to something else, the range is
    // Typed and not the entry at 1; no index at all counts as Typed too.
    const bool typedOver = m_range->currentText() != m_range->itemText(pos);
    const PayRange range = typedOver || pos < 0 ? PayRange::Typed : PayRange(pos);
    m_bills = unpaidSaleBills(payRange(range, today, m_from->value().date(), m_to->value().date()));
    m_grid->setRedraw(false);
    m_grid->clearCells();
    m_grid->setCols(ColCount);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    // One heading row, one row for each bill and one blank row at the end: 3 bills give 5 rows,
    // with bills in rows 1 to 3. Even an empty list keeps row 1, which setCurrent below selects.
    m_grid->setRows(int(m_bills.size()) + 2);
    const char *heads[] = {
        "", "Bill No", "Patient No", "Patient Name", "Bill Amount", "Ledger Code", "Sale Account"};
    const int widths[] = {500, 1500, 1500, 2000, 1500, 1500, 0};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColHidden(ColSaleAc, true);
    m_grid->setColAlignment(ColMark, Qt::AlignCenter);
    for (int i = 0; i < m_bills.size(); ++i) {
        const UnpaidBill &b = m_bills.at(i);
        const int r = i + 1;
        // The font is set cell by cell, so only the mark cells are drawn in Wingdings and the
        // other columns stay readable.
        m_grid->setCellFontName(r, ColMark, QStringLiteral("Wingdings"));
        m_grid->setTextMatrix(r, ColMark, kUnmarked);
        m_grid->setTextMatrix(r, ColBill, b.billNo);
        m_grid->setTextMatrix(r, ColPatNo, b.patNo);
        m_grid->setTextMatrix(r, ColName, b.partyName);
        m_grid->setTextMatrix(r, ColAmount, twoPlaces(b.balance));
        m_grid->setTextMatrix(r, ColLedger, b.ledger);
        m_grid->setTextMatrix(r, ColSaleAc, b.saleAccount);
    }
    // Drawing is switched on again before the message, so the emptied grid is already up to date
    // behind it.
    m_grid->setRedraw(true);
    if (m_bills.isEmpty() && !quiet) msgBox(QStringLiteral("Data Not Found"));
    m_grid->setCurrent(1, ColBill);
    setFocusIfEnabled(m_grid);
}

// Ignores the heading row, the blank last row and a row without a bill number, so it can be called
// with whatever row the grid reports as current.
void ReceiptBillsForm::toggleMark(int row)
{
    if (row < 1 || row > m_bills.size() || m_grid->textMatrix(row, ColBill).trimmed().isEmpty()) return;
    m_grid->setTextMatrix(row, ColMark, m_grid->textMatrix(row, ColMark) == kUnmarked ? kMarked : kUnmarked);
}

// Covers rows 1 to the number of bills, leaving the heading and the blank last row alone; with no
// bills it does nothing.
void ReceiptBillsForm::markAll(bool on)
{
    for (int r = 1; r <= m_bills.size(); ++r)
        m_grid->setTextMatrix(r, ColMark, on ? kMarked : kUnmarked);
}

// Reads the marks back from the grid and pairs row r with bill r - 1, which holds because refresh
// is the only place that fills both.
void ReceiptBillsForm::pay()
{
    QList<UnpaidBill> marked;
    for (int r = 1; r <= m_bills.size(); ++r)
        if (m_grid->textMatrix(r, ColMark).trimmed() == kMarked) marked << m_bills.at(r - 1);
    // An unacceptable selection comes back as an error text; it is shown and the marks stay as
    // they are, so the user can correct them and press Payment again.
    const Result<PaymentSelection> sel = selectForPayment(marked);
    if (!sel) {
        msgBox(sel.error());
        return;
    }
    // A single payer is taken without asking. Otherwise the user picks or types a name, and an
    // empty answer does not stop the payment.
    const QString payer = sel->payers.size() == 1 ? sel->payers.first() : askReceiptPayer(sel->payers, this);
    ReceiptEntryDialog dialog(*sel, payer, this);
    showModal(&dialog);
    // Runs whether the dialog saved or was cancelled, so paid bills are looked up afresh and the
    // marks are cleared in both cases.
    refresh(true);
}

// Sees the keys of all the form's child widgets before they do. Returning true keeps the key from
// the widget; everything not handled here goes on to QWidget.
bool ReceiptBillsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    // An exact match, so Ctrl+Shift+A and other combinations pass through untouched.
    const bool ctrlOnly = k->modifiers() == Qt::ControlModifier;
    // Ctrl+A and Ctrl+X mark and clear the list even where a field would take them as its own shortcuts.
    if (ctrlOnly && (k->key() == Qt::Key_A || k->key() == Qt::Key_X)) {
        // Qt first offers a key as ShortcutOverride. Accepting it makes Qt deliver the key as an
        // ordinary KeyPress, which comes back through this filter and does the marking below;
        // marking here as well would do it twice.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        markAll(k->key() == Qt::Key_A);
        return true;
    }
    // Only KeyPress counts, since the same stroke may also arrive as ShortcutOverride and would
    // then reload the list twice.
    if (event->type() == QEvent::KeyPress && k->key() == Qt::Key_F5) {
        guarded([&] { refresh(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the receipt entry ----

ReceiptEntryDialog::ReceiptEntryDialog(const PaymentSelection &selection, const QString &payer,
                                       QWidget *parent)
    : QDialog(parent), m_selection(selection), m_payer(payer)
{
    setObjectName(QStringLiteral("frmnewpay"));
    setWindowTitle(QStringLiteral("Payment"));
    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("tpaydt"));
    m_date->setValue(getServerDate().date());
    m_receiptNo = formBox(this, "trcpt");
    // Display only; save fills it with the number the saved receipt was given.
    m_receiptNo->setEnabled(false);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cmbPAytype"));
    // The caption is what the user sees, while the code travels as item data and is what save
    // stores in the entry.
    for (const PaymentKind &k : paymentKinds())
        m_kind->addItem(QString::fromLatin1(k.caption), QString::fromLatin1(k.code));
    m_mode = formBox(this, "ttyp");
    // Starts in mode C, which matches the cheque frame being hidden further down; modeChanged
    // keeps the two in step from then on.
    m_mode->setText(QStringLiteral("C"));
    m_amount = new NumberBox(this);
    m_amount->setObjectName(QStringLiteral("tamt"));
    m_amount->setNumeric(true);
    m_amount->setDecimalPlaces(2);
    m_amount->setText(twoDecimals(selection.total));
    m_tender = new NumberBox(this);
    m_tender->setObjectName(QStringLiteral("tendergivenamt"));
    m_tender->setNumeric(true);
    m_tender->setDecimalPlaces(2);
    m_tender->setText(twoDecimals(selection.total));
    m_refund = formLabel(this, "lblrefundamount");
    // Kept as a local and captured by the tender check, which shows it once the first sufficient
    // tender has been entered.
    auto *refundCaption = formLabel(this, "Label4", QStringLiteral("Balance Amount to be Refunded "));
    refundCaption->hide();
    g->addWidget(new QLabel(QStringLiteral("Payment Date"), this), 0, 0);
    g->addWidget(m_date, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Receipt No"), this), 0, 2);
    g->addWidget(m_receiptNo, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Payment Type"), this), 1, 0);
    g->addWidget(m_kind, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Payment Mode"), this), 1, 2);
    g->addWidget(m_mode, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Amount"), this), 2, 0);
    g->addWidget(m_amount, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Amount Given By Patient"), this), 2, 2);
    g->addWidget(m_tender, 2, 3);
    g->addWidget(refundCaption, 3, 2);
    g->addWidget(m_refund, 3, 3);
    g->addWidget(formLabel(this, "lpatname", payer), 4, 0, 1, 4);
    top->addLayout(g);

    m_cheque = new QWidget(this);
    m_cheque->setObjectName(QStringLiteral("Frmchq"));
    auto *cg = new QGridLayout(m_cheque);
    m_chequeCaption = formLabel(m_cheque, "Label10", QStringLiteral("Cheque No."));
    m_chequeNo = formBox(m_cheque, "tchqno");
    m_chequeDate = new DateBox(m_cheque);
    m_chequeDate->setObjectName(QStringLiteral("tchqdt"));
    m_chequeDate->setValue(getServerDate().date());
    m_bank = formBox(m_cheque, "tbank");
    // The cheque's number and bank go into the payment row and the voucher: the narrower column holds them.
    fitToColumn(m_chequeNo, QStringLiteral("accounts"), QStringLiteral("chqno"));
    fitToColumn(m_bank, QStringLiteral("accounts"), QStringLiteral("bank"));
    cg->addWidget(m_chequeCaption, 0, 0);
    cg->addWidget(m_chequeNo, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Date"), m_cheque), 0, 2);
    cg->addWidget(m_chequeDate, 0, 3);
    cg->addWidget(new QLabel(QStringLiteral("Bank"), m_cheque), 1, 0);
    cg->addWidget(m_bank, 1, 1, 1, 3);
    m_cheque->hide();
    top->addWidget(m_cheque);

    auto *ok = formButton(this, "cmdok", QStringLiteral("F2: Save"));
    auto *preview = formButton(this, "cmdsave", QStringLiteral("F3:Save && Preview Receipt"));
    auto *print = formButton(this, "cmdpeintreceipt", QStringLiteral("F4:Save && Print Receipt"));
    auto *previewBill = formButton(this, "cmdpreviewBill", QStringLiteral("F6:Save && Preview Bill"));
    auto *printBillBt = formButton(this, "cmdprintbill", QStringLiteral("F7:Save && Print Bill"));
    auto *cancel = formButton(this, "cmdcancel", QStringLiteral("Esc:Cancel"));
    addButtonRow(top, {ok, preview, print, previewBill, printBillBt, cancel});
    // The position in this list is the print code handed to save: 0 saves only, 1 previews and 2
    // prints the receipt, 3 previews and 4 prints the bills. The function keys in eventFilter use
    // the same numbers, so the order must change in both places together.
    const QList<QPushButton *> saves{ok, preview, print, previewBill, printBillBt};
    for (int i = 0; i < saves.size(); ++i)
        connect(saves[i], &QPushButton::clicked, this, [this, i] { guarded([&] { save(i); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FieldCheck::setCausesValidation(cancel, false);

    // Looks the typed code up in PAYTYPE and takes over the code chosen there; if the lookup is
    // escaped, the typed text stays. Either way modeChanged runs, so the cheque frame follows the
    // code now in the box. save runs this check again before anything is stored.
    FieldCheck::install(m_mode, [this] {
        m_mode->setText(m_mode->text().trimmed().toUpper());
        LookupRequest r;
        r.value = m_mode->text();
        r.keyColumn = QStringLiteral("CODE");
        r.table = QStringLiteral("PAYTYPE");
        r.listQuery = QStringLiteral("select * from PAYTYPE");
        r.sortColumn = QStringLiteral("CODE");
        r.orders = QStringLiteral("CODE");
        r.caption = QStringLiteral("Search form");
        const LookupResult res = showLookup(r);
        if (!res.escaped) m_mode->setText(res.code.trimmed().toUpper());
        modeChanged();
        return true;
    });
    // The tender must cover the amount. For an amount of 500, a tender of 400 is refused and reset
    // to 0, 500 gives a refund of 0.00 and 600 a refund of 100.00. The refund label filled here is
    // also what save reads.
    FieldCheck::install(m_tender, [this, refundCaption] {
        const double amount = toNumber(m_amount->text());
        const double tender = toNumber(m_tender->text());
        if (tender < amount) {
            msgBox(QStringLiteral("Amount Given By Tender is Less then Total Paid Amount"));
            m_tender->setText(QStringLiteral("0"));
            return false;
        }
        refundCaption->show();
        m_refund->setText(twoDecimals(tender - amount));
        return true;
    });
    new FormKeys(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Mode C hides the cheque frame and empties it, so a cheque number or bank typed under another
// mode is not saved with the receipt. Other modes show the frame and keep what was typed.
void ReceiptEntryDialog::modeChanged()
{
    const QString mode = m_mode->text().trimmed().toUpper();
    if (mode == QLatin1String("C")) {
        m_chequeDate->setValue(getServerDate().date());
        m_chequeNo->clear();
        m_bank->clear();
        m_cheque->hide();
        return;
    }
    m_cheque->show();
    // Cards are kept by their last four digits or the authorisation number alone.
    m_chequeCaption->setText(mode == QLatin1String("R") ? QStringLiteral("Auth. No. / Last 4 digits")
                                                        : QStringLiteral("Cheque No."));
}

// Checks, asks for confirmation, stores the receipt, then prints according to `print`. Any return
// before the receipt number is known leaves the dialog open with its entries intact.
void ReceiptEntryDialog::save(int print)
{
    // Once a receipt number is held, further clicks or function keys do nothing, so one dialog
    // stores at most one receipt.
    if (!m_saved.isEmpty()) return;
    if (!FieldCheck::run(m_mode)) return;
    // Only an empty box is stopped here; a typed 0 goes on to the confirmation.
    if (m_amount->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter Amount Received"));
        setFocusIfEnabled(m_amount);
        return;
    }
    const double amount = toNumber(m_amount->text());
    const QString words = printedAmountInWords(amount).trimmed();
    if (msgBox(QStringLiteral("Are you sure you want to save Payment for ") + getCurrSymbol() +
                   QLatin1Char(' ') + twoDecimals(amount) + QStringLiteral(" (") + words + QLatin1Char(')'),
               MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) != Answer::Yes)
        return;
    ReceiptEntry e;
    e.bills = m_selection.bills;
    e.ledger = m_selection.ledger;
    e.payer = m_payer;
    // The user picks the day and the server supplies the time of day. Without a valid date a null
    // QDateTime is passed on.
    e.payDate =
        m_date->value().isValid() ? QDateTime(m_date->value().date(), getServerDate().time()) : QDateTime();
    e.amount = amount;
    e.mode = m_mode->text();
    e.kind = m_kind->currentData().toString();
    e.chequeNo = m_chequeNo->text();
    e.chequeDate = m_chequeDate->value();
    e.bank = m_bank->text();
    // An empty refund label means that no tender has passed its check, so the selection total
    // counts as the amount given. After a checked tender of 600 against 500, tendered is 600 and
    // refund is 100.
    e.tendered = m_refund->text().isEmpty() ? m_selection.total : toNumber(m_tender->text());
    e.refund = toNumber(m_refund->text());
    const ReceiptSave saved = saveBillReceipt(e);
    // Notices are shown before the number is tested, so the user also sees them when no receipt
    // was stored. An empty number means not saved, and the user can try again.
    showNotices(saved.outcome);
    m_saved = saved.rectno;
    if (m_saved.isEmpty()) return;
    m_receiptNo->setText(m_saved);
    msgBox(QStringLiteral("Receipt No ") + m_saved + QStringLiteral(" saved "));
    hide();
    // Codes 1 and 2 concern the receipt, with true asking for a preview; code 0 matches neither
    // branch and prints nothing.
    if (print == 1 || print == 2) printReceipt(m_saved, print == 1);
    // Bills are printed one by one, so a receipt over three bills gives three previews or prints.
    if (print == 3 || print == 4)
        for (const BillPayment &p : m_selection.bills)
            printBill(p.billno, QStringLiteral("SA"), print == 3);
    accept();
}

// Lets the save keys work from any field of the dialog. F5 is left out of the mapping, and a key
// without a command keeps its normal effect.
bool ReceiptEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int command = key == Qt::Key_F2   ? 0
                            : key == Qt::Key_F3 ? 1
                            : key == Qt::Key_F4 ? 2
                            : key == Qt::Key_F6 ? 3
                            : key == Qt::Key_F7 ? 4
                                                : -1;
        if (command >= 0) {
            guarded([&] { save(command); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Asks for one name when the selection does not have exactly one payer. The box is editable, so a
// name outside the list can be given too; the result is trimmed.
QString askReceiptPayer(const QStringList &payers, QWidget *parent)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("frmpayreceiptclient"));
    auto *top = new QVBoxLayout(&d);
    top->addWidget(new QLabel(
        QStringLiteral("Selected Bills are for different Patient So Please Specify The Name"), &d));
    top->addWidget(new QLabel(QStringLiteral("Select"), &d));
    auto *names = new QComboBox(&d);
    names->setObjectName(QStringLiteral("cmbpatname"));
    names->setEditable(true);
    for (const QString &n : payers)
        names->addItem(n.trimmed());
    top->addWidget(names);
    auto *ok = formButton(&d, "Command1", QStringLiteral("Ok"));
    top->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    new FormKeys(&d);
    // Closing without "Ok" leaves the payer empty; the receipt is taken all the same.
    return showModal(&d) == QDialog::Accepted ? names->currentText().trimmed() : QString();
}

} // namespace drav
