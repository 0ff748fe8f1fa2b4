/*
 * Saves, loads, steps through and prints indents, which are kept as one head row in orderm and
 * their lines in ordertr, both under the transaction code kIndentTcText. A save checks rights and
 * required fields, then draws a number or updates the head, and writes all lines anew in one
 * transaction. Loading and printing each read the tables themselves, so a print shows what is
 * stored and not what a form holds. The last two functions serve the choice of a patient: one
 * reads an admission, the other supplies the query listing admitted patients.
 */
#include "hospital/indents/Indent.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/formstate/LineReportSender.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/rights/Rights.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "purchase/orders/PurchaseOrder.h"
#include "stock/TakeOver.h"

#include <QDateTime>

namespace drav {

namespace {

// orderm and ordertr are shared with other documents, so each query on indents has to carry this
// code beside the number.
const QString kIndentTcText = QString::fromLatin1(kIndentTc);
// Indents are the hospital side's sale orders: the sale kind of the rights table governs them.
constexpr int kSaleRightKind = 0;
// How many numbers taken by other documents of `orderm` a save passes over before giving up.
constexpr int kIndentNumberTries = 20;

// MAX over no rows still returns one row, holding NULL, which gives the empty string that
// followingNo takes as "no indent yet". The numbers are text, so the highest is also the latest
// only while prefix and width stay the same.
QString highestIndentNo(Connection &c)
{
    SqlResult q = c.run(QStringLiteral("SELECT MAX(billno) FROM orderm WHERE tc = ?"), {kIndentTcText});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

QString followingNo(const QString &highest)
{
    return highest.isEmpty() ? QStringLiteral("SO00000001") : nextCode(highest);
}

} // namespace

// A preview of the number: nothing is locked or reserved, and saveIndent draws its own. Two users
// may see the same number here and still save under different ones.
QString nextIndentNo(Connection *conn)
{
    return followingNo(highestIndentNo(connOrMain(conn)));
}

// An empty string means the action is allowed; anything else is the message to show. Editing has
// to pass a second test after the right itself, whether bills may be edited at all.
QString indentRightRefusal(IndentAction action, Connection *conn)
{
    const int right = action == IndentAction::Add ? 0 : action == IndentAction::Edit ? 1 : 4;
    if (!getTransRights(right, kSaleRightKind, conn)) return transRightRefusal();
    if (action == IndentAction::Edit && !isEditAllowed(connOrMain(conn)))
        return QStringLiteral("No Editing of bill is allwed");
    return {};
}

// A refusal comes back in the outcome with its message, and those found after the transaction has
// begun roll it back first. Everything that can be judged from the indent alone is checked before
// the transaction opens.
IndentSaveOutcome saveIndent(const Indent &indent, bool adding, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    IndentSaveOutcome out;
    const auto refuse = [&out](const QString &message) {
        out.refusal = message;
        return out;
    };
    if (const QString r = indentRightRefusal(adding ? IndentAction::Add : IndentAction::Edit, &c);
        !r.isEmpty())
        return refuse(r);
    if (indent.acode.trimmed().isEmpty()) return refuse(QStringLiteral("Please enter Indented By"));
    if (indent.patno.trimmed().isEmpty()) return refuse(QStringLiteral("Please enter IPD No"));
    // When adding, a number already in the indent is ignored; the real one is drawn under the lock
    // below.
    QString billno = adding ? QString() : indent.billno.trimmed();
    if (!adding && billno.isEmpty()) return refuse(QStringLiteral("Transaction No cannot be left blank"));

    Transaction tx(c);
    if (!adding)
        if (const std::optional<QString> taken =
                takenOverRefusal(c, TxCode::SaleOrder, billno, DocumentRoad::Edit)) {
            tx.rollback();
            return refuse(*taken);
        }
    if (adding) {
        // Two PCs adding at once wait here for each other, so each draws its own number.
        lockSeries(c, QStringLiteral("orderm`") + kIndentTcText);
        // The highest number is read only after the lock is held. Read earlier, two PCs could both
        // get the same highest number and draw the same next one.
        QString candidate = followingNo(highestIndentNo(c));
        // The highest number looks at indents only, while a candidate may belong to another
        // document in orderm. If the next two numbers are taken, the third is used.
        for (int i = 0; i < kIndentNumberTries && orderNoTaken(c, candidate); ++i)
            candidate = nextCode(candidate);
        // The loop ends either on a free number or after 20 steps, so the candidate must be tested
        // once more to tell which.
        if (orderNoTaken(c, candidate)) {
            tx.rollback();
            return refuse(QStringLiteral("New Sno generated ") + candidate +
                          QStringLiteral(" already exist in the Table."));
        }
        billno = candidate;
    }

    // An invalid date is passed on as a null date-time, both for the head and for each line.
    const QDateTime odate = indent.odate.isValid() ? QDateTime(indent.odate, QTime(0, 0)) : QDateTime();
    UpdateCollection head;
    addUpdCol(head, QStringLiteral("billno"), billno);
    addUpdCol(head, QStringLiteral("odate"), odate);
    addUpdCol(head, QStringLiteral("acode"), indent.acode.trimmed());
    addUpdCol(head, QStringLiteral("tc"), kIndentTcText);
    // An indent asks for quantities only, so the amounts here and the rate and amount of its lines
    // are written as zero.
    addUpdCol(head, QStringLiteral("amt"), 0.0);
    addUpdCol(head, QStringLiteral("ramt"), 0.0);
    addUpdCol(head, QStringLiteral("pbillno"), indent.refNo);
    addUpdCol(head, QStringLiteral("patno"), indent.patno.trimmed());
    addUpdCol(head, QStringLiteral("narr"), indent.narr);
    addUpdCol(head, QStringLiteral("PatNane"), indent.patName);
    if (adding) {
        // The condition leaves out a cancelled indent, with NULL counting as not cancelled. No row
        // updated therefore means there is nothing that may be edited, and this is known before
        // any line is deleted.
        writeTableRow(QStringLiteral("orderm"), WriteMode::Insert, head, {}, &c);
    } else if (writeTableRow(QStringLiteral("orderm"), WriteMode::Update, head,
                             {QStringLiteral("billno = ? AND tc = ? AND COALESCE(Indentcancel, 0) <> 1"),
                              {billno, kIndentTcText}},
                             &c) == 0) {
        // Cancelled or gone since it was loaded: its lines stay as they are.
        tx.rollback();
        return refuse(QStringLiteral("Indent ") + billno +
                      QStringLiteral(" is cancelled or no longer saved, so it can't be edit"));
    }

    // Lines are not compared with the stored ones: all are deleted and those of the indent
    // inserted, so removed, changed and new lines need no separate handling.
    c.execute(QStringLiteral("DELETE FROM ordertr WHERE billno = ? AND tc = ?"), {billno, kIndentTcText});
    for (const IndentLine &l : indent.lines) {
        if (l.icode.trimmed().isEmpty()) continue;
        UpdateCollection row;
        addUpdCol(row, QStringLiteral("billno"), billno);
        addUpdCol(row, QStringLiteral("icode"), l.icode);
        addUpdCol(row, QStringLiteral("odate"), odate);
        addUpdCol(row, QStringLiteral("amt"), 0.0);
        addUpdCol(row, QStringLiteral("rate"), 0.0);
        addUpdCol(row, QStringLiteral("qty"), l.qty);
        addUpdCol(row, QStringLiteral("RI"), QStringLiteral("I"));
        addUpdCol(row, QStringLiteral("tc"), kIndentTcText);
        addUpdCol(row, QStringLiteral("SNo"), l.sno);
        addUpdCol(row, QStringLiteral("acode"), indent.acode.trimmed());
        writeTableRow(QStringLiteral("ordertr"), WriteMode::Insert, row, {}, &c);
    }
    tx.commit();
    // Set only after the commit; the caller also learns the number drawn for a new indent here.
    out.saved = true;
    out.billno = billno;
    return out;
}

// Returns nothing for a blank number or one that is not an indent. A cancelled indent is returned
// with its flag set, and it is saveIndent that refuses to change it.
std::optional<Indent> loadIndent(const QString &billno, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString no = billno.trimmed();
    if (no.isEmpty()) return std::nullopt;
    Indent in;
    {
        // The block ends the head's result before the lines are queried on the same connection.
        // The outer join keeps an indent whose client is gone, with an empty name.
        SqlResult q =
            c.run(QStringLiteral("SELECT orderm.Indentcancel, orderm.PatNane, orderm.billno, orderm.odate, "
                                 "orderm.acode, orderm.pbillno, orderm.patno, orderm.narr, client.name "
                                 "FROM orderm LEFT OUTER JOIN client ON orderm.acode = client.code "
                                 "WHERE orderm.billno = ? AND orderm.tc = ?"),
                  {no, kIndentTcText});
        if (!q.next()) return std::nullopt;
        in.cancelled = toNumber(q.value(0)) == 1;
        in.patName = toText(q.value(1));
        in.billno = toText(q.value(2)).trimmed();
        in.odate = toDateTime(q.value(3)).date();
        in.acode = toText(q.value(4)).trimmed();
        in.refNo = toText(q.value(5));
        in.patno = toText(q.value(6)).trimmed();
        in.narr = toText(q.value(7));
        in.acodeName = toText(q.value(8));
    }
    SqlResult q =
        c.run(QStringLiteral("SELECT ordertr.SNo, ordertr.icode, ordertr.qty, item.name FROM ordertr "
                             "LEFT OUTER JOIN item ON ordertr.icode = item.code "
                             "WHERE ordertr.billno = ? AND ordertr.tc = ? ORDER BY ordertr.SNo"),
              {no, kIndentTcText});
    while (q.next())
        in.lines.push_back({int(toNumber(q.value(0))), toText(q.value(1)).trimmed(), toText(q.value(3)),
                            toNumber(q.value(2))});
    return in;
}

// Steps to the nearest indent number on either side; gaps in the numbering do not matter. With no
// number given, next leads to the first indent. Past either end the aggregate is NULL and the
// result is empty.
QString neighbourIndentNo(const QString &billno, bool next, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString no = billno.trimmed();
    // No number shown stands before every indent.
    if (no.isEmpty() && !next) return {};
    SqlResult q =
        no.isEmpty()
            ? c.run(QStringLiteral("SELECT MIN(billno) FROM orderm WHERE tc = ?"), {kIndentTcText})
            : c.run(next ? QStringLiteral("SELECT MIN(billno) FROM orderm WHERE billno > ? AND tc = ?")
                         : QStringLiteral("SELECT MAX(billno) FROM orderm WHERE billno < ? AND tc = ?"),
                    {no, kIndentTcText});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

// Builds the whole print as text lines. An indent without stored lines gives an empty list, which
// printIndent turns into its refusal, so no page with only a heading is printed.
QStringList indentPrintLines(const QString &billno, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString no = billno.trimmed();
    QStringList rows;
    double total = 0;
    {
        SqlResult q =
            c.run(QStringLiteral("SELECT ordertr.icode, ordertr.qty, item.name FROM ordertr "
                                 "LEFT OUTER JOIN item ON ordertr.icode = item.code "
                                 "WHERE ordertr.billno = ? AND ordertr.tc = ? ORDER BY ordertr.SNo"),
                  {no, kIndentTcText});
        int sno = 0;
        while (q.next()) {
            const double qty = toNumber(q.value(1));
            total += qty;
            // Widths of 4, 10, 40 and 10 with three blanks between them make 67 characters, the
            // length of the rules. The line number is counted afresh, so gaps in the stored SNo do
            // not show.
            rows << alignLeft(QString::number(++sno), 4) + QLatin1Char(' ') +
                        alignLeft(toText(q.value(0)).trimmed(), 10) + QLatin1Char(' ') +
                        alignLeft(toText(q.value(2)).trimmed(), 40) + QLatin1Char(' ') +
                        alignRight(plainNumber(qty), 10);
        }
    }
    if (rows.isEmpty()) return {};

    QDate date;
    QString by, forText, narr;
    {
        SqlResult q = c.run(QStringLiteral("SELECT orderm.odate, client.name, orderm.acode, orderm.PatNane, "
                                           "orderm.patno, orderm.narr FROM orderm "
                                           "LEFT OUTER JOIN client ON orderm.acode = client.code "
                                           "WHERE orderm.billno = ? AND orderm.tc = ?"),
                            {no, kIndentTcText});
        if (q.next()) {
            date = toDateTime(q.value(0)).date();
            by = toText(q.value(1)).trimmed() + QLatin1Char('(') + toText(q.value(2)).trimmed() +
                 QLatin1Char(')');
            forText = toText(q.value(3)).trimmed() + QLatin1Char('(') + toText(q.value(4)).trimmed() +
                      QLatin1Char(')');
            narr = toText(q.value(5));
        }
    }
    const QString on = printerCodes().boldOn;
    const QString off = printerCodes().boldOff;
    const QString rule(67, QLatin1Char('-'));
    QStringList out;
    out << on + alignCentre(QStringLiteral("Indent"), 60) + off;
    out << QString();
    out << on + QStringLiteral("Indent No.   ") + off + alignRight(no, 10) + getSpaces(23) +
               QStringLiteral("Date ") +
               (date.isValid() ? date.toString(QStringLiteral("dd/MMM/yyyy")) : QString());
    out << on + QStringLiteral("Indented By  ") + off + by;
    out << on + QStringLiteral("Indented For ") + off + forText;
    out << rule;
    out << alignLeft(QStringLiteral("S.No"), 4) + QLatin1Char(' ') + alignLeft(QStringLiteral("Item"), 10) +
               QLatin1Char(' ') + alignLeft(QStringLiteral("Name"), 40) + QLatin1Char(' ') +
               alignRight(QStringLiteral("Qty"), 10);
    out << rule;
    out << rows;
    out << rule;
    // The quantity column starts after 4 + 1 + 10 + 1 + 40 + 1 = 57 characters, which puts the
    // total right under it.
    out << getSpaces(57) + alignRight(plainNumber(total), 10);
    out << rule;
    if (!narr.trimmed().isEmpty()) out << narr;
    return out;
}

Outcome printIndent(const QString &billno, bool preview, Connection *conn)
{
    const QStringList lines = indentPrintLines(billno, conn);
    if (lines.isEmpty()) return Outcome::refused(QStringLiteral("Sorry No data found"));
    sendLineReport(preview, lines);
    return Outcome{true};
}

IpdAdmission readIpdAdmission(Connection &hosp, const QString &patno)
{
    IpdAdmission a;
    SqlResult q = hosp.run(QStringLiteral("SELECT bills.pcode, bills.locked, bills.discharge, patient.name "
                                          "FROM bills LEFT OUTER JOIN patient ON patient.code = bills.pcode "
                                          "WHERE bills.patno = ?"),
                           {patno.trimmed()});
    // No admission under this number leaves found unset, which the caller must check before using
    // the other fields.
    if (!q.next()) return a;
    a.found = true;
    a.pcode = toText(q.value(0)).trimmed();
    a.lockedBy = toText(q.value(1)).trimmed();
    // Only "N", in either case, counts as still admitted; any other value, a blank one included,
    // is taken as discharged.
    a.discharged = toText(q.value(2)).trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
    a.patientName = toText(q.value(3)).trimmed();
    // Without a patient name, the patient code stands in so that there is something to show.
    if (a.patientName.isEmpty()) a.patientName = a.pcode;
    return a;
}

QString admittedPatientsQuery()
{
    // The panel's name comes from a subquery with MAX, so a bill gives one row even if its panel
    // code occurs more than once in panel; a join would repeat the bill.
    return QStringLiteral("SELECT bills.patno AS Patno, bills.pcode AS Pcode, patient.name AS Name, "
                          "(SELECT MAX(panel.name) FROM panel WHERE panel.code = bills.panel) AS Panel, "
                          "bills.admission AS admission, bills.consinch AS CONSinch, bills.locked AS locked "
                          "FROM bills LEFT OUTER JOIN patient ON patient.code = bills.pcode "
                          "WHERE bills.discharge = 'N' AND bills.typ = 'I'");
}

} // namespace drav
