/*
 * Builds the text that a ledger print appends to an entry's particulars: bill items, heads with
 * the grand total, item groups, transport and narration. billDetailText picks the parts by the
 * options and takes the bill data from a LedgerBillFacts that was read beforehand with the same
 * options. The full bill and its heads share one grid of 63 characters, so a width changed in one
 * helper has to be changed in the others. The functions that query a single bill pass their rows
 * through the same row building, ordering and joining steps as the bulk read, so heads and group
 * names follow one set of rules.
 */
#include "reports/ledger/LedgerBillDetails.h"

#include "accounts/posting/Balances.h"
#include "billing/rates/SharedBillProcs.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/settings/TypedSettings.h"

#include <algorithm>

namespace drav {

namespace {

const QString kBreak = QStringLiteral("\r\n");

// Trims both ends, whereas the keys of LedgerBillFacts drop trailing blanks only.
QString upperTrim(const QString &s)
{
    return s.trimmed().toUpper();
}

// Leading and trailing blanks only: line breaks stay.
QString trimBlanks(const QString &s)
{
    int a = 0, b = int(s.size());
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    // For a text of blanks only, a has reached the end and b has not moved, so the length is 0 and
    // the result is empty.
    return s.mid(a, b - a);
}

// Zero is asked for as a written figure, so a column does not lose its entry when a quantity or
// rate is 0.
QString number(double value, int kind, bool three, int width)
{
    AmountFormat f;
    f.kind = kind;
    f.showZero = true;
    f.width = width;
    f.threeDecimals = three;
    return fmtAmount(value, f);
}

QString amount(double value, int width)
{
    return number(value, AmtStandard, false, width);
}

// The text of a number as a program writes it by default: no grouping, no fixed decimals.
QString plain(double value)
{
    return plainNumber(value);
}

// The item line of the full bill; `name` fills positions 1-30.
QString itemLine(const QString &name, double qty2, double qty, const QString &rateText, double amt,
                 bool withAmount, const LedgerOptions &o, const BillDetailFormats &f)
{
    // The widths add up to 63: name 30 and a blank, second quantity 3 + 1 + 3, a blank, quantity 6
    // and a blank, rate text 9, amount 8. Without a second quantity, 7 blanks hold its place so
    // that the columns behind it do not move.
    QString line = alignLeft(name, 30) + QLatin1Char(' ');
    if (o.secondQty)
        line +=
            alignLeft(o.secondQtyCaption, 3) + QLatin1Char('=') + number(qty2, f.qty2Kind, f.qty2Three, 3);
    else
        line += getSpaces(7);
    line += QLatin1Char(' ') + number(qty, f.qtyKind, f.qtyThree, 6) + QLatin1Char(' ') + rateText;
    if (withAmount) line += amount(amt, 8);
    return line;
}

QString fullBill(const QList<BookItemLine> &items, const LedgerOptions &o, const BillDetailFormats &f)
{
    // The totals are summed from the raw values, not from the formatted texts, so rounding in the
    // print does not add up in them.
    QString text;
    double totQty2 = 0, totQty = 0, totAmt = 0;
    for (const BookItemLine &item : items) {
        // An empty name still splits into one empty part, so the item keeps its line with the
        // figures. In a name of several lines the first carries the figures and the others fill
        // only the name column.
        const QStringList nameLines = item.name.split(kBreak);
        for (int k = 0; k < nameLines.size(); ++k) {
            if (k == 0) {
                const QString rate = number(item.rate, f.rateKind, f.rateThree, 8) + QLatin1Char(' ');
                text += kBreak +
                        itemLine(nameLines.at(0), item.qty2, item.qty, rate, item.amt, o.amountPerItem, o, f);
            } else {
                text += kBreak + alignLeft(nameLines.at(k), 30);
            }
        }
        totQty2 += item.qty2;
        totQty += item.qty;
        totAmt += item.amt;
    }
    // 54 blanks and 9 dashes end at column 63, under the amounts. Without amounts the ruler is
    // blank but its line is still written.
    const QString shortRuler = getSpaces(54) + (o.amountPerItem ? QStringLiteral("---------") : QString());
    text += kBreak + shortRuler;
    text += kBreak;
    // The 9 blanks stand where an item has its rate of 8 and the blank behind it, so the totals
    // fall under their columns. The breaks around this line are written either way, so the block
    // has the same number of lines with and without amounts.
    if (o.amountPerItem)
        text += itemLine(QStringLiteral("Total   "), totQty2, totQty, getSpaces(9), totAmt, true, o, f);
    text += kBreak;
    text += shortRuler + kBreak;
    return text;
}

QString percentText(const BillPrintHead &h)
{
    // Sales tax shows its rate in brackets, or nothing at rate 0. Of the other heads, a deduction
    // of 5 gives "5% (-)", and the rest show only the plus sign, without their percentage.
    if (h.hcode.trimmed() == QLatin1String("STAX")) {
        if (h.amtp == 0) return {};
        return QLatin1Char('(') + number(h.amtp, AmtStandard, false, 5) + QStringLiteral("%)");
    }
    if (h.cr.toUpper() == QLatin1String("D")) return plain(h.amtp) + QStringLiteral("% (-)");
    return QStringLiteral(" (+)");
}

QString headsText(const QList<BillPrintHead> &heads, double billAmount, const LedgerOptions &o)
{
    QString pending;
    bool any = false;
    for (const BillPrintHead &h : heads) {
        // Heads without an amount leave no line, and if none has an amount the grand total is
        // dropped as well.
        if (h.amtval == 0) continue;
        any = true;
        // The percentage has eight places, so a tax rate in its brackets, "(12.50%)", fits whole; the line
        // stays 63 characters wide.
        const QString line = getSpaces(34) + alignRight(h.name, 10) + alignRight(percentText(h), 8) +
                             alignRight(amount(h.amtval, 8), 11);
        // With amounts switched off each head still adds its line break, so the text keeps its
        // height but shows no figures.
        pending += kBreak + (o.amountPerItem ? line : QString());
    }
    if (any) {
        pending += kBreak + (o.amountPerItem ? getSpaces(52) + QStringLiteral("-----------") : QString());
        // The total is the amount stored with the bill, not a sum of the heads above it.
        pending += kBreak + (o.amountPerItem ? getSpaces(34) + alignRight(QStringLiteral("G. Total"), 10) +
                                                   getSpaces(8) + alignRight(amount(billAmount, 8), 11)
                                             : QString());
        pending += kBreak + (o.amountPerItem ? getSpaces(52) + QStringLiteral("===========") : QString());
    }
    // trimBlanks keeps line breaks, so a block made of breaks alone counts as text and is
    // returned. Two heads without amounts give 2 + 3 breaks and the closing one, 6 in all.
    return trimBlanks(pending).isEmpty() ? QString() : pending + kBreak;
}

QString saleDetails(const QList<BookItemLine> &items, const LedgerOptions &o)
{
    QString text;
    for (const BookItemLine &item : items) {
        // Each item takes two lines, the name and then the figures. Quantity 2, rate 50 and amount
        // 100 give "Qty ::2  @50    =100 ". No break follows the figures; the next item or part
        // brings its own.
        text += kBreak + item.name + kBreak;
        if (o.secondQty)
            text += o.secondQtyCaption + QLatin1Char('=') + plain(item.qty2) + QStringLiteral("  ");
        text += QStringLiteral("Qty ::") + plain(item.qty) + QStringLiteral("  @") + plain(item.rate) +
                QStringLiteral("    =") + plain(item.amt) + QLatin1Char(' ');
    }
    return text;
}

// Works on pending in two ways: what the caller had there, the group names, is returned with a
// break to be appended at once, and pending is refilled with the transport lines, which the caller
// appends afterwards. Group names therefore come before transport.
QString transportText(const TransportDetail &d, QString &pending)
{
    const QString appended = pending + kBreak;
    pending.clear();
    if (!d.pvt.trimmed().isEmpty())
        pending += kBreak + QStringLiteral("Private Mark    ") + d.pvt.trimmed() + QLatin1Char(' ') + kBreak;
    // The break goes in front of what is already pending, so a private mark stays above the
    // transporter, with a blank line before it.
    if (!d.trans.trimmed().isEmpty()) pending = kBreak + pending + d.trans.trimmed() + QLatin1Char(' ');
    if (!d.gr.trimmed().isEmpty()) {
        pending += QStringLiteral("  GR No. ") + d.gr.trimmed() + QLatin1Char(' ');
        // The date must be later than 1 January 1990; that day itself and anything before it count
        // as no date. The number is printed in either case.
        if (d.grdate.isValid() && d.grdate.date() > QDate(1990, 1, 1))
            pending += QStringLiteral(" dtd. ") + fmtDate(d.grdate.date(), QStringLiteral("dd/MMM/yyyy")) +
                       QLatin1Char(' ');
        pending += kBreak;
    }
    if (!d.grto.trimmed().isEmpty()) pending += QStringLiteral(" GR To. ") + d.grto;
    return appended;
}

} // namespace

QList<BillPrintHead> billPrintHeads(const QString &billNo, const QString &tc, Connection *conn)
{
    // The code is bound twice, first for the position subquery and then for the bill, so the
    // parameters must stay in the order code, number, code. Taking max(u.pos) keeps one row per
    // head even if the head is listed several times for the code.
    Connection &c = connOrMain(conn);
    const QString code = upperTrim(tc);
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral("select h.hcode, m.name, h.drcr, h.amtval, h.amtp, "
                       "(select max(u.pos) from billhduse u where u.bcode = h.hcode and u.tc = ?) as pos "
                       "from billhd h left join billhdma m on m.code = h.hcode "
                       "where h.billno = ? and h.tc = ?"),
        {code, billNo.trimmed(), code},
        {{QStringLiteral("amtval"), ColumnKind::Amount},
         {QStringLiteral("amtp"), ColumnKind::Amount},
         {QStringLiteral("pos"), ColumnKind::Number}});
    QList<BillPrintHead> heads;
    for (int i = 0; i < rs.recordCount(); ++i)
        heads << billPrintHead(rs.valueAt(i, 0), rs.valueAt(i, 1), rs.valueAt(i, 2), rs.valueAt(i, 3),
                               rs.valueAt(i, 4), rs.valueAt(i, 5));
    return headsInPrintOrder(heads, tc);
}

BillPrintHead billPrintHead(const QVariant &hcode, const QVariant &name, const QVariant &drcr,
                            const QVariant &amtval, const QVariant &amtp, const QVariant &pos)
{
    BillPrintHead h;
    h.hcode = toText(hcode).trimmed();
    h.amtval = toNumber(amtval);
    // Only a NULL name falls back to the code; an empty name in the master stays empty.
    h.name = name.isNull() ? h.hcode : toText(name);
    h.cr = toText(drcr);
    h.amtp = toNumber(amtp);
    h.pos = int(toNumber(pos));
    return h;
}

// Filters, sorts and then numbers the heads. Both the single-bill query and the bulk read end
// here, and neither query orders its rows.
QList<BillPrintHead> headsInPrintOrder(const QList<BillPrintHead> &read, const QString &tc)
{
    const QString code = upperTrim(tc);
    // The setting that counts depends on the kind of transaction: one for sales and their returns,
    // another for purchases and their returns. For other codes both flags stay false and the
    // excise heads are left out.
    const bool saleExcise =
        (isTxCode(code, {TxCode::Sale, TxCode::SaleReturn})) && settingOn(QStringLiteral("SYISADDEXAM"));
    const bool purchaseExcise = (isTxCode(code, {TxCode::Purchase, TxCode::PurchaseReturn})) &&
                                settingOn(QStringLiteral("sypuaddexcs"));
    QList<BillPrintHead> heads;
    for (const BillPrintHead &h : read) {
        const QString hc = h.hcode.toUpper();
        if (hc == QLatin1String("EXDUTYRT") || hc == QLatin1String("EDUCESSCOM") ||
            hc == QLatin1String("EDUCESSRT") || hc == QLatin1String("ADDCESRT"))
            continue;
        if ((hc == QLatin1String("EXDUTY") || hc == QLatin1String("EDUCESS") || hc == QLatin1String("CVD") ||
             hc == QLatin1String("ADDLCESS")) &&
            !(saleExcise || purchaseExcise))
            continue;
        if (h.amtval == 0) continue;
        heads << h;
    }
    // Position 0 means none and sorts last. The sort must be stable, because heads without a
    // position, or with equal ones, compare as equal and keep the order in which they were read.
    std::stable_sort(heads.begin(), heads.end(), [](const BillPrintHead &a, const BillPrintHead &b) {
        return (a.pos == 0 ? 1 : 0) < (b.pos == 0 ? 1 : 0) || (a.pos != 0 && b.pos != 0 && a.pos < b.pos);
    });
    int next = 0;
    for (const BillPrintHead &h : heads)
        next = std::max(next, h.pos);
    // Numbering goes on from the highest position found: heads read with 0, 3, 1, 0 are sorted to
    // 1, 3, 0, 0 and leave as 1, 3, 4, 5.
    for (BillPrintHead &h : heads)
        if (h.pos == 0) h.pos = ++next;
    return heads;
}

QString billItemGroupNames(const QString &billNo, const QString &tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral(
            "select distinct coalesce(i.grp,'') as grpfl from billtr t left join item i on i.code = t.icode "
            "where upper(trim(t.billno)) = ? and upper(trim(t.tc)) = ? order by 1"),
        {upperTrim(billNo), upperTrim(tc)});
    QStringList groups;
    // Items without a group come as an empty string through coalesce, and distinct leaves one such
    // entry for the whole bill.
    for (int i = 0; i < rs.recordCount(); ++i)
        groups << toText(rs.valueAt(i, 0)).trimmed();
    return joinGroupNames(groups, [&c](const QString &grp) {
        return getCodeField(grp, QStringLiteral("igroup"), QStringLiteral("name"), &c);
    });
}

QString joinGroupNames(const QStringList &groups, const std::function<QString(const QString &)> &nameOf)
{
    QString result;
    for (const QString &grp : groups) {
        // The comma depends on the text so far, not on the index. A leading empty group therefore
        // leaves no trace: an empty group and then Alpha give "Alpha", while Alpha followed by an
        // empty group gives "Alpha,".
        if (!result.trimmed().isEmpty()) result += QLatin1Char(',');
        result += grp.isEmpty() ? QString() : nameOf(grp).trimmed();
    }
    return result;
}

// Turns each setting into a format kind and a flag for three decimals. The value 3 gives
// AmtStandard with the flag set, 2 gives the kind passed by the caller, 0 gives kind 1, and
// anything else gives kind 0.
BillDetailFormats readBillDetailFormats()
{
    auto pick = [](const char *code, int two, bool &three) {
        const int v = int(toNumber(settingText(QString::fromLatin1(code))));
        three = v == 3;
        if (v == 3) return int(AmtStandard);
        if (v == 2) return two;
        if (v == 0) return 1;
        return 0;
    };
    BillDetailFormats f;
    f.qtyKind = pick("SYimdecimal", 0, f.qtyThree);
    // Rates differ from the quantities in the value 2: it selects AmtStandard here and kind 0 for
    // both quantities.
    f.rateKind = pick("SYimrtdecim", int(AmtStandard), f.rateThree);
    f.qty2Kind = pick("syimdecqty2", 0, f.qty2Three);
    return f;
}

BillDetailText billDetailText(const BillDetailEntry &e, const LedgerOptions &o, const BillDetailFormats &f,
                              const LedgerBillFacts &facts)
{
    QString text;
    bool fullBillWritten = false;
    // Short item details need an account code on the entry; the full bill below does not. With
    // both options on, the items are written twice, in the two layouts.
    if (!e.cacode.trimmed().isEmpty() && o.saleDetails && isBillTc(e.tc))
        text += saleDetails(facts.items(e.billNo, e.tc), o);
    if (o.allDetails && isBillTc(e.tc)) {
        fullBillWritten = true;
        text += fullBill(facts.items(e.billNo, e.tc), o, f);
        text += headsText(facts.heads(e.billNo, e.tc), facts.billAmount(e.billNo, e.tc), o);
    }
    // Group names wait here so that transportText can put them out before its own lines. Without
    // the transport option they are appended unchanged below.
    QString pending;
    if (o.itemGroups)
        pending = kBreak + QStringLiteral("Group Name : ") + facts.groupNames(e.billNo, e.tc) + kBreak;
    if (o.transport) text += transportText(facts.transport(e.billNo, e.tc), pending);
    // This break is written even when nothing is pending, so an entry with every option off still
    // yields one line break.
    text += pending + kBreak;
    if (o.narration) text += e.narr.trimmed() + kBreak;
    return {text, fullBillWritten};
}

} // namespace drav
