#pragma once

#include <QDateTime>
#include <QString>

namespace drav {

// One item row of a bill in memory: what one row of billtr holds. A plain value holder; the writers
// (saveBillItems, postBillItems) read it. Members keep the names the bill forms match grid columns to.
// Dates are invalid for "no date".
struct itemtr {
    // Batch, stock direction and quantities.
    QString icode;
    QString desc;
    QString codefld1; // batch number
    QString codefld2;
    QString codefld3;
    QString RI;       // "R"/"S" add to stock, "I" takes from it, anything else does not count
    QString cancitem; // "Y": a cancelled row, which moves no stock
    double Qty = 0;   // moves item.balance
    double qty2 = 0;  // moves item.balance2
    double qty3 = 0;  // moves item.balance3
    double billedqty = 0;
    double freeitemqty = 0;

    // Bill the row belongs to.
    QString billno;
    QString tc;
    QDateTime idate;
    QString acode;
    QString saleac;
    QString narr;
    QString prvbillno; // bill a return row goes against; read by postBillItems
    QString agnsbill;  // sale bill a refund row is made against
    QString vchrtype;
    QString chlno;
    QString indentNo;
    QString ORDERNO;
    QString purcbillno;
    QString efpubillno;
    QString efsabillno;

    // Rates, discounts and taxes.
    double rate = 0;
    double ItemEffrate = 0;
    double amt = 0;
    double disc = 0;
    double Discp = 0;
    double addp = 0;
    double taxp = 0;
    double MRP = 0;
    double amtaftertax = 0;
    double itemGrossAmt = 0;
    double amtbeforeDiscount = 0;
    double ItemTaxableAmt = 0;
    double ItemTaxAmt = 0;
    double ItemTaxperInclude = 0;
    double igstper = 0;
    double cgstper = 0;
    double sgstper = 0;
    double igstamt = 0;
    double cgstamt = 0;
    double sgstamt = 0;

    // Batch details and packing.
    QDateTime expirydt;
    QDateTime manufactdt;
    QDateTime manufacturedate;
    QDateTime PDATE;
    double packing = 0;
    double rpack = 0;
    double purpack = 0;
    double QtyPerPack = 0;
    QString TYPEPACK;
    double experitem = 0;

    // Values before a cancellation.
    double OrgAmt = 0;
    double OrgQty = 0;
    double OrgQty2 = 0;
    double OrgQty3 = 0;
    double OrgAmtAfterTax = 0;

    // Free items, schemes and attributes.
    QString FREEWITH;
    bool ISFREE = false;
    QString scheme;
    QString warranty;
    QString CompanyCode;
    QString Godowncode;
    QString subcode;
    QString sitem;
    QString saleman;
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
