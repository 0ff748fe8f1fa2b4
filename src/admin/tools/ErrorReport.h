#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

// A value made fit for the error report: trimmed; "&", "'", "<", ">" escaped; double quotes and CR LF
// pairs turned to blanks.
QString reportEscape(const QString &text);

// One text box of the form the error happened on, with its text when the error was shown (empty for a
// password box).
struct ErrorFormControl {
    QString name;
    QString text;
};

struct ErrorReportInput {
    QString message;
    QString formName;
    QString company;
    QStringList recentNewestFirst; // the statements as kept, placeholders, never values
    QList<ErrorFormControl> controls;
    QString ipAddress;
    QString product = QStringLiteral("DRAV");
    QString version;
};

// The report text: a CDATA section holding the Data document, every value escaped.
QString buildErrorReport(const ErrorReportInput &in);
// The SOAP 1.1 request that carries the report to the error service.
QString errorReportEnvelope(const QString &report, const QString &serviceNamespace);
// Keeps a copy of the report as Error.xml (UTF-8) in the folder; returns the file's path. Throws AppError.
QString saveErrorReport(const QString &report, const QString &folder);

struct UploadOutcome {
    bool ok = false;
    QString message; // what to tell the user when not ok: the service's fault text or what failed
};
// Posts the report to the endpoint and waits for the answer. Only https is used, with the certificate
// checked; plain http only to this machine (a local relay). A failed connection, an HTTP status other than
// 2xx, or a SOAP fault is a failure.
UploadOutcome uploadErrorReport(const QString &report, const QString &endpoint,
                                const QString &serviceNamespace, int timeoutMs = 30000);

} // namespace drav
