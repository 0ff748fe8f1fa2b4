// The mail password in the desktop's keyring: a real Secret Service (gnome-keyring) on a session bus the test
// starts for itself, and the private file where no keyring answers. The desktop's own bus and keyring are
// never reached (the test programs start with no session bus at all).
#include "FakeSmtpServer.h"
#include "ui_picklist/PickFixture.h"

#include "admin/forms/MailForms.h"
#include "admin/settings/MailSend.h"
#include "admin/settings/MailSettings.h"
#include "core/AppState.h"
#include "core/settings/InstallSettings.h"
#include "support/WaitUntil.h"
#include "ui/controls/NumberBox.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>

using namespace drav;
using namespace drav::test;

namespace {

const QString kSecret = QStringLiteral("Keyring-s3cret!");

// A session bus of the test's own in a private folder, and on it, when asked, a keyring unlocked with a test
// password whose files live in that folder too. While it stands, the test program's session bus is this one.
class PrivateSession {
public:
    explicit PrivateSession(bool withKeyring) : m_previous(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        if (!m_dir.isValid()) return;
        // The bus and the keyring end with the test program, however it ends.
        for (QProcess *p : {&m_bus, &m_keyring})
            p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        const QString conf = m_dir.filePath(QStringLiteral("session.conf"));
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly)) return;
        // No service folders: nothing on this bus starts by itself.
        f.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:path=)" +
                QFile::encodeName(m_dir.filePath(QStringLiteral("bus"))) + R"(</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>)");
        f.close();
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + conf, QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(kBusyMachineMs)) return;
        const QDeadlineTimer named(kBusyMachineMs);
        while (!m_bus.canReadLine() && !named.hasExpired())
            m_bus.waitForReadyRead(100);
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        if (m_address.isEmpty()) return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        if (!withKeyring) return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = m_dir.filePath(QLatin1String(name).toString().toLower());
            QDir().mkpath(folder);
            QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QLatin1String(name), folder);
        }
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_keyring.setProcessEnvironment(env);
        m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                        {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                         QStringLiteral("--components=secrets")});
        if (!m_keyring.waitForStarted(kBusyMachineMs)) return;
        m_keyring.write("test-keyring-password");
        m_keyring.closeWriteChannel();
        // Until the keyring has taken its name on the bus (each test then checks that it has).
        (void)QTest::qWaitFor([] { return mailPasswordPlace() == MailPasswordPlace::Keyring; },
                              kBusyMachineMs);
    }
    ~PrivateSession()
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_previous);
        for (QProcess *p : {&m_keyring, &m_bus}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(5000);
        }
    }
    bool busUp() const { return !m_address.isEmpty(); }
    // Locks the keyring's default collection, as the desktop does after a while or at the screen lock.
    bool lockDefaultCollection() const
    {
        QProcess alias;
        alias.start(QStringLiteral("gdbus"),
                    secretServiceCall(QStringLiteral("ReadAlias"), QStringLiteral("default")));
        alias.waitForFinished(kBusyMachineMs);
        const QString path =
            QString::fromUtf8(alias.readAllStandardOutput()).section(QLatin1Char('\''), 1, 1);
        if (path.isEmpty()) return false;
        QProcess lock;
        lock.start(QStringLiteral("gdbus"),
                   secretServiceCall(QStringLiteral("Lock"), QStringLiteral("[objectpath '%1']").arg(path)));
        lock.waitForFinished(kBusyMachineMs);
        return lock.exitCode() == 0 && QString::fromUtf8(lock.readAllStandardOutput()).contains(path);
    }
    // What the Secret Service holds for this installation and code, read by libsecret's own tool.
    QString lookedUp(const QString &code) const
    {
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("lookup"), QStringLiteral("folder"), QDir(appFolder()).canonicalPath(),
                    QStringLiteral("code"), code});
        tool.waitForFinished(kBusyMachineMs);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

private:
    static QStringList secretServiceCall(const QString &method, const QString &argument)
    {
        return {QStringLiteral("call"),
                QStringLiteral("--session"),
                QStringLiteral("--dest"),
                QStringLiteral("org.freedesktop.secrets"),
                QStringLiteral("--object-path"),
                QStringLiteral("/org/freedesktop/secrets"),
                QStringLiteral("--method"),
                QStringLiteral("org.freedesktop.Secret.Service.") + method,
                argument};
    }

    QByteArray m_previous;
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
};

class MailKeyring : public PickTest {
protected:
    void saveAccountThroughTheWindow(int port, const QString &password)
    {
        MailSettingsForm form;
        form.hostBox()->setText(QStringLiteral("localhost"));
        form.userBox()->setText(QStringLiteral("shop@localhost"));
        form.portBox()->setText(QString::number(port));
        QTest::keyClicks(form.passwordBox(), password);
        prompt.expectMessage(QStringLiteral("Email Setting Saved"));
        EXPECT_TRUE(form.save());
    }
    static QString iniText()
    {
        QFile f(InstallSettings::path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

// Where a keyring answers, the window says so, a typed password goes there and nowhere else, a plain password
// an older release left in dravolin.ini moves in at the start, and the mail logs in with it.
TEST_P(MailKeyring, ThePasswordIsKeptInTheKeyring)
{
    PrivateSession session(true);
    ASSERT_TRUE(session.busUp());
    ASSERT_EQ(mailPasswordPlace(), MailPasswordPlace::Keyring);

    InstallSettings::store(QStringLiteral("mail/password"), QStringLiteral("Older-Plain-1"));
    InstallSettings::store(QStringLiteral("mail/password_X"), QStringLiteral("Older-Plain-2"));
    moveMailPasswordsOut(conn()); // as the program does at every start
    EXPECT_EQ(session.lookedUp(QString()), QStringLiteral("Older-Plain-1"));
    EXPECT_EQ(session.lookedUp(QStringLiteral("X")), QStringLiteral("Older-Plain-2"));
    EXPECT_FALSE(iniText().contains(QLatin1String("Older-Plain"))) << iniText().toStdString();
    EXPECT_EQ(mailPassword(QStringLiteral("x")), QStringLiteral("Older-Plain-2"));

    {
        MailSettingsForm form;
        EXPECT_EQ(form.passwordPlaceNote()->text(),
                  QStringLiteral("The password is kept in the desktop's keyring."));
    }
    QTemporaryDir certs;
    QString cert, key;
    ASSERT_TRUE(makeTestCertificate(certs.path(), &cert, &key));
    FakeSmtpServer server(cert, key, QStringLiteral("shop@localhost"), kSecret);
    saveAccountThroughTheWindow(server.port(), kSecret);
    EXPECT_EQ(session.lookedUp(QString()), kSecret);
    EXPECT_FALSE(iniText().contains(kSecret));
    EXPECT_EQ(InstallSettings::value(QStringLiteral("mail/password")), QString());

    const MailMessage m{.to = QStringLiteral("ward@localhost"),
                        .subject = QStringLiteral("Stock"),
                        .textBody = QStringLiteral("Attached")};
    EXPECT_EQ(sendMail(conn(), m, {}, true).kind, MailOutcome::Sent);
    EXPECT_EQ(server.messages().size(), 1);
}

// Where no keyring answers (a session bus without one, or no session bus at all), the password stays in the
// private file and the window says so; nothing is lost.
TEST_P(MailKeyring, WithoutAKeyringThePasswordStaysInThePrivateFile)
{
    for (const bool bus : {true, false}) {
        SCOPED_TRACE(bus ? "a session bus with no keyring on it" : "no session bus");
        std::optional<PrivateSession> session;
        if (bus) {
            session.emplace(false);
            ASSERT_TRUE(session->busUp());
        }
        EXPECT_EQ(mailPasswordPlace(), MailPasswordPlace::PrivateFile);
        {
            MailSettingsForm form;
            EXPECT_EQ(
                form.passwordPlaceNote()->text(),
                QStringLiteral("No keyring answers on this desktop: the password is kept in the program's "
                               "private settings file (dravolin.ini)."));
        }
        saveAccountThroughTheWindow(25, kSecret);
        EXPECT_EQ(InstallSettings::value(QStringLiteral("mail/password")), kSecret);
        EXPECT_EQ(QFile::permissions(InstallSettings::path()) & 0x0077, 0);
        EXPECT_EQ(moveMailPasswordsToKeyring(), 0);
        EXPECT_EQ(mailPassword({}), kSecret);
        InstallSettings::remove(QStringLiteral("mail/password"));
    }
}

// A keyring that answers but is locked takes no password: it goes to the private file, and the window says
// so as it saves (it closes then) and when it opens again; the mail still finds it.
TEST_P(MailKeyring, ALockedKeyringKeepsThePasswordInThePrivateFileAndTheWindowSaysSo)
{
    PrivateSession session(true);
    ASSERT_TRUE(session.busUp());
    ASSERT_EQ(mailPasswordPlace(), MailPasswordPlace::Keyring);
    ASSERT_TRUE(session.lockDefaultCollection());
    const QString inFile =
        QStringLiteral("The desktop's keyring did not take the password (it may be locked): "
                       "the password is kept in the program's private settings file "
                       "(dravolin.ini).");
    {
        MailSettingsForm form;
        EXPECT_EQ(form.passwordPlaceNote()->text(),
                  QStringLiteral("The password is kept in the desktop's keyring."));
        form.hostBox()->setText(QStringLiteral("localhost"));
        form.userBox()->setText(QStringLiteral("shop@localhost"));
        QTest::keyClicks(form.passwordBox(), kSecret);
        prompt.expectMessage(QStringLiteral("Email Setting Saved"));
        prompt.expectMessage(inFile);
        EXPECT_TRUE(form.save());
        EXPECT_EQ(form.passwordPlaceNote()->text(), inFile);
    }
    EXPECT_EQ(InstallSettings::value(QStringLiteral("mail/password")), kSecret);
    EXPECT_EQ(QFile::permissions(InstallSettings::path()) & 0x0077, 0);
    {
        MailSettingsForm again;
        EXPECT_EQ(again.passwordPlaceNote()->text(), inFile);
    }
    EXPECT_EQ(mailPassword({}), kSecret);
    InstallSettings::remove(QStringLiteral("mail/password"));
}

DRAV_DB_TEST_KINDS(MailKeyring);
