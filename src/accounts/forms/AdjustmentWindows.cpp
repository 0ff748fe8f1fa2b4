/*
 * Shows one account's receipts and bills in two grids, and in a second window a grid for voucher
 * errors, and opens the journal voucher behind a chosen line. chooseAccount fills the account box,
 * refresh reads that box and the chosen order and fills both grids again, and openLine passes a
 * row's codes on to openDocument. The column numbers given to openLine have to match the layouts
 * in setUpGrids. Both windows delete themselves when closed, so a pointer to one must not be used
 * after that.
 */
#include "accounts/forms/AdjustmentWindows.h"

#include "accounts/forms/VoucherFormKit.h"
#include "accounts/vouchers/BillAdjustment.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

namespace drav {

namespace {

// Clears the grid back to a caption row and one blank row, so a shorter list leaves nothing of a
// longer one behind. widths is read by the index of captions and must be at least as long.
void setUp(Grid *g, const QStringList &captions, const QList<int> &widths)
{
    g->clearCells();
    g->setCols(int(captions.size()));
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setRows(2);
    for (int c = 0; c < captions.size(); ++c) {
        g->setTextMatrix(0, c, captions[c]);
        g->setColWidth(c, widths[c]);
    }
}

// Opens the voucher of a line: the journal vouchers have their form.
void openDocument(const QString &tc, const QString &vcode)
{
    // Lines of other types, and rows without a voucher code, do nothing.
    if (txCodeFrom(tc) == TxCode::Journal && !vcode.trimmed().isEmpty()) openVoucher(vcode.trimmed());
}

} // namespace

AdjustmentsWindow::AdjustmentsWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmbilladjst"));
    setWindowTitle(QStringLiteral("Adjustments"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 560);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("tacode"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Lbname"));
    auto *order = new QGroupBox(QStringLiteral("Order of ENtries"), this);
    auto *orderLayout = new QHBoxLayout(order);
    // Both buttons share the group box as parent, which makes them exclude each other, so refresh
    // needs to ask only m_byDate. No handler is tied to them: a changed order shows at the next
    // refresh.
    m_byRef = new QRadioButton(QStringLiteral("Billno"), order);
    m_byRef->setObjectName(QStringLiteral("ordbillno"));
    m_byDate = new QRadioButton(QStringLiteral("Date"), order);
    m_byDate->setObjectName(QStringLiteral("orddate"));
    m_byRef->setChecked(true);
    orderLayout->addWidget(m_byRef);
    orderLayout->addWidget(m_byDate);
    m_refresh = new QPushButton(QStringLiteral("&Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("cmdrefr"));
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    head->addWidget(new QLabel(QStringLiteral("Account Code"), this));
    head->addWidget(m_account);
    head->addWidget(m_name, 1);
    head->addWidget(order);
    head->addWidget(m_refresh);
    head->addWidget(m_ok);
    top->addLayout(head);
    m_receipts = new Grid(this);
    m_receipts->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_bills = new Grid(this);
    m_bills->setObjectName(QStringLiteral("MSHFlexGrid2"));
    top->addWidget(new QLabel(QStringLiteral("Receipts"), this));
    top->addWidget(m_receipts, 1);
    top->addWidget(new QLabel(QStringLiteral("Bills"), this));
    top->addWidget(m_bills, 1);
    setUpGrids();

    // The button goes through the pick list each time; leaving the list keeps the grids as they
    // are.
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (chooseAccount()) refresh();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { closeDocumentForm(this); });
    // The numbers are the voucher code and type columns. Bills have them one further right because
    // of their Balance column.
    connect(m_receipts, &Grid::dblClick, this, [this] { openLine(m_receipts, 3, 4); });
    connect(m_bills, &Grid::dblClick, this, [this] { openLine(m_bills, 4, 5); });
    // Key 13 is Enter and does the same as a double-click.
    connect(m_receipts, &Grid::keyPress, this, [this](int key) {
        if (key == 13) openLine(m_receipts, 3, 4);
    });
    connect(m_bills, &Grid::keyPress, this, [this](int key) {
        if (key == 13) openLine(m_bills, 4, 5);
    });
    new FormKeys(this);
}

void AdjustmentsWindow::setUpGrids()
{
    // The columns one unit wide take next to no room but hold codes that openLine reads back, so
    // they cannot be dropped.
    setUp(m_receipts, {"Date", "Amount", "Ref No.", "Vcode", "tc", "Description"},
          {1100, 1100, 1300, 1100, 1, 4000});
    setUp(m_bills, {"Date", "Amount", "Ref No.", "Balance", "Vcode", "tc", "Description"},
          {1100, 1100, 1300, 1100, 1, 1, 4000});
}

// Uses the typed code as the starting value of the list. Account box and name label change only
// when a code comes back, so leaving the list keeps the account shown before.
bool AdjustmentsWindow::chooseAccount()
{
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = m_account->text().trimmed();
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("client");
    req.listQuery = QStringLiteral("select code,name,balance,grp,sgrp,opbal from client");
    req.sortColumn = QStringLiteral("NAme");
    req.orders = QStringLiteral("Code`NAme`grp`sgrp");
    req.caption = QStringLiteral("Search form");
    const LookupResult r = showLookup(req);
    if (r.code.trimmed().isEmpty()) return false;
    m_account->setText(r.code.trimmed());
    // The column name is compared without regard to case, so the name is found however the result
    // spells it.
    for (auto it = r.values.constBegin(); it != r.values.constEnd(); ++it)
        if (it.key().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
            m_name->setText(it.value().toString());
    return true;
}

// Takes code and name as given, without the pick list, and reads the lines at once.
void AdjustmentsWindow::showAccount(const QString &acode, const QString &name)
{
    m_account->setText(acode);
    m_name->setText(name);
    refresh();
}

void AdjustmentsWindow::refresh()
{
    setUpGrids();
    const QString acode = m_account->text().trimmed();
    const bool byDate = m_byDate->isChecked();
    // Adds grid rows as they are needed, since setUpGrids has just cut both grids to two rows.
    const auto fill = [](Grid *g, int row, const QStringList &cells) {
        if (row >= g->rows()) g->setRows(row + 1);
        for (int c = 0; c < cells.size(); ++c)
            g->setTextMatrix(row, c, cells[c]);
    };
    // Row 0 holds the captions and row 1 stays blank, so the first line goes to row 2. The same
    // start applies to the bills.
    int row = 2;
    for (const PartyLine &l : partyLines(acode, false, byDate))
        fill(m_receipts, row++,
             {fmtDateVal(l.date, QStringLiteral("dd/MM/yyyy")), voucherAmount(l.amount), l.refNo, l.vcode,
              l.tc, l.narration});
    row = 2;
    for (const PartyLine &l : partyLines(acode, true, byDate)) {
        // A bill without a reference balance shows blank balance and description cells. Its
        // voucher code and type are still written, so the line can be opened.
        const bool hasRef = l.refBalance.has_value();
        fill(m_bills, row++,
             {fmtDateVal(l.date, QStringLiteral("dd/MM/yyyy")), voucherAmount(l.amount), l.refNo,
              hasRef ? voucherAmount(*l.refBalance) : QString(), l.vcode, l.tc,
              hasRef ? l.narration : QString()});
    }
}

void AdjustmentsWindow::openLine(Grid *grid, int vcodeCol, int tcCol)
{
    const int row = grid->row();
    // Keeps the caption row from being read as a voucher. The blank row passes, but openDocument
    // ignores its empty code.
    if (row < 1) return;
    openDocument(grid->textMatrix(row, tcCol), grid->textMatrix(row, vcodeCol));
}

VoucherErrorWindow::VoucherErrorWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Impvouch"));
    setWindowTitle(QStringLiteral("VocherError"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 400);
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid);
    setUp(m_grid, {"Vcode", "TC", "Detail", "Bill No"}, {2500, 2200, 3500, 2200});
    // Here the voucher code is in column 0 and the type in column 1. The lambda is copied into
    // both connections, and each has the window as context, so neither can run after the window is
    // gone.
    const auto open = [this] {
        if (m_grid->row() >= 1)
            openDocument(m_grid->textMatrix(m_grid->row(), 1), m_grid->textMatrix(m_grid->row(), 0));
    };
    connect(m_grid, &Grid::dblClick, this, open);
    connect(m_grid, &Grid::keyPress, this, [open](int key) {
        if (key == 13) open();
    });
    new FormKeys(this);
}

AdjustmentsWindow *openAdjustments()
{
    // The window is made first because the pick list works on its boxes. If the list is left, the
    // unique_ptr deletes the window that was never shown. Otherwise release hands it to the
    // caller, who has to show it; from then on closing it deletes it.
    auto window = std::make_unique<AdjustmentsWindow>();
    if (!window->chooseAccount()) return nullptr;
    window->refresh();
    return window.release();
}

} // namespace drav
