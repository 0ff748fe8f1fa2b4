#pragma once

#include <QString>
#include <exception>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace drav {

// The program's own error numbers.
enum ErrorNumber : int {
    ErrGeneral = 1122,    // refused statement, failed action statement, failed row write, blank counter
    ErrVoucher = 1024,    // voucher checks
    ErrCollection = 1025, // collection tests that fail for another reason than a missing item
    ErrExhausted = 111,   // a document kind's numbers are used up
};

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// The same record for a compiler whose library lacks std::source_location (the clang of the fuzz build).
struct SourceLocation {
    static constexpr SourceLocation current(const char *file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE(),
                                            const char *function = __builtin_FUNCTION()) noexcept
    {
        SourceLocation l;
        l.m_file = file;
        l.m_line = line;
        l.m_function = function;
        return l;
    }
    constexpr const char *file_name() const noexcept { return m_file; }
    constexpr unsigned line() const noexcept { return m_line; }
    constexpr unsigned column() const noexcept { return 0; }
    constexpr const char *function_name() const noexcept { return m_function; }

private:
    const char *m_file = "";
    unsigned m_line = 0;
    const char *m_function = "";
};
#endif

// A failure of the program, carrying its number, the message shown to the user and the place in the source
// that raised it (for the developer reading a log; never shown).
class AppError : public std::exception {
public:
    AppError(int number, QString message, SourceLocation where = SourceLocation::current());
    int number() const { return m_number; }
    const QString &message() const { return m_message; }
    const SourceLocation &where() const { return m_where; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    int m_number;
    SourceLocation m_where;
    QString m_message;
    QByteArray m_utf8;
};

// Why a statement failed, where the program can say it plainly instead of the driver's text.
enum class DbFailure {
    Statement,   // the statement itself was refused: the driver's text says why
    Unreachable, // the server could not be reached: the connection was lost, or could not be opened again
    DiskFull,    // the database file's disk (or its size limit) is full
    Busy,        // another connection kept the database's write lock longer than the busy timeout
    Conflict, // the server ended the transaction to let another through (a deadlock, a serialization failure)
};

// The database's message without the values it echoes back (PostgreSQL's "DETAIL: Key (code)=(...)", the
// "LINE 1: EXECUTE qpsqlpstmt_7 ('...')" of a bound statement, a refused value quoted after a colon): what
// failed and its error code stay, the values go. Every DbError's message has been through it.
QString withoutEchoedValues(const QString &text);

// A statement the database refused; the message is the driver's text, or the plain words of its failure.
class DbError : public AppError {
public:
    DbError(QString message, QString sql, QString nativeCode = {},
            SourceLocation where = SourceLocation::current());
    DbError(DbFailure failure, QString message, QString sql, QString nativeCode = {},
            SourceLocation where = SourceLocation::current());
    const QString &sql() const { return m_sql; }
    const QString &nativeCode() const { return m_nativeCode; }
    DbFailure failure() const { return m_failure; }

private:
    QString m_sql;
    QString m_nativeCode;
    DbFailure m_failure = DbFailure::Statement;
};

// The failure of a database that was lost, full or busy; nothing for any other error (a refused statement,
// the program's own failure).
DbFailure dbFailureOf(const std::exception &e);
// What the program says in place of the server's text when the server ended a transaction in a conflict
// with another's (DbFailure::Conflict).
QString conflictText();
// What a save tells when the database failed under it that way: what happened, that nothing was saved and
// what to do. Empty for any other error, whose save says it in its own words.
QString unsavedText(const std::exception &e);

} // namespace drav
