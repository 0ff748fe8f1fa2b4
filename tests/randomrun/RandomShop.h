#pragma once

#include "ShopModel.h"
#include "accounts/receipts/BillPayments.h"
#include "billing/salebill/SaleBillDraft.h"
#include "core/db/DbKind.h"
#include "purchase/save/PurchaseBillSave.h"

#include <QDateTime>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace drav {
class Connection;
} // namespace drav

namespace drav::test {

// A shop worked by two PCs at once through the program's own saves, deletions, cancellations, take-overs
// and receipts, each action drawn from the program's own list of document actions and checked against the
// independent reckoning of `model::Shop` as soon as it is done: the action's outcome (done, or refused
// where the shop's rules refuse it), every ledger's kept balance and its voucher lines, every item's and
// batch's stock as kept and as the stock rule reads it, what a bill has received, every challan taken over,
// every voucher's balance and every series' numbers. The PCs take turns by the seed; on a server the money
// and take-over actions are also run by both at the same moment, each on a thread of its own. The same seed
// gives the same run, apart from which of two PCs at once comes first.
class RandomShop {
public:
    // The PCs: two connections to one database; `spec` opens the threads' own.
    RandomShop(Connection &first, Connection &second, const ConnectionSpec &spec, const QString &home,
               quint32 seed);
    ~RandomShop();
    RandomShop(const RandomShop &) = delete;
    RandomShop &operator=(const RandomShop &) = delete;

    // The items, ledgers, counters, patients and settings of a new shop; the first day's purchase and cash
    // voucher series are used up already, so its vouchers go on in the XX series.
    void open();
    // One random action and its checks: what disagrees, empty when all agreed.
    QStringList step();
    // Every bill, receipt and document count against the model, at the end of a run.
    QStringList finalChecks();

    // The last actions, newest last, for a failure's report.
    const QStringList &trail() const { return m_trail; }
    int operations() const { return m_done; }
    // The program's document actions the run works, and those it worked so far (done or refused).
    QStringList driven() const { return m_drivers.keys(); }
    const QSet<QString> &worked() const { return m_worked; }

private:
    using Driver = std::function<std::optional<QStringList>()>;
    struct Drive {
        int share = 0; // of a hundred draws
        Driver run;
    };
    void addDrivers();
    void addDocumentDrivers();
    void addStockDrivers();

    QList<model::Line> purchaseLines();
    QList<model::Line> saleLines(const model::Bill *replacing);
    QList<model::Line> returnLines();
    // A bill of the kinds, standing or (not `liveOnly`) cancelled too, for which `also` holds; a credit sale
    // closed by Close Data only when `closedToo` (it is still paid).
    std::optional<QString> pick(const QList<model::Kind> &kinds, bool liveOnly,
                                const std::function<bool(const model::Bill &)> &also = {},
                                bool closedToo = false);
    model::Bill fresh(model::Kind kind);
    std::optional<QStringList> newSale();
    std::optional<QStringList> saleReturn();
    std::optional<QStringList> editSale(model::Kind kind);
    std::optional<QStringList> editPurchase(model::Kind kind);
    std::optional<QStringList> cancelOrDelete(model::Kind kind, bool deleting);

    PurchaseBillDraft purchaseDraft(const model::Bill &bill, bool isNew);
    QStringList savePurchase(model::Bill bill, bool isNew);
    QStringList purchaseSaved(model::Bill bill, bool isNew, const PurchaseBillDraft &d,
                              const PurchaseSaveResult &r, bool expected);
    std::optional<ReceiptEntry> receiptEntry(const model::Bill &bill, double paid, const QDateTime &when,
                                             const char *mode);
    SaleBillDraft saleDraft(const model::Bill &bill, bool isNew);
    QStringList saveSale(model::Bill bill, bool isNew);
    std::optional<QStringList> counterBill();
    QStringList cancel(const QString &key);
    QStringList remove(const QString &key);
    std::optional<QStringList> takeReceipt();
    std::optional<QStringList> cancelReceipt();
    // Journals, cash and bank vouchers, debit and credit notes.
    void addVoucherDrivers();
    std::optional<QStringList> postVoucher(TxCode tc);
    std::optional<QStringList> deleteVoucher(TxCode tc);
    std::optional<QStringList> balancePayment();
    std::optional<QStringList> cancelBalancePayment();

    // Challans and the purchases that take them over; counter patients' receipts.
    std::optional<QStringList> newChallan();
    std::optional<QStringList> editChallan();
    std::optional<QStringList> deleteChallan();
    std::optional<QStringList> cancelChallan();
    std::optional<QStringList> takeOverChallan();
    QStringList saveChallanDraft(model::Bill bill, bool isNew);
    model::Bill takingOver(const model::Bill &challan);
    std::optional<QStringList> counterReceipt();
    QStringList counterReceiptOn(const model::Bill &bill, double amount, const QString &mode);
    std::optional<QString> owingBill(bool counterOnly);

    // Stock adjustments.
    QList<model::Line> adjustmentLines();
    QStringList saveAdjustment(model::Bill bill, bool isNew);
    std::optional<QStringList> removeAdjustment(bool cancelling);

    // Refunds of what cash sales sold.
    void addRefundDrivers();
    std::optional<QStringList> newRefund();
    std::optional<QStringList> editRefund();
    std::optional<QStringList> returnAgainstSale();
    std::optional<QStringList> cancelRefund();
    std::optional<QStringList> removeForGood(model::Kind kind);

    // Purchase orders and indents.
    void addOrderDrivers();
    std::optional<QStringList> saveOrder(bool isNew);
    std::optional<QStringList> takeOverOrder();
    std::optional<QStringList> saveIndent();
    std::optional<QStringList> cancelIndent();
    QStringList compareOrders();

    // Issues to admitted patients, of what the shop holds or against their indents, and their returns, on
    // the hospital's database beside the shop's.
    void addIndoorDrivers();
    void openHospital();
    void closeHospital();
    std::optional<QStringList> indoorIssue(bool takingOver);
    std::optional<QStringList> indoorReturn();
    QStringList saveIndoor(model::Bill bill);
    QStringList compareHeld();

    // Close Data up to the day before the clock's; the year closed on that day into a new database.
    std::optional<QStringList> closeDays();
    std::optional<QStringList> closeYear();

    // Both PCs at the same moment, each on its own thread and connection.
    std::optional<QStringList> receiptsAtOnce();
    std::optional<QStringList> takeOverAtOnce();
    void together(const std::function<void(Connection &)> &first,
                  const std::function<void(Connection &)> &second);

    // Program against model, after each action.
    QStringList compareFigures();
    QStringList compareFiguresOn(Connection &c);
    QStringList compareBill(const QString &key);
    QStringList compareReceipt(const QString &rectno);
    QStringList compareTakenOver();
    QStringList compareVouchers();
    QStringList compareReceived();
    QStringList compareSeries();

    QString outcomeText(bool done, const QStringList &notices) const;
    double amount(double low, double high);
    QDateTime tick();
    Connection &conn() { return *m_pcs[m_pc]; }
    QString pcName() const { return QStringLiteral("PC%1 ").arg(m_pc + 1); }
    void issue(const QString &series, const QString &number) { m_shop.issued[series] << number; }

    std::array<Connection *, 2> m_pcs;
    ConnectionSpec m_spec;
    QString m_home; // where a new year's SQLite file goes
    int m_pc = 0;
    QRandomGenerator m_rnd;
    model::Shop m_shop;
    QDateTime m_clock;
    QStringList m_trail;
    QString m_touched; // the bill or receipt the last action changed
    int m_done = 0;
    bool m_billByBill = false;
    QDate m_closedUpTo;             // the last day Close Data closed
    QDate m_yearClosed;             // the last day a year closing closed
    QMap<QString, Drive> m_drivers; // by the action's name in the program's list
    QSet<QString> m_worked;
    QString m_hospitalDb; // the hospital's server database to drop; empty for a file
};

// The shop's items and the batches they come in, its customers and suppliers, and the counter patients its
// counter bills are made out to.
inline const QStringList kItems{QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3"),
                                QStringLiteral("I4")};
inline const QStringList kBatches{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};
inline const QStringList kCustomers{QStringLiteral("CUS1"), QStringLiteral("CUS2"), QStringLiteral("CUS3")};
inline const QStringList kSuppliers{QStringLiteral("SUP1"), QStringLiteral("SUP2")};
inline const QStringList kCounterPatients{QStringLiteral("P00001"), QStringLiteral("P00002")};

} // namespace drav::test
