#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A reckoning of a shop's stock and books of its own, kept beside the program while a run works through the
// program's saves: from what each operation asked for, by the shop's rules of double entry and stock, never
// from what the program stored. The program's figures must equal it after every operation.
namespace drav::test::model {

// What a line moves: an item's batch by a quantity, at a rate (an adjustment's issue by a quantity below
// zero). A purchase's line that came on a challan names it and moves no stock: the challan brought the goods
// in.
struct Line {
    QString icode;
    QString batch;
    double qty = 0;
    double rate = 0;
    QString challan;
    QString order;  // a purchase's line against a purchase order
    QString indent; // an indoor issue's line against an indent
    double amount() const;
};

enum class Kind { Sale, SaleReturn, Purchase, PurchaseReturn, Challan, Adjustment, Refund };

// The transaction code of a kind: "SA", "SR", "PU", "PR", "PC", "SZ", "ST".
QString tcOf(Kind kind);

struct Bill {
    Kind kind = Kind::Sale;
    QString no;
    QDateTime date;
    QString party;
    bool cash = false;
    QList<Line> lines;
    double discount = 0;    // taken off the items on a sale
    double charges = 0;     // a sale's freight head, added to the net and posted to its own ledger
    double partPayment = 0; // a credit sale's
    QString partPaidInto;   // the ledger the part payment went into: CASH, BANK or CCARD
    QString ownReceipt;     // the receipt that carries the part payment; empty when the voucher does
    QString counterPatient; // a credit sale's counter patient, who pays at the counter
    QStringList challans;   // a purchase's: the challans it took over
    QString takenBy;        // a challan's: the purchase that took it over
    QString against;        // a refund's or a sale return's: the sale bill it gives back goods of
    bool closed = false;    // a credit sale whose day Close Data closed: its row and books stay, to be paid
    bool running = false;   // a cash sale the counter keeps open
    bool counterSaved = false; // saved again by the counter, whose save writes no total quantity
    bool cancelled = false;
    QString patno; // an indoor issue's or return's admitted patient

    double items() const;
    double net() const;
    double quantity() const;
    // +1 for what comes into stock, -1 for what goes out.
    int stockSign() const;
    QString key() const { return tcOf(kind) + QLatin1Char('/') + no; }
};

// A receipt against a bill: the bill's own or the counter's (a number of the receipt series), or a balance
// payment (a voucher code of its own series).
struct Receipt {
    QString rectno;
    QString billNo;
    QString party;
    double amount = 0;
    QString paidInto; // CASH, BANK or CCARD
    QDateTime date;
    bool cancelled = false;
    bool balancePayment = false;
    bool counter = false; // the counter's: no bill receipt's date is judged against it
};

// A voucher of two lines: a journal, a cash or bank voucher, a debit or credit note (its own number beside
// its code).
struct Journal {
    QString tc;
    QString vcode;
    QString number;
    QString debit;
    QString credit;
    double amount = 0;
};

// A purchase order ("PE") of items at rates, or an indent ("SO") of quantities; neither moves stock or money.
struct Order {
    QString tc;
    QString no;
    QString party;
    double qty = 0;
    double amount = 0;
    bool cancelled = false;
    QString patno;               // an indent's admitted patient
    QMap<QString, double> items; // the quantity of each item
    QMap<QString, double> rates;
};

// The shop's figures: ledger balances (debit positive) by code, stock by item and by item and batch, and the
// documents that stand.
class Shop {
public:
    QMap<QString, double> ledgers;
    QMap<QString, double> items;
    QMap<QString, double> batches; // "ICODE/BATCH"
    QMap<QString, Bill> bills;     // by key, deleted bills gone
    QMap<QString, Receipt> receipts;
    QMap<QString, Journal> journals; // by "TC/VCODE"
    QMap<QString, Order> orders;     // by "TC/NO"
    // Every number each series gave a document that was saved (a deleted one's too), in the order given.
    QMap<QString, QStringList> issued;

    static QString batchKey(const QString &icode, const QString &batch);
    double batchStock(const QString &icode, const QString &batch) const;

    // Whether putting `after` in the place of `before` (either may be none) leaves every batch at or above
    // zero.
    bool stockHolds(const Bill *before, const Bill *after) const;

    // A bill saved new, saved again, cancelled, deleted.
    void add(const Bill &bill);
    void edit(const Bill &before, const Bill &after);
    void cancel(const QString &key);
    void remove(const QString &key);
    // Close Data up to `cutoff`: the bills dated before it go, but for credit sales, which stay closed;
    // stock and ledgers stay as they were.
    void closeUpTo(const QDateTime &cutoff);
    // A purchase saved new over the challans it takes; the challans a purchase took, pending again.
    void takeOver(const Bill &purchase);
    void release(const Bill &purchase);

    // What a credit sale is still owed by its customer: its net less its part payment and the live
    // receipts taken against it since.
    double owed(const Bill &bill) const;
    // Whether another document took the bill over: a challan a purchase took, a sale a live refund or sale
    // return went against. Such a bill stands as it is.
    bool takenOver(const Bill &bill) const;
    // What of a sale bill's item and batch is still open to a refund: sold less given back by live refunds
    // and sale returns against it.
    double openToRefund(const Bill &sale, const QString &icode, const QString &batch) const;
    // What of a purchase order's item no standing purchase has received yet (of an indent's: what no
    // standing indoor issue drew on it); and whether one received some. A credit sale Close Data closed has
    // lost its item rows: what it drew on an indent, and what it issued to a patient, count no more.
    double pending(const Order &order, const QString &icode) const;
    bool received(const Order &order) const;
    // What an admitted patient still holds of an item's batch: issued less given back.
    double held(const QString &patno, const QString &icode, const QString &batch) const;
    // Whether a receipt made at `date` comes too late: a live receipt of a bill is dated more than five
    // minutes after it.
    bool laterReceiptThan(const QDateTime &date) const;

    // A receipt taken and cancelled; a journal voucher posted and deleted.
    void receive(const Receipt &receipt);
    void cancelReceipt(const QString &rectno);
    void post(const Journal &journal);
    void removeJournal(const QString &key);

    // The debit total of the bill's own voucher: its net, and on a sale the part payment its voucher carries.
    static double voucherDebits(const Bill &bill);

private:
    void moveStock(const Bill &bill, int sign);
    void postBill(const Bill &bill, int sign);
    void postCash(const Bill &bill, int sign);
    void book(const QString &ledger, double amount);
};

// The ledgers the run's documents post to.
inline const QString kCash = QStringLiteral("CASH");
inline const QString kSales = QStringLiteral("SALES");
inline const QString kPurchases = QStringLiteral("PURCH");
inline const QString kFreight = QStringLiteral("FRT");

} // namespace drav::test::model
