/*
 * Puts three account reports on screen and on paper, and supplies the code checks their entry
 * boxes use. Each send method asks mayUseBook first, then builds the whole report and passes it
 * on: the daily collection as plain lines, the outstanding report and the address listing as a
 * ColumnReport. The collection and the listing read the database at every send, while
 * OutstandingForm reads once in its constructor and draws both grid and report from that copy.
 * OutstandingChooser only collects the code and the option and opens an OutstandingForm with them.
 */
#include "accounts/forms/BookReportForms.h"

#include "accounts/books/Books.h"
#include "accounts/forms/BookRights.h"
#include "accounts/forms/LedgerForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "accounts/vouchers/VoucherKit.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/LineReportSender.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// The button becomes a child of owner, so Qt deletes it with the window. The caller connects it;
// nothing happens on a click until then.
QPushButton *addButton(QWidget *owner, QHBoxLayout *row, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), owner);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

} // namespace

// The check returns true on every path, so an unknown code is not refused here; the pick list is
// an offer, and what the user does with it decides the text.
void installLedgerCodeCheck(QLineEdit *box, const QString &caption)
{
    FieldCheck::install(box, [box, caption] {
        if (box->text().trimmed().isEmpty()) return true;
        // Starts from the common ledger request and replaces what differs for report boxes: a
        // shorter list, the name as the wanted column, the caller's caption, and an empty addProc
        // so the lookup carries no procedure for adding.
        LookupRequest req = ledgerLookupRequest(box->text());
        req.listQuery = QStringLiteral("select code,name,balance from client");
        req.wanted = {QStringLiteral("name")};
        req.caption = caption;
        req.addProc.clear();
        const LookupResult r = showLookup(req);
        // Escaping the list, or a result with a blank code, leaves the typed text alone. Typing
        // "A" and pressing Esc keeps "A", unlike installMasterCodeCheck, which empties the box.
        if (!r.escaped && !r.code.trimmed().isEmpty()) box->setText(r.code.trimmed());
        return true;
    });
}

// The table name is joined into the list query as it stands, so it must be a table name fixed in
// the program, one that has the columns code and name.
void installMasterCodeCheck(QLineEdit *box, const QString &table, const QString &caption)
{
    FieldCheck::install(box, [box, table, caption] {
        if (box->text().trimmed().isEmpty()) return true;
        LookupRequest req;
        req.value = box->text();
        req.keyColumn = QStringLiteral("code");
        req.table = table;
        req.listQuery = QStringLiteral("select code,name from ") + table;
        req.sortColumn = QStringLiteral("code");
        req.orders = QStringLiteral("code`name");
        req.caption = caption;
        const LookupResult r = showLookup(req);
        // The box ends up holding either the code the lookup gave back, trimmed, or nothing; the
        // typed text itself does not survive an escape.
        box->setText(r.escaped ? QString() : r.code.trimmed());
        return true;
    });
}

DailyCollectionForm::DailyCollectionForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formdcr"));
    setWindowTitle(QStringLiteral("Daily Collection Report"));
    auto *top = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("fromdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("todate"));
    fields->addRow(QStringLiteral("From Date"), m_from);
    fields->addRow(QStringLiteral("To Date"), m_to);
    top->addLayout(fields);
    auto *row = new QHBoxLayout;
    QPushButton *preview = addButton(this, row, "prevcomm", "Preview");
    QPushButton *print = addButton(this, row, "prncomm", "Print");
    QPushButton *exit = addButton(this, row, "exitcomm", "Exit");
    top->addLayout(row);
    new FormKeys(this);
    connect(preview, &QPushButton::clicked, this, [this] { sendCollection(true); });
    connect(print, &QPushButton::clicked, this, [this] { sendCollection(false); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // Needs both date boxes, so it follows their creation. The period starts as today to today,
    // and Preview pressed at once covers a single day.
    setPeriod(QDate::currentDate(), QDate::currentDate());
    m_from->setFocus();
}

void DailyCollectionForm::setPeriod(const QDate &from, const QDate &to)
{
    m_from->setValue(from);
    m_to->setValue(to);
}

// Runs in a fixed order: right, dates, lines, output. Without the right it returns before the
// dates are even looked at.
void DailyCollectionForm::sendCollection(bool preview)
{
    if (!mayUseBook(QStringLiteral("mnudailycollection"))) return;
    QStringList lines;
    try {
        // The boxes hold a date with a time; only the date part goes to the report, so a time left
        // in a box cannot narrow the range.
        const QDate from = m_from->value().date(), to = m_to->value().date();
        // Thrown inside the try, so a missing date takes the same way out as a failed query: the
        // catch puts its text after the general message and nothing is sent.
        if (!from.isValid() || !to.isValid())
            throw AppError(ErrGeneral, QStringLiteral("Please enter both dates"));
        // The lines are made in full before any output opens, so a failure leaves no output half written.
        lines = dailyCollectionLines(from, to);
    } catch (const AppError &e) {
        msgBox(QStringLiteral("Error while printing , pls try again") + e.message(), MsgButtons::Ok);
        return;
    }
    sendLineReport(preview, lines);
}

// outstandingOf is called without a guard, so an error from it leaves the constructor and no
// window comes into being. Whoever creates the form must catch it, as the Ok button of
// OutstandingChooser does through guarded.
OutstandingForm::OutstandingForm(const QString &code, bool showAll, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("outshow"));
    setWindowTitle(QStringLiteral("Outstanding report "));
    // Kept for the life of the window: buildReport uses these entries again, so the printed
    // figures agree with the grid even if postings are made meanwhile.
    m_outstanding = outstandingOf(code);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *label1 = new QLabel(QStringLiteral("Out standings for Account no: "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    // Name and code are trimmed before joining: name "Ram Stores " with code "A12" gives "Ram
    // Stores(A12)".
    auto *label2 =
        new QLabel(m_outstanding.name.trimmed() + QLatin1Char('(') + code.trimmed() + QLatin1Char(')'), this);
    label2->setObjectName(QStringLiteral("Label2"));
    head->addWidget(label1);
    head->addWidget(label2, 1);
    top->addLayout(head);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    const char *heads[] = {"Date", "Debit", "Balance", "Particular", "Narration", "vcode", "TC", "BILLNO"};
    const int widths[] = {1200, 1500, 1500, 3000, 3000, 1200, 600, 2000};
    // Must equal the length of heads and widths; it also sizes the cells array below, whose values
    // follow the same order.
    constexpr int columns = 8;
    m_grid->setCols(columns);
    m_grid->setFixedRows(1);
    m_grid->setRows(1);
    for (int c = 0; c < columns; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
    }
    for (const OutstandingEntry &e : m_outstanding.entries) {
        // An entry with debit 500 and nothing left open is shown only with showAll; one with 200
        // still open is always listed.
        if (!showAll && e.open <= 0) continue;
        // The row count before growing is the index of the new row. With only the heading there,
        // rows() is 1, the grid grows to 2 and the entry goes into row 1.
        const int r = m_grid->rows();
        m_grid->setRows(r + 1);
        const QString cells[columns] = {fmtDate(e.vdate.date(), QStringLiteral("dd/MM/yyyy")),
                                        plainNumber(e.debit),
                                        plainNumber(e.open),
                                        e.narr2,
                                        e.narr,
                                        e.vcode,
                                        e.tc,
                                        e.billno};
        for (int c = 0; c < columns; ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
    }
    // With no entry listed only the heading row exists, and there is no row 1 to select.
    if (m_grid->rows() > 1) m_grid->setCurrent(1, 0);
    auto *row = new QHBoxLayout;
    QPushButton *exit = addButton(this, row, "exitbutt", "E&xit");
    QPushButton *preview = addButton(this, row, "prevcomm", "Pre&view");
    QPushButton *print = addButton(this, row, "prntcomm", "&Print");
    row->addStretch();
    top->addLayout(row);
    resize(1000, 600);
    new FormKeys(this);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(preview, &QPushButton::clicked, this, [this] { sendOutstanding(OutPreview); });
    connect(print, &QPushButton::clicked, this, [this] { sendOutstanding(OutTextPrinter); });
    // Opens the document behind the row. Columns 6 and 5 are TC and vcode, passed in that order,
    // so moving grid columns means changing these numbers too. A double click on the heading, or
    // with no current row, gives r below 1 and is ignored.
    connect(m_grid, &Grid::dblClick, this, [this] {
        const int r = m_grid->row();
        if (r < 1) return;
        guarded([&] { openLedgerSourceDoc(m_grid->textMatrix(r, 6), m_grid->textMatrix(r, 5)); });
    });
    m_grid->setFocus();
}

// Works from the stored entries, not from the grid. Settled entries are left out here even when
// the window was opened with showAll, so the report can have fewer rows than the grid.
ColumnReport OutstandingForm::buildReport() const
{
    ColumnReport rep;
    Recordset &rs = rep.rows;
    // The setValue calls below address fields by position, 0 for odate to 6 for name, so the order
    // of these appends matters.
    rs.appendField(QStringLiteral("odate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("debit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("balance"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("pnarr"), ColumnKind::Text);
    rs.appendField(QStringLiteral("narr"), ColumnKind::Text);
    rs.appendField(QStringLiteral("vcode"), ColumnKind::Text);
    rs.appendField(QStringLiteral("name"), ColumnKind::Text);
    for (const OutstandingEntry &e : m_outstanding.entries) {
        if (e.open <= 0) continue;
        rs.addNew();
        rs.setValue(0, e.vdate);
        rs.setValue(1, e.debit);
        rs.setValue(2, e.open);
        rs.setValue(3, e.narr2);
        rs.setValue(4, e.narr);
        rs.setValue(5, e.billno);
        // The same account name goes on every row because the columns are grouped by it; the whole
        // report therefore forms one group.
        rs.setValue(6, m_outstanding.name);
    }
    PrnColOptions plain;
    plain.grpfl = QStringLiteral("name");
    // Copied after grpfl is set, so the two amount columns keep the grouping and add totals to it.
    PrnColOptions totals = plain;
    totals.totals = true;
    addPrnCol(rep.columns, QStringLiteral("Date"), QStringLiteral("odate"), 12, plain);
    addPrnCol(rep.columns, QStringLiteral("Debit"), QStringLiteral("debit"), 18, totals);
    addPrnCol(rep.columns, QStringLiteral("Balance"), QStringLiteral("balance"), 18, totals);
    addPrnCol(rep.columns, QStringLiteral("Particular"), QStringLiteral("pnarr"), 25, plain);
    addPrnCol(rep.columns, QStringLiteral("Narration"), QStringLiteral("narr"), 15, plain);
    addPrnCol(rep.columns, QStringLiteral("Vcode"), QStringLiteral("vcode"), 10, plain);
    rep.headings[0] = QStringLiteral("  Outstanding Report ");
    // Adding rows leaves the recordset at the last one; the reader has to begin at the first.
    rs.moveFirst();
    return rep;
}

// The right is checked here as well as in OutstandingChooser::openReport, so a window opened some
// other way still cannot send without it.
void OutstandingForm::sendOutstanding(int outputKind)
{
    if (!mayUseBook(QStringLiteral("mnuoutstanding"))) return;
    guarded([&] {
        ColumnReport rep = buildReport();
        showNotices(sendColumnReport(outputKind, rep, QStringLiteral(" Sorry!!!!  No Data Found ")));
    });
}

OutstandingChooser::OutstandingChooser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("outform"));
    setWindowTitle(QStringLiteral("Out Standing Report"));
    auto *top = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("fcode"));
    fields->addRow(QStringLiteral("Select Account Code"), m_code);
    m_showAll = new QCheckBox(QStringLiteral("Show All Entries"), this);
    m_showAll->setObjectName(QStringLiteral("Check1"));
    fields->addRow(m_showAll);
    top->addLayout(fields);
    auto *row = new QHBoxLayout;
    QPushButton *ok = addButton(this, row, "OKBT", "&Ok");
    QPushButton *cancel = addButton(this, row, "CANCBT", "&CANCEL");
    // Lets Cancel be pressed with a half-typed code in the box without the ledger pick list coming
    // up first.
    FieldCheck::setCausesValidation(cancel, false);
    top->addLayout(row);
    installLedgerCodeCheck(m_code);
    new FormKeys(this);
    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { openReport(); }); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    m_code->setFocus();
}

// Returns nullptr when the user lacks the right, so callers must test the result. Errors while
// reading the account pass through to the caller; the Ok button catches them with guarded.
OutstandingForm *OutstandingChooser::openReport()
{
    if (!mayUseBook(QStringLiteral("mnuoutstanding"))) return nullptr;
    auto *form = new OutstandingForm(m_code->text().trimmed(), m_showAll->isChecked());
    showLedgerWindow(form, this);
    return form;
}

AddressListingForm::AddressListingForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("REPO"));
    setWindowTitle(QStringLiteral("Address Listing"));
    auto *top = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("Text1"));
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("Text2"));
    fields->addRow(QStringLiteral("Start Code :"), m_from);
    fields->addRow(QStringLiteral("End Code :"), m_to);
    top->addLayout(fields);
    auto *row = new QHBoxLayout;
    QPushButton *preview = addButton(this, row, "Command1", "&Preview");
    QPushButton *print = addButton(this, row, "Command2", "&Dos Printing");
    QPushButton *exit = addButton(this, row, "Command3", "&Exit");
    // Exit skips the code checks, so leaving the window does not bring up a pick list for an
    // unfinished code.
    FieldCheck::setCausesValidation(exit, false);
    top->addLayout(row);
    installLedgerCodeCheck(m_from);
    installLedgerCodeCheck(m_to);
    new FormKeys(this);
    connect(preview, &QPushButton::clicked, this, [this] { sendListing(true); });
    connect(print, &QPushButton::clicked, this, [this] { sendListing(false); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    m_from->setFocus();
}

// Stores the texts as given; buildReport trims both when it reads the range.
void AddressListingForm::setRange(const QString &from, const QString &to)
{
    m_from->setText(from);
    m_to->setText(to);
}

// The preview flag changes only column widths and headings; the rows are the same for both
// outputs. The widths add up to 60 for the preview and 135 for the text printer.
ColumnReport AddressListingForm::buildReport(bool preview) const
{
    ColumnReport rep;
    Recordset &rs = rep.rows;
    // These four arrays and the values array in the loop share one index, so a new field has to be
    // put at the same place in all five and the loop limits of 7 raised. The second phone has a
    // blank caption and stands beside the one headed "Phone".
    const char *fields[] = {"code", "name", "addr1", "phone1", "phone2", "mobile", "email"};
    const char *captions[] = {"code", "Name", "Address", "Phone", "", "Mobile", "Email"};
    const int previewWidths[] = {5, 15, 15, 6, 6, 8, 5};
    const int printWidths[] = {20, 20, 30, 15, 15, 15, 20};
    for (const char *f : fields)
        rs.appendField(QString::fromLatin1(f), ColumnKind::Text);
    // The ledgers keep the mobile number as their third phone.
    for (const LedgerContact &l : addressListing(m_from->text().trimmed(), m_to->text().trimmed())) {
        rs.addNew();
        const QString values[] = {l.code, l.name, l.addr1, l.phone1, l.phone2, l.phone3, l.email};
        for (int i = 0; i < 7; ++i)
            rs.setValue(i, values[i]);
    }
    PrnColOptions plain;
    for (int i = 0; i < 7; ++i)
        addPrnCol(rep.columns, QString::fromLatin1(captions[i]), QString::fromLatin1(fields[i]),
                  preview ? previewWidths[i] : printWidths[i], plain);
    if (preview) {
        rep.headings[0] = QStringLiteral(" Address Listing ");
    } else {
        // Centres by counting characters: 24 spaces start the title at position 25 and its 15
        // letters end at 39, while the 20 dashes run from 24 to 43. A changed title needs both
        // counts worked out again.
        rep.headings[0] = QString(24, QLatin1Char(' ')) + QStringLiteral("Address Listing ");
        rep.headings[1] = QString(23, QLatin1Char(' ')) + QString(20, QLatin1Char('-'));
    }
    rs.moveFirst();
    return rep;
}

// One flag picks both the layout and the output, which keeps the wide columns with the text
// printer and the narrow ones with the viewer.
void AddressListingForm::sendListing(bool preview)
{
    if (!mayUseBook(QStringLiteral("mnuaddresslist"))) return;
    guarded([&] {
        ColumnReport rep = buildReport(preview);
        showNotices(sendColumnReport(preview ? OutPreview : OutTextPrinter, rep,
                                     QStringLiteral("Sorry No data found")));
    });
}

} // namespace drav
