#pragma once

#include "admin/settings/MailSettings.h"
#include "core/Outcome.h"

#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One mail to send.
struct MailMessage {
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    QString htmlBody;
    QString textBody;
    QString attachment;           // a file that must exist when named
    QStringList extraAttachments; // sent when they exist
};

// Sends one mail over SMTP. The connection is always encrypted (implicit TLS on port 465, STARTTLS
// otherwise) with the server's certificate and host name verified; the account logs in with its user name
// and password. Throws AppError with the reason on any failure. Blocks until the server has answered.
void sendSmtpMail(const MailAccount &account, const QString &password, const MailMessage &mail,
                  int timeoutMs = 60000);

// The MIME text of the mail (headers, body and attachments), as it goes to the server.
QByteArray buildMimeMessage(const QString &from, const MailMessage &mail);

// What sendMail did.
enum class MailOutcome { NoSettings, Sent, HandedToMailer, Failed };

// What sendMail did and the messages its form shows.
struct MailSendResult {
    MailOutcome kind = MailOutcome::Failed;
    Outcome outcome;
};

// Reads the account of the settings code (else the common one) at every call and sends: "Define The Email
// Settings" without an account; through the desktop's mail program (xdg-email, the message text passed)
// when the account says Outlook; over SMTP otherwise. Tells the outcome in a message (a failure always, the
// sending unless quiet):
// "Message Send to " with the recipients, or "Message Sending Fail" with the reason. A named attachment
// that does not exist is refused on both roads.
MailSendResult sendMail(Connection &conn, const MailMessage &mail, const QString &code = {},
                        bool quiet = false);

} // namespace drav
