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
    Label1 = new QLabel(setup.formcap, this);
    Text1 = new QLineEdit(setup.prvvalue, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    // The flag handed in replaces the first item, an empty one included.
    Combo1->setCurrentText(setup.prvvfit);
    cmdok = new QPushButton(QStringLiteral("&Ok"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdcancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Valid for Input Tax"), this), 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->addWidget(cmdok, 2, 0);
    grid->addWidget(cmdcancel, 2, 1);
    FieldCheck::install(Text1, [this] {
        checkCode();
        return true;
    });
    connect(cmdok, &QPushButton::clicked, this, [this] {
        quit = true;
        accept();
    });
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        quit = false;
        reject();
    });
    new FormKeys(this);
    Text1->setFocus();
}

void VfitDialog::checkCode()
{
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = Text1->text();
    req.keyColumn = m_setup.CODEFLD;
    req.table = m_setup.tablename;
    req.listQuery = m_setup.chkfldqry;
    req.sortColumn = m_setup.CODEFLD;
    req.orders = m_setup.CODEFLD;
    req.caption = m_setup.formcap;
    Text1->setText(openLookup(req).code);
}

QString pickVfit(const QString &prvvalue, const QString &tablename, const QString &formcap,
                 const QString &codefld, const QString &chkfldqry, const QString &prvvfit)
{
    VfitDialog dialog({prvvalue, chkfldqry, codefld, formcap, tablename, prvvfit});
    showModal(&dialog);
    if (dialog.quit) return dialog.Text1->text() + QLatin1Char('`') + dialog.Combo1->currentText();
    return prvvalue + QLatin1Char('`') + prvvfit;
}

} // namespace drav
