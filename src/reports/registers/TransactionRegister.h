#pragma once

#include "reports/registers/RegisterCore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <optional>

namespace drav {

class Connection;

// ---- The transaction register: the bill items of one transaction code, grouped by an order ----

enum class TxRegisterStatus { All, Marked, Unmarked };

// The orders the register offers, in the order of its list; "DEPARTMENT WISE" has no rule of its own and
// lists every row under one group, as any other text would.
const QStringList &txRegisterOrders();
// The window title of a transaction code ("Sale Register" for "SA"), empty for an unknown code.
QString txRegisterTitle(const QString &tc);
// The codes a register may be opened for.
const QStringList &txRegisterCodes();

struct TxRegisterOptions {
    QString tc = QStringLiteral("SA");
    QString order = QStringLiteral("DATE WISE"); // as the list shows it
    bool byBill = false;                         // a bill-number range instead of the dates
    QDate from;
    QDate to;
    QString fromBill;
    QString toBill;
    bool allItems = false;
    QString fromItem;
    QString toItem;
    bool allParties = false;
    QString fromParty;
    QString toParty;
    TxRegisterStatus status = TxRegisterStatus::All;
    bool includeReturns = false; // sale register only: returns and refunds, negative
    bool summary = false;        // group rows only
    bool purchaseRate = false;   // the average purchase rate of the item's batch is worked out
};

// The register's 28 columns; the screen and the print read them by these numbers.
namespace txcol {
enum : int {
    Date = 0,
    BillNo = 1,
    ItemName = 2,
    PartyName = 3,
    Qty = 4,
    Rate = 5,
    Amount = 6,
    ItemCode = 7,
    PartyCode = 8,
    GroupName = 9,
    Unit = 10,
    Discount = 11,
    AddPercent = 12,
    Batch = 13,
    Qty2 = 14,
    Expiry = 15,
    PurchaseBillNo = 16,
    BasicAmount = 17,
    Area = 18,
    Tc = 19,
    GroupCode = 20,
    Kind = 21,
    Key1 = 22,
    Key2 = 23,
    InvoiceAmount = 24,
    PurchaseRate = 25,
    PurchaseValue = 26,
    User = 27,
    Count = 28,
};
}
static_assert(txcol::Count <= 32, "a row marks its filled columns in 32 bits");

enum class TxRowKind : quint8 { Head, Detail, Total };

// The text columns a row keeps, as numbers into TxRegisterResult::texts.
namespace txtext {
enum : int {
    BillNo,
    ItemName,
    PartyName,
    ItemCode,
    PartyCode,
    Unit,
    Batch,
    PurchaseBillNo,
    Tc,
    GroupCode,
    User,
    Count,
};
}

// One row of the register, kept small: a year's register holds a row per bill item, so texts are numbers
// into the result's table of texts (each distinct text kept once) and amounts are plain numbers. A head or
// total row takes its caption, keys and totals from its group. Read a column through
// TxRegisterResult::cell: text, a double for numbers, a QDate for dates, an invalid value for an empty cell.
struct TxRegisterRow {
    quint32 filled = 0; // a bit per column that holds a value; the others are empty cells
    qint32 group = -1;  // the row's group in TxRegisterResult::groups
    TxRowKind kind = TxRowKind::Detail;
    std::array<qint32, txtext::Count> text{};
    QDate date;
    QDate expiry; // a missing expiry stays empty
    double qty = 0;
    double rate = 0;
    double amount = 0;
    double discount = 0;
    double qty2 = 0;
    double basicAmount = 0;
    double invoiceAmount = 0;
    double purchaseRate = 0; // rounded to the paisa; the purchase value is this times the quantity

    bool has(int column) const { return (filled >> column) & 1u; }
};

// A run of rows under one head: its caption, the two keys of its order and its totals.
struct TxRegisterGroup {
    QString caption;
    QVariant key1;
    QVariant key2;
    double qty = 0;
    double amount = 0;
    double qty2 = 0;
    double purchaseValue = 0;
    double invoice = 0;
};

struct TxRegisterResult {
    TxRegisterOptions options; // what the Show ran with; the print uses it
    QVector<TxRegisterRow> rows;
    QVector<TxRegisterGroup> groups;
    QStringList texts; // the rows' texts, each once
    QString rangeCaption;
    QString itemCaption;
    QString partyCaption;
    QString statusCaption;
    QString headTemplate1;
    QString headTemplate2;
    double amount = 0;  // grand amount
    double qty = 0;     // grand quantity
    double invoice = 0; // each bill's invoice amount once, summed over the groups

    // The value of one of the 28 columns of a row of this result.
    QVariant cell(const TxRegisterRow &row, int column) const;
};

// The screen's headings of the 28 columns (the batch and second-quantity captions from the settings).
QStringList txRegisterHeadings();

// Runs the register: a head row per group, its item rows (not in the summary) and its total row (in the
// summary the totals stand in the head row). Every value is bound; the code is checked. Rows of one bill are
// told apart by bill number and code, so a return numbered like a sale is its own bill and group.
TxRegisterResult runTxRegister(const TxRegisterOptions &options, Connection *conn = nullptr);

// ---- Saved print columns, per transaction code and order (table SalergGrid) ----

struct TxRegisterColumns {
    std::array<double, txcol::Count> printWidth{};  // characters; 0 leaves the column out of print
    std::array<double, txcol::Count> screenWidth{}; // twips, as saved
};

// The print widths of a code and order; the defaults are written first when none are saved.
TxRegisterColumns loadTxRegisterColumns(const QString &tc, const QString &order, Connection *conn = nullptr);
// Replaces the saved columns of the code and order in one transaction; a failure keeps the previous rows.
void saveTxRegisterColumns(const QString &tc, const QString &order, const TxRegisterColumns &columns,
                           Connection *conn = nullptr);
// Puts the defaults back in place of the saved columns (one transaction) and gives them.
TxRegisterColumns resetTxRegisterColumns(const QString &tc, const QString &order, Connection *conn = nullptr);
// Whether the column is offered in the column chooser (columns 18 to 23 never are).
bool txColumnChoosable(int column);

// ---- Print ----

struct TxRegisterPrint {
    TxRegisterColumns columns;
    bool totalsOnly = false; // "Print Summary only": sum-only columns
    bool wrap = true;
    bool letterFormat = false;
    bool amountInWords = false;
};

// The printed register made from the rows of the result: the item rows, or the group rows of a summary.
RegisterReport txRegisterReport(const TxRegisterResult &result, const TxRegisterPrint &print,
                                Connection *conn = nullptr);

} // namespace drav
