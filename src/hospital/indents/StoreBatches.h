#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// Whose store rows a batch list reads: one medicine in one store, without the rows of the bill being edited.
struct StoreBatchRequest {
    QString icode;
    QString gcode;  // the store (godown)
    QString billno; // the bill being edited, whose rows are left out; blank for a new bill
    QString tc;
    bool zeroBalance = false; // also batches whose balance is 0 or below
    // The linked accounting product's store (also taken when the setting syopdVKStr says so).
    bool linkedStore = false;
    bool acrossCompanies = false; // linked store: every company's rows, not only this pharmacy's
    QString useBatchNo;           // linked store: only this batch
};

// One batch with its balance in the store. The expiry is invalid where no purchase or opening row gives
// one; the MRP is that of the batch's purchase and opening rows, else the medicine's.
struct StoreBatchRow {
    QString icode, name; // set for the generic substitutes
    QString batch;
    QDate expiry;
    double balance = 0;
    double mrp = 0;
    double qtyPerPack = 0;
    double taxp = 0; // linked store: the medicine's tax percentage
};

struct StoreBatchList {
    bool batchWise = false;
    QList<StoreBatchRow> rows;
};

// The medicine's batches in the store (one row for a medicine kept without batches), balances through the
// store's stock rule; a batch shown without MRP or expiry takes them from its purchase and opening rows. Read
// on the hospital connection, every value bound.
StoreBatchList storeBatches(const StoreBatchRequest &request, Connection &hosp);
// The batches of the other medicines of the same salt in the store; none when the medicine has no salt.
QList<StoreBatchRow> genericStoreBatches(const StoreBatchRequest &request, Connection &hosp);

// The medicine's batches in the linked accounting product's store: its store bill rows (or, with the setting
// syopmltrg, its kept batch balances) for this pharmacy's company or every company; bills dated after now
// are left out. The pack size and tax come from the medicine master. Every value bound.
StoreBatchList linkedStoreBatches(const StoreBatchRequest &request, Connection &hosp);

// One receipt's MRP and expiry applied to the rows of its batch (and of its medicine, when the rows name
// theirs): a higher MRP brings its expiry, and a row without expiry takes it.
void applyReceiptRates(QList<StoreBatchRow> &rows, const QString &icode, const QString &batch, double mrp,
                       const QDate &expiry);
// A stored date as a batch's expiry: dates before 1980 are no dates.
QDate storeExpiry(const QVariant &value);

// The medicine's name in the hospital's medicine master, or its code when it has none.
QString medicineName(const QString &icode, Connection &hosp);
// True for an expiry three calendar months or less ahead of `today`, or already past (dates before 1980 are
// no dates).
bool expiresSoon(const QDate &expiry, const QDate &today);

} // namespace drav
