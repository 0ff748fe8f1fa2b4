/*
 * Turns one in-memory bill row into the column list that is inserted into billtr. The save path in
 * BillItems.cpp calls it for each row with an item code, unless the caller passes its own column
 * function, as postBillItems does. It only builds the list and runs no SQL; the caller may still
 * append notIncludeinStockHand, so that column must not be added here.
 */
#include "stock/BillItemColumns.h"

#include "core/AppState.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

// An invalid date becomes a null QVariant, so the column is stored as NULL.
QVariant dateOrNull(const QDateTime &dt)
{
    return dt.isValid() ? QVariant(dt) : QVariant();
}

} // namespace

// tc is the document's normalized code, used instead of r.tc because stored rows are found again
// by it. sno counts skipped rows too: with a blank item code in the second of three rows, the
// stored numbers are 1 and 3.
UpdateCollection billItemColumns(const BillItemRow &r, const QString &tc, int sno, const QString &grp,
                                 const QString &unit)
{
    UpdateCollection c;
    const auto add = [&c](const char *name, const QVariant &v) {
        addUpdCol(c, QString::fromLatin1(name), v);
    };
    add("icode", r.icode.trimmed());
    add("BILLNO", r.billNo);
    add("acode", r.acode);
    add("Date", dateOrNull(r.date));
    add("desc", r.desc);
    add("rate", r.rate);
    add("ItemEffrate", r.effectiveRate);
    add("qty", r.qty);
    add("freeitemqty", r.freeQty);
    add("qty2", r.qty2);
    add("qty3", r.qty3);
    add("amt", r.amt);
    add("disc", r.disc);
    // A later save or delete reads RI, Cancel and the three quantities back to undo this row's
    // stock effect.
    add("RI", normalizedMark(r.stockMark));
    add("discp", r.discPercent);
    add("addp", r.addPercent);
    add("tc", tc);
    add("saleac", r.saleac);
    add("MRP", r.mrp);
    add("AMTAFTERTAX", r.amtAfterTax);
    add("Billedqty", r.billedQty);
    add("Purpack", r.purPack);
    // The stock rule compares batches trimmed: stored so, a batch is one row of the batch table however it
    // was typed.
    add("codefld1", r.batchNo.trimmed());
    add("taxp", r.taxPercent);
    add("narr", r.narr);
    add("Cancel", normalizedMark(r.cancelMark));
    add("Username", app().userName);
    add("sno", sno);
    add("expdt", dateOrNull(r.expiryDate));
    add("MANUFACTDT", dateOrNull(r.manufactureDate));
    add("freewith", r.freeWith);
    add("isfree", r.isFree ? QStringLiteral("Y") : QStringLiteral("N"));
    add("packing", r.packing);
    add("rpack", r.rpack);
    add("experitem", r.experitem);
    add("CHLNO", r.challanNo);
    add("agnsbill", r.againstBill);
    // A blank voucher type leaves the column out of the list altogether, so rows of one bill can
    // differ in their columns.
    if (!r.voucherType.trimmed().isEmpty()) add("vchrtype", r.voucherType);
    add("igrp", grp);
    add("company", r.companyCode);
    add("unit", unit);
    add("orderno", r.orderNo);
    add("qtyperpack", r.qtyPerPack);
    add("typepack", r.packType);
    add("purcbillno", r.purchaseBillNo);
    add("OrgQty", r.orgQty);
    add("OrgQty2", r.orgQty2);
    add("OrgQty3", r.orgQty3);
    add("OrgAmt", r.orgAmt);
    add("OrgAmtAftertax", r.orgAmtAfterTax);
    add("indentno", r.indentNo);
    add("grossamt", r.grossAmt);
    add("ItemTaxableAmt", r.taxableAmt);
    add("ItemTaxAmt", r.taxAmt);
    add("ItemTaxperInclude", r.taxPercentIncluded);
    add("IGSTPER", r.igstPercent);
    add("CGSTPER", r.cgstPercent);
    add("SGSTPER", r.sgstPercent);
    add("IGSTAMT", r.igstAmt);
    add("CGSTAMT", r.cgstAmt);
    add("SGSTAMT", r.sgstAmt);
    return c;
}

} // namespace drav
