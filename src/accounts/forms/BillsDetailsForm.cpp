/*
 * Shows what one patient owes on credit bills, read once while the window is being built. The
 * constructor lays out and colours the controls, then hands the patient code to loadBills, which
 * decides whether the bills are looked up by that code or by its hospital visits, fetches them in
 * one call and fills the grid and the total. There is no refresh, so the figures stay as they were
 * at opening. installBillsDetailsOpener has to run before the window can be opened by its form
 * name.
 */
#include "accounts/forms/BillsDetailsForm.h"

#include "accounts/forms/VoucherFormKit.h"
#include "accounts/receipts/BalancePayments.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/NamedForms.h"
#include "core/links/HospConn.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Grid column numbers, also the order of the heads, widths and cells lists in loadBills; a new
// column must go into all of them before ColCount, which sizes the grid and ends the loops.
enum Col { ColBill = 0, ColDate, ColAmount, ColPaid, ColBalance, ColCount };

} // namespace

BillsDetailsForm::BillsDetailsForm(const QString &pcode, const QColor &backColor, QWidget *parent)
    : QWidget(parent)
{
    setUpDocumentForm(this, "frmbillsdetails", QStringLiteral("Bills Details . . . . . "), 640, 420);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(formLabel(this, "Label20", QStringLiteral("Patient Code")));
    m_code = formLabel(this, "lblpcode", pcode);
    head->addWidget(m_code, 1);
    top->addLayout(head);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_balance = formLabel(this, "lblbalance");
    top->addWidget(m_balance);
    m_ok = formButton(this, "cmdSave", QStringLiteral("&OK"));
    top->addWidget(m_ok);
    // A default QColor is invalid, so an opener that gives no colour leaves the normal palette.
    // Both roles are set because a label paints with Window while a list or edit area paints with
    // Base, and a child label paints no background of its own without autofill.
    if (backColor.isValid()) {
        for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_balance),
                           static_cast<QWidget *>(m_grid)}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, backColor);
            p.setColor(QPalette::Base, backColor);
            w->setPalette(p);
            w->setAutoFillBackground(true);
        }
    }
    connect(m_ok, &QPushButton::clicked, this, [this] { closeDocumentForm(this); });
    new FormKeys(this);
    // Comes last because loadBills writes to m_grid and m_balance, which must exist by then.
    guarded([&] { loadBills(pcode); });
}

void BillsDetailsForm::loadBills(const QString &pcode)
{
    m_grid->clearCells();
    m_grid->setCols(ColCount);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setRows(2);
    const char *heads[] = {"Billno", "Bill Date", "Bill Amount", "Paid Amount", "Balance Amount"};
    const int widths[] = {1500, 2500, 1500, 1500, 1500};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColAlignment(ColBill, Qt::AlignRight | Qt::AlignVCenter);
    CreditBillOwner owner;
    owner.byVisits = inPatientBillingOn();
    // The tests run left to right: a blank code never touches the hospital connection, and
    // connectHospDb is tried only when none is open. If it fails, visitNos stays empty.
    if (owner.byVisits) {
        // Every visit of the patient; a blank code or one the hospital does not know has none, so no bill.
        if (!pcode.trimmed().isEmpty() && (isHospConnOpen() || connectHospDb()))
            owner.visitNos = visitNumbersOfCode(pcode.trimmed(), hospConn());
    } else {
        owner.patientCode = pcode.trimmed();
    }
    // By patient code, a blank code skips the query altogether. By visits, creditBillsOf is called
    // even with an empty visit list.
    const QList<CreditBill> bills =
        owner.byVisits || !owner.patientCode.isEmpty() ? creditBillsOf(owner) : QList<CreditBill>();
    double total = 0;
    // One row for the headings and one left blank at the end: 3 bills give 5 rows, with the bills
    // in rows 1 to 3. With no bill the grid keeps its heading and one empty row.
    m_grid->setRows(int(bills.size()) + 2);
    for (int i = 0; i < bills.size(); ++i) {
        const CreditBill &b = bills.at(i);
        // Paid is not fetched but worked out: amount 1000 with balance 250.5 shows 749.5. Rounding
        // to 2 places drops the tail that subtracting doubles can leave.
        const QStringList cells{b.billNo.trimmed(), b.date.toString(QStringLiteral("dd/MM/yyyy")),
                                plainNumber(b.amount), plainNumber(roundTo(b.amount - b.balance, 2)),
                                plainNumber(b.balance)};
        for (int c = 0; c < ColCount; ++c)
            m_grid->setTextMatrix(i + 1, c, cells.at(c));
        total += b.balance;
    }
    // Rounded once after the loop, so tiny binary errors from adding many balances do not reach
    // the label.
    m_balance->setText(QStringLiteral("Total Amount is  ") + plainNumber(roundTo(total, 2)));
    m_balance->setVisible(true);
}

void BillsDetailsForm::keyPressEvent(QKeyEvent *event)
{
    // It only shows: Esc closes it from any of its controls.
    if (event->key() == Qt::Key_Escape) {
        closeDocumentForm(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void installBillsDetailsOpener()
{
    // A missing "pcode" arrives as an empty string and a missing "backcolor" as an invalid colour,
    // and the constructor copes with both. The window has nothing to hand back, hence the empty
    // map.
    setNamedFormOpener(QStringLiteral("frmbillsdetails"), [](const QVariantMap &in) {
        auto *form = new BillsDetailsForm(in.value(QStringLiteral("pcode")).toString(),
                                          in.value(QStringLiteral("backcolor")).value<QColor>());
        showOver(form, QApplication::activeWindow());
        return QVariantMap{};
    });
}

} // namespace drav
