#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace drav {

class Connection;
class OlderSource;

// The tables an older database of the program gives, in the order they are counted and copied.
const QStringList &olderTables();

// One line of the count grid: the table and its rows in the older database (nothing when it lacks the table).
struct OlderTableCount {
    QString table;
    std::optional<int> rows;
};
QList<OlderTableCount> countOlderTables(OlderSource &source);

// What an import did.
struct OlderImportResult {
    // "Field NAME not found in SQL data for table TABLE" for each older column this database lacks (its
    // values are left behind).
    QStringList notices;
    int rows = 0;
    QStringList usersToReset; // the imported users, who choose a new password at their next log-on
};

// Fills a blank database (no bill) from an older one: every table of the list is emptied and filled with the
// older rows, all in one transaction, so a refused row leaves the database as it was. Columns match by name;
// a NULL leaves the column to its default; text loses its outer blanks; numbers keep three decimals (halves
// away from zero); dates keep their seconds, and a text that is no date is left out. Passwords are kept only
// as hashes, and the secret settings are not taken over.
class OlderImport {
public:
    OlderImport(Connection &main, OlderSource &source);
    // Told " Importing TABLE" as each table starts and " Importing TABLE i   of n" every 20 rows.
    void setProgress(std::function<void(const QString &)> progress) { m_progress = std::move(progress); }
    // Throws AppError with the message to show: a database holding a bill, an older database that lacks a
    // table of the list, or a refused row (named with its table, number and the database's text).
    OlderImportResult run();

private:
    void importTable(const QString &table, OlderImportResult &result);

    Connection &m_main;
    OlderSource &m_source;
    std::function<void(const QString &)> m_progress;
};

// The users an import marked: each chooses a new password at the next log-on.
bool passwordResetDue(Connection &conn, const QString &userName);
// Clears the mark once the user has chosen a new password.
void clearPasswordReset(Connection &conn, const QString &userName);

} // namespace drav
