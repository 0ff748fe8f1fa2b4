/*
 * Shows batches near their expiry in a 21-column table above two links. The constructor builds the
 * widgets, and LoadExpiry sets up the columns and fills the rows from loadExpirySummary. Headings,
 * widths and cell texts are matched by position alone, so the column table and the cell list in
 * LoadExpiry must change together. The links do no more than hide the panel or pass on a signal.
 */
#include "shell/forms/ExpiryPanel.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "reports/items/ExpiredItems.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

struct ExpiryColumn {
    const char *caption;
    int width; // pixels; 0 hidden, -1 the grid's default
};

// Vendor code and name stand twice: hidden at 0 and 1, shown at 16 and 17. The count 21 is
// repeated in LoadExpiry, and column 11 (Rate) is picked out there by number.
const ExpiryColumn kColumns[21] = {
    {"Vendor Code", 0},
    {"Vendor Name", 0},
    {"Group", 0},
    {"Group Name", 80},
    {"Item Code", 80},
    {"Item Name", 133},
    {"Batch No", 80},
    {"Expiry Date", 100},
    {"Billtr Rate", 0},
    {"Master Rate", 0},
    {"Balance", 0},
    {"Rate", 67},
    {"Quantity", 67},
    {"Amount", 73},
    {"Rate Status", 53},
    {"Status", 0},
    {"Vendor Code", -1},
    {"Vendor Name", -1},
    {"", 0},
    {"Vendor Bill No", 80},
    {"Our SNo", 80},
};

// Up to 15 significant digits without trailing zeros: 12.50 gives "12.5", while 1e15 turns to
// exponent form, "1e+15".
QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

ExpiryPanel::ExpiryPanel(QWidget *parent) : QGroupBox(QStringLiteral("Item Expiry"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MsgFgExpiry"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    auto *links = new QHBoxLayout;
    m_reportLink = new QLabel(QStringLiteral("<a href=\"report\">Go For Item Expiry Report</a>"), this);
    m_reportLink->setObjectName(QStringLiteral("Label7"));
    m_closeLink = new QLabel(QStringLiteral("<a href=\"close\">[x]Close</a>"), this);
    m_closeLink->setObjectName(QStringLiteral("lblClose"));
    links->addWidget(m_reportLink);
    links->addStretch();
    links->addWidget(m_closeLink);
    layout->addLayout(links);
    // The expired-items report belongs to the reports: the main window opens it on this signal.
    m_reportLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_reportLink, &QLabel::linkActivated, this, &ExpiryPanel::reportAsked);
    // Closing only hides the panel, so its rows stay loaded. The signal comes after hide(), so a
    // receiver finds the panel already hidden.
    connect(m_closeLink, &QLabel::linkActivated, this, [this] {
        hide();
        emit closed();
    });
}

bool ExpiryPanel::LoadExpiry(int days)
{
    QTableWidget *g = m_grid;
    // clear() drops the headings along with the cells but keeps the row count, which is why the
    // headings are set again on each load and the empty case below sets the rows to 0.
    g->clear();
    g->setColumnCount(21);
    QStringList heads;
    for (const ExpiryColumn &c : kColumns)
        heads << QString::fromLatin1(c.caption);
    g->setHorizontalHeaderLabels(heads);
    for (int c = 0; c < 21; ++c) {
        g->setColumnHidden(c, kColumns[c].width == 0);
        if (kColumns[c].width > 0) g->setColumnWidth(c, kColumns[c].width);
    }
    // The grid stays hidden while it fills, and also after an empty result, since only the
    // successful path reaches show().
    g->hide();
    const auto rows = loadExpirySummary(mainConn(), days, getServerDate().date());
    if (rows.empty()) {
        msgBox(QStringLiteral("No Data Found"));
        g->setRowCount(0);
        return false;
    }
    g->setRowCount(int(rows.size()));
    // The C locale keeps the month names English on any PC: a March expiry starts with "Mar/".
    const QLocale c = QLocale::c();
    for (int r = 0; r < int(rows.size()); ++r) {
        const ExpiredItemRow &e = rows[r];
        // One text per column, in kColumns order. The two empty strings hold the places of the
        // hidden Balance (10) and Status (15).
        const QStringList cells = {e.vendorCode,
                                   e.vendorName,
                                   e.group,
                                   e.groupName,
                                   e.itemCode,
                                   e.itemName,
                                   e.batch,
                                   c.toString(e.expiry, QStringLiteral("MMM/yyyy")),
                                   plain(e.billtrRate),
                                   plain(e.masterRate),
                                   QString(),
                                   fmtAmount(e.rate),
                                   plain(e.quantity),
                                   fmtAmount(e.amount),
                                   e.rateStatus,
                                   QString(),
                                   e.vendorCode,
                                   e.vendorName,
                                   e.diffVendor ? QStringLiteral("Y") : QString(),
                                   e.vendorBillNo,
                                   e.ourBillNo};
        for (int col = 0; col < 21; ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // The "Y" in column 18 is hidden, so the orange row is what the user sees of it. A "*"
            // status also turns the rate red, and both can apply to one row.
            if (e.diffVendor) item->setBackground(QColor(255, 128, 0));
            if (col == 11 && e.rateStatus == QLatin1String("*")) item->setForeground(QColor(255, 0, 0));
            g->setItem(r, col, item);
        }
    }
    g->show();
    return true;
}

} // namespace drav
