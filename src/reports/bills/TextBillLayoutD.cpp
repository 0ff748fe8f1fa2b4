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
#include "reports/bills/TextBillParts.h"
#include "reports/ledger/LedgerBillDetails.h"
#include "stock/StockAsOn.h"

#include <cmath>

namespace drav::billtext {

namespace {

// The defined width of the item code, from the schema registry.
int itemCodeWidth()
{
    const ColumnDef *col = SchemaRegistry::instance().column(QStringLiteral("item"), QStringLiteral("code"));
    return col && col->size > 0 ? col->size : 10;
}

QString amountCell(double v, int width)
{
    return fmtAmount(v, {.showZero = true, .width = width});
}

} // namespace

TextBillResult renderD(Connection &c, const TextBillJob &job)
{
    TextBillResult res;
    BillOpening opening;
    if (!openBill(
            c, job,
            {.layout = TextBillLayout::D, .pageLength = true, .bottomMargin = true, .breakSetting = false},
            res, opening))
        return res;
    const QString &tc = job.tc;
    const PageLayoutRow &pg = opening.pg;
    const QString &tcKey = opening.tcKey;
    const Recordset &bill = opening.bill;
    const bool payMode = opening.payMode;
    BillTextPager &pager = opening.pager;
    const PrintStyle style = printStyleD(pg);
    const int W = style.pageWidth;
    const bool vat = settingOn(QStringLiteral("syvatenable"));
    const QString payableAt = cleanText(settingText(QStringLiteral("SYPAYABLEAT")));

    // The header values.
    QString taxCaption, inputTaxText;
    const QString taxhead = toText(bill.value(QStringLiteral("taxhead")));
    if (!taxhead.trimmed().isEmpty()) {
        const QString type = lookupValue(QStringLiteral("code"), taxhead, QStringLiteral("stax"),
                                         QStringLiteral("type"), {}, {}, &c)
                                 .trimmed()
                                 .toUpper();
        if (type == QLatin1String("C"))
            taxCaption = QStringLiteral("Central Sales Tax");
        else if (type == QLatin1String("L"))
            taxCaption =
                vat ? QStringLiteral("VAT")
                    : cleanText(getCodeField(taxhead, QStringLiteral("stax"), QStringLiteral("Name"), &c))
                          .trimmed();
        else
            taxCaption = QStringLiteral("TAX");
        if (vat)
            inputTaxText =
                toText(bill.value(QStringLiteral("VFIT"))).trimmed().toUpper() == QLatin1String("Y")
                    ? QStringLiteral("Valid for Input Tax")
                    : QStringLiteral("Not Valid for Input Tax");
    }
    BillLine incompleteLine, billTypeLine, religionLine, patientAddressLine1, patientAddressLine2;
    if (toNumber(bill.value(QStringLiteral("IsrunningBill"))) == 1)
        incompleteLine =
            BillLine::raw(style.prefix + bold(wide(alignCentre(QStringLiteral("Incomplete Bill"), 35))));
    const QDateTime date = toDateTime(bill.value(QStringLiteral("Date")));
    const QString billDate = billDateText(date, settingOn(QStringLiteral("syshdtime")));
    const QString billtype = toText(bill.value(QStringLiteral("billtype")));
    const QString addr1 = dataText(bill.value(QStringLiteral("pataddress1")));
    const QString addr2 = dataText(bill.value(QStringLiteral("pataddress2")));
    if (!addr1.trimmed().isEmpty())
        patientAddressLine1 =
            BillLine::raw(bold(alignLeft(QStringLiteral("Address    : "), 13)) + alignLeft(addr1, 50));
    if (!patientAddressLine1.blank())
        patientAddressLine2 = BillLine::raw(bold(getSpaces(13)) + alignLeft(addr2, 50));
    else if (!addr2.trimmed().isEmpty())
        patientAddressLine2 =
            BillLine::raw(bold(alignLeft(QStringLiteral("Address    : "), 13)) + alignLeft(addr2, 50));
    const QString gname = dataText(bill.value(QStringLiteral("gname")));
    const QString guardianName = gname.trimmed().isEmpty() ? QString() : gname;
    const QString religion = dataText(bill.value(QStringLiteral("religion")));
    if (!religion.trimmed().isEmpty())
        religionLine =
            BillLine::raw(bold(alignLeft(QStringLiteral("Religion   : "), 12)) + alignLeft(religion, 20));
    const QString typed = dataText(bill.value(QStringLiteral("partyname")));
    const QString partyName = partyNameFor(c, bill, typed.trimmed().isEmpty() ? QString() : typed);
    QString sgrp;
    {
        Recordset cl = Recordset::fromQuery(c, QStringLiteral("select sgrp from client where code = ?"),
                                            {toText(bill.value(QStringLiteral("acode")))});
        if (!cl.isEmpty()) sgrp = toText(cl.valueAt(0, 0)).trimmed().toUpper();
    }
    if (isTxCode(tc, {TxCode::SaleReturn, TxCode::PurchaseReturn})) {
        const QString caption = txCodeOf(tc) == TxCode::SaleReturn ? QStringLiteral("Sale Return")
                                                                   : QStringLiteral("Purchase Return");
        billTypeLine = BillLine::raw(style.prefix + bold(alignCentre(caption, W)) + style.suffix);
    } else if (txCodeOf(tc) == TxCode::Sale) {
        QString caption;
        if (payMode) {
            if (billtype == QLatin1String("O"))
                billTypeLine = BillLine::raw(getSpaces(W));
            else
                caption = billtype == QLatin1String("C") ? QStringLiteral("CASH BILL")
                                                         : QStringLiteral("CREDIT BILL");
        } else if (sgrp == QLatin1String("CASH")) {
            caption = QStringLiteral("CASH MEMO");
        }
        if (!caption.isEmpty())
            billTypeLine = BillLine::raw(style.prefix +
                                         bold(wide(alignCentre(caption, int(roundHalfEven(W / 2.0, 0))))) +
                                         style.suffix);
    }
    const QString billNoText = cleanText(job.billNo);
    const QString invoiceAs = pg.text("INVOICEAS");
    const QString billNoDateLine = bold(alignLeft(invoiceAs, 12)) + alignLeft(billNoText, 35) +
                                   bold(alignLeft(QStringLiteral("Date       :"), 12)) +
                                   alignLeft(billDate, 17);
    QString nameLine = bold(alignLeft(QStringLiteral("Name       :"), 12)) + alignLeft(partyName, 35);
    const QString pbillno = dataText(bill.value(QStringLiteral("pbillno")));
    if (!pbillno.trimmed().isEmpty())
        nameLine += alignLeft(QStringLiteral("Bill No.   :"), 12) + boldOff() + alignLeft(pbillno, 15);
    QString partyAddr = getSpaces(47);
    BillLine partyAddressLine2, partyAddressLine3;
    if (pg.whole("paddr") == 1) {
        const QString p1 = dataText(bill.value(QStringLiteral("padd1")));
        if (!p1.trimmed().isEmpty())
            partyAddr = bold(alignLeft(QStringLiteral("Address     :"), 12)) + alignLeft(p1, 35);
        partyAddressLine2 =
            BillLine::raw(alignLeft(QStringLiteral(" "), 12) +
                          alignLeft(dataText(bill.value(QStringLiteral("padd2"))).trimmed(), 35));
        partyAddressLine3 =
            BillLine::raw(alignLeft(QStringLiteral(" "), 12) +
                          alignLeft(dataText(bill.value(QStringLiteral("padd3"))).trimmed(), 35));
    }
    const QString roomno = dataText(bill.value(QStringLiteral("roomno")));
    if (!roomno.trimmed().isEmpty())
        partyAddr += bold(alignLeft(QStringLiteral("Room No    :"), 12)) + alignLeft(roomno, 25);

    // The columns.
    const Recordset rows = readItems(c, job.billNo, tcKey, {},
                                     pg.text("reptype") == QLatin1String("S") ? QStringLiteral("sno")
                                                                              : QStringLiteral("igrp, sno"));
    bool discount = false;
    bool freeQty = false;
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (toNumber(itemRow(rows, r).value("Discp")) != 0) discount = true;
        if (itemRow(rows, r).num("freeitemqty") > 0) freeQty = true;
    }
    const QString sep = style.separator;
    ColumnSet cs;
    const char *keys[] = {"sno",         "qty",  "icode", "additional", "description", "batch",
                          "expiry date", "rate", "unit",  "discount %", "amount",      "discount amt",
                          "QTY/PACK",    "QTY2", "add%",  "tax%",       "Balance Qty"};
    for (const char *k : keys) {
        const QString key = QString::fromLatin1(k);
        const bool numeric = key != QLatin1String("icode") && key != QLatin1String("additional") &&
                             key != QLatin1String("description") && key != QLatin1String("batch") &&
                             key != QLatin1String("expiry date") && key != QLatin1String("unit");
        cs.cols.append(Column{.key = key, .numeric = numeric});
    }
    Column &desc = cs.col(QStringLiteral("description"));
    desc.length = style.descWidth;
    desc.filler = sep;
    auto shown = [&](const char *key, bool on, int width, int descChange) {
        Column &col = cs.col(QString::fromLatin1(key));
        if (on) {
            col.length = width;
            col.filler = sep;
            desc.length -= descChange;
        } else {
            col.length = 0;
            col.filler.clear();
        }
    };
    const bool expiryShown = pg.whole("expirydt") == 1;
    const bool batchShown = pg.whole("Batchno") == 1;
    shown("expiry date", expiryShown, 6, 6);
    shown("batch", batchShown, 7, 7);
    if (pg.whole("pgroup") != 1) desc.length += 9;
    shown("QTY2", pg.whole("showqty2") == 1, 4, 5);
    shown("add%", pg.whole("showaddp") == 1, 4, 5);
    shown("Balance Qty", pg.whole("ShowBalQty") == 1, 8, 9);
    shown("tax%", pg.whole("showtaxp") == 1, 4, 5);
    shown("QTY/PACK", pg.whole("showqpack") == 1, 8, 6);
    auto shownOrDesc = [&](const char *key, bool on, int width, int descIfOff) {
        shown(key, on, width, 0);
        if (!on) desc.length += descIfOff;
    };
    const int codeWidth = itemCodeWidth();
    shownOrDesc("sno", pg.whole("PSNO") == 1, 3, 4);
    shownOrDesc("icode", pg.whole("picode") == 1, codeWidth + 1, codeWidth + 2);
    shownOrDesc("unit", pg.whole("punit") == 1, pg.whole("printstyle") == 3 ? 15 : 5, 6);
    if (pg.whole("pdis") == 1) shownOrDesc("discount %", discount, 5, 6);
    if (pg.whole("showdisamt") == 1) shown("discount amt", discount, 6, discount ? 7 : 0);
    const int addWidth = pg.whole("printstyle") == 3 ? 10 : 5;
    shown("additional", pg.whole("additional") == 1, addWidth, addWidth + int(sep.size()));
    for (auto [key, width] : {std::pair{"rate", 7}, std::pair{"qty", 5}, std::pair{"amount", 12}}) {
        Column &col = cs.col(QString::fromLatin1(key));
        col.length = width;
        col.filler = sep;
    }
    Column &qtyCol = cs.col(QStringLiteral("qty"));
    qtyCol.filler = QLatin1Char(' ') + sep;
    if (pg.num("showextraqty") != 0) {
        qtyCol.length += 4;
        desc.length -= 4;
    }
    for (const char *key : {"rate", "amount"}) {
        if (pg.num(QStringLiteral("hide") + (QLatin1String(key) == QLatin1String("rate")
                                                 ? QStringLiteral("rt")
                                                 : QStringLiteral("amt"))) == 1) {
            Column &col = cs.col(QString::fromLatin1(key));
            col.filler.clear();
            desc.length += col.length;
            col.length = 0; // hidden: its cells print nothing
        }
    }
    // The room check: a description with no room cannot be printed in this style.
    if (desc.length < 0) {
        res.stop = TextBillStop::NoRoom;
        return res;
    }
    placeColumns(c, cs, res.layoutCode, false, W, true);

    // Captions.
    const QString addCaption = settingText(QStringLiteral("syimaddfl1")).trimmed();
    auto caption = [&](const Column &col) -> QString {
        const QString &k = col.key;
        if (k == QLatin1String("sno")) return QStringLiteral("Sno");
        if (k == QLatin1String("icode")) return pg.text("showcodeas", QStringLiteral("Item"));
        if (k == QLatin1String("description")) return pg.text("showdescas", QStringLiteral("Description"));
        if (k == QLatin1String("qty")) return pg.text("showqtyas", QStringLiteral("qty"));
        if (k == QLatin1String("rate")) return pg.text("showrateas", QStringLiteral("Rate"));
        if (k == QLatin1String("amount")) return QStringLiteral("Amount");
        if (k == QLatin1String("unit")) return pg.text("showunitas", QStringLiteral("Unit"));
        if (k == QLatin1String("batch")) return pg.text("batchas", QStringLiteral("Batch")).trimmed();
        if (k == QLatin1String("expiry date"))
            return pg.text("expiryas", QStringLiteral("expiry date")).trimmed();
        if (k == QLatin1String("discount %")) return discount ? QStringLiteral("Dis%") : QString();
        if (k == QLatin1String("discount amt"))
            return discount ? pg.text("disamtas", QStringLiteral("Discount Amt")).trimmed() : QString();
        if (k == QLatin1String("tax%")) return pg.text("taxpas", QStringLiteral("tax%")).trimmed();
        if (k == QLatin1String("QTY/PACK")) return pg.text("qtypackas", QStringLiteral("qty/pack")).trimmed();
        if (k == QLatin1String("QTY2")) return pg.text("qty2as", QStringLiteral("qty2")).trimmed();
        if (k == QLatin1String("add%")) return pg.text("addpas", QStringLiteral("add%")).trimmed();
        if (k == QLatin1String("additional")) return addCaption;
        return QStringLiteral("Balance");
    };
    const bool mrp = pg.whole("showmrppc") == 1;
    const bool effRate = pg.whole("ShowItemEffrate") == 1;
    bool twoLineHead = false;
    QString captions, captions2;
    for (Column *col : cs.order) {
        col->currval = caption(*col);
        col->bold = !(col->currval.isEmpty() &&
                      (col->key == QLatin1String("discount %") || col->key == QLatin1String("discount amt")));
        col->second.clear();
        if (col->key == QLatin1String("rate") && mrp)
            col->second = pg.text("SHOWMRPAS", QStringLiteral("MRP"));
        if (col->key == QLatin1String("qty") && (freeQty || mrp || effRate))
            col->second = pg.text("SHOWFreeitemqtyAS", QStringLiteral("freeitem"));
        if (col->key == QLatin1String("Balance Qty") && effRate)
            col->second = pg.text("SHOWEffectiverateAS", QStringLiteral("EffRate"));
        if (!col->second.isEmpty()) twoLineHead = true;
        captions += col->retString();
    }
    for (Column *col : cs.order)
        captions2 += col->retStringSecond();
    if (!twoLineHead) captions2.clear();
    const QString rule = style.prefix + repeatStr(QStringLiteral("-"), W) + style.suffix;

    QList<BillLine> head = {BillLine{}};
    for (int i = 1; i <= 11; ++i)
        head << BillLine::tmpl(pg.text(QStringLiteral("head%1").arg(i)));
    head << BillLine::raw(style.prefix + alignLeft(QStringLiteral(" "), W) + style.suffix);
    head << BillLine::raw(style.prefix + billNoDateLine + style.suffix);
    head << BillLine::raw(style.prefix + nameLine + style.suffix);
    head << BillLine::raw(partyAddr) << partyAddressLine2 << partyAddressLine3 << incompleteLine
         << billTypeLine;
    const QList<BillLine> capBlock = {
        BillLine::raw(rule), BillLine::raw(style.prefix + captions + style.suffix),
        BillLine::raw(style.prefix + captions2 + style.suffix), BillLine::raw(rule)};
    head << capBlock;
    pager.setHead(head);
    QList<BillLine> foot;
    for (int i = 1; i <= 12; ++i)
        foot << BillLine::tmpl(pg.text(QStringLiteral("foot%1").arg(i)));
    pager.setFoot(foot);
    pager.start();

    Column &amountCol = cs.col(QStringLiteral("amount"));
    BillLine broughtFwd = BillLine::raw(style.prefix);
    for (Column *col : cs.order) {
        if (col == &amountCol) {
            broughtFwd.add(boldOn() + QLatin1Char(' '))
                .addRunTotal(amountCol.length - 1)
                .add(QLatin1Char(' ') + boldOff());
            continue;
        }
        col->currval = col == &desc ? QStringLiteral("Brought Fwd......") : QString();
        broughtFwd.add(col->retString());
    }
    QList<BillLine> next;
    next << BillLine(BillLine::raw(getSpaces(50)))
                .addTemplate(QStringLiteral("Page no. {'PAGENO'|r_getval} "));
    for (int i = 1; i <= 8; ++i)
        next << BillLine::tmpl(pg.text(QStringLiteral("head%1").arg(i)));
    next << BillLine::raw(alignLeft(QStringLiteral(" "), W));
    next << BillLine::raw(bold(alignLeft(invoiceAs, 12)) + alignLeft(billNoText, 45) +
                          bold(alignLeft(QStringLiteral("Date :"), 7)) + alignLeft(billDate, 15));
    next << BillLine::raw(bold(alignLeft(QStringLiteral("Name :"), 12)) + alignLeft(partyName, 35));
    next << BillLine::raw(bold(alignLeft(QStringLiteral("Guradian Name : "), 18)) +
                          alignLeft(guardianName, 30));
    next << BillLine::raw(partyAddr) << partyAddressLine2 << partyAddressLine3 << patientAddressLine1
         << patientAddressLine2 << religionLine << incompleteLine << billTypeLine << capBlock << broughtFwd;
    pager.setHead(next);

    // The item rows.
    const bool rateAsAmount = pg.num("showratefmt") != 0;
    const int items = pg.whole("items");
    int sno = 0;
    int pageCount = 0;
    double runTotal = 0, itemsTotal = 0, totalAmount = 0;
    QString previousCode;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const ItemRow row = itemRow(rows, r);
        const bool free = isYes(row.text("ISFREE"));
        if (!free) ++sno;
        const QString text = row.data("desc");
        const QString d1 = getWrapLine(text, 1, desc.length, true);
        const QString d2 =
            int(text.trimmed().size()) > desc.length ? getWrapLine(text, 2, desc.length, true) : QString();
        bool secondLine = false;
        double rowAmount = 0;
        QString line, line2;
        for (Column *col : cs.order) {
            bool asText = false, asText2 = false;
            const QString &k = col->key;
            col->bold = false;
            col->reqDec = false;
            col->second.clear();
            if (k == QLatin1String("sno")) {
                col->currval = free ? QString() : QString::number(sno);
                asText2 = true;
            } else if (k == QLatin1String("icode")) {
                const QString code = row.text("icode").trimmed().toUpper();
                col->currval = code == previousCode ? QString() : row.data("icode");
            } else if (k == QLatin1String("amount")) {
                rowAmount = row.num("amt");
                col->currval = plainNumber(rowAmount);
                col->reqDec = true;
                asText2 = true;
                if (free && rowAmount == 0) {
                    col->currval.clear();
                    asText = true;
                }
            } else if (k == QLatin1String("description")) {
                col->currval = d1;
                col->second = d2;
                if (!d2.trimmed().isEmpty()) secondLine = true;
            } else if (k == QLatin1String("rate")) {
                const double qty = row.num("Qty");
                col->currval =
                    plainNumber(rateAsAmount ? row.num("amt") / (qty == 0 ? 1 : qty) : row.num("rate"));
                col->reqDec = true;
                if (free && row.num("rate") == 0) {
                    col->currval = QStringLiteral("free");
                    asText = true;
                }
                if (mrp) {
                    col->second = plainNumber(row.num("MRP"));
                    secondLine = true;
                } else {
                    asText2 = true;
                }
            } else if (k == QLatin1String("discount %") || k == QLatin1String("discount amt")) {
                if (discount) {
                    col->currval = plainNumber(row.num(k == QLatin1String("discount %") ? "Discp" : "disc"));
                    if (free && row.num("Discp") == 0) {
                        col->currval.clear();
                        asText = true;
                    }
                    asText2 = true;
                }
            } else if (k == QLatin1String("unit")) {
                col->currval = row.data("unit");
            } else if (k == QLatin1String("QTY2")) {
                col->currval = plainNumber(row.num("qty2"));
                asText2 = true;
            } else if (k == QLatin1String("Balance Qty")) {
                StockAsOnQuery q{.icode = row.text("icode"), .asOn = toDateTime(row.value("Date"))};
                q.skipBillNo = job.billNo;
                q.skipTc = tcKey;
                col->currval = plainNumber(getStockAsOn(q, &c).qty);
                if (effRate) {
                    col->second = fmtAmount(row.num("ItemEffrate"), {.showZero = true, .decimals = 2});
                    secondLine = true;
                } else {
                    asText2 = true;
                }
            } else if (k == QLatin1String("QTY/PACK")) {
                col->currval = plainNumber(row.num("QtyPerPack"));
                asText2 = true;
            } else if (k == QLatin1String("add%")) {
                col->currval = plainNumber(row.num("addp"));
                asText2 = true;
            } else if (k == QLatin1String("tax%")) {
                col->currval = plainNumber(row.num("taxp"));
                asText2 = true;
            } else if (k == QLatin1String("qty")) {
                const double freeItems = row.num("freeitemqty");
                col->currval = plainNumber(row.num("Qty") - freeItems);
                col->second = plainNumber(freeItems);
                if (freeItems > 0) secondLine = true;
            } else if (k == QLatin1String("expiry date")) {
                if (expiryShown) col->currval = expiryText(row.value("expdt"));
                asText2 = true;
            } else if (k == QLatin1String("batch")) {
                const QString batch = row.data("codefld1");
                if (batchShown) col->currval = batch;
                if (twoLineHead && int(batch.trimmed().size()) > col->length && col->length > 0) {
                    col->second = batch.mid(col->length);
                    secondLine = true;
                }
                asText2 = true;
            } else if (k == QLatin1String("additional")) {
                col->currval.clear(); // no field of the item row holds it: the column prints blank
            }
            line += col->retString(asText);
            line2 += col->retStringSecond(asText2);
        }
        runTotal += row.num("amt");
        const int before = pager.pageNo();
        pager.setRunTotal(plainNumber(runTotal));
        pager.printLine(BillLine::raw(style.prefix + line + style.suffix));
        pageCount = pager.pageNo() == before ? pageCount + 1 : 1;
        if (secondLine) {
            pager.printLine(BillLine::raw(style.prefix + line2 + style.suffix));
            pageCount = pager.pageNo() == before ? pageCount + 1 : 1;
        }
        if (items > 0 && pageCount >= items) {
            closePage(pager, rule);
            pageCount = 1;
        }
        itemsTotal += rowAmount;
        if (pg.num("showtotamt") != 0) totalAmount += row.num("amt");
        previousCode = row.text("icode").trimmed().toUpper();
    }
    if (pg.num("SHOWTOTAL") == 1 && items > 0 && pageCount < items) {
        QString blankRow;
        for (Column *col : cs.order) {
            if (col->length < 1) continue;
            blankRow += getSpaces(col->length);
            if (col == &qtyCol) blankRow += QLatin1Char(' ');
            blankRow += sep;
        }
        for (int i = pageCount; i <= items; ++i)
            pager.printLine(BillLine::raw(style.prefix + blankRow + style.suffix));
    }
    pager.printLine(BillLine::raw(rule));
    int beforeLast = 0;
    for (qsizetype i = 0; i + 1 < cs.order.size(); ++i)
        beforeLast += cs.order.at(i)->length + int(cs.order.at(i)->filler.size());

    // The closing block.
    const int L = amountCol.length;
    auto framed = [&](const QString &text) {
        pager.printLine(BillLine::raw(style.prefix + text + style.suffix));
    };
    const double ramt = toNumber(bill.value(QStringLiteral("ramt")));
    if (pg.whole("hideamt") != 1) {
        QString note;
        if (toNumber(bill.value(QStringLiteral("STAXAMT"))) == 0)
            note = cleanText(lookupValue(QStringLiteral("code"), taxhead, QStringLiteral("stax"),
                                         QStringLiteral("name"), {}, {}, &c))
                       .trimmed();
        const QString form = dataText(bill.value(QStringLiteral("Form")));
        if (!form.trimmed().isEmpty())
            note += QStringLiteral(" Against Form ") + form.trimmed() + QLatin1Char(' ');
        framed(bold(note + padrCell(QStringLiteral("TOTAL"), beforeLast - int(note.size()) - 8)) +
               getSpaces(8) + amountCell(itemsTotal, L));
        const double beforeHeads = itemsTotal;
        double afterHeads = itemsTotal;
        for (const BillPrintHead &h : billPrintHeads(job.billNo, tcKey, &c)) {
            if (h.amtval == 0) continue;
            if (h.hcode.trimmed() == QLatin1String("STAX")) {
                const QString rate = h.amtp != 0 ? QStringLiteral("(") +
                                                       fmtAmount(h.amtp, {.showZero = true, .width = 5}) +
                                                       QStringLiteral("%)")
                                                 : QString();
                if (afterHeads != beforeHeads && vat)
                    framed(
                        bold(padrCell(QStringLiteral("Total Sale Value Before adding Tax"), beforeLast - 8)) +
                        getSpaces(8) + amountCell(afterHeads, L));
                framed(bold(alignLeft(inputTaxText, 30) + padrCell(taxCaption, beforeLast - 38)) +
                       padrCell(rate, 8) + amountCell(h.amtval, L));
            } else {
                const bool deduct = h.cr.toUpper() == QLatin1String("D");
                const QString sign =
                    deduct ? plainNumber(h.amtp) + QStringLiteral("% (-)") : QStringLiteral(" (+)");
                framed(bold(padrCell(cleanText(h.name), beforeLast - 8)) + padrCell(sign, 8) +
                       amountCell(h.amtval, L));
                afterHeads += deduct ? -h.amtval : h.amtval;
            }
        }
        const double discper = toNumber(bill.value(QStringLiteral("discper")));
        if (discper == 0) {
            framed(getSpaces(beforeLast - 3) + repeatStr(QStringLiteral("-"), L + 4));
            framed(bold(padrCell(QStringLiteral(" Amount"), beforeLast - 8)) + getSpaces(8) +
                   amountCell(ramt, L));
            framed(getSpaces(beforeLast - 3) + repeatStr(QStringLiteral("="), L + 4));
        } else {
            // The cash discount offered for early payment, in two-decimal amounts on the net amount's base.
            const double base = ramt;
            const double off = roundTo(base * discper / 100, 2);
            const QDateTime due =
                date.addDays(qint64(std::lround(toNumber(bill.value(QStringLiteral("discperiod"))))));
            framed(padCell(QStringLiteral("If payment of this bill is made on or before "), beforeLast - 3) +
                   repeatStr(QStringLiteral("-"), L + 4));
            framed(padCell(QStringLiteral("date ") + fmtDate(due, QStringLiteral("dd/MMM/yyyy")) +
                               QStringLiteral(" by Cash/DD"),
                           45) +
                   bold(padrCell(QStringLiteral("Net Amount"), beforeLast - 53)) + getSpaces(8) +
                   amountCell(ramt, L));
            framed(padCell(QStringLiteral("Payable at ") + payableAt + QStringLiteral(" Cash discount of ") +
                               cleanText(getCurrSymbol()) + QLatin1Char('.') + amount2(off),
                           beforeLast - 3) +
                   repeatStr(QStringLiteral("="), L + 4));
            framed(padCell(QStringLiteral("is applicable ie. Net Payable is ") + cleanText(getCurrSymbol()) +
                               QLatin1Char('.') + amount2(base - off),
                           beforeLast - 3));
            pager.printLine(BillLine::raw(alignLeft(QString(), W)));
        }
        if (pg.whole("amtwords") != 0)
            framed(bold(getCurrName() + QLatin1Char(' ') + printedAmountInWords(ramt).trimmed() +
                        QStringLiteral(" only.")));
    }
    if (pg.num("showtotamt") != 0)
        framed(bold(padCell(pg.text("showtotalas").trimmed().isEmpty() ? QStringLiteral("Total")
                                                                       : pg.text("showtotalas"),
                            beforeLast - 8)) +
               getSpaces(5) + amountCell(totalAmount, L));
    const QString transport = dataText(bill.value(QStringLiteral("transport")));
    const QString pvt = dataText(bill.value(QStringLiteral("PVTMARK")));
    const QString gr = dataText(bill.value(QStringLiteral("GIRNO")));
    if (pg.whole("showtransdet") == 1 && pg.whole("transtp") == -1 &&
        !(transport.trimmed().isEmpty() && pvt.trimmed().isEmpty() && gr.trimmed().isEmpty())) {
        const QString wt = toText(bill.value(QStringLiteral("wt")));
        framed(bold(alignLeft(QStringLiteral("GIRNO. "), 15) + alignLeft(QStringLiteral("Weight "), 15) +
                    alignLeft(QStringLiteral("Transport"), 15) + alignLeft(QStringLiteral("P.MARK "), 15)));
        framed(
            alignLeft(gr, 15) +
            alignLeft(wt.trimmed().isEmpty() ? QString() : fmtAmount(toNumber(wt), {.showZero = true}), 15) +
            alignLeft(transport, 15) + alignLeft(pvt, 15));
    }
    if (pg.whole("narr") == 1) framed(bold(alignLeft(dataText(bill.value(QStringLiteral("billdesc"))), W)));
    pager.printFooter();
    res.bill = pager.finish(true);
    return res;
}

} // namespace drav::billtext
