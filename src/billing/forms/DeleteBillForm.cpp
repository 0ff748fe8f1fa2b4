#include "billing/forms/DeleteBillForm.h"

#include "billing/savedbills/BillDeletion.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

DeleteBillForm::DeleteBillForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmdeletebill"));
    setWindowTitle(QStringLiteral("Delete Bill"));
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Bill No."), this));
    m_billNo = new QLineEdit(this);
    m_billNo->setObjectName(QStringLiteral("txtbill"));
    fitToColumn(m_billNo, QStringLiteral("bill"), QStringLiteral("billno"));
    head->addWidget(m_billNo);
    m_sale = new QRadioButton(QStringLiteral("Sale Bill"), this);
    m_sale->setObjectName(QStringLiteral("optsale"));
    m_sale->setChecked(true);
    m_purchase = new QRadioButton(QStringLiteral("Purchase Bill"), this);
    m_purchase->setObjectName(QStringLiteral("optpurchase"));
    head->addWidget(m_sale);
    head->addWidget(m_purchase);
    const auto button = [&](const char *caption, const char *name, auto &&work) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [work] { guarded(work); });
        head->addWidget(b);
        return b;
    };
    button("Show", "cmdShow", [this] { showBill(); });
    m_delete = button("Delete", "cmddelete", [this] { removeBill(); });
    button("Reset", "cmdreset", [this] { reset(); });
    top->addLayout(head);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg"));
    top->addWidget(m_grid, 1);
    reset();
    resize(700, 450);
}

QString DeleteBillForm::tc() const
{
    return m_sale->isChecked() ? QStringLiteral("SA") : QStringLiteral("PU");
}

void DeleteBillForm::reset()
{
    m_sale->setEnabled(true);
    m_purchase->setEnabled(true);
    m_billNo->setEnabled(true);
    m_billNo->clear();
    m_delete->setEnabled(false);
    m_grid->clearCells();
    m_grid->setCols(4);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    const char *captions[4] = {"Bill No.", "Item", "Amount", "Bill Date"};
    const int widths[4] = {1000, 2500, 1000, 2000};
    for (int c = 0; c < 4; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(captions[c]));
        m_grid->setColWidth(c, widths[c]);
    }
}

void DeleteBillForm::showBill()
{
    const QString no = m_billNo->text().trimmed();
    if (no.isEmpty()) {
        msgBox(QStringLiteral("Please Enter Bill No."));
        return;
    }
    m_sale->setEnabled(false);
    m_purchase->setEnabled(false);
    m_delete->setEnabled(true);
    Connection &conn = mainConn();
    SqlResult q =
        conn.run(QStringLiteral("SELECT billtr.billno, item.name, billtr.amt, billtr.%1 FROM billtr LEFT "
                                "JOIN item ON item.code = billtr.icode WHERE billtr.billno = ? AND "
                                "billtr.tc = ? ORDER BY billtr.sno")
                     .arg(conn.dialect().quoteIdent(QStringLiteral("date"))),
                 {no, tc()});
    int r = 1;
    while (q.next()) {
        m_grid->setRows(r + 1);
        m_grid->setTextMatrix(r, 0, toText(q.value(0)).trimmed());
        m_grid->setTextMatrix(r, 1, toText(q.value(1)).trimmed());
        m_grid->setTextMatrix(r, 2, QString::number(toNumber(q.value(2)), 'f', 2));
        const QDateTime d = q.value(3).toDateTime();
        m_grid->setTextMatrix(r, 3, d.isValid() ? d.toString(QStringLiteral("dd/MMM/yyyy")) : QString());
        ++r;
    }
    if (r > 1) m_billNo->setEnabled(false);
}

void DeleteBillForm::removeBill()
{
    // Every check is made again here, on the bill as it stands now.
    const QString no = m_billNo->text();
    if (runAsking([&](const Answers &a) { return deleteSavedBill(no, tc(), nullptr, a); }).done) reset();
}

void installDeleteBillForm(Shell &window)
{
    window.setCommand(QStringLiteral("mnudeletebill"), [&window] {
        guarded([&window] {
            if (!chkManagerShowing()) return;
            auto *form = new DeleteBillForm;
            new FormKeys(form);
            window.showChild(form);
            focusFirstControl(form);
        });
    });
}

} // namespace drav
