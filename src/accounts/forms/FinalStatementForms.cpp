/*
 * Asks for the date and stock basis of a trading account, profit and loss or balance sheet, then
 * shows the result as two grids side by side with totals. The options form builds a new
 * StatementForm for each preview, and that form's constructor computes both sides once and keeps
 * them. Grid, print and preview all work from those stored sides, so they agree with each other
 * even if vouchers change meanwhile. Enter or a double click on a row opens the ledger or trial
 * balance behind it. Both the statement and that trial balance go through showWindow, which uses a
 * window opener shared by the whole program when one has been set.
 */
#include "accounts/forms/FinalStatementForms.h"

#include "accounts/forms/TrialBalanceForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "accounts/statements/TrialBalance.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/format/NumberFormat.h"
#include "core/wiring/Doors.h"
#include "ui/Guarded.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

// Label, amount, code, subgroup and previous amount. The code and subgroup columns are hidden and
// exist for drillDown.
constexpr int kColumns = 5;

// Held as a function-local static so it is built on first use, whatever order the program's
// globals start in. Empty until setWindowShower is called.
std::function<void(QWidget *)> &windowShower()
{
    static std::function<void(QWidget *)> shower;
    return shower;
}

// Takes a window made with new and no parent. It deletes itself when closed, so a caller must not
// keep the pointer beyond that. With no opener set, it is shown as an ordinary top-level window.
void showWindow(QWidget *w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (windowShower())
        windowShower()(w);
    else
        w->show();
}

QString captionOf(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Trading:
        return QStringLiteral("Trading Account");
    case StatementKind::ProfitLoss:
        return QStringLiteral("Profit & Loss ");
    case StatementKind::BalanceSheet:
        return QStringLiteral("Balance Sheet");
    }
    // Reached only by a value outside the three kinds. The switch has no default, so a compiler
    // can warn when a new kind is added without a caption.
    return {};
}

// Two-digit day, short month name, four-digit year: the fifth of April starts 05/Apr/. An invalid
// date gives an empty text.
QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MMM/yyyy"));
}

} // namespace

// The order matters: the figures are drawn first because the title needs them settled, then the
// grids are made, and only then can fillSide and the totals write into them.
StatementForm::StatementForm(StatementKind kind, const StatementOptions &options, bool showPrevious,
                             bool interchange, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_options(options), m_showPrevious(showPrevious),
      m_interchange(interchange)
{
    // Indexed by the enum's integer value, so the order here must follow the enum. Slot 0 is a
    // filler that keeps the three names in step with it.
    static const char *const names[] = {"", "Tacc", "plform", "bsheet"};
    setObjectName(QString::fromLatin1(names[int(kind)]));
    setWindowTitle(captionOf(kind));
    const QString date = dayText(options.asOn);
    switch (kind) {
    case StatementKind::Trading:
        // The whole result is kept, not just its two sides, because showGraph reads the graph
        // points from it later.
        m_trading = drawTradingAccount(options);
        m_debit = m_trading.debit;
        m_credit = m_trading.credit;
        m_title = QStringLiteral("Trading Account As On ") + date;
        break;
    case StatementKind::ProfitLoss: {
        const ProfitLoss p = drawProfitLoss(options);
        m_debit = p.debit;
        m_credit = p.credit;
        m_title = QStringLiteral("Profit Loss As on ") + date;
        break;
    }
    case StatementKind::BalanceSheet: {
        const BalanceSheet bs = drawBalanceSheet(options, interchange);
        // Turns balance sheet lines into the row type the other two statements use, so one
        // fillSide serves all three. The line's group goes in as the row code and its ledger
        // codes, joined by commas, as the subgroup; drillDown relies on both.
        const auto side = [](const QList<BalanceSheetLine> &lines, double total) {
            StatementSide s;
            for (const BalanceSheetLine &l : lines)
                s.rows << StatementRow{StatementRowKind::Ledger, l.label, l.amount, l.group,
                                       l.codes.join(',')};
            s.total = total;
            return s;
        };
        // Assets are held as the debit side and liabilities as the credit side, whatever their
        // place on screen. The grids below and report() follow the same pairing.
        m_debit = side(bs.assets, bs.assetTotal);
        m_credit = side(bs.liabilities, bs.liabilityTotal);
        m_title = QStringLiteral("Balance Sheet As on ") + date;
        break;
    }
    }

    auto *top = new QVBoxLayout(this);
    auto *title = new QLabel(m_title, this);
    title->setObjectName(QStringLiteral("Label4"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);
    top->addWidget(title);
    auto *sides = new QHBoxLayout;
    const bool sheet = kind == StatementKind::BalanceSheet;
    // Grid and total come in as references to the member pointers, so the call itself sets the
    // members. The object names go with the side, not with its position: debit is pgrid even when
    // it stands on the right.
    const auto makeSide = [&](const char *caption, const char *gridName, const char *totalName, Grid *&grid,
                              QLineEdit *&total) {
        auto *col = new QVBoxLayout;
        col->addWidget(new QLabel(QString::fromLatin1(caption), this));
        grid = new Grid(this);
        grid->setObjectName(QString::fromLatin1(gridName));
        col->addWidget(grid, 1);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Total"), this));
        total = new QLineEdit(this);
        total->setObjectName(QString::fromLatin1(totalName));
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight);
        row->addWidget(total);
        col->addLayout(row);
        sides->addLayout(col, 1);
        // Capturing grid copies the pointer itself, not the reference parameter, so the handler
        // stays valid after makeSide returns. Key 13 is the carriage return.
        connect(grid, &Grid::keyPress, this, [this, grid](int key) {
            if (key == 13) guarded([this, grid] { drillDown(grid); });
        });
        connect(grid, &Grid::dblClick, this, [this, grid] { guarded([this, grid] { drillDown(grid); }); });
    };
    // The balance sheet shows liabilities on the left and assets on the right.
    if (sheet) {
        makeSide("Liabilities", "sgrid", "gloss", m_creditGrid, m_creditTotal);
        makeSide("Assets", "pgrid", "gprofit", m_debitGrid, m_debitTotal);
    } else {
        makeSide("Debit", "pgrid", "gprofit", m_debitGrid, m_debitTotal);
        makeSide("Credit", "sgrid", "gloss", m_creditGrid, m_creditTotal);
    }
    top->addLayout(sides, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton *printButton = button("printcommand", QStringLiteral("&Print"));
    QPushButton *previewButton = button("prevcommand", QStringLiteral("Pre&view"));
    QPushButton *exitButton = button("exitcommand", QStringLiteral("E&xit"));
    // Only the trading account fills m_trading, so only it gets the graph button.
    if (kind == StatementKind::Trading) {
        QPushButton *graph = button("Command1", QStringLiteral("Show &Graph"));
        connect(graph, &QPushButton::clicked, this, [this] { guarded([this] { showGraph(); }); });
    }
    buttons->addStretch();
    top->addLayout(buttons);
    connect(printButton, &QPushButton::clicked, this, [this] { guarded([this] { print(false); }); });
    connect(previewButton, &QPushButton::clicked, this, [this] { guarded([this] { print(true); }); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 700);
    new FormKeys(this);

    fillSide(m_debitGrid, m_debit);
    fillSide(m_creditGrid, m_credit);
    m_debitTotal->setText(amountText(m_debit.total));
    m_creditTotal->setText(amountText(m_credit.total));
    // On a balance sheet this is the assets grid, the right-hand one.
    m_debitGrid->setFocus();
}

// Writes one side into its grid, statement row i going to grid row i + 1 below the header.
void StatementForm::fillSide(Grid *grid, const StatementSide &side)
{
    // Painting is held back while the cells are written and must be switched on again at the end.
    grid->setRedraw(false);
    grid->setCols(kColumns);
    grid->setFixedRows(1);
    // One header row, the statement rows and one empty row at the foot: 10 statement rows make 12
    // grid rows. The empty row has no code, so drillDown ignores it.
    grid->setRows(1 + int(side.rows.size()) + 1);
    if (m_showPrevious) {
        grid->setTextMatrix(0, AmountCol, QStringLiteral("Current"));
        grid->setTextMatrix(0, PreviousCol, QStringLiteral("Previous"));
    }
    grid->setColWidth(LabelCol, 3000);
    grid->setColWidth(AmountCol, 1800);
    // Hidden, yet filled for each row: drillDown reads the codes back from the grid, not from the
    // stored side.
    grid->setColHidden(CodeCol, true);
    grid->setColHidden(SgrpCol, true);
    grid->setColWidth(PreviousCol, 1800);
    grid->setColHidden(PreviousCol, !m_showPrevious);
    grid->setColAlignment(AmountCol, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColAlignment(PreviousCol, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < side.rows.size(); ++i) {
        const StatementRow &r = side.rows.at(i);
        const int row = 1 + i;
        grid->setTextMatrix(row, LabelCol, r.label);
        // Headings and blank rows leave the amount cell empty instead of showing a zero.
        const bool amount = r.kind != StatementRowKind::Heading && r.kind != StatementRowKind::Blank;
        if (amount) grid->setTextMatrix(row, AmountCol, amountText(r.amount));
        grid->setTextMatrix(row, CodeCol, r.code);
        grid->setTextMatrix(row, SgrpCol, r.sgrp);
        // Narrower than the test for the current amount: a Gross row, for example, shows its
        // current figure but nothing under Previous.
        if (r.kind == StatementRowKind::Ledger || r.kind == StatementRowKind::Total)
            grid->setTextMatrix(row, PreviousCol, amountText(r.previous));
        const bool bold = r.bold || r.kind == StatementRowKind::Heading || r.kind == StatementRowKind::Gross;
        if (bold) {
            grid->setCellFontBold(row, LabelCol, true);
            grid->setCellFontBold(row, AmountCol, true);
        }
    }
    shadeGridRows(*grid, false);
    grid->setRedraw(true);
    if (grid->rows() > 1) grid->setCurrent(1, LabelCol);
}

// Opens what lies behind the current row. Trading and profit and loss rows lead to a single
// ledger, balance sheet rows to a list of ledgers. The header and rows without a code do nothing.
void StatementForm::drillDown(Grid *grid)
{
    const int r = grid->row();
    if (r < 1) return;
    const QString code = grid->textMatrix(r, CodeCol).trimmed();
    if (code.isEmpty()) return;
    if (m_kind != StatementKind::BalanceSheet) {
        // A heading row carries its block's code, not a ledger's.
        if (grid->textMatrix(r, SgrpCol).trimmed().isEmpty()) return;
        LedgerOpenRequest req;
        req.query.acode = code;
        // A fixed early start, so the ledger runs from there up to the statement's own date.
        req.query.from = QDate(1900, 1, 1);
        req.query.to = m_options.asOn;
        req.name = grid->textMatrix(r, LabelCol).trimmed();
        openLedger(req);
        return;
    }
    // Undoes the join made in the constructor: "A1,B2" becomes the two codes A1 and B2. A ledger
    // code must therefore hold no comma. When the list is empty, the row's group code selects the
    // ledgers instead.
    const QString codes = grid->textMatrix(r, SgrpCol).trimmed();
    const QString name = grid->textMatrix(r, LabelCol).trimmed();
    auto *w = new TrialBalanceForm(TrialBalanceForm::Kind::Ledgers);
    if (codes.isEmpty())
        w->setGroup(code);
    else
        w->setCodes(codes.split(QLatin1Char(',')));
    // Selection, date and headings are all set before refresh(), so the list is drawn for this row
    // and date.
    w->setAsOn(m_options.asOn);
    w->setCaption(name + QStringLiteral(" Wise List "));
    w->setHeader(name + QStringLiteral(" Wise List As on "));
    w->refresh();
    showWindow(w);
}

void StatementForm::showGraph()
{
    // A copy, so sorting leaves the stored points in their drawn order.
    QList<StatementPoint> points = m_trading.graph;
    if (points.isEmpty()) return;
    // Labels are compared as text, and points with equal labels keep their drawn order.
    std::stable_sort(points.begin(), points.end(),
                     [](const StatementPoint &a, const StatementPoint &b) { return a.label < b.label; });
    // The chart labels its points from the "vdate" field, a text here.
    Recordset rows;
    // The setValue calls below address these fields by position, so vdate must stay first and amt
    // second.
    rows.appendField(QStringLiteral("vdate"), ColumnKind::Text);
    rows.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    for (const StatementPoint &p : points) {
        rows.addNew();
        rows.setValue(0, p.label);
        rows.setValue(1, p.value);
    }
    // Adding rows leaves the recordset on the last one, so it is wound back before the chart gets
    // it.
    rows.moveFirst();
    openLedgerChart(rows, this);
}

// Built from the stored sides and the previous-balance choice made at opening, so paper and screen
// show the same figures.
ColumnReport StatementForm::report() const
{
    // The balance sheet prints liabilities first, beside the assets, under their own names and a title of its
    // own.
    if (m_kind == StatementKind::BalanceSheet)
        return twoSidedReport(m_debit, m_credit,
                              QStringLiteral(" Balance Sheet As On ") + dayText(m_options.asOn),
                              m_showPrevious, QStringLiteral("Asset"), QStringLiteral("Liability"), true);
    return twoSidedReport(m_debit, m_credit, m_title, m_showPrevious);
}

void StatementForm::print(bool preview)
{
    ColumnReport rep = report();
    showNotices(sendColumnReport(preview ? OutPreview : OutTextPrinter, rep));
}

// One opener serves the whole program, for statements and for the trial balances opened from them.
// Passing an empty function brings back the plain show().
void StatementOptionsForm::setWindowShower(std::function<void(QWidget *window)> shower)
{
    windowShower() = std::move(shower);
}

// The constant exists for its initialiser, which declares the door at program start. The test
// inside runs when it is called, so an opener set later still counts.
[[maybe_unused]] const bool kStatementWindowShowerDoor =
    declareDoor("StatementWindowShower", [] { return bool(windowShower()); });

StatementOptionsForm::StatementOptionsForm(StatementKind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("tacform"));
    setWindowTitle(captionOf(kind));
    auto *top = new QVBoxLayout(this);
    // "&&" is shown as one "&".
    auto *title = new CaptionLabel(
        kind == StatementKind::ProfitLoss ? QStringLiteral("Profit && Loss") : captionOf(kind), this);
    title->setObjectName(QStringLiteral("Label2"));
    top->addWidget(title);
    auto *fields = new QFormLayout;
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("tdate"));
    fields->addRow(QStringLiteral("Date ::"), m_date);
    m_closing = new QComboBox(this);
    m_closing->setObjectName(QStringLiteral("Combo1"));
    m_opening = new QComboBox(this);
    m_opening->setObjectName(QStringLiteral("Combo2"));
    // Both lists begin with these five bases and add two of their own, seven entries each.
    const QStringList methods{QStringLiteral("Last Purchase"), QStringLiteral("Last Sale"),
                              QStringLiteral("Sale Price In Master"),
                              QStringLiteral("Purchase Price In Master"), QStringLiteral("Ask Rate")};
    m_closing->addItems(methods + QStringList{QStringLiteral("Closing Stock voucher"),
                                              QStringLiteral("Closing Stock as Specified")});
    m_opening->addItems(methods + QStringList{QStringLiteral("Opening Stock voucher"),
                                              QStringLiteral("Opening Stock as Specified")});
    fields->addRow(QStringLiteral("Select Stock Valuation   On  ::"), m_closing);
    fields->addRow(QStringLiteral("Opening Stock Valuation On ::"), m_opening);
    m_previous = new QCheckBox(QStringLiteral("Show Previous balance"), this);
    m_previous->setObjectName(QStringLiteral("Chkprvbal"));
    fields->addRow(m_previous);
    m_interchange = new QCheckBox(QStringLiteral("Interchange Debtor/Creditor"), this);
    m_interchange->setObjectName(QStringLiteral("CHKCHANGEdEBTORCRED"));
    fields->addRow(m_interchange);
    // Hiding it does not untick it, so preview() checks the kind again before using it.
    m_interchange->setVisible(kind == StatementKind::BalanceSheet);
    top->addLayout(fields);

    m_stockFrame = new QGroupBox(QStringLiteral("Stock Valuations"), this);
    m_stockFrame->setObjectName(QStringLiteral("frmAdditionalOptions"));
    auto *frame = new QFormLayout(m_stockFrame);
    // Stock values are amounts: the boxes take a number of paise and no letter, so the statement is made
    // from the figure shown.
    m_openingStock = new NumberBox(m_stockFrame);
    m_openingStock->setObjectName(QStringLiteral("zqopstock"));
    m_openingStock->setDecimalPlaces(2);
    frame->addRow(QStringLiteral("Opening Stock Valuation"), m_openingStock);
    m_closingStock = new NumberBox(m_stockFrame);
    m_closingStock->setObjectName(QStringLiteral("zqclosingstock"));
    m_closingStock->setDecimalPlaces(2);
    frame->addRow(QStringLiteral("Closing Stock Valuation"), m_closingStock);
    auto *note = new QLabel(
        QStringLiteral(
            "These values will take effect only if you Choose option for Stock Valuations as Specified"),
        m_stockFrame);
    note->setObjectName(QStringLiteral("Label8"));
    note->setWordWrap(true);
    frame->addRow(note);
    // Hidden until F5 is pressed; see keyPressEvent.
    m_stockFrame->setVisible(false);
    top->addWidget(m_stockFrame);
    auto *hint = new QLabel(QStringLiteral("F5: Addtional Options"), this);
    hint->setObjectName(QStringLiteral("Label7"));
    top->addWidget(hint);

    auto *buttons = new QHBoxLayout;
    auto *show = new QPushButton(QStringLiteral("&Preview"), this);
    show->setObjectName(QStringLiteral("Command1"));
    show->setToolTip(QStringLiteral("Preview "));
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("Command2"));
    exit->setToolTip(QStringLiteral("Exit"));
    buttons->addWidget(show);
    buttons->addWidget(exit);
    buttons->addStretch();
    top->addLayout(buttons);
    new FormKeys(this);

    // Starts on the date of the last voucher, or today when there is none.
    const QDate last = lastVoucherDate();
    m_date->setValue(last.isValid() ? last : QDate::currentDate());
    // Comes after the boxes are named, the lists filled and the default date set. It is the
    // counterpart of saveTags in closeEvent.
    loadTags(this);
    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { preview(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    m_date->setFocus();
}

// The Exit button also goes through close(), so leaving either way saves the choices.
void StatementForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

StatementOptions StatementOptionsForm::options() const
{
    StatementOptions o;
    o.asOn = m_date->value().date();
    // The basis travels as the text shown in the list, so rewording an entry changes what the
    // statement code receives.
    o.closingBasis = m_closing->currentText();
    // Passed whatever basis is chosen, and also while the panel is hidden.
    o.specifiedClosing = m_closingStock->value();
    return o;
}

// Returns the opened statement, or null when it was refused. The returned window deletes itself on
// closing.
StatementForm *StatementOptionsForm::preview()
{
    // An empty text means the statement may be drawn; otherwise the text is the reason shown to
    // the user. This comes before the date check, so its message appears first.
    const QString problem = statementCheck();
    if (!problem.isEmpty()) {
        msgBox(problem);
        return nullptr;
    }
    if (!m_date->value().isValid()) {
        msgBox(QStringLiteral("Please enter the date"));
        m_date->setFocus();
        return nullptr;
    }
    // The constructor computes the figures, so the date must have passed the check above. The
    // interchange tick counts for the balance sheet alone.
    auto *w = new StatementForm(m_kind, options(), m_previous->isChecked(),
                                m_kind == StatementKind::BalanceSheet && m_interchange->isChecked());
    showWindow(w);
    return w;
}

void StatementOptionsForm::keyPressEvent(QKeyEvent *event)
{
    // Plain F5 only. With Shift, Ctrl or Alt held, the key goes on to the base class.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        m_stockFrame->setVisible(!m_stockFrame->isVisible());
        // The window grows to show the panel whole, so the values typed there are seen.
        if (m_stockFrame->isVisible()) {
            growToContents(this);
            m_openingStock->setFocus();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace drav
