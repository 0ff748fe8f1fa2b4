#pragma once

#include "core/db/Recordset.h"
#include "core/numbering/TxCode.h"
#include "stock/BatchStock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// What the batch picker is opened with: the item's own batches (the opener's batch list) and the bill's
// panel and transaction code.
struct BatchPickRequest {
    QList<ItemBatch> batches;
    QString icode;
    QString panel;
    std::optional<TxCode> tc;  // none for a document of another code (the stock adjustment)
    bool allowExpired = false; // the stock adjustment may take an expired own batch
};

// A batch handed back: the member, or a substitute of another item (which carries its name).
struct PickedBatch {
    ItemBatch batch;
    QString iname;
};

enum class ExpiryLook { None, Soon, Expired };

// One line of either list of the picker.
struct BatchPickRow {
    ItemBatch batch;         // own: the member; substitute: what the row shows
    QString iname;           // substitutes only
    double maxMrp = 0;       // own: the batch's highest purchase MRP
    bool mrpDiffers = false; // own: that MRP differs from the member's
    ExpiryLook expiry = ExpiryLook::None;
    bool negative = false; // own: the balance is below 0 (the whole row is red)
    QString partyBillNo;   // own: the supplier's number of the batch's purchase bill
    double itemRate = 0;   // substitutes: the item's sale rate
    double qtyPerPack = 0; // substitutes
};

struct BatchPickList {
    QString caption;
    QList<BatchPickRow> own;
    QList<BatchPickRow> substitutes;
    bool showOwnPanelRate = false;
    bool showSubstitutePanelRate = false;
};

// The expiry look of a batch on `today`: no date is no look; before today red, before the same day three
// months on yellow. A purchase return shows none.
ExpiryLook expiryLook(const QDateTime &expiry, const QDate &today, std::optional<TxCode> tc);

// Loads both lists: the own batches with stock (every one with syisnegstck yes), each with its highest
// purchase MRP from one grouped query, and the batches in stock of the other items of the same generic code.
BatchPickList loadBatchPick(const BatchPickRequest &req, const QDate &today, Connection *conn = nullptr);

// Whether a row may be marked at all: it holds stock and names a batch (own) or an item (substitute).
bool canMarkRow(const BatchPickRow &row, bool substitute);

// The batch a marked row hands back; a refusal text when it has expired and may not be chosen.
struct TakeResult {
    std::optional<PickedBatch> picked;
    QString refusal;
};
TakeResult takeOwnRow(const BatchPickRequest &req, const BatchPickRow &row, const QDate &today);
TakeResult takeSubstituteRow(const BatchPickRequest &req, const BatchPickRow &row, const QDate &today);

// The batches with stock of the bill rows grouped by item and batch, with the purchase details of their
// purchase and opening rows, under a condition on the rows ("b", billtr) and their item ("i", item) whose
// values are bound; ordered by item and batch. Columns: icode, iname, codefld1, expiry, ibal, irate, unit,
// imrp, qtyprp, rtprpack, mfd, company, grp, grpcode.
Recordset batchBalances(const QString &condition, const QVariantList &params, Connection *conn = nullptr);
// A value of a snapshot by row and column name.
QVariant cellOf(const Recordset &rs, int row, const QString &name);

inline const QString kExpiredBatch = QStringLiteral("This batch has expired and cannot be chosen.");

// The picker window belongs to the forms; the checks open it through the function the program installs.
// The answer is the chosen batches in order, or nothing when the picker was cancelled.
using BatchPickDoor = std::function<std::optional<QList<PickedBatch>>(const BatchPickRequest &)>;
BatchPickDoor setBatchPickDoor(BatchPickDoor door);
// Runs the installed picker; AppError 1122 when none is installed.
std::optional<QList<PickedBatch>> openBatchPicker(const BatchPickRequest &req);

} // namespace drav
