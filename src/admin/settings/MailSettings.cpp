/*
 * Keeps outgoing-mail accounts as rows of MAILSEND and their passwords outside the table, in the
 * desktop keyring or, failing that, the private settings file. The functions that read or save a
 * row first pass through ensureMailTable, so they also work on a database that lacks the table.
 * One settings code ties the two halves together: codeCondition turns it into a row filter and
 * passwordKey into a file key, and a blank code means the common account in both. Reading a row
 * that still holds a password sends it through moveMailPasswordsOut, and reading a password from
 * the file tries the keyring first, so old data migrates as it is used.
 */
#include "admin/settings/MailSettings.h"

#include "admin/settings/MailKeyring.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/settings/InstallSettings.h"

namespace drav {

namespace {

const QString kMailTable = QStringLiteral("MAILSEND");

const QString kPasswordKey = QStringLiteral("mail/password");

// Builds the private file's key for a code: a blank code gives "mail/password", and " ab " gives
// "mail/password_AB". Trimming and upper-casing let different spellings of one code reach the same
// entry.
QString passwordKey(const QString &code)
{
    const QString c = code.trimmed();
    return c.isEmpty() ? kPasswordKey : kPasswordKey + QLatin1Char('_') + c.toUpper();
}

// The settings code a key of the private file belongs to; nothing for another entry.
std::optional<QString> codeOfKey(const QString &key)
{
    // Inverse of passwordKey. The null text returned for the common key is a found code, unlike
    // nullopt, so callers must test the optional and not the text. "mail/password_AB" yields "AB",
    // which passwordKey turns back into the same key.
    if (key == kPasswordKey) return QString();
    if (key.startsWith(kPasswordKey + QLatin1Char('_'))) return key.mid(kPasswordKey.size() + 1);
    return std::nullopt;
}

// The WHERE text and its bound values travel together, so a caller must pass both sql and params
// to the query.
SqlPart codeCondition(const QString &code)
{
    // The common row may carry NULL or an empty text, and in SQL an equality test never matches
    // NULL, so both forms are spelled out.
    if (code.trimmed().isEmpty()) return {QStringLiteral("(DCODE IS NULL OR DCODE = '')"), {}};
    return {QStringLiteral("DCODE = ?"), {code.trimmed()}};
}

} // namespace

void registerMailTable()
{
    SchemaRegistry &registry = SchemaRegistry::instance();
    // A second registration is skipped, which lets ensureMailTable and moveMailPasswordsOut call
    // this freely.
    if (registry.table(kMailTable, TableScope::Main)) return;
    TableDef t = tableFromSpecs(kMailTable, {QStringLiteral("Port,Port integer null"),
                                             QStringLiteral("SmtpHost,SmtpHost varchar(100) null"),
                                             QStringLiteral("SmtpClAdd,SmtpClAdd varchar(200) null"),
                                             QStringLiteral("username,username varchar(50) null"),
                                             QStringLiteral("Password,Password varchar(255) null"),
                                             QStringLiteral("EnableSSL,EnableSSL integer not null default 0"),
                                             QStringLiteral("useoutlook,useoutlook integer null"),
                                             QStringLiteral("DCODE,DCODE varchar(10) null")});
    // exportSettingsXml and importTableRows also leave out columns carrying this mark.
    t.columns[t.columnIndex(QStringLiteral("Password"))].secret = true;
    registry.addTable(t);
}

void ensureMailTable(Connection &conn)
{
    registerMailTable();
    ensureTable(conn, *SchemaRegistry::instance().table(kMailTable, TableScope::Main));
}

int moveMailPasswordsOut(Connection &conn)
{
    // Comes before the table check, so passwords in the private file move even in a database
    // without MAILSEND.
    moveMailPasswordsToKeyring();
    registerMailTable();
    if (!tableExists(conn, kMailTable)) return 0;
    // Shared by the count and the select below. The later UPDATE repeats the same condition and
    // must stay in step with it, or rows would be emptied whose password was never read.
    const QString left = QStringLiteral(" FROM MAILSEND WHERE Password IS NOT NULL AND Password <> ''");
    {
        // The count gives the frequent case, nothing left to move, a way out before a transaction
        // is opened. The block ends the query's life before that transaction starts.
        SqlResult q = conn.run(QStringLiteral("SELECT count(*)") + left);
        if (!q.next() || toNumber(q.value(0)) == 0) return 0;
    }
    // Each password lands where passwords are kept before its row is emptied: a file that cannot be
    // written leaves the table as it was.
    Transaction t(conn);
    {
        SqlResult q = conn.run(QStringLiteral("SELECT DCODE, Password") + left);
        while (q.next()) {
            const QString code = toText(q.value(0)).trimmed();
            const QString legacy = toText(q.value(1)).trimmed();
            // A password already stored for the code wins over the one in the table. With two rows
            // of the same code, the first one read is kept and the second finds it there. A
            // password of blanks only is not stored, though its row is emptied below.
            if (!legacy.isEmpty() && mailPassword(code).isEmpty()) storeMailPassword(code, legacy);
        }
    }
    const int emptied = conn.execute(QStringLiteral("UPDATE MAILSEND SET Password = NULL WHERE Password IS "
                                                    "NOT NULL AND Password <> ''"));
    t.commit();
    return emptied;
}

// Builds the account from the first matching row, creating the table first if need be. The
// password is not part of the result; callers get it from mailPassword with the same code.
std::optional<MailAccount> readMailAccount(Connection &conn, const QString &code)
{
    ensureMailTable(conn);
    const SqlPart cond = codeCondition(code);
    OpenOptions o;
    o.conn = &conn;
    const Recordset rs =
        openRecordset(QStringLiteral("SELECT Port, SmtpHost, SmtpClAdd, username, EnableSSL, "
                                     "useoutlook, Password FROM MAILSEND WHERE ") +
                          cond.sql,
                      cond.params, o);
    if (rs.isEmpty()) return std::nullopt;
    MailAccount a;
    // value() goes by position in the select list: Port is 0, EnableSSL 4 and useoutlook 5.
    // Reordering the columns there means changing these indexes too.
    a.port = int(toNumber(rs.value(0)));
    a.host = rs.text(QStringLiteral("SmtpHost")).trimmed();
    a.clientAddress = rs.text(QStringLiteral("SmtpClAdd")).trimmed();
    a.userName = rs.text(QStringLiteral("username")).trimmed();
    a.enableSsl = int(toNumber(rs.value(4))) != 0;
    // Only exactly 1 counts as Outlook, while any nonzero EnableSSL counts as on. saveMailAccount
    // writes 0 or 1 for both.
    a.useOutlook = int(toNumber(rs.value(5))) == 1;
    // An older release kept the password in the row (a database brought in since the start): it moves to
    // the private file at once.
    if (!rs.text(QStringLiteral("Password")).trimmed().isEmpty()) moveMailPasswordsOut(conn);
    return a;
}

// The fallback is for the whole row, not field by field: a code with its own row gets that row
// even where its host is empty.
std::optional<MailAccount> mailAccountFor(Connection &conn, const QString &code)
{
    if (auto own = readMailAccount(conn, code)) return own;
    // With a blank code the first read was already for the common row, so a second one could find
    // nothing new.
    if (code.trimmed().isEmpty()) return std::nullopt;
    return readMailAccount(conn, {});
}

std::optional<MailPasswordPlace> saveMailAccount(Connection &conn, const QString &code,
                                                 const MailAccount &account, const QString &password)
{
    ensureMailTable(conn);
    const SqlPart cond = codeCondition(code);
    {
        // Delete and insert share the transaction, so the code is not left without a row when the
        // insert fails. The insert names no Password column, which leaves it NULL in the new row.
        Transaction t(conn);
        execQuery(QStringLiteral("DELETE FROM MAILSEND WHERE ") + cond.sql, cond.params, &conn);
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("Port"), account.port);
        addUpdCol(cols, QStringLiteral("SmtpHost"), account.host.trimmed());
        addUpdCol(cols, QStringLiteral("SmtpClAdd"), account.clientAddress.trimmed());
        addUpdCol(cols, QStringLiteral("username"), account.userName.trimmed());
        addUpdCol(cols, QStringLiteral("useoutlook"), account.useOutlook ? 1 : 0);
        addUpdCol(cols, QStringLiteral("EnableSSL"), account.enableSsl ? 1 : 0);
        // Without this column the row gets a NULL DCODE, which is what codeCondition looks for as
        // the common row.
        if (!code.trimmed().isEmpty()) addUpdCol(cols, QStringLiteral("DCODE"), code.trimmed());
        writeTableRow(kMailTable, WriteMode::Insert, cols, {}, &conn);
        t.commit();
    }
    // The password is handled after the commit, as neither the keyring nor the file takes part in
    // the database transaction. The row is therefore already saved if storing the password fails.
    if (password.isEmpty()) return std::nullopt;
    return storeMailPassword(code, password);
}

MailPasswordPlace mailPasswordPlace()
{
    return mailkeyring::available() ? MailPasswordPlace::Keyring : MailPasswordPlace::PrivateFile;
}

// The file is asked first because a password can remain there after the keyring has become
// available, until a move succeeds.
MailPasswordPlace mailPasswordPlace(const QString &code)
{
    if (!InstallSettings::value(passwordKey(code)).isEmpty()) return MailPasswordPlace::PrivateFile;
    return mailPasswordPlace();
}

QString mailPassword(const QString &code)
{
    // A password still in the private file (kept there while no keyring answered) moves in first.
    if (!InstallSettings::value(passwordKey(code)).isEmpty()) moveMailPasswordsToKeyring();
    // The keyring's answer has priority. The file is read last, for a password the keyring did not
    // take or while no keyring answers.
    if (const std::optional<QString> kept = mailkeyring::lookup(code)) return *kept;
    return InstallSettings::value(passwordKey(code));
}

MailPasswordPlace storeMailPassword(const QString &code, const QString &password)
{
    // The file's copy is removed only after the keyring has accepted the new one. Left behind, it
    // would be taken for a password still waiting to move and would overwrite the newer one in the
    // keyring.
    if (mailkeyring::store(code, password)) {
        InstallSettings::remove(passwordKey(code));
        return MailPasswordPlace::Keyring;
    }
    InstallSettings::store(passwordKey(code), password);
    return MailPasswordPlace::PrivateFile;
}

int moveMailPasswordsToKeyring()
{
    // The entries are collected before any is removed, so the list of keys is not changed while it
    // is being walked.
    QList<std::pair<QString, QString>> plain;
    for (const QString &key : InstallSettings::keys(QStringLiteral("mail")))
        if (const std::optional<QString> code = codeOfKey(key))
            if (const QString password = InstallSettings::value(key); !password.isEmpty())
                plain.append({*code, password});
    // Nothing to move asks nothing of the session bus.
    if (plain.isEmpty() || !mailkeyring::available()) return 0;
    int moved = 0;
    for (const auto &[code, password] : plain) {
        // The file's copy goes only once the keyring holds it.
        if (!mailkeyring::store(code, password)) continue;
        InstallSettings::remove(passwordKey(code));
        ++moved;
    }
    return moved;
}

QString exampleSmtpHost()
{
    return QStringLiteral("smtp.gmail.com");
}

} // namespace drav
