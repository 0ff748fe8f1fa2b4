#pragma once

#include "admin/settings/MailSettings.h"
#include "admin/settings/MessageTags.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drav {

class Grid;
class NumberBox;

// frmmailsettings, "Email Setting": the mail account of a settings code (the common one when empty). The
// password box starts empty and a saved password is kept unless a new one is typed; it goes to the desktop's
// keyring, or where none answers to the installation's private settings file (the window says which), never
// to the database.
class MailSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit MailSettingsForm(const QString &code = {}, QWidget *parent = nullptr);
    QLineEdit *hostBox() const { return m_host; }
    QLineEdit *clientAddressBox() const { return m_clientAddress; }
    QLineEdit *userBox() const { return m_user; }
    QLineEdit *passwordBox() const { return m_password; }
    NumberBox *portBox() const { return m_port; }
    QCheckBox *sslBox() const { return m_ssl; }
    QCheckBox *outlookBox() const { return m_outlook; }
    QLabel *passwordPlaceNote() const { return m_passwordPlace; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *createMessageButton() const { return m_createMessage; }
    QGroupBox *helpPanel() const { return m_helpFrame; }
    bool save();
    void copyExampleSettings();

private:
    // Shows where the password is kept, or went (`stored`), and answers the words shown.
    QString showPasswordPlace(std::optional<MailPasswordPlace> stored = std::nullopt);

    QString m_code;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_clientAddress = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    NumberBox *m_port = nullptr;
    QLabel *m_passwordPlace = nullptr;
    QCheckBox *m_ssl = nullptr;
    QCheckBox *m_outlook = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_createMessage = nullptr;
    QGroupBox *m_helpFrame = nullptr;
};

// frmEmailCommonReport, "Email Reports" (with `attachment` the report's PDF), and Frmmail, "E-Mail" (the
// compose form, which closes after one try): to, copy, subject and message, sent through sendMail.
class MailForm : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Report, Compose };
    MailForm(Kind kind, const QString &attachment, QWidget *parent = nullptr);
    QLineEdit *toBox() const { return m_to; }
    QLineEdit *ccBox() const { return m_cc; }
    QLineEdit *bccBox() const { return m_bcc; }
    QLineEdit *subjectBox() const { return m_subject; }
    QLineEdit *attachBox() const { return m_attachFile; }
    QPlainTextEdit *messageBox() const { return m_message; }
    QPushButton *sendButton() const { return m_send; }
    void send();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Kind m_kind;
    QString m_attachment;
    QLineEdit *m_to = nullptr;
    QLineEdit *m_cc = nullptr;
    QLineEdit *m_bcc = nullptr;
    QLineEdit *m_subject = nullptr;
    QLineEdit *m_attachFile = nullptr;
    QPlainTextEdit *m_message = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_settings = nullptr;
};
// The report mail form over the report just written as Report.pdf in the application folder.
void openReportMail(QWidget *parent = nullptr);

// FrmCreateMessage, "Create Message": the body and heading of a message built from text and tags.
class CreateMessageForm : public QDialog {
    Q_OBJECT
public:
    CreateMessageForm(const QString &message, const QString &subject, const QList<MessageTag> &bodyTags = {},
                      const QList<MessageTag> &subjectTags = {}, QWidget *parent = nullptr);
    QPlainTextEdit *bodyBox() const { return m_body; }
    QLineEdit *headingBox() const { return m_heading; }
    Grid *bodyTags() const { return m_bodyTags; }
    Grid *headingTags() const { return m_headingTags; }
    QPushButton *copyToBodyButton() const { return m_copyToBody; }
    QPushButton *copyToHeadingButton() const { return m_copyToHeading; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QString messageString;
    QString subjectString;
    bool quite = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addTag(Grid *grid, const QString &tag, const QString &caption);
    void ok();

    QPlainTextEdit *m_body = nullptr;
    QLineEdit *m_heading = nullptr;
    Grid *m_bodyTags = nullptr;
    Grid *m_headingTags = nullptr;
    QLineEdit *m_bodyTag = nullptr;
    QLineEdit *m_headingTag = nullptr;
    QPushButton *m_copyToBody = nullptr;
    QPushButton *m_copyToHeading = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace drav
