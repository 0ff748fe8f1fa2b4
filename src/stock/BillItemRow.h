#pragma once

#include <QDateTime>
#include <QString>

namespace drav {

// One item row of a bill in memory: what one row of billtr holds. A plain value holder; the writers
// (saveBillItems, postBillItems) read it; billItemColumns maps each member to its billtr column.
// Dates are invalid for "no date".
struct BillItemRow {
    // Batch, stock direction and quantities.
    QString icode;
    QString desc;
    QString batchNo; // codefld1
    QString codeField2;
    QString codeField3;
    QString stockMark;  // "R"/"S" add to stock, "I" takes from it, anything else does not count
    QString cancelMark; // "Y": a cancelled row, which moves no stock
    double qty = 0;     // moves item.balance
    double qty2 = 0;    // moves item.balance2
    double qty3 = 0;    // moves item.balance3
    double billedQty = 0;
    double freeQty = 0;

    // Bill the row belongs to.
    QString billNo;
    QString tc;
    QDateTime date;
    QString acode;
    QString saleac;
    QString narr;
    QString previousBillNo; // bill a return row goes against; read by postBillItems
    QString againstBill;    // sale bill a refund row is made against
    QString voucherType;
    QString challanNo;
    QString indentNo;
    QString orderNo;
    QString purchaseBillNo;
    QString efPurchaseBillNo;
    QString efSaleBillNo;

    // Rates, discounts and taxes.
    double rate = 0;
    double effectiveRate = 0;
    double amt = 0;
    double disc = 0;
    double discPercent = 0;
    double addPercent = 0;
    double taxPercent = 0;
    double mrp = 0;
    double amtAfterTax = 0;
    double grossAmt = 0;
    double amtBeforeDiscount = 0;
    double taxableAmt = 0;
    double taxAmt = 0;
    double taxPercentIncluded = 0;
    double igstPercent = 0;
    double cgstPercent = 0;
    double sgstPercent = 0;
    double igstAmt = 0;
    double cgstAmt = 0;
    double sgstAmt = 0;

    // Batch details and packing.
    QDateTime expiryDate;
    QDateTime manufactureDate;
    QDateTime manufacturedDate;
    QDateTime purchaseDate;
    double packing = 0;
    double rpack = 0;
    double purPack = 0;
    double qtyPerPack = 0;
    QString packType;
    double experitem = 0;

    // Values before a cancellation.
    double orgAmt = 0;
    double orgQty = 0;
    double orgQty2 = 0;
    double orgQty3 = 0;
    double orgAmtAfterTax = 0;

    // Free items, schemes and attributes.
    QString freeWith;
    bool isFree = false;
    QString scheme;
    QString warranty;
    QString companyCode;
    QString godownCode;
    QString subCode;
    QString sitem;
    QString salesman;
    QString fld1;
    QString fld2;
    QString fld3;
    QString fld4;
    QString fld5;
    QString unit; // not written: the writers take billtr.unit from the item master
    QString igrp; // not written: the writers take billtr.igrp from the item master
    QString active = QStringLiteral("Y");
    int sno = 0; // not written: the writers store the row's position
};

} // namespace drav
