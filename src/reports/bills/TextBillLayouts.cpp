#include "reports/bills/TextBillLayouts.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "reports/bills/TextBillParts.h"
#include "reports/ledger/LedgerBillDetails.h"
#include "reports/printing/PrinterService.h"
#include "reports/printing/TextLinePrinter.h"
#include "reports/viewers/PageModel.h"

#include <cmath>

namespace drav {

using namespace billtext;

namespace {

// Layouts S and M: the bill's header values.
struct HeadValuesS {
    QString billDateText;
    QString partyName;
    QString consultantName;
    BillLine billTypeLine, incompleteLine, patientIdLine, religionLine, partyAddressLine, roomLine, panelLine;
    BillLine patientAddressLine1, patientAddressLine2;
};

HeadValuesS headValuesS(Connection &c, const Recordset &bill, const PageLayoutRow &pg, const QString &tc,
                        bool payMode)
{
    HeadValuesS h;
    const bool preprint = pg.num("PreprintStationary") != 0;
    QString against, billtype, ccode, roomno, panelName;
    int running = 0;
    QString guardianPart, patientPart, religionText;
    QString partyAddr;
    bool partyAddrSet = false;
    const QString t = tc.trimmed();
    if (!bill.isEmpty()) {
        if (txCodeOf(t) == TxCode::SaleRefund) against = dataText(bill.value(QStringLiteral("agnsbill")));
        const QDateTime date = toDateTime(bill.value(QStringLiteral("Date")));
        h.billDateText = billDateText(date, settingOn(QStringLiteral("syshdtime")));
        running = int(std::lround(toNumber(bill.value(QStringLiteral("IsrunningBill")))));
        billtype = toText(bill.value(QStringLiteral("billtype")));
        ccode = toText(bill.value(QStringLiteral("CCODE")));
        roomno = dataText(bill.value(QStringLiteral("roomno")));
        const QString addr1 = dataText(bill.value(QStringLiteral("pataddress1")));
        const QString addr2 = dataText(bill.value(QStringLiteral("pataddress2")));
        if (!addr1.trimmed().isEmpty())
            h.patientAddressLine1 =
                BillLine::raw(bold(alignLeft(QStringLiteral("Address    : "), 13)) + alignLeft(addr1, 50));
        if (!h.patientAddressLine1.blank())
            h.patientAddressLine2 = BillLine::raw(bold(getSpaces(13)) + alignLeft(addr2, 50));
        else if (!addr2.trimmed().isEmpty())
            h.patientAddressLine2 =
                BillLine::raw(bold(alignLeft(QStringLiteral("Address    : "), 13)) + alignLeft(addr2, 50));
        const bool ipd = inPatientBillingOn();
        const QString patno = dataText(bill.value(QStringLiteral("patno")));
        const QString patcode = dataText(bill.value(QStringLiteral("patientcode")));
        if (ipd && !patno.trimmed().isEmpty())
            patientPart = bold(alignLeft(QStringLiteral("Regn. No. "), 13)) + alignLeft(patno, 10);
        else if (!ipd && !patcode.trimmed().isEmpty())
            patientPart =
                bold(alignLeft(QStringLiteral("Patient ID.: "), 13)) + alignLeft(patcode.trimmed(), 10);
        const QString gname = dataText(bill.value(QStringLiteral("gname")));
        if (!gname.trimmed().isEmpty())
            guardianPart = bold(alignLeft(QStringLiteral("Guradian   : "), 13)) + alignLeft(gname, 35);
        const QString religion = dataText(bill.value(QStringLiteral("religion")));
        if (pg.num("religion") == 1 && !religion.trimmed().isEmpty()) {
            religionText = bold(alignLeft(QStringLiteral("Religion   : "), 13)) +
                           alignLeft(religion, int(religion.trimmed().size()));
            if (!guardianPart.isEmpty())
                h.religionLine = BillLine::raw(religionText);
            else
                guardianPart = religionText;
        }
        if (pg.num("addr") == 1) {
            const QString p1 = dataText(bill.value(QStringLiteral("padd1")));
            const QString p2 = dataText(bill.value(QStringLiteral("padd2")));
            const QString p3 = dataText(bill.value(QStringLiteral("padd3")));
            if (!p1.trimmed().isEmpty()) {
                partyAddr = bold(alignLeft(QStringLiteral("Address    : "), 13)) + p1.trimmed();
                if (!p2.trimmed().isEmpty()) partyAddr += QLatin1Char(' ') + p2.trimmed();
                if (!p3.trimmed().isEmpty()) partyAddr += QLatin1Char(',') + p3.trimmed();
            } else {
                partyAddr = getSpaces(37);
            }
            partyAddrSet = true;
        }
        QString idLine = guardianPart + patientPart;
        if (!against.trimmed().isEmpty())
            idLine += bold(QStringLiteral("Against BillNo: ")) + alignLeft(against, 10);
        if (!idLine.isEmpty())
            h.patientIdLine = BillLine::raw(idLine);
        else if (preprint)
            h.patientIdLine = BillLine::keptEmpty();
        const QString typed = dataText(bill.value(QStringLiteral("partyname")));
        const QString partyTyped = typed.trimmed().isEmpty() ? QString() : typed;
        const QString consname = dataText(bill.value(QStringLiteral("consname")));
        h.consultantName =
            !consname.trimmed().isEmpty()
                ? consname
                : cleanText(lookupValue(QStringLiteral("code"), ccode, QStringLiteral("consmast"),
                                        QStringLiteral("name"), {}, {}, &c));
        const QString panel = toText(bill.value(QStringLiteral("panelcode")));
        if (!panel.trimmed().isEmpty())
            panelName = cleanText(getCodeField(panel, QStringLiteral("Panel"), QStringLiteral("Name"), &c));
        h.partyName = partyNameFor(c, bill, partyTyped);
    }
    h.panelLine = BillLine::raw(!panelName.trimmed().isEmpty()
                                    ? alignLeft(QStringLiteral("Panel :"), 8) + alignLeft(panelName, 50)
                                    : getSpaces(76));
    const bool saleOrRefund = isTxCode(t, {TxCode::SaleRefund, TxCode::Sale});
    if (payMode && saleOrRefund) {
        const bool cash = billtype == QLatin1String("C");
        const QString caption = txCodeOf(t) == TxCode::SaleRefund
                                    ? (cash ? QStringLiteral("CASH REFUND") : QStringLiteral("CREDIT REFUND"))
                                    : (cash ? QStringLiteral("CASH BILL") : QStringLiteral("CREDIT BILL"));
        h.billTypeLine = BillLine::raw(bold(wide(alignCentre(caption, 35))));
    }
    if (running == 1)
        h.incompleteLine = BillLine::raw(bold(wide(alignCentre(QStringLiteral("InComplete Bill"), 35))));
    if (partyAddrSet) h.partyAddressLine = BillLine::raw(partyAddr);
    if (settingOn(QStringLiteral("sysrshowroom"))) {
        if (!roomno.trimmed().isEmpty())
            h.roomLine =
                BillLine::raw(bold(alignLeft(QStringLiteral("Room No    : "), 13)) + alignLeft(roomno, 29));
        else if (preprint && h.partyAddressLine.blank())
            h.partyAddressLine = BillLine::keptEmpty();
    }
    return h;
}

// The thirteen columns of layouts S and M with their widths by the page layout's show flags.
ColumnSet columnsS(const PageLayoutRow &pg, const PrintStyle &style, bool discountFound)
{
    ColumnSet cs;
    const QString sep = style.separator;
    auto add = [&](const char *key, bool numeric) -> Column & {
        cs.cols.append(Column{.key = QString::fromLatin1(key), .numeric = numeric});
        return cs.cols.last();
    };
    add("sno", true);
    add("Group", false);
    add("icode", false);
    add("description", false);
    add("rate", true);
    add("discount %", true);
    add("unit", false);
    add("tax%", true);
    add("qty", true);
    add("expiry date", false);
    add("batch", false);
    add("COMPANY", false);
    add("amount", true);
    Column &desc = cs.col(QStringLiteral("description"));
    desc.length = style.descWidth;
    desc.filler = sep;
    auto show = [&](const char *key, bool on, int width, int descIfOff) {
        Column &c = cs.col(QString::fromLatin1(key));
        if (on) {
            c.length = width;
            c.filler = sep;
        } else {
            desc.length += descIfOff;
        }
    };
    show("sno", pg.num("PSNO") == 1, 3, 4);
    show("icode", pg.num("picode") == 1, 12, 13);
    show("unit", pg.num("punit") == 1, pg.num("pcompress") == 1 ? 15 : 5, 6);
    show("batch", pg.num("Batchno") == 1, 10, 11);
    if (pg.num("printCompany") == 1) {
        Column &c = cs.col(QStringLiteral("COMPANY"));
        c.length = 8;
        c.filler = sep;
        desc.length -= 7;
    }
    show("expiry date", pg.num("expirydt") == 1, 8, 9);
    show("tax%", pg.num("showtaxp") == 1, 5, 6);
    for (auto [key, width] : {std::pair{"rate", 9}, std::pair{"qty", 4}, std::pair{"amount", 11}}) {
        Column &c = cs.col(QString::fromLatin1(key));
        c.length = width;
        c.filler = sep;
    }
    if (discountFound) {
        Column &c = cs.col(QStringLiteral("discount %"));
        c.length = 6;
        c.filler = sep;
        desc.length -= 7;
    }
    return cs;
}

QString captionS(const Column &c, const PageLayoutRow &pg)
{
    const QString k = c.key;
    if (k == QLatin1String("sno")) return QStringLiteral("Sno");
    if (k == QLatin1String("icode")) return pg.text("showcodeas", QStringLiteral("Item"));
    if (k == QLatin1String("description")) return pg.text("showdescas", QStringLiteral("Description"));
    if (k == QLatin1String("qty")) return pg.text("showqtyas", QStringLiteral("qty"));
    if (k == QLatin1String("rate")) return pg.text("showrateas", QStringLiteral("Rate"));
    if (k == QLatin1String("amount")) return QStringLiteral("Amount");
    if (k == QLatin1String("unit")) return pg.text("showunitas", QStringLiteral("Unit")).trimmed();
    if (k == QLatin1String("batch")) return pg.text("batchas", QStringLiteral("Batch")).trimmed();
    if (k == QLatin1String("expiry date"))
        return pg.text("expiryas", QStringLiteral("expiry date")).trimmed();
    if (k == QLatin1String("discount %")) return QStringLiteral("Dis%");
    if (k == QLatin1String("tax%")) return pg.text("taxpas", QStringLiteral("tax%")).trimmed();
    if (k == QLatin1String("COMPANY")) return QStringLiteral("Mfg.");
    if (k == QLatin1String("Group")) return pg.text("groupas", QStringLiteral("Group")).trimmed();
    return {};
}

// The maker's name of an item; empty when the item is not in the item master.
QString makerName(Connection &c, const QString &icode)
{
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral("select m.Name from item i left join DravMakeMaster m on i.itemMake = m.Code "
                       "where i.code = ?"),
        {icode});
    return rs.isEmpty() ? QString() : dataText(rs.valueAt(0, 0));
}

// The item rows' amounts that the totals of layouts S, M and C add up.
struct RunningSums {
    double amt = 0, afterTax = 0, gross = 0;
};

TextBillResult renderS(Connection &c, const TextBillJob &job)
{
    TextBillResult res;
    BillOpening opening;
    if (!openBill(
            c, job,
            {.layout = TextBillLayout::S, .pageLength = true, .bottomMargin = false, .breakSetting = true},
            res, opening))
        return res;
    const PageLayoutRow &pg = opening.pg;
    const QString &tcKey = opening.tcKey;
    const Recordset &bill = opening.bill;
    const bool payMode = opening.payMode;
    const bool noBreaks = opening.noBreaks;
    BillTextPager &pager = opening.pager;
    const bool saSr = isTxCode(tcKey, {TxCode::Sale, TxCode::SaleReturn});
    const bool afterTax = pg.num("showamtaftrtax") != 0;
    const bool beforeDis = saSr && pg.num("showamtbeforedis") != 0;

    const HeadValuesS hv = headValuesS(c, bill, pg, job.tc, payMode);
    const Recordset itemRs = readItemsS(c, job.billNo, tcKey, pg.text("reptype") == QLatin1String("S"));
    const PrintStyle style = printStyleS(pg);
    const bool discount = pg.num("pdis") != 0 && hasDiscount(c, job.billNo, tcKey);
    ColumnSet cs = columnsS(pg, style, discount);
    // The description needs room of its own; the compressed style is offered as for layout D.
    if (cs.col(QStringLiteral("description")).length < 0) {
        res.stop = TextBillStop::NoRoom;
        return res;
    }
    placeColumns(c, cs, res.layoutCode, pg.num("MANLEN") == 1, style.pageWidth, false);
    for (Column *col : cs.order) {
        col->currval = captionS(*col, pg);
        col->bold = true;
    }
    QString captions;
    for (Column *col : cs.order)
        captions += col->retString();
    QList<BillLine> capBlock;
    if (pg.num("CapHeadShow") == 1) {
        capBlock = {BillLine::keptEmpty(), BillLine::keptEmpty(), BillLine::keptEmpty()};
    } else {
        const QString rule = style.prefix + repeatStr(QStringLiteral("-"), style.pageWidth) + style.suffix;
        capBlock = {BillLine::raw(rule), BillLine::raw(style.prefix + captions + style.suffix),
                    BillLine::raw(rule)};
    }
    const double mpw = pg.num("maxpagewidth");
    const QString consultant =
        (mpw != 0 && mpw <= 70)
            ? QString()
            : bold(alignLeft(QStringLiteral("Consultant : "), 13)) + alignLeft(hv.consultantName, 30);
    const QString invoiceAs = pg.text("INVOICEAS");

    // The first page head.
    QList<BillLine> head = {hv.billTypeLine, hv.incompleteLine};
    for (int i = 1; i <= 8; ++i)
        head << BillLine::tmpl(pg.text(QStringLiteral("head%1").arg(i)));
    head << BillLine{} << BillLine::raw(alignLeft(QStringLiteral(" "), style.pageWidth));
    head << BillLine::raw(bold(alignLeft(invoiceAs, 13)) + alignLeft(cleanText(job.billNo), 35) +
                          bold(alignLeft(QStringLiteral("Date       : "), 13)) + hv.billDateText);
    head << BillLine::raw(bold(alignLeft(QStringLiteral("Name    :    "), 13)) + alignLeft(hv.partyName, 35) +
                          consultant);
    head << hv.patientIdLine << hv.religionLine << hv.partyAddressLine << hv.roomLine
         << hv.patientAddressLine1 << hv.patientAddressLine2 << capBlock;
    pager.setHead(head);
    const int repFooter = pg.whole("repfooter");
    QList<BillLine> foot;
    for (int i = 1; i <= 8; ++i)
        foot << BillLine::tmpl(pg.text(QStringLiteral("foot%1").arg(i)));
    if (repFooter == 0) pager.setFoot(foot);
    pager.start();

    // The head of every later page, with the total brought forward.
    Column &amountCol = cs.col(QStringLiteral("amount"));
    BillLine broughtFwd;
    for (Column *col : cs.order) {
        if (col->key == QLatin1String("amount")) {
            broughtFwd.add(boldOn() + QLatin1Char(' '))
                .addRunTotal(amountCol.length - 1)
                .add(QLatin1Char(' ') + boldOff());
            continue;
        }
        col->currval =
            col->key == QLatin1String("description") ? QStringLiteral("Brought Fwd......") : QString();
        broughtFwd.add(col->retString());
    }
    QList<BillLine> next = {hv.billTypeLine, hv.incompleteLine};
    for (int i = 1; i <= 8; ++i)
        next << BillLine::tmpl(pg.text(QStringLiteral("head%1").arg(i)));
    next << BillLine{};
    next << BillLine(BillLine::raw(alignLeft(QStringLiteral(" "), style.pageWidth - 18)))
                .addTemplate(QStringLiteral("Page no. {'PAGENO'|r_getval} "));
    next << BillLine::raw(bold(alignLeft(invoiceAs, 13)) + alignLeft(cleanText(job.billNo), 35) +
                          bold(alignLeft(QStringLiteral("Date       :"), 13)) +
                          alignLeft(hv.billDateText, 17));
    next << BillLine::raw(bold(alignLeft(QStringLiteral("Name :"), 13)) + alignLeft(hv.partyName, 25));
    next << hv.patientIdLine << hv.partyAddressLine << hv.roomLine << BillLine{} << BillLine{}
         << hv.panelLine;
    next << capBlock << broughtFwd;
    pager.setHead(next);

    // The item lines.
    const bool rateAsAmount = pg.num("showratefmt") != 0;
    const bool groupFirst = pg.num("showgpno") != 0;
    const bool groupColumn = pg.num("pgroup") != 0;
    const int items = pg.whole("items");
    const bool closeByCount = pg.num("SHOWTOTAL") == 1 && !noBreaks && items > 0;
    const bool xitems = pg.whole("xitems") == 1;
    const int plength = pg.whole("PLENGTH");
    const int rowCount = itemRs.recordCount();
    Column &descCol = cs.col(QStringLiteral("description"));
    RunningSums sums;
    int sno = 0;
    int lineWidth = 0;
    int pageCount = 0;
    const QString rule = style.prefix + repeatStr(QStringLiteral("-"), style.pageWidth) + style.suffix;
    auto pageTest = [&](int before) { pageCount = pager.pageNo() == before ? pageCount + 1 : 1; };
    for (int r = 0; r < rowCount; ++r) {
        const ItemRow row = itemRow(itemRs, r);
        const bool free = isYes(row.text("ISFREE"));
        if (!free) ++sno;
        QString desc = row.data("desc").trimmed();
        const QString grp = row.data("igrp");
        if (groupFirst && !grp.trimmed().isEmpty()) desc = grp.trimmed() + QLatin1Char(' ') + desc;
        const auto [first, rest] = splitDescription(desc, descCol.length);
        const double amt = row.num("amt"), after = row.num("amtaftertax"), gross = row.num("grossamt");
        QString cells;
        int width = 0;
        for (Column *col : cs.order) {
            bool asText = false;
            const QString &k = col->key;
            col->reqDec = false;
            if (k == QLatin1String("Group")) {
                if (groupColumn) {
                    col->currval = grp;
                    col->bold = false;
                } else {
                    col->currval.clear();
                }
            } else {
                col->bold = false;
                if (k == QLatin1String("sno")) {
                    col->currval = free ? QString() : QString::number(sno);
                } else if (k == QLatin1String("icode")) {
                    col->currval = row.data("icode");
                } else if (k == QLatin1String("description")) {
                    col->currval = first.trimmed();
                } else if (k == QLatin1String("rate")) {
                    const double qty = row.num("Qty");
                    col->currval = plainNumber(rateAsAmount ? amt / (qty == 0 ? 1 : qty) : row.num("rate"));
                    col->reqDec = true;
                    if (row.num("rate") == 0 && free) {
                        col->currval = QStringLiteral("free");
                        asText = true;
                    }
                } else if (k == QLatin1String("discount %")) {
                    col->currval = fmtMask(row.num("Discp"), u"###.#0");
                } else if (k == QLatin1String("unit")) {
                    col->currval = row.data("unit");
                } else if (k == QLatin1String("tax%")) {
                    col->currval = plainNumber(row.num("taxp")) + QLatin1Char('%');
                } else if (k == QLatin1String("qty")) {
                    col->currval = plainNumber(row.num("Qty"));
                } else if (k == QLatin1String("expiry date")) {
                    col->currval = expiryText(row.value("expdt"));
                } else if (k == QLatin1String("batch")) {
                    col->currval = row.data("codefld1");
                } else if (k == QLatin1String("COMPANY")) {
                    col->currval = makerName(c, row.text("icode"));
                } else if (k == QLatin1String("amount")) {
                    col->currval = plainNumber(beforeDis ? gross : afterTax ? after : amt);
                    col->reqDec = true;
                    if (free && amt == 0) {
                        col->currval.clear();
                        asText = true;
                    }
                }
            }
            const QString cell = col->retString(asText);
            if (lineWidth == 0) width += int(cell.size());
            cells += cell;
        }
        if (lineWidth == 0) lineWidth = width;
        sums.amt += amt;
        sums.afterTax += after;
        if (saSr) sums.gross += gross;
        const int before = pager.pageNo();
        pager.setRunTotal(plainNumber(beforeDis ? sums.gross : afterTax ? sums.afterTax : sums.amt));
        pager.printLine(BillLine::raw(style.prefix + cells + style.suffix));
        pageTest(before);
        if (!rest.trimmed().isEmpty()) {
            QString cont;
            for (Column *col : cs.order) {
                col->currval.clear();
                if (col == &descCol) {
                    col->currval = rest.trimmed();
                    col->bold = false;
                }
                cont += col->retString(true);
            }
            pager.printLine(BillLine::raw(style.prefix + cont + style.suffix));
            pageTest(before);
        }
        const bool hold = xitems && pager.currentLine() < plength && r + 1 < rowCount - 1;
        if (closeByCount && pageCount >= items && !hold) closePage(pager, rule);
        if (closeByCount && pageCount >= items && !hold) pageCount = 1;
    }
    if (pg.num("SHOWTOTAL") == 1 && items > 0 && pageCount < items)
        for (int i = pageCount; i <= items; ++i)
            pager.printLine(BillLine::raw(alignLeft(QString(), style.pageWidth)));
    pager.printLine(BillLine::raw(rule));
    const int amountColumnStart = lineWidth - amountCol.length - int(amountCol.filler.size());

    // The closing block.
    const QString taxhead = toText(bill.value(QStringLiteral("taxhead")));
    const double subTotal = beforeDis ? sums.gross : afterTax ? sums.afterTax : sums.amt;
    const QString grossCells = [&] {
        QString s = padCell(
            QStringLiteral("SubTotal: ") + amount7(toNumber(bill.value(QStringLiteral("BILLGROSSAMT")))), 17);
        const double disc = toNumber(bill.value(QStringLiteral("BILLDISCOUNT")));
        if (disc > 0) s += QStringLiteral("  ") + padCell(QStringLiteral("Discount: ") + amount7(disc), 17);
        return s;
    }();
    QString totals;
    const QString taxName = cleanText(
        taxhead.trimmed().isEmpty() ? QString()
                                    : lookupValue(QStringLiteral("code"), taxhead, QStringLiteral("stax"),
                                                  QStringLiteral("name"), {}, {}, &c));
    if (!taxhead.trimmed().isEmpty()) {
        if (toNumber(bill.value(QStringLiteral("STAXAMT"))) == 0) {
            QString label = taxName;
            const QString form = dataText(bill.value(QStringLiteral("Form")));
            if (!form.trimmed().isEmpty()) label += QStringLiteral(" Against form ") + form.trimmed();
            if (!saSr)
                totals = padCell(label, 10) + padCell(QStringLiteral("SubTotal: ") + amount7(subTotal), 17);
            else if (beforeDis)
                totals = grossCells;
            else
                totals = padCell(QStringLiteral("SubTotal: ") + amount7(subTotal), 17);
        } else {
            totals = beforeDis ? grossCells : padCell(QStringLiteral("SubTotal: ") + amount7(subTotal), 17);
        }
    } else {
        totals = beforeDis ? grossCells : padCell(QStringLiteral("SubTotal : ") + amount7(subTotal), 17);
    }
    for (const BillPrintHead &h : billPrintHeads(job.billNo, tcKey, &c)) {
        if (h.amtval == 0) continue;
        QString cell;
        if (h.hcode.trimmed() == QLatin1String("STAX")) {
            cell = padCell(taxName.trimmed() + QStringLiteral(": ") + freeAmount(h.amtval), 17);
        } else {
            const QString n = padCell(cleanText(h.name).trimmed() + QStringLiteral(": "), 10).trimmed();
            cell = padCell(n + amount7(h.amtval).trimmed(), 17);
        }
        totals = (totals + QStringLiteral("  ") + cell).trimmed();
    }
    const double ramt = toNumber(bill.value(QStringLiteral("ramt")));
    const int room = amountColumnStart - int(totals.size()) - 1;
    pager.printLine(BillLine::raw(
        style.prefix + totals + QLatin1Char(' ') +
        bold(padrCell(QStringLiteral("Net Amount :-"), room) + padrCell(freeAmount(ramt), amountCol.length)) +
        style.suffix));
    if (pg.whole("reqTAxinclusive") == 1)
        for (const QString &l : taxInclusiveLines(c, job.billNo, tcKey, style.suffix))
            pager.printLine(BillLine::raw(l));
    if (pg.num("amtwords") > 0)
        pager.printLine(BillLine::raw(style.prefix +
                                      bold(getCurrName() + QStringLiteral(": ") +
                                           printedAmountInWords(ramt).trimmed() + QStringLiteral(" only")) +
                                      style.suffix));
    const double part = toNumber(bill.value(QStringLiteral("partpaymentamount")));
    if (part > 0)
        pager.printLine(BillLine::raw(style.prefix + QStringLiteral("Received ") + getCurrSymbol() +
                                      QLatin1Char(' ') + bold(freeAmount(part)) + QStringLiteral(" (") +
                                      printedAmountInWords(part).trimmed() + QStringLiteral(" only") +
                                      QLatin1Char(')') + boldOff() + style.suffix));
    if (repFooter == 1) pager.setFoot(foot);
    pager.printFooter();
    res.bill = pager.finish(true);
    return res;
}

} // namespace

QString textLayoutCode(TextBillLayout layout, const QString &tc, const QString &billFormat, bool useFormat01)
{
    if (layout == TextBillLayout::D) {
        if (txCodeOf(tc) == TxCode::ChallanSale) return QStringLiteral("CH");
        if (isTxCode(tc, {TxCode::Purchase, TxCode::PurchaseOrder, TxCode::SaleOrder, TxCode::SaleReturn,
                          TxCode::PurchaseReturn}))
            return tc;
        if (txCodeOf(tc) == TxCode::Sale) return useFormat01 ? QStringLiteral("01") : QStringLiteral("02");
        return {};
    }
    const QString t = tc.trimmed().toUpper();
    if (txCodeOf(t) == TxCode::Sale) return QStringLiteral("01");
    if (txCodeOf(t) == TxCode::SaleReturn) return QStringLiteral("02");
    if (txCodeOf(t) == TxCode::SaleRefund) return QStringLiteral("SF");
    if (txCodeOf(t) == TxCode::Purchase) return QStringLiteral("PU");
    return billFormat;
}

TextBillResult renderTextBill(TextBillLayout layout, const TextBillJob &job, Connection *conn)
{
    Connection &c = connOrMain(conn);
    switch (layout) {
    case TextBillLayout::S:
        return renderS(c, job);
    case TextBillLayout::C:
        return renderC(c, job);
    case TextBillLayout::D:
        return renderD(c, job);
    }
    return {};
}

bool billSetupAllowed(Connection *conn)
{
    if (isManagerLevel(app().userLevel)) return true;
    return mayUseMenuItem(connOrMain(conn), app().userName, app().userLevel,
                          QStringLiteral("mnudosbillestup"));
}

Outcome deliverTextBill(const RenderedBill &bill, const TextBillJob &job)
{
    if (job.toScreen && job.printAtEnd) {
        // Save & Print in the report window: every page goes to the printer at once.
        return printRawText(bill.bytes(), 1, false);
    }
    if (job.toScreen) {
        if (reportWindows().showPages)
            reportWindows().showPages(PageModel::fromPrinterText(bill.bytes(), bill.pageLength));
        return Outcome{.done = true};
    }
    TextLinePrinter printer;
    printer.setTopMargin(0);
    printer.setLeftMargin(0);
    printer.setBreakPage(false);
    printer.setPrintHeader(false);
    printer.setPrintableLines(bill.pageLength);
    printer.setSkipPage(bill.formFeedAtEnd, bill.tailBlankLines);
    if (!printer.startReport(false, false)) return {};
    for (const QString &line : bill.lines)
        printer.printLine(line, {.literal = true});
    printer.endReport();
    return Outcome{.done = true};
}

namespace {

// Layout D without room for the description: offers the compressed print style, which needs the bill setup's
// right, and asks for the bill again.
Outcome compressTextBill(const QString &layoutCode, const Answers &answers)
{
    const std::optional<bool> compress = answeredYes(answers, QStringLiteral("compressedfont"));
    if (!compress)
        return Outcome::asking(
            {QStringLiteral("compressedfont"),
             QStringLiteral("The settings you have choosen cannot be printed in normal dot "
                            "matrix font.Do you want me to change the settings to "
                            "compressed font ?")});
    if (!*compress) return Outcome::refused(QStringLiteral("Please change the bill settings."));
    if (!billSetupAllowed())
        return Outcome::refused(QStringLiteral("Sorry you are not allowed this Transaction"),
                                MsgIcon::Exclamation);
    connOrMain(nullptr).execute(QStringLiteral("update pageset set printstyle = 3 where code = ?"),
                                {layoutCode});
    return Outcome::refused(QStringLiteral("Please reprint the bill"));
}

} // namespace

LayoutPrint printTextBill(TextBillLayout layout, const TextBillJob &job, const Answers &answers)
{
    TextBillResult r = renderTextBill(layout, job);
    switch (r.stop) {
    case TextBillStop::None:
        return {deliverTextBill(r.bill, job), {}};
    case TextBillStop::NoBill:
        return {Outcome::refused(QStringLiteral("Bill No. ") + job.billNo.trimmed() + QStringLiteral(" (") +
                                     job.tc.trimmed() +
                                     QStringLiteral(") is not saved: there is nothing to print."),
                                 MsgIcon::Exclamation),
                {}};
    case TextBillStop::NoLayout:
        return offerBillPageSetup(answers);
    case TextBillStop::NoRoom:
        return {compressTextBill(r.layoutCode, answers), {}};
    case TextBillStop::AmountMismatch:
        return {Outcome::refused(r.message), {}};
    }
    return {};
}

LayoutPrint offerBillPageSetup(const Answers &answers)
{
    const std::optional<bool> setNow = answeredYes(answers, QStringLiteral("billsetupnow"));
    if (!setNow)
        return {Outcome::asking(
                    {QStringLiteral("billsetupnow"),
                     QStringLiteral("Sorry Settings for Bill not done.Please first Set the bill. Goto "
                                    "Utilities->Bill Setup->Dos BillSetup. Do you want to set now")}),
                {}};
    if (!*setNow) return {};
    return billPageSetup(QStringLiteral("01"));
}

LayoutPrint billPageSetup(const QString &code)
{
    if (!billSetupAllowed())
        return {Outcome::refused(QStringLiteral("Sorry you are not allowed this Transaction"),
                                 MsgIcon::Exclamation),
                {}};
    return {Outcome{.done = true}, code};
}

} // namespace drav
