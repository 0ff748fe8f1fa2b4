#pragma once

#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// One batch of an item in a batch list, with its balance and purchase details. Dates are invalid for
// "no date".
struct ItemBatch {
    QString icode;
    QString batchNo; // codefld1, as stored
    QString codeField2;
    QString codeField3;
    double bal = 0;
    double bal2 = 0;
    double bal3 = 0;
    int sno = 0; // position in the list, from 1
    QString purchaseBillNo;
    double purchaseRate = 0;
    double panelRate = 0;
    QString unit;
    QString company;
    QString group;
    QString groupCode;
    QDateTime purchaseDate;
    QDateTime expiryDate;
    double mrp = 0;
    int packing = 0;
    double rpack = 0;
    QDateTime manufactureDate;
};

// Appends one batch with its details; sno follows the records already in the list.
void addBatchRecord(QList<ItemBatch> &batches, const ItemBatch &batch);

// Appends one batch balance; the expiry is kept only when the setting syisexpdt is "Y".
void addBatchBal(QList<ItemBatch> &batches, const QString &icode, const QString &batch1,
                 const QString &batch2, const QString &batch3, double bal, double bal2, double bal3,
                 const QDateTime &expiry, const QString &purcBillNo);

// Appends the batches of an item that hold stock (a negative one only when syisnegstck is "Y"), with the
// panel's rate when a panel is given. The rows of the document being edited (its number and code together)
// do not count. With Usetribat "Y" on PostgreSQL, a list for a new document reads item_Batch_Detail;
// otherwise the rows of billtr, latest purchase first when syslifodate is "Y".
void getBatchStock(QList<ItemBatch> &batches, const QString &itemCode, const QString &panelCode,
                   const QString &billNo = {}, std::optional<TxCode> tc = std::nullopt,
                   Connection *conn = nullptr);

// Appends the batches of an item that a sale return can take back: those sold (sales less returns, the
// document being edited left out) with the quantity still out as the balance, each with the details of its
// latest purchase or opening row and the panel's rate when a panel is given. They come in the order of
// getBatchStock's list (the batch bought last first when syslifodate is "Y", else the one that expires
// first), the batch deciding between equals: no sale, whoever makes it, moves a batch in the list.
void getSoldBatches(QList<ItemBatch> &batches, const QString &itemCode, const QString &panelCode,
                    const QString &billNo = {}, std::optional<TxCode> tc = std::nullopt,
                    Connection *conn = nullptr);

} // namespace drav
