/*
 * Prints receipts as text lines through a document output, or hands one to the page window.
 * Receipts built from account rows enter at printReceiptDocument, which picks a printer by kind
 * and style; that printer reads the credit lines, sums them by party or into one total, and writes
 * them between the layout's heads and feet. Payment receipts take their own path from a single
 * payment row. Whatever can refuse a print is checked before the output is opened, so a refusal
 * leaves no started report. When startReport gives false, the printers return an empty Outcome.
 */
#include "reports/documents/ReceiptPrints.h"

#include "accounts/receipts/BillPayments.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/numbering/TxCode.h"
#include "core/settings/TypedSettings.h"
#include "reports/documents/DocumentOutput.h"
#include "reports/documents/PaymentReceiptPage.h"
#include "reports/printing/PrinterService.h"

namespace drav {

namespace {

QString line(QChar c, int n)
{
    return repeatStr(QString(c), n);
}

// The credit lines of a receipt, by its number and its kind (numbers repeat across kinds) or, when the
// number is blank, by its voucher code.
Recordset creditLines(const QString &receiptNo, const QString &tc, const QString &vcode)
{
    // The kind plays no part when the voucher code is used. All three queries sort by acode first,
    // because printMoneyReceipt starts a new receipt whenever acode changes from one row to the
    // next; in another order a party could be split over several receipts.
    if (receiptNo.trimmed().isEmpty())
        return openRecordset(
            QStringLiteral("select * from accounts where vcode = ? and drcr = 'C' order by acode, refno"),
            {vcode});
    // Without a kind the number alone selects, so the lines of every kind that shares this number
    // come back.
    if (tc.trimmed().isEmpty())
        return openRecordset(
            QStringLiteral("select * from accounts where rectno = ? and drcr = 'C' order by acode, refno"),
            {receiptNo});
    // The kind is trimmed and upper-cased before it is bound, so " mp" looks for "MP"; the number
    // is bound as given.
    return openRecordset(
        QStringLiteral("select * from accounts where rectno = ? and tc = ? and drcr = 'C' order "
                       "by acode, refno"),
        {receiptNo, tc.trimmed().toUpper()});
}

QVariant cell(const Recordset &rs, int row, const char *name)
{
    return rs.valueAt(row, rs.fieldIndex(QLatin1String(name)));
}

} // namespace

// Works in two passes: the rows are first folded into one PartyReceipt per account, then all of
// them are written to the same output, each with its own heads and feet.
Outcome printMoneyReceipt(const QString &receiptNo, const QString &tc, bool preview, const QString &vcode)
{
    const PrintLayout layout = readPrintLayout(QStringLiteral("RP"));
    if (!layout.found) {
        return Outcome::refused(noLayoutMessage());
    }
    const Recordset rows = creditLines(receiptNo, tc, vcode);
    if (rows.isEmpty()) {
        return Outcome::refused(noDataMessage());
    }
    // One receipt per party: each names its own party with the total and references of its own lines.
    struct PartyReceipt {
        // The narration, cheque number and bank end up as those of the party's last row, while
        // refs joins the references of all its rows.
        QString party, chqno, bank, narr, refs;
        QDate date;
        double total = 0;
    };
    QList<PartyReceipt> receipts;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString acode = toText(cell(rows, r, "acode"));
        // Only the receipt before is compared, which is enough because equal codes stand next to
        // each other. Case and outer blanks are ignored, so they do not start a second receipt.
        if (receipts.isEmpty() || upperTrimmed(acode) != upperTrimmed(receipts.last().party)) {
            receipts << PartyReceipt{};
            receipts.last().party = acode;
            // The date is set just once, from the party's first row; later rows do not change it.
            receipts.last().date = toDateTime(cell(rows, r, "vdate")).date();
        }
        // The reference is taken after the possible append, since growing the list can move its
        // elements and leave an earlier reference dangling.
        PartyReceipt &p = receipts.last();
        // Two rows of 300 with reference B1 and 200 with B2 give a total of 500 and refs "B1, B2".
        p.total += toNumber(cell(rows, r, "amt"));
        p.chqno = toText(cell(rows, r, "chqno"));
        p.bank = toText(cell(rows, r, "bank"));
        p.narr = toText(cell(rows, r, "narr"));
        const QString ref = toText(cell(rows, r, "refno"));
        // While refs is blank it is replaced instead of extended, so the list never opens with a
        // comma.
        p.refs = p.refs.trimmed().isEmpty() ? ref : p.refs + QStringLiteral(", ") + ref;
    }
    QStringList codes;
    for (const PartyReceipt &p : std::as_const(receipts))
        codes << p.party;
    // One query fetches the clients of all parties. The list holds at least one code here, because
    // an empty row set was refused above.
    const SqlPart in = mainConn().dialect().inList(QStringLiteral("code"), codes);
    const Recordset clients = openRecordset(
        QStringLiteral("select code, name, addr1, addr2, addr3 from client where") + in.sql, in.params);

    auto out = openDocument(preview, layout.top, layout.pageLen);
    if (!out->startReport()) return {};
    const QString blank = line(QLatin1Char(' '), 75);
    for (const PartyReceipt &p : std::as_const(receipts)) {
        int clientRow = -1;
        // Stops at the first match with the same case-blind comparison as the grouping. A party
        // without a client row leaves clientRow at -1 and still gets its receipt, with name and
        // address blank.
        for (int r = 0; r < clients.recordCount() && clientRow < 0; ++r)
            if (upperTrimmed(toText(cell(clients, r, "code"))) == upperTrimmed(p.party)) clientRow = r;
        auto clientText = [&](const char *name) {
            return clientRow < 0 ? QString() : toText(cell(clients, clientRow, name));
        };
        // With no address at all this is still two blanks, which is why the text is trimmed before
        // it is tested further down.
        const QString address = clientText("addr1") + QLatin1Char(' ') + clientText("addr2") +
                                QLatin1Char(' ') + clientText("addr3");
        const QString sum = QStringLiteral("A sum of  ") + getCurrName() + QStringLiteral("  ") + boldOn() +
                            wordsOf(p.total) + boldOff() + QStringLiteral(" only.");
        // The wording follows the kind passed in, not the rows, so it is the same for every party
        // of this print.
        const bool cash = txCodeOf(tc) == TxCode::CashReceipt;
        QString payment = cash ? QStringLiteral("vide cash ")
                               : QStringLiteral("vide Cheque/DD No. ") + boldOn() + p.chqno.trimmed() +
                                     boldOff() + QStringLiteral(" drawn on ") + boldOn() + p.bank.trimmed() +
                                     boldOff();
        // "vide cash " already ends in a blank and the cheque wording does not, so only the latter
        // gets one here. A cash receipt for B1 and B2 reads "vide cash on account of REFNO B1,
        // B2".
        if (!p.refs.trimmed().isEmpty())
            payment += (cash ? QString() : QStringLiteral(" ")) + QStringLiteral("on account of REFNO ") +
                       boldOn() + p.refs + boldOff();
        else
            payment += QLatin1Char('.');

        printTemplateLines(*out, layout.heads);
        out->printLine(line(QLatin1Char('-'), 75));
        const QString dated = alignLeft(QStringLiteral("Dated : "), 8) + alignLeft(docDate(p.date), 22);
        // 0 prints number and date, 1 the date alone, and any other value leaves out both.
        if (layout.hideReceipt == 0)
            out->printLine(alignLeft(QStringLiteral("Receipt No : "), 13) + boldOn() +
                           alignLeft(receiptNo, 27) + boldOff() + dated);
        else if (layout.hideReceipt == 1)
            out->printLine(dated);
        out->printLine(line(QLatin1Char('-'), 75));
        out->printLine(QStringLiteral("Received with thanks from M/s ") + boldOn() +
                       alignLeft(clientText("name"), 45) + boldOff());
        out->printLine(blank);
        if (!address.trimmed().isEmpty()) {
            out->printLine(alignLeft(address, 75));
            out->printLine(blank);
        }
        // The sum in words gets at most two lines of 75 characters: the first is printed in any
        // case, the second only when something wrapped into it.
        out->printLine(getWrapLine(sum, 1, 75, true));
        out->printLine(blank);
        const QString sum2 = getWrapLine(sum, 2, 75, true);
        if (!sum2.trimmed().isEmpty()) {
            out->printLine(sum2);
            out->printLine(blank);
        }
        out->printLine(payment);
        out->printLine(blank);
        if (!p.narr.trimmed().isEmpty()) out->printLine(alignLeft(p.narr, 75));
        out->printLine(blank);
        out->printLine(blank);
        out->printLine(line(QLatin1Char('-'), 16));
        out->printLine(boldOn() + getCurrSymbol() + QLatin1Char(' ') + docAmount(p.total, 12) + boldOff());
        out->printLine(line(QLatin1Char('='), 16));
        out->printLine(line(QLatin1Char('-'), 75));
        out->printLine(blank);
        printTemplateLines(*out, layout.foots);
    }
    // The report is closed once, after the last party; closing it inside the loop would end the
    // output after the first receipt.
    out->endReport();
    return Outcome{.done = true};
}

// The checks run in order and the first match decides: the balance payment kind comes before any
// style, and the page type is looked up only when no style has settled the printer.
Outcome printReceiptDocument(const QString &receiptNo, const QString &tc, bool preview, const QString &vcode)
{
    if (receiptNo.trimmed().isEmpty() && vcode.trimmed().isEmpty()) {
        return Outcome::refused(
            QStringLiteral("Reciept Can't Be Printed, As No Rect. No. /or voucher no is Given"));
    }
    // A balance payment has its own voucher form, whatever receipt style is set.
    if (txCodeOf(tc) == TxCode::BalancePayment) {
        return printReceiptVoucher(receiptNo, preview, vcode);
    }
    const QString style = settingText(QStringLiteral("syrcpt")).toUpper();
    if (style == QLatin1String("C")) {
        return printReceiptSet(receiptNo, tc, preview, vcode);
    }
    if (style == QLatin1String("1") || style == QLatin1String("2")) {
        // Instalment receipts read the chit tables, which this installation does not keep.
        return Outcome::refused(
            QStringLiteral("Instalment receipts cannot be printed: the chit tables are missing."));
    }
    // Style "M" goes straight to the page window. Other styles read their print type from the page
    // settings: "S" with a ReceiptSD kind reads the row "SR", anything else the row "RP".
    QString printType = QStringLiteral("M");
    if (style != QLatin1String("M")) {
        const QString code = style == QLatin1String("S") && txCodeOf(tc) == TxCode::ReceiptSD
                                 ? QStringLiteral("SR")
                                 : QStringLiteral("RP");
        printType =
            lookupValue(QStringLiteral("code"), code, QStringLiteral("pageset"), QStringLiteral("currptype"));
    }
    // Preview is forced on here, whatever the caller asked for; only type "D" below passes the
    // caller's choice on.
    if (printType == QLatin1String("M") || printType == QLatin1String("W"))
        return printMoneyReceipt(receiptNo, tc, true, vcode); // the receipt on the page window
    if (printType == QLatin1String("D")) return printMoneyReceipt(receiptNo, tc, preview, vcode);
    // Reached for a print type other than M, W or D, which includes a blank one.
    return Outcome::refused(noLayoutMessage());
}

// Unlike printMoneyReceipt, this makes one receipt for all rows found, with a single total even if
// they belong to several accounts.
Outcome printReceiptVoucher(const QString &receiptNo, bool preview, const QString &vcode)
{
    // Ends without a message; printReceiptDocument has already refused this case with a text
    // before it calls here.
    if (receiptNo.trimmed().isEmpty() && vcode.trimmed().isEmpty()) return {};
    // A shop that never saved the receipt's page settings prints it plain: no heads or feet, the output's own
    // page length, the voucher code shown.
    const PrintLayout layout = readPrintLayout(QStringLiteral("MP"));
    const Recordset rows = creditLines(receiptNo, QStringLiteral("MP"), vcode);
    if (rows.isEmpty()) {
        return Outcome::refused(noDataMessage());
    }
    double total = 0;
    QString bills, firstBill, acode;
    QDate date;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString code = toText(cell(rows, r, "acode"));
        // The date is taken anew at each change of account, so the printed one comes from the
        // first row of the last account: for rows A, A, B it is that of B. The test for row 0 is
        // needed because an empty first code equals the still empty acode and would leave the date
        // unset.
        if (r == 0 || code != acode) {
            date = toDateTime(cell(rows, r, "vdate")).date();
            acode = code;
        }
        const double amt = toNumber(cell(rows, r, "amt"));
        total += amt;
        const QString ref = toText(cell(rows, r, "refno"));
        // The first reference that is not blank, in the order of the query, chooses the bill that
        // supplies the name and patient details below.
        if (firstBill.isEmpty() && !ref.trimmed().isEmpty()) firstBill = ref;
        AmountFormat f;
        if (!bills.isEmpty()) bills += QStringLiteral(", ");
        // Each entry is the reference fitted to 10 characters with its own amount in brackets;
        // entries are parted by commas and wrapped later as one text.
        bills += alignLeft(ref, 10) + QLatin1Char('(') + currencyDot() + fmtAmount(amt, f) + QLatin1Char(')');
    }
    const Recordset bill = openRecordset(
        // Balance payments settle credit sale bills; bill numbers repeat across kinds.
        QStringLiteral("select partyname, patno, patientcode from bill where billno = ? and tc = 'SA'"),
        {firstBill});
    // When no bill matches, these texts are blank and the receipt is printed all the same.
    auto billText = [&](const char *name) {
        return bill.isEmpty() ? QString() : bill.text(QLatin1String(name));
    };

    auto out = openDocument(preview, layout.top, layout.pageLen);
    if (!out->startReport()) return {};
    const QString blank = line(QLatin1Char(' '), 75);
    const QString hyphens = line(QLatin1Char('-'), 75);
    printTemplateLines(*out, layout.heads);
    out->printLine(hyphens);
    const QString dated = alignLeft(QStringLiteral("Dated : "), 8) + alignLeft(docDate(date), 22);
    if (layout.hideReceipt == 0)
        out->printLine(alignLeft(QStringLiteral("Voucher Code : "), 16) + boldOn() + alignLeft(vcode, 27) +
                       boldOff() + dated);
    else if (layout.hideReceipt == 1)
        out->printLine(dated);
    out->printLine(hyphens);
    out->printLine(alignLeft(QStringLiteral("Received with thanks from "), 30) + boldOn() +
                   alignLeft(billText("partyname").toUpper(), 45) + boldOff());
    out->printLine(blank);
    const QString patient = billText("patientcode");
    // The patient code comes first; the registration number stands in only when the bill has none.
    if (!patient.trimmed().isEmpty())
        out->printLine(alignLeft(alignLeft(QStringLiteral("With Patient ID: "), 17) + boldOn() +
                                     alignLeft(patient, 10) + boldOff(),
                                 75));
    else
        out->printLine(alignLeft(alignLeft(QStringLiteral("With Reg No: "), 13) + boldOn() +
                                     alignLeft(billText("patno"), 10) + boldOff(),
                                 75));
    const int billLines = wrapLineCount(int(bills.size()), 50, bills, true);
    out->printLine(alignLeft(alignLeft(QStringLiteral("Against Billno(s): "), 17) + boldOn() +
                                 getWrapLine(bills, 1, 50, true) + boldOff(),
                             75));
    // Wrapped lines count from 1 and the first was printed beside the label, so this starts at 2.
    // The 17 blanks put the continuation under the first piece.
    for (int i = 2; i <= billLines; ++i) {
        const QString piece = getWrapLine(bills, i, 50, true);
        if (!piece.trimmed().isEmpty())
            out->printLine(alignLeft(alignLeft(QString(), 17) + boldOn() + piece + boldOff(), 75));
    }
    out->printLine(blank);
    const QString words = QStringLiteral("A sum of ") + getCurrName() + boldOn() + wordsOf(total) +
                          boldOff() + QStringLiteral(" only.");
    out->printLine(alignLeft(getWrapLine(words, 1, 75, true), 75));
    out->printLine(blank);
    const QString words2 = getWrapLine(words, 2, 75, true);
    if (!words2.trimmed().isEmpty()) {
        out->printLine(alignLeft(words2, 75));
        out->printLine(blank);
    }
    out->printLine(blank);
    out->printLine(line(QLatin1Char('-'), 16));
    out->printLine(boldOn() + currencyDot() + QLatin1Char(' ') + docAmount(total, 12) + boldOff());
    out->printLine(line(QLatin1Char('='), 16));
    out->printLine(hyphens);
    out->printLine(blank);
    printTemplateLines(*out, layout.foots);
    out->endReport();
    return Outcome{.done = true};
}

Outcome printPaymentReceipt(const QString &receiptNo, bool preview)
{
    // The page style leaves here, and preview has no effect on it.
    if (settingText(QStringLiteral("sysrectype")).trimmed().toUpper() == QLatin1String("W")) {
        return showPaymentReceipt(receiptNo);
    }
    const Recordset rec =
        openRecordset(QStringLiteral("select * from drav_receiptsettings where code = 'REC'"));
    const Recordset pay = openRecordset(
        QStringLiteral(
            "select rectno, payclient, paydate, amt, paymode, bankname, chqno, chqdt from drav_Payment "
            "where rectno = ?"),
        {receiptNo});
    if (pay.isEmpty()) {
        return Outcome::refused(noDataMessage());
    }
    auto out = makeDocumentOutput(preview);
    // A missing settings row counts as 0 for each number, so only a missing payment stops the
    // receipt.
    auto recNumber = [&](const char *name) { return rec.isEmpty() ? 0.0 : rec.number(QLatin1String(name)); };
    // The conversion to int drops fractions: a stored margin of 2.7 becomes 2.
    out->setTopMargin(int(recNumber("tmargin")));
    out->setLeftMargin(int(recNumber("lmargin")));
    // A length of 0, or no settings row, keeps the output's own page length.
    if (recNumber("pagelen") > 0) out->setPageLen(int(recNumber("pagelen")));
    out->setPrintHeader(false);
    if (!out->startReport()) return {};

    // Gathers the four numbered lines of a prefix and skips blank ones, so gaps close up: with
    // only shead1 and shead3 filled, two lines print one after the other. Centring is done before
    // the bold codes are added, otherwise the codes would count towards the 75 characters.
    auto headed = [&](const char *prefix) {
        QStringList lines;
        for (int i = 1; i <= 4; ++i) {
            const QString text = rec.isEmpty()
                                     ? QString()
                                     : rec.text(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i));
            if (!text.trimmed().isEmpty()) lines << boldOn() + alignCentre(text, 75) + boldOff();
        }
        return lines;
    };
    printTemplateLines(*out, headed("shead"));
    out->printLine(QString());
    printTemplateLines(*out, {boldOn() + alignCentre(QStringLiteral("R E C E I P T"), 75) + boldOff()});
    out->printLine(QString());

    const QDateTime paid = toDateTime(pay.value(QStringLiteral("paydate")));
    const double amt = toNumber(pay.value(QStringLiteral("amt")));
    const QString chqno = toText(pay.value(QStringLiteral("chqno")));
    const QString bank = toText(pay.value(QStringLiteral("bankname")));
    const QDateTime chqdt = toDateTime(pay.value(QStringLiteral("chqdt")));
    // A cheque date counts only when it is later than midnight on 1 January 2000; that very
    // moment, like an invalid date, prints no date.
    const bool dated = chqdt.isValid() && chqdt > QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    const QString mode = toText(pay.value(QStringLiteral("paymode"))).trimmed().toUpper();

    out->printLine(boldOn() + alignLeft(QStringLiteral("RECEIPT NO."), 15) +
                   alignLeft(pay.text(QStringLiteral("rectno")), 20) + boldOff() + getSpaces(5) + boldOn() +
                   alignLeft(QStringLiteral("Date"), 10) + alignLeft(docDate(paid.date()), 20) + boldOff());
    out->printLine(QString());
    out->printLine(boldOn() + QStringLiteral("Received with Thanks From ") +
                   alignLeft(toText(pay.value(QStringLiteral("payclient"))), 45).trimmed() + boldOff());
    const QString words = wordsOf(amt);
    out->printLine(boldOn() +
                   alignLeft(getWrapLine(QStringLiteral("a Sum of ") + getCurrName() + QLatin1Char(' ') +
                                             words + QStringLiteral(" Only"),
                                         1, 75, true),
                             75) +
                   boldOff());
    const QString words2 = getWrapLine(getSpaces(16) + words + QStringLiteral(" Only"), 2, 75, true);
    if (!words2.trimmed().isEmpty()) out->printLine(boldOn() + alignLeft(words2, 75) + boldOff());
    const QString label = QStringLiteral("Payment Mode      ");
    // B and D print alike. A mode other than B, C, D or R gets no payment mode line, and the
    // receipt goes on with the amount.
    const bool bankMode = mode == QLatin1String("B") || mode == QLatin1String("D");
    if (mode == QLatin1String("C"))
        out->printLine(boldOn() + label + QStringLiteral("CASH") + boldOff());
    else if (bankMode)
        out->printLine(boldOn() + label + QStringLiteral("Through Bank") + boldOff());
    else if (mode == QLatin1String("R"))
        out->printLine(label + boldOn() + QStringLiteral("Through Credit Card") + boldOff());
    if (bankMode)
        out->printLine(boldOn() + getSpaces(18) + QStringLiteral("Chq: ") + alignLeft(chqno, 18) +
                       (dated ? QStringLiteral(" Date: ") + docDate(chqdt.date(), QStringLiteral("dd/MMM/yy"))
                              : QString()) +
                       boldOff());
    else if (mode == QLatin1String("R"))
        // A card prints by its last four digits and never with its expiry date.
        out->printLine(boldOn() + getSpaces(18) + QStringLiteral("Card No ") +
                       alignLeft(cardNumberToKeep(chqno.trimmed()), 18) + boldOff());
    // Bank and card payments both name the bank; cash does not.
    if (bankMode || mode == QLatin1String("R"))
        out->printLine(boldOn() + getSpaces(18) + QStringLiteral("BANK NAME: ") +
                       alignLeft(bank, 30).trimmed() + boldOff());
    AmountFormat f;
    f.decimals = 2;
    out->printLine(boldOn() + QStringLiteral("Amount Receipt   ") + alignLeft(getCurrSymbol(), 3) +
                   fmtAmount(amt, f) + QStringLiteral("/-") + boldOff());
    printTemplateLines(*out, headed("sfoot"));
    out->endReport();
    return Outcome{.done = true};
}

Outcome showPaymentReceipt(const QString &receiptNo)
{
    Outcome shown;
    // When no page can be built, the pointer is null and shown carries the refusal text back to
    // the caller.
    const auto pages = buildPaymentReceiptPage(receiptNo, shown);
    // The window function has to be set as well as the page built. Done is set only after the page
    // was handed over, so without a window the caller sees a receipt that was not shown.
    if (pages && reportWindows().showPages) {
        reportWindows().showPages(pages);
        shown.done = true;
    }
    return shown;
}

} // namespace drav
