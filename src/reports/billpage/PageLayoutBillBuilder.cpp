/*
 * Turns a bill's layout code into the page settings, column widths and item rows that the page
 * report is built from, and holds the helpers that put a text or a field on that report. A
 * transaction code leads to a layout code, which selects the pageset row and the billpos widths.
 * From these columnSet() shares out the line and leaves the remainder to the description.
 * itemRows() reads the bill lines under the column names the detail fields ask for.
 * narrowDescriptions() runs the same column sum on values handed in by the caller. The placing
 * helpers write through m_report, so it must be set before they are called.
 */
#include "reports/billpage/PageLayoutBillBuilder.h"

#include "core/settings/ItemSettings.h"
#include "reports/billpage/BillPageReading.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/numbering/TxCode.h"
#include "core/rtf/RtfReader.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/ledger/LedgerBillDetails.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace drav {

using namespace billpagekit;

namespace {

// One column of the column set: default width, allowance when shown and when hidden, and its switch.
struct ColumnRule {
    // Looked up as it stands among the billpos codes, which billposLengths() trims and
    // upper-cases, so a code here must be in upper case without outer blanks.
    const char *code;
    int kind;
    double defaultWidth; // < 0: the item code length x 140 (x the scale)
    double shown;
    double hidden;
    const char *switchField; // empty: always shown
};

// Widths of the full page in twips. A shown column adds its shown allowance less its width to the
// description's starting 2200, a hidden one adds its hidden allowance. With the eleven switches
// off and default widths, the hidden columns add 5750 and QTY adds 1000 - 500, so the description
// gets 2200 + 5750 + 500 = 8450.
const ColumnRule kRulesW[] = {
    {"GROUP", 11, 400, 0, 0, "pgroup"},
    {"SNO", 4, 400, 400, 400, "psno"},
    {"ICODE", 1, -1, 2000, 2300, "picode"},
    {"UNIT", 6, 600, 600, 600, "punit"},
    {"QTY2", 20, 600, 600, 600, "showqty2"},
    {"MANUFACT DATE", 12, 800, 0, 0, "manufacturingdate"},
    {"EXPIRY DATE", 15, 800, 0, 0, "expirydt"},
    {"BATCH", 14, 1100, 0, 600, "batchno"},
    {"TAX%", 17, 400, 0, 600, "showtaxp"},
    {"COMPANY", 13, 1000, 0, 0, "printcompany"},
    {"DISCOUNT %", 8, 650, 650, 650, "pdis"},
    {"RATE", 5, 800, 800, 0, ""},
    {"QTY", 3, 500, 1000, 0, ""},
    {"AMOUNT", 10, 1300, 1300, 0, ""},
};

// Widths of the A5 sheet, summed onto a start of 1302. With the switches off and default widths,
// the hidden allowances add 4175 and RATE, QTY and AMOUNT cancel out, which leaves the description
// 5477.
const ColumnRule kRulesA5[] = {
    {"GROUP", 11, 248, 0, 0, "pgroup"},
    {"SNO", 4, 248, 248, 248, "psno"},
    {"ICODE", 1, -1, 1240, 1540, "picode"},
    {"UNIT", 6, 372, 372, 372, "punit"},
    {"QTY2", 20, 372, 372, 372, "showqty2"},
    {"MANUFACT DATE", 12, 496, 0, 0, "manufacturingdate"},
    {"EXPIRY DATE", 15, 620, 0, 0, "expirydt"},
    {"BATCH", 14, 992, 0, 992, "batchno"},
    {"TAX%", 17, 248, 0, 248, "showtaxp"},
    {"COMPANY", 13, 620, 0, 0, "printcompany"},
    {"DISCOUNT %", 8, 403, 403, 403, "pdis"},
    {"RATE", 5, 682, 682, 0, ""},
    {"QTY", 3, 558, 558, 0, ""},
    {"AMOUNT", 10, 930, 930, 0, ""},
};

// The switch names used by the rule tables. readBillLayout() and narrowDescriptions() both fill
// the switches from this list, so a new switch in a rule must be added here too: a name missing
// from the hash reads as 0 and its column stays hidden.
const char *const kSwitchFields[] = {
    "pgroup",   "psno",    "picode",   "punit",        "showqty2", "manufacturingdate",
    "expirydt", "batchno", "showtaxp", "printcompany", "pdis"};

} // namespace

// The kind decides the code for a sale return only: "02" on the full page, "ST" on A5. That "ST"
// is also the code of a sale refund on either kind, so those bills share one set of page settings
// and column widths.
QString billLayoutCode(const QString &tc, BillPageKind kind)
{
    if (txCodeOf(tc) == TxCode::Sale) return QStringLiteral("CR");
    if (txCodeOf(tc) == TxCode::Purchase) return QStringLiteral("W");
    if (txCodeOf(tc) == TxCode::SaleReturn)
        return kind == BillPageKind::W ? QStringLiteral("02") : QStringLiteral("ST");
    if (txCodeOf(tc) == TxCode::SaleRefund) return QStringLiteral("ST");
    if (txCodeOf(tc) == TxCode::PurchaseReturn) return QStringLiteral("PR");
    if (txCodeOf(tc) == TxCode::ChallanSale) return QStringLiteral("W9");
    return {};
}

// A null conn leaves the choice of connection to openRecordset(). Only the first row found for the
// code is read.
BillLayout readBillLayout(const QString &layoutCode, Connection *conn)
{
    BillLayout l;
    Recordset rs = openRecordset(QStringLiteral("select * from pageset where code = ?"), {layoutCode},
                                 OpenOptions{.conn = conn});
    // Without a row the defaults stand: hasRow is false, reportType and the captions are empty,
    // and the notes list has no entries at all rather than five blank ones.
    if (rs.eof()) return l;
    l.hasRow = true;
    const auto w = [&rs](const char *name) { return whole(num(rs, QLatin1String(name))); };
    l.printBillComment = w("printbillcomm");
    l.amountsBeforeDiscount = num(rs, QStringLiteral("showamtbeforedis")) > 0;
    l.receivedWithThanks = num(rs, QStringLiteral("optreqrcthnk")) > 0;
    // The field holds inches and an inch has 1440 twips, so 0.5 becomes 720. Margins and logo
    // measures stay doubles here, while the block heights go through twips() into an int.
    l.topMargin = num(rs, QStringLiteral("tmargin")) * 1440;
    l.leftMargin = num(rs, QStringLiteral("lmargin")) * 1440;
    l.invoiceAs = fieldText(rs, QStringLiteral("INVOICEAS"));
    l.showInvoice = w("showinvoice");
    l.partyAddress = w("paddr");
    l.showTotal = w("SHOWTOTAL");
    l.head = fieldText(rs, QStringLiteral("cryhead"));
    l.foot = fieldText(rs, QStringLiteral("cryfoot"));
    l.reportFoot = fieldText(rs, QStringLiteral("CRYREPFOOT"));
    l.headHeight = twips(num(rs, QStringLiteral("HeadHT")));
    l.footHeight = twips(num(rs, QStringLiteral("FootHT")));
    l.reportFootHeight = twips(num(rs, QStringLiteral("repFootHT")));
    // Comes from the general quantity setting, not from the pageset row, yet it is filled only
    // when a row exists.
    l.qtyDecimals = whole(toNumber(quantityDecimals()));
    l.narration = w("narr");
    l.billposLengths = w("MANLEN");
    l.verticalLines = w("vline");
    l.shading = w("shadeeff");
    l.reportType = fieldText(rs, QStringLiteral("reptype")).trimmed().toUpper();
    // Whatever is not "G" counts as "S", a blank field included, so a layout that has a row
    // carries one of these two values.
    if (l.reportType != QLatin1String("G")) l.reportType = QStringLiteral("S");
    l.qtyTotal = num(rs, QStringLiteral("showqtytot")) != 0;
    l.bottomMargin = twips(num(rs, QStringLiteral("bottommargin")));
    l.wrap = w("wrap");
    l.codeAs = caption(rs, QStringLiteral("showcodeas"), QStringLiteral("Item"), false);
    l.descAs = caption(rs, QStringLiteral("showdescas"), QStringLiteral("Description"), false);
    l.rateAs = caption(rs, QStringLiteral("showrateas"), QStringLiteral("Rate"), false);
    l.qtyAs = caption(rs, QStringLiteral("showqtyas"), QStringLiteral("Qty"), false);
    l.groupAs = caption(rs, QStringLiteral("groupas"), QStringLiteral("Group"), true);
    l.batchAs = caption(rs, QStringLiteral("batchas"), QStringLiteral("Batch"), true);
    l.companyAs = caption(rs, QStringLiteral("printcompanyas"), QStringLiteral("Manufacturer"), true);
    l.manufDateAs = caption(rs, QStringLiteral("manufDateAs"), QStringLiteral("Manufacturing Date"), true);
    l.taxAs = caption(rs, QStringLiteral("taxpas"), QStringLiteral("Tax%"), true);
    l.expiryAs = caption(rs, QStringLiteral("expiryas"), QStringLiteral("Expiry date"), true);
    l.groupWithDesc = num(rs, QStringLiteral("showgpno"));
    l.unitAs = caption(rs, QStringLiteral("showunitas"), QStringLiteral("Unit"), false);
    l.permitAs = caption(rs, QStringLiteral("roadpas"), QStringLiteral("Permit No"), false);
    l.logoLeft = num(rs, QStringLiteral("logoleft")) * 1440;
    l.logoTop = num(rs, QStringLiteral("logotop")) * 1440;
    l.logoHeight = num(rs, QStringLiteral("logoht")) * 1440;
    l.logoWidth = num(rs, QStringLiteral("logowd")) * 1440;
    l.logoFile = fieldText(rs, QStringLiteral("picfile"));
    l.hidePageNo = int(num(rs, QStringLiteral("hidepageno")));
    l.transportDetails = whole(num(rs, QStringLiteral("showtransdet")));
    l.transportPlace = whole(num(rs, QStringLiteral("transtp")));
    l.currencyName = num(rs, QStringLiteral("ShowCurrNameInAmt")) > 0;
    l.groupFormat = num(rs, QStringLiteral("showgroupfmt"));
    l.rateFormat = num(rs, QStringLiteral("showratefmt"));
    // Kept as numbers under their lower-case names because columnSet() compares them with 1
    // instead of testing for non-zero.
    for (const char *name : kSwitchFields)
        l.switches.insert(QLatin1String(name), num(rs, QLatin1String(name)));
    for (int i = 1; i <= 5; ++i)
        l.notes << fieldText(rs, QStringLiteral("note%1").arg(i)).trimmed();
    return l;
}

// Blank notes are left out and the rest move up: with only note1 and note3 filled the list has two
// entries, so an index here is not the note's number.
QStringList billCopyNotes(const BillLayout &layout)
{
    QStringList notes;
    for (const QString &n : layout.notes)
        if (!n.isEmpty()) notes << n;
    return notes;
}

// Codes are trimmed and upper-cased so that they match the rule tables. The widths are stored in
// inches: an ln of 1.5 gives 2160.
QHash<QString, double> PageLayoutBillBuilder::billposLengths(const QString &layoutCode, Connection *conn)
{
    QHash<QString, double> out;
    Recordset rs = openRecordset(QStringLiteral("select code, ln from billpos where tc = ? order by pos"),
                                 {layoutCode}, OpenOptions{.conn = conn});
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = toText(rs.value(QStringLiteral("code"))).trimmed().toUpper();
        // Rows arrive in pos order, so keeping the first one makes the lowest pos win when a code
        // is listed twice.
        if (!out.contains(code)) out.insert(code, toNumber(rs.value(QStringLiteral("ln"))) * 1440);
    }
    return out;
}

// Works out the widths without placing anything: every left stays 0. The description has no rule
// of its own and takes what the other columns leave, so a billpos width given for it has no effect
// here. Example for the full page with every switch on, item code length 10 and default widths:
// the sum comes to -1200, rawDescription reports that figure, and the description itself gets the
// floor.
QHash<QString, BillColumn> PageLayoutBillBuilder::columnSet(const BillLayout &layout, BillPageKind kind,
                                                            int itemCodeLength,
                                                            const QHash<QString, double> &lengths,
                                                            int *rawDescription)
{
    const bool a5 = kind == BillPageKind::A5;
    QHash<QString, BillColumn> cols;
    double desc = a5 ? 1302 : 2200;
    const auto widthOf = [&](const ColumnRule &rule, double def) {
        // The layout's billpos widths count only when its MANLEN field is not 0. Even then a code
        // without a billpos row keeps the default width.
        if (layout.billposLengths == 0) return def;
        const auto it = lengths.constFind(QLatin1String(rule.code));
        return it == lengths.constEnd() ? def : it.value();
    };
    for (const ColumnRule &rule : a5 ? kRulesA5 : kRulesW) {
        BillColumn col{QLatin1String(rule.code), rule.kind, false, 0, 0};
        const bool always = *rule.switchField == 0;
        // Only exactly 1 shows a column. Any other value, and a switch missing from the hash,
        // hides it.
        const bool shown = always || layout.switches.value(QLatin1String(rule.switchField)) == 1;
        if (shown) {
            // The item code column grows with the code length: length 10 gives 1400 on the full
            // page and 868 on A5. Against the shown allowances of 2000 and 1240 that leaves the
            // description 600 or 372 more.
            const double def =
                rule.defaultWidth < 0 ? itemCodeLength * 140 * (a5 ? 0.62 : 1.0) : rule.defaultWidth;
            const double w = widthOf(rule, def);
            col.length = whole(w);
            col.visible = true;
            // A column wider than its allowance takes the difference from the description: a
            // full-page AMOUNT set to 2160 against an allowance of 1300 costs it 860. The sum may
            // go below zero here, as the floor is applied only after the loop.
            desc = whole(desc + rule.shown - w);
        } else {
            // Hidden columns stay in the result with visible false and length 0, so a lookup by
            // code still finds them.
            desc += rule.hidden;
        }
        cols.insert(col.code, col);
    }
    cols.insert(QStringLiteral("DESCRIPTION"), BillColumn{QStringLiteral("DESCRIPTION"), 2, true,
                                                          std::max(kMinDescriptionWidth, whole(desc)), 0});
    // Given out before the floor, since the floored width could not tell a caller how far the
    // columns overrun.
    if (rawDescription) *rawDescription = whole(desc);
    return cols;
}

// Runs columnSet() with a layout made up from the caller's values and reports each kind whose
// description falls below the floor. The bill kinds are tried separately because their tables
// differ, so one layout code can give no entry, one or two.
QList<NarrowDescription> narrowDescriptions(const QString &layoutCode, const QVariantMap &values,
                                            const QList<QPair<QString, double>> &columns, Connection *conn)
{
    const QString code = layoutCode.trimmed();
    const QStringList tcs = {QStringLiteral("SA"), QStringLiteral("PU"), QStringLiteral("SR"),
                             QStringLiteral("ST"), QStringLiteral("PR"), QStringLiteral("CS")};
    // Field names may come in any case, but the look-ups below use lower case. Of two keys that
    // differ only in case, the later one in map order wins.
    QVariantMap folded;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        folded.insert(it.key().toLower(), it.value());
    const auto value = [&folded](const char *name) { return toNumber(folded.value(QLatin1String(name))); };
    // Only the MANLEN value and the switches are filled, because columnSet() reads nothing else
    // from the layout. If it starts to use another field, that field must be set here as well.
    BillLayout layout;
    layout.billposLengths = whole(value("manlen"));
    for (const char *name : kSwitchFields)
        layout.switches.insert(QLatin1String(name), value(name));
    QHash<QString, double> lengths;
    for (const auto &col : columns) {
        const QString c = col.first.trimmed().toUpper();
        // The first width per code wins and inches become twips, as in billposLengths(), so the
        // check and the printed bill agree on duplicates.
        if (!lengths.contains(c)) lengths.insert(c, col.second * 1440);
    }
    const int codeLength = itemCodeLength(conn);
    QList<NarrowDescription> out;
    // A kind is checked only if one of the listed transaction codes leads to this layout code
    // under it. "02" comes from the full page alone, so it is never measured against the A5 table.
    for (const BillPageKind kind : {BillPageKind::W, BillPageKind::A5}) {
        bool used = false;
        for (const QString &tc : tcs)
            used = used || billLayoutCode(tc, kind) == code;
        if (!used) continue;
        int raw = 0;
        PageLayoutBillBuilder::columnSet(layout, kind, codeLength, lengths, &raw);
        if (raw < kMinDescriptionWidth) out.append({kind, raw});
    }
    return out;
}

// Reads the lines of one bill, picked by number and transaction code together. The outer joins
// keep a line on the bill even when its item, make or group record is gone; the joined names are
// then null.
PageLayoutBillBuilder::ItemData PageLayoutBillBuilder::itemRows(const QString &billNo, const QString &tc,
                                                                const QString &reportType, int qtyDecimals,
                                                                Connection *conn)
{
    const Dialect &d = connOrMain(conn).dialect();
    // "S" keeps the order in which the lines were entered. Any other report type sorts by the
    // group's order number, then group name, then item name.
    const QString order = reportType == QLatin1String("S") ? QStringLiteral(" order by billtr.sno")
                                                           : QStringLiteral(" order by %1, %2, %3")
                                                                 .arg(d.orderBy(QStringLiteral("g.ordno")),
                                                                      d.orderBy(QStringLiteral("g.name")),
                                                                      d.orderBy(QStringLiteral("item.name")));
    // The printed group name comes from the item's own group, while the sort uses the group stored
    // on the bill line. The max() keeps the inner select to a single value when several igroup
    // rows share a code.
    Recordset rs = openRecordset(
        QStringLiteral(
            "select billtr.codefld1 as batch, billtr.manufactdt as manufactdt, billtr.expdt as expdt, "
            "mk.name as company, billtr.billno as billno, billtr.igrp as igrp, billtr.icode as icode, "
            "billtr.qty as qty, billtr.qty2 as qty2, item.name as itemname, item.gst_hsno as hsn, "
            "billtr.rate as rate, billtr.discp as discp, billtr.taxp as taxp, billtr.addp as addp, "
            "billtr.amt as amt, billtr.unit as unit, billtr.sno as sno, billtr.tc as tc, "
            "(select max(ig.name) from igroup ig where ig.code = item.grp) as grpname, "
            "billtr.grossamt as grossamt "
            "from billtr left outer join item on billtr.icode = item.code "
            "left outer join dravmakemaster mk on item.itemmake = mk.code "
            "left outer join igroup g on billtr.igrp = g.code "
            "where billtr.billno = ? and billtr.tc = ?") +
            order,
        {billNo, tc}, OpenOptions{.conn = conn});
    ItemData data;
    // These names pair with the values of each row by position. A column added or moved here needs
    // the same change in the append below, or the fields print each other's values.
    data.columns = {QStringLiteral("batch"),    QStringLiteral("dtmandate"), QStringLiteral("dtexpdate"),
                    QStringLiteral("company"),  QStringLiteral("billno"),    QStringLiteral("igrp"),
                    QStringLiteral("icode"),    QStringLiteral("billtrqty"), QStringLiteral("qty2"),
                    QStringLiteral("descr"),    QStringLiteral("rate"),      QStringLiteral("discp"),
                    QStringLiteral("taxp"),     QStringLiteral("addp"),      QStringLiteral("amt"),
                    QStringLiteral("unit"),     QStringLiteral("sno"),       QStringLiteral("tc"),
                    QStringLiteral("effrate"),  QStringLiteral("grpname"),   QStringLiteral("descgrp"),
                    QStringLiteral("grossamt"), QStringLiteral("qty")};
    for (; !rs.eof(); rs.moveNext()) {
        const auto v = [&rs](const char *name) { return rs.value(QLatin1String(name)); };
        // The plain number stays available as "qty" beside the printable "billtrqty", which is a
        // text when decimals are set: 2.504 at two decimals prints as "2.5". fitColumns() adds up
        // "qty", so its total does not gather rounding from each line.
        const double qty = toNumber(v("qty"));
        const double amt = toNumber(v("amt"));
        // With quantity decimals the quantity prints rounded to them, without trailing zeros.
        const QVariant billQty =
            qtyDecimals > 0 ? QVariant(QString::number(roundTo(qty, qtyDecimals), 'g', 15)) : QVariant(qty);
        // The generic name in brackets behind the item's name, where the item has one.
        const QString hsn = toText(v("hsn")).trimmed();
        const QString descr =
            toText(v("itemname")).trimmed() + (hsn.isEmpty() ? QString() : QStringLiteral(" (") + hsn + ')');
        const QString group = toText(v("grpname")).trimmed();
        // Values follow the order of data.columns. The effective rate is the amount per unit: 90
        // for 4 gives 22.5. A quantity of 0 is replaced by 1 as the divisor, so the rate is then
        // the amount itself and there is no division by zero.
        data.rows.append(QVariantList{toText(v("batch")).trimmed(),
                                      monthYear(v("manufactdt")),
                                      monthYear(v("expdt")),
                                      toText(v("company")).trimmed(),
                                      toText(v("billno")),
                                      toText(v("igrp")).trimmed(),
                                      toText(v("icode")).trimmed(),
                                      billQty,
                                      toNumber(v("qty2")),
                                      descr,
                                      toNumber(v("rate")),
                                      toNumber(v("discp")),
                                      toNumber(v("taxp")),
                                      toNumber(v("addp")),
                                      amt,
                                      toText(v("unit")).trimmed(),
                                      toNumber(v("sno")),
                                      toText(v("tc")),
                                      amt / (qty == 0 ? 1 : qty),
                                      group,
                                      group + QLatin1Char(' ') + descr,
                                      toNumber(v("grossamt")),
                                      qty});
    }
    return data;
}

PageLayoutBillBuilder::PageLayoutBillBuilder(BillPageKind kind, Connection *conn)
    : m_kind(kind), m_conn(conn), m_a5(kind == BillPageKind::A5)
{
}

// Returns the reference that the report's add() gives, which lets a caller set further properties
// on the placed object.
ReportObject &PageLayoutBillBuilder::text(ReportArea area, int section, int left, int top, int width,
                                          int height, const QString &caption, bool bold, int align,
                                          bool canGrow, int forcedSize)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    o.text = caption;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    o.fontName = QStringLiteral("Arial");
    // forcedSize works on the A5 sheet only; 0 or less falls back to 8 there. The full page
    // ignores it and uses 10.
    o.fontSize = m_a5 ? (forcedSize > 0 ? forcedSize : 8) : 10;
    o.bold = bold;
    o.align = align;
    o.canGrow = canGrow;
    return m_report->add(area, section, o);
}

// Differs from text() in that the bold argument has no effect on A5 and no size can be forced.
ReportObject &PageLayoutBillBuilder::field(ReportArea area, int section, int left, int top, int width,
                                           int height, const QString &name, bool bold, int align,
                                           bool canGrow, bool rich, int decimals)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Field;
    o.field = name;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    o.fontName = QStringLiteral("Arial");
    // The A5 sheet prints its data small and plain.
    o.fontSize = m_a5 ? 8 : 10;
    o.bold = m_a5 ? false : bold;
    o.align = align;
    o.canGrow = canGrow;
    o.richText = rich;
    o.decimals = decimals;
    return m_report->add(area, section, o);
}

// Gives two decimals whatever the quantity setting, and a zero still prints as a figure.
// fitColumns() measures the texts made here, so a change to the format also changes the width of
// the amount column.
QString PageLayoutBillBuilder::amountText(double value, bool currency) const
{
    const QString number =
        fmtAmount(value, AmountFormat{.kind = AmtStandard, .showZero = true, .decimals = 2});
    // The symbol needs both the caller's request and the layout's currency switch; either one
    // missing gives the bare number.
    return currency && m_layout.currencyName ? getCurrSymbol() + QStringLiteral(".  ") + number : number;
}

} // namespace drav
