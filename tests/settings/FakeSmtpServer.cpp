/*
 * Runs a small mail server on a thread of its own, so that a test can send real mail over STARTTLS
 * and then look at what arrived. The listener wraps each connection in a TLS-capable socket and
 * gives it a session, which answers the client line by line. Sessions hand commands and finished
 * messages to the server object, whose mutex-guarded lists the test reads from its own thread. The
 * certificate has to exist before a client connects, since each session reads it from disk.
 */
#include "FakeSmtpServer.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace drav::test {

namespace {

class Session : public QObject {
public:
    // Owned by its socket: gone with it when the client leaves or the server stops.
    Session(FakeSmtpServer *owner, QSslSocket *socket) : QObject(socket), m_owner(owner), m_socket(socket)
    {
        // The files are read again for every connection, and the key has to be RSA, as
        // makeTestCertificate makes it.
        QFile cert(owner->certFile());
        QFile key(owner->keyFile());
        cert.open(QIODevice::ReadOnly);
        key.open(QIODevice::ReadOnly);
        m_socket->setLocalCertificate(QSslCertificate(cert.readAll()));
        m_socket->setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(m_socket, &QSslSocket::readyRead, this, [this] { read(); });
        connect(m_socket, &QSslSocket::disconnected, this, [this] { m_socket->deleteLater(); });
        say("220 localhost fake mail server");
    }

private:
    void say(const QByteArray &line) { m_socket->write(line + "\r\n"); }

    void read()
    {
        // One readyRead may bring several lines or part of one; an unfinished line stays in the
        // socket's buffer until the rest arrives.
        while (m_socket->canReadLine()) {
            const QByteArray raw = m_socket->readLine();
            QByteArray line = raw;
            if (line.endsWith("\r\n")) line.chop(2);
            if (m_inData) {
                if (line == ".") {
                    m_inData = false;
                    // Stored before the 250 goes out, so a client that has seen the reply can
                    // count on finding the message in messages().
                    m_owner->accept(QString::fromUtf8(m_data), m_to);
                    m_data.clear();
                    m_to.clear();
                    say("250 queued");
                } else {
                    // Undoes the client's dot-stuffing: a body line sent as "..x" is kept as ".x",
                    // while a lone "." has already ended the message above.
                    m_data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                }
                continue;
            }
            command(line);
        }
    }

    void command(const QByteArray &line)
    {
        const QByteArray verb = line.split(' ').first().toUpper();
        // Only the verb of an AUTH line is logged, which keeps the credentials out of commands().
        m_owner->record(verb == "AUTH" ? QStringLiteral("AUTH") : QString::fromUtf8(line));
        if (verb == "EHLO") {
            // AUTH is offered only once the line is encrypted, so the client has to send EHLO
            // again after the handshake.
            if (m_socket->isEncrypted())
                say("250-localhost\r\n250 AUTH PLAIN LOGIN");
            else
                say("250-localhost\r\n250 STARTTLS");
        } else if (verb == "STARTTLS") {
            // The reply is written before the switch because the client waits for it in plain text
            // before starting its handshake.
            say("220 go ahead");
            m_socket->startServerEncryption();
        } else if (verb == "AUTH") {
            // The token comes on the AUTH line itself and decodes to three parts split by NUL:
            // AHUAcA== gives an empty identity, user "u" and password "p". With no token there is
            // one part and the answer is 535.
            const QByteArray token = QByteArray::fromBase64(line.split(' ').value(2));
            const QList<QByteArray> parts = token.split('\0');
            m_authed = m_socket->isEncrypted() && parts.size() == 3 &&
                       parts.at(1) == m_owner->user().toUtf8() && parts.at(2) == m_owner->password().toUtf8();
            say(m_authed ? "235 accepted" : "535 bad credentials");
        } else if (verb == "MAIL") {
            say(m_socket->isEncrypted() && m_authed ? "250 ok" : "530 Must issue STARTTLS and AUTH first");
        } else if (verb == "RCPT") {
            // Keeps what follows the opening bracket less the last character, so the line has to
            // end with the closing bracket.
            m_to << QString::fromUtf8(line.mid(line.indexOf('<') + 1).chopped(1));
            say("250 ok");
        } else if (verb == "DATA") {
            m_inData = true;
            say("354 end with a dot");
        } else if (verb == "QUIT") {
            say("221 bye");
            m_socket->disconnectFromHost();
        } else {
            say("502 not implemented");
        }
    }

    FakeSmtpServer *m_owner;
    QSslSocket *m_socket;
    bool m_inData = false;
    bool m_authed = false;
    QByteArray m_data;
    QStringList m_to;
};

class Listener : public QTcpServer {
public:
    explicit Listener(FakeSmtpServer *owner) : m_owner(owner) {}

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QSslSocket(this);
        // The descriptor is set before the session is made, because the session's constructor
        // already sends the greeting.
        socket->setSocketDescriptor(handle);
        new Session(m_owner, socket);
    }

private:
    FakeSmtpServer *m_owner;
};

} // namespace

FakeSmtpServer::FakeSmtpServer(QString certFile, QString keyFile, QString user, QString password)
    : m_certFile(std::move(certFile)), m_keyFile(std::move(keyFile)), m_user(std::move(user)),
      m_password(std::move(password))
{
    start();
    // Waits until run() has stored the port, so it is known once the constructor returns.
    m_ready.acquire();
}

FakeSmtpServer::~FakeSmtpServer()
{
    quit();
    wait();
}

void FakeSmtpServer::run()
{
    // Made inside run() so that the listener and its sockets belong to this thread; they are
    // destroyed when exec() returns after quit().
    Listener listener(this);
    // Port 0 lets the system pick a free one.
    listener.listen(QHostAddress::LocalHost, 0);
    m_port = listener.serverPort();
    m_ready.release();
    exec();
}

QStringList FakeSmtpServer::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

QStringList FakeSmtpServer::recipients() const
{
    QMutexLocker lock(&m_mutex);
    return m_recipients;
}

QStringList FakeSmtpServer::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

void FakeSmtpServer::record(const QString &command)
{
    QMutexLocker lock(&m_mutex);
    m_commands << command;
}

void FakeSmtpServer::accept(const QString &data, const QStringList &to)
{
    QMutexLocker lock(&m_mutex);
    m_messages << data;
    // Recipients of all messages go into one flat list, so its positions need not match those in
    // messages().
    m_recipients << to;
}

bool makeTestCertificate(const QString &folder, QString *certFile, QString *keyFile)
{
    *certFile = folder + QStringLiteral("/cert.pem");
    *keyFile = folder + QStringLiteral("/key.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), *keyFile,
                   QStringLiteral("-out"), *certFile, QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=DNS:localhost")});
    // A missing openssl, a run over 60 seconds or a failing exit code gives false; both paths are
    // filled in even then.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) return false;
    // Adds the self-signed certificate to the process-wide default, so TLS sockets created
    // afterwards accept it; call this before making the client's socket.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(QSslCertificate::fromPath(*certFile));
    QSslConfiguration::setDefaultConfiguration(config);
    return true;
}

} // namespace drav::test
