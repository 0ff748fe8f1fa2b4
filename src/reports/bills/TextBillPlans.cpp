/*
 * Turns the facts of one bill and its page layout row into a plan for layout D, C or S, without
 * querying the database or printing. Each plan function sets the column widths, then the kind
 * line, totals, captions and page breaks, and hands back a plain struct for the layout to follow.
 * Layouts D and S balance their widths through WidthPlan, where the description absorbs the room
 * other columns take or leave; layout C starts from fixed widths. Nothing is kept between calls,
 * but inside a plan some fields are derived from ones set just above them, so the order of those
 * assignments matters.
 */
#include "reports/bills/TextBillPlans.h"

#include "core/numbering/TxCode.h"

#include <QHash>

namespace drav::billtext {

namespace {

// The widths of a layout's columns as its show flags take room from the description or give it back.
class WidthPlan {
public:
    // The description starts with the page style's width and may fall below 0 as columns are
    // added; the plans report that as no room instead of clamping it here.
    WidthPlan(int descWidth) : m_desc(descWidth) {}
    int desc() const { return m_desc; }
    void giveDesc(int n) { m_desc += n; }
    // Shown: the column takes `width` and the description gives up `descChange`.
    void shown(const char *key, bool on, int width, int descChange)
    {
        m_widths.insert(QLatin1String(key), on ? width : 0);
        m_shown.insert(QLatin1String(key), on);
        // The room taken is given apart from the width because the two can differ: QTY2 in layout
        // D is 4 wide but costs the description 5.
        if (on) m_desc -= descChange;
    }
    // Not shown: the description takes `descIfOff` instead.
    void shownOrDesc(const char *key, bool on, int width, int descIfOff)
    {
        // The description starts out as if this column were printed. With a start of 30, a shown
        // serial number leaves 30 and a hidden one makes it 34.
        shown(key, on, width, 0);
        if (!on) m_desc += descIfOff;
    }
    // Changes the column's width alone; the caller must take the same room from the description
    // itself, or the line grows.
    void widen(const char *key, int n) { m_widths[QLatin1String(key)] += n; }
    // Hidden after all: its room goes to the description.
    void hide(const char *key)
    {
        // The width has to be read before it is set to 0, otherwise the description would gain
        // nothing. The column must have been recorded by then.
        m_desc += m_widths.value(QLatin1String(key));
        m_widths.insert(QLatin1String(key), 0);
        m_shown.insert(QLatin1String(key), false);
    }
    // Reads the state as it stands, so call it after the last width change: the description's
    // width is whatever is left at that moment. A key that was never recorded, or is spelled
    // differently, comes out hidden with width 0.
    PlannedColumn column(const char *key, bool numeric, QString filler = {}) const
    {
        const QString k = QLatin1String(key);
        if (k == QLatin1String("description"))
            return {.key = k, .numeric = numeric, .width = m_desc, .shown = true};
        return {.key = k,
                .numeric = numeric,
                .width = m_widths.value(k),
                .shown = m_shown.value(k),
                .filler = std::move(filler)};
    }

private:
    int m_desc;
    QHash<QString, int> m_widths;
    QHash<QString, bool> m_shown;
};

// Both callers use this for a sale or its refund in pay mode; other codes keep their kind line at
// None.
KindLine payModeKind(bool refund, bool cash)
{
    if (refund) return cash ? KindLine::CashRefund : KindLine::CreditRefund;
    return cash ? KindLine::CashBill : KindLine::CreditBill;
}

// The columns of layout D, and the description's width that is left (below 0: no room on the page).
struct ColumnsD {
    QList<PlannedColumn> columns;
    int descWidth = 0;
};

ColumnsD columnsD(const FactsD &f)
{
    const PageLayoutRow &pg = f.pg;
    WidthPlan w(f.style.descWidth);
    // The steps add up: from a start of 30, a shown expiry date leaves 24 and a shown batch 17,
    // and a group flag other than 1 brings it to 26.
    w.shown("expiry date", pg.whole("expirydt") == 1, 6, 6);
    w.shown("batch", pg.whole("Batchno") == 1, 7, 7);
    if (pg.whole("pgroup") != 1) w.giveDesc(9);
    w.shown("QTY2", pg.whole("showqty2") == 1, 4, 5);
    w.shown("add%", pg.whole("showaddp") == 1, 4, 5);
    w.shown("Balance Qty", pg.whole("ShowBalQty") == 1, 8, 9);
    w.shown("tax%", pg.whole("showtaxp") == 1, 4, 5);
    w.shown("QTY/PACK", pg.whole("showqpack") == 1, 8, 6);
    w.shownOrDesc("sno", pg.whole("PSNO") == 1, 3, 4);
    w.shownOrDesc("icode", pg.whole("picode") == 1, f.itemCodeWidth + 1, f.itemCodeWidth + 2);
    w.shownOrDesc("unit", pg.whole("punit") == 1, pg.whole("printstyle") == 3 ? 15 : 5, 6);
    // When the discount flag is not 1 the column is never recorded, so it stays hidden and the
    // description gains nothing. With the flag set but no discounted row, the description gains 6.
    if (pg.whole("pdis") == 1) w.shownOrDesc("discount %", f.discountFound, 5, 6);
    if (pg.whole("showdisamt") == 1) w.shown("discount amt", f.discountFound, 6, f.discountFound ? 7 : 0);
    const int addWidth = pg.whole("printstyle") == 3 ? 10 : 5;
    w.shown("additional", pg.whole("additional") == 1, addWidth, addWidth + int(f.style.separator.size()));
    // Rate, quantity and amount take nothing from the description, yet they must be recorded here
    // so that the widening and hiding below find their widths.
    w.shown("rate", true, 7, 0);
    w.shown("qty", true, 5, 0);
    w.shown("amount", true, 12, 0);
    if (pg.num("showextraqty") != 0) {
        // The quantity grows from 5 to 9 and the description pays the 4.
        w.widen("qty", 4);
        w.giveDesc(-4);
    }
    // Hiding returns the recorded width, 7 for the rate and 12 for the amount, so it has to follow
    // the calls that record them.
    if (pg.num("hidert") == 1) w.hide("rate");
    if (pg.num("hideamt") == 1) w.hide("amount");
    const int descWidth = w.desc();
    // The quantity gets one more blank before the usual separator; with a blank separator that
    // makes two.
    const QString qtyFiller = QLatin1Char(' ') + f.style.separator;
    return {{w.column("sno", true), w.column("qty", true, qtyFiller), w.column("icode", false),
             w.column("additional", false), w.column("description", false), w.column("batch", false),
             w.column("expiry date", false), w.column("rate", true), w.column("unit", false),
             w.column("discount %", true), w.column("amount", true), w.column("discount amt", true),
             w.column("QTY/PACK", true), w.column("QTY2", true), w.column("add%", true),
             w.column("tax%", true), w.column("Balance Qty", true)},
            descWidth};
}

} // namespace

QString kindCaption(KindLine line)
{
    switch (line) {
    case KindLine::SaleReturn:
        return QStringLiteral("Sale Return");
    case KindLine::PurchaseReturn:
        return QStringLiteral("Purchase Return");
    case KindLine::CashBill:
        return QStringLiteral("CASH BILL");
    case KindLine::CreditBill:
        return QStringLiteral("CREDIT BILL");
    case KindLine::CashMemo:
        return QStringLiteral("CASH MEMO");
    case KindLine::CashRefund:
        return QStringLiteral("CASH REFUND");
    case KindLine::CreditRefund:
        return QStringLiteral("CREDIT REFUND");
    case KindLine::None:
    case KindLine::Blank:
        break;
    }
    // None and Blank both give an empty caption, so a caller has to look at the enum value to tell
    // no line from a line of spaces.
    return {};
}

PlanD planD(const FactsD &f)
{
    const PageLayoutRow &pg = f.pg;
    PlanD p;
    const ColumnsD columns = columnsD(f);
    p.columns = columns.columns;
    p.noRoom = columns.descWidth < 0;
    // A bill code that is not set compares unequal to every code, so such a bill passes both
    // branches and keeps no kind line.
    if (f.code == TxCode::SaleReturn || f.code == TxCode::PurchaseReturn) {
        p.kindLine = f.code == TxCode::SaleReturn ? KindLine::SaleReturn : KindLine::PurchaseReturn;
    } else if (f.code == TxCode::Sale) {
        p.kindLineWide = true;
        // In pay mode any bill type other than "O" and "C", an empty one included, counts as
        // credit. Outside it, a party not in the "CASH" group gets no kind line, though the wide
        // flag is set.
        if (f.payMode)
            p.kindLine = f.billType == QLatin1String("O")   ? KindLine::Blank
                         : f.billType == QLatin1String("C") ? KindLine::CashBill
                                                            : KindLine::CreditBill;
        else if (f.partyGroup == QLatin1String("CASH"))
            p.kindLine = KindLine::CashMemo;
    }
    if (f.taxHead) {
        // The VAT setting matters just for type "L": with it the caption is VAT, without it the
        // tax head's name. An empty or unknown type gets the general tax caption.
        p.taxCaption = f.taxType == QLatin1String("C")   ? TaxCaption::CentralSalesTax
                       : f.taxType != QLatin1String("L") ? TaxCaption::Tax
                       : f.vat                           ? TaxCaption::Vat
                                                         : TaxCaption::HeadName;
        if (f.vat) p.inputTax = f.validForInputTax ? InputTaxNote::Valid : InputTaxNote::NotValid;
    }
    // Hidden amounts win over the cash discount, so no offer is planned when the totals are left
    // out.
    p.net = pg.whole("hideamt") == 1     ? NetBlock::Hidden
            : f.cashDiscountPercent == 0 ? NetBlock::NetAmount
                                         : NetBlock::CashDiscountOffer;
    p.partyAddress = pg.whole("paddr") == 1;
    p.serialOrder = pg.text("reptype") == QLatin1String("S");
    p.mrp = pg.whole("showmrppc") == 1;
    p.effectiveRate = pg.whole("ShowItemEffrate") == 1;
    // The MRP and the effective rate also need the second line, so it is planned even when no row
    // has free items; both flags must be set before this.
    p.freeQtyLine = f.freeQtyFound || p.mrp || p.effectiveRate;
    p.rateFromAmount = pg.num("showratefmt") != 0;
    p.itemsPerPage = pg.whole("items");
    // An item count of 0 means no limit, which leaves nothing to pad up to.
    p.padToItems = pg.num("SHOWTOTAL") == 1 && p.itemsPerPage > 0;
    p.grandTotal = pg.num("showtotamt") != 0;
    p.transport = pg.whole("showtransdet") == 1 && pg.whole("transtp") == -1;
    p.narration = pg.whole("narr") == 1;
    // Any value that rounds to nonzero turns the words on here, so -1 does too; layouts C and S
    // ask for a value above 0.
    p.amountInWords = pg.whole("amtwords") != 0;
    return p;
}

PlanC planC(const FactsC &f)
{
    const PageLayoutRow &pg = f.pg;
    PlanC p;
    const int mpw = pg.whole("maxpagewidth");
    // A width that rounds to 0 counts as not set and gives 40.
    p.pageWidth = mpw == 0 ? 40 : mpw;
    p.separator = pg.num("vline") == 1 ? QStringLiteral("|") : QStringLiteral(" ");
    const bool tax = pg.num("showtaxp") == 1;
    const bool discount = pg.num("pdis") != 0 && f.discountFound;
    // The four leading columns take 35 places, 39 with their one-place separators, which fits the
    // default 40. Batch and expiry date carry their own blank, so the "|" of ruled columns does
    // not follow them.
    p.columns = {
        {.key = QStringLiteral("description"), .width = 17, .shown = true},
        {.key = QStringLiteral("qty"), .numeric = true, .width = 3, .shown = true},
        {.key = QStringLiteral("rate"), .numeric = true, .width = 7, .shown = true},
        {.key = QStringLiteral("amount"), .numeric = true, .width = 8, .shown = true},
        {.key = QStringLiteral("batch"), .width = 15, .shown = true, .filler = QStringLiteral(" ")},
        {.key = QStringLiteral("expiry date"), .width = 5, .shown = true, .filler = QStringLiteral(" ")},
        {.key = QStringLiteral("tax%"), .numeric = true, .width = tax ? 5 : 0, .shown = tax},
        {.key = QStringLiteral("discount %"), .numeric = true, .width = discount ? 6 : 0, .shown = discount},
    };
    p.manualWidths = pg.num("MANLEN") == 1;
    const bool refundOrSale = f.code == TxCode::SaleRefund || f.code == TxCode::Sale;
    if (f.payMode && refundOrSale) p.kindLine = payModeKind(f.code == TxCode::SaleRefund, f.cash);
    const bool saleOrReturn = f.code == TxCode::Sale || f.code == TxCode::SaleReturn;
    // After tax wins when both flags are set, and both count just for a sale or sale return; other
    // bills show the plain amount.
    const bool afterTax = saleOrReturn && pg.num("showamtaftrtax") == 1;
    const bool beforeDis = saleOrReturn && pg.num("showamtbeforedis") == 1 && !afterTax;
    p.basis = beforeDis  ? AmountBasis::BeforeDiscount
              : afterTax ? AmountBasis::AfterTax
                         : AmountBasis::Amount;
    p.captions = pg.num("CapHeadShow") == 1 ? CaptionBlock::KeptEmpty : CaptionBlock::Printed;
    p.preprint = pg.num("PreprintStationary") != 0;
    p.serialOrder = pg.text("reptype") == QLatin1String("S");
    p.groupFirst = pg.num("showgpno") != 0;
    p.rateFromAmount = pg.num("showratefmt") != 0;
    p.itemsPerPage = pg.whole("items");
    p.padToItems = pg.num("SHOWTOTAL") == 1 && p.itemsPerPage > 0;
    // The item count closes pages only when padding is on as well; an item count alone does not.
    p.closeByCount = p.padToItems && !f.noBreaks;
    p.amountInWords = pg.num("amtwords") > 0;
    p.eject = pg.num("disableeject") != 1;
    return p;
}

PlanS planS(const FactsS &f)
{
    const PageLayoutRow &pg = f.pg;
    PlanS p;
    WidthPlan w(f.style.descWidth);
    w.shownOrDesc("sno", pg.num("PSNO") == 1, 3, 4);
    w.shownOrDesc("icode", pg.num("picode") == 1, 12, 13);
    w.shownOrDesc("unit", pg.num("punit") == 1, pg.num("pcompress") == 1 ? 15 : 5, 6);
    w.shownOrDesc("batch", pg.num("Batchno") == 1, 10, 11);
    w.shown("COMPANY", pg.num("printCompany") == 1, 8, 7);
    w.shownOrDesc("expiry date", pg.num("expirydt") == 1, 8, 9);
    w.shownOrDesc("tax%", pg.num("showtaxp") == 1, 5, 6);
    w.shown("rate", true, 9, 0);
    w.shown("qty", true, 4, 0);
    w.shown("amount", true, 11, 0);
    w.shown("discount %", pg.num("pdis") != 0 && f.discountFound, 6, 7);
    // Recorded as hidden whatever the layout row says; the group flag travels separately in the
    // plan's groupColumn.
    w.shown("Group", false, 0, 0);
    // Exactly 0 still passes. With the optional columns all shown, company and discount take 7
    // each, so a start of 14 ends at 0 and 13 at -1.
    p.noRoom = w.desc() < 0;
    p.columns = {w.column("sno", true),          w.column("Group", false), w.column("icode", false),
                 w.column("description", false), w.column("rate", true),   w.column("discount %", true),
                 w.column("unit", false),        w.column("tax%", true),   w.column("qty", true),
                 w.column("expiry date", false), w.column("batch", false), w.column("COMPANY", false),
                 w.column("amount", true)};
    const bool refundOrSale = f.code == TxCode::SaleRefund || f.code == TxCode::Sale;
    if (f.payMode && refundOrSale) p.kindLine = payModeKind(f.code == TxCode::SaleRefund, f.cash);
    p.grossKept = f.code == TxCode::Sale || f.code == TxCode::SaleReturn;
    // Unlike layout C, this applies to any bill code, and before discount wins when both flags are
    // set.
    const bool afterTax = pg.num("showamtaftrtax") != 0;
    const bool beforeDis = p.grossKept && pg.num("showamtbeforedis") != 0;
    p.basis = beforeDis  ? AmountBasis::BeforeDiscount
              : afterTax ? AmountBasis::AfterTax
                         : AmountBasis::Amount;
    p.captions = pg.num("CapHeadShow") == 1 ? CaptionBlock::KeptEmpty : CaptionBlock::Printed;
    // Before discount implies a sale or its return, so the tax note branch, kept for other bills
    // with a tax head but no tax amount, cannot displace the gross and discount.
    if (!f.taxHead)
        p.subTotal = beforeDis ? SubTotalText::GrossAndDiscount : SubTotalText::SubTotalNoTax;
    else if (!f.taxAmount && !p.grossKept)
        p.subTotal = SubTotalText::TaxNoteFirst;
    else
        p.subTotal = beforeDis ? SubTotalText::GrossAndDiscount : SubTotalText::SubTotal;
    const int repFooter = pg.whole("repfooter");
    p.footer = repFooter == 0 ? FooterAt::EveryPage : repFooter == 1 ? FooterAt::LastPage : FooterAt::None;
    const double mpw = pg.num("maxpagewidth");
    // A width of 0 counts as not set and keeps the consultant; 70 drops it and 71 keeps it.
    p.consultant = !(mpw != 0 && mpw <= 70);
    p.serialOrder = pg.text("reptype") == QLatin1String("S");
    p.groupFirst = pg.num("showgpno") != 0;
    p.groupColumn = pg.num("pgroup") != 0;
    p.rateFromAmount = pg.num("showratefmt") != 0;
    p.itemsPerPage = pg.whole("items");
    p.padToItems = pg.num("SHOWTOTAL") == 1 && p.itemsPerPage > 0;
    p.closeByCount = p.padToItems && !f.noBreaks;
    p.holdLastItems = pg.whole("xitems") == 1;
    p.taxInclusive = pg.whole("reqTAxinclusive") == 1;
    p.amountInWords = pg.num("amtwords") > 0;
    return p;
}

} // namespace drav::billtext
