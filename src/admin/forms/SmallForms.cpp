#include "admin/forms/SmallForms.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/settings/InstallSettings.h"
#include "core/startup/Maintenance.h"
#include "core/startup/Users.h"
#include "ui/Guarded.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

ChangePasswordForm::ChangePasswordForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmchangepassword"));
    setWindowTitle(QStringLiteral("Change Password In Dravolin"));
    auto *layout = new QVBoxLayout(this);
    m_notice = new QLabel(this);
    m_notice->setWordWrap(true);
    m_notice->hide();
    layout->addWidget(m_notice);
    auto *form = new QFormLayout;
    m_oldPassword = new QLineEdit(this);
    m_newPassword = new QLineEdit(this);
    m_retypedPassword = new QLineEdit(this);
    for (QLineEdit *e : {m_oldPassword, m_newPassword, m_retypedPassword})
        e->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Old Password"), m_oldPassword);
    form->addRow(QStringLiteral("New Password"), m_newPassword);
    form->addRow(QStringLiteral("Re-type"), m_retypedPassword);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral(" Minimum Length : 5"), this));
    auto *row = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    row->addWidget(m_save);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    // Enter moves on from box to box and only then presses Save: the dialog's default button must not
    // take an Enter typed in a box.
    for (QLineEdit *e : {m_oldPassword, m_newPassword, m_retypedPassword})
        e->installEventFilter(this);
    connect(m_save, &QPushButton::clicked, this, &ChangePasswordForm::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (const ColumnDef *c =
            SchemaRegistry::instance().column(QStringLiteral("userrole"), QStringLiteral("lpass")))
        if (c->size > 0)
            for (QLineEdit *e : {m_newPassword, m_retypedPassword})
                e->setMaxLength(c->size);
    // A user without a row can change nothing: only Cancel is left.
    bool known = false;
    guarded([&] { known = userExists(mainConn(), app().userName); });
    if (!known) {
        msgBox(QStringLiteral("Error No User Exists.."));
        for (QWidget *w :
             std::initializer_list<QWidget *>{m_oldPassword, m_newPassword, m_retypedPassword, m_save})
            w->setEnabled(false);
        m_cancel->setFocus();
    }
}

void ChangePasswordForm::save()
{
    guarded([&] {
        bool changed = false;
        const QString message =
            m_initial.isEmpty()
                ? changePassword(mainConn(), app().userName, m_oldPassword->text(), m_newPassword->text(),
                                 m_retypedPassword->text(), &changed)
                : changeInitialPassword(mainConn(), app().userName, m_initial, m_oldPassword->text(),
                                        m_newPassword->text(), m_retypedPassword->text(), &changed);
        msgBox(message);
        if (changed) accept();
    });
}

bool ChangePasswordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget *next = watched == m_oldPassword   ? static_cast<QWidget *>(m_newPassword)
                            : watched == m_newPassword ? static_cast<QWidget *>(m_retypedPassword)
                                                       : static_cast<QWidget *>(m_save);
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChangePasswordForm::requireChangeOf(const QString &initialPassword)
{
    m_initial = initialPassword;
    m_notice->setText(
        QStringLiteral("You have logged on with the initial manager password. Choose a password of "
                       "your own before you go on; Cancel ends the program."));
    m_notice->show();
}

MaintenancePrompt::MaintenancePrompt(bool challenge, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMCHKRUN"));
    setWindowTitle(QStringLiteral("Authenticating running command"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter PassWord"), this));
    m_code = new QLineEdit(this);
    m_code->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_code);
    m_challengeLabel = new QLabel(this);
    auto *label3 =
        new QLabel(QStringLiteral("Please Tell the Number as Displayed to your System Administartor"), this);
    layout->addWidget(m_challengeLabel);
    layout->addWidget(label3);
    if (challenge) {
        m_challenge = newMaintenanceChallenge();
        m_challengeLabel->setText(QString::number(m_challenge));
    } else {
        m_challengeLabel->hide();
        label3->hide();
    }
    auto *row = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    connect(m_code, &QLineEdit::returnPressed, this, [this] { checkCanRun(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { checkCanRun(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool MaintenancePrompt::checkCanRun()
{
    const int key = InstallSettings::load().maintenanceKey;
    const qint64 expected = m_challenge ? challengeMaintenanceCode(m_challenge, key)
                                        : dailyMaintenanceCode(QDate::currentDate(), key);
    if (maintenanceCodeMatches(m_code->text(), expected)) {
        allowrun = true;
        accept();
        return true;
    }
    msgBox(m_challenge ? QStringLiteral(
                             "Please type the correct password. Please specify the number displayed above to "
                             "your administrator")
                       : QStringLiteral("Please type the correct password"));
    if (++m_tries >= kMaintenanceTries) reject();
    return false;
}

AboutForm::AboutForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmabout"));
    setWindowTitle(QStringLiteral("Software Information"));
    auto *layout = new QFormLayout(this);
    layout->addRow(new QLabel(QStringLiteral("Software Information"), this));
    m_dsnName = new QLabel(app().dsnName, this);
    m_exePath = new QLabel(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                               QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                           this);
    m_databasePath = new QLabel(app().conn ? app().conn->database().databaseName() : QString(), this);
    m_databaseKind = new QLabel(app().conn ? dbKindName(app().conn->kind()) : QString(), this);
    m_developedByLabel = new QLabel(QStringLiteral("Developed By"), this);
    m_developer = new QLabel(QStringLiteral("The Dravolin developers"), this);
    layout->addRow(QStringLiteral("DSN NAME"), m_dsnName);
    layout->addRow(QStringLiteral("EXE PATH"), m_exePath);
    layout->addRow(QStringLiteral("DATABASE PATH"), m_databasePath);
    layout->addRow(QStringLiteral("DATABASE TYPE"), m_databaseKind);
    layout->addRow(m_developedByLabel, m_developer);
    if (QFile::exists(appFolder() + QStringLiteral("/dealer.inf"))) {
        m_developedByLabel->hide();
        m_developer->hide();
    }
}

void AboutForm::keyPressEvent(QKeyEvent *)
{
    accept();
}

GoodByeForm::GoodByeForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGoodBye"));
    setWindowTitle(QStringLiteral("Good Bye..."));
    auto *layout = new QVBoxLayout(this);
    m_caption = new QLabel(this);
    m_warning = new QLabel(this);
    m_warning->setWordWrap(true);
    m_warning->setMinimumWidth(420);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_caption);
    layout->addWidget(m_warning);
    auto *row = new QHBoxLayout;
    m_backUp = new QPushButton(QStringLiteral("B&ack Up"), this);
    m_bye = new QPushButton(QStringLiteral("&Bye"), this);
    row->addWidget(m_backUp);
    row->addWidget(m_bye);
    layout->addLayout(row);
    connect(m_backUp, &QPushButton::clicked, this, [this] {
        dobackup = true;
        accept();
    });
    connect(m_bye, &QPushButton::clicked, this, [this] {
        dobackup = false;
        accept();
    });
}

void GoodByeForm::showEvent(QShowEvent *e)
{
    dobackup = false;
    m_caption->setText(showcaption);
    m_warning->setText(warnmsg);
    m_backUp->setVisible(showbackupbutton);
    QDialog::showEvent(e);
}

} // namespace drav
