/*
 * Builds one window for three kinds of book and turns what is entered there into a column report.
 * The kind given to the constructor decides which controls exist; those of the other kinds stay
 * null, so later code tests the kind or the pointer before using them. A print request enters at
 * PrintReport, which asks for the user's right, has buildReport read the boxes and fetch the rows,
 * and passes the result on to be sent. Column widths and the bank book's two captions live in one
 * table of boxes looked up by name, so the names used when the frame is made and when the report
 * is built must agree.
 */
#include "accounts/forms/BooksForm.h"

#include "accounts/books/Books.h"
#include "accounts/forms/BookReportForms.h"
#include "accounts/forms/BookRights.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/WidthFrame.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/formstate/FormState.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace drav {

namespace {

// The object name of the window for each kind. The return after the switch serves a value outside
// the enum, so that the function has a result on every path.
const char *formName(BooksForm::Kind kind)
{
    switch (kind) {
    case BooksForm::Kind::Cash:
        return "cashbook";
    case BooksForm::Kind::Bank:
        return "bkbook";
    case BooksForm::Kind::Journal:
        return "journal";
    }
    return "";
}

const char *caption(BooksForm::Kind kind)
{
    switch (kind) {
    case BooksForm::Kind::Cash:
        return "Cash Book";
    case BooksForm::Kind::Bank:
        return "Bank Book";
    case BooksForm::Kind::Journal:
        return "Journal Book";
    }
    return "";
}

// Keeps "no amount" apart from an amount of zero: an unset optional gives an empty QVariant, while
// 0.0 gives a QVariant holding 0. The report fields can then tell a blank cell from a real zero.
QVariant amountOrEmpty(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// The one date pattern for the headings of all three books: two-digit day, month in letters,
// four-digit year.
QString dayText(const QDate &d)
{
    return fmtDate(d, QStringLiteral("dd/MMM/yyyy"));
}

} // namespace

// Controls come first, then the default widths, then loadTags, then the fallback period. Setting
// the defaults after loadTags would overwrite whatever it put into the same boxes.
BooksForm::BooksForm(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(formName(kind)));
    setWindowTitle(QString::fromLatin1(caption(kind)));
    auto *top = new QVBoxLayout(this);
    auto *heading = new QLabel(QString::fromLatin1(caption(kind)).toUpper(), this);
    top->addWidget(heading);
    auto *fields = new QFormLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("fdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("tdate"));
    fields->addRow(QStringLiteral("From Date"), m_from);
    fields->addRow(QStringLiteral("To Date"), m_to);
    // The journal has no ledger, brought-forward or day-break control, so these three pointers
    // stay null for it. setLedger tests for that, and buildReport returns from its journal branch
    // before it reaches them.
    if (kind != Kind::Journal) {
        m_ledger = new QLineEdit(this);
        m_ledger->setObjectName(QStringLiteral("tacode"));
        installLedgerCodeCheck(m_ledger);
        fields->addRow(kind == Kind::Cash ? QStringLiteral("Cash A/C  Code")
                                          : QStringLiteral("Bank A/C Code"),
                       m_ledger);
        m_broughtForward = new QComboBox(this);
        m_broughtForward->setObjectName(kind == Kind::Cash ? QStringLiteral("cbType")
                                                           : QStringLiteral("bbtype"));
        // "No" is added first and is therefore the choice a new window starts with. buildReport
        // compares the text with "Yes", so a change of wording has to be made in both places.
        m_broughtForward->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
        fields->addRow(QStringLiteral("Show Closing Balance as Brought Forward Balance"), m_broughtForward);
        m_dayBreak = new QCheckBox(QStringLiteral("Day Wise Page Break"), this);
        m_dayBreak->setObjectName(QStringLiteral("tdaypgbrk"));
        fields->addRow(m_dayBreak);
    }
    if (kind == Kind::Bank) {
        m_narration = new QCheckBox(QStringLiteral("Narration Details"), this);
        m_narration->setObjectName(QStringLiteral("shownarr"));
        fields->addRow(m_narration);
        m_saleDetails = new QCheckBox(QStringLiteral("Show Sale  Details"), this);
        m_saleDetails->setObjectName(QStringLiteral("sdetail"));
        fields->addRow(m_saleDetails);
    }
    if (kind == Kind::Journal) {
        m_allVouchers = new QCheckBox(QStringLiteral("Show All Vouchers"), this);
        m_allVouchers->setObjectName(QStringLiteral("allvouc"));
        fields->addRow(m_allVouchers);
        m_allSale = new QCheckBox(QStringLiteral("Show All Sale"), this);
        m_allSale->setObjectName(QStringLiteral("allsale"));
        fields->addRow(m_allSale);
        m_byDate = new QCheckBox(QStringLiteral("Group By Date"), this);
        m_byDate->setObjectName(QStringLiteral("Option1"));
        fields->addRow(m_byDate);
    }
    top->addLayout(fields);
    // The widths of the printed columns, in characters, and (bank book) the captions of the amounts.
    switch (kind) {
    case Kind::Cash:
        m_widths = makeWidthFrame(this, QStringLiteral("Define Widths"),
                                  {{"TVCODEWID", "Voucher Code"},
                                   {"tnarrwidth", "Narration"},
                                   {"tamtwidth", "Amount"},
                                   {"tbalwidth", "Balance"}},
                                  {}, m_widthBoxes);
        m_widths->setObjectName(QStringLiteral("Frame1"));
        // Spelling out the first pair fixes the type for the bare braces after it. Each name must
        // be one of those handed to makeWidthFrame just above: value() gives a null pointer for an
        // unknown name, and setText is called on it at once.
        for (const auto &[box, def] :
             {std::pair{"TVCODEWID", "10"}, {"tnarrwidth", "37"}, {"tamtwidth", "15"}, {"tbalwidth", "15"}})
            m_widthBoxes.value(QString::fromLatin1(box))->setText(QString::fromLatin1(def));
        break;
    case Kind::Bank: {
        // The first two hold the captions the book prints over the money columns.
        const QStringList captions{QStringLiteral("txtdeposit"), QStringLiteral("txtPayment")};
        // The two caption boxes share the table with the width boxes, but they hold words and not
        // numbers. buildReport reads them through text(); width() would make 0 of "Receipt".
        m_widths = makeWidthFrame(this, QStringLiteral("Define Widths"),
                                  {{"txtdeposit", "Show Deposit as "},
                                   {"txtPayment", "Show Payment as "},
                                   {"tVoucherCode", "Voucher No"},
                                   {"tnarrwidth", "Narration"},
                                   {"tCheque", "Cheque No"},
                                   {"tChequeDate", "Cheque Date"},
                                   {"tamtwidth", "Amount"},
                                   {"tbalwidth", "Balance"}},
                                  {}, m_widthBoxes, 2, captions);
        m_widths->setObjectName(QStringLiteral("Frame1"));
        for (const auto &[box, def] : {std::pair{"txtdeposit", "Receipt"},
                                       {"txtPayment", "Payment"},
                                       {"tVoucherCode", "10"},
                                       {"tnarrwidth", "30"},
                                       {"tCheque", "6"},
                                       {"tChequeDate", "8"},
                                       {"tamtwidth", "12"},
                                       {"tbalwidth", "15"}})
            m_widthBoxes.value(QString::fromLatin1(box))->setText(QString::fromLatin1(def));
        // The captions are free text, so their boxes are held to at most 160 pixels and cannot
        // stretch the frame.
        for (const char *caption : {"txtdeposit", "txtPayment"})
            m_widthBoxes.value(QString::fromLatin1(caption))->setMaximumWidth(160);
        break;
    }
    case Kind::Journal:
        m_widths = makeWidthFrame(this, QStringLiteral("Adjust Width"),
                                  {{"txtdate", "Date"},
                                   {"txtvou", "Voucher"},
                                   {"txtpart", "Particulars"},
                                   {"txtdebit", "Debit"},
                                   {"txtcredit", "Credit"}},
                                  {}, m_widthBoxes);
        for (const auto &[box, def] : {std::pair{"txtdate", "14"},
                                       {"txtvou", "15"},
                                       {"txtpart", "25"},
                                       {"txtdebit", "10"},
                                       {"txtcredit", "10"}})
            m_widthBoxes.value(QString::fromLatin1(box))->setText(QString::fromLatin1(def));
        break;
    }
    top->addWidget(m_widths);
    top->addWidget(new QLabel(kind == Kind::Journal ? QStringLiteral("F5:Adjust Widths")
                                                    : QStringLiteral("F5: Adjust Width"),
                              this));
    // The print frame is given this window as its target, which is why BooksForm implements
    // PrintTarget and its PrintReport.
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    new FormKeys(this);
    loadTags(this);
    // The state of the window is saved while its controls still hold it, and the window is closed
    // after that.
    connect(m_print, &VunPrintFrame::Event9, this, [this] {
        saveTags(this);
        QWidget::close();
    });
    // Today stands in when the from date is still not valid after loadTags. Both dates are then
    // replaced together, even if the to date had a value.
    if (!m_from->value().isValid()) setPeriod(QDate::currentDate(), QDate::currentDate());
    m_from->setFocus();
}

// Hands the key to toggleWidths together with the box that belongs first for this kind. For the
// bank book that is the voucher number width, not the caption boxes that stand before it in the
// frame. A key with Shift, Ctrl or Alt held skips this and goes to QWidget, as does a key that
// toggleWidths does not take.
void BooksForm::keyPressEvent(QKeyEvent *event)
{
    const QString first = m_kind == Kind::Cash   ? QStringLiteral("TVCODEWID")
                          : m_kind == Kind::Bank ? QStringLiteral("tVoucherCode")
                                                 : QStringLiteral("txtdate");
    if (event->modifiers() == Qt::NoModifier && toggleWidths(event, m_widths, m_widthBoxes.value(first))) {
        // The window takes the frame shown rather than squash the dates and the code to slivers.
        if (m_widths->isVisible()) growToContents(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A name that this kind of book has no box for gives 0, the same as an empty box, so the lookup
// never follows a null pointer.
double BooksForm::width(const char *box) const
{
    const QLineEdit *e = m_widthBoxes.value(QString::fromLatin1(box));
    return e ? toNumber(e->text()) : 0;
}

void BooksForm::setPeriod(const QDate &from, const QDate &to)
{
    m_from->setValue(from);
    m_to->setValue(to);
}

// Does nothing for the journal, which has no ledger box, so a caller need not ask for the kind
// first.
void BooksForm::setLedger(const QString &code)
{
    if (m_ledger) m_ledger->setText(code);
}

// Reads the controls at the moment of the call and keeps nothing between calls. The journal has
// its own row layout and returns early; cash and bank share the rest. Throws an AppError when
// either date is missing or not valid, so a caller outside PrintReport has to be ready to catch
// it.
ColumnReport BooksForm::buildReport() const
{
    const QDate from = m_from->value().date(), to = m_to->value().date();
    if (!from.isValid() || !to.isValid())
        throw AppError(ErrGeneral, QStringLiteral("Please enter both dates"));
    ColumnReport rep;
    Recordset &rs = rep.rows;
    // Two sets of column options: plain for text and dates, totals for the amounts to be summed.
    // Both must get the same group field and page break, or the columns would disagree on where a
    // group ends.
    PrnColOptions plain;
    PrnColOptions totals;
    totals.totals = true;
    totals.showZero = false;

    if (m_kind == Kind::Journal) {
        const bool byDate = m_byDate->isChecked();
        // The setValue calls below address fields by position, so the order of these calls is the
        // numbering: vdate is 0 and vday is 5. A field put in the middle shifts all the numbers
        // after it.
        rs.appendField(QStringLiteral("vdate"), ColumnKind::Date);
        rs.appendField(QStringLiteral("vcode"), ColumnKind::Text);
        rs.appendField(QStringLiteral("wtype"), ColumnKind::Text);
        rs.appendField(QStringLiteral("debit"), ColumnKind::Amount);
        rs.appendField(QStringLiteral("credit"), ColumnKind::Amount);
        rs.appendField(QStringLiteral("vday"), ColumnKind::Date);
        for (const JournalRow &r :
             buildJournalBook(from, to, m_allVouchers->isChecked(), m_allSale->isChecked())) {
            rs.addNew();
            rs.setValue(0, r.vdate);
            rs.setValue(1, r.vcode);
            rs.setValue(2, r.wtype);
            rs.setValue(3, amountOrEmpty(r.debit));
            rs.setValue(4, amountOrEmpty(r.credit));
            // The same day at midnight. Two vouchers of one day at 10:15 and 16:40 have different
            // vdate values but equal vday values, and so fall into one group when grouping by
            // date.
            rs.setValue(5, QDateTime(r.vdate.date(), QTime(0, 0)));
        }
        // Grouped by voucher, or by calendar day (the group field holds the day without its time).
        plain.grpfl = totals.grpfl = byDate ? QStringLiteral("vday") : QStringLiteral("vcode");
        // The journal prints a total of zero, where the cash and bank books leave it out through
        // the setting made above.
        totals.showZero = true;
        addPrnCol(rep.columns, QStringLiteral("Date"), QStringLiteral("vdate"), width("txtdate"), plain);
        // The voucher number gets a column when the groups are days. Otherwise the voucher code is
        // itself the group field.
        if (byDate)
            addPrnCol(rep.columns, QStringLiteral("Voucher No."), QStringLiteral("vcode"), width("txtvou"),
                      plain);
        addPrnCol(rep.columns, QStringLiteral("Particulars"), QStringLiteral("wtype"), width("txtpart"),
                  plain);
        addPrnCol(rep.columns, QStringLiteral("Debit"), QStringLiteral("debit"), width("txtdebit"), totals);
        addPrnCol(rep.columns, QStringLiteral("Credit"), QStringLiteral("credit"), width("txtcredit"),
                  totals);
        rep.headings[0] =
            QStringLiteral("Journal Book  From ") + dayText(from) + QStringLiteral(" To ") + dayText(to);
        // The last addNew leaves the recordset on the final row, so it is put back to the start
        // for whoever reads it next.
        rs.moveFirst();
        return rep;
    }

    DayBookQuery q;
    q.ledger = m_ledger->text().trimmed();
    q.from = from;
    q.to = to;
    q.broughtForward = m_broughtForward->currentText() == QLatin1String("Yes");
    // The cash book has neither of these boxes. The pointer test comes first and makes both
    // options false there.
    q.narration = m_narration && m_narration->isChecked();
    q.saleDetails = m_saleDetails && m_saleDetails->isChecked();
    // Without a balance column the cash book's opening and closing rows say the balance in their text.
    q.balanceInText = m_kind == Kind::Cash && width("tbalwidth") == 0;
    QList<BookRow> book;
    if (m_kind == Kind::Cash) {
        CashBook cash = buildCashBook(q);
        // What the cash book has to tell is shown while the report is being built, before any
        // output is sent. The rows are moved out afterwards, as the local result is not needed
        // again.
        showNotices(Outcome{true, cash.notices, {}});
        book = std::move(cash.rows);
    } else {
        book = buildBankBook(q);
    }
    // One layout serves both books, again filled by position. sno is carried in the rows without a
    // printed column, and for the cash book so are the cheque number and date.
    rs.appendField(QStringLiteral("sno"), ColumnKind::Number);
    rs.appendField(QStringLiteral("bdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("vcode"), ColumnKind::Text);
    rs.appendField(QStringLiteral("wtype"), ColumnKind::Text);
    rs.appendField(QStringLiteral("chqno"), ColumnKind::Text);
    rs.appendField(QStringLiteral("chqdt"), ColumnKind::Date);
    rs.appendField(QStringLiteral("credit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("debit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    for (const BookRow &r : book) {
        rs.addNew();
        rs.setValue(0, r.sno);
        rs.setValue(1, QDateTime(r.bdate, QTime(0, 0)));
        rs.setValue(2, r.vcode);
        rs.setValue(3, r.wtype);
        rs.setValue(4, r.chqno);
        // A row without a cheque date gets an empty value, not a date and time built from an
        // invalid day.
        rs.setValue(5, r.chqdt.isValid() ? QVariant(QDateTime(r.chqdt, QTime(0, 0))) : QVariant());
        rs.setValue(6, amountOrEmpty(r.credit));
        rs.setValue(7, amountOrEmpty(r.debit));
        rs.setValue(8, amountOrEmpty(r.balance));
    }
    // Both books are grouped by day, so amounts are totalled for each date, and with the day break
    // ticked each date begins a new page.
    plain.grpfl = totals.grpfl = QStringLiteral("bdate");
    plain.newpage = totals.newpage = m_dayBreak->isChecked();
    // Copied after the group field and page break are set, so that the balance column follows the
    // same groups. It is taken from plain and not from totals because balances of successive rows
    // must not be added up: 100 and then 150 is a balance of 150, not 250.
    PrnColOptions balance = plain;
    balance.showdrcr = true;
    const bool bank = m_kind == Kind::Bank;
    // The two books name their voucher code box differently. The narration, amount and balance
    // boxes have the same names in both.
    addPrnCol(rep.columns, QStringLiteral("Vcode"), QStringLiteral("vcode"),
              width(bank ? "tVoucherCode" : "TVCODEWID"), plain);
    addPrnCol(rep.columns, QStringLiteral("Particulars"), QStringLiteral("wtype"), width("tnarrwidth"),
              plain);
    if (bank) {
        addPrnCol(rep.columns, QStringLiteral("Chq No"), QStringLiteral("chqno"), width("tCheque"), plain);
        addPrnCol(rep.columns, QStringLiteral("Chq Date"), QStringLiteral("chqdt"), width("tChequeDate"),
                  plain);
    }
    // The bank book's amount columns carry the captions typed for them; the fields behind stay the same.
    addPrnCol(rep.columns,
              bank ? m_widthBoxes.value(QStringLiteral("txtdeposit"))->text() : QStringLiteral("Receipt"),
              QStringLiteral("credit"), width("tamtwidth"), totals);
    // Receipts and payments share one width box, so the two columns are equally wide. The same
    // rows feed both: credit is printed as the receipt, debit as the payment.
    addPrnCol(rep.columns,
              bank ? m_widthBoxes.value(QStringLiteral("txtPayment"))->text() : QStringLiteral("Payment"),
              QStringLiteral("debit"), width("tamtwidth"), totals);
    addPrnCol(rep.columns, QStringLiteral("Balance"), QStringLiteral("amt"), width("tbalwidth"), balance);
    // The cash book names its ledger on a second heading line by looking the code up in client.
    // The bank book adds the code itself to the first line and leaves the second unset.
    if (m_kind == Kind::Cash) {
        rep.headings[0] =
            QStringLiteral("Cash Book From ") + dayText(from) + QStringLiteral(" To ") + dayText(to);
        rep.headings[1] = getCodeField(q.ledger, QStringLiteral("client"), QStringLiteral("name"));
    } else {
        rep.headings[0] = QStringLiteral("Bank Book  From ") + dayText(from) + QStringLiteral(" To ") +
                          dayText(to) + QStringLiteral(" of ") + q.ledger;
    }
    rs.moveFirst();
    return rep;
}

// The first entry of options says which output is wanted; an empty list means there is nothing to
// do. The right is asked for before the book is built, so a refused user causes no reading of
// postings.
void BooksForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    const char *item = m_kind == Kind::Cash   ? "mnucashbook"
                       : m_kind == Kind::Bank ? "mnubankbook"
                                              : "mnujournal";
    if (!mayUseBook(QString::fromLatin1(item))) return;
    // buildReport and the sending both run inside guarded, so an AppError such as the one for
    // missing dates is handled there and does not escape into the print frame that made the call.
    guarded([&] {
        ColumnReport rep = buildReport();
        showNotices(sendColumnReport(options.first(), rep, QStringLiteral("Sorry!!!!!!  No Data Found")));
    });
}

} // namespace drav
