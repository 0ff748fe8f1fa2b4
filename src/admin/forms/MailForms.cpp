#include "admin/forms/MailForms.h"

#include "admin/settings/MailSend.h"
#include "admin/settings/MailSettings.h"
#include "admin/settings/MessageTags.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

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
    m_txtHost = line("txthost", this);
    m_txtClientAddress = line("txtclientaddress", this);
    m_txtUser = line("txtusername", this);
    m_txtPassword = line("txtpassword", this);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    m_txtPassword->setPlaceholderText(QStringLiteral("(unchanged)"));
    m_txtPort = line("txtport", this);
    m_txtPort->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("SMTP Host"), m_txtHost);
    form->addRow(QStringLiteral("SMTP Client Address"), m_txtClientAddress);
    form->addRow(QStringLiteral("User Name"), m_txtUser);
    form->addRow(QStringLiteral("Password"), m_txtPassword);
    form->addRow(QStringLiteral("Port No"), m_txtPort);
    top->addLayout(form);
    m_chkSsl = new QCheckBox(QStringLiteral("Enabled SSL"), this);
    m_chkSsl->setObjectName(QStringLiteral("chkEnabledSSL"));
    m_chkOutlook = new QCheckBox(QStringLiteral("Use Outlook"), this);
    m_chkOutlook->setObjectName(QStringLiteral("chkoutlook"));
    top->addWidget(m_chkSsl);
    top->addWidget(m_chkOutlook);
    top->addWidget(new QLabel(QStringLiteral("Use Outlook only if your computer has a mail program set up "
                                             "on your machine"),
                              this));
    m_frame1 = new QGroupBox(QStringLiteral("Mail Settings Help"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto *help = new QVBoxLayout(m_frame1);
    auto *lblHelp = new QLabel(
        QStringLiteral("SMTP Host: ") + exampleSmtpHost() + QStringLiteral(" ") + kCrLf +
            QStringLiteral("Enable SSL: True ") + kCrLf + QStringLiteral(" Port: 587 ") + kCrLf +
            QStringLiteral("Account Name: ") + QLatin1String(kExampleAccount) + QStringLiteral(" ") + kCrLf +
            QStringLiteral("Email Address:") + QLatin1String(kExampleAccount) + QStringLiteral(" ") + kCrLf +
            QStringLiteral("Password:    your mail account's password"),
        m_frame1);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    help->addWidget(lblHelp);
    auto *helpButtons = new QHBoxLayout;
    auto *cmdHide = button("cmdhide", QStringLiteral("Hide"), m_frame1);
    auto *cmdCopy = button("cmdcopySettings", QStringLiteral("Copy Setting to Main"), m_frame1);
    helpButtons->addWidget(cmdHide);
    helpButtons->addWidget(cmdCopy);
    help->addLayout(helpButtons);
    m_frame1->hide();
    top->addWidget(m_frame1);
    auto *buttons = new QHBoxLayout;
    m_cmdSave = button("Cmdsave", QStringLiteral("Save"), this);
    m_cmdCancel = button("cmdcancel", QStringLiteral("Cancel"), this);
    auto *cmdHelp = button("Image1", QStringLiteral("Help"), this);
    m_cmdCreateMessage = button("cmdCreateMessage", QStringLiteral("Create Message"), this);
    for (QPushButton *b : {m_cmdSave, m_cmdCancel, cmdHelp, m_cmdCreateMessage})
        buttons->addWidget(b);
    top->addLayout(buttons);

    guarded([this] {
        if (const auto a = readMailAccount(mainConn(), m_code)) {
            m_txtPort->setText(QString::number(a->port));
            m_txtHost->setText(a->host);
            m_txtClientAddress->setText(a->clientAddress);
            m_txtUser->setText(a->userName);
            m_chkSsl->setChecked(a->enableSsl);
            m_chkOutlook->setChecked(a->useOutlook);
        }
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this, cmdCopy] {
        m_frame1->setVisible(m_frame1->isHidden());
        if (m_frame1->isVisible()) setFocusIfEnabled(cmdCopy);
    });
    connect(cmdHide, &QPushButton::clicked, this, [this] {
        m_frame1->hide();
        m_txtPort->setFocus();
    });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { copyExampleSettings(); });
    connect(m_cmdSave, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdCreateMessage, &QPushButton::clicked, this, [this] {
        CreateMessageForm message({}, {}, {}, {}, this);
        showModal(&message);
    });
    new FormKeys(this);
}

void MailSettingsForm::copyExampleSettings()
{
    m_txtPort->setText(QStringLiteral("587"));
    m_txtHost->setText(exampleSmtpHost());
    m_chkSsl->setChecked(true);
    m_txtUser->clear();
    m_txtPassword->clear();
    m_txtClientAddress->clear();
}

bool MailSettingsForm::save()
{
    MailAccount a;
    a.port = int(toNumber(m_txtPort->text()));
    a.host = m_txtHost->text();
    a.clientAddress = m_txtClientAddress->text();
    a.userName = m_txtUser->text();
    a.enableSsl = m_chkSsl->isChecked();
    a.useOutlook = m_chkOutlook->isChecked();
    if (!guarded([&] { saveMailAccount(mainConn(), m_code, a, m_txtPassword->text().trimmed()); }))
        return false;
    m_txtPassword->clear();
    msgBox(QStringLiteral("Email Setting Saved"));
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
    m_txtTo = line(report ? "txtTo" : "txtto", this);
    m_txtCc = line(report ? "txtCC" : "txtcc", this);
    form->addRow(QStringLiteral("To"), m_txtTo);
    form->addRow(QStringLiteral("CC"), m_txtCc);
    if (!report) {
        m_txtBcc = line("Txtbccc", this);
        form->addRow(QStringLiteral("BCC"), m_txtBcc);
    }
    m_txtSubject = line(report ? "txtSubject" : "txtsubject", this);
    form->addRow(QStringLiteral("Subject"), m_txtSubject);
    if (!report) {
        m_txtAttach = line("txtattachFile", this);
        m_txtAttach->setText(attachment);
        form->addRow(QStringLiteral("Attach File"), m_txtAttach);
    }
    m_txtMessage = new QPlainTextEdit(this);
    m_txtMessage->setObjectName(report ? QStringLiteral("txtMessage") : QStringLiteral("txtmsg"));
    m_txtMessage->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Message"), m_txtMessage);
    top->addLayout(form);
    auto *buttons = new QHBoxLayout;
    m_cmdSend = button(report ? "cmdSend" : "cmdsend",
                       report ? QStringLiteral("F2: &Send") : QStringLiteral("Send"), this);
    m_cmdCancel = button(report ? "cmdCancel" : "cmdcancel",
                         report ? QStringLiteral("Esc: &Cancel") : QStringLiteral("Cancel"), this);
    m_cmdSettings = button(report ? "cmdMailSettings" : "cmdsettings",
                           report ? QStringLiteral("Mail Settings") : QStringLiteral("Settings"), this);
    for (QPushButton *b : {m_cmdSend, m_cmdCancel, m_cmdSettings})
        buttons->addWidget(b);
    top->addLayout(buttons);
    connect(m_cmdSend, &QPushButton::clicked, this, [this] { send(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdSettings, &QPushButton::clicked, this, [this] {
        MailSettingsForm settings({}, this);
        showModal(&settings);
    });
    new FormKeys(this);
    resize(560, 420);
}

void MailForm::send()
{
    MailMessage m;
    m.to = m_txtTo->text();
    m.cc = m_txtCc->text();
    m.bcc = m_txtBcc ? m_txtBcc->text() : QString();
    m.subject = m_txtSubject->text();
    m.htmlBody =
        m_txtMessage->toPlainText().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    m.textBody = m_txtMessage->toPlainText();
    m.attachment = m_txtAttach ? m_txtAttach->text() : m_attachment;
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
    m_txtMain = new QPlainTextEdit(this);
    m_txtMain->setObjectName(QStringLiteral("txtMainMesssage"));
    m_txtMain->setTabChangesFocus(true);
    top->addWidget(m_txtMain);
    top->addWidget(new QLabel(QStringLiteral("Mail Heading /  Subject (Applicable for Email only)"), this));
    m_txtSub = line("txtmainsub", this);
    top->addWidget(m_txtSub);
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
          QStringLiteral("Copy To Body"), m_fg1, m_txtBodyTag, m_cmdCopy);
    frame(QStringLiteral("Pre Defined Tags that can be used in Mail Heading / Subject"), "fg2", "txtsubject",
          "cmdcopySubject", QStringLiteral("Copy To Heading"), m_fg2, m_txtSubjectTag, m_cmdCopySubject);
    top->addLayout(frames);
    auto *buttons = new QHBoxLayout;
    m_cmdOk = button("CmdOk", QStringLiteral("F2:Ok"), this);
    m_cmdCancel = button("Cmdcancel", QStringLiteral("F8:Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    top->addLayout(buttons);

    for (const MessageTag &t : builtInMessageTags()) {
        addTag(m_fg1, t.tag, tagCaption(t.caption, QStringLiteral("1")));
        addTag(m_fg2, t.tag, tagCaption(t.caption, QStringLiteral("1")));
    }
    m_txtMain->setPlainText(messageString);
    m_txtSub->setText(subjectString);
    for (const MessageTag &t : subjectTags)
        if (!t.tag.trimmed().isEmpty()) addTag(m_fg2, t.tag, tagCaption(t.caption, QStringLiteral("12")));
    for (const MessageTag &t : bodyTags)
        if (!t.tag.trimmed().isEmpty()) addTag(m_fg1, t.tag, tagCaption(t.caption, QStringLiteral("12")));

    // The tag of the current row goes in at the caret, over the selection; from any row of either list.
    connect(m_cmdCopy, &QPushButton::clicked, this, [this] {
        const QString tag = m_fg1->textMatrix(m_fg1->row(), 1);
        if (m_fg1->row() < 1 || tag.isEmpty()) return;
        m_txtMain->textCursor().insertText(tag);
    });
    connect(m_cmdCopySubject, &QPushButton::clicked, this, [this] {
        const QString tag = m_fg2->textMatrix(m_fg2->row(), 1);
        if (m_fg2->row() < 1 || tag.isEmpty()) return;
        m_txtSub->insert(tag);
    });
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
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
    messageString = m_txtMain->toPlainText();
    subjectString = m_txtSub->text();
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
