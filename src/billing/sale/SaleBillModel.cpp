/*
 * Turns stored settings and bill-head rows into the shape of a sale or sale-return bill: its grid
 * columns, its totals heads and its tax and rounding switches. The mode is fixed first from the
 * form type, then steers which branch builds the columns and which setting governs the rounding of
 * the items total. Functions that read the database go through connOrMain and hand back plain
 * values, keeping no settings of their own between calls. The two column branches are written out
 * separately and differ in widths, hooks and focus stops, so a change to one does not reach the
 * other.
 */
#include "billing/sale/SaleBillModel.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"

namespace drav {

namespace {

QString setting(Connection &conn, const char *code, const char *def)
{
    return getTunValFrom(conn, QString::fromLatin1(code), QString::fromLatin1(def));
}

// Leaves the reading of the value to isYes, whereas trimmedY and exactY compare with "Y"
// themselves. The three are not interchangeable, so keep the test a setting already has when
// moving code.
bool yes(Connection &conn, const char *code, const char *def)
{
    return isYes(setting(conn, code, def));
}

// "Y" after trimming, any case.
bool trimmedY(Connection &conn, const char *code, const char *def)
{
    // A stored " y " counts as yes here but as no in exactY, which does not trim.
    return setting(conn, code, def).trimmed().toUpper() == QLatin1String("Y");
}

// "Y" in any case with no blanks around it.
bool exactY(Connection &conn, const char *code, const char *def)
{
    return setting(conn, code, def).toUpper() == QLatin1String("Y");
}

// Tells a setting that has a row in systun from one that would merely fall back to its default,
// which the value alone cannot show.
bool isRegistered(Connection &conn, const char *code)
{
    SqlResult q =
        conn.run(QStringLiteral("SELECT 1 FROM systun WHERE code = ?"), {QString::fromLatin1(code)});
    return q.next();
}

// The parameters take the when hook before the valid hook, the reverse of the field order below.
// Both are plain strings, so swapping them in a call still compiles. The edit and stop flags are
// independent: a column may be enabled yet passed over by focus, as "amt" is, or the other way
// round, as "Unit" is.
void add(BillGridColumns &cols, const char *key, const QString &caption, int width, const char *type,
         const char *when, const char *valid, bool edit, bool stop)
{
    addGridCol(cols, {.caption = caption,
                      .fieldName = QString::fromLatin1(key),
                      .width = width,
                      .validHook = QString::fromLatin1(valid),
                      .whenHook = QString::fromLatin1(when),
                      .type = QString::fromLatin1(type),
                      .colIndex = -1,
                      .enabled = edit,
                      .visible = true,
                      .alignment = -1,
                      .takesFocus = stop});
}

} // namespace

SaleMode saleModeOf(const QString &formType)
{
    // Anything other than SALERETU, including an empty form type, is treated as a sale.
    return formType.trimmed().toUpper() == QLatin1String("SALERETU") ? SaleMode::SaleReturn : SaleMode::Sale;
}

QString saleTc(SaleMode mode)
{
    return mode == SaleMode::SaleReturn ? QStringLiteral("SR") : QStringLiteral("SA");
}

bool isLargeBillScreen(QSize screenPixels)
{
    // Pixels are converted to twips before comparing. Both dimensions must exceed their limits; a
    // screen exactly at a limit, or large in one direction only, is not large.
    return screenPixels.width() * kTwipsPerPixel > 12120 && screenPixels.height() * kTwipsPerPixel > 8670;
}

bool isAllowedDiscount(Connection *conn)
{
    // Manager level is enough by itself, so the setting is consulted only for other users.
    if (isManagerLevel(app().userLevel)) return true;
    return yes(connOrMain(conn), "syisdisuser", "N");
}

// Columns are added in the order of the calls, and the key given to each becomes its field name.
// Optional columns are left out altogether when their setting is off, so the position of a column
// is not fixed; "qty", for example, moves left when "rpack" and "packing" are absent.
BillGridColumns buildSaleColumns(SaleMode mode, QSize screenPixels, Connection *conn)
{
    Connection &c = connOrMain(conn);
    BillGridColumns cols;
    // The default is a blank that trims to nothing, so without a caption in the settings neither
    // mode gets a batch column.
    const QString batchCaption = setting(c, "syiscodefl1", " ").trimmed();
    // With syisDRAVBAT on, which is the default, this is false: on a sale the focus skips batch
    // and expiry, though both stay enabled. On a return only the expiry follows it, as the batch
    // column there stops the focus regardless.
    const bool manualBatch = !yes(c, "syisDRAVBAT", "Y");
    const bool packStops = yes(c, "syisrqfcrtp", "N");
    if (mode == SaleMode::Sale) {
        const bool large = isLargeBillScreen(screenPixels);
        add(cols, "icode", "Item no", 10, "C", "chkItemWhen", "chkItemValid", true, true);
        add(cols, "desc", "Description", large ? 40 : 20, "C", "chkDescWhen", "", false, false);
        if (!batchCaption.isEmpty())
            add(cols, "codefld1", batchCaption, 10, "C", "chkcodefld1when",
                yes(c, "sysbatvalid", "N") ? "chkcodefld1valid" : "", true, manualBatch);
        add(cols, "EXPDT", "Expiry Date", 12, "D", "", "", true, manualBatch);
        // Here manualBatch decides whether the column is enabled and the focus stop is constant,
        // the opposite of the expiry column above.
        if (yes(c, "syismfgdate", "N"))
            add(cols, "MANUFACTDT", "Manufacturing Date", 12, "D", "", "", manualBatch, true);
        if (yes(c, "syisMRP", "Y"))
            add(cols, "rpack", "MRP/pack", 8, "N", "", "chkrpackValid", true, packStops);
        if (yes(c, "syisPack", "Y"))
            add(cols, "packing", "Packing", 6, "N", "", "chkPAckingValid", true, packStops);
        add(cols, "qty", "Qty", 7, "N", "chkQtyWhen", "chkQtyValid", true, true);
        if (large) add(cols, "Unit", "Unit", 7, "C", "chkunitwhen", "chkunitvalid", false, true);
        add(cols, "rate", "Rate", 8, "N", "chkRateWhen", "chkRateValid", true, true);
        if (trimmedY(c, "syisdiscper", "N")) {
            // The column is shown to every user once syisdiscper is on, but enabled only for those
            // allowed a discount. The focus stop needs that permission as well as syisrqfcdis, so
            // the cursor does not halt on a disabled cell.
            const bool allowed = isAllowedDiscount(&c);
            add(cols, "discp", "Disc%", 6, "N", "chkdiscpWhen", "chkdiscpValid", allowed,
                allowed && yes(c, "syisrqfcdis", "Y"));
        }
        if (trimmedY(c, "syisaddpc", "N"))
            add(cols, "addp", "Add(%)", 6, "N", "chkaddpWhen", "chkaddpValid", true, true);
        add(cols, "amt", "Amt", 14, "N", "", "", true, false);
        // Width is zero although the column is flagged visible: the row still has the field under
        // this key without being given room on the grid.
        add(cols, "amtaftertax", "Amtaftertax", 0, "N", "", "", true, false);
        add(cols, "taxp", "Tax%", 6, "N", "", "chktaxpValid", yes(c, "sysrShowtax", "Y"), false);
        add(cols, "saleac", "Saleac", 0, "C", "", "", true, false);
        add(cols, "indent", "Indent NO", 6, "C", "", "", true, false);
        if (yes(c, "syisCOMP", "N")) add(cols, "Company", "Manufacturer", 10, "C", "", "", false, true);
        if (yes(c, "syisGroup", "N")) add(cols, "igrp", "Group", 10, "C", "", "", false, true);
    } else {
        add(cols, "icode", "Item no", 15, "C", "chkItemWhen", "chkItemValid", true, true);
        add(cols, "desc", "Description", 20, "C", "chkDescWhen", "", false, false);
        if (!batchCaption.isEmpty())
            // The batch check on a return takes a sold batch's expiry and prices, or offers the sold ones.
            add(cols, "codefld1", batchCaption, 10, "C", "chkcodefld1when", "chkcodefld1valid", true, true);
        add(cols, "EXPDT", "Expiry Date", 12, "D", "", "", true, manualBatch);
        if (yes(c, "syisMRP", "Y")) add(cols, "rpack", "MRP/pack", 8, "N", "", "chkrpackValid", true, true);
        if (yes(c, "syisPack", "Y"))
            add(cols, "packing", "Packing", 6, "N", "", "chkPAckingValid", true, true);
        add(cols, "qty", "Qty", 9, "N", "chkQtyWhen", "chkQtyValid", true, true);
        if (exactY(c, "syimbalfl2", "N"))
            add(cols, "qty2", setting(c, "syimblfl2ca", " "), 10, "N", "chkQty2When", "chkQty2Valid", true,
                true);
        if (exactY(c, "syimbalfl3", "N"))
            add(cols, "qty3", setting(c, "syimblfl3ca", ""), 10, "N", "chkQty3When", "chkQty3Valid", true,
                true);
        add(cols, "rate", "Rate", 10, "N", "chkRateWhen", "chkRateValid", true, false);
        // A return needs an actual systun row for the discount setting as well as a "Y"; the sale
        // branch makes do with the value. The row test comes first, so the setting is not read
        // when there is none.
        if (isRegistered(c, "syisdiscper") && trimmedY(c, "syisdiscper", "N"))
            add(cols, "discp", "Disc(%)", 8, "N", "chkdiscpWhen", "chkdiscpValid", true, true);
        if (trimmedY(c, "syisaddpc", "N"))
            add(cols, "addp", "Add(%)", 6, "N", "chkaddpWhen", "chkaddpValid", true, true);
        add(cols, "amt", "Amt", 14, "N", "", "", true, false);
        add(cols, "taxp", "Taxp", 10, "N", "", "", true, false);
        add(cols, "amtaftertax", "Amtaftertax", 0, "N", "", "", true, false);
        add(cols, "saleac", "Saleac", 0, "C", "", "", true, true);
    }
    // These four follow the columns of either mode, all with zero width and no hooks.
    add(cols, "ItemTaxperInclude", "Tax % included", 0, "N", "", "", false, true);
    add(cols, "ItemTaxableAmt", "Taxable Amount", 0, "N", "", "", false, true);
    add(cols, "ItemTaxAmt", "Tax Amount", 0, "N", "", "", false, true);
    add(cols, "grossamt", "grossamt", 0, "N", "", "", true, false);
    return cols;
}

bool isHiddenHeadCode(const QString &code)
{
    // The two literals join into one, so the brace ending the first piece opens {CHALLANNO}. Each
    // code needs its own pair of braces, because the lookup relies on them to match whole codes:
    // EXDUTY is found, while DUTY is not.
    static const QString hidden = QStringLiteral("{STAX}{EXDUTYRT}{EXDUTYUT}{EXDUTY}{AFORM}{SFORM}{TRANSALE}{"
                                                 "CHALLANNO}{CHALLANDATE}{ORDERNO}{ORDERDATE}");
    const QString c = code.trimmed().toUpper();
    return !c.isEmpty() && hidden.contains(QLatin1Char('{') + c + QLatin1Char('}'));
}

// Heads come back in billhduse.pos order, with codes trimmed and in upper case so that the
// hidden-code and duplicate tests compare like with like.
QList<TotalsHead> loadBillHeads(const QString &tc, Connection *conn)
{
    QList<TotalsHead> heads;
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("SELECT billhdma.code, billhdma.name, billhdma.type, billhdma.DrCr, billhdma.vcode, "
                       "billhdma.valid, billhdma.whenfunc, billhdma.amtp, billhdma.roundf, billhdma.formula "
                       "FROM billhduse, billhdma WHERE billhdma.code = billhduse.bcode AND billhduse.TC = ? "
                       "ORDER BY billhduse.pos"),
        {tc});
    while (q.next()) {
        const QString code = getStrVal(q.value(0)).trimmed().toUpper();
        if (code.isEmpty() || isHiddenHeadCode(code)) continue;
        // A head listed twice for the code keeps its first place.
        if (std::any_of(heads.cbegin(), heads.cend(), [&](const TotalsHead &h) { return h.code == code; }))
            continue;
        TotalsHead h;
        h.code = code;
        h.name = getStrVal(q.value(1));
        h.type = getStrVal(q.value(2));
        h.drCr = getStrVal(q.value(3));
        h.voucherCode = getStrVal(q.value(4));
        h.validHook = getStrVal(q.value(5)).trimmed();
        h.whenHook = getStrVal(q.value(6)).trimmed();
        // Only a capital "Y" marks a percentage, while the round-off flag below accepts either
        // case.
        h.percent = getStrVal(q.value(7)) == QLatin1String("Y");
        h.roundOff = getStrVal(q.value(8)).toUpper() == QLatin1String("Y");
        // The formula is kept only for heads of type "N"; for other types it stays empty even if
        // the row has one.
        if (h.type == QLatin1String("N")) h.formula = getStrVal(q.value(9));
        heads.append(h);
    }
    return heads;
}

QString staxFormula(const QString &tc, Connection *conn)
{
    // The code is STAX followed by the transaction code, for example STAXSA for "SA". A missing
    // row and a blank formula both give an empty string, so a caller cannot tell them apart.
    SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT formula FROM billhdma WHERE code = ?"),
                                       {QStringLiteral("STAX") + tc});
    return q.next() ? getStrVal(q.value(0)).trimmed() : QString();
}

SaleBillSwitches readSaleBillSwitches(SaleMode mode, bool creditTwin, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SaleBillSwitches s;
    // A credit twin requires the tax whatever the setting says; otherwise it is required unless
    // syipstaxreq holds something other than "Y".
    s.staxRequired = creditTwin || trimmedY(c, "syipstaxreq", "Y");
    s.roundItemsTotal =
        mode == SaleMode::Sale ? trimmedY(c, "syisrgamt", "N") : trimmedY(c, "sysrrgamt", "N");
    // Not trimmed, unlike the neighbouring tests, so "Y " leaves tax rounding off.
    s.roundTax = setting(c, "syisrndst", "N").toUpper() == QLatin1String("Y");
    s.partPayment = yes(c, "syspartpay", "N");
    s.showBillType = trimmedY(c, "syispbillno", "N");
    // Kept as the raw text, not reduced to yes or no.
    s.discountRounding = setting(c, "syisdprnd", "N");
    return s;
}

} // namespace drav
