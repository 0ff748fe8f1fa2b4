/*
 * Turns text typed into a patient field into a hospital patient record, fills letter templates
 * from such a record, and works out what bills and registrations still owe. A lookup goes through
 * prefix, card number, patient code and then the installed search window, and the code it ends
 * with is read once more from the patient table. The window is reached through one process-wide
 * opener, which has to be installed before a lookup can fall back on it. One table of payment
 * types decides which payments count as receipts, refunds, credit notes or debit notes, and the
 * registration balance is built on it. Apart from that opener nothing is kept between calls: each
 * function reads the connection it is given.
 */
#include "billing/hospital/PatientInfo.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/wiring/Doors.h"

#include <utility>

namespace drav {

namespace {

// The opener lives inside the function so that it is constructed on first use, even if that
// happens while other static objects are still being initialised. It starts out empty, so callers
// test it before calling it.
PatientSearchOpener &searchOpener()
{
    static PatientSearchOpener o;
    return o;
}

// The value of the only row a statement returns; empty when it returns none or several.
QString onlyValue(Connection &conn, const QString &sql, const QVariantList &params)
{
    // Two rows mean the number is ambiguous, and answering with either could open the wrong
    // patient's record. The value is taken before the second next(), because that call moves the
    // result off the first row.
    SqlResult q = conn.run(sql, params);
    if (!q.next()) return {};
    const QString v = toText(q.value(0));
    return q.next() ? QString() : v;
}

// Matches without regard to case because the caller's prefix is already in upper case while the
// text is as typed: "r:1205" with prefix "R:" gives "1205".
QString withoutPrefix(QString text, const QString &prefix)
{
    return text.remove(prefix, Qt::CaseInsensitive);
}

// One row of the type table: a category, a sub-kind and the comma-separated codes they stand for.
// A row with sub-kind -1 answers for the sub-kinds of its category that have no row of their own.
struct TypeList {
    int category;
    int subKind; // -1: any other
    const char *codes;
};

// The hospital's receipt types by category and sub-kind.
const TypeList kTypeLists[] = {
    {0, 0, "PA,FI,AD,FS,BD,PV,AO"},
    {0, 1, "FS,FI"},
    {0, 2, "PA,AD,BD"},
    {0, 3, "BD"},
    {0, 4, "PA,AD"},
    {0, 5, "PV"},
    {0, 11, "AO"},
    {0, -1, ""},
    {1, 15, "RF"},
    {1, 16, "RX"},
    {1, 19, "RR"},
    {1, -1, "RF,RX,RR"},
    {2, 6, "CA"},
    {2, 7, "PD"},
    {2, 8, "CT"},
    {2, 9, "BK,BO"},
    {2, 10, "CR"},
    {2, 13, "BO"},
    {2, 17, "CX"},
    {2, 18, "CN"},
    {2, -1, "CR,BK,CA,PD,CT,BO,CX,CN"},
    {3, 12, "DK"},
    {3, 14, "CB"},
    {3, 20, "DR"},
    {3, -1, "DB,DK,CB,DR,DT"},
    {5, -1, "PA,FI,AD,FS,BD,PV,AO,CR,BK,CA,PD,CT,BO,CX,CN,RF,RX,DB,DK,CB,DR,DT,RR"},
};

// An unset date therefore prints as 30 December 1899 in a letter, not as a blank.
QString letterDate(const QDateTime &d)
{
    // A date never set is the zero date of the stored format.
    return (d.isValid() ? d : QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        .toString(QStringLiteral("dd/MMM/yyyy"));
}

// A zero amount is printed instead of being left blank, and trimming drops any padding that would
// show up inside a sentence.
QString letterAmount(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2}).trimmed();
}

// Works on its own copy of the template, so the caller's text stays as it was. A placeholder
// missing from the table is left standing in the letter.
QString replaceAll(QString text, const QList<std::pair<const char *, QString>> &values)
{
    // In table order: a value holding a later placeholder is replaced again at that placeholder's turn.
    for (const auto &[placeholder, value] : values)
        text.replace(QString::fromLatin1(placeholder), value, Qt::CaseInsensitive);
    return text;
}

} // namespace

// The closing bracket belongs to each placeholder, which keeps "[xpanel]" from matching inside
// "[xpanelid]". Fields the caller has not filled come out as empty text, except the admission
// date.
QString replaceStringValue(const ZuPatient &p, const QString &templateText)
{
    return replaceAll(templateText, {{"[xpatname]", p.patname.trimmed()},
                                     {"[xpatno]", p.patno.trimmed()},
                                     {"[xAddress]", p.addr1.trimmed()},
                                     {"[XGaurdianName]", p.gname.trimmed()},
                                     {"[xroomno]", p.roomno.trimmed()},
                                     {"[xcons]", p.consultant.trimmed()},
                                     {"[xpanel]", p.panel.trimmed()},
                                     {"[xpanelid]", p.panelidno.trimmed()},
                                     {"[xdoa]", letterDate(p.admdatetime)},
                                     {"[xEmergencyletterno]", p.emergencyletterno.trimmed()},
                                     {"[xEmergencycode]", p.emergencycode.trimmed()},
                                     {"[xSymptoms]", p.symptomsDetail.trimmed()}});
}

QString forPanelRemarkLetterReplace(const ZuPatient &p, const QString &templateText)
{
    return replaceAll(templateText, {{"<<patname>>", p.patname.trimmed()},
                                     {"<<patno>>", p.patno.trimmed()},
                                     {"<<BillNo>>", p.billno.trimmed()},
                                     {"<<approvalNo>>", p.approvalno.trimmed()},
                                     {"<<approvalamt>>", letterAmount(p.approvalamt)},
                                     {"<<panel>>", p.panel.trimmed()},
                                     {"<<panelid>>", p.panelidno.trimmed()},
                                     {"<<Billamt>>", letterAmount(p.billamt)},
                                     {"<<balance>>", letterAmount(p.balance)},
                                     {"<<CCNO>>", p.ccno.trimmed()},
                                     {"<<RelationwithCardHolder>>", p.relationWithCardHolder.trimmed()},
                                     {"<<cardHolderName>>", p.cardHolderName.trimmed()},
                                     {"<<Card_ID_No>>", p.cardIdNo.trimmed()},
                                     {"<<Designation>>", p.designation.trimmed()},
                                     {"<<Address>>", p.addr1.trimmed()},
                                     {"<<Billdate>>", letterDate(p.billdate)},
                                     {"<<AdmissionDate>>", letterDate(p.admdatetime)},
                                     {"<<DischargeDate>>", letterDate(p.disdatetime)}});
}

// Hands back the opener that was installed before, so a caller can put it back afterwards. Passing
// an empty function uninstalls the window.
PatientSearchOpener setPatientSearchOpener(PatientSearchOpener opener)
{
    return std::exchange(searchOpener(), std::move(opener));
}

// The constant exists for its initialiser, which declares the door at program start. The lambda
// looks at the opener when it is called, so one installed later is still seen.
[[maybe_unused]] const bool kPatientSearchOpenerDoor =
    declareDoor("PatientSearchOpener", [] { return bool(searchOpener()); });

// Only the first two characters decide, in either case. A leading blank defeats the match: " R:12"
// yields " R", trimmed to "R", which equals no prefix, and the answer is empty.
QString getPcodeByPrefix(const QString &typed, Connection &conn)
{
    const QString prefix = typed.left(2).trimmed().toUpper();
    if (prefix == QLatin1String("R:"))
        return onlyValue(conn,
                         QStringLiteral("SELECT bills.pcode FROM bills LEFT OUTER JOIN payment ON "
                                        "bills.patno = payment.patno WHERE payment.rectno = ?"),
                         {withoutPrefix(typed, prefix)});
    if (prefix == QLatin1String("P:"))
        return onlyValue(conn, QStringLiteral("SELECT pcode FROM bills WHERE patno = ?"),
                         {withoutPrefix(typed, prefix)});
    // The code is returned without a look at the database; getPatientInfo finds out whether it
    // exists when it reads the patient row.
    if (prefix == QLatin1String("T:")) return withoutPrefix(typed, prefix);
    return {};
}

// Unlike the receipt and registration lookups, several rows for one number do not empty the
// answer: the first row read is taken.
QString getPcodeByCard(const QString &cardNo, Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("SELECT pcode FROM Current_Card WHERE cardno = ?"), {cardNo});
    return q.next() ? toText(q.value(0)) : QString();
}

ZuPatient getPatientInfo(const QString &typed, const QString &name, Connection &hosp, const QString &opdType)
{
    // The hospital's tables are read on the hospital's connection, whatever the main database holds.
    QString code = getPcodeByPrefix(typed, hosp);
    // A prefixed number that found nothing is not given up here: the whole text, prefix included,
    // is tried as a card number and then as a patient code before the search window opens.
    if (code.trimmed().isEmpty()) code = getPcodeByCard(typed, hosp);
    if (code.trimmed().isEmpty()) {
        bool known = false;
        // Blank text skips the code query and goes on to the search window.
        if (!typed.trimmed().isEmpty()) {
            SqlResult q =
                hosp.run(QStringLiteral("SELECT code FROM patient WHERE code = ?"), {typed.trimmed()});
            known = q.next();
        }
        if (known) {
            code = typed;
        } else {
            // Clears a code made of blanks only, so that without an opener the result is plainly
            // empty. The OPD type is passed to the window only when something was typed; with a
            // blank field the request carries none.
            code.clear();
            if (searchOpener())
                code = searchOpener()({.name = name,
                                       .opdType = typed.trimmed().isEmpty() ? QString() : opdType,
                                       .conn = &hosp});
        }
    }
    ZuPatient p;
    // Both early returns hand back the untouched record, whose empty pcode makes isEmpty() true;
    // callers can test that instead of catching an error.
    if (code.trimmed().isEmpty()) return p;
    SqlResult q =
        hosp.run(QStringLiteral("SELECT code, Name, pre, Age, Sex, addr1, addr2, City, religion, FPRE, "
                                "gname, mons, days, Phone1, Phone2, panel, mail, mobile FROM patient "
                                "WHERE code = ?"),
                 {code.trimmed()});
    if (!q.next()) return p;
    // Reads a column by its position in the SELECT above, so the column list and the assignments
    // below must change together. City, for example, is column 7 and lands in addr3.
    auto s = [&](int i) { return toText(q.value(i)); };
    p.pcode = s(0);
    p.patname = s(1);
    p.patpre = s(2);
    // Going through a number drops trailing zeros: a stored 45.00 becomes "45".
    p.patAge = QString::number(toNumber(q.value(3)));
    p.patsex = s(4);
    p.addr1 = s(5);
    p.addr2 = s(6);
    p.addr3 = s(7);
    p.religion = s(8);
    p.patfpre = s(9);
    p.gname = s(10);
    p.agemon = s(11);
    p.ageday = s(12);
    p.phone1 = s(13);
    p.phone2 = s(14);
    p.panel = s(15);
    p.emailid = s(16);
    p.mobile = s(17);
    return p;
}

// An exact sub-kind wins wherever it stands in the table; the -1 row is used only after the whole
// table was searched. So (1, 15) gives RF alone, (1, 0) gives RF, RX and RR, and (0, 7) gives an
// empty list because the receipts' -1 row has no codes.
QStringList getPtypeInList(int category, int subKind)
{
    const TypeList *fallback = nullptr;
    for (const TypeList &t : kTypeLists) {
        if (t.category != category) continue;
        if (t.subKind == subKind)
            return QString::fromLatin1(t.codes).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (t.subKind == -1) fallback = &t;
    }
    if (fallback) return QString::fromLatin1(fallback->codes).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Only a fault of the caller names an unknown category: its form's guard shows the error.
    throw AppError(ErrGeneral, QStringLiteral("You Have Selected A Wrong payment Type, Plz Contact Vendor"));
}

// Finds the bill's account first, then nets the entries that carry both that account and the bill
// number. Entries marked 'C' are subtracted and others added: a debit of 500 with credits of 200
// and 100 leaves 200.
double getBillBalance(const QString &billNo, Connection &conn)
{
    QString acode;
    {
        SqlResult q = conn.run(QStringLiteral("SELECT acode FROM bill WHERE billno = ?"), {billNo});
        if (q.next()) acode = toText(q.value(0));
    }
    SqlResult q =
        conn.run(QStringLiteral("SELECT SUM(CASE WHEN drcr = 'C' THEN -amt ELSE amt END) FROM accounts "
                                "WHERE acode = ? AND refno = ?"),
                 {acode, billNo});
    return q.next() ? toNumber(q.value(0)) : 0.0;
}

double getPatReceiptBalance(const QString &pcode, Connection &conn)
{
    // The bill numbers are collected before any balance is computed, so the queries of
    // getBillBalance do not run while this result is still being read.
    QStringList bills;
    {
        SqlResult q = conn.run(
            QStringLiteral("SELECT billno FROM bill WHERE billtype = 'R' AND patientcode = ?"), {pcode});
        while (q.next())
            bills << toText(q.value(0));
    }
    double total = 0;
    for (const QString &b : bills)
        total += getBillBalance(b, conn);
    return total;
}

// Sums the payments and bills afresh instead of adjusting the stored figures, so repeating the
// call on unchanged rows stores the same result.
void updatePatientBalance(const QString &patNo, Connection &hosp)
{
    // Sub-kind 0 has its own row only for receipts; the other three categories fall back to their
    // full lists. The order here fixes the meaning of the indexes in sums.
    const QStringList lists[4] = {getPtypeInList(0, 0), getPtypeInList(1, 0), getPtypeInList(2, 0),
                                  getPtypeInList(3, 0)};
    double sums[4] = {0, 0, 0, 0}; // paid, refund, credit note, debit note
    {
        SqlResult q = hosp.run(QStringLiteral("SELECT ptype, amt FROM payment WHERE patno = ?"), {patNo});
        while (q.next()) {
            // A type counts in the first list that names it exactly; a blank or unknown type counts nowhere.
            const QString type = toText(q.value(0)).trimmed().toUpper();
            // Each payment is added to at most one sum, so it cannot enter the balance twice.
            for (int i = 0; i < 4; ++i)
                if (!type.isEmpty() && lists[i].contains(type)) {
                    sums[i] += toNumber(q.value(1));
                    break;
                }
        }
    }
    // Both stay 0 when no bill is found, so payments made before billing give a negative balance.
    double billAmt = 0, deduction = 0;
    {
        SqlResult q = hosp.run(QStringLiteral("SELECT amt FROM bills WHERE patno = ?"), {patNo});
        if (q.next()) billAmt = toNumber(q.value(0));
    }
    {
        SqlResult q = hosp.run(
            QStringLiteral("SELECT SUM(amt) FROM bills WHERE linktopatno = ? AND entrytype = 1"), {patNo});
        if (q.next()) deduction = toNumber(q.value(0));
    }
    // Money the patient owes is added and money received or credited is subtracted. A bill of 1000
    // with 700 paid, 100 refunded and a credit note of 50 leaves 1000 + 100 - 700 - 50 = 350.
    const double balance = billAmt + deduction + sums[1] + sums[3] - sums[0] - sums[2];
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("paid"), sums[0]);
    addUpdCol(cols, QStringLiteral("refund"), sums[1]);
    addUpdCol(cols, QStringLiteral("creditnote"), sums[2]);
    addUpdCol(cols, QStringLiteral("debitnote"), sums[3]);
    addUpdCol(cols, QStringLiteral("deduction"), deduction);
    addUpdCol(cols, QStringLiteral("balance"), balance);
    bool exists = false;
    {
        SqlResult q = hosp.run(QStringLiteral("SELECT 1 FROM zu_patno_balance WHERE patno = ?"), {patNo});
        exists = q.next();
    }
    // The registration number goes into the columns only for an insert; an update already names it
    // in its condition.
    if (exists) {
        writeTableRow(QStringLiteral("zu_patno_balance"), WriteMode::Update, cols,
                      {QStringLiteral("patno = ?"), {patNo}}, &hosp);
    } else {
        addUpdCol(cols, QStringLiteral("patno"), patNo);
        writeTableRow(QStringLiteral("zu_patno_balance"), WriteMode::Insert, cols, {}, &hosp);
    }
}

} // namespace drav
