/*
 * Reads the tables of an older database, either by SQL over an open connection or by running the
 * mdbtools programs on an .mdb file. Both sources hand each row to the caller's callback as an
 * OlderRow without its NULL columns. ConnectionSource steps through a query result, while
 * MdbSource collects a program's whole output in runTool() and has parseJsonRows() take it apart.
 * An exception thrown by the callback ends the reading and reaches the caller.
 */
#include "admin/olderimport/OlderSource.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlRecord>
#include <QStandardPaths>

namespace drav {

namespace {

// Table names reach a statement or a program's arguments only as plain identifiers.
QString checkedName(const QString &table)
{
    const QString t = table.trimmed();
    if (!isPlainIdentifier(t)) throw AppError(ErrGeneral, QStringLiteral("Not a table name: ") + table);
    return t;
}

} // namespace

bool ConnectionSource::hasTable(const QString &table)
{
    return tableExists(m_conn, checkedName(table));
}

int ConnectionSource::countRows(const QString &table)
{
    SqlResult q = m_conn.run(QStringLiteral("select count(*) from %1").arg(checkedName(table)));
    return q.next() ? q.value(0).toInt() : 0;
}

void ConnectionSource::readRows(const QString &table, const std::function<void(const OlderRow &)> &row)
{
    SqlResult q = m_conn.run(QStringLiteral("select * from %1").arg(checkedName(table)));
    // The query stays open while the callback runs; rows are not gathered here first.
    while (q.next()) {
        const QSqlRecord rec = q.record();
        OlderRow r;
        for (int i = 0; i < rec.count(); ++i) {
            // Skipping both lists together keeps names and values in step. A row of NULLs alone is
            // still handed over, with both lists empty.
            if (q.value(i).isNull()) continue;
            r.names << rec.fieldName(i);
            r.values << q.value(i);
        }
        row(r);
    }
}

MdbSource::MdbSource(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw AppError(ErrGeneral, QStringLiteral("The file %1 does not exist.").arg(path));
    // An absolute path never starts with "-", so no program takes it for an option.
    m_path = info.absoluteFilePath();
}

// Runs one program to its end and returns all it printed, held in memory. It blocks the calling
// thread without a time limit, since the default wait of 30 seconds could cut off a large table.
QByteArray MdbSource::runTool(const char *tool, const QStringList &arguments)
{
    // The programs of the installed package only, from the system's folders.
    const QString program = QStandardPaths::findExecutable(
        QString::fromLatin1(tool), {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")});
    if (program.isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("The program %1 is missing: install the package mdbtools.")
                                       .arg(QString::fromLatin1(tool)));
    QProcess p;
    // Numbers with a point whatever the machine's language, text in UTF-8.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables inherited from the system.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(arguments);
    p.start(QIODevice::ReadOnly);
    // The order matters: exit status and exit code mean something only once the program has
    // started and finished.
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        // The program's own words come first; errorString() serves when it printed none, as when
        // it could not be started.
        const QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        throw AppError(ErrGeneral, QStringLiteral("The older database %1 cannot be read: %2")
                                       .arg(m_path, why.isEmpty() ? p.errorString() : why));
    }
    return p.readAllStandardOutput();
}

bool MdbSource::hasTable(const QString &table)
{
    const QString name = checkedName(table);
    // The list is fetched once and kept. A separate flag, and not an empty m_tables, tells that it
    // was read, so a file without tables is not listed again; it is set last, so a failed run is
    // tried anew.
    if (!m_listed) {
        const QByteArray out = runTool("mdb-tables", {QStringLiteral("-1"), m_path});
        for (const QByteArray &line : out.split('\n'))
            if (!line.trimmed().isEmpty()) m_tables << QString::fromUtf8(line.trimmed());
        m_listed = true;
    }
    return m_tables.contains(name, Qt::CaseInsensitive);
}

int MdbSource::countRows(const QString &table)
{
    bool ok = false;
    // The output ends in a line break, which has to go before the conversion: "42\n" gives 42. The
    // flag tells a true 0 from a text that is no number.
    const int n = QString::fromUtf8(runTool("mdb-count", {m_path, checkedName(table)}).trimmed()).toInt(&ok);
    if (!ok) throw AppError(ErrGeneral, QStringLiteral("The rows of %1 cannot be counted.").arg(table));
    return n;
}

// Both patterns are fixed so that dates arrive as text of one form, such as 2021-03-05 14:30:00,
// which the import then parses.
void MdbSource::readRows(const QString &table, const std::function<void(const OlderRow &)> &row)
{
    parseJsonRows(runTool("mdb-json", {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"),
                                       QStringLiteral("%Y-%m-%d %H:%M:%S"), m_path, checkedName(table)}),
                  row);
}

void MdbSource::parseJsonRows(const QByteArray &output, const std::function<void(const OlderRow &)> &row)
{
    int lineNo = 0;
    // JSON writes a line break inside a text as an escape, so a raw one ends a row. Blank lines,
    // such as the piece after the last break, are skipped but counted, so the number in the
    // message is the line of the output.
    for (const QByteArray &line : output.split('\n')) {
        ++lineNo;
        if (line.trimmed().isEmpty()) continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw AppError(ErrGeneral,
                           QStringLiteral("Row %1 of the older database cannot be read: %2")
                               .arg(lineNo)
                               .arg(error.error != QJsonParseError::NoError ? error.errorString()
                                                                            : QStringLiteral("not a row")));
        const QJsonObject obj = doc.object();
        OlderRow r;
        // The object gives its keys in sorted order, not in the table's column order, so the
        // receiver must match columns by name.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (it.value().isNull() || it.value().isUndefined()) continue;
            r.names << it.key();
            r.values << it.value().toVariant();
        }
        row(r);
    }
}

} // namespace drav
