#include "core/forms/UsersForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/startup/Users.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {
QPushButton *button(const QString &caption, const QString &tip, QWidget *parent, QLayout *layout)
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}
} // namespace

UsersForm::UsersForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmuserroletrans"));
    setWindowTitle(QStringLiteral("Define Users and Roles"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    txtCode = new QLineEdit(this);
    txtRole = new QComboBox(this);
    txtRole->addItems({QStringLiteral("User"), QStringLiteral("Manager")});
    txtpass = new QLineEdit(this);
    txtretypepass = new QLineEdit(this);
    txtpass->setEchoMode(QLineEdit::Password);
    txtretypepass->setEchoMode(QLineEdit::Password);
    if (const ColumnDef *c = SchemaRegistry::instance().column(QStringLiteral("userrole"), QStringLiteral("username")))
        if (c->size > 0) txtCode->setMaxLength(c->size);
    chknotinuse = new QCheckBox(QStringLiteral("Not In Use"), this);
    chkrate = new QCheckBox(QStringLiteral("Disable Rate Change"), this);
    form->addRow(QStringLiteral("User"), txtCode);
    form->addRow(QStringLiteral("Role"), txtRole);
    form->addRow(QStringLiteral("Password"), txtpass);
    form->addRow(QStringLiteral("ReType Password"), txtretypepass);
    form->addRow(chknotinuse);
    form->addRow(chkrate);
    layout->addLayout(form);

    frameAdd = new QWidget(this);
    auto *addRow = new QHBoxLayout(frameAdd);
    cmdNew = button(QStringLiteral("&Add"), QStringLiteral("Add a new record"), frameAdd, addRow);
    cmdEdit = button(QStringLiteral("&Edit"), QStringLiteral("Edit the existing record"), frameAdd, addRow);
    cmdBack = button(QStringLiteral("&Back"), QStringLiteral("Get the previous record"), frameAdd, addRow);
    cmdNext = button(QStringLiteral("&Next"), QStringLiteral("Get the Next Record"), frameAdd, addRow);
    cmdList = button(QStringLiteral("&List"), QStringLiteral("List all the records"), frameAdd, addRow);
    cmdExit = button(QStringLiteral("E&xit"), QStringLiteral("Closes this screen"), frameAdd, addRow);
    frameOk = new QWidget(this);
    auto *okRow = new QHBoxLayout(frameOk);
    cmdOk = button(QStringLiteral("&OK"), QStringLiteral("Save the changes"), frameOk, okRow);
    cmdCancel = button(QStringLiteral("&Cancel"), QStringLiteral("Cancel changes"), frameOk, okRow);
    layout->addWidget(frameAdd);
    layout->addWidget(frameOk);

    connect(cmdNew, &QPushButton::clicked, this, [this] { add(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { edit(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { nextrec(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { backrec(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { getList(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (savedata()) {
            m_adding = false;
            displayokFrmae(false);
            loddata(txtCode->text());
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(txtCode, &QLineEdit::editingFinished, this, [this] {
        if (m_adding && txtCode->isEnabled() && !txtCode->text().trimmed().isEmpty()) checkNewName();
    });
    makeBlank();
    enablestate(false);
    displayokFrmae(false);
    // Enter moves to the next field.
    new FormKeys(this);
}

bool UsersForm::hasTypedChanges() const
{
    return frameOk->isVisibleTo(this);
}

bool UsersForm::saveTypedChanges()
{
    return savedata();
}

void UsersForm::enablestate(bool on)
{
    // Only an existing user's password can be left as it is: the hint shows while one is edited.
    txtpass->setPlaceholderText(on && !m_adding ? QStringLiteral("(unchanged)") : QString());
    for (QWidget *w : std::initializer_list<QWidget *>{txtpass, txtretypepass, txtRole, chknotinuse, chkrate}) w->setEnabled(on);
    if (!on) txtCode->setEnabled(false);
}

void UsersForm::displayokFrmae(bool on)
{
    frameOk->setVisible(on);
    frameAdd->setVisible(!on);
}

void UsersForm::makeBlank()
{
    txtCode->clear();
    txtpass->clear();
    txtretypepass->clear();
    txtRole->setCurrentIndex(0);
    chknotinuse->setChecked(false);
    chkrate->setChecked(false);
}

void UsersForm::loddata(const QString &userName)
{
    enablestate(false);
    m_adding = false;
    const Recordset rs = openRecSet(QStringLiteral("select username, role, notinuse, ratechange from userrole where username = ?"),
                                    {rtrim(userName)});
    if (rs.isEmpty()) return;
    m_shown = rs.text(QStringLiteral("username"));
    txtCode->setText(m_shown);
    txtRole->setCurrentIndex(rs.text(QStringLiteral("role")).trimmed().toUpper() == QLatin1String("MANAGER") ? 1 : 0);
    txtpass->clear();
    txtretypepass->clear();
    chknotinuse->setChecked(int(rs.number(QStringLiteral("notinuse"))) == 1);
    chkrate->setChecked(int(rs.number(QStringLiteral("ratechange"))) == 1);
}

void UsersForm::neighbour(bool next)
{
    const QString sql = next ? QStringLiteral("select min(username) from userrole where username > ?")
                             : QStringLiteral("select max(username) from userrole where username < ?");
    const Recordset rs = openRecSet(sql, {txtCode->text()});
    const QString name = rs.isEmpty() ? QString() : getStrVal(rs.value(0));
    if (name.isEmpty()) {
        msgBox(next ? QStringLiteral("This is last record") : QStringLiteral("This is First record"));
        return;
    }
    loddata(name);
}

void UsersForm::nextrec() { neighbour(true); }
void UsersForm::backrec() { neighbour(false); }

void UsersForm::getList()
{
    LookupRequest req;
    req.keyColumn = QStringLiteral("username");
    req.table = QStringLiteral("userrole");
    req.listQuery = QStringLiteral("select username, role from userrole");
    req.sortColumn = QStringLiteral("username");
    req.orders = QStringLiteral("username`role");
    req.caption = QStringLiteral("Choose User");
    const LookupResult chosen = showLookup(req);
    if (!chosen.escaped && !chosen.code.isEmpty()) loddata(chosen.code);
}

void UsersForm::add()
{
    makeBlank();
    m_adding = true;
    enablestate(true);
    txtCode->setEnabled(true);
    txtCode->setFocus();
    displayokFrmae(true);
}

void UsersForm::edit()
{
    if (txtCode->text().trimmed().isEmpty()) return;
    m_adding = false;
    enablestate(true);
    displayokFrmae(true);
}

bool UsersForm::checkNewName()
{
    if (userExists(mainConn(), txtCode->text())) {
        msgBox(QStringLiteral("User already exists. Please try using different Name"));
        txtCode->setFocus();
        return false;
    }
    txtCode->setEnabled(false);
    return true;
}

void UsersForm::cancel()
{
    if (m_adding) {
        const Recordset rs = openRecSet(QStringLiteral("select min(username) from userrole"));
        const QString first = rs.isEmpty() ? QString() : getStrVal(rs.value(0));
        makeBlank();
        if (!first.isEmpty()) loddata(first);
    } else {
        loddata(m_shown);
    }
    m_adding = false;
    enablestate(false);
    displayokFrmae(false);
}

bool UsersForm::savedata()
{
    UserRecord u;
    u.userName = txtCode->text();
    u.password = txtpass->text();
    u.retyped = txtretypepass->text();
    u.manager = txtRole->currentIndex() == 1;
    u.notInUse = chknotinuse->isChecked();
    u.noRateChange = chkrate->isChecked();
    try {
        const QString problem = checkUser(mainConn(), u, m_adding);
        if (!problem.isEmpty()) {
            msgBox(problem);
            msgBox(QStringLiteral("Data not saved"));
            return false;
        }
        saveUser(mainConn(), u, m_adding);
        m_shown = u.userName;
        return true;
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
}

} // namespace drav
