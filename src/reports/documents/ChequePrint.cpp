/*
 * Turns a voucher's debit line and a bank's stored element layout into positioned texts on a
 * cheque page. For printing, data flows from readCheque through chequePlan, which applies the
 * chosen marks, and fitChequeWords, which checks the room, to chequePage. The fitting belongs
 * before chequePage because it can shrink the words or refuse the print. The preview takes a
 * shorter path through chequePreview, without margins, options or fonts. loadChequeLayout and
 * saveChequeLayout edit the same BankSetting rows, and the element code ties a row to its meaning
 * throughout.
 */
#include "reports/documents/ChequePrint.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/rights/Rights.h"
#include "reports/documents/DocumentOutput.h"

#include <algorithm>
#include <optional>

namespace drav {

namespace {

// An invalid date comes back from docDate as an empty string, so a cheque without a date gets a
// blank there.
QString chequeDate(const QDate &date)
{
    return docDate(date, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The two halves are independent: without a debit line hasDebit stays false and amount, date and
// payee keep their defaults, but the layout is still read. loadChequeLayout relies on that.
ChequeData readCheque(const QString &bankCode, const QString &vcode)
{
    ChequeData data;
    const Recordset debit = openRecordset(
        QStringLiteral("select amt, vdate, acode from accounts where vcode = ? and drcr = 'D'"), {vcode});
    if (!debit.isEmpty()) {
        data.hasDebit = true;
        data.amount = toNumber(debit.value(QStringLiteral("amt")));
        data.date = toDateTime(debit.value(QStringLiteral("vdate"))).date();
        const QString account = toText(debit.value(QStringLiteral("acode")));
        const QString prefix =
            lookupValue(QStringLiteral("code"), account, QStringLiteral("client"), QStringLiteral("pre"))
                .trimmed();
        const QString name = getCodeField(account, QStringLiteral("client"), QStringLiteral("name"));
        // The blank is added even when the prefix is empty, so the payee then starts with a space.
        // Code that tests for a missing payee has to trim first, as fitChequeWords does.
        data.payee = (prefix.isEmpty() ? QString() : prefix) + QLatin1Char(' ') + name;
    }
    // The order matters to chequePlan: it must meet the A/c payee row (4) before the crossing
    // lines (5 and 6) that borrow its place, and it hands fonts on from row to row.
    const Recordset rows = openRecordset(
        QStringLiteral("select * from BankSetting where bcode = ? order by codevalue"), {bankCode});
    for (int r = 0; r < rows.recordCount(); ++r) {
        auto cell = [&](const char *name) { return rows.valueAt(r, rows.fieldIndex(QLatin1String(name))); };
        ChequeLayoutRow row;
        row.code = int(toNumber(toText(cell("codeValue")).trimmed()));
        row.name = toText(cell("Name"));
        row.top = int(toNumber(cell("frmtop")));
        row.left = int(toNumber(cell("frmleft")));
        row.height = int(toNumber(cell("frmheight")));
        row.width = int(toNumber(cell("frmwidth")));
        row.font = toText(cell("frmfont")).trimmed();
        row.size = int(toNumber(cell("frmsize")));
        row.bold = isYes(toText(cell("frmbold")));
        // The margins are stored again on each row of the bank, so each row carries its own copy
        // and chequePlan needs no separate page record.
        row.pageTop = int(toNumber(cell("ptop")));
        row.pageLeft = int(toNumber(cell("pleft")));
        data.layout << row;
    }
    return data;
}

QList<ChequeLayoutRow> defaultChequeLayout()
{
    const QString underline = QString(22, QLatin1Char('_'));
    const QStringList names = {QStringLiteral("Name"),
                               QStringLiteral("Date"),
                               QStringLiteral("Amount"),
                               QStringLiteral("Amount in words"),
                               QStringLiteral("a/c Payee"),
                               underline,
                               underline,
                               QStringLiteral("Not Over Rupees"),
                               QStringLiteral("new label1"),
                               QStringLiteral("new label 2")};
    QList<ChequeLayoutRow> rows;
    // The list index equals the element code, which loadChequeLayout depends on when it replaces
    // rows by code. Reordering the names would change what each code stands for.
    for (int code = 0; code < names.size(); ++code) {
        ChequeLayoutRow row;
        row.code = code;
        row.name = names.at(code);
        // Elements are stacked 360 twips apart: code 0 starts at 240, code 4 at 240 + 1440 = 1680
        // and code 9 at 3480. With a height of 300 they do not overlap.
        row.top = 240 + code * 360;
        row.left = 240;
        row.width = 3000;
        row.height = 300;
        row.size = 10;
        rows << row;
    }
    return rows;
}

// Starts from the full default list and overwrites the entries the bank has rows for, so the
// result has ten rows in code order whatever is stored.
QList<ChequeLayoutRow> loadChequeLayout(const QString &bankCode)
{
    QList<ChequeLayoutRow> rows = defaultChequeLayout();
    bool seen[10] = {};
    // Just the layout part of the read is used here; the empty voucher code is there because
    // readCheque asks for one.
    for (const ChequeLayoutRow &row : readCheque(bankCode, QString()).layout) {
        // The range test also protects the two array accesses below. When a code is stored twice,
        // the first row in codevalue order wins and later ones are passed over.
        if (row.code < 0 || row.code > 9 || seen[row.code]) continue;
        seen[row.code] = true;
        rows[row.code] = row;
    }
    return rows;
}

// The checks run in the order right, bank, margins, rows, and the first that fails throws. All of
// them stand before the transaction, so a refusal leaves the stored layout as it was.
void saveChequeLayout(const QString &bankCode, const QList<ChequeLayoutRow> &rows, int pageTop, int pageLeft)
{
    if (!isManager(app().userLevel))
        throw AppError(ErrGeneral, QStringLiteral("You are not allowed to change the cheque layout."));
    const QString bank = bankCode.trimmed();
    // The code must belong to a client row in the BANK group. The trimmed code is used for this
    // test, the delete and the inserts alike, so that they address the same bank.
    if (bank.isEmpty() ||
        openRecordset(QStringLiteral("select code from client where code = ? and sgrp = 'BANK'"), {bank})
            .isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("Choose the bank account the cheque layout is for."));
    if (pageTop < 0 || pageLeft < 0)
        throw AppError(ErrGeneral, QStringLiteral("The margins cannot be negative."));
    for (const ChequeLayoutRow &row : rows)
        if (row.top < 0 || row.left < 0 || row.width < 0 || row.height < 0 || row.size < 0)
            throw AppError(ErrGeneral,
                           row.name.trimmed() + QStringLiteral(": places and sizes cannot be negative."));
    Connection &conn = mainConn();
    Transaction tx(conn);
    // The old rows go first because the new ones are plain inserts; without the delete, each save
    // would add a second set. Both share one transaction, committed after the last insert.
    conn.execute(QStringLiteral("delete from BankSetting where bcode = ?"), {bank});
    for (const ChequeLayoutRow &row : rows) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("Bcode"), bank);
        addUpdCol(cols, QStringLiteral("codeValue"), row.code);
        addUpdCol(cols, QStringLiteral("Name"), row.name);
        addUpdCol(cols, QStringLiteral("frmtop"), row.top);
        addUpdCol(cols, QStringLiteral("frmheight"), row.height);
        addUpdCol(cols, QStringLiteral("frmleft"), row.left);
        addUpdCol(cols, QStringLiteral("frmwidth"), row.width);
        addUpdCol(cols, QStringLiteral("frmfont"), row.font.trimmed());
        addUpdCol(cols, QStringLiteral("frmsize"), row.size);
        // Stored as a word, which readCheque turns back into a flag through isYes.
        addUpdCol(cols, QStringLiteral("frmbold"),
                  row.bold ? QStringLiteral("True") : QStringLiteral("False"));
        // The margins come from the parameters, and the pageTop and pageLeft held in the rows are
        // ignored, so all rows of a bank end up with the same pair.
        addUpdCol(cols, QStringLiteral("ptop"), pageTop);
        addUpdCol(cols, QStringLiteral("pleft"), pageLeft);
        // The connection is passed on so that the insert runs on the one the transaction was
        // opened on.
        writeTableRow(QStringLiteral("BankSetting"), WriteMode::Insert, cols, {}, &conn);
    }
    tx.commit();
}

QString chequeFigures(double amount)
{
    // No width: a width would drop the grouping and then the paise of a large amount, while the words say
    // them.
    return docAmount(amount, 0).trimmed();
}

QString chequeNotOver(double amount)
{
    // One is added to the exact amount, paise included: a cheque for 1250.50 names 1251.50.
    return plainNumber(amount + 1);
}

// Walks the layout once and carries two things from row to row: the place of the A/c payee element
// and the font last in force. A row whose mark is not chosen is left out by "continue", which also
// skips the font update at the end of the loop.
QList<ChequeText> chequePlan(const ChequeData &data, const ChequeOptions &options)
{
    QList<ChequeText> out;
    // An A/c payee cheque is crossed as well, even if the crossed option itself is off.
    const bool crossing = options.acPayee || options.crossed;
    int refLeft = 0, refTop = 0, refHeight = 0;
    QString font;
    int size = 0;
    bool bold = false;
    for (const ChequeLayoutRow &row : data.layout) {
        // The place is noted before the switch can drop the row, because a cheque that is crossed
        // without the A/c payee mark still draws its lines around that place.
        if (row.code == 4) {
            refLeft = row.left;
            refTop = row.top;
            refHeight = row.height;
        }
        ChequeText t;
        t.code = row.code;
        t.left = row.pageLeft + row.left;
        t.top = row.pageTop + row.top;
        // The leaf starts at the page's left margin, so its right edge moves with it: a margin of
        // 720 gives 720 + 11520 = 12240. fitChequeWords measures against this edge.
        t.leafRight = row.pageLeft + kChequeLeafWidth;
        switch (row.code) {
        case 0:
            t.text = data.payee;
            break;
        case 1:
            t.text = chequeDate(data.date);
            break;
        case 2:
            t.text = chequeFigures(data.amount);
            break;
        case 3:
            t.text = wordsOf(data.amount) + QStringLiteral(" Only");
            break;
        case 4:
            if (!options.acPayee) continue;
            t.text = row.name.trimmed();
            break;
        case 5:
        case 6:
            if (!crossing) continue;
            t.text = row.name.trimmed();
            t.left = row.pageLeft + refLeft;
            t.top = row.pageTop + refTop + (row.code == 5 ? refHeight - 100 : -refHeight);
            break;
        case 7:
            if (!options.notHighValue) continue;
            t.text = row.name.trimmed() + QStringLiteral("  ") + chequeNotOver(data.amount) +
                     QStringLiteral(" /-");
            // On a crossed cheque the "not over" text lines up with the left edge of the A/c payee
            // mark, but it keeps its own top.
            if (crossing) t.left = row.pageLeft + refLeft;
            break;
        case 8:
        case 9:
            t.text = row.name;
            break;
        default:
            continue;
        }
        // The crossing lines keep the font the element before them left.
        if (row.code != 5 && row.code != 6) {
            // An empty font name inherits the previous one, while size and bold are always
            // replaced, so a size of 0 is passed on as "none given". If the A/c payee row was
            // dropped, the crossing lines take over what the row before it left.
            if (!row.font.isEmpty()) font = row.font;
            size = row.size;
            bold = row.bold;
        }
        t.font = font;
        t.size = size;
        t.bold = bold;
        out << t;
    }
    return out;
}

namespace {

// What a text of the cheque is, as its refusal names it.
QString chequeFieldName(const ChequeText &t)
{
    switch (t.code) {
    case 0:
        return QStringLiteral("The payee's name");
    case 1:
        return QStringLiteral("The date");
    case 2:
        return QStringLiteral("The amount in figures");
    case 3:
        return QStringLiteral("The amount in words");
    case 4:
        return QStringLiteral("The A/c Payee mark");
    case 5:
    case 6:
        return QStringLiteral("The crossing line");
    case 7:
        return QStringLiteral("The \"not over\" amount");
    // Reached for the free texts 8 and 9, which have no fixed meaning and are named by what they
    // say.
    default:
        return QStringLiteral("The text \"%1\"").arg(t.text.trimmed());
    }
}

// How far down a text's line reaches below its top, in twips: the page's label height at the least.
int chequeLineHeight(int points)
{
    // A point is 20 twips, so 24 per point leaves a fifth extra for the line: 10 points give 240,
    // raised to 300, and 13 points give 312.
    return std::max(300, points * 24);
}

} // namespace

Result<QList<ChequeText>> fitChequeWords(QList<ChequeText> plan, const ChequeData &data,
                                         const ChequeTextWidth &width, const QSizeF &paper)
{
    const auto inches = [](double twips) { return QString::number(twips / 1440.0, 'f', 2); };
    // A size with a zero or negative side counts as no paper, which is also what the default
    // argument gives; then the leaf's edge alone sets the limit and the length check is skipped.
    const bool onPaper = !paper.isEmpty();
    for (ChequeText &t : plan) {
        // A leaf placed past the paper's edge is cut there: the room ends where the first of them ends.
        const bool paperFirst = onPaper && paper.width() < t.leafRight;
        const int right = paperFirst ? int(paper.width()) : t.leafRight;
        const int room = right - t.left;
        const QString edge = paperFirst ? QStringLiteral("paper") : QStringLiteral("leaf");
        // A size of 0 means the printer's own, so the measuring must use that size to match what
        // is printed.
        const int laid = t.size > 0 ? t.size : kChequePrinterPoints;
        if (onPaper && t.top + chequeLineHeight(laid) > paper.height())
            return Result<QList<ChequeText>>::failure(
                QStringLiteral(
                    "%1 of the cheque for %2 does not fit on the paper: it begins %3 inches down, "
                    "and the paper is %4 inches long. Nothing was printed: place it higher or make "
                    "the page margin smaller in the cheque layout.")
                    .arg(chequeFieldName(t), chequeFigures(data.amount), inches(t.top),
                         inches(paper.height())));
        // Texts other than the words are never shrunk: they fit at their size or the whole print
        // is refused. Blank ones have no width worth measuring.
        if (t.code != 3) {
            if (t.text.trimmed().isEmpty()) continue;
            const int takes = width(t.text, t.font, laid, t.bold);
            if (takes <= room) continue;
            return Result<QList<ChequeText>>::failure(
                QStringLiteral(
                    "%1 of the cheque for %2 does not fit on one line: at %3 points it takes %4 "
                    "inches, and the cheque leaves %5 inches from where it begins to the edge of the "
                    "%6. Nothing was printed: place it further left, give it a narrower font or "
                    "make the page margin smaller in the cheque layout.")
                    .arg(chequeFieldName(t), chequeFigures(data.amount))
                    .arg(laid)
                    .arg(inches(takes), inches(std::max(0, room)), edge));
        }
        // A size the layout chose below the floor is kept where it fits: the floor only bounds the shrinking.
        std::optional<int> fitted;
        // Tries whole sizes downwards and stops at the first that fits, which is the largest. A
        // size of 9 tries 9, 8 and 7; a size of 5 tries just 5.
        for (int points = laid; points >= std::min(laid, kChequeWordsFloor) && !fitted; --points)
            if (width(t.text, t.font, points, t.bold) <= room) fitted = points;
        if (!fitted)
            return Result<QList<ChequeText>>::failure(
                QStringLiteral("The amount in words of the cheque for %1 does not fit on one line: at %2 "
                               "points it takes %3 inches, and the cheque leaves %4 inches from where the "
                               "words begin to the edge of the %5. Nothing was printed: place the amount "
                               "in words further left or give it a narrower font in the cheque layout.")
                    .arg(chequeFigures(data.amount))
                    .arg(std::min(laid, kChequeWordsFloor))
                    .arg(inches(width(t.text, t.font, std::min(laid, kChequeWordsFloor), t.bold)),
                         inches(std::max(0, room)), edge));
        // The fitted size is written back even when nothing shrank, so words without a size of
        // their own leave here with an explicit one.
        t.size = *fitted;
    }
    return plan;
}

// Shows the marks whatever the options, with the crossing lines at their own stored places.
// Margins are not added and font, size and bold stay at their defaults, so positions here differ
// from those of chequePlan.
QList<ChequeText> chequePreview(const ChequeData &data)
{
    QList<ChequeText> out;
    for (const ChequeLayoutRow &row : data.layout) {
        ChequeText t;
        t.code = row.code;
        t.left = row.left;
        t.top = row.top;
        switch (row.code) {
        case 0:
            t.text = data.payee;
            break;
        case 1:
            t.text = chequeDate(data.date);
            break;
        case 2:
            t.text = plainNumber(data.amount);
            break;
        case 3:
            t.text = wordsOf(data.amount) + QStringLiteral(" Only /-");
            break;
        case 4:
        case 5:
        case 6:
        case 8:
        case 9:
            t.text = row.name;
            break;
        case 7:
            t.text = row.name + QLatin1Char(' ') + chequeNotOver(data.amount);
            break;
        default:
            continue;
        }
        out << t;
    }
    return out;
}

// Copies the texts one to one into labels. Rows were already filtered and fitted, so nothing is
// dropped or measured here.
Page chequePage(const QList<ChequeText> &texts)
{
    Page page;
    page.caption = QStringLiteral("Cheque");
    for (const ChequeText &t : texts) {
        PageLabel label;
        label.text = t.text;
        label.left = t.left;
        label.top = t.top;
        // One line however long: the words are never wrapped.
        label.width = qMax(1440, 16 * 1440 - t.left);
        label.height = 300;
        label.bold = t.bold;
        label.fontName = t.font;
        label.fontSize = t.size;
        page.labels << label;
    }
    return page;
}

} // namespace drav
