#pragma once

#include "admin/settings/MessageTags.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drav {

class Grid;

// frmmailsettings, "Email Setting": the mail account of a settings code (the common one when empty). The
// password box starts empty and a saved password is kept unless a new one is typed; it goes to the
// installation's private settings file, never to the database.
class MailSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit MailSettingsForm(const QString &code = {}, QWidget *parent = nullptr);
    QLineEdit *hostBox() const { return m_txtHost; }
    QLineEdit *clientAddressBox() const { return m_txtClientAddress; }
    QLineEdit *userBox() const { return m_txtUser; }
    QLineEdit *passwordBox() const { return m_txtPassword; }
    QLineEdit *portBox() const { return m_txtPort; }
    QCheckBox *sslBox() const { return m_chkSsl; }
    QCheckBox *outlookBox() const { return m_chkOutlook; }
    QPushButton *saveButton() const { return m_cmdSave; }
    QPushButton *createMessageButton() const { return m_cmdCreateMessage; }
    QGroupBox *helpPanel() const { return m_frame1; }
    bool save();
    void copyExampleSettings();

private:
    QString m_code;
    QLineEdit *m_txtHost = nullptr;
    QLineEdit *m_txtClientAddress = nullptr;
    QLineEdit *m_txtUser = nullptr;
    QLineEdit *m_txtPassword = nullptr;
    QLineEdit *m_txtPort = nullptr;
    QCheckBox *m_chkSsl = nullptr;
    QCheckBox *m_chkOutlook = nullptr;
    QPushButton *m_cmdSave = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdCreateMessage = nullptr;
    QGroupBox *m_frame1 = nullptr;
};

// frmEmailCommonReport, "Email Reports" (with `attachment` the report's PDF), and Frmmail, "E-Mail" (the
// compose form, which closes after one try): to, copy, subject and message, sent through sendMail.
class MailForm : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Report, Compose };
    MailForm(Kind kind, const QString &attachment, QWidget *parent = nullptr);
    QLineEdit *toBox() const { return m_txtTo; }
    QLineEdit *ccBox() const { return m_txtCc; }
    QLineEdit *bccBox() const { return m_txtBcc; }
    QLineEdit *subjectBox() const { return m_txtSubject; }
    QLineEdit *attachBox() const { return m_txtAttach; }
    QPlainTextEdit *messageBox() const { return m_txtMessage; }
    QPushButton *sendButton() const { return m_cmdSend; }
    void send();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Kind m_kind;
    QString m_attachment;
    QLineEdit *m_txtTo = nullptr;
    QLineEdit *m_txtCc = nullptr;
    QLineEdit *m_txtBcc = nullptr;
    QLineEdit *m_txtSubject = nullptr;
    QLineEdit *m_txtAttach = nullptr;
    QPlainTextEdit *m_txtMessage = nullptr;
    QPushButton *m_cmdSend = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdSettings = nullptr;
};
// The report mail form over the report just written as Report.pdf in the application folder.
void openReportMail(QWidget *parent = nullptr);

// FrmCreateMessage, "Create Message": the body and heading of a message built from text and tags.
class CreateMessageForm : public QDialog {
    Q_OBJECT
public:
    CreateMessageForm(const QString &message, const QString &subject, const QList<MessageTag> &bodyTags = {},
                      const QList<MessageTag> &subjectTags = {}, QWidget *parent = nullptr);
    QPlainTextEdit *bodyBox() const { return m_txtMain; }
    QLineEdit *headingBox() const { return m_txtSub; }
    Grid *bodyTags() const { return m_fg1; }
    Grid *headingTags() const { return m_fg2; }
    QPushButton *copyToBodyButton() const { return m_cmdCopy; }
    QPushButton *copyToHeadingButton() const { return m_cmdCopySubject; }
    QPushButton *okButton() const { return m_cmdOk; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
    QString messageString;
    QString subjectString;
    bool quite = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addTag(Grid *grid, const QString &tag, const QString &caption);
    void ok();

    QPlainTextEdit *m_txtMain = nullptr;
    QLineEdit *m_txtSub = nullptr;
    Grid *m_fg1 = nullptr;
    Grid *m_fg2 = nullptr;
    QLineEdit *m_txtBodyTag = nullptr;
    QLineEdit *m_txtSubjectTag = nullptr;
    QPushButton *m_cmdCopy = nullptr;
    QPushButton *m_cmdCopySubject = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

} // namespace drav
