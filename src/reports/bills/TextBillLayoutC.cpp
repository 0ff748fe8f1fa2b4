/*
 * Prints a bill in layout C, where each item takes two lines and the closing amounts run on as
 * wrapped text. renderC opens the bill, plans it, places the columns and gives the pager its head
 * and foot; the item lines and closing texts are then built in memory. printC sends them to the
 * pager only when the sums agree with the amounts stored on the bill, so a mismatch returns a stop
 * and no bill. Captions and item rows write their values into the same Column objects of run.cs in
 * turn.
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

#include <cmath>

namespace drav::billtext {

namespace {

// Appends a closing text to the last line while it fits the width, else starts a line with it; a text is
// never cut.
void addWrappedText(QStringList &lines, const QString &text, int width, bool startNewLine)
{
    // A fresh line starts empty and still takes the joining space, so its text begins in the
    // second column. A text too long for it goes on the line below, and the empty line stays.
    if (startNewLine || lines.isEmpty()) lines.append(QString());
    QString &last = lines.last();
    // The 1 is the joining space: at width 40 a line of 25 characters still takes a text of 14 (25
    // + 1 + 14 = 40), while a text of 15 starts a new line.
    if (int(last.size()) + 1 + int(text.size()) > width)
        lines.append(text);
    else
        last += QLatin1Char(' ') + text;
}

QString trimmedAmount(double v)
{
    return freeAmount(v).trimmed();
}

// Layout C as it runs: the bill, its plan, the columns placed, the pager.
struct RunC : LayoutRun {
    // Both refer to locals of renderC, which have to outlive the run.
    const FactsC &f;
    const PlanC &plan;
};

// The lines under the bill number that name the patient, the party and the panel.
QList<BillLine> partyLinesC(const RunC &run)
{
    const bool preprint = run.plan.preprint;
    BillLine patientIdLine, religionLine, patientAddressLine1, patientAddressLine2;
    const QString addr1 = dataText(run.billValue("pataddress1"));
    const QString addr2 = dataText(run.billValue("pataddress2"));
    if (!addr1.trimmed().isEmpty())
        patientAddressLine1 =
            BillLine::raw(alignLeft(QStringLiteral("Address   :"), 13) + boldOff() + alignLeft(addr1, 50));
    // The second address line carries the caption itself only when the first one is empty.
    // Otherwise it is indented by 13, the caption's width, to stand under the first.
    if (!patientAddressLine1.blank())
        patientAddressLine2 = BillLine::raw(getSpaces(13) + boldOff() + alignLeft(addr2, 50));
    else if (!addr2.trimmed().isEmpty())
        patientAddressLine2 =
            BillLine::raw(alignLeft(QStringLiteral("Address    : "), 13) + boldOff() + alignLeft(addr2, 50));
    const bool ipd = run.f.inPatient;
    const QString patno = dataText(run.billValue("patno"));
    const QString patcode = dataText(run.billValue("patientcode"));
    // An in-patient bill is identified by patno, another bill by patientcode. When the number is
    // missing, its line keeps its place only on pre-printed paper.
    if (!(ipd ? patno : patcode).trimmed().isEmpty())
        patientIdLine =
            BillLine::raw(ipd ? alignLeft(QStringLiteral("Registration No. "), 18) + alignLeft(patno, 15)
                              : alignLeft(QStringLiteral("Patient ID. "), 13) + alignLeft(patcode, 15));
    else if (preprint)
        patientIdLine = BillLine::keptEmpty();
    const QString religion = dataText(run.billValue("religion"));
    if (!religion.trimmed().isEmpty())
        religionLine =
            BillLine::raw(bold(alignLeft(QStringLiteral("Religion   : "), 12)) + alignLeft(religion, 20));
    const QString padd1 = dataText(run.billValue("padd1"));
    // The 37 spaces equal caption plus address (12 + 25), so a room number starts in the same
    // column with or without an address.
    QString partyAddr = padd1.trimmed().isEmpty() ? getSpaces(37)
                                                  : bold(alignLeft(QStringLiteral("Address     :"), 12)) +
                                                        alignLeft(padd1.trimmed(), 25);
    const QString roomno = dataText(run.billValue("roomno"));
    if (!roomno.trimmed().isEmpty())
        partyAddr += alignLeft(QStringLiteral("Room No    : "), 13) + alignLeft(roomno, 20);
    QString clientAddr1, clientAddr2;
    Recordset cl =
        Recordset::fromQuery(run.c, QStringLiteral("select addr1, addr2 from client where code = ?"),
                             {toText(run.billValue("acode"))});
    // Without a client row both addresses stay empty, and their lines drop out of the head.
    if (!cl.isEmpty()) {
        clientAddr1 = dataText(cl.valueAt(0, 0));
        clientAddr2 = dataText(cl.valueAt(0, 1));
    }
    const QString panel = toText(run.billValue("panelcode"));
    const QString panelName =
        panel.trimmed().isEmpty()
            ? QString()
            : cleanText(getCodeField(panel, QStringLiteral("Panel"), QStringLiteral("Name"), &run.c));
    const BillLine panelLine = BillLine::raw(
        panelName.trimmed().isEmpty() ? getSpaces(33)
                                      : alignLeft(QStringLiteral("Panel :"), 8) + alignLeft(panelName, 25));
    // The order here is the order on paper. With preprint set, an empty patient number or party
    // address becomes a kept line, so the lines below it do not move up.
    return {patientIdLine,
            (preprint && partyAddr.trimmed().isEmpty()) ? BillLine::keptEmpty() : BillLine::raw(partyAddr),
            BillLine::raw(clientAddr1),
            BillLine::raw(clientAddr2),
            religionLine,
            panelLine,
            patientAddressLine1,
            patientAddressLine2};
}

// The caption block: a rule, the first line's and the second line's captions, a rule.
QList<BillLine> captionBlockC(RunC &run)
{
    // Four kept lines stand for rule, two caption lines and rule, so the items start as far down
    // as they do under a full caption block.
    if (run.plan.captions == CaptionBlock::KeptEmpty)
        return {BillLine::keptEmpty(), BillLine::keptEmpty(), BillLine::keptEmpty(), BillLine::keptEmpty()};
    const CaptionRules rules{.layout = TextBillLayout::C};
    QString captions, captions2;
    for (Column *col : run.cs.order) {
        // The cell is joined to the line at once, because the item rows later overwrite the value
        // of these same columns.
        col->value = columnCaption(*col, run.o.pg, rules);
        captions += col->retString();
    }
    for (Column *col : run.cs.second) {
        col->value = columnCaption(*col, run.o.pg, rules);
        captions2 += col->retString();
    }
    return {BillLine::raw(run.rule), BillLine::raw(captions), BillLine::raw(captions2),
            BillLine::raw(run.rule)};
}

QList<BillLine> pageHeadC(RunC &run)
{
    // The head is built once and serves all pages of the bill; the pager evaluates its template
    // lines anew for each page. Entries that come out blank need no filter here, since printHead
    // skips them.
    const PageLayoutRow &pg = run.o.pg;
    const int pageWidth = run.plan.pageWidth;
    QList<BillLine> head;
    head << (run.plan.kindLine == KindLine::None
                 ? BillLine{}
                 : BillLine::raw(alignCentre(kindCaption(run.plan.kindLine), 32)));
    head << (toNumber(run.billValue("IsrunningBill")) == 1
                 ? BillLine::raw(bold(alignCentre(QStringLiteral("Incomplete Bill"), 35)))
                 : BillLine{});
    head << layoutTemplates(pg, "head", 8);
    head << BillLine{} << BillLine::raw(alignLeft(QStringLiteral(" "), pageWidth));
    const QString billDate = billDateText(toDateTime(run.billValue("Date")), run.f.billTime);
    head << BillLine::raw(alignLeft(pg.text("INVOICEAS"), 11) + alignLeft(cleanText(run.job.billNo), 10) +
                          alignLeft(QStringLiteral("Date:"), 5) + alignLeft(billDate, 17));
    const QString typed = dataText(run.billValue("partyname"));
    // A typed name of spaces counts as none: partyNameFor then gets an empty text.
    const QString partyName = partyNameFor(run.c, run.o.bill, typed.trimmed().isEmpty() ? QString() : typed);
    head << BillLine::raw(alignLeft(QStringLiteral("Name : "), 5) + alignLeft(partyName, pageWidth - 7));
    const QString consname = dataText(run.billValue("consname"));
    // A consultant name stored on the bill goes before the one that CCODE finds in consmast.
    const QString consultantName =
        !consname.trimmed().isEmpty()
            ? consname
            : cleanText(lookupValue(QStringLiteral("code"), toText(run.billValue("CCODE")),
                                    QStringLiteral("consmast"), QStringLiteral("name"), {}, {}, &run.c));
    head << (consultantName.trimmed().isEmpty()
                 ? BillLine{}
                 : BillLine::raw(alignLeft(QStringLiteral("Consultant : "), 13) +
                                 alignLeft(consultantName, 25)));
    const QString gname = dataText(run.billValue("gname"));
    head << BillLine::raw(alignLeft(QStringLiteral("Guradian Name : "), 18) +
                          alignLeft(gname.trimmed().isEmpty() ? QString() : gname, pageWidth - 7));
    head << partyLinesC(run) << captionBlockC(run);
    return head;
}

// The item rows' two lines each, and the sums the closing block checks.
struct ItemLinesC {
    QList<std::pair<QString, QString>> lines;
    // Sums of the fields amt, amtaftertax and grossamt; closingC works with the one that
    // plan.basis selects.
    double amt = 0, afterTax = 0, gross = 0;
};

QString firstLineC(RunC &run, const ItemRow &row, Column &descCol)
{
    QString desc = row.data("desc").trimmed();
    const QString grp = row.data("igrp");
    // The group is put in front before the split, so it uses up part of the description's width: a
    // group of 3 letters and its space leave 16 of 20 characters.
    if (run.plan.groupFirst && !grp.trimmed().isEmpty()) desc = grp.trimmed() + QLatin1Char(' ') + desc;
    // Layout C prints only the first part of the split; what does not fit the column is left out.
    const QString first = splitDescription(desc, descCol.length).first;
    const bool free = isYes(row.text("ISFREE"));
    const double amt = row.num("amt");
    const AmountBasis basis = run.plan.basis;
    QString line;
    for (Column *col : run.cs.order) {
        bool asText = false;
        // The columns serve all rows in turn, so what the row before has set must be cleared
        // first.
        col->reqDec = false;
        col->bold = false;
        const QString &k = col->key;
        if (k == QLatin1String("description")) {
            col->value = first.trimmed();
        } else if (k == QLatin1String("qty")) {
            col->value = plainNumber(row.num("Qty"));
        } else if (k == QLatin1String("rate")) {
            const double qty = row.num("Qty");
            // A rate taken from the amount: 90 for a Qty of 4 gives 22.5. A Qty of 0 divides by 1
            // instead, so the amount itself is shown.
            col->value = plainNumber(run.plan.rateFromAmount ? amt / (qty == 0 ? 1 : qty) : row.num("rate"));
            col->reqDec = true;
            // The stored rate decides, not the derived one. The word is printed as text, without
            // the formatting of a figure.
            if (row.num("rate") == 0 && free) {
                col->value = QStringLiteral("free");
                asText = true;
            }
        } else if (k == QLatin1String("amount")) {
            // The column follows the same basis as the subtotal in closingC, so the printed
            // amounts agree with the subtotal below them.
            col->value = plainNumber(basis == AmountBasis::BeforeDiscount ? row.num("grossamt")
                                     : basis == AmountBasis::AfterTax     ? row.num("amtaftertax")
                                                                          : amt);
            col->reqDec = true;
            // A free row without an amount leaves the cell empty instead of showing a zero.
            if (free && amt == 0) {
                col->value.clear();
                asText = true;
            }
        }
        line += col->retString(asText);
    }
    return line;
}

ItemLinesC itemLinesC(RunC &run, const Recordset &rows)
{
    // The rows are collected here and not printed, because closingC may still refuse the bill.
    ItemLinesC out;
    // The gross sum is read by closingC only for the basis BeforeDiscount, which this condition
    // includes; other cases may leave it at 0.
    const bool saleOrReturn =
        run.plan.basis != AmountBasis::Amount || isTxCode(run.o.tcKey, {TxCode::Sale, TxCode::SaleReturn});
    Column &descCol = run.cs.col(QStringLiteral("description"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        const ItemRow row = itemRow(rows, r);
        const QString line1 = firstLineC(run, row, descCol);
        QString line2;
        for (Column *col : run.cs.second) {
            col->bold = false;
            const QString &k = col->key;
            // The columns of the second line. A key without a branch of its own, batch among them,
            // shows codefld1.
            if (k == QLatin1String("discount %"))
                col->value = fmtMask(row.num("Discp"), u"###.#0");
            else if (k == QLatin1String("tax%"))
                col->value = plainNumber(row.num("taxp")) + QLatin1Char('%');
            else if (k == QLatin1String("expiry date"))
                col->value = expiryText(row.value("expdt"));
            else
                col->value = row.data("codefld1");
            line2 += col->retString();
        }
        out.amt += row.num("amt");
        out.afterTax += row.num("amtaftertax");
        if (saleOrReturn) out.gross += row.num("grossamt");
        out.lines.append({line1, line2});
    }
    return out;
}

// The bill's heads other than its tax, each with its sign; what they add to the net.
// The bill's heads as the closing block prints them, one text each, and what they add to the net.
struct HeadsC {
    QStringList texts;
    double added = 0;
};

HeadsC headsC(RunC &run)
{
    // The condition on m.type makes the outer join act as an inner one: a head with no billhdma
    // row has a null type there and drops out.
    Recordset heads = Recordset::fromQuery(
        run.c,
        QStringLiteral(
            "select h.hcode, h.amtval, m.name, m.drcr from billhd h left outer join billhdma m "
            "on h.hcode = m.code where h.billno = ? and h.tc = ? and m.type = 'N' order by h.hcode"),
        {run.job.billNo, run.o.tcKey});
    HeadsC out;
    for (int i = 0; i < heads.recordCount(); ++i) {
        const QString hcode = toText(heads.valueAt(i, 0)).trimmed().toUpper();
        const double amtval = toNumber(heads.valueAt(i, 1));
        // STAX is passed over because closingC prints and adds the tax from STAXAMT; taken here
        // too, it would count twice.
        if (amtval == 0 || hcode == QLatin1String("STAX")) continue;
        const bool deduct = toText(heads.valueAt(i, 3)) == QLatin1String("D");
        out.texts.append(dataText(heads.valueAt(i, 2)).trimmed() +
                         (deduct ? QStringLiteral(" (-)") : QStringLiteral(" (+)")) + QStringLiteral(": ") +
                         trimmedAmount(amtval));
        // A head of 50 with drcr "D" lowers the sum by 50. RO is added with the sign it is stored
        // with, whatever its drcr: -0.40 lowers the sum by 0.40.
        const double factor = hcode == QLatin1String("RO") ? 1 : deduct ? -1 : 1;
        out.added += factor * amtval;
    }
    return out;
}

// The closing texts, checked before anything is printed: a bill whose amounts do not add up gives no print
// at all. Empty, with the stop set, when they do not.
std::optional<QStringList> closingC(RunC &run, const ItemLinesC &items, TextBillResult &res)
{
    const int pageWidth = run.plan.pageWidth;
    const AmountBasis basis = run.plan.basis;
    QStringList closing;
    // Retraces the net from its parts, to be compared with the stored ramt at the end. A base of
    // 1000 less a discount of 100 plus a tax of 45 gives 945: a ramt of 945.40 passes, one of 947
    // stops the bill.
    double check = 0;
    if (basis == AmountBasis::BeforeDiscount) {
        const double billGross = toNumber(run.billValue("BILLGROSSAMT"));
        // Rows and bill may differ by up to 1, which absorbs rounding; a wider gap stops the
        // print.
        if (std::abs(items.gross - billGross) > 1) {
            res.stop = TextBillStop::AmountMismatch;
            res.message = QStringLiteral("This Bill is nbot properly defined. Amount before discount in "
                                         "transaction table and Main mismatch");
            return std::nullopt;
        }
        addWrappedText(closing, QStringLiteral("SubTotal: ") + trimmedAmount(billGross), pageWidth, false);
        // From here the stored gross is the base, not the sum of the rows.
        check = billGross;
        const double disc = toNumber(run.billValue("BILLDISCOUNT"));
        // Only this basis prints and takes off BILLDISCOUNT; the others start from the rows' amt
        // or amtaftertax.
        if (disc > 0) {
            addWrappedText(closing, QStringLiteral("Discount: ") + trimmedAmount(disc), pageWidth, false);
            check -= disc;
        }
    } else {
        const double subTotal = basis == AmountBasis::AfterTax ? items.afterTax : items.amt;
        addWrappedText(closing, QStringLiteral("SubTotal: ") + trimmedAmount(subTotal), pageWidth, false);
        check = subTotal;
    }
    const double staxamt = toNumber(run.billValue("STAXAMT"));
    if (staxamt != 0) {
        const QString taxName =
            cleanText(lookupValue(QStringLiteral("code"), toText(run.billValue("taxhead")),
                                  QStringLiteral("stax"), QStringLiteral("name"), {}, {}, &run.c));
        addWrappedText(closing, taxName.trimmed() + QLatin1Char(' ') + trimmedAmount(staxamt), pageWidth,
                       false);
        // Amounts after tax hold the tax already, so it is printed above but not added a second
        // time.
        if (basis != AmountBasis::AfterTax) check += staxamt;
    }
    const HeadsC heads = headsC(run);
    for (const QString &text : heads.texts)
        addWrappedText(closing, text, pageWidth, false);
    // The heads' sum is signed, so deductions lower the check here.
    check += heads.added;
    const double ramt = toNumber(run.billValue("ramt"));
    addWrappedText(closing, QStringLiteral("Net:- ") + freeAmount(ramt), pageWidth, false);
    if (std::abs(check - ramt) > 1) {
        res.stop = TextBillStop::AmountMismatch;
        res.message = QStringLiteral(
            "This Bill is bot properly defined. Bill Amount in totalling and in file mismatch ");
        return std::nullopt;
    }
    if (run.plan.amountInWords) {
        const QString t = getCurrName() + QStringLiteral(": ") + printedAmountInWords(ramt).trimmed() +
                          QStringLiteral(" only");
        // The words are cut into slices of the page width: 100 characters at width 40 give slices
        // of 40, 40 and 20. The first slice asks for a new line, and a full slice never fits
        // behind other text, as the joining space would make it 41.
        const int n = roundUpInt(double(t.size()) / pageWidth);
        for (int i = 0; i < n; ++i)
            addWrappedText(closing, t.mid(i * pageWidth, pageWidth), pageWidth, i == 0);
    }
    return closing;
}

void printC(RunC &run, BillTextPager &pager, const ItemLinesC &items, const QStringList &closing)
{
    const int itemsPerPage = run.plan.itemsPerPage;
    pager.start();
    int pageCount = 0;
    for (const auto &[line1, line2] : items.lines) {
        // The page number is compared after both lines, because either of them can make the pager
        // break the page; the count then starts again.
        const int before = pager.pageNo();
        pager.printLine(BillLine::raw(line1));
        pager.printLine(BillLine::raw(line2));
        pageCount = pager.pageNo() == before ? pageCount + 1 : 1;
        // Ends the page by number of items even when more lines would fit. An item counts once
        // here although it takes two lines.
        if (run.plan.closeByCount && pageCount >= itemsPerPage) {
            closePage(pager, run.rule);
            pageCount = 1;
        }
    }
    // The filler rows go through printLine like the items, so they use up page lines and can
    // themselves bring on a page break.
    if (run.plan.padToItems && pageCount < itemsPerPage)
        for (int i = pageCount; i <= itemsPerPage; ++i)
            pager.printLine(BillLine::raw(alignLeft(QString(), run.plan.pageWidth)));
    pager.printLine(BillLine::raw(run.rule));
    for (const QString &l : closing)
        pager.printLine(BillLine::raw(l));
    // The pager adds the foot when it breaks a page. The last page ends without a break, so it
    // gets its foot here.
    pager.printFooter();
}

} // namespace

TextBillResult renderC(Connection &c, const TextBillJob &job)
{
    auto opened = openBill(c, job, openingRules(TextBillLayout::C));
    TextBillResult res = opened.result();
    // Without an opening there is nothing to print, and the result of openBill goes back as it is.
    if (!opened.opening) return res;
    BillOpening &o = *opened.opening;
    // hasDiscount is called only when the layout's pdis is not 0.
    const FactsC f{.pg = o.pg,
                   .code = txCodeOf(o.tcKey),
                   .payMode = o.payMode,
                   .cash = toText(o.bill.value(QStringLiteral("billtype"))) == QLatin1String("C"),
                   .noBreaks = o.noBreaks,
                   .discountFound = o.pg.num("pdis") != 0 && hasDiscount(c, job.billNo, o.tcKey),
                   .billTime = settingOn(QStringLiteral("syshdtime")),
                   .inPatient = inPatientBillingOn()};
    const PlanC plan = planC(f);
    RunC run{
        layoutRun(c, job, o, plan.columns, plan.separator, repeatStr(QStringLiteral("-"), plan.pageWidth)), f,
        plan};
    // The four keys are the ones itemLinesC expects in run.cs.second. A further key there would
    // take its last branch and print codefld1.
    placeColumns(c, run.cs, res.layoutCode, plan.manualWidths, plan.pageWidth, false,
                 {QStringLiteral("discount %"), QStringLiteral("expiry date"), QStringLiteral("batch"),
                  QStringLiteral("tax%")});
    // A negative width means that the other columns leave no room for the description; the print
    // stops before the pager gets its head.
    if (run.cs.col(QStringLiteral("description")).length < 0) {
        res.stop = TextBillStop::NoRoom;
        return res;
    }
    o.pager.setHead(pageHeadC(run));
    o.pager.setFoot(layoutTemplates(o.pg, "foot", 8));
    // In serial order rows with a negative qty are printed too and only zero is left out.
    // Otherwise only quantities above 0 count, sorted by group first so that a group's items stand
    // together.
    const Recordset rows =
        readItems(c, job.billNo, o.tcKey,
                  plan.serialOrder ? QStringLiteral("and qty <> 0") : QStringLiteral("and qty > 0"),
                  plan.serialOrder ? QStringLiteral("sno") : QStringLiteral("igrp, sno"));
    const ItemLinesC items = itemLinesC(run, rows);
    const std::optional<QStringList> closing = closingC(run, items, res);
    // closingC has already put the stop and its message into res, and no item line has reached the
    // pager.
    if (!closing) return res;
    printC(run, run.pager, items, *closing);
    // The bill ends with a form feed or with four blank lines, as plan.eject says.
    res.bill = o.pager.finish(plan.eject, 4);
    return res;
}

} // namespace drav::billtext
