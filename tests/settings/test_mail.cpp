// Mail of reports through a local server that requires TLS, with the account's password kept out of the
// database.
#include "FakeSmtpServer.h"
#include "UiTest.h"
#include "ui_picklist/PickFixture.h"

#include "admin/forms/MailForms.h"
#include "admin/settings/MailSend.h"
#include "admin/settings/MailSettings.h"
#include "admin/settings/SettingsXml.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/settings/InstallSettings.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// Sends mails to a FakeSmtpServer in the same process and judges them by what the server recorded:
// its commands, the recipients and the raw data. The fixture makes the certificate, starts the
// server and writes a small PDF; an account with the server's port must then be saved before a
// mail can pass. Recorded data goes through a python process that answers in JSON, which the
// helpers reduce to a shape and a map of contents to compare. Other tests work the settings window
// and follow where the password and the port are stored.
const QString kSecret = QStringLiteral("s3cret-Pw!");

class Mail : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        // A failed assertion here ends SetUp, and the test body is then skipped, so no test runs
        // without a certificate. The files must be there before the server is given their paths.
        ASSERT_TRUE(makeTestCertificate(m_certs.path(), &m_cert, &m_key));
        // The user and password are the ones saveAccount stores by default, so a log-in fails only
        // where a test changes one of them.
        server = std::make_unique<FakeSmtpServer>(m_cert, m_key, QStringLiteral("shop@localhost"), kSecret);
        pdf = QDir(home()).filePath(QStringLiteral("Report.pdf"));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Just enough to look like a PDF: the tests compare its bytes and do not open it as a
        // document.
        f.write("%PDF-1.3\n% test report\n%%EOF\n");
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so without this line the folder with the
        // certificate would go before the server that was given its files.
        server.reset();
        PickTest::TearDown();
    }
    // The port is passed in because the server has its own for each test. The host must be
    // localhost, the name on the certificate. An empty password leaves the stored one in place.
    void saveAccount(int port, const QString &password = kSecret)
    {
        MailAccount a;
        a.port = port;
        a.host = QStringLiteral("localhost");
        a.userName = QStringLiteral("shop@localhost");
        saveMailAccount(conn(), {}, a, password);
    }
    // Builds a new message at each call, so a test may change its copy without touching the next
    // one.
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
        // sendMail returns its notices without showing them; showNotices puts them on the screen,
        // where the prompt of the test answers them. A test that calls sendMail directly therefore
        // expects no message.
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

// A message as python's own e-mail package reads it (the parser mail programs and filters written in python
// use): its headers, the tree of its parts with each part's type, file name and decoded text (or the SHA-256
// of other content), and every defect the parser found.
const char *const kReadMail = R"(
import sys, json, hashlib, email, email.policy, email.utils
msg = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
defects = []
def walk(part):
    defects.extend(str(d) for d in part.defects)
    out = {"type": part.get_content_type()}
    if part.is_multipart():
        out["parts"] = [walk(p) for p in part.iter_parts()]
        return out
    out["file"] = part.get_filename() or ""
    data = part.get_payload(decode=True)
    if part.get_content_maintype() == "text":
        out["text"] = data.decode(part.get_content_charset())
    else:
        out["sha256"] = hashlib.sha256(data).hexdigest()
    return out
body = walk(msg)
date = email.utils.parsedate_to_datetime(msg["Date"]) if msg["Date"] else None
print(json.dumps({"messageId": msg["Message-ID"] or "", "date": date.timestamp() if date else 0,
                  "subject": str(msg["Subject"]), "to": str(msg["To"]), "cc": str(msg["Cc"] or ""),
                  "bcc": str(msg["Bcc"] or ""), "defects": defects, "body": body}))
)";

// Runs the script above with the message on its standard input and returns the JSON it prints. The
// result is an empty object when python does not start or prints no valid JSON, so a caller should
// check for that before reading fields.
QJsonObject readByPython(const QString &message)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kReadMail)});
    if (!python.waitForStarted(10000)) return {};
    python.write(message.toUtf8());
    // The script reads its input to the end, so it would wait without this and the call below
    // would run into its 30 seconds.
    python.closeWriteChannel();
    python.waitForFinished(30000);
    const QByteArray out = python.readAllStandardOutput();
    // On a failure the test log shows python's own error text, which names the line of the script.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).object();
}

// The tree of a read message as "type[file]{...}", for comparing at a glance.
QString shape(const QJsonObject &part)
{
    QString out = part.value(QLatin1String("type")).toString();
    if (!part.value(QLatin1String("file")).toString().isEmpty())
        out += QLatin1Char('[') + part.value(QLatin1String("file")).toString() + QLatin1Char(']');
    const QJsonArray parts = part.value(QLatin1String("parts")).toArray();
    // A part without children ends the recursion. With children the text goes on in braces, for
    // example multipart/mixed{text/html}.
    if (parts.isEmpty()) return out;
    QStringList inner;
    // The order of the parts is kept, so a comparison also catches bodies that have changed
    // places.
    for (const QJsonValue &p : parts)
        inner << shape(p.toObject());
    return out + QLatin1Char('{') + inner.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The leaves of a read message: each text by its type, each file's SHA-256 by its name.
QMap<QString, QString> contents(const QJsonObject &part)
{
    QMap<QString, QString> out;
    const QJsonArray parts = part.value(QLatin1String("parts")).toArray();
    // Merges the leaves of each child into one map, so the nesting is lost here and shape has to
    // check it. Two leaves with the same key would leave a single entry.
    for (const QJsonValue &p : parts)
        out.insert(contents(p.toObject()));
    if (!parts.isEmpty()) return out;
    const QString file = part.value(QLatin1String("file")).toString();
    // A body without a file name is filed under its type, such as text/plain. A named part is
    // filed under its name with its hash, which the script gives only for parts that are not text.
    if (file.isEmpty())
        out.insert(part.value(QLatin1String("type")).toString(),
                   part.value(QLatin1String("text")).toString());
    else
        out.insert(file, part.value(QLatin1String("sha256")).toString());
    return out;
}

// Types a text into a box key by key, as a keyboard with the rupee sign on it would.
void typeInto(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        // keyClick takes a plain char, which cannot hold the rupee sign (U+20B9). Such a character
        // is sent as an event with an unknown key and the character as its text.
        if (c.unicode() < 128)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Gives lower-case hex, the form in which the script writes its hashes, so the two can be compared
// as strings. A file that cannot be opened gives an empty string.
QString sha256Of(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

} // namespace

// The report mail window, keyed as a person keys it, sends its message as text and as HTML, with a name of
// its own and the time it was sent, and the report as its attachment: read back by a real MIME parser.
TEST_P(Mail, TheReportMailIsReadByAMailProgramWithBothBodiesAndItsAttachment)
{
    saveAccount(server->port());
    MailForm form(MailForm::Kind::Report, pdf);
    form.show();
    QApplication::setActiveWindow(&form);
    typeInto(form.toBox(), QStringLiteral("ward@localhost"));
    typeInto(form.ccBox(), QStringLiteral("pharmacist@localhost"));
    typeInto(form.subjectBox(), QStringLiteral("Stock \u20B9 report"));
    typeInto(form.messageBox(), QStringLiteral("Totals & <notes> in \u20B9"));
    // Queued before the key press, because the message appears while F2 is still being handled. It
    // lists the To address and then the Cc address, each on a line of its own.
    prompt.expectMessage(QStringLiteral("Message Send to \r\nward@localhost\r\npharmacist@localhost"));
    QTest::keyClick(form.messageBox(), Qt::Key_F2);
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_EQ(server->messages().size(), 1);

    const QJsonObject mail = readByPython(server->messages().first());
    ASSERT_FALSE(mail.isEmpty());
    EXPECT_EQ(mail.value(QLatin1String("defects")).toArray().size(), 0);
    // The id is 32 lower-case hex digits before the domain, in angle brackets.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<[0-9a-f]{32}@localhost>$"))
                    .match(mail.value(QLatin1String("messageId")).toString())
                    .hasMatch())
        << mail.value(QLatin1String("messageId")).toString().toStdString();
    const double sent = mail.value(QLatin1String("date")).toDouble();
    // Two minutes of room, since the date was set at the sending and the clock is read only after
    // python has run.
    EXPECT_NEAR(sent, double(QDateTime::currentSecsSinceEpoch()), 120);
    EXPECT_EQ(mail.value(QLatin1String("subject")).toString(), QStringLiteral("Stock \u20B9 report"));
    EXPECT_EQ(mail.value(QLatin1String("to")).toString(), QStringLiteral("ward@localhost"));
    EXPECT_EQ(mail.value(QLatin1String("cc")).toString(), QStringLiteral("pharmacist@localhost"));

    const QJsonObject body = mail.value(QLatin1String("body")).toObject();
    // The outer part holds the bodies and the file; the inner one offers the same text twice,
    // plain first, as MIME puts the preferred form last.
    EXPECT_EQ(shape(body), QStringLiteral("multipart/mixed{multipart/alternative{text/plain,text/html},"
                                          "application/pdf[Report.pdf]}"));
    const QJsonArray parts = body.value(QLatin1String("parts")).toArray();
    ASSERT_EQ(parts.size(), 2);
    const QJsonArray bodies = parts.at(0).toObject().value(QLatin1String("parts")).toArray();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies.at(0).toObject().value(QLatin1String("text")).toString(),
              QStringLiteral("Totals & <notes> in \u20B9"));
    // The HTML body is made from the typed text, so its special characters must be escaped:
    // <notes> becomes &lt;notes&gt;, or a mail program would take it for a tag.
    EXPECT_EQ(bodies.at(1).toObject().value(QLatin1String("text")).toString(),
              QStringLiteral("Totals &amp; &lt;notes&gt; in \u20B9"));
    // The hash is taken after decoding, so it proves that the attached bytes equal the file's.
    EXPECT_EQ(parts.at(1).toObject().value(QLatin1String("sha256")).toString(), sha256Of(pdf));
}

// Every kind of message a caller gives reads back whole: one body or both, with or without files, each with
// a name of its own; the blind copy is in no header.
TEST_P(Mail, EveryMessageReadsBackWhole)
{
    saveAccount(server->port());
    const QString other = QDir(home()).filePath(QStringLiteral("stock.csv"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines made of one and two dots are included because a dot at the start of a line has a
        // meaning of its own in SMTP.
        f.write("code,qty\nA1,10\n.\n..\n");
    }
    // One message and the shape it must read back as. The first file and the further ones are
    // separate fields because MailMessage takes them separately.
    struct Case {
        const char *what;
        QString text, html;
        QString attachment;
        QStringList extra;
        QString shape;
    };
    // The text case has a line with a single dot, which ends the data in SMTP unless the sender
    // doubles it. Sent as it is, the mail would stop after Hello and lose bye.
    const QList<Case> cases = {
        {"the HTML body alone",
         {},
         QStringLiteral("<p>Hello</p>"),
         {},
         {},
         QStringLiteral("multipart/mixed{text/html}")},
        {"the text body alone",
         QStringLiteral("Hello\r\n.\r\nbye"),
         {},
         {},
         {},
         QStringLiteral("multipart/mixed{text/plain}")},
        {"both bodies and two files",
         QStringLiteral("Hello"),
         QStringLiteral("<p>Hello</p>"),
         pdf,
         {other},
         QStringLiteral(
             "multipart/mixed{multipart/alternative{text/plain,text/html},application/pdf[Report.pdf],"
             "application/octet-stream[stock.csv]}")},
    };
    QStringList ids;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The blind copy is set in every case, so each message can be checked for a header that
        // gives it away.
        MailMessage m{.to = QStringLiteral("ward@localhost"),
                      .bcc = QStringLiteral("auditor@localhost"),
                      .subject = QStringLiteral("Stock"),
                      .htmlBody = c.html,
                      .textBody = c.text,
                      .attachment = c.attachment,
                      .extraAttachments = c.extra};
        // One server takes all the cases and its list grows, so the count is compared with the one
        // before; last() is then the message of this case.
        const qsizetype before = server->messages().size();
        EXPECT_EQ(sendMail(conn(), m, {}, true).kind, MailOutcome::Sent);
        ASSERT_EQ(server->messages().size(), before + 1);
        const QJsonObject mail = readByPython(server->messages().last());
        EXPECT_EQ(mail.value(QLatin1String("defects")).toArray().size(), 0);
        EXPECT_TRUE(mail.value(QLatin1String("bcc")).toString().isEmpty());
        const QJsonObject body = mail.value(QLatin1String("body")).toObject();
        EXPECT_EQ(shape(body), c.shape);
        ids << mail.value(QLatin1String("messageId")).toString();
        // Built from what was given to sendMail and compared as a whole map, so a missing, changed
        // or additional part fails the test.
        QMap<QString, QString> expected;
        if (!c.text.isEmpty()) expected.insert(QStringLiteral("text/plain"), c.text);
        if (!c.html.isEmpty()) expected.insert(QStringLiteral("text/html"), c.html);
        for (const QString &file : QStringList{c.attachment} + c.extra)
            if (!file.isEmpty()) expected.insert(QFileInfo(file).fileName(), sha256Of(file));
        EXPECT_EQ(contents(body), expected);
    }
    // A set drops duplicates, so three cases must leave three ids; a missing id would read as
    // empty and be caught as soon as two messages lacked it.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), cases.size());
    // The auditor is in no header, yet the server was given the address as a recipient: a blind
    // copy travels in the SMTP commands alone.
    EXPECT_TRUE(server->recipients().contains(QStringLiteral("auditor@localhost")));
}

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
    // The file has 29 bytes, which make 40 base64 characters. That fits into one MIME line of at
    // most 76, so the text can be looked for unbroken.
    EXPECT_TRUE(data.contains(QString::fromLatin1(f.readAll().toBase64())));
    EXPECT_EQ(server->recipients(), QStringList({"ward@localhost", "pharmacist@localhost"}));
    // Everything after the greeting went over the encrypted connection.
    const QStringList commands = server->commands();
    // Must be an assertion that stops the test, since at(1) below needs the entry to exist.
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
    // In Qt's permission flags 0x0070 stands for the group and 0x0007 for all others. A file the
    // group may read has 0x0040 set and would fail; the owner's bits are not looked at.
    EXPECT_EQ(QFile::permissions(InstallSettings::path()) & 0x0077, 0);
    // Saving again with the password box left empty keeps the stored password.
    saveAccount(server->port(), {});
    EXPECT_EQ(mailPassword({}), kSecret);
    // The second save must have updated the common row, the one with an empty DCODE, instead of
    // adding another.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MAILSEND where DCODE is null or DCODE = ''")), 1);

    // The settings form never shows it, and no export or log holds it.
    MailSettingsForm form;
    EXPECT_TRUE(form.passwordBox()->text().isEmpty());
    EXPECT_EQ(form.portBox()->text(), QString::number(server->port()));
    const QString file = QDir(home()).filePath(QStringLiteral("all.xml"));
    exportSettingsXml(conn(), {"systun", "pageset"}, file);
    EXPECT_FALSE(isImportableTable(QStringLiteral("MAILSEND")));
    prompt.expectMessage(QStringLiteral("Message Send to "));
    // A mail is sent before the files are searched, so that whatever the sending writes to the
    // home folder is covered too.
    send(report());
    for (const QString &name : QDir(home()).entryList(QDir::Files)) {
        QFile f(QDir(home()).filePath(name));
        // dravolin.ini is passed over as the one file that may hold the password; files that
        // cannot be opened are passed over as well.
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
    // Each case changes the message or the stored password, never both, so the reason shown can be
    // traced to one cause.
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
                                 // Both are emptied, as a Cc address alone would still be a
                                 // recipient.
                                 m.to.clear();
                                 m.cc.clear();
                             },
                             kSecret, "The mail has no recipient"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stored again for each case: without this the wrong password of the second case would
        // remain and spoil the third.
        storeMailPassword({}, c.password);
        MailMessage m = report();
        c.change(m);
        prompt.expectMessage(QStringLiteral("Message Sending Fail\r\n") + QLatin1String(c.reason));
        EXPECT_EQ(send(m), MailOutcome::Failed);
        EXPECT_TRUE(prompt.allAnswered());
    }
    // Checked once at the end, because the server keeps its list through all the cases.
    EXPECT_TRUE(server->messages().isEmpty());
}

TEST_P(Mail, AServerWhoseCertificateNamesAnotherHostIsRefused)
{
    // 127.0.0.1 is not the name the certificate was made for.
    MailAccount a;
    a.port = server->port();
    // The address reaches the same server, and the account and password are right, so the name on
    // the certificate is the only thing that can stop the mail.
    a.host = QStringLiteral("127.0.0.1");
    a.userName = QStringLiteral("shop@localhost");
    saveMailAccount(conn(), {}, a, kSecret);
    prompt.expectMessage(QStringLiteral("Message Sending Fail\r\nNo secure connection to 127.0.0.1"));
    EXPECT_EQ(send(report()), MailOutcome::Failed);
    EXPECT_TRUE(server->messages().isEmpty());
    // The refusal has to come before the log-in starts, so no AUTH may be among the commands.
    EXPECT_FALSE(server->commands().contains(QStringLiteral("AUTH")));
}

TEST_P(Mail, TheSettingsFormSavesTheCommonRowAndCopiesTheExample)
{
    MailSettingsForm form;
    // The spaces around the name are there to be removed: the saved host is compared with
    // localhost alone.
    form.hostBox()->setText(QStringLiteral(" localhost "));
    form.userBox()->setText(QStringLiteral("shop@localhost"));
    form.passwordBox()->setText(kSecret);
    // An empty port box is accepted and saved as 0.
    form.portBox()->setText(QString());
    prompt.expectMessage(QStringLiteral("Email Setting Saved"));
    EXPECT_TRUE(form.save());
    const auto saved = readMailAccount(conn(), {});
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->host, "localhost");
    EXPECT_EQ(saved->port, 0);
    EXPECT_EQ(mailPassword({}), kSecret);

    // Fills the boxes with the example and empties the user name typed before.
    form.copyExampleSettings();
    EXPECT_EQ(form.portBox()->text(), "587");
    EXPECT_TRUE(form.sslBox()->isChecked());
    EXPECT_TRUE(form.userBox()->text().isEmpty());
}

// Port No shows what is typed and holds a port (0 to 65535): any other text is refused in words as the
// keyboard leaves and at the save, with the port stored as it was; a port within them is saved as shown.
TEST_P(Mail, ThePortHoldsAPortAndWhatIsNoneIsRefused)
{
    MailSettingsForm form;
    showActive(&form);
    // Moves by Tab, as a person would, until the target has the focus. After 20 tabs it gives up
    // and returns false, so a box that cannot be reached fails the test instead of hanging it.
    const auto reach = [&](QWidget *target) {
        for (int tabs = 0; QApplication::focusWidget() != target && tabs < 20; ++tabs)
            typeKeys(QApplication::focusWidget(), QStringLiteral("\t"));
        return QApplication::focusWidget() == target;
    };
    ASSERT_TRUE(reach(form.hostBox()));
    typeKeys(nullptr, QStringLiteral("localhost"));
    ASSERT_TRUE(reach(form.portBox()));
    typeKeys(nullptr, QStringLiteral("465"));
    ASSERT_TRUE(reach(form.saveButton()));
    prompt.expectMessage(QStringLiteral("Email Setting Saved"));
    QTest::keyClick(form.saveButton(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    // 465 is the value that must still be stored after each refusal below.
    EXPECT_EQ(scalar(QStringLiteral("select Port from MAILSEND")), 465);

    // Opened again, as the saved window closes.
    showActive(&form);
    const QString refusal = QStringLiteral("\"Port No\" holds a whole number from 0 to 65535");
    // Letters, a letter among digits, a decimal point and comma, a negative number, the first
    // number above the range, and two that are too large for 32 and for signed 64 bits, where a
    // careless conversion could wrap round into the range.
    for (const QString &typed : {QStringLiteral("abc"), QStringLiteral("4a65"), QStringLiteral("1.5"),
                                 QStringLiteral("1,5"), QStringLiteral("-3"), QStringLiteral("65536"),
                                 QStringLiteral("999999999999999"), QStringLiteral("12345678901234567890")}) {
        SCOPED_TRACE(typed.toStdString());
        ASSERT_TRUE(reach(form.portBox()));
        typeKeys(nullptr, typed);
        // The box must show the text unchanged: dropping the letter from 4a65 would quietly make
        // it 465.
        EXPECT_EQ(form.portBox()->text(), typed);
        prompt.expectMessage(refusal);
        EXPECT_FALSE(form.save());
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(scalar(QStringLiteral("select Port from MAILSEND")), 465);
        // The same refusal is expected a second time, now from leaving the box instead of saving.
        prompt.expectMessage(refusal);
        typeKeys(nullptr, QStringLiteral("\t"));
        EXPECT_TRUE(prompt.allAnswered());
        // The focus returns to the box with its whole text selected, so the next case, and the
        // 65535 after the loop, replace the refused text by typing over it.
        EXPECT_EQ(QApplication::focusWidget(), form.portBox());
        EXPECT_EQ(form.portBox()->selectedText(), typed);
    }
    // The highest port allowed, one below the 65536 refused above.
    typeKeys(nullptr, QStringLiteral("65535"));
    prompt.expectMessage(QStringLiteral("Email Setting Saved"));
    EXPECT_TRUE(form.save());
    EXPECT_EQ(scalar(QStringLiteral("select Port from MAILSEND")), 65535);
}

DRAV_DB_TEST_KINDS(Mail);
