/*
 * Prints a bill in layout D: a framed table with a second line under an item when a cell needs
 * one, then totals, heads, net and closing details. renderD reads the item rows first, since facts
 * and plan depend on them, then places the columns and builds the captions. pageHeadsD prints the
 * first head and sets another for later pages, which brings the running total forward. itemRowsD
 * prints the rows while it sums them, and closingD uses the column widths to put its amounts under
 * the amount column.
 */
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/TypedSettings.h"
#include "reports/bills/TextBillPlans.h"
#include "reports/ledger/LedgerBillDetails.h"
#include "stock/StockAsOn.h"

#include <cmath>
#include <optional>

namespace drav::billtext {

namespace {

// The defined width of the item code, from the schema registry.
int itemCodeWidth()
{
    // An unknown column, or one registered with size 0, counts as 10 wide.
    const ColumnDef *col = SchemaRegistry::instance().column(QStringLiteral("item"), QStringLiteral("code"));
    return col && col->size > 0 ? col->size : 10;
}

QString amountCell(double v, int width)
{
    // The same format as the running total in BillTextPager::render, so a total brought forward
    // looks like the amounts below it.
    return fmtAmount(v, {.showZero = true, .width = width});
}

// The bill's facts layout D plans from, read once.
FactsD readFactsD(Connection &c, const BillOpening &o, const TextBillJob &job, const Recordset &rows)
{
    const Recordset &bill = o.bill;
    FactsD f{.pg = o.pg, .style = printStyleD(o.pg)};
    f.code = txCodeOf(job.tc);
    f.payMode = o.payMode;
    f.billType = toText(bill.value(QStringLiteral("billtype")));
    Recordset cl = Recordset::fromQuery(c, QStringLiteral("select sgrp from client where code = ?"),
                                        {toText(bill.value(QStringLiteral("acode")))});
    // A party without a client row keeps the default group.
    if (!cl.isEmpty()) f.partyGroup = toText(cl.valueAt(0, 0)).trimmed().toUpper();
    const QString taxhead = toText(bill.value(QStringLiteral("taxhead")));
    f.taxHead = !taxhead.trimmed().isEmpty();
    if (f.taxHead)
        f.taxType = lookupValue(QStringLiteral("code"), taxhead, QStringLiteral("stax"),
                                QStringLiteral("type"), {}, {}, &c)
                        .trimmed()
                        .toUpper();
    f.vat = settingOn(QStringLiteral("syvatenable"));
    f.billTime = settingOn(QStringLiteral("syshdtime"));
    f.additionalCaption = settingText(QStringLiteral("syimaddfl1")).trimmed();
    f.payableAt = cleanText(settingText(QStringLiteral("SYPAYABLEAT")));
    f.validForInputTax = toText(bill.value(QStringLiteral("VFIT"))).trimmed().toUpper() == QLatin1String("Y");
    f.cashDiscountPercent = toNumber(bill.value(QStringLiteral("discper")));
    // One row is enough: a single Discp other than 0, or a single free quantity above 0, sets the
    // flag for the whole bill.
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (toNumber(itemRow(rows, r).value("Discp")) != 0) f.discountFound = true;
        if (itemRow(rows, r).num("freeitemqty") > 0) f.freeQtyFound = true;
    }
    f.itemCodeWidth = itemCodeWidth();
    return f;
}

// Layout D as it runs: the bill, its facts and plan, the columns placed, the pager.
struct RunD : LayoutRun {
    // These references point to the facts and the plan held by renderD, including the style's
    // prefix and suffix, so the run must not outlive them.
    const FactsD &f;
    const PlanD &plan;
    const QString &prefix;
    const QString &suffix;
    int W;
    // The two caption lines as captionsD joins them; the second stays empty unless twoLineHead is
    // set.
    QString captions, captions2;
    bool twoLineHead = false;

    const PageLayoutRow &pg() const { return o.pg; }
    // Prints a line inside the page's prefix and suffix. run.rule already contains both, so it
    // goes to printLine directly; framed here, it would get them twice.
    void framed(const QString &text) { pager.printLine(BillLine::raw(prefix + text + suffix)); }
};

// The head lines both page heads share.
struct HeadD {
    QString billDate, billNoText, invoiceAs, partyName, guardianName, partyAddr;
    BillLine incompleteLine, billTypeLine, religionLine, patientAddressLine1, patientAddressLine2;
    // A line that headD leaves unset is blank, and the page head skips it.
    BillLine partyAddressLine2, partyAddressLine3;
};

BillLine kindLineD(const RunD &run)
{
    const PlanD &p = run.plan;
    if (p.kindLine == KindLine::None) return {};
    if (p.kindLine == KindLine::Blank) return BillLine::raw(getSpaces(run.W));
    const QString caption = kindCaption(p.kindLine);
    if (!p.kindLineWide) return BillLine::raw(run.prefix + bold(alignCentre(caption, run.W)) + run.suffix);
    // Wide characters take up two columns, so the caption is centred in half the page width: 40
    // for a W of 80.
    return BillLine::raw(run.prefix + bold(wide(alignCentre(caption, int(roundHalfEven(run.W / 2.0, 0))))) +
                         run.suffix);
}

HeadD headD(const RunD &run)
{
    HeadD h;
    const Recordset &bill = run.o.bill;
    if (toNumber(run.billValue("IsrunningBill")) == 1)
        h.incompleteLine =
            BillLine::raw(run.prefix + bold(wide(alignCentre(QStringLiteral("Incomplete Bill"), 35))));
    h.billDate = billDateText(toDateTime(run.billValue("Date")), run.f.billTime);
    std::tie(h.patientAddressLine1, h.patientAddressLine2) = patientAddressLines(bill);
    const QString gname = dataText(run.billValue("gname"));
    h.guardianName = gname.trimmed().isEmpty() ? QString() : gname;
    const QString religion = dataText(run.billValue("religion"));
    if (!religion.trimmed().isEmpty())
        h.religionLine =
            BillLine::raw(bold(alignLeft(QStringLiteral("Religion   : "), 12)) + alignLeft(religion, 20));
    const QString typed = dataText(run.billValue("partyname"));
    h.partyName = partyNameFor(run.c, bill, typed.trimmed().isEmpty() ? QString() : typed);
    h.billTypeLine = kindLineD(run);
    h.billNoText = cleanText(run.job.billNo);
    h.invoiceAs = run.pg().text("INVOICEAS");
    // The 47 spaces equal caption plus address (12 + 35), so a room number starts in the same
    // column when there is no address.
    h.partyAddr = getSpaces(47);
    if (run.plan.partyAddress) {
        const QString p1 = dataText(run.billValue("padd1"));
        if (!p1.trimmed().isEmpty())
            h.partyAddr = bold(alignLeft(QStringLiteral("Address     :"), 12)) + alignLeft(p1, 35);
        // The indent of 12 is the caption's width and puts the text under the first address line.
        // An empty field leaves only spaces, and the head then skips the line.
        h.partyAddressLine2 = BillLine::raw(alignLeft(QStringLiteral(" "), 12) +
                                            alignLeft(dataText(run.billValue("padd2")).trimmed(), 35));
        h.partyAddressLine3 = BillLine::raw(alignLeft(QStringLiteral(" "), 12) +
                                            alignLeft(dataText(run.billValue("padd3")).trimmed(), 35));
    }
    const QString roomno = dataText(run.billValue("roomno"));
    if (!roomno.trimmed().isEmpty())
        h.partyAddr += bold(alignLeft(QStringLiteral("Room No    :"), 12)) + alignLeft(roomno, 25);
    return h;
}

// The captions of the placed columns, on two lines when a column has a second line.
void captionsD(RunD &run)
{
    // The texts grow by appending to run.captions and run.captions2, so this may run only once per
    // bill, after the columns are placed.
    const PageLayoutRow &pg = run.pg();
    const CaptionRules rules{.layout = TextBillLayout::D,
                             .discountFound = run.f.discountFound,
                             .additional = run.f.additionalCaption};
    for (Column *col : run.cs.order) {
        col->value = columnCaption(*col, pg, rules);
        col->bold = !(col->value.isEmpty() &&
                      (col->key == QLatin1String("discount %") || col->key == QLatin1String("discount amt")));
        // Three columns can have a second caption: MRP under the rate, free items under qty and
        // the effective rate under the balance. They stand above the second cells that itemCellD
        // and stockCellD fill.
        col->second.clear();
        if (col->key == QLatin1String("rate") && run.plan.mrp)
            col->second = pg.text("SHOWMRPAS", QStringLiteral("MRP"));
        if (col->key == QLatin1String("qty") && run.plan.freeQtyLine)
            col->second = pg.text("SHOWFreeitemqtyAS", QStringLiteral("freeitem"));
        if (col->key == QLatin1String("Balance Qty") && run.plan.effectiveRate)
            col->second = pg.text("SHOWEffectiverateAS", QStringLiteral("EffRate"));
        // One such caption gives the head its second line. The flag also lets stockCellD carry a
        // long batch over to the second line of an item.
        if (!col->second.isEmpty()) run.twoLineHead = true;
        run.captions += col->retString();
    }
    // All columns take part, so that a second caption lands under its own column; the result is
    // dropped when no column has one.
    for (Column *col : run.cs.order)
        run.captions2 += col->retStringSecond();
    if (!run.twoLineHead) run.captions2.clear();
}

// The first page's head and the foot, then the head of every later page with the total brought forward.
void pageHeadsD(RunD &run, const HeadD &h)
{
    const PageLayoutRow &pg = run.pg();
    const QString &pre = run.prefix, &suf = run.suffix;
    QList<BillLine> head = {BillLine{}};
    head << layoutTemplates(pg, "head", 11);
    head << BillLine::raw(pre + alignLeft(QStringLiteral(" "), run.W) + suf);
    head << BillLine::raw(pre + bold(alignLeft(h.invoiceAs, 12)) + alignLeft(h.billNoText, 35) +
                          bold(alignLeft(QStringLiteral("Date       :"), 12)) + alignLeft(h.billDate, 17) +
                          suf);
    QString nameLine = bold(alignLeft(QStringLiteral("Name       :"), 12)) + alignLeft(h.partyName, 35);
    const QString pbillno = dataText(run.billValue("pbillno"));
    if (!pbillno.trimmed().isEmpty())
        nameLine += alignLeft(QStringLiteral("Bill No.   :"), 12) + boldOff() + alignLeft(pbillno, 15);
    head << BillLine::raw(pre + nameLine + suf);
    head << BillLine::raw(h.partyAddr) << h.partyAddressLine2 << h.partyAddressLine3 << h.incompleteLine
         << h.billTypeLine;
    // Both heads end their captions with this block. Without second captions its third line is
    // only the frame, which the head skips if prefix and suffix are blank.
    const QList<BillLine> capBlock = {BillLine::raw(run.rule), BillLine::raw(pre + run.captions + suf),
                                      BillLine::raw(pre + run.captions2 + suf), BillLine::raw(run.rule)};
    head << capBlock;
    // start() prints this head at once, so the setHead at the end of this function serves only the
    // pages that newPage opens. Set earlier, the later head would put a page number and a
    // brought-forward total on the first page.
    run.pager.setHead(head);
    run.pager.setFoot(layoutTemplates(pg, "foot", 12));
    run.pager.start();

    QList<BillLine> next;
    // The template is evaluated when the head is printed. newPage has raised the page number by
    // then, so the second page reads 2.
    next << BillLine(BillLine::raw(getSpaces(50)))
                .addTemplate(QStringLiteral("Page no. {'PAGENO'|r_getval} "));
    next << layoutTemplates(pg, "head", 8);
    next << BillLine::raw(alignLeft(QStringLiteral(" "), run.W));
    next << BillLine::raw(bold(alignLeft(h.invoiceAs, 12)) + alignLeft(h.billNoText, 45) +
                          bold(alignLeft(QStringLiteral("Date :"), 7)) + alignLeft(h.billDate, 15));
    next << BillLine::raw(bold(alignLeft(QStringLiteral("Name :"), 12)) + alignLeft(h.partyName, 35));
    next << BillLine::raw(bold(alignLeft(QStringLiteral("Guradian Name : "), 18)) +
                          alignLeft(h.guardianName, 30));
    // The brought-forward line comes last, so it stands right above the first item of the page and
    // shows the running total that itemRowsD has set by then.
    next << BillLine::raw(h.partyAddr) << h.partyAddressLine2 << h.partyAddressLine3 << h.patientAddressLine1
         << h.patientAddressLine2 << h.religionLine << h.incompleteLine << h.billTypeLine << capBlock
         << broughtForwardLine(run.cs, BillLine::raw(pre));
    run.pager.setHead(next);
}

// One item row's cells on its two lines; what the row adds to the totals.
struct ItemCellsD {
    QString line, line2;
    // Set by a cell with something to show below the first line. Without it line2 is built but not
    // printed.
    bool secondLine = false;
    double amount = 0;
};

// Whether a cell's first and second lines print as text (unaligned) rather than as a figure.
struct CellAsText {
    bool first = false, second = false;
};

// The cells of the columns that show the item, its rate and its amount; nothing for another column.
std::optional<CellAsText> itemCellD(const RunD &run, Column &col, const ItemRow &row, ItemCellsD &out,
                                    const QString &cellNo, const QString &previousCode)
{
    CellAsText as;
    const QString &k = col.key;
    const bool free = isYes(row.text("ISFREE"));
    if (k == QLatin1String("sno")) {
        // Empty for a free row, which itemRowsD does not number.
        col.value = cellNo;
        as.second = true;
    } else if (k == QLatin1String("icode")) {
        // Rows of the same item in succession show the code once. Both sides are trimmed and in
        // upper case, so "ab1 " and "AB1" count as the same code.
        const QString code = row.text("icode").trimmed().toUpper();
        col.value = code == previousCode ? QString() : row.data("icode");
    } else if (k == QLatin1String("amount")) {
        // The item total in TotalsD is fed from here: if the amount column is not among the placed
        // ones, it stays 0.
        out.amount = row.num("amt");
        col.value = plainNumber(out.amount);
        col.reqDec = true;
        as.second = true;
        if (free && out.amount == 0) {
            col.value.clear();
            as.first = true;
        }
    } else if (k == QLatin1String("description")) {
        const QString text = row.data("desc");
        const int width = col.length;
        col.value = getWrapLine(text, 1, width, true);
        // The description takes two lines at most, and text beyond them is not printed. At width
        // 20 a text of 18 characters leaves the second cell empty, while one of 30 goes on below.
        col.second = int(text.trimmed().size()) > width ? getWrapLine(text, 2, width, true) : QString();
        if (!col.second.trimmed().isEmpty()) out.secondLine = true;
    } else if (k == QLatin1String("rate")) {
        const double qty = row.num("Qty");
        // When the plan takes the rate from the amount, 150 for a Qty of 4 gives 37.5. A Qty of 0
        // divides by 1 instead.
        col.value =
            plainNumber(run.plan.rateFromAmount ? row.num("amt") / (qty == 0 ? 1 : qty) : row.num("rate"));
        col.reqDec = true;
        if (free && row.num("rate") == 0) {
            col.value = QStringLiteral("free");
            as.first = true;
        }
        // With plan.mrp each item gets a second line, even if its description fits on the first.
        if (run.plan.mrp) {
            col.second = plainNumber(row.num("MRP"));
            out.secondLine = true;
        } else {
            as.second = true;
        }
    } else if (k == QLatin1String("discount %") || k == QLatin1String("discount amt")) {
        // The flag covers the whole bill: once one row has a discount, the rows without one show
        // their zero, apart from free rows, which show nothing.
        if (run.f.discountFound) {
            col.value = plainNumber(row.num(k == QLatin1String("discount %") ? "Discp" : "disc"));
            if (free && row.num("Discp") == 0) {
                col.value.clear();
                as.first = true;
            }
            as.second = true;
        }
    } else {
        // Not a column of this group: itemCellsD then turns to stockCellD.
        return std::nullopt;
    }
    return as;
}

// The cells of the columns that show the stock: unit, quantities, balance, batch and expiry.
CellAsText stockCellD(const RunD &run, Column &col, const ItemRow &row, ItemCellsD &out)
{
    CellAsText as;
    const QString &k = col.key;
    if (k == QLatin1String("unit")) {
        col.value = row.data("unit");
    } else if (k == QLatin1String("QTY2") || k == QLatin1String("QTY/PACK") || k == QLatin1String("add%") ||
               k == QLatin1String("tax%")) {
        const char *field = k == QLatin1String("QTY2")       ? "qty2"
                            : k == QLatin1String("QTY/PACK") ? "QtyPerPack"
                            : k == QLatin1String("add%")     ? "addp"
                                                             : "taxp";
        col.value = plainNumber(row.num(field));
        as.second = true;
    } else if (k == QLatin1String("Balance Qty")) {
        // The stock is asked for as on the row's date with this bill itself left out, so the
        // bill's own quantities do not change the balance it prints.
        StockAsOnQuery q{.icode = row.text("icode"), .asOn = toDateTime(row.value("Date"))};
        q.skipBillNo = run.job.billNo;
        q.skipTc = run.o.tcKey;
        col.value = plainNumber(getStockAsOn(q, &run.c).qty);
        if (run.plan.effectiveRate) {
            col.second = fmtAmount(row.num("ItemEffrate"), {.showZero = true, .decimals = 2});
            out.secondLine = true;
        } else {
            as.second = true;
        }
    } else if (k == QLatin1String("qty")) {
        const double freeItems = row.num("freeitemqty");
        // Qty includes the free items: 12 with 2 free prints 10 and, below it, 2. The second cell
        // is filled for 0 as well, but only free items above 0 ask for the second line.
        col.value = plainNumber(row.num("Qty") - freeItems);
        col.second = plainNumber(freeItems);
        if (freeItems > 0) out.secondLine = true;
    } else if (k == QLatin1String("expiry date")) {
        if (run.pg().whole("expirydt") == 1) col.value = expiryText(row.value("expdt"));
        as.second = true;
    } else if (k == QLatin1String("batch")) {
        const QString batch = row.data("codefld1");
        if (run.pg().whole("Batchno") == 1) col.value = batch;
        // A batch longer than its column goes on below only if the head has two lines: of 14
        // characters in a width of 10, those from the 11th on are put there.
        if (run.twoLineHead && int(batch.trimmed().size()) > col.length && col.length > 0) {
            col.second = batch.mid(col.length);
            out.secondLine = true;
        }
        as.second = true;
    } else if (k == QLatin1String("additional")) {
        col.value.clear(); // no field of the item row holds it: the column prints blank
    }
    return as;
}

ItemCellsD itemCellsD(RunD &run, const ItemRow &row, const QString &cellNo, const QString &previousCode)
{
    ItemCellsD out;
    for (Column *col : run.cs.order) {
        // The columns are shared by all rows, so the marks and second cell of the row before are
        // cleared. The value is not cleared: it stands until a cell function writes it.
        col->bold = false;
        col->reqDec = false;
        col->second.clear();
        const std::optional<CellAsText> item = itemCellD(run, *col, row, out, cellNo, previousCode);
        const CellAsText as = item ? *item : stockCellD(run, *col, row, out);
        out.line += col->retString(as.first);
        // Each column adds a cell to both lines, empty or not, which keeps the second line in step
        // with the columns above.
        out.line2 += col->retStringSecond(as.second);
    }
    return out;
}

// The sums of the item rows that the closing block prints.
struct TotalsD {
    // items adds up the amount cells; grand adds up the rows' amt field, and only when the plan
    // prints a grand total.
    double items = 0, grand = 0;
};

TotalsD itemRowsD(RunD &run, const Recordset &rows)
{
    TotalsD t;
    const int items = run.plan.itemsPerPage;
    int sno = 0, pageCount = 0;
    double runTotal = 0;
    QString previousCode;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const ItemRow row = itemRow(rows, r);
        const bool free = isYes(row.text("ISFREE"));
        // Free rows use up no number: a charged, a free and a charged row print 1, blank and 2.
        if (!free) ++sno;
        const ItemCellsD cells = itemCellsD(run, row, free ? QString() : QString::number(sno), previousCode);
        runTotal += row.num("amt");
        const int before = run.pager.pageNo();
        // The total must include this row before the row is printed, because framed() can fill the
        // page and print the next head, which reads it. With rows of 100 and 50 and a break after
        // the second, the new page brings 150 forward.
        run.pager.setRunTotal(plainNumber(runTotal));
        run.framed(cells.line);
        // This counts printed lines, so an item with a second line counts twice. A changed page
        // number means the pager has broken the page, and the count starts again.
        pageCount = run.pager.pageNo() == before ? pageCount + 1 : 1;
        if (cells.secondLine) {
            run.framed(cells.line2);
            pageCount = run.pager.pageNo() == before ? pageCount + 1 : 1;
        }
        // With 0 items per page only the pager's line count ends a page.
        if (items > 0 && pageCount >= items) {
            closePage(run.pager, run.rule);
            pageCount = 1;
        }
        t.items += cells.amount;
        if (run.plan.grandTotal) t.grand += row.num("amt");
        // Set after the cells are built, since the icode cell compares with the row above. Free
        // rows set it too.
        previousCode = row.text("icode").trimmed().toUpper();
    }
    if (run.plan.padToItems && pageCount < items) {
        // The filler row repeats the column widths and separators of an item row; a column without
        // width takes no part.
        QString blankRow;
        for (Column *col : run.cs.order) {
            if (col->length < 1) continue;
            blankRow += getSpaces(col->length);
            if (col->key == QLatin1String("qty")) blankRow += QLatin1Char(' ');
            blankRow += run.f.style.separator;
        }
        for (int i = pageCount; i <= items; ++i)
            run.framed(blankRow);
    }
    run.pager.printLine(BillLine::raw(run.rule));
    return t;
}

// The total of the items and the bill's heads, each beside its caption in the width before the amount column.
void totalsD(RunD &run, const TotalsD &t, int beforeLast)
{
    // The lines below have three parts: a caption, 8 characters for a rate or sign, and the amount
    // in width L. With a beforeLast of 60 the caption gets 52, so the amount starts right after
    // position 60, under the item amounts.
    const int L = run.cs.col(QStringLiteral("amount")).length;
    const QString taxhead = toText(run.billValue("taxhead"));
    QString note;
    // With no tax amount the name of the tax head goes in front of TOTAL, because a head with
    // amount 0 gets no line of its own below.
    if (toNumber(run.billValue("STAXAMT")) == 0)
        note = cleanText(lookupValue(QStringLiteral("code"), taxhead, QStringLiteral("stax"),
                                     QStringLiteral("name"), {}, {}, &run.c))
                   .trimmed();
    const QString form = dataText(run.billValue("Form"));
    if (!form.trimmed().isEmpty())
        note += QStringLiteral(" Against Form ") + form.trimmed() + QLatin1Char(' ');
    // The note's length is taken off the caption's width, so the amount keeps its place while the
    // note fits.
    run.framed(bold(note + padrCell(QStringLiteral("TOTAL"), beforeLast - int(note.size()) - 8)) +
               getSpaces(8) + amountCell(t.items, L));
    QString taxCaption;
    switch (run.plan.taxCaption) {
    case TaxCaption::CentralSalesTax:
        taxCaption = QStringLiteral("Central Sales Tax");
        break;
    case TaxCaption::Vat:
        taxCaption = QStringLiteral("VAT");
        break;
    case TaxCaption::HeadName:
        taxCaption = cleanText(getCodeField(taxhead, QStringLiteral("stax"), QStringLiteral("Name"), &run.c))
                         .trimmed();
        break;
    case TaxCaption::Tax:
        taxCaption = QStringLiteral("TAX");
        break;
    case TaxCaption::None:
        break;
    }
    const QString inputTax = run.plan.inputTax == InputTaxNote::Valid ? QStringLiteral("Valid for Input Tax")
                             : run.plan.inputTax == InputTaxNote::NotValid
                                 ? QStringLiteral("Not Valid for Input Tax")
                                 : QString();
    // The item total with the heads met so far added or taken off; the STAX amount does not enter
    // it.
    double afterHeads = t.items;
    for (const BillPrintHead &h : billPrintHeads(run.job.billNo, run.o.tcKey, &run.c)) {
        if (h.amtval == 0) continue;
        if (h.hcode.trimmed() == QLatin1String("STAX")) {
            const QString rate = h.amtp != 0 ? QStringLiteral("(") +
                                                   fmtAmount(h.amtp, {.showZero = true, .width = 5}) +
                                                   QStringLiteral("%)")
                                             : QString();
            // Shown only when an earlier head has changed the total, as it would otherwise repeat
            // the item total. Items of 1000 less a head of 50 show 950 here.
            if (afterHeads != t.items && run.f.vat)
                run.framed(
                    bold(padrCell(QStringLiteral("Total Sale Value Before adding Tax"), beforeLast - 8)) +
                    getSpaces(8) + amountCell(afterHeads, L));
            // The widths 30, beforeLast - 38 and 8 add up to beforeLast, so the tax stands in the
            // amount column too.
            run.framed(bold(alignLeft(inputTax, 30) + padrCell(taxCaption, beforeLast - 38)) +
                       padrCell(rate, 8) + amountCell(h.amtval, L));
        } else {
            const bool deduct = h.cr.toUpper() == QLatin1String("D");
            // Only a deducted head shows its percentage; an added one shows just its sign.
            const QString sign =
                deduct ? plainNumber(h.amtp) + QStringLiteral("% (-)") : QStringLiteral(" (+)");
            run.framed(bold(padrCell(cleanText(h.name), beforeLast - 8)) + padrCell(sign, 8) +
                       amountCell(h.amtval, L));
            afterHeads += deduct ? -h.amtval : h.amtval;
        }
    }
}

// The net between rules, or the net with the cash discount offered for early payment.
void netD(RunD &run, int beforeLast)
{
    const int L = run.cs.col(QStringLiteral("amount")).length;
    const double ramt = toNumber(run.billValue("ramt"));
    if (run.plan.net == NetBlock::NetAmount) {
        // The rule starts 3 characters before the amount and is L + 4 long, so it ends one
        // character past it.
        run.framed(getSpaces(beforeLast - 3) + repeatStr(QStringLiteral("-"), L + 4));
        run.framed(bold(padrCell(QStringLiteral(" Amount"), beforeLast - 8)) + getSpaces(8) +
                   amountCell(ramt, L));
        run.framed(getSpaces(beforeLast - 3) + repeatStr(QStringLiteral("="), L + 4));
        return;
    }
    // Two-decimal amounts on the net amount's base.
    const double off = roundTo(ramt * run.f.cashDiscountPercent / 100, 2);
    // The last day for the discount, counted from the bill's date; discperiod is rounded to whole
    // days, so 6.6 gives 7.
    const QDateTime due =
        toDateTime(run.billValue("Date")).addDays(qint64(std::lround(toNumber(run.billValue("discperiod")))));
    run.framed(padCell(QStringLiteral("If payment of this bill is made on or before "), beforeLast - 3) +
               repeatStr(QStringLiteral("-"), L + 4));
    // The widths 45, beforeLast - 53 and 8 add up to beforeLast, which puts the net under the item
    // amounts.
    run.framed(padCell(QStringLiteral("date ") + fmtDate(due, QStringLiteral("dd/MMM/yyyy")) +
                           QStringLiteral(" by Cash/DD"),
                       45) +
               bold(padrCell(QStringLiteral("Net Amount"), beforeLast - 53)) + getSpaces(8) +
               amountCell(ramt, L));
    // Both this figure and the net payable below use the rounded discount, so together they make
    // up the net: 1234.56 at 2 percent gives 24.69 off and 1209.87 to pay.
    run.framed(padCell(QStringLiteral("Payable at ") + run.f.payableAt +
                           QStringLiteral(" Cash discount of ") + cleanText(getCurrSymbol()) +
                           QLatin1Char('.') + amount2(off),
                       beforeLast - 3) +
               repeatStr(QStringLiteral("="), L + 4));
    run.framed(padCell(QStringLiteral("is applicable ie. Net Payable is ") + cleanText(getCurrSymbol()) +
                           QLatin1Char('.') + amount2(ramt - off),
                       beforeLast - 3));
    // Only heads and feet lose their blank lines, so this line of spaces is printed.
    run.pager.printLine(BillLine::raw(alignLeft(QString(), run.W)));
}

// What follows the net: the grand total, the transport details and the narration.
void tailD(RunD &run, const TotalsD &t, int beforeLast)
{
    const PageLayoutRow &pg = run.pg();
    // The caption comes from the layout's showtotalas; a blank one gives "Total".
    if (run.plan.grandTotal)
        run.framed(bold(padCell(pg.text("showtotalas").trimmed().isEmpty() ? QStringLiteral("Total")
                                                                           : pg.text("showtotalas"),
                                beforeLast - 8)) +
                   getSpaces(5) + amountCell(t.grand, run.cs.col(QStringLiteral("amount")).length));
    const QString transport = dataText(run.billValue("transport"));
    const QString pvt = dataText(run.billValue("PVTMARK"));
    const QString gr = dataText(run.billValue("GIRNO"));
    // One of transport, PVTMARK and GIRNO is enough to print both lines; a weight alone is not.
    if (run.plan.transport &&
        !(transport.trimmed().isEmpty() && pvt.trimmed().isEmpty() && gr.trimmed().isEmpty())) {
        const QString wt = toText(run.billValue("wt"));
        run.framed(bold(alignLeft(QStringLiteral("GIRNO. "), 15) + alignLeft(QStringLiteral("Weight "), 15) +
                        alignLeft(QStringLiteral("Transport"), 15) +
                        alignLeft(QStringLiteral("P.MARK "), 15)));
        run.framed(
            alignLeft(gr, 15) +
            alignLeft(wt.trimmed().isEmpty() ? QString() : fmtAmount(toNumber(wt), {.showZero = true}), 15) +
            alignLeft(transport, 15) + alignLeft(pvt, 15));
    }
    if (run.plan.narration) run.framed(bold(alignLeft(dataText(run.billValue("billdesc")), run.W)));
}

void closingD(RunD &run, const TotalsD &t)
{
    // The width of everything before the last column, fillers included: lengths of 5, 30 and 8
    // with fillers of 1 give 46. The closing amounts stand under the item amounts only while the
    // amount column is the last one.
    int beforeLast = 0;
    for (qsizetype i = 0; i + 1 < run.cs.order.size(); ++i)
        beforeLast += run.cs.order.at(i)->length + int(run.cs.order.at(i)->filler.size());
    // A hidden net takes the totals, the heads and the amount in words with it; the tail is
    // printed all the same.
    if (run.plan.net != NetBlock::Hidden) {
        totalsD(run, t, beforeLast);
        netD(run, beforeLast);
        if (run.plan.amountInWords)
            run.framed(bold(getCurrName() + QLatin1Char(' ') +
                            printedAmountInWords(toNumber(run.billValue("ramt"))).trimmed() +
                            QStringLiteral(" only.")));
    }
    tailD(run, t, beforeLast);
}

} // namespace

TextBillResult renderD(Connection &c, const TextBillJob &job)
{
    auto opened = openBill(c, job, openingRules(TextBillLayout::D));
    TextBillResult res = opened.result();
    if (!opened.opening) return res;
    BillOpening &o = *opened.opening;
    // No condition on the quantity is passed here, so the rate cell has to cope with a Qty of 0.
    // The layout's reptype "S" keeps the serial order; otherwise the items are sorted by group
    // first.
    const Recordset rows = readItems(
        c, job.billNo, o.tcKey, {},
        o.pg.text("reptype") == QLatin1String("S") ? QStringLiteral("sno") : QStringLiteral("igrp, sno"));
    const FactsD f = readFactsD(c, o, job, rows);
    const PlanD plan = planD(f);
    // Stops before the columns are placed and the first head is printed.
    if (plan.noRoom) {
        res.stop = TextBillStop::NoRoom;
        return res;
    }
    RunD run{layoutRun(c, job, o, plan.columns, f.style.separator,
                       f.style.prefix + repeatStr(QStringLiteral("-"), f.style.pageWidth) + f.style.suffix),
             f,
             plan,
             f.style.prefix,
             f.style.suffix,
             f.style.pageWidth};
    placeColumns(c, run.cs, res.layoutCode, false, run.W, true);
    // The captions come before the heads, which copy their texts, and before the item rows, which
    // read twoLineHead.
    captionsD(run);
    pageHeadsD(run, headD(run));
    // The argument is evaluated first, so all item rows are printed and summed before the closing
    // block starts.
    closingD(run, itemRowsD(run, rows));
    // No page break ends the last page, so its foot is printed here.
    o.pager.printFooter();
    res.bill = o.pager.finish(true);
    return res;
}

} // namespace drav::billtext
