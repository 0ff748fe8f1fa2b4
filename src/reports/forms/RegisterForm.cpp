/*
 * Runs the sale, tax and purchase registers in one window class, where the kind given at
 * construction decides which controls are made. Show locks the choices, copies them into an
 * options record, runs the register into m_table and fills the grid, which then reads its cells
 * from m_table as it draws them. Printing works from the kept result and the kept options, not
 * from the choice controls. Cancel drops the result and unlocks the choices. Controls a kind lacks
 * are null, so code shared by the kinds tests them before use.
 */
#include "reports/forms/RegisterForm.h"

#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/registers/PurchaseRegister.h"
#include "reports/registers/TaxRegister.h"
#include "ui/Guarded.h"
#include "ui/controls/DateTimeBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

QRadioButton *option(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

// A frame of option buttons, the first chosen, added to the row.
QList<QRadioButton *> optionFrame(QWidget *parent, QLayout *row, const QString &caption,
                                  const QList<std::pair<const char *, QString>> &options)
{
    // Qt makes radio buttons of one parent exclude each other, so giving a frame its own box as
    // their parent keeps a choice here from clearing one in another frame.
    auto *box = new QGroupBox(caption, parent);
    auto *layout = new QHBoxLayout(box);
    QList<QRadioButton *> out;
    for (const auto &[name, text] : options)
        out << option(box, layout, name, text);
    // The list of options must not be empty, since first() needs an element.
    out.first()->setChecked(true);
    row->addWidget(box);
    return out;
}

QPushButton *button(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

} // namespace

std::array<QString, 4> RegisterForm::heads() const
{
    std::array<QString, 4> out{};
    // A blank box keeps its place as an empty string: with the first two blank, the third head is
    // still at index 2.
    for (int h = 0; h < 4; ++h)
        out[size_t(h)] = m_heads.at(h)->text().trimmed();
    return out;
}

void RegisterForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        // F5 ends here and is not passed on to the base class; other keys are.
        togglePanel(this, m_widthFrame);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The order of the last part matters: the controls are made first, then loadTags() runs, then the
// values that must be fresh at an opening are set over it, and the signals of the buttons are
// connected at the end.
RegisterForm::RegisterForm(RegisterFormKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    const bool purchase = kind == RegisterFormKind::Purchase;
    switch (kind) {
    case RegisterFormKind::Sale:
        setObjectName(QStringLiteral("FRMSALEREGISTER"));
        setWindowTitle(QStringLiteral("Sale Register"));
        break;
    case RegisterFormKind::Tax:
        setObjectName(QStringLiteral("frmTaxReg"));
        setWindowTitle(QStringLiteral("Tax Register"));
        break;
    case RegisterFormKind::Purchase:
        setObjectName(QStringLiteral("frmPurchaseReg"));
        setWindowTitle(QStringLiteral("Purchase Register"));
        break;
    }
    auto *top = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    m_from = new DateTimeBox(this);
    m_from->setObjectName(QStringLiteral("fdate"));
    m_to = new DateTimeBox(this);
    m_to->setObjectName(QStringLiteral("tdate"));
    period->addWidget(new QLabel(QStringLiteral("From Date"), this));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("To Date"), this));
    period->addWidget(m_to);
    if (kind == RegisterFormKind::Sale) {
        m_withTime = new QCheckBox(QStringLiteral("Require With Time"), this);
        m_withTime->setObjectName(QStringLiteral("chkreqtime"));
        period->addWidget(m_withTime);
        connect(m_withTime, &QCheckBox::toggled, this, [this](bool on) {
            m_from->setShowTime(on);
            m_to->setShowTime(on);
        });
    }
    period->addWidget(
        new QLabel(purchase ? QStringLiteral("Purchase Account") : QStringLiteral("Sale Account"), this));
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("txtAccount"));
    period->addWidget(m_account);
    period->addStretch();
    top->addLayout(period);

    auto *choices = new QHBoxLayout;
    const QList<QRadioButton *> inc = optionFrame(
        this, choices, QStringLiteral("Include"),
        {{"opthboth", QStringLiteral("All")},
         {purchase ? "optPU" : "optSA", purchase ? QStringLiteral("Purchase") : QStringLiteral("Sale ")},
         {purchase ? "optPPR" : "optSRE",
          purchase ? QStringLiteral("Purchase Return") : QStringLiteral("Sale Return")}});
    // The buttons come back in the order the options were given. m_sales and m_returns also stand
    // for purchases and purchase returns when the kind is Purchase, which is why include() needs
    // no case for the kind.
    m_all = inc.at(0);
    m_sales = inc.at(1);
    m_returns = inc.at(2);
    const QList<QRadioButton *> type = optionFrame(this, choices, QStringLiteral("Type"),
                                                   {{"optTypeAll", QStringLiteral("All")},
                                                    {"optTypeCash", QStringLiteral("Cash")},
                                                    {"optTypeCredit", QStringLiteral("Credit")}});
    m_typeAll = type.at(0);
    m_typeCash = type.at(1);
    m_typeCredit = type.at(2);
    if (kind == RegisterFormKind::Sale) buildUsers(choices);
    auto *more = new QHBoxLayout;
    if (kind == RegisterFormKind::Sale) {
        const QList<QRadioButton *> mrd =
            optionFrame(this, more, QStringLiteral("Show Sale/Sale Return with"),
                        {{"optallmrd", QStringLiteral("All ")},
                         {"optMrdNo", QStringLiteral("With MRD No.")},
                         {"optWithoutMRDNO", QStringLiteral("Without MRD No.")}});
        m_mrdAll = mrd.at(0);
        m_mrdWith = mrd.at(1);
        m_mrdWithout = mrd.at(2);
        const QList<QRadioButton *> pat = optionFrame(this, more, QStringLiteral("Patient Type"),
                                                      {{"OptPatAll", QStringLiteral("All")},
                                                       {"OptPatIPD", QStringLiteral("IPD")},
                                                       {"OptPatOPD", QStringLiteral("OPD")},
                                                       {"optDep", QStringLiteral("Department")}});
        m_patAll = pat.at(0);
        m_patIpd = pat.at(1);
        m_patOpd = pat.at(2);
        m_patDept = pat.at(3);
        // Patient types are kept only where the shop records them.
        m_patAll->parentWidget()->setVisible(patientTypeShown());
    }
    more->addStretch();
    m_show = button(this, choices, "cmdshow", QStringLiteral("Show"));
    m_cancel = button(this, choices, "Command1", QStringLiteral("&Cancel"));
    m_exit = button(this, choices, "Command2", QStringLiteral("E&xit"));
    choices->addStretch();
    top->addLayout(choices);
    top->addLayout(more);

    buildAdvance(top);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    if (kind == RegisterFormKind::Sale) {
        // showRegister() fills these labels by index, so their order must match its list of lines:
        // the first gets saleLine(), the sixth partPaymentLine(). A label added here needs a text
        // there, or at(i) runs past the list.
        for (const char *name : {"lblsaleSalereturn", "lblLedgername", "lblcreditsalereturn",
                                 "lblLedgerCreditor", "lblrecover", "lblpartamt"}) {
            auto *l = new QLabel(this);
            l->setObjectName(QString::fromLatin1(name));
            top->addWidget(l);
            m_lines << l;
        }
    }
    // Hidden until a register is shown; setLocked() then shows it together with the grid.
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    m_print->hide();
    top->addWidget(m_print);
    resize(1000, 680);
    new FormKeys(this);

    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    loadTags(this);
    // Comes after loadTags(), so the account starts empty whatever that call put into the box.
    m_account->clear();
    if (kind == RegisterFormKind::Sale) {
        // Every opening starts on today, whole, with the times shown; the patient choices start from "All".
        m_withTime->setChecked(false);
        // toggled is sent just when the state changes. Unchecking first makes sure this line sends
        // it, so both date boxes are told to show their times whatever state the check box was in
        // before.
        m_withTime->setChecked(true);
        // The sale register takes its day from getServerDate() in place of the computer's date set
        // above. The span runs from 00:00:00 to 23:59:59, so bills of the evening are inside it.
        const QDate today = getServerDate().date();
        m_from->setValue(QDateTime(today, QTime(0, 0)));
        m_to->setValue(QDateTime(today, QTime(23, 59, 59)));
        // Needed also where the patient type frame is hidden: a narrower choice left there would
        // filter the register with no way to see or change it.
        m_patAll->setChecked(true);
        m_linked = hospitalLinkOn();
        m_ipdLink = inPatientBillingOn();
        switchKeyBox();
        // A patient is chosen afresh at every opening.
        for (QLineEdit *box : {m_mrdNo, m_regNo, m_patient})
            box->clear();
    }
    if (m_mrdOnly) m_mrdOnly->setChecked(false);
    // findChildren() goes through nested widgets too but finds just what exists now, so boxes must
    // be made before this loop to get the filter.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->installEventFilter(this);
    m_grid->setRows(1);
    m_grid->setCols(1);
    m_grid->setFixedRows(1);
    m_grid->hide();

    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showRegister(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &RegisterForm::cancelRegister);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    m_from->setFocus();
}

void RegisterForm::closeEvent(QCloseEvent *event)
{
    // Placed in the close event so that the Exit button, the print frame's signal and the window's
    // own close button all pass through it.
    saveTags(this);
    QWidget::closeEvent(event);
}

RegisterInclude RegisterForm::include() const
{
    if (m_sales->isChecked()) return RegisterInclude::Sales;
    if (m_returns->isChecked()) return RegisterInclude::Returns;
    return RegisterInclude::All;
}

RegisterBillType RegisterForm::billType() const
{
    if (m_typeCash->isChecked()) return RegisterBillType::Cash;
    if (m_typeCredit->isChecked()) return RegisterBillType::Credit;
    return RegisterBillType::All;
}

// For the Sale kind alone: it reads m_withTime and other controls without a null test. It takes
// dateTime() from the date boxes, where the tax and purchase options take value().
SaleRegisterOptions RegisterForm::saleOptions() const
{
    SaleRegisterOptions o;
    o.from = m_from->dateTime();
    o.to = m_to->dateTime();
    o.withTime = m_withTime->isChecked();
    // m_users may still hold names picked earlier; they count just while the selection button is
    // checked.
    if (m_userSelect->isChecked()) o.users = m_users;
    o.ipdLink = m_ipdLink;
    o.saleAccount = m_account->text();
    o.include = include();
    o.billType = billType();
    o.summary = m_summary->isChecked();
    // With "All" checked none of these tests holds and the record keeps its default filter.
    if (m_mrdWith && m_mrdWith->isChecked()) o.mrd = RegisterMrdFilter::WithMrdNo;
    if (m_mrdWithout && m_mrdWithout->isChecked()) o.mrd = RegisterMrdFilter::WithoutMrdNo;
    if (m_patIpd && m_patIpd->isChecked()) o.patientType = RegisterPatientType::Ipd;
    if (m_patOpd && m_patOpd->isChecked()) o.patientType = RegisterPatientType::Opd;
    if (m_patDept && m_patDept->isChecked()) o.patientType = RegisterPatientType::Department;
    o.heads = heads();
    o.billGrossAmount = m_billGross->isChecked();
    o.splitCashCard = m_cashCard->isChecked();
    // Compared by the text shown, so rewording the "AFTER" or "Yes" item of these boxes would turn
    // the option off without an error.
    o.afterDiscount = m_afterDiscount->currentText() == QLatin1String("AFTER");
    o.orderByBillNo = m_orderByBill->currentText() == QLatin1String("Yes");
    if (m_consSelect->isChecked()) o.consultant = m_consultant->text().trimmed();
    o.base = m_baseMrd->isChecked() ? RegisterPatientBase::MrdNo : RegisterPatientBase::PatientId;
    o.mrdNo = m_mrdNo->text().trimmed();
    o.regNo = m_regNo->text().trimmed();
    o.patientCode = m_patient->text().trimmed();
    return o;
}

TaxRegisterOptions RegisterForm::taxOptions() const
{
    TaxRegisterOptions o;
    o.from = m_from->value();
    o.to = m_to->value();
    o.saleAccount = m_account->text();
    o.include = include();
    o.billType = billType();
    o.summary = m_summary->isChecked();
    o.heads = heads();
    o.billGrossAmount = m_billGross->isChecked();
    o.afterDiscount = m_afterDiscount->currentText() == QLatin1String("AFTER");
    o.orderByBillNo = m_orderByBill->currentText() == QLatin1String("Yes");
    o.ledgerAccount = m_ledger->text().trimmed();
    o.regNo = m_regNo->text().trimmed();
    o.mrdOnly = m_mrdOnly->isChecked();
    // The same check box splits cash from card in the sale register and cash from credit in the
    // tax and purchase registers.
    o.splitCashCredit = m_cashCard->isChecked();
    return o;
}

PurchaseRegisterOptions RegisterForm::purchaseOptions() const
{
    PurchaseRegisterOptions o;
    o.from = m_from->value();
    o.to = m_to->value();
    o.purchaseAccount = m_account->text();
    o.include = include();
    o.billType = billType();
    o.summary = m_summary->isChecked();
    o.heads = heads();
    o.billGrossAmount = m_billGross->isChecked();
    o.vendor = m_vendor->text().trimmed();
    // For purchases this box chooses the order by its position, not its text: the second entry,
    // index 1, orders by vendor.
    o.byVendor = m_orderByBill->currentIndex() == 1;
    o.splitCashCredit = m_cashCard->isChecked();
    return o;
}

// Switches the window between choosing (false) and showing a result (true): the choices are
// enabled in the first state, the grid and print frame visible in the second.
void RegisterForm::setLocked(bool locked)
{
    QList<QWidget *> params{m_from,    m_to,      m_account,  m_all,       m_sales,
                            m_returns, m_typeAll, m_typeCash, m_typeCredit};
    // These controls do not exist for every kind, so null ones are left out of the list.
    for (QWidget *w : {static_cast<QWidget *>(m_withTime), static_cast<QWidget *>(m_userAll),
                       static_cast<QWidget *>(m_userSelect), static_cast<QWidget *>(m_basedOn),
                       static_cast<QWidget *>(m_mrdNo), static_cast<QWidget *>(m_regNo),
                       static_cast<QWidget *>(m_patient)})
        if (w) params << w;
    for (QWidget *w : params)
        w->setEnabled(!locked);
    // Unlocking must not enable this button while "all users" is chosen; it follows m_userSelect
    // as well as the lock.
    if (m_selectUser) m_selectUser->setEnabled(!locked && m_userSelect->isChecked());
    setDisplayEnabled(!locked);
    m_print->setVisible(locked);
    m_grid->setVisible(locked);
}

void RegisterForm::showRegister()
{
    // Locking comes first, so the choices on the screen stay those the register was run with.
    setLocked(true);
    m_shown = true;
    // Drops the previous sale result before the new run, so PrintReport() has no old one to print
    // if this run gives none.
    m_sale.reset();
    switch (m_kind) {
    case RegisterFormKind::Sale:
        m_saleShown = saleOptions();
        // The message does not end the run; whether there is a register to show is decided by what
        // runSaleRegister() returns.
        if (const QString refusal = saleRegisterRefusal(m_saleShown); !refusal.isEmpty()) msgBox(refusal);
        m_sale = runSaleRegister(m_saleShown);
        if (!m_sale) {
            // A choice without its value: the window stays locked with an empty grid until &Cancel.
            m_table = {};
            // With an empty table this leaves one column and the heading row, and PrintReport()
            // returns early because m_sale is empty.
            fillGrid();
            return;
        }
        m_table = m_sale->table;
        break;
    case RegisterFormKind::Tax:
        m_taxShown = taxOptions();
        m_table = runTaxRegister(m_taxShown);
        break;
    case RegisterFormKind::Purchase:
        m_purchaseShown = purchaseOptions();
        m_table = runPurchaseRegister(m_purchaseShown);
        break;
    }
    fillGrid();
    if (m_sale) {
        const QStringList lines{m_sale->saleLine(),     m_sale->cashBreakupLine(),
                                m_sale->creditLine(),   m_sale->creditBreakupLine(),
                                m_sale->recoveryLine(), m_sale->partPaymentLine()};
        for (int i = 0; i < m_lines.size(); ++i)
            m_lines.at(i)->setText(lines.at(i));
    }
    m_grid->setFocus();
}

void RegisterForm::fillGrid()
{
    const RegisterTable &t = m_table;
    m_grid->setRedraw(false);
    // A table without columns still gets one grid column.
    m_grid->setCols(std::max(1, t.columnCount()));
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    for (int c = 0; c < t.columnCount(); ++c) {
        m_grid->setTextMatrix(0, c, t.column(c).heading);
        const bool amount = t.column(c).kind == RegisterColumnKind::Amount;
        // A column without a heading gets width 0: it is out of sight while its cells stay in the
        // table. Others start at 1200 for amounts and 1500 for the rest, before setColumnWidths()
        // runs.
        m_grid->setColWidth(c, t.column(c).heading.isEmpty() ? 0 : (amount ? 1200 : 1500));
        if (amount) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (t.columnCount() > 0) setColumnWidths();
    // A year's register holds a row per bill: a cell is formatted when the grid shows it.
    m_grid->gridModel().setTextSource({.rows = int(t.rows().size()),
                                       .columns = t.columnCount(),
                                       .text = [this](int r, int c) { return cellText(r, c); },
                                       .alignment = {}});
    // Table rows count from 0 below the grid's heading row, so table row 0 is coloured as grid row
    // 1. This loop touches total rows alone, green for the grand total and yellow for the others;
    // column 0 keeps its own colour.
    for (int r = 0; r < t.rows().size(); ++r) {
        const RegisterRow &row = t.rows().at(r);
        if (row.isTotal()) {
            const QColor colour =
                row.kind == RegisterRowKind::GrandTotal ? QColor(0, 255, 0) : QColor(255, 255, 0);
            for (int c = 1; c < t.columnCount(); ++c)
                m_grid->setCellBackColor(r + 1, c, colour);
        }
    }
    m_grid->setRedraw(true);
}

QString RegisterForm::cellText(int r, int c) const
{
    const RegisterTable &t = m_table;
    // The grid asks for text whenever it draws, and cancelRegister() empties m_table while this
    // source is still set. A row or column the table no longer has must therefore give an empty
    // text.
    if (r < 0 || r >= t.rows().size() || c < 0 || c >= t.columnCount()) return {};
    const QVariant v = t.cell(t.rows().at(r), c);
    if (!v.isValid()) return {};
    // A missing value was already returned as blank above, so an amount of 0 is shown as a zero
    // and can be told from no amount.
    return t.column(c).kind == RegisterColumnKind::Amount ? fmtAmount(v, {.showZero = true}) : v.toString();
}

// Clears the result, the account and the patient fields; the dates and the Include and Type
// choices stay for the next Show. Unlocking also hides the grid and the print frame.
void RegisterForm::cancelRegister()
{
    m_shown = false;
    m_sale.reset();
    m_table = {};
    for (QLabel *l : m_lines)
        l->clear();
    m_account->clear();
    if (m_ledger) m_ledger->clear();
    // The tax register clears this box alone; the loop below clears the three patient boxes for
    // the sale register.
    if (m_kind == RegisterFormKind::Tax) m_regNo->clear();
    for (QLineEdit *box : {m_mrdNo, m_regNo, m_patient})
        if (box && m_kind == RegisterFormKind::Sale) box->clear();
    if (m_patientName) m_patientName->clear();
    if (m_mrdAll) m_mrdAll->setChecked(true);
    setLocked(false);
    m_from->setFocus();
}

// Prints the register on the screen with the options kept when it was run. Nothing is sent before
// Show, after Cancel, or when a sale run gave no result.
void RegisterForm::PrintReport(QList<int> &options)
{
    // value() gives 0 for an empty list, where at() would need an element.
    const int kind = options.value(0);
    if (!m_shown) return;
    RegisterReport rep;
    switch (m_kind) {
    case RegisterFormKind::Sale:
        if (!m_sale) return;
        rep = saleRegisterReport(*m_sale, m_saleShown, saleWidths(), m_patientName->text());
        break;
    case RegisterFormKind::Tax:
        rep = taxRegisterReport(m_table, m_taxShown, taxWidths(), m_patientName->text());
        break;
    case RegisterFormKind::Purchase:
        rep = purchaseRegisterReport(m_table, m_purchaseShown, purchaseWidths());
        break;
    }
    showNotices(sendRegisterReport(kind, rep));
}

} // namespace drav
