/*
 * Lists the bill heads of one transaction code in a two-column table, lets the user tick and
 * reorder them, and writes the whole list back. The table itself is the working state: the
 * constructor fills it from loadBillHeadUse, the event filter and moveRow change it, and save
 * reads text, tick and row order out of it again. m_dirty links the key edits to closeEvent, which
 * asks before dropping them, and a successful save clears it.
 */
#include "reports/forms/BillItemsForm.h"

#include "core/Prompt.h"
#include "ui/Guarded.h"
#include "ui/keyboard/Keyboard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

BillItemsForm::BillItemsForm(TxCode code, QWidget *parent) : QWidget(parent), m_tc(code)
{
    setObjectName(QStringLiteral("bitems"));
    setWindowTitle(QStringLiteral("Bill Items"));
    m_heads = new QTableWidget(0, 2, this);
    m_heads->setObjectName(QStringLiteral("grdheads"));
    m_heads->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name")});
    m_heads->horizontalHeader()->setStretchLastSection(true);
    m_heads->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_heads->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table takes key presses itself while it has the focus, so the form must see them first
    // to give Space and Ctrl+Up or Ctrl+Down their meaning here.
    m_heads->installEventFilter(this);
    guarded([&] {
        for (const BillHeadUse &h : loadBillHeadUse(m_tc)) {
            const int r = m_heads->rowCount();
            m_heads->insertRow(r);
            auto *code = new QTableWidgetItem(h.code);
            code->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            code->setCheckState(h.inUse ? Qt::Checked : Qt::Unchecked);
            m_heads->setItem(r, 0, code);
            m_heads->setItem(r, 1, new QTableWidgetItem(h.name));
        }
    });
    // Each code shows whole beside its tick box.
    m_heads->resizeColumnToContents(0);
    if (m_heads->rowCount() > 0) m_heads->setCurrentCell(0, 0);
    auto *save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("cmdsave"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdclose"));
    // The local button named save hides the method inside this lambda, so the call needs this->.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_heads);
    main->addLayout(buttons);
    resize(520, 480);
    new FormKeys(this);
    m_heads->setFocus();
}

// Swaps the cells of two rows; the tick goes along because it belongs to the code item. Both items
// are taken out before either is put back, since setItem deletes an item it replaces. A target
// outside the table, such as -1 from Ctrl+Up on row 0, changes nothing and leaves m_dirty alone.
void BillItemsForm::moveRow(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_heads->rowCount() || to >= m_heads->rowCount()) return;
    for (int c = 0; c < 2; ++c) {
        QTableWidgetItem *a = m_heads->takeItem(from, c);
        QTableWidgetItem *b = m_heads->takeItem(to, c);
        m_heads->setItem(from, c, b);
        m_heads->setItem(to, c, a);
    }
    m_heads->setCurrentCell(to, 0);
    m_dirty = true;
}

bool BillItemsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_heads && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const int row = m_heads->currentRow();
        if (k->key() == Qt::Key_Space && row >= 0) {
            QTableWidgetItem *item = m_heads->item(row, 0);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            m_dirty = true;
            // Stops the table from handling the same Space, which would toggle a current code cell
            // a second time.
            return true;
        }
        if (k->modifiers() & Qt::ControlModifier) {
            if (k->key() == Qt::Key_Up) {
                moveRow(row, row - 1);
                return true;
            }
            if (k->key() == Qt::Key_Down) {
                moveRow(row, row + 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool BillItemsForm::save()
{
    // Unticked heads are sent too, with their tick as false, and the order is the row counted from
    // 1: the third row gets 3.
    QList<BillHeadUse> heads;
    for (int r = 0; r < m_heads->rowCount(); ++r)
        heads.append({m_heads->item(r, 0)->text(), m_heads->item(r, 1)->text(),
                      m_heads->item(r, 0)->checkState() == Qt::Checked, r + 1});
    const bool ok = guarded([&] { saveBillHeadUse(m_tc, heads); });
    // After a failed write the flag stays as it was, so closing still asks about the edits.
    if (ok) m_dirty = false;
    return ok;
}

void BillItemsForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BillItemsForm::closeEvent(QCloseEvent *event)
{
    if (m_dirty && msgBox(QStringLiteral("Discard the changes to the bill items?"), MsgButtons::YesNo,
                          Answer::No, MsgIcon::Question) != Answer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace drav
