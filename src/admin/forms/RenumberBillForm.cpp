#include "admin/forms/RenumberBillForm.h"

#include "admin/forms/FormButtons.h"
#include "billing/savedbills/BillNumber.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/picklist/LookupCore.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

struct Kind {
    const char *name;
    const char *caption;
    const char *tc;
};
constexpr Kind kKinds[] = {{"tsale", "Sale", "SA"},
                           {"tpurc", "Purchase", "PU"},
                           {"tsr", "Sale Return", "SR"},
                           {"tpr", "Purchase return", "PR"},
                           {"tcs", "Challan Sale", "CS"},
                           {"tcg", "Challan recvd", "CG"},
                           {"optSaleRefund", "Sale Refund", "ST"}};

} // namespace

RenumberBillForm::RenumberBillForm(Connection &conn, QWidget *parent) : QWidget(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmchnbill"));
    setWindowTitle(QStringLiteral("Change Billnos."));
    auto *top = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Select Tc"), this);
    auto *kinds = new QVBoxLayout(frame);
    for (const Kind &k : kKinds) {
        auto *b = new QRadioButton(QString::fromLatin1(k.caption), frame);
        b->setObjectName(QLatin1String(k.name));
        b->setProperty("tc", QLatin1String(k.tc));
        kinds->addWidget(b);
        m_options << b;
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (on) m_tc = b->property("tc").toString();
        });
    }
    top->addWidget(frame);
    auto *boxes = new QFormLayout;
    m_previous = new QLineEdit(this);
    m_previous->setObjectName(QStringLiteral("tprvbillno"));
    fitToColumn(m_previous, QStringLiteral("bill"), QStringLiteral("billno"));
    m_new = new QLineEdit(this);
    m_new->setObjectName(QStringLiteral("tnewbill"));
    fitToColumn(m_new, QStringLiteral("bill"), QStringLiteral("billno"));
    boxes->addRow(QStringLiteral("Previous Billno"), m_previous);
    boxes->addRow(QStringLiteral("New Billno."), m_new);
    top->addLayout(boxes);
    auto *row = new QHBoxLayout;
    m_change = enterButton("cmdchange", "Change", this);
    auto *exit = enterButton("Command2", "Exit", this);
    row->addWidget(m_change);
    row->addWidget(exit);
    top->addLayout(row);
    FieldCheck::setCausesValidation(exit, false);
    FieldCheck::install(m_previous, [this] { return checkPrevious(); });
    FieldCheck::install(m_new, [this] { return checkNew(); });
    new FormKeys(this);
    connect(m_change, &QPushButton::clicked, this, [this] { guarded([this] { change(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    m_options.first()->setFocus();
}

QRadioButton *RenumberBillForm::option(const QString &tc) const
{
    for (QRadioButton *b : m_options)
        if (b->property("tc").toString() == tc) return b;
    return nullptr;
}

bool RenumberBillForm::billExists(const QString &billNo) const
{
    return drav::billExists(m_conn, billNo, m_tc);
}

// A number that is not a bill of the kind opens the kind's bills to pick from.
bool RenumberBillForm::checkPrevious()
{
    LookupRequest req;
    req.conn = &m_conn;
    req.value = m_previous->text();
    req.keyColumn = QStringLiteral("BILLNO");
    req.table = QStringLiteral("BILL");
    req.listQuery = QStringLiteral("SELECT BILLNO,TC,ACODE,DATE FROM BILL WHERE TC = ?");
    req.listParams = {m_tc};
    req.sortColumn = QStringLiteral("BILLNO");
    req.orders = QStringLiteral("BILLNO`DATE");
    req.extraCondition = QStringLiteral(" TC = ?");
    req.extraParams = {m_tc};
    req.caption = QStringLiteral("Select bill to change");
    const LookupResult r = openLookup(req);
    m_previous->setText(r.code);
    return true;
}

bool RenumberBillForm::checkNew()
{
    if (m_new->text().trimmed().isEmpty() || !billExists(m_new->text())) return true;
    msgBox(QStringLiteral("This billno already exists.."));
    return false;
}

void RenumberBillForm::change()
{
    const QString previous = m_previous->text();
    const QString next = m_new->text();
    if (previous.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Previous billno is blank"));
        return;
    }
    if (next.trimmed().isEmpty()) {
        msgBox(QStringLiteral("New billno is blank"));
        return;
    }
    if (billExists(next)) {
        msgBox(QStringLiteral("New billno already exists.."));
        return;
    }
    if (!billExists(previous)) {
        msgBox(QStringLiteral("Previous billno doesnot exists.."));
        return;
    }
    bool changed = false;
    const bool ran = guarded([&] {
        const Outcome renumbered = changeBillNo(m_conn, previous, next, m_tc);
        showNotices(renumbered);
        changed = renumbered.done;
    });
    m_previous->clear();
    m_new->clear();
    if (ran && changed) msgBox(QStringLiteral("Billno Changed"));
}

} // namespace drav
