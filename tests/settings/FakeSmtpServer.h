#pragma once

#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

namespace drav::test {

// A mail server on the loopback interface for tests, in a thread of its own (the client blocks while it
// sends). It speaks SMTP, offers STARTTLS with the given certificate and refuses MAIL before the connection
// is encrypted and the account has logged in.
class FakeSmtpServer : public QThread {
public:
    FakeSmtpServer(QString certFile, QString keyFile, QString user, QString password);
    ~FakeSmtpServer() override;
    quint16 port() const { return m_port; }
    // The data of each message accepted, and its recipients.
    QStringList messages() const;
    QStringList recipients() const;
    // Every command line received, secrets of the log-in left out.
    QStringList commands() const;

    // Called from the server's thread.
    void record(const QString &command);
    void accept(const QString &data, const QStringList &to);
    QString certFile() const { return m_certFile; }
    QString keyFile() const { return m_keyFile; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }

protected:
    void run() override;

private:
    QString m_certFile, m_keyFile, m_user, m_password;
    quint16 m_port = 0;
    QSemaphore m_ready;
    mutable QMutex m_mutex;
    QStringList m_messages, m_recipients, m_commands;
};

// A certificate for "localhost" and its key, made with openssl in the folder; the certificate is trusted
// by every TLS connection of the test program from then on. False when openssl could not make them.
bool makeTestCertificate(const QString &folder, QString *certFile, QString *keyFile);

} // namespace drav::test
