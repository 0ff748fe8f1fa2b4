/*
 * Prints saved vouchers and debit or credit notes from the accounts table as text 75 characters
 * wide. Each printer reads its page layout and rows, opens a document, writes the layout's heads,
 * the body and the feet, and then ends the report. A voucher body comes from one sorted recordset
 * that is walked once: the debit pass hands the row where it stopped to the credit pass. The two
 * document functions at the level above only choose between printing and preview from the layout's
 * print type and pass the work on.
 */
#include "reports/documents/VoucherPrint.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/format/TextProcs.h"
#include "core/numbering/TxCode.h"
#include "reports/documents/DocumentOutput.h"

namespace drav {

namespace {

QString rule(QChar c = QLatin1Char('_'))
{
    return repeatStr(QString(c), 75);
}

// Each line of a narration wrapped at word breaks; blank lines give no piece.
QStringList wrappedLines(const QString &text, int width)
{
    QStringList out;
    // Text that is blank after trimming gives an empty list, so callers loop over the result
    // without a check and print nothing.
    if (text.trimmed().isEmpty()) return out;
    const int lines = lineCount(text);
    // Line and piece numbers both start at 1. The piece count and the piece itself must be asked
    // for with the same width and flag, or the loop would stop short or run past the last piece.
    for (int i = 1; i <= lines; ++i) {
        const QString line = getTextLine(text, i);
        if (line.trimmed().isEmpty()) continue;
        const int pieces = wrapLineCount(int(line.size()), width, line, true);
        for (int k = 1; k <= pieces; ++k)
            out << getWrapLine(line, k, width, true);
    }
    return out;
}

// What one list printed: its total and the row after its last line, where the next list starts.
struct PrintedSide {
    double total = 0;
    int end = 0;
};

// One list of the voucher (debit or credit) from row `from`: its lines and its total.
PrintedSide printSide(LineReport &out, const Recordset &rows, int from, const QString &side)
{
    // Prints rows while their drcr equals side and stops at the first other one, so it relies on
    // the rows being sorted by side. With rows D, D, C the debit call from row 0 returns end 2,
    // and the credit call starts there. When the first row already belongs to the other side,
    // nothing is printed and the total is 0.
    double total = 0;
    int row = from;
    const QString bar = alignLeft(QStringLiteral("|"), 12);
    for (; row < rows.recordCount(); ++row) {
        auto value = [&](const char *name) {
            return rows.valueAt(row, rows.fieldIndex(QLatin1String(name)));
        };
        if (toText(value("drcr")) != side) break;
        const double amt = toNumber(value("amt"));
        total += amt;
        const QString name =
            getCodeField(toText(value("acode")), QStringLiteral("client"), QStringLiteral("name"));
        // The columns add up to the page width: 5 + 45 for the name, 12 for the bar and 13 for the
        // amount make 75. The reference and narration lines below end after the bar, as only this
        // line carries an amount.
        out.printLine(alignLeft(QStringLiteral(" "), 5) + alignLeft(name, 45) + bar +
                      alignLeft(docAmount(amt, 13), 13));
        const QString refno = toText(value("refno"));
        if (!refno.trimmed().isEmpty())
            out.printLine(alignLeft(QStringLiteral(" "), 10) +
                          alignLeft(QStringLiteral("BillNos :") + refno, 40) + bar);
        for (const QString &piece : wrappedLines(toText(value("narr")), 45))
            out.printLine(alignLeft(QStringLiteral(" "), 5) + alignLeft(piece, 45) + bar);
    }
    return {total, row};
}

// Uses the same 50, 12 and 13 character columns as the detail lines, so the total stands under the
// amounts.
void printTotal(LineReport &out, double total)
{
    out.printLine(rule());
    out.printLine(alignLeft(QStringLiteral("         Total "), 50) + alignLeft(QStringLiteral("|"), 12) +
                  alignLeft(docAmount(total, 13), 13));
    out.printLine(rule());
}

} // namespace

Outcome printVoucher(const QString &vcode, bool preview, const QString &layoutCode)
{
    // Layout and rows are both checked before a document is opened, so a refusal leaves no started
    // report behind.
    const PrintLayout layout = readPrintLayout(layoutCode);
    if (!layout.found) {
        return Outcome::refused(noLayoutMessage());
    }
    // The debit rows before the credit rows, each group by ledger.
    const Recordset rows = openRecordset(
        QStringLiteral("select * from accounts where vcode = ? order by drcr desc, acode"), {vcode});
    if (rows.isEmpty()) {
        return Outcome::refused(noDataMessage());
    }
    auto out = openDocument(preview, layout.top, layout.pageLen);
    if (!out->startReport()) return {};
    printTemplateLines(*out, layout.heads);
    out->printLine(rule());
    // Row 0 exists here because an empty recordset was refused above. Its date stands for the
    // whole voucher.
    const QString date =
        docDate(toDateTime(rows.valueAt(0, rows.fieldIndex(QStringLiteral("vdate")))).date());
    // 0 prints number and date, 1 prints the date alone, and any other value prints neither.
    if (layout.hideVoucher == 0)
        out->printLine(alignLeft(QStringLiteral("Voucher No : "), 13) + boldOn() + alignLeft(vcode, 27) +
                       boldOff() + alignLeft(QStringLiteral("Dated : "), 8) + alignLeft(date, 22));
    else if (layout.hideVoucher == 1)
        out->printLine(alignLeft(QStringLiteral("Dated : "), 8) + alignLeft(date, 22));
    out->printLine(rule());
    out->printLine(alignLeft(QStringLiteral("               Particulrs :"), 50) +
                   alignLeft(QStringLiteral("|"), 12) + alignLeft(QStringLiteral("Amount"), 13));
    out->printLine(alignLeft(QStringLiteral("Debit:"), 50) + alignLeft(QStringLiteral("|"), 12));
    // The debit list must be printed first: its end row is the start of the credit list, and its
    // total is the amount put into words further down.
    const PrintedSide debits = printSide(*out, rows, 0, QStringLiteral("D"));
    const double debit = debits.total;
    printTotal(*out, debit);
    out->printLine(alignLeft(QStringLiteral("Credit:  "), 50) + alignLeft(QStringLiteral("|"), 12));
    const double credit = printSide(*out, rows, debits.end, QStringLiteral("C")).total;
    printTotal(*out, credit);
    const QString words = getCurrName() + QStringLiteral(": ") + wordsOf(debit) + QStringLiteral(" only /-");
    out->printLine(getWrapLine(words, 1, 75, true));
    // The second piece is printed only when it has text, so a short amount leaves no blank line
    // before the feet.
    const QString second = getWrapLine(words, 2, 75, true);
    if (!second.trimmed().isEmpty()) out->printLine(second);
    printTemplateLines(*out, layout.foots);
    out->endReport();
    return Outcome{.done = true};
}

Outcome printVoucherDocument(const QString &vcode, bool preview)
{
    // The layout is read here just for its print type; printVoucher reads it again for the page.
    // "D" keeps the caller's preview choice, "W" forces the preview, and any other type is
    // refused.
    const PrintLayout layout = readPrintLayout(QStringLiteral("PP"));
    if (layout.printType == QLatin1String("D")) return printVoucher(vcode, preview, QStringLiteral("PP"));
    if (layout.printType == QLatin1String("W")) return printVoucher(vcode, true, QStringLiteral("PP"));
    return Outcome::refused(noLayoutMessage());
}

Outcome printDrCrNote(const QString &number, const QString &tc, bool preview)
{
    const PrintLayout layout = readPrintLayout(tc);
    // The code decides the side once; the query, the title and the wording all follow it. Any code
    // other than a debit note is handled as a credit.
    const bool debit = txCodeOf(tc) == TxCode::DebitNote;
    const QString side = debit ? QStringLiteral("D") : QStringLiteral("C");
    const Recordset rows = openRecordset(
        QStringLiteral(
            "select * from accounts where billno = ? and tc = ? and drcr = ? order by acode, billno"),
        {number, tc, side});
    if (rows.isEmpty()) {
        return Outcome::refused(noDataMessage());
    }
    double total = 0;
    QDate date;
    QString party, narration, refs;
    // Amounts and references are gathered over all rows, while date, party and narration are
    // overwritten on each pass and so come from the last row in acode order.
    for (int r = 0; r < rows.recordCount(); ++r) {
        auto value = [&](const char *name) { return rows.valueAt(r, rows.fieldIndex(QLatin1String(name))); };
        total += toNumber(value("amt"));
        date = toDateTime(value("vdate")).date();
        party = toText(value("acode"));
        narration = toText(value("narr"));
        const QString ref = toText(value("refno")).trimmed();
        // While the list is still blank the next reference replaces it, which avoids a leading
        // comma: "12" and then "15" give "12, 15".
        refs = refs.trimmed().isEmpty() ? ref : refs + QStringLiteral(", ") + ref;
    }
    const Recordset client = openRecordset(
        QStringLiteral("select code, name, addr1, addr2, addr3 from client where code = ?"), {party});
    // A party without a client row gives empty texts: the name line is still printed, with a blank
    // name, and the address lines are skipped.
    auto clientText = [&](const char *name) {
        return client.isEmpty() ? QString() : client.text(QLatin1String(name));
    };

    auto out = openDocument(preview, layout.top, layout.pageLen);
    if (!out->startReport()) return {};
    const PrinterCodes &codes = printerCodes();
    printTemplateLines(*out, layout.heads);
    out->printLine(rule(QLatin1Char('-')));
    const QString title = debit ? QStringLiteral("Debit Note No.") : QStringLiteral("Credit Note No.");
    out->printLine(alignLeft(title, 14) + QLatin1Char(' ') + codes.boldOn + codes.wideOn +
                   alignLeft(number, 10) + QLatin1Char(' ') + codes.wideOff + codes.boldOff +
                   alignLeft(QStringLiteral("Dated : "), 8) + alignLeft(docDate(date), 22));
    out->printLine(rule(QLatin1Char('-')));
    out->printLine(alignLeft(QStringLiteral(" M/s "), 10) + codes.boldOn + alignLeft(clientText("name"), 45) +
                   codes.boldOff);
    for (const char *col : {"addr1", "addr2", "addr3"}) {
        const QString line = clientText(col);
        if (!line.trimmed().isEmpty()) out->printLine(alignLeft(line, 75));
    }
    out->printLine(repeatStr(QStringLiteral(" "), 75));
    out->printLine(QStringLiteral("We have adviced having ") +
                   (debit ? QStringLiteral("Debited") : QStringLiteral("Credited")) +
                   QStringLiteral(" your account with ") + currencyDot() + QStringLiteral("  ") +
                   docAmount(total, 12));
    out->printLine(QStringLiteral(" with details as under "));
    out->printLine(rule(QLatin1Char('-')));
    out->printLine(alignLeft(QStringLiteral("|Particulars"), 74) + QLatin1Char('|'));
    out->printLine(rule(QLatin1Char('-')));
    // One bar, 73 characters and one bar fill the 75 columns, so text for the box has to be
    // wrapped at 73 beforehand.
    auto boxRow = [&](const QString &piece) {
        out->printLine(QLatin1Char('|') + alignLeft(piece, 73) + QLatin1Char('|'));
    };
    if (!refs.trimmed().isEmpty())
        for (const QString &piece : wrappedLines(QStringLiteral(" on account of refrence no. ") + refs, 73))
            boxRow(piece);
    out->printLine(alignLeft(QStringLiteral("|"), 74) + QLatin1Char('|'));
    for (const QString &piece : wrappedLines(narration, 73))
        boxRow(piece);
    out->printLine(rule(QLatin1Char('-')));
    // 1 + 20 + 5 + 33 + 1 puts 60 characters before the amount; 14 for the amount and the closing
    // bar make 75. The bold codes are printer controls and are left out of this count.
    out->printLine(QLatin1Char('|') + getSpaces(20) + QStringLiteral("Total") + getSpaces(33) +
                   QLatin1Char('|') + codes.boldOn + docAmount(total, 14) + codes.boldOff + QLatin1Char('|'));
    out->printLine(rule(QLatin1Char('-')));
    // A zero or negative total gets no line in words.
    if (total > 0)
        out->printLine(codes.boldOn + currencyDot() + QStringLiteral("  ") + codes.condOn + wordsOf(total) +
                       QStringLiteral(" Only ") + codes.condOff + codes.boldOff);
    printTemplateLines(*out, layout.foots);
    out->endReport();
    return Outcome{.done = true};
}

Outcome printCreditNoteDocument(const QString &number, const QString &tc, bool preview)
{
    // Print type "W" shows the note on the page window rather than an empty window.
    const QString type =
        lookupValue(QStringLiteral("code"), tc, QStringLiteral("pageset"), QStringLiteral("currptype"));
    return printDrCrNote(number, tc, type == QLatin1String("W") ? true : preview);
}

} // namespace drav
