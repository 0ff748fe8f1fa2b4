#include "admin/forms/SmallForms.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/startup/InstallSettings.h"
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
    m_txtoldpassword = new QLineEdit(this);
    m_txtnewpassword = new QLineEdit(this);
    m_txtretype = new QLineEdit(this);
    for (QLineEdit *e : {m_txtoldpassword, m_txtnewpassword, m_txtretype})
        e->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Old Password"), m_txtoldpassword);
    form->addRow(QStringLiteral("New Password"), m_txtnewpassword);
    form->addRow(QStringLiteral("Re-type"), m_txtretype);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral(" Minimum Length : 5"), this));
    auto *row = new QHBoxLayout;
    m_cmdsave = new QPushButton(QStringLiteral("Save"), this);
    m_cmdcancel = new QPushButton(QStringLiteral("Cancel"), this);
    row->addWidget(m_cmdsave);
    row->addWidget(m_cmdcancel);
    layout->addLayout(row);
    // Enter moves on from box to box and only then presses Save: the dialog's default button must not
    // take an Enter typed in a box.
    for (QLineEdit *e : {m_txtoldpassword, m_txtnewpassword, m_txtretype})
        e->installEventFilter(this);
    connect(m_cmdsave, &QPushButton::clicked, this, &ChangePasswordForm::save);
    connect(m_cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    if (const ColumnDef *c =
            SchemaRegistry::instance().column(QStringLiteral("userrole"), QStringLiteral("lpass")))
        if (c->size > 0)
            for (QLineEdit *e : {m_txtnewpassword, m_txtretype})
                e->setMaxLength(c->size);
    // A user without a row can change nothing: only Cancel is left.
    bool known = false;
    guarded([&] { known = userExists(mainConn(), app().userName); });
    if (!known) {
        msgBox(QStringLiteral("Error No User Exists.."));
        for (QWidget *w :
             std::initializer_list<QWidget *>{m_txtoldpassword, m_txtnewpassword, m_txtretype, m_cmdsave})
            w->setEnabled(false);
        m_cmdcancel->setFocus();
    }
}

void ChangePasswordForm::save()
{
    guarded([&] {
        bool changed = false;
        const QString message =
            m_initial.isEmpty()
                ? changePassword(mainConn(), app().userName, m_txtoldpassword->text(),
                                 m_txtnewpassword->text(), m_txtretype->text(), &changed)
                : changeInitialPassword(mainConn(), app().userName, m_initial, m_txtoldpassword->text(),
                                        m_txtnewpassword->text(), m_txtretype->text(), &changed);
        msgBox(message);
        if (changed) accept();
    });
}

bool ChangePasswordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget *next = watched == m_txtoldpassword   ? static_cast<QWidget *>(m_txtnewpassword)
                            : watched == m_txtnewpassword ? static_cast<QWidget *>(m_txtretype)
                                                          : static_cast<QWidget *>(m_cmdsave);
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
    m_text1 = new QLineEdit(this);
    m_text1->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_text1);
    m_label1 = new QLabel(this);
    auto *label3 =
        new QLabel(QStringLiteral("Please Tell the Number as Displayed to your System Administartor"), this);
    layout->addWidget(m_label1);
    layout->addWidget(label3);
    if (challenge) {
        m_challenge = newMaintenanceChallenge();
        m_label1->setText(QString::number(m_challenge));
    } else {
        m_label1->hide();
        label3->hide();
    }
    auto *row = new QHBoxLayout;
    m_command1 = new QPushButton(QStringLiteral("&OK"), this);
    m_command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    row->addWidget(m_command1);
    row->addWidget(m_command2);
    layout->addLayout(row);
    connect(m_text1, &QLineEdit::returnPressed, this, [this] { checkCanRun(); });
    connect(m_command1, &QPushButton::clicked, this, [this] { checkCanRun(); });
    connect(m_command2, &QPushButton::clicked, this, &QDialog::reject);
}

bool MaintenancePrompt::checkCanRun()
{
    const int key = InstallSettings::load().maintenanceKey;
    const qint64 expected = m_challenge ? challengeMaintenanceCode(m_challenge, key)
                                        : dailyMaintenanceCode(QDate::currentDate(), key);
    if (maintenanceCodeMatches(m_text1->text(), expected)) {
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
    m_label2 = new QLabel(app().dsnName, this);
    m_label4 = new QLabel(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                          this);
    m_label6 = new QLabel(app().conn ? app().conn->database().databaseName() : QString(), this);
    m_label8 = new QLabel(app().conn ? dbKindName(app().conn->kind()) : QString(), this);
    m_label10 = new QLabel(QStringLiteral("Developed By"), this);
    m_label9 = new QLabel(QStringLiteral("The Dravolin developers"), this);
    layout->addRow(QStringLiteral("DSN NAME"), m_label2);
    layout->addRow(QStringLiteral("EXE PATH"), m_label4);
    layout->addRow(QStringLiteral("DATABASE PATH"), m_label6);
    layout->addRow(QStringLiteral("DATABASE TYPE"), m_label8);
    layout->addRow(m_label10, m_label9);
    if (QFile::exists(appFolder() + QStringLiteral("/dealer.inf"))) {
        m_label10->hide();
        m_label9->hide();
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
    m_label1 = new QLabel(this);
    m_label2 = new QLabel(this);
    m_label2->setWordWrap(true);
    m_label2->setMinimumWidth(420);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_label1);
    layout->addWidget(m_label2);
    auto *row = new QHBoxLayout;
    m_cmdBackUp = new QPushButton(QStringLiteral("B&ack Up"), this);
    m_command1 = new QPushButton(QStringLiteral("&Bye"), this);
    row->addWidget(m_cmdBackUp);
    row->addWidget(m_command1);
    layout->addLayout(row);
    connect(m_cmdBackUp, &QPushButton::clicked, this, [this] {
        dobackup = true;
        accept();
    });
    connect(m_command1, &QPushButton::clicked, this, [this] {
        dobackup = false;
        accept();
    });
}

void GoodByeForm::showEvent(QShowEvent *e)
{
    dobackup = false;
    m_label1->setText(showcaption);
    m_label2->setText(warnmsg);
    m_cmdBackUp->setVisible(showbackupbutton);
    QDialog::showEvent(e);
}

} // namespace drav
