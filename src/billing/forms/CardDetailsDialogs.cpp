/*
 * These two modal dialogs collect the card part of a payment, and an opener lets other code reach
 * the first one by form name. The caller's values travel through public fields: load() puts them
 * into the boxes, and takeFields() reads the boxes back and accepts. load() has to run after the
 * fields are set and before the dialog shows, because the constructor leaves the boxes unfilled.
 * F2 in the bank box opens the second dialog, which runs a lookup on table CreditCardBank and
 * hands back a code; the first dialog turns that code into the bank's name.
 */
#include "billing/forms/CardDetailsDialogs.h"

#include "accounts/forms/VoucherFormKit.h"
#include "accounts/receipts/BillPayments.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/formstate/NamedForms.h"
#include "core/picklist/LookupCore.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

CreditCardDetailsDialog::CreditCardDetailsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCreditCardDet"));
    setWindowTitle(QStringLiteral("Credit Card Details"));
    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_card = formBox(this, "txtcardno");
    m_bank = formBox(this, "txtcardbank");
    m_bank->setToolTip(QStringLiteral("F2: Credit Card Bank"));
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqcarddate"));
    // Only the last four digits of a card are kept, so the label says what to type.
    g->addWidget(new QLabel(QStringLiteral("Auth. No. / Last 4 digits"), this), 0, 0);
    g->addWidget(m_card, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Bank Name"), this), 1, 0);
    g->addWidget(m_bank, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Date"), this), 2, 0);
    g->addWidget(m_date, 2, 1);
    top->addLayout(g);
    m_ok = formButton(this, "cmdOK", QStringLiteral("F5: &Ok"));
    m_cancel = formButton(this, "cmdCancel", QStringLiteral("Esc: &Cancel"));
    addButtonRow(top, {m_ok, m_cancel});
    FieldCheck::setCausesValidation(m_cancel, false);
    connect(m_ok, &QPushButton::clicked, this, [this] { takeFields(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A key typed in the bank box goes to that box first; the filter sees it before the box does,
    // and that is where F2 is caught.
    m_bank->installEventFilter(this);
    new FormKeys(this);
}

void CreditCardDetailsDialog::load()
{
    // The number is cut down on the way in as well as in takeFields(), so a longer one set by the
    // caller does not reach the box.
    m_card->setText(cardNumberToKeep(cardno));
    m_bank->setText(bankname);
    // No date is passed on as a null QDateTime. While value() is null, takeFields() gets an
    // invalid QDate from it, so a payment without a date comes back without one.
    if (carddate.isValid())
        m_date->setValue(carddate);
    else
        m_date->setValue(QDateTime());
}

// The Ok button, F5 in the dialog and F5 in the bank box all end here. Nothing is refused: an
// empty box comes back as an empty field.
void CreditCardDetailsDialog::takeFields()
{
    cardno = cardNumberToKeep(m_card->text());
    bankname = m_bank->text();
    carddate = m_date->value().date();
    accept();
}

void CreditCardDetailsDialog::pickBank()
{
    CreditCardBankDialog d(m_bank->text().trimmed(), this);
    showModal(&d);
    // Closed without its Ok, the bank dialog still carries the proposed code in crbank, so `quit`
    // has to be tested before that code is used.
    if (d.quit) return;
    m_bank->setText(getCodeField(d.crbank, QStringLiteral("CreditCardBank"), QStringLiteral("Name")));
}

void CreditCardDetailsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        takeFields();
        return;
    }
    QDialog::keyPressEvent(event); // Esc cancels
}

bool CreditCardDetailsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bank && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier) {
            guarded([this] { pickBank(); });
            // Returning true ends the key here. For F5 below this also keeps the dialog's
            // keyPressEvent from taking the fields a second time.
            return true;
        }
        if (k->key() == Qt::Key_F5 && k->modifiers() == Qt::NoModifier) {
            takeFields();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

CreditCardBankDialog::CreditCardBankDialog(const QString &proposed, QWidget *parent)
    : QDialog(parent), crbank(proposed)
{
    setObjectName(QStringLiteral("frmcreditcardbank"));
    setWindowTitle(QStringLiteral("Credit Card Bank"));
    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_bank = formBox(this, "txtcardbank");
    m_name = formLabel(this, "lblcrbank");
    g->addWidget(new QLabel(QStringLiteral("Credit Card Issuing Bank"), this), 0, 0);
    g->addWidget(m_bank, 0, 1);
    g->addWidget(m_name, 1, 1);
    top->addLayout(g);
    m_ok = formButton(this, "cmdOk", QStringLiteral("&Ok"));
    top->addWidget(m_ok);
    m_bank->setText(crbank);
    // The proposed code gets its name at once, before any check of the box has run.
    m_name->setText(getCodeField(crbank, QStringLiteral("CreditCardBank"), QStringLiteral("Name")));
    FieldCheck::install(m_bank, [this] { return checkBank(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded([this] { ok(); }); });
    new FormKeys(this);
}

// Runs the typed text through the lookup and puts the picked code and its name in place; an
// escaped lookup blanks both. It answers true in either case, so the cursor is free to leave, and
// an empty bank is refused only in ok().
bool CreditCardBankDialog::checkBank()
{
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.value = m_bank->text();
    r.keyColumn = QStringLiteral("Code");
    r.table = QStringLiteral("CreditCardBank");
    r.listQuery = QStringLiteral("Select * from CreditCardBank");
    r.sortColumn = QStringLiteral("Name");
    r.orders = QStringLiteral("Code`Name");
    r.caption = QStringLiteral("Select Bank for Credit Card Machine");
    const LookupResult res = showLookup(r);
    m_bank->setText(res.escaped ? QString() : res.code);
    m_name->setText(getCodeField(m_bank->text(), QStringLiteral("CreditCardBank"), QStringLiteral("Name")));
    return true;
}

void CreditCardBankDialog::ok()
{
    // This test comes before crbank and quit are written, so a refused Ok leaves the dialog open
    // and still counted as not chosen.
    if (m_bank->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select Credit Card machine Bank"));
        setFocusIfEnabled(m_bank);
        return;
    }
    crbank = m_bank->text().trimmed();
    quit = false;
    accept();
}

void installCardDetailsOpener()
{
    setNamedFormOpener(QStringLiteral("frmCreditCardDet"), [](const QVariantMap &in) {
        CreditCardDetailsDialog d;
        d.cardno = in.value(QStringLiteral("cardno")).toString();
        d.bankname = in.value(QStringLiteral("bankname")).toString();
        d.carddate = in.value(QStringLiteral("carddate")).toDate();
        d.load();
        showModal(&d);
        // The fields go back whichever way the dialog was closed. After a cancel takeFields() has
        // not run, so the caller gets its own three values again.
        return QVariantMap{{QStringLiteral("cardno"), d.cardno},
                           {QStringLiteral("bankname"), d.bankname},
                           {QStringLiteral("carddate"), d.carddate}};
    });
}

} // namespace drav
