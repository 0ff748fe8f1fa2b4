/*
 * Works out from the settings and the database how a sale or sale return form is laid out: its
 * grid columns, bill heads, sales-tax formula and switches. The form type becomes a SaleMode,
 * which picks the column set and, through saleTc, the transaction code that heads and formula are
 * looked up by. buildSaleColumns resolves the connection once and passes it to each setting it
 * reads, appending columns from left to right through addBillColumn. loadBillHeads filters the
 * head master through isHiddenHeadCode. The functions hold no shared state, so they can be called
 * in any order.
 */
#include "billing/salebill/SaleBillModel.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

// Tests only that the setting has a row in `systun`, whatever its value; whether it is on is a
// separate question.
bool isRegistered(Connection &conn, const char *code)
{
    SqlResult q =
        conn.run(QStringLiteral("SELECT 1 FROM systun WHERE code = ?"), {QString::fromLatin1(code)});
    return q.next();
}

// The column sets below read as a table of their columns.
constexpr auto add = addBillColumn;

} // namespace

// The caption is a QString because some captions come from settings, while key, type and hooks are
// fixed Latin-1 names. Each column is marked visible, including those given width 0.
void addBillColumn(BillGridColumns &cols, const char *key, const QString &caption, int width,
                   const char *type, const char *when, const char *valid, bool edit, bool stop)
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

// Only "SALERETU" makes a return: " saleretu " does, while an empty or unknown form type falls
// back to a sale.
SaleMode saleModeOf(const QString &formType)
{
    return formType.trimmed().toUpper() == QLatin1String("SALERETU") ? SaleMode::SaleReturn : SaleMode::Sale;
}

TxCode saleTc(SaleMode mode)
{
    return mode == SaleMode::SaleReturn ? TxCode::SaleReturn : TxCode::Sale;
}

// Both sides must exceed their limit. 12120 / 15 is 808 and 8670 / 15 is 578, so the smallest
// large screen is 809 by 579 pixels. A screen of 800 by 600 fails on width (12000), and one of
// 1024 by 768 passes (15360 and 11520).
bool isLargeBillScreen(QSize screenPixels)
{
    return screenPixels.width() * kTwipsPerPixel > 12120 && screenPixels.height() * kTwipsPerPixel > 8670;
}

// A manager is let through before the setting is read, so turning "syisdisuser" off does not take
// the right from managers.
bool isAllowedDiscount(Connection *conn)
{
    if (isManager(app().userLevel)) return true;
    return settingOnFrom(connOrMain(conn), QStringLiteral("syisdisuser"));
}

BillGridColumns buildSaleColumns(SaleMode mode, QSize screenPixels, Connection *conn)
{
    Connection &c = connOrMain(conn);
    BillGridColumns cols;
    // The caption is also the switch for the batch column: when it is blank, both modes leave the
    // column out.
    const QString batchCaption = settingTextFrom(c, QStringLiteral("syiscodefl1")).trimmed();
    // With "syisDRAVBAT" off the batch is typed by hand, so the cursor stops in the expiry date,
    // and on a sale in the batch too.
    const bool manualBatch = !settingOnFrom(c, QStringLiteral("syisDRAVBAT"));
    // Affects only where the cursor stops: the MRP and packing cells stay editable either way.
    const bool packStops = settingOnFrom(c, QStringLiteral("syisrqfcrtp"));
    if (mode == SaleMode::Sale) {
        const bool large = isLargeBillScreen(screenPixels);
        add(cols, "icode", "Item no", 10, "C", "chkItemWhen", "chkItemValid", true, true);
        add(cols, "desc", "Description", large ? 40 : 20, "C", "chkDescWhen", "", false, false);
        // On a sale the batch gets its valid hook only when "sysbatvalid" is on; the return below
        // attaches it regardless of that setting.
        if (!batchCaption.isEmpty())
            add(cols, "codefld1", batchCaption, 10, "C", "chkcodefld1when",
                settingOnFrom(c, QStringLiteral("sysbatvalid")) ? "chkcodefld1valid" : "", true, manualBatch);
        add(cols, "EXPDT", "Expiry Date", 12, "D", "", "", true, manualBatch);
        if (settingOnFrom(c, QStringLiteral("syismfgdate")))
            add(cols, "MANUFACTDT", "Manufacturing Date", 12, "D", "", "", manualBatch, true);
        if (settingOnFrom(c, QStringLiteral("syisMRP")))
            add(cols, "rpack", "MRP/pack", 8, "N", "", "chkrpackValid", true, packStops);
        if (settingOnFrom(c, QStringLiteral("syisPack")))
            add(cols, "packing", "Packing", 6, "N", "", "chkPAckingValid", true, packStops);
        add(cols, "qty", "Qty", 7, "N", "chkQtyWhen", "chkQtyValid", true, true);
        // The unit is offered only where the wide description fits too, so both depend on the same
        // screen test.
        if (large) add(cols, "Unit", "Unit", 7, "C", "chkunitwhen", "chkunitvalid", false, true);
        add(cols, "rate", "Rate", 8, "N", "chkRateWhen", "chkRateValid", true, true);
        // The setting decides whether the discount is shown, the user's right whether it can be
        // edited. A user without the right still sees the column, but the cursor passes over it
        // whatever "syisrqfcdis" says.
        if (settingOnFrom(c, QStringLiteral("syisdiscper"))) {
            const bool allowed = isAllowedDiscount(&c);
            add(cols, "discp", "Disc%", 6, "N", "chkdiscpWhen", "chkdiscpValid", allowed,
                allowed && settingOnFrom(c, QStringLiteral("syisrqfcdis")));
        }
        if (settingOnFrom(c, QStringLiteral("syisaddpc")))
            add(cols, "addp", "Add(%)", 6, "N", "chkaddpWhen", "chkaddpValid", true, true);
        add(cols, "amt", "Amt", 14, "N", "", "", true, false);
        // Width 0 takes no room, yet the column exists, so code that works by column key can still
        // keep a value in it.
        add(cols, "amtaftertax", "Amtaftertax", 0, "N", "", "", true, false);
        add(cols, "taxp", "Tax%", 6, "N", "", "chktaxpValid", settingOnFrom(c, QStringLiteral("sysrShowtax")),
            false);
        add(cols, "saleac", "Saleac", 0, "C", "", "", true, false);
        add(cols, "indent", "Indent NO", 6, "C", "", "", true, false);
        if (settingOnFrom(c, QStringLiteral("syisCOMP")))
            add(cols, "Company", "Manufacturer", 10, "C", "", "", false, true);
        if (settingOnFrom(c, QStringLiteral("syisGroup")))
            add(cols, "igrp", "Group", 10, "C", "", "", false, true);
    } else {
        add(cols, "icode", "Item no", 15, "C", "chkItemWhen", "chkItemValid", true, true);
        add(cols, "desc", "Description", 20, "C", "chkDescWhen", "", false, false);
        if (!batchCaption.isEmpty())
            // The batch check on a return takes a sold batch's expiry and prices, or offers the sold ones.
            add(cols, "codefld1", batchCaption, 10, "C", "chkcodefld1when", "chkcodefld1valid", true, true);
        add(cols, "EXPDT", "Expiry Date", 12, "D", "", "", true, manualBatch);
        // The MRP and packing stop the cursor where they stop a sale's.
        if (settingOnFrom(c, QStringLiteral("syisMRP")))
            add(cols, "rpack", "MRP/pack", 8, "N", "", "chkrpackValid", true, packStops);
        if (settingOnFrom(c, QStringLiteral("syisPack")))
            add(cols, "packing", "Packing", 6, "N", "", "chkPAckingValid", true, packStops);
        add(cols, "qty", "Qty", 9, "N", "chkQtyWhen", "chkQtyValid", true, true);
        // The second and third quantities exist only on a return here, each with its own switch
        // and a caption taken from the settings.
        if (settingOnFrom(c, QStringLiteral("syimbalfl2")))
            add(cols, "qty2", settingTextFrom(c, QStringLiteral("syimblfl2ca")), 10, "N", "chkQty2When",
                "chkQty2Valid", true, true);
        if (settingOnFrom(c, QStringLiteral("syimbalfl3")))
            add(cols, "qty3", settingTextFrom(c, QStringLiteral("syimblfl3ca")), 10, "N", "chkQty3When",
                "chkQty3Valid", true, true);
        add(cols, "rate", "Rate", 10, "N", "chkRateWhen", "chkRateValid", true, false);
        // On a return the discount setting must have a row in `systun` as well as read as on; a
        // sale asks only whether it is on.
        if (isRegistered(c, "syisdiscper") && settingOnFrom(c, QStringLiteral("syisdiscper")))
            add(cols, "discp", "Disc(%)", 8, "N", "chkdiscpWhen", "chkdiscpValid", true, true);
        if (settingOnFrom(c, QStringLiteral("syisaddpc")))
            add(cols, "addp", "Add(%)", 6, "N", "chkaddpWhen", "chkaddpValid", true, true);
        add(cols, "amt", "Amt", 14, "N", "", "", true, false);
        add(cols, "taxp", "Taxp", 10, "N", "", "", true, false);
        add(cols, "amtaftertax", "Amtaftertax", 0, "N", "", "", true, false);
        add(cols, "saleac", "Saleac", 0, "C", "", "", true, true);
    }
    // These four zero-width columns close the grid in both modes, so tax and gross figures have a
    // place on each line.
    add(cols, "ItemTaxperInclude", "Tax % included", 0, "N", "", "", false, true);
    add(cols, "ItemTaxableAmt", "Taxable Amount", 0, "N", "", "", false, true);
    add(cols, "ItemTaxAmt", "Tax Amount", 0, "N", "", "", false, true);
    add(cols, "grossamt", "grossamt", 0, "N", "", "", true, false);
    return cols;
}

// The braces force a whole-code match: "STA" is looked for as "{STA}" and not found, though it is
// part of "{STAX}". A blank code counts as not hidden, so callers have to deal with it themselves.
bool isHiddenHeadCode(const QString &code)
{
    static const QString hidden = QStringLiteral("{STAX}{EXDUTYRT}{EXDUTYUT}{EXDUTY}{AFORM}{SFORM}{TRANSALE}{"
                                                 "CHALLANNO}{CHALLANDATE}{ORDERNO}{ORDERDATE}");
    const QString c = code.trimmed().toUpper();
    return !c.isEmpty() && hidden.contains(QLatin1Char('{') + c + QLatin1Char('}'));
}

// The inner join means a code listed for the transaction but absent from the head master gives no
// head.
QList<TotalsHead> loadBillHeads(TxCode tc, Connection *conn)
{
    QList<TotalsHead> heads;
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("SELECT billhdma.code, billhdma.name, billhdma.type, billhdma.DrCr, billhdma.vcode, "
                       "billhdma.valid, billhdma.whenfunc, billhdma.amtp, billhdma.roundf, billhdma.formula "
                       "FROM billhduse, billhdma WHERE billhdma.code = billhduse.bcode AND billhduse.TC = ? "
                       "ORDER BY billhduse.pos"),
        {txCodeText(tc)});
    while (q.next()) {
        // Normalised once here, so the hidden test, the duplicate test and the later match with
        // stored rows all compare the same form.
        const QString code = toText(q.value(0)).trimmed().toUpper();
        if (code.isEmpty() || isHiddenHeadCode(code)) continue;
        // A head listed twice for the code keeps its first place.
        if (std::any_of(heads.cbegin(), heads.cend(), [&](const TotalsHead &h) { return h.code == code; }))
            continue;
        TotalsHead h;
        h.code = code;
        h.name = toText(q.value(1));
        h.type = toText(q.value(2));
        h.drCr = toText(q.value(3));
        h.voucherCode = toText(q.value(4));
        h.validHook = toText(q.value(5)).trimmed();
        h.whenHook = toText(q.value(6)).trimmed();
        h.percent = toText(q.value(7)) == QLatin1String("Y");
        h.roundOff = toText(q.value(8)).toUpper() == QLatin1String("Y");
        // Only "N" heads carry a formula; for other types the master's formula is ignored and the
        // field keeps its default.
        if (h.type == QLatin1String("N")) h.formula = toText(q.value(9));
        heads.append(h);
    }
    return heads;
}

// The master keeps one formula row for each transaction code, its key made by joining the two
// parts: for a sale, whose code is "SA", the row is "STAXSA".
QString staxFormula(TxCode tc, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT formula FROM billhdma WHERE code = ?"),
                                       {QStringLiteral("STAX") + txCodeText(tc)});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

// A credit twin requires the sales tax without its setting being read. Rounding of the items total
// has a separate setting for sales and for returns, so changing one leaves the other alone.
SaleBillSwitches readSaleBillSwitches(SaleMode mode, bool creditTwin, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SaleBillSwitches s;
    s.staxRequired = creditTwin || settingOnFrom(c, QStringLiteral("syipstaxreq"));
    s.roundItemsTotal = mode == SaleMode::Sale ? settingOnFrom(c, QStringLiteral("syisrgamt"))
                                               : settingOnFrom(c, QStringLiteral("sysrrgamt"));
    s.roundTax = settingOnFrom(c, QStringLiteral("syisrndst"));
    s.partPayment = settingOnFrom(c, QStringLiteral("syspartpay"));
    s.showBillType = settingOnFrom(c, QStringLiteral("syispbillno"));
    s.discountRounding = settingTextFrom(c, QStringLiteral("syisdprnd"));
    return s;
}

} // namespace drav
