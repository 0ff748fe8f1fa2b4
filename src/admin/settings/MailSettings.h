#pragma once

#include <QString>
#include <optional>

namespace drav {

class Connection;

// The mail account of table MAILSEND: one row per settings code, the common row with a null or empty code.
// The password is never in the table: it is kept in the desktop's keyring (its Secret Service) where one
// answers, else in dravolin.ini (mode 0600), under the row's code.
struct MailAccount {
    int port = 0;
    QString host;
    QString clientAddress; // kept and shown; sending does not use it
    QString userName;      // also the sender's address
    bool enableSsl = true;
    bool useOutlook = false;
};

// Registers MAILSEND with its columns (Password marked secret, so typed statements cannot read it).
void registerMailTable();
// Registers MAILSEND and creates it, or adds what it lacks, on the connection.
void ensureMailTable(Connection &conn);
// Moves every password an older release left in MAILSEND to where passwords are kept (a newer one already
// there is kept) and empties it, in one transaction; returns the rows emptied. Where a keyring answers, the
// passwords dravolin.ini holds move into it first. Run at every start: once none is left it only reads.
int moveMailPasswordsOut(Connection &conn);
// The code's row; nothing when it has none (the common row for an empty code).
std::optional<MailAccount> readMailAccount(Connection &conn, const QString &code);
// The code's row, else the common row; nothing when neither exists.
std::optional<MailAccount> mailAccountFor(Connection &conn, const QString &code);

// Where the mail passwords go: the desktop's keyring, or the private file where no keyring answers.
enum class MailPasswordPlace { Keyring, PrivateFile };
// Replaces the code's rows with one row in one transaction; the password goes where storeMailPassword puts
// it unless it is left empty, which keeps the stored one. A password an older release left in the table is
// cleared.
// Says where the password went; nothing when none was typed.
std::optional<MailPasswordPlace> saveMailAccount(Connection &conn, const QString &code,
                                                 const MailAccount &account, const QString &password = {});
MailPasswordPlace mailPasswordPlace();
// Where the code's password is kept now: the private file while it holds one (no keyring answered, or the
// keyring refused it, locked), else where a new one goes.
MailPasswordPlace mailPasswordPlace(const QString &code);
// The stored password of a settings code (empty when none).
QString mailPassword(const QString &code);
// Keeps the password in the keyring where one answers and takes it, then, out of the private file; in the
// private file where none answers (or it refuses the password). Says where it went.
MailPasswordPlace storeMailPassword(const QString &code, const QString &password);
// Moves the passwords dravolin.ini holds into the keyring, when one answers; returns how many moved.
int moveMailPasswordsToKeyring();
// The example account "Copy Setting to Main" fills in.
QString exampleSmtpHost();

} // namespace drav
