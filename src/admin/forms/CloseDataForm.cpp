/*
 * Leads the user through closing the data up to a day: a stock preview first, then the closing
 * itself. The button states and the read-only date box carry the order: preview locks the day and
 * enables Close Data, and refresh undoes both. So closeUpTo, when started from its button, works
 * on the day that was previewed. Both database steps run on the GUI thread under a wait cursor,
 * which is taken off again before an AppError travels on to guarded.
 */
#include "admin/forms/CloseDataForm.h"

#include "admin/forms/FormButtons.h"
#include "admin/yearend/CloseData.h"
#include "admin/yearend/ClosingStock.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace drav {

namespace {

// The 17 headings fix the number of columns and must keep the order of the cells list in preview,
// which is matched to them by position only.
const QStringList kHeaders{
    QStringLiteral("icode"),       QStringLiteral("codefld1"),
    QStringLiteral("Batchopt"),    QStringLiteral("balanceqty"),
    QStringLiteral("itemunit"),    QStringLiteral("maxMRP"),
    QStringLiteral("maxpacking"),  QStringLiteral("maxrpack"),
    QStringLiteral("maxExpdate"),  QStringLiteral("maxManufactureDate"),
    QStringLiteral("grp"),         QStringLiteral("grpname"),
    QStringLiteral(" company"),    QStringLiteral("sumrecords"),
    QStringLiteral("MAXPURCRATE"), QStringLiteral("maxpurcBillno"),
    QStringLiteral("maxpurcdate"),
};

// A missing expiry, manufacture or purchase date becomes an empty cell.
QString dateText(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MMM/yyyy")) : QString();
}

} // namespace

// Keeps a reference to the connection, so the connection must outlive the window.
CloseDataForm::CloseDataForm(Connection &conn, QWidget *parent) : QWidget(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmclosedata"));
    setWindowTitle(QStringLiteral("Close Data"));
    auto *grid = new QGridLayout(this);
    auto *asOn = new QLabel(QStringLiteral("As On Date"), this);
    asOn->setObjectName(QStringLiteral("Label6"));
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("dtAsOnDate"));
    // The day offered first comes from the database server through this connection, not from the
    // workstation's clock.
    m_date->setValue(getServerDate(&m_conn));
    grid->addWidget(asOn, 0, 0);
    grid->addWidget(m_date, 0, 1);
    auto *title = new QLabel(QStringLiteral("Current Stock"), this);
    title->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(title, 1, 0, 1, 4);
    m_grid = new QTableWidget(1, int(kHeaders.size()), this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_grid->setHorizontalHeaderLabels(kHeaders);
    // Each heading reads whole ("maxManufactureDate" is wider than a column's first width).
    m_grid->resizeColumnsToContents();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keeps the grid out of the tab order, so the keyboard moves between the date and the buttons.
    m_grid->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_grid, 2, 0, 1, 4);
    m_show = enterButton("cmdShow", "Show", this);
    m_refresh = enterButton("cmdRefresh", "Refresh", this);
    m_close = enterButton("btnclose", "Close Data", this);
    auto *exit = enterButton("cmdExit", "Exit", this);
    grid->addWidget(m_show, 3, 0);
    grid->addWidget(m_refresh, 3, 1);
    grid->addWidget(m_close, 3, 2);
    grid->addWidget(exit, 3, 3);
    resize(900, 560);
    // Stays off until preview has run for a day.
    m_close->setEnabled(false);

    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { preview(); }); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { refresh(); });
    connect(m_close, &QPushButton::clicked, this, [this] { guarded([this] { closeUpTo(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    new FormKeys(this);
    m_date->setFocus();
}

// Reads the stock as of the chosen day and fixes that day. An invalid date or an error in the
// query leaves before the grid, the date box and the buttons are changed.
void CloseDataForm::preview()
{
    const QDate asOn = m_date->value().date();
    if (!asOn.isValid()) {
        msgBox(QStringLiteral("Enter the as on date first."), MsgButtons::Ok, MsgIcon::Exclamation);
        m_date->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<ClosingStockRow> rows;
    try {
        rows = closingStock(m_conn, asOn);
    } catch (const AppError &) {
        // Qt stacks override cursors, so the one set above needs its own restore on this path too;
        // without it the wait cursor would stay after the error.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // A day without stock leaves the grid as it was.
    if (!rows.isEmpty()) {
        // Painting is held back while the cells are filled, so a long list is drawn once at the
        // end and not cell by cell.
        m_grid->setUpdatesEnabled(false);
        m_grid->clearContents();
        m_grid->setRowCount(int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const ClosingStockRow &r = rows[i];
            const QStringList cells{r.icode,
                                    r.batch,
                                    r.batchOpt,
                                    plainNumber(r.qty),
                                    r.itemUnit,
                                    plainNumber(r.maxMrp),
                                    plainNumber(r.maxPacking),
                                    plainNumber(r.maxRpack),
                                    dateText(r.maxExpiry),
                                    dateText(r.maxManufactured),
                                    r.itemGroup,
                                    r.groupName,
                                    r.company,
                                    QString::number(r.receipts),
                                    plainNumber(r.maxPurchaseRate),
                                    r.lastPurchaseBillNo,
                                    dateText(r.lastPurchaseDate)};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setItem(i, c, new QTableWidgetItem(cells[c]));
        }
        m_grid->setUpdatesEnabled(true);
    }
    // The day of the preview is the day of the closing.
    m_date->setReadOnly(true);
    // Reached for a day without stock as well, so such a day can also be closed.
    m_close->setEnabled(true);
    m_close->setFocus();
}

// Blanks the texts but keeps the rows and their items. The day can be changed again, and Close
// Data is off until the next preview.
void CloseDataForm::refresh()
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (QTableWidgetItem *item = m_grid->item(r, c)) item->setText(QString());
    m_show->setEnabled(true);
    m_date->setReadOnly(false);
    m_close->setEnabled(false);
    m_refresh->setEnabled(false);
    m_date->setFocus();
}

// First asks closeDataRefusal, where a non-empty text is the reason not to go on, and only then
// starts closeData.
void CloseDataForm::closeUpTo()
{
    const QDate asOn = m_date->value().date();
    // The refusals are plain messages; nothing has been touched then.
    if (const QString refusal = closeDataRefusal(m_conn, asOn); !refusal.isEmpty()) {
        msgBox(refusal);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CloseDataOutcome closed;
    try {
        // The closing reports its progress through this callback, shown in the window title. The
        // event loop does not run meanwhile, so repaint() draws at once where update() would only
        // queue the painting.
        closed = closeData(m_conn, asOn, [this](const QString &text) {
            setWindowTitle(QStringLiteral("Close Data - ") + text);
            repaint();
        });
    } catch (const AppError &) {
        QApplication::restoreOverrideCursor();
        // Takes the progress text out of the title before the error goes on; the normal path does
        // the same below.
        setWindowTitle(QStringLiteral("Close Data"));
        throw;
    }
    QApplication::restoreOverrideCursor();
    setWindowTitle(QStringLiteral("Close Data"));
    // Notices are shown whether or not the closing was done; the success message needs the done
    // flag.
    showNotices(closed.outcome);
    if (closed.outcome.done) msgBox(QStringLiteral("Task Completed Successfully"));
}

void CloseDataForm::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window and is used up here; other keys go to the base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace drav
