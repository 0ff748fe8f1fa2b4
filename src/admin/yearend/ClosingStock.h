#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace drav {

class Connection;
class UpdateCollection;
struct UnitWorth;

// The stock of one item and batch as of the end of a day, by the one stock rule, with what its live receipt
// rows ("PU", "CO", "PC": batchReceiptRowSql) and its purchases up to then say about it; a carried-in opening
// row ("CO", "IO") counts as a purchase, at its rate, bill and day (batchPurchaseRateSql); a cancelled line
// counts as neither. Dates are invalid for "none".
struct ClosingStockRow {
    QString icode;
    QString batch;                 // codefld1, as stored (NULL read as blank)
    double qty = 0;                // rounded to the quantities' three decimals; never 0
    QString name;                  // item.name; blank when the item is not in the master
    QString rowUnit;               // the largest billtr.unit
    QString rowGroup;              // the largest billtr.igrp
    QString itemUnit;              // item.unit
    QString itemGroup;             // item.grp
    QString groupName;             // igroup.name of the item's group
    QString company;               // item.itemMake
    QString batchOpt;              // item.batchopt: "Y" for an item kept per batch
    double masterPurchaseRate = 0; // item.prate
    double masterPacking = 0;      // item.packing
    int receipts = 0;              // receipt rows
    double maxMrp = 0;             // over the receipt rows; 0 without one
    double maxPacking = 0;
    double maxRpack = 0;
    QDateTime maxExpiry;
    QDateTime maxManufactured;
    double maxPurchaseRate = 0; // over the purchases and opening rows ("CO"); 0 without one
    // The bill and day of the latest of the same rows (batchPurchaseOrderSql); blank and invalid without one.
    QString lastPurchaseBillNo;
    QDateTime lastPurchaseDate;
    // The latest receipt row (by date, then bill number); only with a receipt.
    QDateTime latestExpiry;
    double latestMrp = 0;
    double latestPacking = 0;

    bool keptPerBatch() const { return batchOpt.trimmed().toUpper() == QLatin1String("Y"); }
};

// The key of an item and batch, as the stock compares them (trimmed, in capitals).
QString itemBatchKey(const QString &icode, const QString &batch);

// Every item and batch whose stock before the day after `asOn` is not zero, ordered by item code and batch.
// Batches that differ only in case are one batch, as the stock compares them.
QList<ClosingStockRow> closingStock(Connection &conn, const QDate &asOn);
// The same rows handed over one by one as they are read, none kept.
void readClosingStock(Connection &conn, const QDate &asOn,
                      const std::function<void(ClosingStockRow &&)> &take);

// What an opening row ("CO") carries of its batch's purchase, made before the rows it stands for: the rate
// it is carried at and the bill and day it was last bought on (blank and invalid for none).
struct CarriedPurchase {
    double rate = 0;
    QString billNo;
    QDateTime day;
};

// The purchases the batch table (item_Batch_Detail) holds, by itemBatchKey; rows naming no bill are left
// out, and so is everything when the table is not there.
QHash<QString, CarriedPurchase> heldPurchases(Connection &conn);

// The purchase a batch's opening row carries: the greatest rate of its purchases and opening rows, else the
// item's purchase rate; their last bill and day, else (opening rows written by an older release name none)
// those its batch row held.
CarriedPurchase carriedPurchase(const ClosingStockRow &s, const QHash<QString, CarriedPurchase> &held);

// Whether `a` names a later purchase than `b`, in the batch's order of purchases (batchPurchaseOrderSql): a
// later day, or the same day and a greater bill; one that names no bill is no purchase.
bool isLaterPurchase(const CarriedPurchase &a, const CarriedPurchase &b);

// Sets the purchase on an opening row: its rate, its amount (what the stock it carries is worth, which need
// not be its quantity at that rate: carriedAmounts), and the bill and day in the columns the batch table
// reads them from (batchPurchaseBillSql), as the row's own bill and day are the opening's. Columns the row
// already has take the values, so rows made from one shape keep its order.
void setCarriedPurchase(UpdateCollection &row, const CarriedPurchase &p, double amount);

// The amounts of an item's opening rows of these quantities, its stock worth `worth` a unit (the item's
// Last Purchase worth, lastPurchaseWorths): each row its quantity at that worth to the amount column's
// thousandths, the last row what is left, so that together they are the item's whole quantity at the worth,
// which rounds to the paisa the stock valuation gave the stock they replace; the valuation then reads it
// back from them, and values what remains of a row after a sale from its amount (worthOf), as the old year
// valued it.
QList<double> carriedAmounts(const QList<double> &qtys, const UnitWorth &worth);

} // namespace drav
