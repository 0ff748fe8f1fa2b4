#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace drav {

class Connection;

// One row of a day book (cash or bank): an opening row, a voucher row or a closing row of a day.
enum class BookRowKind { Opening, Voucher, Closing };
struct BookRow {
    int sno = 0;
    BookRowKind kind = BookRowKind::Voucher;
    QDate bdate;
    QString vcode;
    QString wtype;                 // particulars, lines joined with CR LF
    QString chqno;                 // bank book: the cheque numbers, each followed by CR LF
    QDate chqdt;                   // bank book: the date of the last contra cheque; invalid when none
    std::optional<double> balance; // the running balance after the row, debit positive
    std::optional<double> debit;   // the payment side: what lowers the balance
    std::optional<double> credit;  // the receipt side: what raises it
};

// Who asks for a day book: the ledger, the range (the to day counts to its end) and whether the balances
// stand as brought and carried forward amounts on the receipt and payment sides.
struct DayBookQuery {
    QString ledger;
    QDate from;
    QDate to;
    bool broughtForward = false;
    bool balanceInText = false; // cash book without a balance column: the balance goes into the text
    bool narration = false;     // bank book: cheques, drawee banks and narrations in the particulars
    bool saleDetails = false;   // bank book, with the narrations: the items of the bills as well
    QString billLabel = QStringLiteral("Invoice No");
};

// The cash book: per day an opening row, one row per voucher that moves the ledger (its net amount) and
// a closing row. The first opening is the ledger's balance through the day before the first voucher's day;
// each later opening is the previous closing. Empty when no voucher of the ledger lies in the range. Beside
// the rows, a message for each line of the ledger that is neither debit nor credit (it moves nothing).
struct CashBook {
    QList<BookRow> rows;
    QList<Notice> notices;
};
CashBook buildCashBook(const DayBookQuery &query, Connection *conn = nullptr);

// The bank book: one row per line of the bank ledger, with the contra ledgers as particulars; each day
// opens and closes with the ledger's balance at that point. Empty when the ledger has no line in the range.
QList<BookRow> buildBankBook(const DayBookQuery &query, Connection *conn = nullptr);

// One item line of a bill, as the books write it into the particulars.
struct BookBillItem {
    QString name;
    double qty = 0;
    double rate = 0;
    double amt = 0;
};
// A bill the books list the items of: its number and transaction code together.
struct BookBill {
    QString billNo;
    QString tc;
};
// The item lines of bills by bookBillKey(number, code).
using BookBillItems = QHash<QString, QList<BookBillItem>>;
// The key of a bill's items: the number and the code right-trimmed, both in capitals, since the
// codes compare ignoring case.
QString bookBillKey(const QString &billNo, const QString &tc);

// The bills and their ledgers' kinds belong to billing, which sits above the books: it hands these in at
// start. Until then the books show no items.
struct BookBillDoor {
    // The item lines of each of the bills, each bill's in its order, read together; a bill without item
    // rows may be left out.
    using ItemsOfBills = std::function<BookBillItems(const QList<BookBill> &bills, Connection &conn)>;
    // The item lines of one bill, in the bill's order: a door of this kind is asked once per bill.
    using ItemsOfBill =
        std::function<QList<BookBillItem>(const QString &billNo, const QString &tc, Connection &conn)>;
    using TradingGroup = std::function<bool(const QString &group)>;

    BookBillDoor() = default;
    BookBillDoor(ItemsOfBills items, TradingGroup tradingGroup);
    BookBillDoor(ItemsOfBill items, TradingGroup tradingGroup);

    ItemsOfBills items;
    // Whether the ledger group is a trading one (sale, purchase, their returns, challans).
    TradingGroup tradingGroup;
};
void setBookBillDoor(BookBillDoor door);

// One line of the journal book.
struct JournalRow {
    int sno = 0;
    QDateTime vdate;
    QString vcode;
    QString wtype; // the ledger's name, CR LF, the narration
    std::optional<double> debit;
    std::optional<double> credit;
};
// The lines of the range ordered by date and voucher: journal vouchers only, or every voucher. With the
// sales shown, a line of a trading ledger lists the items of its bill after the narration.
QList<JournalRow> buildJournalBook(const QDate &from, const QDate &to, bool allVouchers,
                                   bool showSales = false, Connection *conn = nullptr);

// The daily collection report as text lines: the cash ("CR") and bank ("BR") receipts of the range, a
// heading per calendar day with the day's subtotal, and a grand total.
QStringList dailyCollectionLines(const QDate &from, const QDate &to, Connection *conn = nullptr);

} // namespace drav

// The rows hold nothing that points into themselves: a growing book moves them by their bytes, in place where
// it can, rather than holding the old rows and their copies at once.
Q_DECLARE_TYPEINFO(drav::BookRow, Q_RELOCATABLE_TYPE);
