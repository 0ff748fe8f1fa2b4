#include "admin/forms/MailForms.h"

#include "admin/settings/MailSend.h"
#include "admin/settings/MailSettings.h"
#include "admin/settings/MessageTags.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/SaveRoad.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *line(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

const char *const kExampleAccount = "yourname@gmail.com";

} // namespace

MailSettingsForm::MailSettingsForm(const QString &code, QWidget *parent)
    : QDialog(parent), m_code(code.trimmed())
{
    setObjectName(QStringLiteral("frmmailsettings"));
    setWindowTitle(m_code.isEmpty() ? QStringLiteral("Email Setting")
                                    : QStringLiteral("Email Setting [") + m_code + QLatin1Char(']'));
    auto *top = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_host = line("txthost", this);
    m_clientAddress = line("txtclientaddress", this);
    m_user = line("txtusername", this);
    m_password = line("txtpassword", this);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(QStringLiteral("(unchanged)"));
    // The port is a number box holding what a port can be: the save stores the number shown or nothing.
    m_port = new NumberBox(this);
    m_port->setObjectName(QStringLiteral("txtport"));
    m_port->setDecimalPlaces(0);
    m_port->setLimits(0, 65535);
    m_port->setAlignment(Qt::AlignRight);
    registerMailTable();
    fitToColumn(m_host, QStringLiteral("MAILSEND"), QStringLiteral("SmtpHost"));
    fitToColumn(m_clientAddress, QStringLiteral("MAILSEND"), QStringLiteral("SmtpClAdd"));
    fitToColumn(m_user, QStringLiteral("MAILSEND"), QStringLiteral("username"));
    form->addRow(QStringLiteral("SMTP Host"), m_host);
    form->addRow(QStringLiteral("SMTP Client Address"), m_clientAddress);
    form->addRow(QStringLiteral("User Name"), m_user);
    form->addRow(QStringLiteral("Password"), m_password);
    m_passwordPlace = new QLabel(this);
    m_passwordPlace->setObjectName(QStringLiteral("lblPasswordPlace"));
    m_passwordPlace->setWordWrap(true);
    form->addRow(QString(), m_passwordPlace);
    form->addRow(QStringLiteral("Port No"), m_port);
    top->addLayout(form);
    m_ssl = new QCheckBox(QStringLiteral("Enabled SSL"), this);
    m_ssl->setObjectName(QStringLiteral("chkEnabledSSL"));
    m_outlook = new QCheckBox(QStringLiteral("Use Outlook"), this);
    m_outlook->setObjectName(QStringLiteral("chkoutlook"));
    top->addWidget(m_ssl);
    top->addWidget(m_outlook);
    top->addWidget(new QLabel(QStringLiteral("Use Outlook only if your computer has a mail program set up "
                                             "on your machine"),
                              this));
    m_helpFrame = new QGroupBox(QStringLiteral("Mail Settings Help"), this);
    m_helpFrame->setObjectName(QStringLiteral("Frame1"));
    auto *help = new QVBoxLayout(m_helpFrame);
    auto *lblHelp = new QLabel(
        QStringLiteral("SMTP Host: ") + exampleSmtpHost() + QStringLiteral(" ") + kCrLf +
            QStringLiteral("Enable SSL: True ") + kCrLf + QStringLiteral(" Port: 587 ") + kCrLf +
            QStringLiteral("Account Name: ") + QLatin1String(kExampleAccount) + QStringLiteral(" ") + kCrLf +
            QStringLiteral("Email Address:") + QLatin1String(kExampleAccount) + QStringLiteral(" ") + kCrLf +
            QStringLiteral("Password:    your mail account's password"),
        m_helpFrame);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    help->addWidget(lblHelp);
    auto *helpButtons = new QHBoxLayout;
    auto *cmdHide = button("cmdhide", QStringLiteral("Hide"), m_helpFrame);
    auto *cmdCopy = button("cmdcopySettings", QStringLiteral("Copy Setting to Main"), m_helpFrame);
    helpButtons->addWidget(cmdHide);
    helpButtons->addWidget(cmdCopy);
    help->addLayout(helpButtons);
    m_helpFrame->hide();
    top->addWidget(m_helpFrame);
    auto *buttons = new QHBoxLayout;
    m_save = button("Cmdsave", QStringLiteral("Save"), this);
    m_cancel = button("cmdcancel", QStringLiteral("Cancel"), this);
    auto *cmdHelp = button("Image1", QStringLiteral("Help"), this);
    m_createMessage = button("cmdCreateMessage", QStringLiteral("Create Message"), this);
    for (QPushButton *b : {m_save, m_cancel, cmdHelp, m_createMessage})
        buttons->addWidget(b);
    top->addLayout(buttons);

    showPasswordPlace();
    guarded([this] {
        if (const auto a = readMailAccount(mainConn(), m_code)) {
            m_port->setText(QString::number(a->port));
            m_host->setText(a->host);
            m_clientAddress->setText(a->clientAddress);
            m_user->setText(a->userName);
            m_ssl->setChecked(a->enableSsl);
            m_outlook->setChecked(a->useOutlook);
        }
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this, cmdCopy] {
        m_helpFrame->setVisible(m_helpFrame->isHidden());
        if (m_helpFrame->isVisible()) setFocusIfEnabled(cmdCopy);
    });
    connect(cmdHide, &QPushButton::clicked, this, [this] {
        m_helpFrame->hide();
        m_port->setFocus();
    });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { copyExampleSettings(); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_createMessage, &QPushButton::clicked, this, [this] {
        CreateMessageForm message({}, {}, {}, {}, this);
        showModal(&message);
    });
    new FormKeys(this);
}

QString MailSettingsForm::showPasswordPlace(std::optional<MailPasswordPlace> stored)
{
    const MailPasswordPlace place = stored ? *stored : mailPasswordPlace(m_code);
    QString text;
    if (place == MailPasswordPlace::Keyring)
        text = QStringLiteral("The password is kept in the desktop's keyring.");
    else if (mailPasswordPlace() == MailPasswordPlace::Keyring)
        // A keyring answers but did not take it: locked, or it refused.
        text = QStringLiteral("The desktop's keyring did not take the password (it may be locked): the "
                              "password is kept in the program's private settings file (dravolin.ini).");
    else
        text = QStringLiteral("No keyring answers on this desktop: the password is kept in "
                              "the program's private settings file (dravolin.ini).");
    m_passwordPlace->setText(text);
    return text;
}

void MailSettingsForm::copyExampleSettings()
{
    m_port->setText(QStringLiteral("587"));
    m_host->setText(exampleSmtpHost());
    m_ssl->setChecked(true);
    m_user->clear();
    m_password->clear();
    m_clientAddress->clear();
}

bool MailSettingsForm::save()
{
    if (!finishOpenForSave(this)) return false;
    if (NumberBox *unread = firstUnreadNumberBox(this); unread && !unread->judge()) return false;
    MailAccount a;
    a.port = int(m_port->number().value_or(0));
    a.host = m_host->text();
    a.clientAddress = m_clientAddress->text();
    a.userName = m_user->text();
    a.enableSsl = m_ssl->isChecked();
    a.useOutlook = m_outlook->isChecked();
    const MailPasswordPlace said = mailPasswordPlace(m_code);
    std::optional<MailPasswordPlace> stored;
    if (!guarded([&] { stored = saveMailAccount(mainConn(), m_code, a, m_password->text().trimmed()); }))
        return false;
    m_password->clear();
    msgBox(QStringLiteral("Email Setting Saved"));
    // The window closes after the save: a password that went elsewhere than the note said is told.
    const QString where = showPasswordPlace(stored);
    if (stored && *stored != said) msgBox(where, MsgButtons::Ok, MsgIcon::Exclamation);
    return true;
}

MailForm::MailForm(Kind kind, const QString &attachment, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_attachment(attachment)
{
    const bool report = kind == Kind::Report;
    setObjectName(report ? QStringLiteral("frmEmailCommonReport") : QStringLiteral("Frmmail"));
    setWindowTitle(report ? QStringLiteral("Email Reports") : QStringLiteral("E-Mail"));
    auto *top = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_to = line(report ? "txtTo" : "txtto", this);
    m_cc = line(report ? "txtCC" : "txtcc", this);
    form->addRow(QStringLiteral("To"), m_to);
    form->addRow(QStringLiteral("CC"), m_cc);
    if (!report) {
        m_bcc = line("Txtbccc", this);
        form->addRow(QStringLiteral("BCC"), m_bcc);
    }
    m_subject = line(report ? "txtSubject" : "txtsubject", this);
    form->addRow(QStringLiteral("Subject"), m_subject);
    if (!report) {
        m_attachFile = line("txtattachFile", this);
        m_attachFile->setText(attachment);
        form->addRow(QStringLiteral("Attach File"), m_attachFile);
    }
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(report ? QStringLiteral("txtMessage") : QStringLiteral("txtmsg"));
    m_message->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Message"), m_message);
    top->addLayout(form);
    auto *buttons = new QHBoxLayout;
    m_send = button(report ? "cmdSend" : "cmdsend",
                    report ? QStringLiteral("F2: &Send") : QStringLiteral("Send"), this);
    m_cancel = button(report ? "cmdCancel" : "cmdcancel",
                      report ? QStringLiteral("Esc: &Cancel") : QStringLiteral("Cancel"), this);
    m_settings = button(report ? "cmdMailSettings" : "cmdsettings",
                        report ? QStringLiteral("Mail Settings") : QStringLiteral("Settings"), this);
    for (QPushButton *b : {m_send, m_cancel, m_settings})
        buttons->addWidget(b);
    top->addLayout(buttons);
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_settings, &QPushButton::clicked, this, [this] {
        MailSettingsForm settings({}, this);
        showModal(&settings);
    });
    new FormKeys(this);
    resize(560, 420);
}

void MailForm::send()
{
    MailMessage m;
    m.to = m_to->text();
    m.cc = m_cc->text();
    m.bcc = m_bcc ? m_bcc->text() : QString();
    m.subject = m_subject->text();
    m.htmlBody = m_message->toPlainText().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    m.textBody = m_message->toPlainText();
    m.attachment = m_attachFile ? m_attachFile->text() : m_attachment;
    guarded([&] { showNotices(sendMail(mainConn(), m).outcome); });
    if (m_kind == Kind::Compose) accept();
}

void MailForm::keyPressEvent(QKeyEvent *event)
{
    if (m_kind == Kind::Report && event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        send();
        return;
    }
    QDialog::keyPressEvent(event);
}

void openReportMail(QWidget *parent)
{
    const QString folder = app().appDir.isEmpty() ? appFolder() : app().appDir;
    MailForm form(MailForm::Kind::Report, QDir(folder).filePath(QStringLiteral("Report.pdf")), parent);
    showModal(&form);
}

CreateMessageForm::CreateMessageForm(const QString &message, const QString &subject,
                                     const QList<MessageTag> &bodyTags, const QList<MessageTag> &subjectTags,
                                     QWidget *parent)
    : QDialog(parent), messageString(message), subjectString(subject)
{
    setObjectName(QStringLiteral("FrmCreateMessage"));
    setWindowTitle(QStringLiteral("Create Message"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Mail Body / SMS Text"), this));
    m_body = new QPlainTextEdit(this);
    m_body->setObjectName(QStringLiteral("txtMainMesssage"));
    m_body->setTabChangesFocus(true);
    top->addWidget(m_body);
    top->addWidget(new QLabel(QStringLiteral("Mail Heading /  Subject (Applicable for Email only)"), this));
    m_heading = line("txtmainsub", this);
    top->addWidget(m_heading);
    auto *frames = new QHBoxLayout;
    const auto frame = [&](const QString &caption, const char *grid, const char *box, const char *copy,
                           const QString &copyCaption, Grid *&g, QLineEdit *&tagBox, QPushButton *&cmd) {
        auto *f = new QGroupBox(caption, this);
        auto *v = new QVBoxLayout(f);
        g = new Grid(f);
        g->setObjectName(QLatin1String(grid));
        g->setRows(1);
        g->setCols(2);
        g->setColWidth(0, 2600);
        g->setColWidth(1, 0);
        g->setColHidden(1, true);
        v->addWidget(g);
        tagBox = line(box, f);
        tagBox->setReadOnly(true);
        v->addWidget(tagBox);
        cmd = button(copy, copyCaption, f);
        v->addWidget(cmd);
        frames->addWidget(f);
        connect(g, &Grid::enterCell, this, [g, tagBox] { tagBox->setText(g->textMatrix(g->row(), 1)); });
    };
    frame(QStringLiteral("Pre defined Tags that can be used in Body "), "Fg1", "TxtSubMeassage", "cmdcopy",
          QStringLiteral("Copy To Body"), m_bodyTags, m_bodyTag, m_copyToBody);
    frame(QStringLiteral("Pre Defined Tags that can be used in Mail Heading / Subject"), "fg2", "txtsubject",
          "cmdcopySubject", QStringLiteral("Copy To Heading"), m_headingTags, m_headingTag, m_copyToHeading);
    top->addLayout(frames);
    auto *buttons = new QHBoxLayout;
    m_ok = button("CmdOk", QStringLiteral("F2:Ok"), this);
    m_cancel = button("Cmdcancel", QStringLiteral("F8:Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);

    for (const MessageTag &t : builtInMessageTags()) {
        addTag(m_bodyTags, t.tag, tagCaption(t.caption, QStringLiteral("1")));
        addTag(m_headingTags, t.tag, tagCaption(t.caption, QStringLiteral("1")));
    }
    m_body->setPlainText(messageString);
    m_heading->setText(subjectString);
    for (const MessageTag &t : subjectTags)
        if (!t.tag.trimmed().isEmpty())
            addTag(m_headingTags, t.tag, tagCaption(t.caption, QStringLiteral("12")));
    for (const MessageTag &t : bodyTags)
        if (!t.tag.trimmed().isEmpty())
            addTag(m_bodyTags, t.tag, tagCaption(t.caption, QStringLiteral("12")));

    // The tag of the current row goes in at the caret, over the selection; from any row of either list.
    connect(m_copyToBody, &QPushButton::clicked, this, [this] {
        const QString tag = m_bodyTags->textMatrix(m_bodyTags->row(), 1);
        if (m_bodyTags->row() < 1 || tag.isEmpty()) return;
        m_body->textCursor().insertText(tag);
    });
    connect(m_copyToHeading, &QPushButton::clicked, this, [this] {
        const QString tag = m_headingTags->textMatrix(m_headingTags->row(), 1);
        if (m_headingTags->row() < 1 || tag.isEmpty()) return;
        m_heading->insert(tag);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        quite = false;
        reject();
    });
    new FormKeys(this);
    resize(760, 620);
}

void CreateMessageForm::addTag(Grid *grid, const QString &tag, const QString &caption)
{
    const int row = grid->rows();
    grid->setRows(row + 1);
    grid->setTextMatrix(row, 0, caption);
    grid->setTextMatrix(row, 1, tag);
    grid->setCurrent(row, 0);
}

void CreateMessageForm::ok()
{
    messageString = m_body->toPlainText();
    subjectString = m_heading->text();
    quite = true;
    accept();
}

void CreateMessageForm::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F2) {
        ok();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F8) {
        quite = false;
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace drav
