/*
 * Checks an error report from its text to its delivery. Plain input goes through reportEscape and
 * buildErrorReport into an XML document wrapped in CDATA, which uploadErrorReport then posts to a
 * local stub server whose answers stand for success, an HTTP error or a SOAP fault. The dialog
 * tests start further forward: errorFormControls reads the boxes of the window errorWindow finds,
 * setFormControls hands them to the dialog, and F5 writes the report to a file. Each upload gets a
 * stub of its own, since a stub gathers its request bytes in one buffer.
 */
#include "UiTest.h"
#include "support/DbTest.h"

#include "admin/forms/ErrorDetailDialog.h"
#include "admin/tools/ErrorReport.h"
#include "ui/formstate/FormState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest/QTest>

using namespace drav;

namespace {

// An HTTP server on 127.0.0.1 that answers every request with one fixed status and body, and keeps the
// last request it read.
class HttpStub : public QObject {
public:
    HttpStub(int status, QByteArray body) : m_status(status), m_body(std::move(body))
    {
        // With no port given the system picks a free one, so stubs do not collide; url() reads it
        // back from the server.
        m_server.listen(QHostAddress::LocalHost);
        // The answers come from slots in the thread that made the stub, so they are sent while
        // that thread's event loop runs during the upload.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = m_server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                // TCP may deliver a request in pieces, so the bytes are gathered over several
                // calls and nothing is answered until the blank line ending the headers is there.
                m_request += s->readAll();
                const qsizetype head = m_request.indexOf("\r\n\r\n");
                if (head < 0) return;
                const QByteArray lengthKey = "content-length:";
                // Header names may come in any case; lowering a copy leaves the offsets valid for
                // the request itself.
                const qsizetype at = m_request.toLower().indexOf(lengthKey);
                const qsizetype eol = m_request.indexOf("\r\n", at);
                const int length =
                    m_request.mid(at + lengthKey.size(), eol - at - lengthKey.size()).trimmed().toInt();
                // The 4 is the blank line's own length: with the headers ending at 200 and a body
                // of 50, the answer waits for 254 bytes. Answering sooner could leave request()
                // without the report.
                if (m_request.size() < head + 4 + length) return;
                s->write("HTTP/1.1 " + QByteArray::number(m_status) +
                         " X\r\nContent-Type: text/xml\r\nContent-Length: " +
                         QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
                // Qt sends what is still waiting to be written before it closes the socket, so the
                // answer is not cut off.
                s->disconnectFromHost();
            });
        });
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/errorhandler/webservice/geterror.asmx")
            .arg(m_server.serverPort());
    }
    QString request() const { return QString::fromUtf8(m_request); }

private:
    QTcpServer m_server;
    int m_status;
    QByteArray m_body;
    QByteArray m_request;
};

TEST(ErrorReport, ValuesAreEscapedAndTheQueryListEndsBlank)
{
    // A double quote turns into a blank, which is why two blanks stand on each side of hi. A CR LF
    // pair gives one blank, while a lone LF stays. The > of ]]> must be escaped, or it would end
    // the CDATA section around the report early.
    const std::pair<const char *, const char *> cases[] = {
        {"a<b>&c", "a&lt;b&gt;&amp;c"}, {"say \"hi\" now", "say  hi  now"}, {"it's", "it&apos;s"},
        {"one\r\ntwo", "one two"},      {"one\ntwo", "one\ntwo"},           {"  padded  ", "padded"},
        {"x]]>y", "x]]&gt;y"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(reportEscape(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    ErrorReportInput in;
    in.message = QStringLiteral("Bad <thing> & more");
    in.version = QStringLiteral("27.0");
    const QString empty = buildErrorReport(in);
    EXPECT_TRUE(empty.startsWith(QLatin1String("<![CDATA[<Data><IPADDRESS>")));
    EXPECT_TRUE(empty.endsWith(QLatin1String(" </Data>]]>")));
    EXPECT_TRUE(empty.contains(QLatin1String("<ERRORMSG>Bad &lt;thing&gt; &amp; more</ERRORMSG>")));
    EXPECT_TRUE(empty.contains(QLatin1String("<QUERY><CHILDQUERY></CHILDQUERY></QUERY><CONTROL></CONTROL>")));
    // The blank statement in the middle is dropped and the order kept; the empty CHILDQUERY closes
    // the list, as it does when there are no statements.
    in.recentNewestFirst = {QStringLiteral("select 2"), QStringLiteral(" "), QStringLiteral("select 1")};
    EXPECT_TRUE(buildErrorReport(in).contains(
        QLatin1String("<QUERY><CHILDQUERY>select 2</CHILDQUERY><CHILDQUERY>select "
                      "1</CHILDQUERY><CHILDQUERY></CHILDQUERY></QUERY>")));
}

TEST(ErrorReport, UploadChecksTheStatusAndTheFault)
{
    // The method name is appended straight to the namespace to form the SOAPAction, so the closing
    // slash belongs here.
    const QString ns = QStringLiteral("urn:test/");
    const QString report =
        buildErrorReport({QStringLiteral("x < y"), {}, {}, {}, {}, QStringLiteral("DRAV"), {}});
    {
        HttpStub ok(200,
                    "<soap:Envelope><soap:Body><SaveErrorDataForVBResponse/></soap:Body></soap:Envelope>");
        const UploadOutcome r = uploadErrorReport(report, ok.url(), ns, 5000);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        const QString req = ok.request();
        EXPECT_TRUE(req.startsWith(QLatin1String("POST /errorhandler/webservice/geterror.asmx")));
        EXPECT_TRUE(req.contains(QLatin1String("SOAPAction: urn:test/SaveErrorDataForVB")));
        // The report is placed in the envelope as built: escaping it again would turn its CDATA
        // opening into plain text.
        EXPECT_TRUE(req.contains(QLatin1String("<xmlDocString><![CDATA[<Data>")));
        EXPECT_TRUE(req.contains(QLatin1String("<ERRORMSG>x &lt; y</ERRORMSG>")));
    }
    struct Case {
        int status;
        const char *body;
        const char *message;
    };
    // A fault's own text wins over the status, an empty body falls back to the status, and a fault
    // with a blank text is still a failure even under status 200.
    const Case failures[] = {
        {500, "", "HTTP 500"},
        {500, "<soap:Fault><faultstring>Report too long</faultstring></soap:Fault>", "Report too long"},
        {200, "<soap:Fault><faultstring> </faultstring></soap:Fault>", "refused"},
    };
    for (const Case &c : failures) {
        HttpStub stub(c.status, c.body);
        const UploadOutcome r = uploadErrorReport(report, stub.url(), ns, 5000);
        EXPECT_FALSE(r.ok) << c.body;
        EXPECT_TRUE(r.message.contains(QLatin1String(c.message))) << r.message.toStdString();
    }
    // Plain http to another host fails with a message naming https, although the stub's plain http
    // on the loopback address is accepted above.
    const UploadOutcome plain = uploadErrorReport(report, QStringLiteral("http://example.com/x"), ns, 5000);
    EXPECT_FALSE(plain.ok);
    EXPECT_TRUE(plain.message.contains(QLatin1String("https")));
}

class ErrorDetailTest : public test::HomeTest {};

// No address set: F5 keeps the report in Error.xml (UTF-8) and says so; nothing is sent.
TEST_F(ErrorDetailTest, TheDialogListsNewestFirstAndKeepsTheReport)
{
    // The rupee sign lies outside Latin-1, so it would not survive a file written in that
    // encoding.
    ErrorDetailDialog d(QStringLiteral("Price ₹ < 0"), QStringLiteral("frmSale"),
                        {QStringLiteral("select 2"), QStringLiteral("select 1")});
    ASSERT_EQ(d.statements()->count(), 2);
    EXPECT_EQ(d.statements()->item(0)->text(), QStringLiteral("select 2"));
    // The expected message is registered before the key press, because the message comes up while
    // F5 is being handled.
    prompt.expectMessage(QStringLiteral("No address is set for error reports"));
    QTest::keyClick(&d, Qt::Key_F5);
    QFile f(home() + QStringLiteral("/Error.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(saved.contains(QStringLiteral("<ERRORMSG>Price ₹ &lt; 0</ERRORMSG><PAGE>frmSale</PAGE>")));
}

// The report lists the text boxes of the window the error happened on, in the order they were made; a
// password box or one marked secret gives its name only.
TEST_F(ErrorDetailTest, TheReportCarriesTheFormsTextBoxesWithoutSecrets)
{
    QMainWindow main;
    auto *mdi = new QMdiArea(&main);
    main.setCentralWidget(mdi);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("frmNote"));
    const auto box = [form](const char *name, const char *text) {
        auto *e = new QLineEdit(QString::fromUtf8(text), form);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    box("txtNote", "it's <new>");
    // Two separate ways to be secret: this box by its echo mode, the next by setSecret on a box
    // that shows its text normally.
    box("txtPass", "hunter2")->setEchoMode(QLineEdit::Password);
    setSecret(box("txtKey", "k-123"));
    // A box without an object name has nothing to be listed under and is left out of the expected
    // list.
    box("", "unnamed");
    auto *kind = new QComboBox(form);
    kind->setObjectName(QStringLiteral("cboKind"));
    // An editable combo box holds a line edit of its own, as the date box does; each must still
    // appear once, under its outer name.
    kind->setEditable(true);
    kind->setEditText(QStringLiteral("Cash"));
    // The editor takes CR LF as one line break and gives back LF, so the report shows a line break
    // here and not the blank reportEscape makes of CR LF.
    auto *memo = new QPlainTextEdit(QStringLiteral("two\r\nlines"), form);
    memo->setObjectName(QStringLiteral("txtMemo"));
    new QCheckBox(QStringLiteral("Tick"), form);
    (new QDateEdit(form))->setObjectName(QStringLiteral("dtpDate"));
    mdi->addSubWindow(form)->show();
    test::showActive(&main);
    // errorWindow() has to find the form inside the active subwindow, so the form is shown and
    // activated first.
    mdi->setActiveSubWindow(mdi->subWindowList().first());
    ASSERT_EQ(errorWindow(), form);

    ErrorDetailDialog d(QStringLiteral("Bad"), QStringLiteral("frmNote"), {});
    d.setFormControls(errorFormControls(errorWindow()));
    const QString report = d.report();
    const QString controls =
        report.section(QStringLiteral("<CONTROL>"), 1).section(QStringLiteral("</CONTROL>"), 0, 0);
    // The date's format follows the locale, so the expected text is read from the box.
    const QString dateText = form->findChild<QDateEdit *>()->text();
    EXPECT_EQ(controls.toStdString(),
              (QStringLiteral("<CHILDCONTROL ID=\"txtNote\">it&apos;s &lt;new&gt;</CHILDCONTROL>"
                              "<CHILDCONTROL ID=\"txtPass\"></CHILDCONTROL>"
                              "<CHILDCONTROL ID=\"txtKey\"></CHILDCONTROL>"
                              "<CHILDCONTROL ID=\"cboKind\">Cash</CHILDCONTROL>"
                              "<CHILDCONTROL ID=\"txtMemo\">two\nlines</CHILDCONTROL>"
                              "<CHILDCONTROL ID=\"dtpDate\">") +
               dateText + QStringLiteral("</CHILDCONTROL>"))
                  .toStdString());
    // The whole report is searched here, so a secret leaking outside the CONTROL part would be
    // caught too.
    EXPECT_FALSE(report.contains(QLatin1String("hunter2")));
    EXPECT_FALSE(report.contains(QLatin1String("k-123")));
    EXPECT_TRUE(buildErrorReport({}).contains(QLatin1String("<CONTROL></CONTROL>"))) << "no window, no boxes";
}

} // namespace
