#include "stock/BillItemColumns.h"

#include "core/AppState.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

QVariant dateOrNull(const QDateTime &dt)
{
    return dt.isValid() ? QVariant(dt) : QVariant();
}

} // namespace

UpdateCollection billItemColumns(const itemtr &r, const QString &tc, int sno, const QString &grp,
                                 const QString &unit)
{
    UpdateCollection c;
    const auto add = [&c](const char *name, const QVariant &v) {
        addUpdCol(c, QString::fromLatin1(name), v);
    };
    add("icode", r.icode.trimmed());
    add("BILLNO", r.billno);
    add("acode", r.acode);
    add("Date", dateOrNull(r.idate));
    add("desc", r.desc);
    add("rate", r.rate);
    add("ItemEffrate", r.ItemEffrate);
    add("qty", r.Qty);
    add("freeitemqty", r.freeitemqty);
    add("qty2", r.qty2);
    add("qty3", r.qty3);
    add("amt", r.amt);
    add("disc", r.disc);
    add("RI", normalizedMark(r.RI));
    add("discp", r.Discp);
    add("addp", r.addp);
    add("tc", tc);
    add("saleac", r.saleac);
    add("MRP", r.MRP);
    add("AMTAFTERTAX", r.amtaftertax);
    add("Billedqty", r.billedqty);
    add("Purpack", r.purpack);
    add("codefld1", r.codefld1);
    add("taxp", r.taxp);
    add("narr", r.narr);
    add("Cancel", normalizedMark(r.cancitem));
    add("Username", app().userName);
    add("sno", sno);
    add("expdt", dateOrNull(r.expirydt));
    add("MANUFACTDT", dateOrNull(r.manufactdt));
    add("freewith", r.FREEWITH);
    add("isfree", r.ISFREE ? QStringLiteral("Y") : QStringLiteral("N"));
    add("packing", r.packing);
    add("rpack", r.rpack);
    add("experitem", r.experitem);
    add("CHLNO", r.chlno);
    add("agnsbill", r.agnsbill);
    if (!r.vchrtype.trimmed().isEmpty()) add("vchrtype", r.vchrtype);
    add("igrp", grp);
    add("company", r.CompanyCode);
    add("unit", unit);
    add("orderno", r.ORDERNO);
    add("qtyperpack", r.QtyPerPack);
    add("typepack", r.TYPEPACK);
    add("purcbillno", r.purcbillno);
    add("OrgQty", r.OrgQty);
    add("OrgQty2", r.OrgQty2);
    add("OrgQty3", r.OrgQty3);
    add("OrgAmt", r.OrgAmt);
    add("OrgAmtAftertax", r.OrgAmtAfterTax);
    add("indentno", r.indentNo);
    add("grossamt", r.itemGrossAmt);
    add("ItemTaxableAmt", r.ItemTaxableAmt);
    add("ItemTaxAmt", r.ItemTaxAmt);
    add("ItemTaxperInclude", r.ItemTaxperInclude);
    add("IGSTPER", r.igstper);
    add("CGSTPER", r.cgstper);
    add("SGSTPER", r.sgstper);
    add("IGSTAMT", r.igstamt);
    add("CGSTAMT", r.cgstamt);
    add("SGSTAMT", r.sgstamt);
    return c;
}

} // namespace drav
