// The sale bill form's bill-number box: it is open only after a deletion, to find a bill by its number. On
// entry it proposes the next number; F5 proposes the next number of a chosen series, F3 picks a saved bill;
// it may not be left blank, and leaving it with the number of a saved bill shows that bill.
#include "billing/forms/SaleBillForm.h"

#include "billing/salebill/SaleBillCommands.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "ui/Guarded.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace drav {

namespace {

void setBold(QLineEdit *box, bool on)
{
    QFont f = box->font();
    f.setBold(on);
    box->setFont(f);
}

// A focus change caused by another window (a pick list, a message) opening or closing is no entry into the
// box and no leaving of it.
bool windowSwitch(const QEvent *event)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(event)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
}

} // namespace

void SaleBillForm::installBillNoHandlers()
{
    m_billNo->installEventFilter(this);
    FieldCheck::install(m_billNo, [this] {
        // Closing the box is no leaving it blank; nor is closing the window or going to another one, so
        // the window can always be left.
        if (!m_billNoOpen || !m_billNo->isEnabled() || !m_billNo->text().trimmed().isEmpty()) return true;
        const QWidget *now = QApplication::focusWidget();
        if (m_closing || (now && now != m_billNo && !isAncestorOf(now))) return true;
        msgBox(QStringLiteral("Bill no cannot be left blank"));
        return false;
    });
    connect(FieldCheck::of(m_billNo), &FieldCheck::left, this, [this] { guarded([this] { billNoLeft(); }); });
}

void SaleBillForm::incBillNo(const QString &series)
{
    // The number after the highest of the series (of every series when none is given); with none, or a
    // series used up, the box keeps what it shows.
    const QString next = nextBillNoOf(mainConn(), m_tc, series);
    if (!next.isEmpty()) m_billNo->setText(next);
}

bool SaleBillForm::billNoBoxEvent(QEvent *event)
{
    // The box answers only while a deletion has opened it.
    if (!m_billNoOpen) return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (windowSwitch(event)) return false;
        if (m_billNo->text().trimmed().isEmpty()) guarded([this] { incBillNo({}); });
        setBold(m_billNo, true);
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() != Qt::Key_F5 && k->key() != Qt::Key_F3) return false;
        // The box's own F3 and F5, whatever the menus use them for.
        event->accept();
        if (event->type() == QEvent::ShortcutOverride) return true;
        if (k->key() == Qt::Key_F5)
            guarded([this] { pickBillSeries(); });
        else
            guarded([this] { pickSavedBillNo(); });
        return true;
    }
    default:
        return false;
    }
}

// A list of the rows of the form's code in a table, keyed and ordered by `key`; it opens whatever the box
// holds, and what is chosen comes back trimmed (empty when the list is left with Esc).
QString SaleBillForm::pickOfCode(const QString &table, const QString &key, const QString &columns,
                                 const QString &orders, const QString &caption)
{
    LookupRequest r;
    r.keyColumn = key;
    r.table = table;
    r.listQuery = QStringLiteral("SELECT %1 FROM %2 WHERE tc = ?").arg(columns, table);
    r.listParams = {txCodeText(m_tc)};
    r.sortColumn = key;
    r.orders = orders;
    r.caption = caption;
    r.alwaysOpen = true;
    r.callForm = this;
    r.retControl = m_billNo;
    return showLookup(r).code.trimmed();
}

void SaleBillForm::pickBillSeries()
{
    // While the list is open the box is not being left.
    m_seriesListOpen = true;
    const auto reopen = qScopeGuard([this] { m_seriesListOpen = false; });
    incBillNo(pickOfCode(QStringLiteral("billseries"), QStringLiteral("code"), QStringLiteral("code"),
                         QStringLiteral("code"), QStringLiteral("Search form")));
}

void SaleBillForm::pickSavedBillNo()
{
    m_billNo->clear();
    const QString date = mainConn().dialect().quoteIdent(QStringLiteral("date"));
    m_billNo->setText(pickOfCode(QStringLiteral("bill"), QStringLiteral("billno"),
                                 QStringLiteral("billno, ") + date, QStringLiteral("billno`date"),
                                 QStringLiteral("Select bill...")));
}

void SaleBillForm::billNoLeft()
{
    if (!m_billNoOpen || m_seriesListOpen) return;
    setBold(m_billNo, false);
    const QString no = m_billNo->text().trimmed().toUpper();
    if (no.isEmpty()) return;
    m_billNo->setText(no);
    if (billExists(mainConn(), no, m_tc)) loadPrevData();
    m_billNoOpen = false;
    m_billNo->setEnabled(false);
}

void SaleBillForm::showNextAfterDeletion()
{
    // The deleted bill leaves the screen at once, before any message about what follows; then the box is
    // open again and the form goes on to the first bill that is left. With none, the box keeps the focus for
    // a number to be typed or picked.
    m_billNo->clear();
    for (QLineEdit *e : {m_patName, m_partyCode, m_partyName})
        e->clear();
    m_cancelInfo->hide();
    m_history->hide();
    m_balance->clear();
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    m_engine->recalcTotals();
    showTotals();
    m_billNo->setEnabled(true);
    stepBill(true);
    if (!m_billNo->text().trimmed().isEmpty()) {
        m_billNo->setEnabled(false);
        return;
    }
    m_billNoOpen = true;
    setFocusIfEnabled(m_billNo);
}

} // namespace drav
