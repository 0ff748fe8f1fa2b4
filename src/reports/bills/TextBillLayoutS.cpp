/*
 * Renders one bill as text pages in a fixed run: open the bill, gather facts, derive a plan from
 * them, read the items, place the columns, then print heads, item rows and closing lines through a
 * pager. The plan carries the choices between variants, so the printing steps test its fields
 * instead of deciding again from the settings. The steps share one run object, whose columns are
 * reused in turn for the captions, the item cells and the continuation lines. Order matters:
 * captions are turned into text before the item rows overwrite the columns, and the closing line
 * needs the sums and the line width that the rows produce.
 */
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/numbering/TxCode.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "reports/bills/TextBillPlans.h"
#include "reports/ledger/LedgerBillDetails.h"

#include <cmath>

namespace drav::billtext {

namespace {

// Layouts S and M as they run: the bill, its facts and plan, the columns placed, the pager.
struct RunS : LayoutRun {
    // Both members are references, so the facts and the plan must outlive the run; renderS keeps
    // them as locals declared ahead of it.
    const FactsS &f;
    const PlanS &plan;

    // Wraps a line in the style's prefix and suffix. Widths such as ItemSumsS::lineWidth are
    // measured on the text before this wrapping.
    QString framed(const QString &text) const { return f.style.prefix + text + f.style.suffix; }
};

// The bill's header values.
struct HeadValuesS {
    QString billDateText;
    QString partyName;
    QString consultantName;
    // Some of these lines go into only one of the two heads built by pageHeadsS: religionLine is
    // used on the first page, panelLine on the later ones.
    BillLine billTypeLine, incompleteLine, patientIdLine, religionLine, partyAddressLine, roomLine, panelLine;
    BillLine patientAddressLine1, patientAddressLine2;
};

// The line of the guardian, the patient's number and the bill a refund is against; the religion beside it
// or below it.
void patientLinesS(const RunS &run, HeadValuesS &h)
{
    QString guardianPart, patientPart;
    // In-patient billing prints the registration number from "patno", otherwise the patient ID
    // from "patientcode"; when the chosen field is blank, the other is not tried.
    const bool ipd = run.f.inPatient;
    const QString patno = dataText(run.billValue("patno"));
    const QString patcode = dataText(run.billValue("patientcode"));
    if (ipd && !patno.trimmed().isEmpty())
        patientPart = bold(alignLeft(QStringLiteral("Regn. No. "), 13)) + alignLeft(patno, 10);
    else if (!ipd && !patcode.trimmed().isEmpty())
        patientPart = bold(alignLeft(QStringLiteral("Patient ID.: "), 13)) + alignLeft(patcode.trimmed(), 10);
    const QString gname = dataText(run.billValue("gname"));
    if (!gname.trimmed().isEmpty())
        guardianPart = bold(alignLeft(QStringLiteral("Guradian   : "), 13)) + alignLeft(gname, 35);
    const QString religion = dataText(run.billValue("religion"));
    // Religion prints only when its setting is exactly 1. With a guardian present it gets its own
    // line; without one it takes the guardian's place at the start of the identity line, so the
    // patient number still follows on that same line.
    if (run.o.pg.num("religion") == 1 && !religion.trimmed().isEmpty()) {
        const QString religionText = bold(alignLeft(QStringLiteral("Religion   : "), 13)) +
                                     alignLeft(religion, int(religion.trimmed().size()));
        if (!guardianPart.isEmpty())
            h.religionLine = BillLine::raw(religionText);
        else
            guardianPart = religionText;
    }
    // The guardian, or the religion standing in for it, comes first and the patient number second.
    // Either part may be empty and then takes no width.
    QString idLine = guardianPart + patientPart;
    // The reference to the other bill is read only for a sale refund, so a value in "agnsbill" on
    // another kind of bill does not print.
    const QString against =
        run.f.code == TxCode::SaleRefund ? dataText(run.billValue("agnsbill")) : QString();
    if (!against.trimmed().isEmpty())
        idLine += bold(QStringLiteral("Against BillNo: ")) + alignLeft(against, 10);
    if (!idLine.isEmpty())
        h.patientIdLine = BillLine::raw(idLine);
    else if (run.o.pg.num("PreprintStationary") != 0)
        h.patientIdLine = BillLine::keptEmpty();
}

// The party's address ("addr") and the room ("sysrshowroom").
void addressLinesS(const RunS &run, HeadValuesS &h)
{
    const QString addressCaption = bold(alignLeft(QStringLiteral("Address    : "), 13));
    std::tie(h.patientAddressLine1, h.patientAddressLine2) = patientAddressLines(run.o.bill);
    if (run.o.pg.num("addr") == 1) {
        const QString p1 = dataText(run.billValue("padd1"));
        const QString p2 = dataText(run.billValue("padd2"));
        const QString p3 = dataText(run.billValue("padd3"));
        // The default is 37 blanks. The second and third address parts are looked at only when the
        // first is filled: parts A, B and C give "A B,C", while a blank first part leaves the
        // blanks even if B and C are present.
        QString partyAddr = getSpaces(37);
        if (!p1.trimmed().isEmpty()) {
            partyAddr = addressCaption + p1.trimmed();
            if (!p2.trimmed().isEmpty()) partyAddr += QLatin1Char(' ') + p2.trimmed();
            if (!p3.trimmed().isEmpty()) partyAddr += QLatin1Char(',') + p3.trimmed();
        }
        h.partyAddressLine = BillLine::raw(partyAddr);
    }
    // The address has to be settled before this block, because the fallback below tests whether
    // partyAddressLine is still blank.
    if (run.f.showRoom) {
        const QString roomno = dataText(run.billValue("roomno"));
        if (!roomno.trimmed().isEmpty())
            h.roomLine =
                BillLine::raw(bold(alignLeft(QStringLiteral("Room No    : "), 13)) + alignLeft(roomno, 29));
        else if (run.o.pg.num("PreprintStationary") != 0 && h.partyAddressLine.blank())
            h.partyAddressLine = BillLine::keptEmpty();
    }
}

HeadValuesS headValuesS(const RunS &run)
{
    HeadValuesS h;
    h.billDateText = billDateText(toDateTime(run.billValue("Date")), run.f.billTime);
    patientLinesS(run, h);
    addressLinesS(run, h);
    const QString consname = dataText(run.billValue("consname"));
    // The name stored on the bill wins; the "consmast" lookup by CCODE runs only when that name is
    // blank.
    h.consultantName =
        !consname.trimmed().isEmpty()
            ? consname
            : cleanText(lookupValue(QStringLiteral("code"), toText(run.billValue("CCODE")),
                                    QStringLiteral("consmast"), QStringLiteral("name"), {}, {}, &run.c));
    const QString panel = toText(run.billValue("panelcode"));
    const QString panelName =
        panel.trimmed().isEmpty()
            ? QString()
            : cleanText(getCodeField(panel, QStringLiteral("Panel"), QStringLiteral("Name"), &run.c));
    const QString typed = dataText(run.billValue("partyname"));
    // A name of nothing but blanks is passed on as an empty string, so partyNameFor gets either a
    // real name or an empty one.
    h.partyName = partyNameFor(run.c, run.o.bill, typed.trimmed().isEmpty() ? QString() : typed);
    // Without a panel the line is 76 blanks, not a default line.
    h.panelLine = BillLine::raw(!panelName.trimmed().isEmpty()
                                    ? alignLeft(QStringLiteral("Panel :"), 8) + alignLeft(panelName, 50)
                                    : getSpaces(76));
    if (run.plan.kindLine != KindLine::None)
        h.billTypeLine = BillLine::raw(bold(wide(alignCentre(kindCaption(run.plan.kindLine), 35))));
    // The flag is rounded before the comparison, so a stored 1.0 or 1.4 counts as set and 0.4 does
    // not.
    if (std::lround(toNumber(run.billValue("IsrunningBill"))) == 1)
        h.incompleteLine = BillLine::raw(bold(wide(alignCentre(QStringLiteral("InComplete Bill"), 35))));
    return h;
}

QList<BillLine> captionBlockS(RunS &run)
{
    // This leaves caption text and bold set in the shared columns. The captions must therefore be
    // joined into a string here, before cellS puts item values in the same columns.
    for (Column *col : run.cs.order) {
        col->value = columnCaption(*col, run.o.pg, {.layout = TextBillLayout::S});
        col->bold = true;
    }
    QString captions;
    for (Column *col : run.cs.order)
        captions += col->retString();
    // Both variants return three lines, so switching the captions off keeps the number of entries
    // in the head the same.
    if (run.plan.captions == CaptionBlock::KeptEmpty)
        return {BillLine::keptEmpty(), BillLine::keptEmpty(), BillLine::keptEmpty()};
    return {BillLine::raw(run.rule), BillLine::raw(run.framed(captions)), BillLine::raw(run.rule)};
}

// The first page's head and the foot, then the head of every later page with the total brought forward.
void pageHeadsS(RunS &run, const HeadValuesS &hv)
{
    const PageLayoutRow &pg = run.o.pg;
    const int W = run.f.style.pageWidth;
    // Built once and used in both heads; by the time the later head is needed, the columns may
    // already hold item values.
    const QList<BillLine> capBlock = captionBlockS(run);
    const QString consultant = run.plan.consultant ? bold(alignLeft(QStringLiteral("Consultant : "), 13)) +
                                                         alignLeft(hv.consultantName, 30)
                                                   : QString();
    const QString invoiceAs = pg.text("INVOICEAS");
    // The bill kind and incomplete lines come ahead of the head templates in both heads. They stay
    // default lines when the plan has no kind or the bill is not a running one.
    QList<BillLine> head = {hv.billTypeLine, hv.incompleteLine};
    head << layoutTemplates(pg, "head", 8);
    head << BillLine{} << BillLine::raw(alignLeft(QStringLiteral(" "), W));
    head << BillLine::raw(bold(alignLeft(invoiceAs, 13)) + alignLeft(cleanText(run.job.billNo), 35) +
                          bold(alignLeft(QStringLiteral("Date       : "), 13)) + hv.billDateText);
    head << BillLine::raw(bold(alignLeft(QStringLiteral("Name    :    "), 13)) + alignLeft(hv.partyName, 35) +
                          consultant);
    head << hv.patientIdLine << hv.religionLine << hv.partyAddressLine << hv.roomLine
         << hv.patientAddressLine1 << hv.patientAddressLine2 << capBlock;
    // Head and foot must be in place before start(). The head for later pages is set only after
    // it, since setting it earlier would replace the first page's head.
    run.pager.setHead(head);
    // Only the every-page variant sets the foot here; for the last-page variant closingS sets it
    // just before printing the footer.
    if (run.plan.footer == FooterAt::EveryPage) run.pager.setFoot(layoutTemplates(pg, "foot", 8));
    run.pager.start();

    QList<BillLine> next = {hv.billTypeLine, hv.incompleteLine};
    next << layoutTemplates(pg, "head", 8);
    next << BillLine{};
    // The blanks stop 18 characters short of the page width to leave room for the page number,
    // which is a template because it differs from page to page.
    next << BillLine(BillLine::raw(alignLeft(QStringLiteral(" "), W - 18)))
                .addTemplate(QStringLiteral("Page no. {'PAGENO'|r_getval} "));
    next << BillLine::raw(bold(alignLeft(invoiceAs, 13)) + alignLeft(cleanText(run.job.billNo), 35) +
                          bold(alignLeft(QStringLiteral("Date       :"), 13)) +
                          alignLeft(hv.billDateText, 17));
    next << BillLine::raw(bold(alignLeft(QStringLiteral("Name :"), 13)) + alignLeft(hv.partyName, 25));
    // Religion, consultant and the two patient address lines are left out of the later head, which
    // adds the panel line and the brought-forward line instead.
    next << hv.patientIdLine << hv.partyAddressLine << hv.roomLine << BillLine{} << BillLine{}
         << hv.panelLine;
    next << capBlock << broughtForwardLine(run.cs, BillLine{});
    run.pager.setHead(next);
}

// The maker's name of an item; empty when the item is not in the item master.
QString makerName(Connection &c, const QString &icode)
{
    // The left join keeps an item that has no matching maker, giving one row with a null name; an
    // unknown item code gives no row. This query runs for each item row when the layout has a
    // COMPANY column.
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral("select m.Name from item i left join DravMakeMaster m on i.itemMake = m.Code "
                       "where i.code = ?"),
        {icode});
    return rs.isEmpty() ? QString() : dataText(rs.valueAt(0, 0));
}

// The amount an item row shows and adds up by the plan's basis.
double basisAmount(AmountBasis basis, double amt, double afterTax, double gross)
{
    // With amt 90, gross 100 and after-tax 99, BeforeDiscount gives 100, AfterTax gives 99 and any
    // other basis gives 90. The amount cell, the running total and the computed sub total all come
    // through here, which keeps them on the same basis.
    return basis == AmountBasis::BeforeDiscount ? gross : basis == AmountBasis::AfterTax ? afterTax : amt;
}

// One column's cell of an item row; true when it prints as text.
bool cellS(const RunS &run, Column &col, const ItemRow &row, int sno, const QString &first)
{
    const QString &k = col.key;
    const bool free = isYes(row.text("ISFREE"));
    // Columns are reused from row to row, so the decimal flag is cleared first and set again only
    // by the rate and amount branches.
    col.reqDec = false;
    if (k == QLatin1String("Group")) {
        if (!run.plan.groupColumn) {
            col.value.clear();
            return false;
        }
        col.value = row.data("igrp");
    } else if (k == QLatin1String("sno")) {
        // A free item prints no serial number, and itemRowsS does not count it either: paid, free,
        // paid prints as 1, blank, 2.
        col.value = free ? QString() : QString::number(sno);
    } else if (k == QLatin1String("icode") || k == QLatin1String("unit") || k == QLatin1String("batch")) {
        col.value = row.data(k == QLatin1String("icode")  ? "icode"
                             : k == QLatin1String("unit") ? "unit"
                                                          : "codefld1");
    } else if (k == QLatin1String("description")) {
        col.value = first.trimmed();
    } else if (k == QLatin1String("rate")) {
        const double qty = row.num("Qty");
        // When the plan derives the rate from the amount, 90 for 3 pieces gives 30. A quantity of
        // 0 is replaced by 1, which avoids dividing by zero and shows the amount itself.
        col.value =
            plainNumber(run.plan.rateFromAmount ? row.num("amt") / (qty == 0 ? 1 : qty) : row.num("rate"));
        col.reqDec = true;
        // The test uses the stored rate, not the derived one. Returning true makes the caller
        // print the word as text rather than as a number.
        if (row.num("rate") == 0 && free) {
            col.value = QStringLiteral("free");
            col.bold = false;
            return true;
        }
    } else if (k == QLatin1String("discount %")) {
        col.value = fmtMask(row.num("Discp"), u"###.#0");
    } else if (k == QLatin1String("tax%")) {
        col.value = plainNumber(row.num("taxp")) + QLatin1Char('%');
    } else if (k == QLatin1String("qty")) {
        col.value = plainNumber(row.num("Qty"));
    } else if (k == QLatin1String("expiry date")) {
        col.value = expiryText(row.value("expdt"));
    } else if (k == QLatin1String("COMPANY")) {
        col.value = makerName(run.c, row.text("icode"));
    } else if (k == QLatin1String("amount")) {
        const double amt = row.num("amt");
        col.value =
            plainNumber(basisAmount(run.plan.basis, amt, row.num("amtaftertax"), row.num("grossamt")));
        col.reqDec = true;
        // A free item whose amt is 0 shows a blank amount whatever the basis; a free item with a
        // non-zero amt is printed like any other.
        if (free && amt == 0) {
            col.value.clear();
            col.bold = false;
            return true;
        }
    }
    // Clears the bold that captionBlockS set on the column, so that item cells print in normal
    // weight.
    col.bold = false;
    return false;
}

// The sums of the item rows and the width of an item line.
struct ItemSumsS {
    double amt = 0, afterTax = 0, gross = 0;
    int lineWidth = 0;
};

// The description's rest on a line of its own.
void continuationS(RunS &run, const QString &rest)
{
    QString cont;
    // Every column still contributes its cell, emptied except for the description, so the
    // remaining text stays under the description column.
    for (Column *col : run.cs.order) {
        col->value.clear();
        if (col->key == QLatin1String("description")) {
            col->value = rest.trimmed();
            col->bold = false;
        }
        cont += col->retString(true);
    }
    run.pager.printLine(BillLine::raw(run.framed(cont)));
}

ItemSumsS itemRowsS(RunS &run, const Recordset &rows)
{
    ItemSumsS sums;
    const int items = run.plan.itemsPerPage;
    const int plength = run.o.pg.whole("PLENGTH");
    const int rowCount = rows.recordCount();
    const int descWidth = run.cs.col(QStringLiteral("description")).length;
    int sno = 0, pageCount = 0;
    // Counts printed lines on the current page, continuation lines included: the count grows while
    // the page number matches the one taken before the row, and restarts at 1 when printing turned
    // the page.
    auto pageTest = [&](int before) { pageCount = run.pager.pageNo() == before ? pageCount + 1 : 1; };
    for (int r = 0; r < rowCount; ++r) {
        const ItemRow row = itemRow(rows, r);
        if (!isYes(row.text("ISFREE"))) ++sno;
        QString desc = row.data("desc").trimmed();
        const QString grp = row.data("igrp");
        // The group is put in front before the description is split, so it takes up part of the
        // column's width.
        if (run.plan.groupFirst && !grp.trimmed().isEmpty()) desc = grp.trimmed() + QLatin1Char(' ') + desc;
        const auto [first, rest] = splitDescription(desc, descWidth);
        QString cells;
        for (Column *col : run.cs.order)
            cells += col->retString(cellS(run, *col, row, sno, first));
        // The width is taken once, from the first row, and closingS uses it to line up the net
        // amount with the amount column.
        if (sums.lineWidth == 0) sums.lineWidth = int(cells.size());
        sums.amt += row.num("amt");
        sums.afterTax += row.num("amtaftertax");
        // Without grossKept this sum stays 0, so a plan with the BeforeDiscount basis needs that
        // flag set for its running total and sub total.
        if (run.plan.grossKept) sums.gross += row.num("grossamt");
        const int before = run.pager.pageNo();
        // The total is handed over before the row is printed, so anything the pager does during
        // that print sees a sum that includes this row.
        run.pager.setRunTotal(plainNumber(basisAmount(run.plan.basis, sums.amt, sums.afterTax, sums.gross)));
        run.pager.printLine(BillLine::raw(run.framed(cells)));
        pageTest(before);
        if (!rest.trimmed().isEmpty()) {
            continuationS(run, rest);
            pageTest(before);
        }
        // Holding puts off the close while the page has lines left and at least two more rows
        // follow. With 10 rows it can apply up to r = 7; at r = 8 the test is 9 < 9 and the hold
        // ends.
        const bool hold = run.plan.holdLastItems && run.pager.currentLine() < plength && r + 1 < rowCount - 1;
        if (run.plan.closeByCount && pageCount >= items && !hold) {
            closePage(run.pager, run.rule);
            pageCount = 1;
        }
    }
    if (run.plan.padToItems && pageCount < items)
        for (int i = pageCount; i <= items; ++i)
            run.pager.printLine(BillLine::raw(alignLeft(QString(), run.f.style.pageWidth)));
    run.pager.printLine(BillLine::raw(run.rule));
    return sums;
}

// The closing line's totals before the net: the sub total as the plan words it, then the bill's heads.
QString totalsS(const RunS &run, const ItemSumsS &sums)
{
    const QString taxhead = toText(run.billValue("taxhead"));
    // The tax name is looked up once and serves both the TaxNoteFirst label and the STAX head
    // below; a blank tax head skips the lookup.
    const QString taxName = cleanText(
        taxhead.trimmed().isEmpty() ? QString()
                                    : lookupValue(QStringLiteral("code"), taxhead, QStringLiteral("stax"),
                                                  QStringLiteral("name"), {}, {}, &run.c));
    const double subTotal = basisAmount(run.plan.basis, sums.amt, sums.afterTax, sums.gross);
    QString totals;
    switch (run.plan.subTotal) {
    case SubTotalText::TaxNoteFirst: {
        QString label = taxName;
        const QString form = dataText(run.billValue("Form"));
        if (!form.trimmed().isEmpty()) label += QStringLiteral(" Against form ") + form.trimmed();
        totals = padCell(label, 10) + padCell(QStringLiteral("SubTotal: ") + amount7(subTotal), 17);
        break;
    }
    case SubTotalText::GrossAndDiscount: {
        // This variant takes gross and discount from the bill record, not from the sums of the
        // item rows, and mentions a discount only when it is above zero.
        totals = padCell(QStringLiteral("SubTotal: ") + amount7(toNumber(run.billValue("BILLGROSSAMT"))), 17);
        const double disc = toNumber(run.billValue("BILLDISCOUNT"));
        if (disc > 0)
            totals += QStringLiteral("  ") + padCell(QStringLiteral("Discount: ") + amount7(disc), 17);
        break;
    }
    case SubTotalText::SubTotal:
        totals = padCell(QStringLiteral("SubTotal: ") + amount7(subTotal), 17);
        break;
    case SubTotalText::SubTotalNoTax:
        totals = padCell(QStringLiteral("SubTotal : ") + amount7(subTotal), 17);
        break;
    }
    for (const BillPrintHead &h : billPrintHeads(run.job.billNo, run.o.tcKey, &run.c)) {
        // Heads with a zero amount are skipped, so they take no room on the closing line.
        if (h.amtval == 0) continue;
        QString cell;
        if (h.hcode.trimmed() == QLatin1String("STAX")) {
            cell = padCell(taxName.trimmed() + QStringLiteral(": ") + freeAmount(h.amtval), 17);
        } else {
            const QString n = padCell(cleanText(h.name).trimmed() + QStringLiteral(": "), 10).trimmed();
            cell = padCell(n + amount7(h.amtval).trimmed(), 17);
        }
        // Trimming after each head drops the padding at the end of the line, so the length of the
        // result varies; closingS measures it instead of assuming a width.
        totals = (totals + QStringLiteral("  ") + cell).trimmed();
    }
    return totals;
}

void closingS(RunS &run, const ItemSumsS &sums)
{
    const Column &amountCol = run.cs.col(QStringLiteral("amount"));
    // Where the amount column begins in an item line. With a line of 80, a column of 10 and a
    // filler of 1 it is 69.
    const int amountColumnStart = sums.lineWidth - amountCol.length - int(amountCol.filler.size());
    const QString totals = totalsS(run, sums);
    const double ramt = toNumber(run.billValue("ramt"));
    // The space left for the net caption after the totals and one blank. Continuing the example,
    // totals of 40 leave 69 - 40 - 1 = 28, so the net amount starts at 69, in line with the item
    // amounts.
    const int room = amountColumnStart - int(totals.size()) - 1;
    run.pager.printLine(BillLine::raw(run.framed(totals + QLatin1Char(' ') +
                                                 bold(padrCell(QStringLiteral("Net Amount :-"), room) +
                                                      padrCell(freeAmount(ramt), amountCol.length)))));
    if (run.plan.taxInclusive)
        for (const QString &l : taxInclusiveLines(run.c, run.job.billNo, run.o.tcKey, run.f.style.suffix))
            run.pager.printLine(BillLine::raw(l));
    if (run.plan.amountInWords)
        run.pager.printLine(
            BillLine::raw(run.framed(bold(getCurrName() + QStringLiteral(": ") +
                                          printedAmountInWords(ramt).trimmed() + QStringLiteral(" only")))));
    const double part = toNumber(run.billValue("partpaymentamount"));
    if (part > 0)
        run.pager.printLine(BillLine::raw(
            run.framed(QStringLiteral("Received ") + getCurrSymbol() + QLatin1Char(' ') +
                       bold(freeAmount(part)) + QStringLiteral(" (") + printedAmountInWords(part).trimmed() +
                       QStringLiteral(" only") + QLatin1Char(')') + boldOff())));
    // For the last-page variant the foot is set only now, after the last body line, so pages
    // finished earlier were printed without it.
    if (run.plan.footer == FooterAt::LastPage) run.pager.setFoot(layoutTemplates(run.o.pg, "foot", 8));
    run.pager.printFooter();
}

} // namespace

TextBillResult renderS(Connection &c, const TextBillJob &job)
{
    // The result is taken first because it is also the answer when the bill could not be opened;
    // the opening may be used only after the check below.
    auto opened = openBill(c, job, openingRules(TextBillLayout::S));
    TextBillResult res = opened.result();
    if (!opened.opening) return res;
    BillOpening &o = *opened.opening;
    const QString taxhead = toText(o.bill.value(QStringLiteral("taxhead")));
    const FactsS f{.pg = o.pg,
                   .style = printStyleS(o.pg),
                   .code = txCodeOf(o.tcKey),
                   .payMode = o.payMode,
                   .cash = toText(o.bill.value(QStringLiteral("billtype"))) == QLatin1String("C"),
                   .noBreaks = o.noBreaks,
                   .discountFound = o.pg.num("pdis") != 0 && hasDiscount(c, job.billNo, o.tcKey),
                   .taxHead = !taxhead.trimmed().isEmpty(),
                   .taxAmount = toNumber(o.bill.value(QStringLiteral("STAXAMT"))) != 0,
                   .billTime = settingOn(QStringLiteral("syshdtime")),
                   .inPatient = inPatientBillingOn(),
                   .showRoom = settingOn(QStringLiteral("sysrshowroom"))};
    // The plan depends only on the facts and must exist before the items are read, because it
    // decides their serial order.
    const PlanS plan = planS(f);
    const Recordset rows = readItemsS(c, job.billNo, o.tcKey, plan.serialOrder);
    // The description needs room of its own; the compressed style is offered as for layout D.
    if (plan.noRoom) {
        res.stop = TextBillStop::NoRoom;
        return res;
    }
    // The rule line gets its prefix and suffix here, which is why it is printed elsewhere without
    // framed().
    RunS run{layoutRun(c, job, o, plan.columns, f.style.separator,
                       f.style.prefix + repeatStr(QStringLiteral("-"), f.style.pageWidth) + f.style.suffix),
             f, plan};
    // Columns must be placed before the heads are built, since both the captions and the
    // brought-forward line are made from them.
    placeColumns(c, run.cs, res.layoutCode, o.pg.num("MANLEN") == 1, f.style.pageWidth, false);
    pageHeadsS(run, headValuesS(run));
    // The item rows are printed while this argument is evaluated, so they come before the closing
    // lines, which need the returned sums.
    closingS(run, itemRowsS(run, rows));
    res.bill = o.pager.finish(true);
    return res;
}

} // namespace drav::billtext
