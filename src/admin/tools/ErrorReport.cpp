/*
 * Turns the details of a program error into an XML report, which can be saved to a folder or
 * posted to a SOAP service. buildErrorReport escapes the values and wraps the whole in a CDATA
 * section, and that wrapping lets errorReportEnvelope place the report in its own XML unchanged.
 * uploadErrorReport builds the envelope itself, so it takes the bare report, the same text
 * saveErrorReport writes. Saving reports failure by throwing, uploading by the message in its
 * result.
 */
#include "admin/tools/ErrorReport.h"

#include "core/AppError.h"
#include "core/startup/PrivateFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace drav {

namespace {

// The value goes in as it is, because callers also pass nested elements. Plain text must go
// through reportEscape first.
QString element(const QString &name, const QString &value)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name +
           QLatin1Char('>');
}

// found tells an empty text between the marks from marks that are missing, as both return an empty
// string.
QString between(const QString &text, const QString &open, const QString &close, bool *found)
{
    const qsizetype a = text.indexOf(open);
    *found = a >= 0;
    if (a < 0) return {};
    // The search starts behind the opening mark, so a closing mark standing earlier in the text is
    // ignored.
    const qsizetype b = text.indexOf(close, a + open.size());
    if (b < 0) {
        *found = false;
        return {};
    }
    return text.mid(a + open.size(), b - a - open.size());
}

} // namespace

QString reportEscape(const QString &text)
{
    QString t = text.trimmed();
    // The ampersand must go first: done later, it would turn the &lt; made from a less-than sign
    // into &amp;lt;.
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    t.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    // Double quotes become blanks, which also keeps a control's name from ending the quoted ID
    // attribute in buildErrorReport.
    t.replace(QLatin1Char('"'), QLatin1Char(' '));
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // The section ends only where the report ends it.
    t.replace(QStringLiteral("]]>"), QStringLiteral("]]&gt;"));
    return t;
}

QString buildErrorReport(const ErrorReportInput &in)
{
    QString queries;
    for (const QString &q : in.recentNewestFirst)
        if (!q.trimmed().isEmpty()) queries += element(QStringLiteral("CHILDQUERY"), reportEscape(q));
    queries += element(QStringLiteral("CHILDQUERY"), QString()); // the list ends with a blank row
    QString out = QStringLiteral("<![CDATA[<Data>");
    out += element(QStringLiteral("IPADDRESS"), reportEscape(in.ipAddress));
    out += element(QStringLiteral("PRODUCT"), reportEscape(in.product));
    out += element(QStringLiteral("VERSION"), reportEscape(in.version));
    out += element(QStringLiteral("ERRORDATA"), QStringLiteral("ErrorDData"));
    out += element(QStringLiteral("ERRORMSG"), reportEscape(in.message));
    out += element(QStringLiteral("PAGE"), reportEscape(in.formName));
    out += element(QStringLiteral("COMPANY"), reportEscape(in.company));
    // The queries were escaped one by one above; escaping them here would turn their CHILDQUERY
    // tags into text.
    out += element(QStringLiteral("QUERY"), queries);
    QString controls;
    for (const ErrorFormControl &c : in.controls)
        controls += QStringLiteral("<CHILDCONTROL ID=\"") + reportEscape(c.name) + QStringLiteral("\">") +
                    reportEscape(c.text) + QStringLiteral("</CHILDCONTROL>");
    out += element(QStringLiteral("CONTROL"), controls);
    out += QStringLiteral(" </Data>]]>");
    return out;
}

QString errorReportEnvelope(const QString &report, const QString &ns)
{
    // Joined with + rather than arg(), so a "%1" inside a reported query stays as it is.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<soap:Body><SaveErrorDataForVB  xmlns=\"") +
           QString(ns).replace(QLatin1Char('"'), QStringLiteral("&quot;")) +
           QStringLiteral("\"> <xmlDocString>") + report +
           QStringLiteral("</xmlDocString></SaveErrorDataForVB ></soap:Body></soap:Envelope>");
}

QString saveErrorReport(const QString &report, const QString &folder)
{
    // The name is fixed, so each report saved to a folder goes to the same path.
    const QString path = QDir(folder).filePath(QStringLiteral("Error.xml"));
    if (const FileMade made = writePrivateFile(path, report.toUtf8()); !made)
        throw AppError(ErrGeneral, QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + made.why);
    return path;
}

UploadOutcome uploadErrorReport(const QString &report, const QString &endpoint, const QString &ns,
                                int timeoutMs)
{
    UploadOutcome out;
    const QUrl url(endpoint.trimmed());
    const bool local = QHostAddress(url.host()).isLoopback() || url.host() == QLatin1String("localhost");
    if (!url.isValid() || url.host().isEmpty() ||
        !(url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && local))) {
        out.message = QStringLiteral("The error report address must be an https address: ") + endpoint;
        return out;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    // The namespace is put directly before the method name, so it must bring its own separator:
    // "urn:x/" gives "urn:x/SaveErrorDataForVB".
    request.setRawHeader("SOAPAction", (ns + QStringLiteral("SaveErrorDataForVB")).toUtf8());
    // The timeout aborts a stalled transfer, which also finishes the reply and so ends the wait
    // below. Qt takes 0 as no timeout.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.post(request, errorReportEnvelope(report, ns).toUtf8());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The reply is asynchronous; the loop makes this call wait for it. A reply already finished
    // would send no further signal to end the loop.
    if (!reply->isFinished()) loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString body = QString::fromUtf8(reply->readAll());
    const QString netError = reply->error() == QNetworkReply::NoError ? QString() : reply->errorString();
    reply->deleteLater();
    bool faulted = false;
    const QString fault =
        between(body, QStringLiteral("<faultstring>"), QStringLiteral("</faultstring>"), &faulted);
    // Looked at before the status, since SOAP 1.1 services send faults with HTTP 500 and the
    // fault's own text says more than the number. The second test catches an opening tag that is
    // never closed.
    if (faulted || body.contains(QLatin1String("<faultstring>"))) {
        out.message = fault.trimmed().isEmpty() ? QStringLiteral("The error service refused the report.")
                                                : fault.trimmed();
        return out;
    }
    // The status is 0 when no HTTP answer came, as with a refused connection, and then the network
    // error is told. An answer of 503 is told by its number.
    if (status < 200 || status > 299) {
        out.message = status > 0 ? QStringLiteral("The error service answered HTTP %1.").arg(status)
                                 : QStringLiteral("The error report could not be sent: ") + netError;
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace drav
