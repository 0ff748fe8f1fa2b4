/*
 * Shows the store batches of a medicine, and on request those of its alternatives, in two grids
 * and keeps the picked row as a StoreBatchChoice. The constructor builds the controls and runs
 * refresh, which connects to the hospital database and fills the grids. m_rows and m_genericRows
 * hold the loaded records in grid order, so chooseFrom can turn a grid row back into its record.
 * m_active remembers the grid last worked in, for OK and Enter. The menu commands bound at the end
 * run this dialog and two others.
 */
#include "hospital/forms/BatchDetailForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/picklist/LookupCore.h"
#include "core/wiring/Shell.h"
#include "hospital/forms/Named.h"
#include "hospital/forms/ReceiptSearchForm.h"
#include "hospital/forms/RoomStatusForm.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/KeyRoad.h"
#include "ui/grid/Grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

const QString kDay = QStringLiteral("dd/MMM/yyyy");

QString amount(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

// Row 0 becomes the heading row, so record i of a list stands in grid row i + 1. widths needs an
// entry for each caption, since both are read at the same index.
void heads(Grid *g, const QStringList &captions, const QList<int> &widths)
{
    g->setCols(int(captions.size()));
    g->setFixedCols(0);
    g->setFixedRows(1);
    for (int c = 0; c < captions.size(); ++c) {
        g->setTextMatrix(0, c, captions.at(c));
        g->setColWidth(c, widths.at(c));
    }
}

// Expiries close at hand stand out.
void colourExpiry(Grid *g, int row, int col, const QDate &expiry, const QDate &today)
{
    if (!expiresSoon(expiry, today)) return;
    g->setCellBackColor(row, col, QColor(0, 0, 255));
    g->setCellForeColor(row, col, QColor(255, 255, 255));
}

} // namespace

BatchDetailForm::BatchDetailForm(const StoreBatchRequest &request, bool alternatives, QWidget *parent)
    : QDialog(parent), m_request(request), m_alternatives(alternatives)
{
    setObjectName(QStringLiteral("frmBatchDet"));
    setWindowTitle(QStringLiteral("Medicine Batch No"));
    // This comes to 645 by 483: 7875 / 15 is 525, plus 120, and 7245 / 15 is 483.
    resize(7875 / 15 + 120, 7245 / 15);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(named(new QLabel(QStringLiteral("Item Code"), this), "Label1"));
    head->addWidget(m_code = named(new QLabel(this), "lblICode"));
    head->addWidget(named(new QLabel(QStringLiteral("Name"), this), "Label3"));
    head->addWidget(m_name = named(new QLabel(this), "lblName"), 1);
    for (QLabel *l : {m_code, m_name})
        l->setStyleSheet(QStringLiteral("color: white; background-color: rgb(128, 128, 128)"));
    top->addLayout(head);
    m_batches = named(new Grid(this), "fg1");
    top->addWidget(m_batches, 1);
    m_genericCaption = named(new QLabel(QStringLiteral("Generic Items"), this), "Label2");
    top->addWidget(m_genericCaption);
    m_generics = named(new Grid(this), "fg2");
    top->addWidget(m_generics, 1);
    auto *bottom = new QHBoxLayout;
    m_zero = named(new QCheckBox(QStringLiteral("Show Items having &zero and negative balance"), this),
                   "chkZeroBal");
    bottom->addWidget(m_zero);
    auto *refreshButton = named(new QPushButton(QStringLiteral("&Refresh"), this), "cmdRefresh");
    auto *ok = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    auto *cancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    for (QPushButton *b : {refreshButton, ok, cancel}) {
        // A push button in a dialog is auto-default unless told otherwise and would click itself
        // on Enter while it has the focus. Turned off, the key can go on to keyPressEvent, which
        // chooses a row.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    top->addLayout(bottom);
    for (Grid *g : {m_batches, m_generics}) {
        // Both objects are watched because key and focus events come to the grid itself, while
        // mouse events come to its viewport.
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }
    connect(refreshButton, &QPushButton::clicked, this, [this] { guarded([this] { refresh(); }); });
    // m_active is read at the click, not when the connection is made, so OK takes the grid that
    // had the focus last.
    connect(ok, &QPushButton::clicked, this, [this] { chooseFrom(m_active); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_zero, &QCheckBox::toggled, this, [this] { guarded([this] { loadBatches(); }); });
    // This comes last because refresh uses the labels, the grids and the check box made above.
    guarded([this] { refresh(); });
}

void BatchDetailForm::refresh()
{
    // Set before the connection is tried, so that OK and Enter have a grid to act on even when the
    // hospital database is out of reach. With no records loaded, chooseFrom then returns without
    // choosing.
    m_active = m_batches;
    if (!connectHospDb()) return;
    const QString icode = m_request.icode.trimmed();
    if (!icode.isEmpty()) {
        m_code->setText(icode.toUpper());
        m_name->setText(medicineName(icode, hospConn()).toUpper());
    }
    loadBatches();
    m_genericCaption->setVisible(m_alternatives);
    m_generics->setVisible(m_alternatives);
    if (m_alternatives) loadGenerics();
    m_batches->setFocus();
}

void BatchDetailForm::loadBatches()
{
    // The check box's state goes into a copy, so m_request stays as the caller gave it.
    StoreBatchRequest r = m_request;
    r.zeroBalance = m_zero->isChecked();
    const StoreBatchList list = storeBatches(r, hospConn());
    m_batchWise = list.batchWise;
    m_rows = list.rows;
    heads(m_batches, {"Batch No", "Expiry Date", "Balance", "MRP", "Qty/Pack"},
          {2000, 2000, 1400, 1400, 800});
    // The extra row is the heading. An empty list leaves row 0 alone, which chooseFrom refuses.
    m_batches->setRows(int(m_rows.size()) + 1);
    const QDate today = getServerDate().date();
    for (int i = 0; i < m_rows.size(); ++i) {
        const StoreBatchRow &b = m_rows.at(i);
        m_batches->setTextMatrix(i + 1, 0, b.batch);
        m_batches->setTextMatrix(i + 1, 1, b.expiry.isValid() ? b.expiry.toString(kDay) : QString());
        m_batches->setTextMatrix(i + 1, 2, plainNumber(b.balance));
        m_batches->setTextMatrix(i + 1, 3, amount(b.mrp));
        m_batches->setTextMatrix(i + 1, 4, plainNumber(b.qtyPerPack));
        colourExpiry(m_batches, i + 1, 1, b.expiry, today);
    }
    // Row 1 is the first record, so Enter straight after loading picks the first batch.
    if (!m_rows.isEmpty()) m_batches->setCurrent(1, 0);
}

// Each row carries its own item code and name, since the rows can belong to different medicines.
// That moves the expiry to column 3, where loadBatches has it in column 1, and colourExpiry must
// be given the matching column.
void BatchDetailForm::loadGenerics()
{
    StoreBatchRequest r = m_request;
    r.zeroBalance = m_zero->isChecked();
    m_genericRows = genericStoreBatches(r, hospConn());
    heads(m_generics, {"Item Code", "Item Name", "Batch", "EXP", "Balance", "MRP", "Qty/Pack"},
          {1200, 2000, 1400, 1400, 1300, 1400, 800});
    m_generics->setRows(int(m_genericRows.size()) + 1);
    const QDate today = getServerDate().date();
    for (int i = 0; i < m_genericRows.size(); ++i) {
        const StoreBatchRow &b = m_genericRows.at(i);
        const QStringList cells{b.icode,
                                b.name,
                                b.batch,
                                b.expiry.isValid() ? b.expiry.toString(kDay) : QString(),
                                plainNumber(b.balance),
                                amount(b.mrp),
                                plainNumber(b.qtyPerPack)};
        for (int c = 0; c < cells.size(); ++c)
            m_generics->setTextMatrix(i + 1, c, cells.at(c));
        colourExpiry(m_generics, i + 1, 3, b.expiry, today);
    }
}

// Turns the grid's current row into m_choice and closes the dialog with accept. With 3 records,
// rows 1 to 3 pass and row 3 reads record 2; row 0, the heading, is refused. A refused row leaves
// the dialog open and m_choice as it was.
void BatchDetailForm::chooseFrom(Grid *grid)
{
    const int row = grid->row();
    if (grid == m_batches) {
        if (row < 1 || row > m_rows.size()) return;
        const StoreBatchRow &b = m_rows.at(row - 1);
        // In a batch-wise list a row without a batch number cannot be chosen; in other lists a
        // blank number is accepted and handed on blank.
        if (m_batchWise && b.batch.trimmed().isEmpty()) return;
        // The values are given by position, so they must keep the order of StoreBatchChoice's
        // fields. Code and name come from the labels that refresh filled.
        m_choice = {true,           b.batch,        b.expiry,     b.balance,   b.mrp,
                    m_code->text(), m_name->text(), b.qtyPerPack, m_batchWise, b.taxp};
    } else {
        if (row < 1 || row > m_genericRows.size()) return;
        const StoreBatchRow &b = m_genericRows.at(row - 1);
        if (b.icode.trimmed().isEmpty()) return;
        m_choice = {true, b.batch, b.expiry, b.balance, b.mrp, b.icode, b.name, b.qtyPerPack, false};
    }
    accept();
}

// Enter is not passed on, so QDialog does not press a default button with it. Other keys go to
// QDialog, where Escape rejects the dialog.
void BatchDetailForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        chooseFrom(m_active);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool BatchDetailForm::eventFilter(QObject *watched, QEvent *event)
{
    for (Grid *g : {m_batches, m_generics}) {
        // The focus change is noted but not consumed, so the grid still handles it.
        if (watched == g && event->type() == QEvent::FocusIn) m_active = g;
        if (watched == g && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_active = g;
                chooseFrom(g);
                // The key ends here; passed on, it could rise to keyPressEvent and choose a second
                // time.
                return true;
            }
        }
        if (watched == g->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            m_active = g;
            chooseFrom(g);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The commands capture window by reference, so it must outlive them.
void registerHospitalPickerCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnuMedicineBatchNo"), [&window] {
        guarded([&window] {
            if (!connectHospDb()) return;
            // The medicine is chosen first; the batches are only looked at.
            LookupRequest req;
            req.alwaysOpen = true;
            req.keyColumn = QStringLiteral("code");
            req.table = QStringLiteral("medimast");
            req.listQuery = QStringLiteral("select code, name from medimast");
            req.sortColumn = QStringLiteral("name");
            req.orders = QStringLiteral("name`code");
            req.caption = QStringLiteral("Search form");
            req.conn = &hospConn();
            const QString code = openLookup(req).code.trimmed();
            if (code.isEmpty()) return;
            // The form is a local that is gone once runKeyTaker returns, and its choice is not
            // read.
            BatchDetailForm form({.icode = code}, true, window.frame());
            runKeyTaker(&form);
        });
    });
    window.setCommand(QStringLiteral("mnuRoomStatus"), [&window] {
        guarded([&window] {
            RoomStatusForm form(window.frame());
            form.viewOnly = true;
            runKeyTaker(&form);
        });
    });
    window.setCommand(QStringLiteral("mnuSearchReceiptNo"), [&window] {
        guarded([&window] {
            ReceiptSearchForm form(window.frame());
            form.showCancel = true;
            runKeyTaker(&form);
        });
    });
}

} // namespace drav
