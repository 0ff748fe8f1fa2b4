/*
 * Builds two modal discount dialogs whose results the opener reads from public fields once they
 * close. Both copy the opener's input into their boxes on the first show, refuse a percentage over
 * the limit, and write a result only on acceptance. The cancel flag starts true, turns false just
 * before accept(), and is set again by every reject. The bill-wide dialog also tracks whether its
 * percentage has been worked into the amount yet, as either box can supply the discount.
 */
#include "billing/forms/DiscountDialogs.h"

#include "billing/forms/BillDialogGuard.h"
#include "billing/grid/DiscountAdjust.h"
#include "ui/Guarded.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace drav {

namespace {

const QString kTooLarge = QStringLiteral("Discount % cannot be more than 100");

NumberBox *newNumberBox(const QString &name, QWidget *parent)
{
    auto *box = new NumberBox(parent);
    box->setObjectName(name);
    box->setNumeric(true);
    box->setDecimalPlaces(2);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// The field must already have its parent, since the label is given the same one.
void addRow(QGridLayout *grid, const QString &labelName, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, field->parentWidget());
    label->setObjectName(labelName);
    // An empty QGridLayout already counts one row, so the first field lands in row 1, the next in
    // row 2, and the buttons follow below.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

// A percentage above 100 would turn the bill's amounts negative: refused with a message.
bool percentAccepted(double percent)
{
    if (percent <= kMaxDiscountPercent) return true;
    msgBox(kTooLarge, MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

} // namespace

DefaultDiscountForm::DefaultDiscountForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDefaultdiscount"));
    setWindowTitle(QStringLiteral("Define Discount % in Bill"));
    auto *grid = new QGridLayout(this);
    m_disc = newNumberBox(QStringLiteral("zqdisc"), this);
    addRow(grid, QStringLiteral("Label1"), QStringLiteral("Define Discount %"), m_disc);
    auto *buttons = new QHBoxLayout;
    m_ok = namedButton(QStringLiteral("cmdok"), QStringLiteral("&OK"), this);
    m_cancel = namedButton(QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
    new FormKeys(this);
    connect(m_ok, &QPushButton::clicked, this, &DefaultDiscountForm::ok);
    connect(m_cancel, &QPushButton::clicked, this, &DefaultDiscountForm::reject);
}

// Runs once per dialog object, so discper must be set before the first show; showing it again
// keeps what the box holds.
void DefaultDiscountForm::load()
{
    if (m_loaded) return;
    m_loaded = true;
    // Up to 15 significant digits are written; the default of six would turn 12.34567 into
    // 12.3457.
    m_disc->setText(QString::number(discper, 'g', 15));
    quit = true;
}

void DefaultDiscountForm::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}

void DefaultDiscountForm::ok()
{
    const double percent = m_disc->value(); // an empty box reads as 0
    if (!percentAccepted(percent)) {
        m_disc->setFocus();
        return;
    }
    discper = percent;
    quit = false;
    accept();
}

// QDialog sends Esc and the close box here too, so an earlier OK's false cannot survive a later
// cancel.
void DefaultDiscountForm::reject()
{
    quit = true;
    QDialog::reject();
}

TaxAdjustForm::TaxAdjustForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTaxAdjust"));
    setWindowTitle(QStringLiteral("Adjust Discount"));
    auto *grid = new QGridLayout(this);
    m_billAmt = newNumberBox(QStringLiteral("tbillamt"), this);
    m_billAmt->setEnabled(false);
    m_percent = newNumberBox(QStringLiteral("tdiscper"), this);
    m_amount = newNumberBox(QStringLiteral("zqtxtdiscadj"), this);
    addRow(grid, QStringLiteral("Label2"), QStringLiteral("Amount Before Discount"), m_billAmt);
    addRow(grid, QStringLiteral("Label3"), QStringLiteral("Discount %"), m_percent);
    addRow(grid, QStringLiteral("Label1"), QStringLiteral("Discount Amount"), m_amount);
    auto *buttons = new QHBoxLayout;
    m_adjust = namedButton(QStringLiteral("CMDAdjust"), QStringLiteral("F2: OK"), this);
    m_cancel = namedButton(QStringLiteral("CMDCAncel"), QStringLiteral("Esc: Cancel"), this);
    buttons->addWidget(m_adjust);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
    new FormKeys(this);
    m_percent->onValidate([this] { return applyPercent(); });
    // Any change to the percentage marks it pending; filling the amount box does not.
    connect(m_percent, &QLineEdit::textChanged, this, [this] { m_percentPending = true; });
    connect(m_adjust, &QPushButton::clicked, this, &TaxAdjustForm::adjust);
    connect(m_cancel, &QPushButton::clicked, this, &TaxAdjustForm::reject);
}

void TaxAdjustForm::load()
{
    if (m_loaded) return;
    m_loaded = true;
    m_billAmt->setValue(totbillamt);
    isQuit = true;
}

void TaxAdjustForm::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}

// Works from the amount shown in the disabled box, which load() filled from totbillamt. A refused
// percentage stays pending, so adjust() meets the refusal again.
bool TaxAdjustForm::applyPercent()
{
    const double percent = m_percent->value();
    if (!percentAccepted(percent)) return false;
    // A zero percentage leaves the amount alone, so an amount may be typed directly.
    if (percent != 0) m_amount->setValue(discountOfPercent(percent, m_billAmt->value()));
    m_percentPending = false;
    return true;
}

void TaxAdjustForm::adjust()
{
    // Only a pending percentage is worked in here. If 10 was applied on leaving its box and the
    // amount then changed to 95, the 95 is kept; 5 typed and followed at once by F2 is applied
    // first.
    if (m_percentPending && !applyPercent()) {
        m_percent->setFocus();
        return;
    }
    discountAdj = m_amount->value(); // an empty box reads as 0
    isQuit = false;
    accept();
}

void TaxAdjustForm::keyPressEvent(QKeyEvent *event)
{
    // F2 counts only without modifiers; other keys go on to QDialog.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        guarded([this] { adjust(); });
        return;
    }
    QDialog::keyPressEvent(event); // Esc cancels
}

void TaxAdjustForm::reject()
{
    isQuit = true;
    QDialog::reject();
}

} // namespace drav
