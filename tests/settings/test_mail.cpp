// Mail of reports through a local server that requires TLS, with the account's password kept out of the
// database.
#include "FakeSmtpServer.h"
#include "ui_picklist/PickFixture.h"

#include "admin/forms/MailForms.h"
#include "admin/settings/MailSend.h"
#include "admin/settings/MailSettings.h"
#include "admin/settings/SettingsXml.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/startup/InstallSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace drav;
using namespace drav::test;

namespace {

const QString kSecret = QStringLiteral("s3cret-Pw!");

class Mail : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        ASSERT_TRUE(makeTestCertificate(m_certs.path(), &m_cert, &m_key));
        server = std::make_unique<FakeSmtpServer>(m_cert, m_key, QStringLiteral("shop@localhost"), kSecret);
        pdf = QDir(home()).filePath(QStringLiteral("Report.pdf"));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.3\n% test report\n%%EOF\n");
    }
    void TearDown() override
    {
        server.reset();
        PickTest::TearDown();
    }
    void saveAccount(int port, const QString &password = kSecret)
    {
        MailAccount a;
        a.port = port;
        a.host = QStringLiteral("localhost");
        a.userName = QStringLiteral("shop@localhost");
        saveMailAccount(conn(), {}, a, password);
    }
    MailMessage report() const
    {
        return {.to = QStringLiteral("ward@localhost"),
                .cc = QStringLiteral("pharmacist@localhost"),
                .subject = QStringLiteral("Stock report"),
                .htmlBody = QStringLiteral("<p>Attached</p>"),
                .attachment = pdf};
    }
    // Sends as the mail window does: its form shows the messages.
    MailOutcome send(const MailMessage &m)
    {
        const MailSendResult r = sendMail(conn(), m);
        showNotices(r.outcome);
        return r.kind;
    }

    std::unique_ptr<FakeSmtpServer> server;
    QString pdf;

private:
    QTemporaryDir m_certs;
    QString m_cert, m_key;
};

} // namespace

TEST_P(Mail, ReportGoesOverTlsWithItsPdfAndTheRecipientsAreConfirmed)
{
    saveAccount(server->port());
    prompt.expectMessage(QStringLiteral("Message Send to \r\nward@localhost\r\npharmacist@localhost"));
    EXPECT_EQ(send(report()), MailOutcome::Sent);
    EXPECT_TRUE(prompt.allAnswered());

    ASSERT_EQ(server->messages().size(), 1);
    const QString data = server->messages().first();
    EXPECT_TRUE(data.contains(QStringLiteral("Subject: Stock report")));
    EXPECT_TRUE(data.contains(QStringLiteral("Content-Type: application/pdf; name=\"Report.pdf\"")));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(data.contains(QString::fromLatin1(f.readAll().toBase64())));
    EXPECT_EQ(server->recipients(), QStringList({"ward@localhost", "pharmacist@localhost"}));
    // Everything after the greeting went over the encrypted connection.
    const QStringList commands = server->commands();
    ASSERT_GE(commands.size(), 3);
    EXPECT_EQ(commands.at(1), QStringLiteral("STARTTLS"));
}

TEST_P(Mail, ThePasswordIsKeptOnlyInThePrivateSettingsFile)
{
    saveAccount(server->port());
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from MAILSEND where Password is not null and Password <> ''")),
        0);
    EXPECT_EQ(mailPassword({}), kSecret);
    EXPECT_EQ(QFile::permissions(InstallSettings::path()) & 0x0077, 0);
    // Saving again with the password box left empty keeps the stored password.
    saveAccount(server->port(), {});
    EXPECT_EQ(mailPassword({}), kSecret);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MAILSEND where DCODE is null or DCODE = ''")), 1);

    // The settings form never shows it, and no export or log holds it.
    MailSettingsForm form;
    EXPECT_TRUE(form.passwordBox()->text().isEmpty());
    EXPECT_EQ(form.portBox()->text(), QString::number(server->port()));
    const QString file = QDir(home()).filePath(QStringLiteral("all.xml"));
    exportSettingsXml(conn(), {"systun", "pageset"}, file);
    EXPECT_FALSE(isImportableTable(QStringLiteral("MAILSEND")));
    prompt.expectMessage(QStringLiteral("Message Send to "));
    send(report());
    for (const QString &name : QDir(home()).entryList(QDir::Files)) {
        QFile f(QDir(home()).filePath(name));
        if (name == QLatin1String("dravolin.ini") || !f.open(QIODevice::ReadOnly)) continue;
        EXPECT_FALSE(f.readAll().contains(kSecret.toUtf8())) << name.toStdString();
    }
}

TEST_P(Mail, FailuresAreToldAndNothingIsSent)
{
    // No account at all.
    prompt.expectMessage(QStringLiteral("Define The Email Settings"));
    EXPECT_EQ(send(report()), MailOutcome::NoSettings);

    saveAccount(server->port());
    struct Case {
        const char *name;
        std::function<void(MailMessage &)> change;
        QString password;
        const char *reason;
    };
    const QList<Case> cases{{"a missing attachment",
                             [](MailMessage &m) { m.attachment += QStringLiteral(".gone"); }, kSecret,
                             "The file to attach was not found"},
                            {"a wrong password", [](MailMessage &) {}, QStringLiteral("wrong"),
                             "The mail server refused the log-in"},
                            {"no recipient",
                             [](MailMessage &m) {
                                 m.to.clear();
                                 m.cc.clear();
                             },
                             kSecret, "The mail has no recipient"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeMailPassword({}, c.password);
        MailMessage m = report();
        c.change(m);
        prompt.expectMessage(QStringLiteral("Message Sending Fail\r\n") + QLatin1String(c.reason));
        EXPECT_EQ(send(m), MailOutcome::Failed);
        EXPECT_TRUE(prompt.allAnswered());
    }
    EXPECT_TRUE(server->messages().isEmpty());
}

TEST_P(Mail, AServerWhoseCertificateNamesAnotherHostIsRefused)
{
    // 127.0.0.1 is not the name the certificate was made for.
    MailAccount a;
    a.port = server->port();
    a.host = QStringLiteral("127.0.0.1");
    a.userName = QStringLiteral("shop@localhost");
    saveMailAccount(conn(), {}, a, kSecret);
    prompt.expectMessage(QStringLiteral("Message Sending Fail\r\nNo secure connection to 127.0.0.1"));
    EXPECT_EQ(send(report()), MailOutcome::Failed);
    EXPECT_TRUE(server->messages().isEmpty());
    EXPECT_FALSE(server->commands().contains(QStringLiteral("AUTH")));
}

TEST_P(Mail, TheSettingsFormSavesTheCommonRowAndCopiesTheExample)
{
    MailSettingsForm form;
    form.hostBox()->setText(QStringLiteral(" localhost "));
    form.userBox()->setText(QStringLiteral("shop@localhost"));
    form.passwordBox()->setText(kSecret);
    form.portBox()->setText(QString());
    prompt.expectMessage(QStringLiteral("Email Setting Saved"));
    EXPECT_TRUE(form.save());
    const auto saved = readMailAccount(conn(), {});
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->host, "localhost");
    EXPECT_EQ(saved->port, 0);
    EXPECT_EQ(mailPassword({}), kSecret);

    form.copyExampleSettings();
    EXPECT_EQ(form.portBox()->text(), "587");
    EXPECT_TRUE(form.sslBox()->isChecked());
    EXPECT_TRUE(form.userBox()->text().isEmpty());
}

DRAV_DB_TEST_KINDS(Mail);
