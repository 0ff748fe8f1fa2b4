#include "stock/BillItemPosting.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/numbering/TxCode.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "stock/BillItems.h"
#include "stock/StockSign.h"

namespace drav {

void delBillItems(const QString &billNo, const QString &tc, const QString &icode, Connection *conn)
{
    // The stock module takes the rows' stock back from the items and their batches in the same transaction.
    deleteBillItems(billNo, tc, icode, conn);
}

namespace {

// The purchase bill that sale `billNo` drew `icode` from, or empty.
QString storedRowRef(Connection &c, const QString &column, const QString &billNo, TxCode tc,
                     const QString &icode)
{
    SqlResult r =
        c.run(QStringLiteral("select %1 from billtr where billno = ? and tc = ? and icode = ?").arg(column),
              {rtrim(billNo), txCodeText(tc), rtrim(icode)});
    return r.next() ? toText(r.value(0)).trimmed() : QString();
}

bool billHasItem(Connection &c, const QString &billNo, const QString &icode)
{
    SqlResult r = c.run(QStringLiteral("select count(*) from billtr where billno = ? and icode = ?"),
                        {rtrim(billNo), rtrim(icode)});
    return r.next() && toNumber(r.value(0)) > 0;
}

// Sets efsabillno and efpubillno of each row by its own transaction code.
void setBillReferences(Connection &c, QList<BillItemRow> &rows)
{
    QStringList codes;
    for (const BillItemRow &r : rows)
        codes << r.icode.trimmed();
    for (BillItemRow &r : rows) {
        const std::optional<TxCode> tc = txCodeFrom(r.tc);
        if (!tc) continue;
        const QString prv = r.previousBillNo.trimmed();
        switch (*tc) {
        case TxCode::Sale:
            r.efSaleBillNo = r.billNo;
            r.efPurchaseBillNo.clear();
            if (!prv.isEmpty() && billHasItem(c, prv, r.icode)) r.efPurchaseBillNo = prv;
            break;
        case TxCode::Purchase:
            r.efSaleBillNo.clear();
            r.efPurchaseBillNo = r.billNo;
            break;
        case TxCode::SaleReturn:
            r.efSaleBillNo = prv;
            r.efPurchaseBillNo.clear();
            if (!prv.isEmpty())
                r.efPurchaseBillNo =
                    storedRowRef(c, QStringLiteral("efpubillno"), prv, TxCode::Sale, r.icode);
            break;
        case TxCode::PurchaseReturn:
            r.efPurchaseBillNo = prv;
            r.efSaleBillNo.clear();
            break;
        default:
            break;
        }
    }
    // Rows of sales and returns that pointed at this purchase for items it no longer holds lose the
    // reference.
    const BillItemRow &first = rows.first();
    if (txCodeFrom(first.tc) == TxCode::Purchase) {
        const SqlPart kept = c.dialect().inList(QStringLiteral("icode"), codes);
        c.execute(
            QStringLiteral(
                "update billtr set efpubillno = '' where efpubillno = ? and tc in ('SA','SR','PR') and not") +
                kept.sql,
            QVariantList{rtrim(first.billNo)} + kept.params);
    }
}

} // namespace

namespace {

QVariant dateOrNull(const QDateTime &dt)
{
    return dt.isValid() ? QVariant(dt) : QVariant();
}

// The settings that add columns to a posted row, read once per posting.
struct PostingColumnSettings {
    bool packs = settingOn(QStringLiteral("syisrqpack"));
    bool challans = challanBasedSales();
    bool schemes = schemesOn() || settingOn(QStringLiteral("sySCHCOR"));
    bool mfgDate = settingOn(QStringLiteral("syismfgdate"));
};

// The columns of one posted row, in the order they are collected; the extra columns ("column`value") follow
// the scheme. A column named twice is refused by addUpdCol.
UpdateCollection postingColumns(const BillItemRow &r, const QString &tc, int sno, const QString &grp,
                                const QString &unit, const PostingColumnSettings &set,
                                const QStringList &extras)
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
    add("qty", r.qty);
    add("qty2", r.qty2);
    add("qty3", r.qty3);
    add("amt", r.amt);
    if (r.amtBeforeDiscount != 0) add("amtbfrdiscount", r.amtBeforeDiscount);
    add("disc", r.disc);
    add("RI", normalizedMark(r.stockMark));
    add("discp", r.discPercent);
    add("addp", r.addPercent);
    add("tc", tc);
    add("fld1", r.fld1);
    add("fld2", r.fld2);
    add("fld3", r.fld3);
    add("saleac", r.saleac);
    add("subcode", r.subCode);
    add("TAXP", r.taxPercent);
    add("codefld1", r.batchNo);
    add("codefld2", r.codeField2);
    add("codefld3", r.codeField3);
    add("narr", r.narr);
    add("active",
        r.active.trimmed().toUpper() == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("Y"));
    add("Cancel", normalizedMark(r.cancelMark));
    add("saleman", r.salesman);
    add("efsabillno", r.efSaleBillNo);
    add("efpubillno", r.efPurchaseBillNo);
    add("Username", app().userName);
    add("sitem", r.sitem);
    add("sno", sno);
    // A date after the first days of 1900 is a manufacturing date; earlier ones stand for none.
    if (set.mfgDate && r.manufacturedDate.isValid() && r.manufacturedDate.date() > QDate(1900, 1, 1))
        add("manfdate", r.manufacturedDate);
    add("expdt", dateOrNull(r.expiryDate));
    add("freewith", r.freeWith);
    add("isfree", r.isFree ? QStringLiteral("Y") : QStringLiteral("N"));
    if (set.challans) {
        add("WARRANTY", r.warranty);
        add("CHLNO", r.challanNo);
    }
    if (!r.voucherType.trimmed().isEmpty()) add("vchrtype", r.voucherType);
    if (set.schemes) add("scheme", r.scheme);
    for (const QString &extra : extras)
        addUpdCol(c, extra.section(QLatin1Char('`'), 0, 0).trimmed(),
                  extra.section(QLatin1Char('`'), 1).trimmed());
    add("igrp", grp);
    add("unit", unit);
    add("orderno", r.orderNo);
    if (set.packs) {
        add("qtyperpack", r.qtyPerPack);
        add("typepack", r.packType);
    }
    if (!r.purchaseBillNo.trimmed().isEmpty()) add("purcbillno", r.purchaseBillNo);
    if (r.mrp > 0) add("itemmrp", r.mrp);
    return c;
}

} // namespace

PostedBillItems postBillItems(QList<BillItemRow> &rows, const QStringList &extraColumns,
                              const QString &affectStock, Connection *conn)
{
    if (rows.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("There are no item rows to post."));
    Connection &c = connOrMain(conn);
    const PostingColumnSettings settings;
    // An extra column that names a column twice, or one billtr lacks, is refused before anything changes.
    for (const QString &extra : extraColumns)
        checkedColumn(QStringLiteral("billtr"), extra.section(QLatin1Char('`'), 0, 0).trimmed(), c);
    postingColumns(rows.first(), rows.first().tc, 1, {}, {}, settings, extraColumns);
    const ItemColumnsFn columns = [&](const BillItemRow &r, const QString &code, int sno, const QString &grp,
                                      const QString &unit) {
        return postingColumns(r, code, sno, grp, unit, settings, extraColumns);
    };
    Transaction tx(c);
    setBillReferences(c, rows);
    const QString tc =
        saveBillItems(rows, true, &c, affectStock.trimmed().toUpper() != QLatin1String("N"), columns);
    tx.commit();
    return {.posted = true, .tc = tc};
}

int getTcSign(const QString &tc)
{
    const std::optional<TxCode> code = txCodeFrom(tc);
    if (code == TxCode::Sale || code == TxCode::PurchaseReturn) return -1;
    if (code == TxCode::SaleRefund || code == TxCode::Purchase || code == TxCode::SaleReturn) return 1;
    // Any other document moves no stock; the registers that sum by this sign leave it out of their totals.
    return 0;
}

int getRiSign(const QVariant &ri)
{
    const QString r = toText(ri).trimmed().toUpper();
    if (r == QLatin1String("I")) return -1;
    if (r == QLatin1String("R") || r == QLatin1String("S")) return 1;
    return 0;
}

} // namespace drav
