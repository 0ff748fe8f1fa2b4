/*
 * Gives a sale bill's counter patient a code and a row in the Patient table. settleCounterPatient
 * needs no connection and only accepts or refuses the draft, while writeCounterPatient does the
 * database work and hands a drawn code back through the draft's counterPatientCode. Both look at
 * counterPatientShown first, so a hidden box writes no patient.
 */
#include "billing/salebill/CounterPatient.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"

namespace drav {

namespace {

bool codeTaken(const QString &code, Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("select 1 from Patient where code = ?"), {code});
    return q.next();
}

void insertPatient(const SaleBillDraft &bill, const QString &code, Connection &conn)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("Code"), code);
    addUpdCol(cols, QStringLiteral("Name"), bill.patientName);
    // Age and sex go into the row only for a bill with creditTwin set; otherwise it holds just the
    // code and the name.
    if (bill.creditTwin) {
        addUpdCol(cols, QStringLiteral("AGE"), bill.age);
        // Case and outer blanks don't matter, so " male " is stored as M; a text that is neither
        // word leaves SEX out of the insert.
        const QString sex = bill.sex.trimmed().toUpper();
        if (sex == QLatin1String("MALE")) addUpdCol(cols, QStringLiteral("SEX"), QStringLiteral("M"));
        if (sex == QLatin1String("FEMALE")) addUpdCol(cols, QStringLiteral("SEX"), QStringLiteral("F"));
    }
    writeTableRow(QStringLiteral("Patient"), WriteMode::Insert, cols, {}, &conn);
}

} // namespace

Outcome settleCounterPatient(SaleBillDraft &bill)
{
    if (!bill.counterPatientShown) {
        bill.counterPatientCode.clear();
        return Outcome{true};
    }
    if (!bill.counterPatientCode.trimmed().isEmpty()) return Outcome{true};
    if (bill.patientName.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("Enter Patient name or select Existing Patient"));
    return Outcome{true};
}

QString nextCounterPatientCode(Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("select max(code) from Patient"));
    const QString greatest = q.next() ? toText(q.value(0)).trimmed() : QString();
    if (greatest.isEmpty()) return QStringLiteral("P00001");
    const QString next = nextCode(greatest);
    // A series that wraps to zeros would hand out a code that may be in use: refused.
    qsizetype digits = next.size();
    // Walks back over the trailing digits: for P00000 it stops at 1, and the five characters after
    // it are all zeros, so the code is refused, while P00010 passes. A code that ends in no digit
    // skips the test.
    while (digits > 0 && next.at(digits - 1).isDigit())
        --digits;
    if (digits < next.size() && next.mid(digits).count(QLatin1Char('0')) == next.size() - digits)
        throw AppError(ErrExhausted, QStringLiteral("No new Patient ID can be generated after ") + greatest);
    return next;
}

void writeCounterPatient(SaleBillDraft &bill, Connection &conn)
{
    if (!bill.counterPatientShown) return;
    if (!bill.counterPatientCode.trimmed().isEmpty()) {
        if (!codeTaken(bill.counterPatientCode, conn)) insertPatient(bill, bill.counterPatientCode, conn);
        return;
    }
    // The code is drawn under the series lock, so two PCs never draw the same one; a code that appears
    // anyway (typed on another PC as the next one) is passed over.
    lockSeries(conn, QStringLiteral("Patient"));
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString code = nextCounterPatientCode(conn);
        // Each try is a step of its own, so a failed insert is rolled back before codeTaken
        // queries the table.
        Transaction step(conn);
        try {
            insertPatient(bill, code, conn);
            step.commit();
            // Set only after the commit, so a failed try leaves the draft's code blank.
            bill.counterPatientCode = code;
            return;
        } catch (const AppError &) {
            step.rollback();
            // Only a code that is now stored counts as a clash and leads to another try; any other
            // failure goes straight to the caller.
            if (!codeTaken(code, conn)) throw;
        }
    }
    throw AppError(ErrGeneral, QStringLiteral("No new Patient ID can be generated"));
}

} // namespace drav
