#pragma once

#include "ShopModel.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <optional>

namespace drav {
class Connection;
} // namespace drav

namespace drav::test {

// A shop worked by a run of random operations through the program's own saves, deletions and
// cancellations (purchases and their returns, sales and their returns, edits, receipts, journal vouchers),
// each checked against the independent reckoning of `model::Shop` as soon as it is done: the operation's
// outcome (saved, or refused where the shop's rules refuse it), every ledger's kept balance and its voucher
// lines, every item's and batch's stock as kept and as the stock rule reads it, and the bill the operation
// touched. The same seed gives the same run.
class RandomShop {
public:
    RandomShop(Connection &conn, quint32 seed);

    // The items, ledgers, counters and settings of a new shop; the first day's purchase and cash voucher
    // series are used up already, so its vouchers go on in the XX series.
    void open();
    // One random operation and its checks: what disagrees, empty when all agreed.
    QStringList step();
    // Every bill, receipt and document count against the model, at the end of a run.
    QStringList finalChecks();

    // The last operations, newest last, for a failure's report.
    const QStringList &trail() const { return m_trail; }
    int operations() const { return m_done; }

private:
    enum class Op {
        Purchase,
        PurchaseReturn,
        PurchaseEdit,
        PurchaseCancel,
        PurchaseDelete,
        Sale,
        SaleReturn,
        SaleEdit,
        SaleCancel,
        SaleDelete,
        Receipt,
        ReceiptCancel,
        Journal,
        JournalDelete,
        BillByBillSwitch,
    };

    // The program's outcome for the operation, or nothing when the shop offered nothing to work on.
    std::optional<QStringList> run(Op op);

    QList<model::Line> purchaseLines();
    QList<model::Line> saleLines(const model::Bill *replacing);
    QList<model::Line> returnLines();
    std::optional<QString> pick(const QList<model::Kind> &kinds, bool liveOnly);

    QStringList savePurchase(model::Bill bill, bool isNew);
    QStringList saveSale(model::Bill bill, bool isNew);
    QStringList cancel(const QString &key);
    QStringList remove(const QString &key);
    std::optional<QStringList> takeReceipt();
    std::optional<QStringList> cancelReceipt();
    std::optional<QStringList> postJournal();
    std::optional<QStringList> deleteJournal();

    // Program against model, after each operation.
    QStringList compareFigures();
    QStringList compareBill(const QString &key);
    QStringList compareReceipt(const QString &rectno);

    QString outcomeText(bool done, const QStringList &notices) const;
    double amount(double low, double high);
    QDateTime tick();

    Connection &m_conn;
    QRandomGenerator m_rnd;
    model::Shop m_shop;
    QDateTime m_clock;
    QStringList m_trail;
    QString m_touched; // the bill or receipt the last operation changed
    int m_done = 0;
    bool m_billByBill = false;
};

} // namespace drav::test
