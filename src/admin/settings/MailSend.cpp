/*
 * Builds a mail as MIME text and delivers it over SMTP, or passes its parts to the desktop's mail
 * program. sendMail picks the road from the account; on the SMTP road sendSmtpMail builds the
 * whole message first and then takes one SmtpSession through open, login and send, in that order.
 * Problems found on the way are thrown as AppError through fail: sendSmtpMail lets them out, while
 * sendMail turns them into a Failed result with a message. The calling thread waits for the SMTP
 * exchange, but not for the mail program to finish.
 */
#include "admin/settings/MailSend.h"

#include "core/AppError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>
#include <QUuid>

namespace drav {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

[[noreturn]] void fail(const QString &why)
{
    throw AppError(ErrGeneral, why);
}

// Header text: plain ASCII as it is, anything else as an RFC 2047 encoded word.
QByteArray headerText(const QString &text)
{
    // Control characters count as not plain too, so a line break in a subject or file name ends up
    // inside the base64 text and cannot begin a new header line. As an example, "Für" becomes
    // =?UTF-8?B?RsO8cg==?=.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Commas and semicolons both separate, and blank pieces are dropped: "a; ,b," gives a and b, and
// blank text gives an empty list.
QStringList addresses(const QString &list)
{
    QStringList out;
    for (const QString &a : list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty()) out << a.trimmed();
    return out;
}

// MIME allows encoded lines of at most 76 characters: 100 characters become a line of 76 and one
// of 24, each ended by CRLF. Empty input gives no line.
QByteArray wrapped(const QByteArray &base64)
{
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        out += base64.mid(i, 76) + "\r\n";
    return out;
}

// One conversation with a server for one mail. Each command waits for its answer before the next
// is written, and an unexpected code ends the conversation by exception. The timeout, in
// milliseconds, applies to each single wait, so the whole exchange may take longer.
class SmtpSession {
public:
    SmtpSession(int timeoutMs) : m_timeout(timeoutMs) {}

    void open(const QString &host, int port)
    {
        m_host = host;
        // Set before either handshake below, so a certificate that does not pass makes
        // waitForEncrypted fail on both roads.
        m_socket.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // On port 465 even the greeting arrives inside TLS, so the handshake has to finish before
        // the 220 is read.
        if (port == 465) {
            m_socket.connectToHostEncrypted(host, quint16(port));
            if (!m_socket.waitForEncrypted(m_timeout)) fail(tlsError());
        } else {
            m_socket.connectToHost(host, quint16(port));
            if (!m_socket.waitForConnected(m_timeout)) fail(m_socket.errorString());
        }
        expect(220);
        QStringList features = hello();
        // A server that does not offer STARTTLS is given up here, before login has sent the
        // password.
        if (!m_socket.isEncrypted()) {
            if (!features.contains(QStringLiteral("STARTTLS"), Qt::CaseInsensitive))
                fail(QStringLiteral("The mail server offers no encrypted connection"));
            command("STARTTLS", 220);
            m_socket.startClientEncryption();
            if (!m_socket.waitForEncrypted(m_timeout)) fail(tlsError());
            // What the server said before the handshake no longer counts, and many servers list
            // their log-in methods only once the connection is encrypted, so EHLO is sent again.
            features = hello();
        }
        m_features = features.join(QLatin1Char(' ')).toUpper();
    }

    void login(const QString &user, const QString &password)
    {
        // An account without a user name sends its mail without logging in.
        if (user.isEmpty()) return;
        if (m_features.contains(QLatin1String("PLAIN"))) {
            // The token is an empty identity, the user name and the password with a zero byte
            // before each of the last two. The zero bytes are built by count because one in a
            // plain string literal would end the text.
            const QByteArray token =
                QByteArray(1, '\0') + user.toUtf8() + QByteArray(1, '\0') + password.toUtf8();
            command("AUTH PLAIN " + token.toBase64(), 235, true);
            return;
        }
        // Used when PLAIN is not listed: the server asks with 334 for the user name, then with 334
        // for the password, and confirms with 235.
        command("AUTH LOGIN", 334);
        command(user.toUtf8().toBase64(), 334, true);
        command(password.toUtf8().toBase64(), 235, true);
    }

    // A single refused recipient stops the mail for all of them, since every RCPT TO must get its
    // 250 before DATA is sent.
    void send(const QString &from, const QStringList &recipients, const QByteArray &data)
    {
        command("MAIL FROM:<" + from.toUtf8() + ">", 250);
        for (const QString &r : recipients)
            command("RCPT TO:<" + r.toUtf8() + ">", 250);
        command("DATA", 354);
        // Lines starting with a dot are doubled so the server does not take them for the end.
        QByteArray body = data;
        body.replace("\r\n.", "\r\n..");
        // The first line has no line break before it, so the replacement above does not reach it.
        if (body.startsWith('.')) body.prepend('.');
        write(body + "\r\n.\r\n");
        expect(250);
        command("QUIT", 221);
    }

private:
    // Certificate errors are listed when there are some; a handshake that ended for another
    // reason, such as a timeout, is described by the socket's own error.
    QString tlsError() const
    {
        QStringList why;
        for (const QSslError &e : m_socket.sslHandshakeErrors())
            why << e.errorString();
        return QStringLiteral("No secure connection to ") + m_host + QStringLiteral(": ") +
               (why.isEmpty() ? m_socket.errorString() : why.join(QStringLiteral("; ")));
    }

    void write(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        // One wait may send only part of a large message, so this repeats until the buffer is
        // empty.
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(m_timeout)) fail(m_socket.errorString());
    }

    // The reply lines of one answer; the code must be the one wanted.
    QStringList expect(int code, bool secret = false)
    {
        QStringList lines;
        for (;;) {
            while (!m_socket.canReadLine())
                if (!m_socket.waitForReadyRead(m_timeout))
                    fail(QStringLiteral("The mail server did not answer: ") + m_socket.errorString());
            const QString line = QString::fromUtf8(m_socket.readLine()).trimmed();
            // Drops the code and its separator, so "250-STARTTLS" is kept as "STARTTLS" and open
            // can find it as a whole entry.
            lines << line.mid(4);
            // A hyphen after the code announces another line: "250-SIZE" goes on, "250 HELP" ends
            // the answer. A bare code ends it as well, and only the last line's code is checked.
            if (line.size() < 4 || line.at(3) != QLatin1Char('-')) {
                if (line.left(3).toInt() != code)
                    fail(secret ? QStringLiteral("The mail server refused the log-in: ") + line : line);
                return lines;
            }
        }
    }

    // The secret flag marks log-in steps; it changes only the wording of a refusal, and the text
    // sent is not repeated in the error.
    QStringList command(const QByteArray &text, int code, bool secret = false)
    {
        write(text + "\r\n");
        return expect(code, secret);
    }

    QStringList hello() { return command("EHLO localhost", 250); }

    QSslSocket m_socket;
    QString m_host;
    // The last EHLO answer in upper case, joined by blanks; login searches it, so open must have
    // run before.
    QString m_features;
    int m_timeout;
};

QString sentText(const MailMessage &m)
{
    QString text = QStringLiteral("Message Send to ") + kCrLf + m.to;
    if (!m.cc.trimmed().isEmpty()) text += kCrLf + m.cc;
    if (!m.bcc.trimmed().isEmpty()) text += kCrLf + m.bcc;
    return text;
}

// A folder is refused like a missing file, and a name of blanks counts as no attachment.
void checkAttachment(const MailMessage &mail)
{
    if (!mail.attachment.trimmed().isEmpty() && !QFileInfo(mail.attachment).isFile())
        fail(QStringLiteral("The file to attach was not found: ") + mail.attachment);
}

// Returning normally means that the program was started, not that the mail has gone out.
void handToMailer(const MailMessage &mail)
{
    QStringList args;
    if (!mail.subject.isEmpty()) args << QStringLiteral("--subject") << mail.subject;
    // Only one body can be passed on, so the plain text is preferred and the HTML is used when
    // there is none.
    const QString body = mail.textBody.isEmpty() ? mail.htmlBody : mail.textBody;
    if (!body.isEmpty()) args << QStringLiteral("--body") << body;
    for (const QString &cc : addresses(mail.cc))
        args << QStringLiteral("--cc") << cc;
    for (const QString &bcc : addresses(mail.bcc))
        args << QStringLiteral("--bcc") << bcc;
    if (!mail.attachment.trimmed().isEmpty()) args << QStringLiteral("--attach") << mail.attachment;
    args << addresses(mail.to);
    // No shell: the program gets its arguments as they are.
    if (!QProcess::startDetached(QStringLiteral("xdg-email"), args))
        fail(QStringLiteral("The desktop's mail program could not be started"));
}

} // namespace

// Bcc recipients get no header, so the others cannot see them. Throws when a listed file cannot be
// opened.
QByteArray buildMimeMessage(const QString &from, const MailMessage &mail)
{
    // One random id serves the message name and the boundaries. The boundaries contain
    // underscores, which base64 does not use, so no encoded part can be mistaken for one.
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray boundary = "=_dravolin_" + id;
    // The message's own name, on the sender's domain, so replies and filters can refer to it.
    QByteArray domain;
    for (const QChar c : from.mid(from.lastIndexOf(QLatin1Char('@')) + 1))
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-')
            domain += char(c.unicode());
    // Without an @ the search gives -1 and the whole text would be taken as the domain, so that
    // case is replaced.
    if (!from.contains(QLatin1Char('@')) || domain.isEmpty()) domain = "localhost";
    QByteArray out;
    out += "From: " + from.toUtf8() + "\r\n";
    out += "To: " + addresses(mail.to).join(QStringLiteral(", ")).toUtf8() + "\r\n";
    if (!addresses(mail.cc).isEmpty())
        out += "Cc: " + addresses(mail.cc).join(QStringLiteral(", ")).toUtf8() + "\r\n";
    out += "Subject: " + headerText(mail.subject) + "\r\n";
    out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "Message-ID: <" + id + "@" + domain + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    // Base64 keeps text with very long lines or non-ASCII characters within what mail transport
    // accepts.
    const auto textPart = [](const char *type, const QString &text) {
        return QByteArray("Content-Type: ") + type +
               "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
               wrapped(text.toUtf8().toBase64());
    };
    out += "--" + boundary + "\r\n";
    if (!mail.htmlBody.isEmpty() && !mail.textBody.isEmpty()) {
        // Both bodies, the plain one first: a reader shows the last it can.
        const QByteArray inner = "=_dravolin_alt_" + id;
        // The inner boundary must differ from the outer one, or the end of the two bodies would
        // read as the end of the whole mail.
        out += "Content-Type: multipart/alternative; boundary=\"" + inner + "\"\r\n\r\n";
        out += "--" + inner + "\r\n" + textPart("text/plain", mail.textBody);
        out += "--" + inner + "\r\n" + textPart("text/html", mail.htmlBody);
        out += "--" + inner + "--\r\n";
    } else if (!mail.htmlBody.isEmpty()) {
        out += textPart("text/html", mail.htmlBody);
    } else {
        // A mail without any body also comes here and gets an empty text part.
        out += textPart("text/plain", mail.textBody);
    }
    // Extra files that do not exist are left out without a message, while the named attachment is
    // added unchecked and stops the build if it cannot be opened.
    QStringList files;
    if (!mail.attachment.trimmed().isEmpty()) files << mail.attachment;
    for (const QString &extra : mail.extraAttachments)
        if (QFileInfo(extra).isFile()) files << extra;
    for (const QString &path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("The file to attach cannot be read: ") + path);
        const QString name = QFileInfo(path).fileName();
        const QByteArray type = name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                    ? "application/pdf"
                                    : "application/octet-stream";
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + type + "; name=\"" + headerText(name) + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + headerText(name) + "\"\r\n\r\n";
        out += wrapped(f.readAll().toBase64());
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

void sendSmtpMail(const MailAccount &account, const QString &password, const MailMessage &mail, int timeoutMs)
{
    checkAttachment(mail);
    // The envelope list is where bcc recipients enter on this road; the message text does not
    // mention them.
    QStringList recipients = addresses(mail.to) + addresses(mail.cc) + addresses(mail.bcc);
    if (recipients.isEmpty()) fail(QStringLiteral("The mail has no recipient"));
    if (account.host.trimmed().isEmpty()) fail(QStringLiteral("The mail settings name no SMTP host"));
    // The user name serves as log-in name and as sender address. Building comes before connecting,
    // so an unreadable file fails without any contact with the server.
    const QByteArray data = buildMimeMessage(account.userName, mail);
    SmtpSession session(timeoutMs);
    session.open(account.host.trimmed(), account.port);
    session.login(account.userName.trimmed(), password);
    session.send(account.userName.trimmed(), recipients, data);
}

// Only AppError is turned into a result; other exceptions pass through to the caller.
MailSendResult sendMail(Connection &conn, const MailMessage &mail, const QString &code, bool quiet)
{
    MailSendResult result;
    try {
        const std::optional<MailAccount> account = mailAccountFor(conn, code);
        if (!account) {
            result.kind = MailOutcome::NoSettings;
            result.outcome.tell(QStringLiteral("Define The Email Settings"));
            return result;
        }
        checkAttachment(mail);
        if (account->useOutlook) {
            handToMailer(mail);
            result.kind = MailOutcome::HandedToMailer;
        } else {
            // The password of the account's own row, else the common one.
            QString password = readMailAccount(conn, code) ? mailPassword(code) : mailPassword({});
            sendSmtpMail(*account, password, mail);
            result.kind = MailOutcome::Sent;
        }
    } catch (const AppError &e) {
        result.kind = MailOutcome::Failed;
        result.outcome.tell(QStringLiteral("Message Sending Fail") + kCrLf + e.message());
        return result;
    }
    // Both roads end here, so done is also set when the mail was merely handed to the mail
    // program; kind tells the two apart.
    result.outcome.done = true;
    if (!quiet) result.outcome.tell(sentText(mail));
    return result;
}

} // namespace drav
