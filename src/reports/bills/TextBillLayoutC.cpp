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
#include "reports/bills/TextBillParts.h"

#include <cmath>

namespace drav::billtext {

namespace {

// Appends a closing text to the last line while it fits the width, else starts a line with it; a text is
// never cut.
void addWrappedText(QStringList &lines, const QString &text, int width, bool startNewLine)
{
    if (startNewLine || lines.isEmpty()) lines.append(QString());
    QString &last = lines.last();
    if (int(last.size()) + 1 + int(text.size()) > width)
        lines.append(text);
    else
        last += QLatin1Char(' ') + text;
}

QString trimmedAmount(double v)
{
    return freeAmount(v).trimmed();
}

} // namespace

TextBillResult renderC(Connection &c, const TextBillJob &job)
{
    TextBillResult res;
    BillOpening opening;
    if (!openBill(
            c, job,
            {.layout = TextBillLayout::C, .pageLength = false, .bottomMargin = false, .breakSetting = true},
            res, opening))
        return res;
    const PageLayoutRow &pg = opening.pg;
    const QString &tcKey = opening.tcKey;
    const Recordset &bill = opening.bill;
    const bool payMode = opening.payMode;
    const bool noBreaks = opening.noBreaks;
    BillTextPager &pager = opening.pager;
    const bool saSr = isTxCode(tcKey, {TxCode::Sale, TxCode::SaleReturn});
    const bool afterTax = saSr && pg.num("showamtaftrtax") == 1;
    const bool beforeDis = saSr && pg.num("showamtbeforedis") == 1 && !afterTax;
    const bool preprint = pg.num("PreprintStationary") != 0;

    // The header values.
    const QDateTime date = toDateTime(bill.value(QStringLiteral("Date")));
    const QString billDate = billDateText(date, settingOn(QStringLiteral("syshdtime")));
    const QString billtype = toText(bill.value(QStringLiteral("billtype")));
    BillLine billTypeLine, incompleteLine, patientIdLine, religionLine, partyAddressLine, panelLine;
    BillLine patientAddressLine1, patientAddressLine2;
    if (payMode && (isTxCode(tcKey, {TxCode::SaleRefund, TxCode::Sale}))) {
        const bool cash = billtype == QLatin1String("C");
        const QString caption = txCodeOf(tcKey) == TxCode::SaleRefund
                                    ? (cash ? QStringLiteral("CASH REFUND") : QStringLiteral("CREDIT REFUND"))
                                    : (cash ? QStringLiteral("CASH BILL") : QStringLiteral("CREDIT BILL"));
        billTypeLine = BillLine::raw(alignCentre(caption, 32));
    }
    if (toNumber(bill.value(QStringLiteral("IsrunningBill"))) == 1)
        incompleteLine = BillLine::raw(bold(alignCentre(QStringLiteral("Incomplete Bill"), 35)));
    const QString addr1 = dataText(bill.value(QStringLiteral("pataddress1")));
    const QString addr2 = dataText(bill.value(QStringLiteral("pataddress2")));
    if (!addr1.trimmed().isEmpty())
        patientAddressLine1 =
            BillLine::raw(alignLeft(QStringLiteral("Address   :"), 13) + boldOff() + alignLeft(addr1, 50));
    if (!patientAddressLine1.blank())
        patientAddressLine2 = BillLine::raw(getSpaces(13) + boldOff() + alignLeft(addr2, 50));
    else if (!addr2.trimmed().isEmpty())
        patientAddressLine2 =
            BillLine::raw(alignLeft(QStringLiteral("Address    : "), 13) + boldOff() + alignLeft(addr2, 50));
    const bool ipd = inPatientBillingOn();
    const QString patno = dataText(bill.value(QStringLiteral("patno")));
    const QString patcode = dataText(bill.value(QStringLiteral("patientcode")));
    const QString number = ipd ? patno : patcode;
    if (!number.trimmed().isEmpty())
        patientIdLine =
            BillLine::raw(ipd ? alignLeft(QStringLiteral("Registration No. "), 18) + alignLeft(patno, 15)
                              : alignLeft(QStringLiteral("Patient ID. "), 13) + alignLeft(patcode, 15));
    else if (preprint)
        patientIdLine = BillLine::keptEmpty();
    const QString guardianName = dataText(bill.value(QStringLiteral("gname"))).trimmed().isEmpty()
                                     ? QString()
                                     : dataText(bill.value(QStringLiteral("gname")));
    const QString religion = dataText(bill.value(QStringLiteral("religion")));
    if (!religion.trimmed().isEmpty())
        religionLine =
            BillLine::raw(bold(alignLeft(QStringLiteral("Religion   : "), 12)) + alignLeft(religion, 20));
    const QString padd1 = dataText(bill.value(QStringLiteral("padd1")));
    QString partyAddr = padd1.trimmed().isEmpty() ? getSpaces(37)
                                                  : bold(alignLeft(QStringLiteral("Address     :"), 12)) +
                                                        alignLeft(padd1.trimmed(), 25);
    const QString roomno = dataText(bill.value(QStringLiteral("roomno")));
    if (!roomno.trimmed().isEmpty())
        partyAddr += alignLeft(QStringLiteral("Room No    : "), 13) + alignLeft(roomno, 20);
    partyAddressLine =
        (preprint && partyAddr.trimmed().isEmpty()) ? BillLine::keptEmpty() : BillLine::raw(partyAddr);
    const QString typed = dataText(bill.value(QStringLiteral("partyname")));
    const QString partyName = partyNameFor(c, bill, typed.trimmed().isEmpty() ? QString() : typed);
    QString clientAddr1, clientAddr2;
    {
        Recordset cl =
            Recordset::fromQuery(c, QStringLiteral("select addr1, addr2 from client where code = ?"),
                                 {toText(bill.value(QStringLiteral("acode")))});
        if (!cl.isEmpty()) {
            clientAddr1 = dataText(cl.valueAt(0, 0));
            clientAddr2 = dataText(cl.valueAt(0, 1));
        }
    }
    const QString consname = dataText(bill.value(QStringLiteral("consname")));
    const QString consultantName =
        !consname.trimmed().isEmpty()
            ? consname
            : cleanText(lookupValue(QStringLiteral("code"), toText(bill.value(QStringLiteral("CCODE"))),
                                    QStringLiteral("consmast"), QStringLiteral("name"), {}, {}, &c));
    const QString panel = toText(bill.value(QStringLiteral("panelcode")));
    const QString panelName =
        panel.trimmed().isEmpty()
            ? QString()
            : cleanText(getCodeField(panel, QStringLiteral("Panel"), QStringLiteral("Name"), &c));
    panelLine = BillLine::raw(panelName.trimmed().isEmpty()
                                  ? getSpaces(33)
                                  : alignLeft(QStringLiteral("Panel :"), 8) + alignLeft(panelName, 25));

    // The columns: four on the first line, four on the second.
    const int mpw = pg.whole("maxpagewidth");
    const int pageWidth = mpw == 0 ? 40 : mpw;
    const QString sep = pg.num("vline") == 1 ? QStringLiteral("|") : QStringLiteral(" ");
    const bool discount = pg.num("pdis") != 0 && hasDiscount(c, job.billNo, tcKey);
    ColumnSet cs;
    cs.cols = {
        Column{.key = QStringLiteral("description"), .length = 17, .filler = sep},
        Column{.key = QStringLiteral("qty"), .numeric = true, .length = 3, .filler = sep},
        Column{.key = QStringLiteral("rate"), .numeric = true, .length = 7, .filler = sep},
        Column{.key = QStringLiteral("amount"), .numeric = true, .length = 8, .filler = sep},
        Column{.key = QStringLiteral("batch"), .length = 15, .filler = QStringLiteral(" ")},
        Column{.key = QStringLiteral("expiry date"), .length = 5, .filler = QStringLiteral(" ")},
        Column{.key = QStringLiteral("tax%"),
               .numeric = true,
               .length = pg.num("showtaxp") == 1 ? 5 : 0,
               .filler = pg.num("showtaxp") == 1 ? sep : QString()},
        Column{.key = QStringLiteral("discount %"),
               .numeric = true,
               .length = discount ? 6 : 0,
               .filler = discount ? sep : QString()},
    };
    placeColumns(c, cs, res.layoutCode, pg.num("MANLEN") == 1, pageWidth, false,
                 {QStringLiteral("discount %"), QStringLiteral("expiry date"), QStringLiteral("batch"),
                  QStringLiteral("tax%")});
    if (cs.col(QStringLiteral("description")).length < 0) {
        res.stop = TextBillStop::NoRoom;
        return res;
    }
    auto caption = [&](const Column &col) -> QString {
        const QString &k = col.key;
        if (k == QLatin1String("description")) return pg.text("showdescas", QStringLiteral("Description"));
        if (k == QLatin1String("qty")) return pg.text("showqtyas", QStringLiteral("qty"));
        if (k == QLatin1String("rate")) return pg.text("showrateas", QStringLiteral("Rate"));
        if (k == QLatin1String("amount")) return QStringLiteral("Amount");
        if (k == QLatin1String("batch")) return pg.text("batchas", QStringLiteral("Batch")).trimmed();
        if (k == QLatin1String("expiry date"))
            return pg.text("expiryas", QStringLiteral("expiry date")).trimmed();
        if (k == QLatin1String("tax%")) return pg.text("taxpas", QStringLiteral("tax%")).trimmed();
        return QStringLiteral("Dis%");
    };
    QString captions, captions2;
    for (Column *col : cs.order) {
        col->currval = caption(*col);
        captions += col->retString();
    }
    for (Column *col : cs.second) {
        col->currval = caption(*col);
        captions2 += col->retString();
    }
    const QString rule = repeatStr(QStringLiteral("-"), pageWidth);
    QList<BillLine> capBlock;
    if (pg.num("CapHeadShow") == 1)
        capBlock = {BillLine::keptEmpty(), BillLine::keptEmpty(), BillLine::keptEmpty(),
                    BillLine::keptEmpty()};
    else
        capBlock = {BillLine::raw(rule), BillLine::raw(captions), BillLine::raw(captions2),
                    BillLine::raw(rule)};
    const BillLine consultantLine =
        consultantName.trimmed().isEmpty()
            ? BillLine{}
            : BillLine::raw(alignLeft(QStringLiteral("Consultant : "), 13) + alignLeft(consultantName, 25));

    QList<BillLine> head = {billTypeLine, incompleteLine};
    for (int i = 1; i <= 8; ++i)
        head << BillLine::tmpl(pg.text(QStringLiteral("head%1").arg(i)));
    head << BillLine{} << BillLine::raw(alignLeft(QStringLiteral(" "), pageWidth));
    head << BillLine::raw(alignLeft(pg.text("INVOICEAS"), 11) + alignLeft(cleanText(job.billNo), 10) +
                          alignLeft(QStringLiteral("Date:"), 5) + alignLeft(billDate, 17));
    head << BillLine::raw(alignLeft(QStringLiteral("Name : "), 5) + alignLeft(partyName, pageWidth - 7));
    head << consultantLine;
    head << BillLine::raw(alignLeft(QStringLiteral("Guradian Name : "), 18) +
                          alignLeft(guardianName, pageWidth - 7));
    head << patientIdLine << partyAddressLine << BillLine::raw(clientAddr1) << BillLine::raw(clientAddr2)
         << religionLine << panelLine << patientAddressLine1 << patientAddressLine2 << capBlock;
    pager.setHead(head);
    QList<BillLine> foot;
    for (int i = 1; i <= 8; ++i)
        foot << BillLine::tmpl(pg.text(QStringLiteral("foot%1").arg(i)));
    pager.setFoot(foot);

    // The item rows: two lines each.
    const bool serial = pg.text("reptype") == QLatin1String("S");
    const Recordset rows = readItems(c, job.billNo, tcKey,
                                     serial ? QStringLiteral("and qty <> 0") : QStringLiteral("and qty > 0"),
                                     serial ? QStringLiteral("sno") : QStringLiteral("igrp, sno"));
    const bool rateAsAmount = pg.num("showratefmt") != 0;
    const bool groupFirst = pg.num("showgpno") != 0;
    const int items = pg.whole("items");
    const bool closeByCount = pg.num("SHOWTOTAL") == 1 && !noBreaks && items > 0;
    Column &descCol = cs.col(QStringLiteral("description"));
    double sumAmt = 0, sumAfter = 0, sumGross = 0;
    QList<std::pair<QString, QString>> itemLines;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const ItemRow row = itemRow(rows, r);
        const bool free = isYes(row.text("ISFREE"));
        QString desc = row.data("desc").trimmed();
        const QString grp = row.data("igrp");
        if (groupFirst && !grp.trimmed().isEmpty()) desc = grp.trimmed() + QLatin1Char(' ') + desc;
        const QString first = splitDescription(desc, descCol.length).first;
        const double amt = row.num("amt"), after = row.num("amtaftertax"), gross = row.num("grossamt");
        QString line1, line2;
        for (Column *col : cs.order) {
            bool asText = false;
            col->reqDec = false;
            col->bold = false;
            const QString &k = col->key;
            if (k == QLatin1String("description")) {
                col->currval = first.trimmed();
            } else if (k == QLatin1String("qty")) {
                col->currval = plainNumber(row.num("Qty"));
            } else if (k == QLatin1String("rate")) {
                const double qty = row.num("Qty");
                col->currval = plainNumber(rateAsAmount ? amt / (qty == 0 ? 1 : qty) : row.num("rate"));
                col->reqDec = true;
                if (row.num("rate") == 0 && free) {
                    col->currval = QStringLiteral("free");
                    asText = true;
                }
            } else if (k == QLatin1String("amount")) {
                col->currval = plainNumber(beforeDis ? gross : afterTax ? after : amt);
                col->reqDec = true;
                if (free && amt == 0) {
                    col->currval.clear();
                    asText = true;
                }
            }
            line1 += col->retString(asText);
        }
        for (Column *col : cs.second) {
            col->bold = false;
            const QString &k = col->key;
            if (k == QLatin1String("discount %"))
                col->currval = fmtMask(row.num("Discp"), u"###.#0");
            else if (k == QLatin1String("tax%"))
                col->currval = plainNumber(row.num("taxp")) + QLatin1Char('%');
            else if (k == QLatin1String("expiry date"))
                col->currval = expiryText(row.value("expdt"));
            else
                col->currval = row.data("codefld1");
            line2 += col->retString();
        }
        sumAmt += amt;
        sumAfter += after;
        if (saSr) sumGross += gross;
        itemLines.append({line1, line2});
    }

    // The closing block, checked before anything is printed: a bill whose amounts do not add up gives no
    // print at all.
    const double subTotal = beforeDis ? sumGross : afterTax ? sumAfter : sumAmt;
    QStringList closing;
    double check = 0;
    if (beforeDis) {
        const double billGross = toNumber(bill.value(QStringLiteral("BILLGROSSAMT")));
        if (std::abs(sumGross - billGross) > 1) {
            res.stop = TextBillStop::AmountMismatch;
            res.message = QStringLiteral("This Bill is nbot properly defined. Amount before discount in "
                                         "transaction table and Main mismatch");
            return res;
        }
        addWrappedText(closing, QStringLiteral("SubTotal: ") + trimmedAmount(billGross), pageWidth, false);
        check = billGross;
        const double disc = toNumber(bill.value(QStringLiteral("BILLDISCOUNT")));
        if (disc > 0) {
            addWrappedText(closing, QStringLiteral("Discount: ") + trimmedAmount(disc), pageWidth, false);
            check -= disc;
        }
    } else {
        addWrappedText(closing, QStringLiteral("SubTotal: ") + trimmedAmount(subTotal), pageWidth, false);
        check = subTotal;
    }
    const double staxamt = toNumber(bill.value(QStringLiteral("STAXAMT")));
    if (staxamt != 0) {
        const QString taxName =
            cleanText(lookupValue(QStringLiteral("code"), toText(bill.value(QStringLiteral("taxhead"))),
                                  QStringLiteral("stax"), QStringLiteral("name"), {}, {}, &c));
        addWrappedText(closing, taxName.trimmed() + QLatin1Char(' ') + trimmedAmount(staxamt), pageWidth,
                       false);
        if (!afterTax) check += staxamt;
    }
    Recordset heads = Recordset::fromQuery(
        c,
        QStringLiteral(
            "select h.hcode, h.amtval, m.name, m.drcr from billhd h left outer join billhdma m "
            "on h.hcode = m.code where h.billno = ? and h.tc = ? and m.type = 'N' order by h.hcode"),
        {job.billNo, tcKey});
    for (int i = 0; i < heads.recordCount(); ++i) {
        const QString hcode = toText(heads.valueAt(i, 0)).trimmed().toUpper();
        const double amtval = toNumber(heads.valueAt(i, 1));
        if (amtval == 0 || hcode == QLatin1String("STAX")) continue;
        const bool deduct = toText(heads.valueAt(i, 3)) == QLatin1String("D");
        addWrappedText(closing,
                       dataText(heads.valueAt(i, 2)).trimmed() +
                           (deduct ? QStringLiteral(" (-)") : QStringLiteral(" (+)")) + QStringLiteral(": ") +
                           trimmedAmount(amtval),
                       pageWidth, false);
        const double factor = hcode == QLatin1String("RO") ? 1 : deduct ? -1 : 1;
        check += factor * amtval;
    }
    const double ramt = toNumber(bill.value(QStringLiteral("ramt")));
    addWrappedText(closing, QStringLiteral("Net:- ") + freeAmount(ramt), pageWidth, false);
    if (std::abs(check - ramt) > 1) {
        res.stop = TextBillStop::AmountMismatch;
        res.message = QStringLiteral(
            "This Bill is bot properly defined. Bill Amount in totalling and in file mismatch ");
        return res;
    }
    if (pg.num("amtwords") > 0) {
        const QString t = getCurrName() + QStringLiteral(": ") + printedAmountInWords(ramt).trimmed() +
                          QStringLiteral(" only");
        const int n = roundUpInt(double(t.size()) / pageWidth);
        for (int i = 0; i < n; ++i)
            addWrappedText(closing, t.mid(i * pageWidth, pageWidth), pageWidth, i == 0);
    }

    // The print.
    pager.start();
    int pageCount = 0;
    for (const auto &[line1, line2] : itemLines) {
        const int before = pager.pageNo();
        pager.printLine(BillLine::raw(line1));
        pager.printLine(BillLine::raw(line2));
        pageCount = pager.pageNo() == before ? pageCount + 1 : 1;
        if (closeByCount && pageCount >= items) {
            closePage(pager, rule);
            pageCount = 1;
        }
    }
    if (pg.num("SHOWTOTAL") == 1 && items > 0 && pageCount < items)
        for (int i = pageCount; i <= items; ++i)
            pager.printLine(BillLine::raw(alignLeft(QString(), pageWidth)));
    pager.printLine(BillLine::raw(rule));
    for (const QString &l : closing)
        pager.printLine(BillLine::raw(l));
    pager.printFooter();
    res.bill = pager.finish(pg.num("disableeject") != 1, 4);
    return res;
}

} // namespace drav::billtext
