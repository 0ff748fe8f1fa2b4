#include "shell/forms/UsersForm.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/SchemaTypes.h"
#include "core/startup/Users.h"
#include "ui/Guarded.h"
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
    m_txtCode = new QLineEdit(this);
    m_txtRole = new QComboBox(this);
    m_txtRole->addItems({QStringLiteral("User"), QStringLiteral("Manager")});
    m_txtPass = new QLineEdit(this);
    m_txtRetype = new QLineEdit(this);
    m_txtPass->setEchoMode(QLineEdit::Password);
    m_txtRetype->setEchoMode(QLineEdit::Password);
    if (const ColumnDef *c =
            SchemaRegistry::instance().column(QStringLiteral("userrole"), QStringLiteral("username")))
        if (c->size > 0) m_txtCode->setMaxLength(c->size);
    m_chkNotInUse = new QCheckBox(QStringLiteral("Not In Use"), this);
    m_chkRate = new QCheckBox(QStringLiteral("Disable Rate Change"), this);
    form->addRow(QStringLiteral("User"), m_txtCode);
    form->addRow(QStringLiteral("Role"), m_txtRole);
    form->addRow(QStringLiteral("Password"), m_txtPass);
    form->addRow(QStringLiteral("ReType Password"), m_txtRetype);
    form->addRow(m_chkNotInUse);
    form->addRow(m_chkRate);
    layout->addLayout(form);

    m_frameAdd = new QWidget(this);
    auto *addRow = new QHBoxLayout(m_frameAdd);
    m_cmdNew = button(QStringLiteral("&Add"), QStringLiteral("Add a new record"), m_frameAdd, addRow);
    m_cmdEdit =
        button(QStringLiteral("&Edit"), QStringLiteral("Edit the existing record"), m_frameAdd, addRow);
    m_cmdBack =
        button(QStringLiteral("&Back"), QStringLiteral("Get the previous record"), m_frameAdd, addRow);
    m_cmdNext = button(QStringLiteral("&Next"), QStringLiteral("Get the Next Record"), m_frameAdd, addRow);
    m_cmdList = button(QStringLiteral("&List"), QStringLiteral("List all the records"), m_frameAdd, addRow);
    m_cmdExit = button(QStringLiteral("E&xit"), QStringLiteral("Closes this screen"), m_frameAdd, addRow);
    m_frameOk = new QWidget(this);
    auto *okRow = new QHBoxLayout(m_frameOk);
    m_cmdOk = button(QStringLiteral("&OK"), QStringLiteral("Save the changes"), m_frameOk, okRow);
    m_cmdCancel = button(QStringLiteral("&Cancel"), QStringLiteral("Cancel changes"), m_frameOk, okRow);
    layout->addWidget(m_frameAdd);
    layout->addWidget(m_frameOk);

    connect(m_cmdNew, &QPushButton::clicked, this, [this] { add(); });
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] { edit(); });
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { nextRecord(); });
    connect(m_cmdBack, &QPushButton::clicked, this, [this] { previousRecord(); });
    connect(m_cmdList, &QPushButton::clicked, this, [this] { getList(); });
    connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdOk, &QPushButton::clicked, this, [this] {
        if (saveData()) {
            m_adding = false;
            displayokFrmae(false);
            loadUser(m_txtCode->text());
        }
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_txtCode, &QLineEdit::editingFinished, this, [this] {
        if (m_adding && m_txtCode->isEnabled() && !m_txtCode->text().trimmed().isEmpty()) checkNewName();
    });
    makeBlank();
    setEditingEnabled(false);
    displayokFrmae(false);
    // Enter moves to the next field.
    new FormKeys(this);
}

bool UsersForm::hasTypedChanges() const
{
    return m_frameOk->isVisibleTo(this);
}

bool UsersForm::saveTypedChanges()
{
    return saveData();
}

void UsersForm::setEditingEnabled(bool on)
{
    // Only an existing user's password can be left as it is: the hint shows while one is edited.
    m_txtPass->setPlaceholderText(on && !m_adding ? QStringLiteral("(unchanged)") : QString());
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_txtPass, m_txtRetype, m_txtRole, m_chkNotInUse, m_chkRate})
        w->setEnabled(on);
    if (!on) m_txtCode->setEnabled(false);
}

void UsersForm::displayokFrmae(bool on)
{
    m_frameOk->setVisible(on);
    m_frameAdd->setVisible(!on);
}

void UsersForm::makeBlank()
{
    m_txtCode->clear();
    m_txtPass->clear();
    m_txtRetype->clear();
    m_txtRole->setCurrentIndex(0);
    m_chkNotInUse->setChecked(false);
    m_chkRate->setChecked(false);
}

void UsersForm::loadUser(const QString &userName)
{
    setEditingEnabled(false);
    m_adding = false;
    const std::optional<UserRecord> u = findUser(mainConn(), userName);
    if (!u) return;
    m_shown = u->userName;
    m_txtCode->setText(m_shown);
    m_txtRole->setCurrentIndex(u->manager ? 1 : 0);
    m_txtPass->clear();
    m_txtRetype->clear();
    m_chkNotInUse->setChecked(u->notInUse);
    m_chkRate->setChecked(u->noRateChange);
}

void UsersForm::neighbour(bool next)
{
    const QString name = neighbourUser(mainConn(), m_txtCode->text(), next);
    if (name.isEmpty()) {
        msgBox(next ? QStringLiteral("This is last record") : QStringLiteral("This is First record"));
        return;
    }
    loadUser(name);
}

void UsersForm::nextRecord()
{
    neighbour(true);
}
void UsersForm::previousRecord()
{
    neighbour(false);
}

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
    if (!chosen.escaped && !chosen.code.isEmpty()) loadUser(chosen.code);
}

void UsersForm::add()
{
    makeBlank();
    m_adding = true;
    setEditingEnabled(true);
    m_txtCode->setEnabled(true);
    m_txtCode->setFocus();
    displayokFrmae(true);
}

void UsersForm::edit()
{
    if (m_txtCode->text().trimmed().isEmpty()) return;
    m_adding = false;
    setEditingEnabled(true);
    displayokFrmae(true);
}

bool UsersForm::checkNewName()
{
    if (userExists(mainConn(), m_txtCode->text())) {
        msgBox(QStringLiteral("User already exists. Please try using different Name"));
        m_txtCode->setFocus();
        return false;
    }
    m_txtCode->setEnabled(false);
    return true;
}

void UsersForm::cancel()
{
    if (m_adding) {
        const QString first = firstUser(mainConn());
        makeBlank();
        if (!first.isEmpty()) loadUser(first);
    } else {
        loadUser(m_shown);
    }
    m_adding = false;
    setEditingEnabled(false);
    displayokFrmae(false);
}

bool UsersForm::saveData()
{
    UserRecord u;
    u.userName = m_txtCode->text();
    u.password = m_txtPass->text();
    u.retyped = m_txtRetype->text();
    u.manager = m_txtRole->currentIndex() == 1;
    u.notInUse = m_chkNotInUse->isChecked();
    u.noRateChange = m_chkRate->isChecked();
    QString problem;
    if (!guarded([&] { problem = checkUser(mainConn(), u, m_adding); })) return false;
    if (!problem.isEmpty()) {
        msgBox(problem);
        msgBox(QStringLiteral("Data not saved"));
        return false;
    }
    if (!guarded([&] { saveUser(mainConn(), u, m_adding); })) return false;
    m_shown = u.userName;
    return true;
}

} // namespace drav
