#pragma once

#include "billing/hospital/LinkedBooksLines.h"
#include "core/Outcome.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// How a voucher goes into the accounting product's year tables.
struct OrvikPostOptions {
    int mode = 1; // 1 new; 2 or 3 must exist; 4 head only when missing; other: no check, no head
    bool withZeroLines = false; // write lines of amount 0 too
    bool document = false;      // the approval (document) tables instead of the main ones
    bool fixedYear = false;     // the year is yearIndex and the voucher is dated 01/01/2001
    int yearIndex = 0;
    bool keepRows = false; // the link number is the voucher code and earlier rows stay
    QString userCode;      // blank: the logged-in user
};

// How a voucher goes into the Brimlow year tables of the main database.
struct YearPostOptions {
    int mode = 1;
    QStringList extraColumns; // "column`value"; the column must be one the links know
    QString ledgerTable = QStringLiteral("CLIENT");
    bool withZeroLines = false;
    QString userName;       // blank: the logged-in user
    bool fixedYear = false; // the year is yearIndex and the voucher is dated 01/01/1900
    int yearIndex = 0;
    bool keepRows = false;
};

// A voucher that a posting wrote new into the Brimlow year tables of the main database: its link number (no
// line of those tables carried it before), its tables, and whether its head was written with it.
struct NewYearVoucher {
    QString linkNo;
    QString lineTable;
    QString headTable;
    bool headWritten = false;
};

// Takes such a voucher out again (its lines, and its head when the posting wrote it) inside the caller's
// transaction on `conn`: the undoing of a posting whose counterpart elsewhere did not land.
void removeNewYearVoucher(Connection &conn, const NewYearVoucher &voucher);

// One money document of a hospital patient: a receipt, a refund, a credit note or a debit note.
struct HospMoneyDoc {
    int mode = 1;
    QString linkNo;
    int category = 0; // 0 receipt, 1 refund, 2 credit note, 3 debit note
    QString payMode;  // "C" cash, "B"/"D" bank, "R" card, "E" e-wallet
    double amount = 0;
    QString receiptNo;
    QDateTime date;
    QString patientNo;
    QString billNo;
    QString description;
    QString bankName;
    QString chequeNo;
    QDateTime chequeDate;
    QString departmentCode;
    QString userName;
    int subKind = 0;  // 14: a debit note against the bank
    QString cardBank; // filled in from the receipt when blank
    bool keepRows = false;
};

// The ledgers a hospital posting chose, for the caller and for tests.
struct HospPostingLedgers {
    QString tc;
    QString patientLedger;
    QString counterLedger;
};

// Writes and cancels vouchers in the linked accounting books. The accounting product's year tables, its
// ledgers and the hospital tables are reached on the books connection (the hospital connection); the
// Brimlow year tables are in the main database. Every posting and cancellation is all or nothing: it runs
// in one transaction (a savepoint inside the caller's). Each answers an outcome, done when it was written,
// whose messages the caller's form shows (a financial year counted from April because the start month
// setting names no month, once for each voucher); failures are raised.
class LinkedBooksPoster {
public:
    explicit LinkedBooksPoster(Connection &books);

    // The accounting product's login code written as the creating user (empty when the log-on did not
    // register there).
    void setOrvikLoginCode(const QString &code) { m_orvikLogin = code; }

    // Checks the voucher as a whole, then writes its head, lines and references under the link number.
    // Any failure raises 1122 "Unable to do entry in orvik Accounts (creavoucherZUORVIK)" with the cause.
    [[nodiscard]] Outcome postOrvikVoucher(const QString &linkNo, BookLines lines,
                                           const OrvikLedgerMap &ledgers,
                                           const OrvikPostOptions &options = {});
    // Zeroes the voucher's amounts and marks its heads "C" in the eight tables of its year. A blank code is
    // refused with "Cannot delete the blank voucher code " and nothing changes.
    [[nodiscard]] Outcome cancelOrvikVoucher(const QString &code, const QDateTime &date);

    // Writes a voucher into "Accounts"/"AccountsMast" of its year on the shared connection. Lines whose
    // active statuses differ are refused with "Voucher not saved (ALL ENTRIES DONT HAVE SAME ACTIVE STATUS) "
    // and nothing is written. Failures raise 1122 "Error in Voucher Posting ..."; lines that share no date or
    // transaction code are listed in it.
    [[nodiscard]] Outcome postYearVoucher(const QString &linkNo, BookLines lines,
                                          const YearPostOptions &options = {});

    // A hospital money document into the linked books (sylinkbrimlow), then into the accounting product's
    // ledgers (syslinkorvik); the outcome carries the messages of both postings. Failures raise 1122 "Unable
    // to do entry in Accounts ...".
    [[nodiscard]] Outcome entryToAccounts(HospMoneyDoc &doc);
    [[nodiscard]] Outcome entryToAccountsForOrvik(HospMoneyDoc &doc);

    // The ledgers the last posting of each kind chose.
    const HospPostingLedgers &lastBrimlowLedgers() const { return m_lastBrimlow; }
    const HospPostingLedgers &lastOrvikLedgers() const { return m_lastOrvik; }
    // The voucher the last posting into the Brimlow year tables wrote new (mode 1), if it wrote one.
    const std::optional<NewYearVoucher> &lastNewYearVoucher() const { return m_lastNewYearVoucher; }

    // The ledger map of the accounting product (its first orvik_ledgerforzu row).
    OrvikLedgerMap readLedgerMap();

private:
    void insertOrvikHead(const QString &table, const QString &linkNo, const QDateTime &vdate,
                         const QString &tc, const QString &userCode, const QString &approved);

    Connection &m_books;
    QString m_orvikLogin;
    HospPostingLedgers m_lastBrimlow;
    HospPostingLedgers m_lastOrvik;
    std::optional<NewYearVoucher> m_lastNewYearVoucher;
};

// Lets the user pick a company of the accounting product, starting from the code given (a stored code is
// taken without showing the list), on the connection (the shared one when none). Empty when none is chosen.
OrvikCompany pickCompanyCode(const QString &code, Connection *conn = nullptr);

// The two lines of a cash sale bill in the accounting product: the debit ledger against the credit ledger
// for the bill's net amount, transaction code "SC".
BookLines cashSaleLines(const QString &billNo, const QDateTime &date, double amount, const QString &patientNo,
                        const QString &debitLedger, const QString &creditLedger);

} // namespace drav
