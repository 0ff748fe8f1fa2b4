#pragma once

#include <QString>
#include <exception>

namespace drav {

// The program's own error numbers.
enum ErrorNumber : int {
    ErrGeneral = 1122,    // refused statement, failed action statement, failed row write, blank counter
    ErrVoucher = 1024,    // voucher checks
    ErrCollection = 1025, // collection tests that fail for another reason than a missing item
    ErrExhausted = 111,   // a document kind's numbers are used up
};

// A failure of the program, carrying its number and the message shown to the user.
class AppError : public std::exception {
public:
    AppError(int number, QString message);
    int number() const { return m_number; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    int m_number;
    QString m_message;
    QByteArray m_utf8;
};

// A statement the database refused; the message is the driver's text.
class DbError : public AppError {
public:
    DbError(QString message, QString sql, QString nativeCode = {});
    const QString &sql() const { return m_sql; }
    const QString &nativeCode() const { return m_nativeCode; }

private:
    QString m_sql;
    QString m_nativeCode;
};

} // namespace drav
