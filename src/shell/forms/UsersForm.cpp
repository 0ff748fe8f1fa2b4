/*
 * Builds a dialog that shows one user at a time and switches between browsing and editing.
 * Browsing loads a record through loadUser, whether the name comes from a neighbour lookup, the
 * pick list or a finished save. Add and Edit unlock the boxes and swap the button row; OK or
 * Cancel brings the browsing row back. m_adding tells a new user from an existing one and is read
 * by the name check, the password hint, cancel and saveData, so it must be set before those run.
 * m_shown holds the name of the last record loaded or saved, which Cancel returns to.
 */
#include "shell/forms/UsersForm.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/SchemaTypes.h"
#include "core/startup/Users.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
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
    // In a QDialog a push button is auto-default unless told otherwise, so Enter in a text box
    // could press one of them instead of moving on.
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
    m_user = new QLineEdit(this);
    m_role = new QComboBox(this);
    // The positions carry meaning: loadUser selects index 1 for a manager and saveData stores
    // manager when the index is 1. Swapping the two entries would turn every saved "User" into a
    // manager.
    m_role->addItems({QStringLiteral("User"), QStringLiteral("Manager")});
    m_password = new QLineEdit(this);
    m_retypedPassword = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_retypedPassword->setEchoMode(QLineEdit::Password);
    fitToColumn(m_user, QStringLiteral("USERROLE"), QStringLiteral("username"));
    m_notInUse = new QCheckBox(QStringLiteral("Not In Use"), this);
    m_rateChange = new QCheckBox(QStringLiteral("Disable Rate Change"), this);
    form->addRow(QStringLiteral("User"), m_user);
    form->addRow(QStringLiteral("Role"), m_role);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(QStringLiteral("ReType Password"), m_retypedPassword);
    form->addRow(m_notInUse);
    form->addRow(m_rateChange);
    layout->addLayout(form);

    m_browseButtons = new QWidget(this);
    auto *addRow = new QHBoxLayout(m_browseButtons);
    m_add = button(QStringLiteral("&Add"), QStringLiteral("Add a new record"), m_browseButtons, addRow);
    m_edit =
        button(QStringLiteral("&Edit"), QStringLiteral("Edit the existing record"), m_browseButtons, addRow);
    m_back =
        button(QStringLiteral("&Back"), QStringLiteral("Get the previous record"), m_browseButtons, addRow);
    m_next = button(QStringLiteral("&Next"), QStringLiteral("Get the Next Record"), m_browseButtons, addRow);
    m_list = button(QStringLiteral("&List"), QStringLiteral("List all the records"), m_browseButtons, addRow);
    m_exit = button(QStringLiteral("E&xit"), QStringLiteral("Closes this screen"), m_browseButtons, addRow);
    m_saveButtons = new QWidget(this);
    auto *okRow = new QHBoxLayout(m_saveButtons);
    m_ok = button(QStringLiteral("&OK"), QStringLiteral("Save the changes"), m_saveButtons, okRow);
    m_cancel = button(QStringLiteral("&Cancel"), QStringLiteral("Cancel changes"), m_saveButtons, okRow);
    layout->addWidget(m_browseButtons);
    layout->addWidget(m_saveButtons);

    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(m_next, &QPushButton::clicked, this, [this] { nextRecord(); });
    connect(m_back, &QPushButton::clicked, this, [this] { previousRecord(); });
    connect(m_list, &QPushButton::clicked, this, [this] { getList(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // m_adding is cleared only after the save, because saveData still needs it. The record is then
    // read back, which also locks the boxes. A failed save changes no mode, so the typing stays
    // open for correction.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (saveData()) {
            m_adding = false;
            displayokFrmae(false);
            loadUser(m_user->text());
        }
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    // The name is tested as soon as its box is left. Once checkNewName accepts it, the box is
    // disabled and this condition no longer holds.
    connect(m_user, &QLineEdit::editingFinished, this, [this] {
        if (m_adding && m_user->isEnabled() && !m_user->text().trimmed().isEmpty()) checkNewName();
    });
    makeBlank();
    setEditingEnabled(false);
    displayokFrmae(false);
    // Enter moves to the next field.
    new FormKeys(this);
}

bool UsersForm::hasTypedChanges() const
{
    // The visible OK and Cancel row is itself the record of an open edit, so this is true even
    // before anything is typed. isVisibleTo gives the same answer while the dialog itself is
    // hidden.
    return m_saveButtons->isVisibleTo(this);
}

bool UsersForm::saveTypedChanges()
{
    return saveData();
}

void UsersForm::setEditingEnabled(bool on)
{
    // Only an existing user's password can be left as it is: the hint shows while one is edited.
    m_password->setPlaceholderText(on && !m_adding ? QStringLiteral("(unchanged)") : QString());
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_password, m_retypedPassword, m_role, m_notInUse, m_rateChange})
        w->setEnabled(on);
    // The name box is only ever locked here; add() unlocks it separately. During an edit it
    // therefore stays locked, and the record is saved under the name it was loaded with.
    if (!on) m_user->setEnabled(false);
}

void UsersForm::displayokFrmae(bool on)
{
    m_saveButtons->setVisible(on);
    m_browseButtons->setVisible(!on);
}

void UsersForm::makeBlank()
{
    m_user->clear();
    m_password->clear();
    m_retypedPassword->clear();
    m_role->setCurrentIndex(0);
    m_notInUse->setChecked(false);
    m_rateChange->setChecked(false);
}

void UsersForm::loadUser(const QString &userName)
{
    // Editing ends before the lookup, so an unknown name leaves the old contents and m_shown in
    // place, but locked. The button rows are left to the caller.
    setEditingEnabled(false);
    m_adding = false;
    const std::optional<UserRecord> u = findUser(mainConn(), userName);
    if (!u) return;
    m_shown = u->userName;
    m_user->setText(m_shown);
    m_role->setCurrentIndex(u->manager ? 1 : 0);
    // Text left from an earlier edit would otherwise be taken for a new password at the next save.
    m_password->clear();
    m_retypedPassword->clear();
    m_notInUse->setChecked(u->notInUse);
    m_rateChange->setChecked(u->noRateChange);
}

void UsersForm::neighbour(bool next)
{
    // The search starts from the name in the box. An empty answer means there is no record that
    // way, and the current one stays on display.
    const QString name = neighbourUser(mainConn(), m_user->text(), next);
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
    // Set before setEditingEnabled, which would otherwise show the "(unchanged)" hint for a user
    // who has no password yet.
    m_adding = true;
    setEditingEnabled(true);
    // Must come before setFocus, since a disabled widget cannot take the focus.
    m_user->setEnabled(true);
    m_user->setFocus();
    displayokFrmae(true);
}

void UsersForm::edit()
{
    if (m_user->text().trimmed().isEmpty()) return;
    m_adding = false;
    setEditingEnabled(true);
    displayokFrmae(true);
}

bool UsersForm::checkNewName()
{
    if (userExists(mainConn(), m_user->text())) {
        msgBox(QStringLiteral("User already exists. Please try using different Name"));
        m_user->setFocus();
        return false;
    }
    // Locking the box keeps the name that was just tested from being retyped before the save.
    m_user->setEnabled(false);
    return true;
}

void UsersForm::cancel()
{
    // A cancelled Add goes to the first user, or to a blank form when there is none. A cancelled
    // Edit reloads m_shown, overwriting what was typed with the stored values.
    if (m_adding) {
        const QString first = firstUser(mainConn());
        makeBlank();
        if (!first.isEmpty()) loadUser(first);
    } else {
        loadUser(m_shown);
    }
    // loadUser clears this too, but it is not called when an Add is cancelled with no users
    // stored.
    m_adding = false;
    setEditingEnabled(false);
    displayokFrmae(false);
}

bool UsersForm::saveData()
{
    UserRecord u;
    u.userName = m_user->text();
    u.password = m_password->text();
    u.retyped = m_retypedPassword->text();
    u.manager = m_role->currentIndex() == 1;
    u.notInUse = m_notInUse->isChecked();
    u.noRateChange = m_rateChange->isChecked();
    QString problem;
    // Checking and writing are two guarded steps, and a false from either ends the save. A problem
    // text returned by the check is a refusal to show the user; an empty one lets the write go
    // ahead.
    if (!guarded([&] { problem = checkUser(mainConn(), u, m_adding); })) return false;
    if (!problem.isEmpty()) {
        msgBox(problem);
        msgBox(QStringLiteral("Data not saved"));
        return false;
    }
    if (!guarded([&] { saveUser(mainConn(), u, m_adding); })) return false;
    // Moved on only after the write succeeded, so Cancel after a failed save still returns to the
    // earlier record.
    m_shown = u.userName;
    return true;
}

} // namespace drav
