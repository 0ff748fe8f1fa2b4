/*
 * Asks for a code, with or without a tax flag, and returns the answer as text. The dialog keeps a
 * copy of its Setup, from which checkCode() builds the pick-list request when the code box is
 * checked. The buttons record in m_confirmed whether the values count, and pickVfit() and
 * pickCode() read it after the modal run to choose between the new values and the old ones.
 */
#include "ui/dialogs/VfitDialog.h"

#include "core/Prompt.h"
#include "core/picklist/LookupCore.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drav {

VfitDialog::VfitDialog(const Setup &setup, QWidget *parent) : QDialog(parent), m_setup(setup)
{
    setObjectName(QStringLiteral("FRMVFIT"));
    setWindowTitle(setup.formcap);
    auto *grid = new QGridLayout(this);
    auto *caption = new QLabel(setup.formcap, this);
    m_codeBox = new QLineEdit(setup.prvvalue, this);
    m_codeBox->setObjectName(QStringLiteral("Text1"));
    m_flagBox = new QComboBox(this);
    m_flagBox->setObjectName(QStringLiteral("Combo1"));
    m_flagBox->setEditable(true);
    m_flagBox->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    // The flag handed in replaces the first item, an empty one included.
    m_flagBox->setCurrentText(setup.prvvfit);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("cmdok"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdcancel"));
    grid->addWidget(caption, 0, 0);
    grid->addWidget(m_codeBox, 0, 1);
    auto *flagCaption = new QLabel(QStringLiteral("Valid for Input Tax"), this);
    flagCaption->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(flagCaption, 1, 0);
    grid->addWidget(m_flagBox, 1, 1);
    // The plain form hides the flag controls rather than leaving them out, so flagBox() is valid
    // in both forms. The object name set above is replaced as well.
    if (!setup.askFlag) {
        setObjectName(QStringLiteral("frmstax"));
        flagCaption->hide();
        m_flagBox->hide();
    }
    grid->addWidget(m_ok, 2, 0);
    grid->addWidget(m_cancel, 2, 1);
    // The check always answers true: it never refuses the entry but puts the looked-up code in its
    // place.
    FieldCheck::install(m_codeBox, [this] {
        checkCode();
        return true;
    });
    // The choice is recorded before the dialog closes, as the caller reads it right afterwards.
    // Closing by Esc or the close box leaves the flag at its initial false.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_confirmed = false;
        reject();
    });
    new FormKeys(this);
    m_codeBox->setFocus();
}

QString VfitDialog::code() const
{
    return m_codeBox->text();
}

// The same field serves as key, sort column and order. The box is overwritten whatever the lookup
// returns, so leaving the list empties it.
void VfitDialog::checkCode()
{
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = m_codeBox->text();
    req.keyColumn = m_setup.codeField;
    req.table = m_setup.tablename;
    req.listQuery = m_setup.chkfldqry;
    req.sortColumn = m_setup.codeField;
    req.orders = m_setup.codeField;
    req.caption = m_setup.formcap;
    m_codeBox->setText(openLookup(req).code);
}

QString pickVfit(const QString &prvvalue, const QString &tablename, const QString &formcap,
                 const QString &codefld, const QString &chkfldqry, const QString &prvvfit)
{
    // The values follow the member order of Setup, not the order of the parameters. Nearly all are
    // strings, so a swapped pair would still compile.
    VfitDialog dialog({prvvalue, chkfldqry, codefld, formcap, tablename, prvvfit});
    showModal(&dialog);
    // Code "A1" with flag "Y" gives "A1`Y". The cancelled answer below has the same shape, so a
    // caller can split both alike.
    if (dialog.wasConfirmed()) return dialog.code() + QLatin1Char('`') + dialog.flagBox()->currentText();
    return prvvalue + QLatin1Char('`') + prvvfit;
}

QString pickCode(const QString &prvvalue, const QString &tablename, const QString &formcap,
                 const QString &codefld, const QString &chkfldqry)
{
    // The empty text fills the unused flag, and the final false turns askFlag off.
    VfitDialog dialog({prvvalue, chkfldqry, codefld, formcap, tablename, QString(), false});
    showModal(&dialog);
    return dialog.wasConfirmed() ? dialog.code() : prvvalue;
}

} // namespace drav
