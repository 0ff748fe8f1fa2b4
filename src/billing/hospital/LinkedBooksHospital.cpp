// Hospital money documents (receipts, refunds, credit and debit notes) into the linked books.
#include "billing/hospital/LinkedBooksPoster.h"

#include "billing/hospital/YearTables.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The values of the first row a read gives, by position; empty when there is none.
QVariantList firstRow(Connection &conn, const QString &sql, const QVariantList &params)
{
    // The values are copied out so that the query can be finished before the caller runs its next
    // statement on the same connection.
    SqlResult q = conn.run(sql, params);
    QVariantList out;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i);
    q.finish();
    return out;
}

// A position past the end reads as empty, so a missing row behaves like a row of blank fields and
// callers need not test for it first.
QString textAt(const QVariantList &row, int i)
{
    return i < row.size() ? toText(row.at(i)) : QString();
}

// Only the value 1 counts as set; a missing row or another number is false.
bool flagAt(const QVariantList &row, int i)
{
    return i < row.size() && toNumber(row.at(i)) == 1;
}

// Both sides of a posting: which line is the patient's and the code.
struct Sides {
    // The side letters go into the `drcr` field of the two lines. For a known category they are
    // opposite, and both lines carry the same amount, which keeps the voucher balanced.
    QString tc, patientSide, counterSide;
};

// A document of category 0 for 500 puts 500 on "C" for the patient and 500 on "D" for the counter
// ledger; categories 1 and 3 turn the sides round. The debit-note code is a parameter because the
// two postings below use different ones. A category outside 0 to 3 gives empty texts.
Sides sidesFor(int category, int subKind, const QString &debitNoteTc)
{
    switch (category) {
    case 0:
        return {QStringLiteral("PA"), QStringLiteral("C"), QStringLiteral("D")};
    case 1:
        return {QStringLiteral("RF"), QStringLiteral("D"), QStringLiteral("C")};
    case 2:
        return {QStringLiteral("CL"), QStringLiteral("C"), QStringLiteral("D")};
    case 3:
        if (subKind == 14) return {QStringLiteral("CB"), QStringLiteral("D"), QStringLiteral("C")};
        return {debitNoteTc, QStringLiteral("D"), QStringLiteral("C")};
    default:
        return {};
    }
}

// Fills the patient's half of a voucher from the document. The amount is not signed: the direction
// lies in `drcr` alone. `voucherRefNo` is left for the caller, since it depends on the ledger.
BookLine patientLine(const HospMoneyDoc &doc, const QString &ledger, const Sides &s)
{
    BookLine l;
    l.ispat = QStringLiteral("Y");
    l.acode = ledger;
    l.amt = doc.amount;
    l.desc = doc.description;
    l.drcr = s.patientSide;
    l.rectno = doc.receiptNo;
    l.billno = doc.billNo;
    l.tc = s.tc;
    l.vdate = doc.date;
    l.patno = doc.patientNo;
    l.refno = doc.patientNo;
    l.bankname = doc.bankName;
    l.chqdt = doc.chequeDate;
    l.chqno = doc.chequeNo;
    return l;
}

} // namespace

// Posts one money document as a two-line voucher: it picks the patient's ledger and the counter
// ledger, writes the year tables, and then hands the same document to entryToAccountsForOrvik.
// With the setting off it answers done and writes nothing. The document is taken by reference
// because that second step may fill in its card bank.
Outcome LinkedBooksPoster::entryToAccounts(HospMoneyDoc &doc)
{
    if (!settingOn(QStringLiteral("sylinkbrimlow"))) return Outcome{true};
    Connection &h = m_books;
    try {
        const QString bankSetting = settingText(QStringLiteral("sybwbankac")).trimmed();
        const QString bank = bankSetting.isEmpty() ? QStringLiteral("BANK") : bankSetting;
        // The pay mode decides the counter ledger for receipts and refunds; for notes the choice
        // is replaced further down. A mode not listed here leaves it empty.
        QString counter;
        if (doc.payMode == QLatin1String("C"))
            counter = QStringLiteral("CASH");
        else if (doc.payMode == QLatin1String("B") || doc.payMode == QLatin1String("D"))
            counter = bank;
        else if (doc.payMode == QLatin1String("R"))
            counter = QStringLiteral("CCARD");
        else if (doc.payMode == QLatin1String("E"))
            counter = QStringLiteral("EWAL");
        QString deptLedger;
        // With no department row, value(0) is an invalid QVariant and its text is empty, so an
        // unknown department counts as one without a ledger.
        if (!blank(doc.departmentCode))
            deptLedger = firstRow(h, QStringLiteral("select BrimlowCode from Dmast where code = ?"),
                                  {doc.departmentCode})
                             .value(0)
                             .toString();
        const QVariantList reg =
            firstRow(h, QStringLiteral("select typ, panel from bills where patno = ?"), {doc.patientNo});
        const bool admitted = textAt(reg, 0).trimmed().toUpper() == QLatin1String("I");
        QString patient = textAt(reg, 1).trimmed();
        // The registration's panel is itself the ledger code. Without one, the setting for
        // admitted or for other patients supplies it, and "PCA" stands in when that is blank too.
        if (patient.isEmpty()) {
            patient = settingText(admitted ? QStringLiteral("sybwippcale") : QStringLiteral("sybwoppcale"))
                          .trimmed();
            if (patient.isEmpty()) patient = QStringLiteral("PCA");
        }
        const Sides s = sidesFor(doc.category, doc.subKind, QStringLiteral("DP"));
        // No money changes hands for a credit note, so the department's ledger, or "CNOTE", takes
        // the place of the cash or bank one. A debit note ignores the pay mode as well.
        if (doc.category == 2)
            counter = blank(deptLedger) ? QStringLiteral("CNOTE") : deptLedger;
        else if (doc.category == 3)
            counter = doc.subKind == 14 ? QStringLiteral("BANK") : QStringLiteral("DNOTE");
        // Recorded before posting, so it names the code and ledgers tried even when the posting
        // throws.
        m_lastBrimlow = {s.tc, patient, counter};

        BookLine pat = patientLine(doc, patient, s);
        // The counter line starts as a copy, so amount, date and document numbers agree; the
        // patient mark must then be cleared, or both lines would count as the patient's.
        BookLine other = pat;
        other.ispat.clear();
        other.acode = counter;
        other.drcr = s.counterSide;
        YearPostOptions opt;
        opt.mode = doc.mode;
        opt.keepRows = doc.keepRows;
        // The document goes on into the accounting product's ledgers even when the year tables refused it;
        // the refusal is told with the rest.
        Outcome posted = postYearVoucher(doc.linkNo, {pat, other}, opt);
        posted.done = true;
        // Only the notices are taken over from the second posting. An AppError thrown there
        // reaches the catch below and is wrapped once more, so its text carries both headings.
        if (accountingLinkOn()) posted.notices << entryToAccountsForOrvik(doc).notices;
        return posted;
    } catch (const AppError &e) {
        // The new error carries ErrGeneral whatever number the caught one had; only its message is
        // kept. Exceptions that are not AppError pass through untouched.
        throw AppError(ErrGeneral, QStringLiteral("Unable to do entry in Accounts ") + e.message() +
                                       QStringLiteral("\r\nIN ENTRY TO ACCOUNTS"));
    }
}

// Reads the ledger settings by position, so the column list and the indexes below must stay in
// step. The select has no condition and just its first row is used; without a row the ledgers are
// empty and the agency flag is false.
OrvikLedgerMap LinkedBooksPoster::readLedgerMap()
{
    const QVariantList r =
        firstRow(m_books,
                 QStringLiteral("select cash, bank, creditcard, creditnotes, debitnotes, RegularOPD, "
                                "RegularIPD, DefaultCompany, emerOPDAC, openac, isoncollagency "
                                "from orvik_ledgerforzu"),
                 {});
    OrvikLedgerMap m;
    m.cashAcc = textAt(r, 0);
    m.bankAcc = textAt(r, 1);
    m.creditCardAcc = textAt(r, 2);
    m.creditNoteAcc = textAt(r, 3);
    m.debitNoteAcc = textAt(r, 4);
    m.regularOpd = textAt(r, 5);
    m.regularIpd = textAt(r, 6);
    m.defaultCompany = textAt(r, 7);
    m.emergencyOpdAcc = textAt(r, 8);
    m.openingBalanceAcc = textAt(r, 9);
    m.onCollectionAgency = flagAt(r, 10);
    return m;
}

// Posts the same kind of two-line voucher into the accounting product's ledgers. Ledgers are
// chosen in layers, later ones overriding earlier ones: pay mode, then note rules, then opening
// payment for the counter line; panel or registration type, then staff ledger, then collection
// agency for the patient line. The order of these blocks is therefore part of the result.
Outcome LinkedBooksPoster::entryToAccountsForOrvik(HospMoneyDoc &doc)
{
    if (!accountingLinkOn()) return Outcome{true};
    Connection &h = m_books;
    const Dialect &d = h.dialect();
    // Reads a single value by one key; a missing row and a blank field both come back empty, so
    // the callers test with `blank`.
    auto one = [&](const QString &sql, const QString &key) { return textAt(firstRow(h, sql, {key}), 0); };
    try {
        QString noteLedger;
        if (!blank(doc.departmentCode))
            noteLedger =
                one(QStringLiteral("select ORVIKCODE from Dmast where code = ?"), doc.departmentCode);
        // A local copy on purpose: the company in it may be replaced for this document's hospital
        // unit before it is passed to the posting.
        OrvikLedgerMap map = readLedgerMap();

        const QVariantList pay = firstRow(
            h,
            QStringLiteral(
                "select isforopenpayment, openfyyear, Adjustledcode, Adjustcostcode, creditcrbank, PTYPE "
                "from PAYMENT where RECTNO = ?"),
            {doc.receiptNo});
        // The payment row must already be written on this connection: it supplies the opening
        // flag, the year, the adjustment ledger and the type.
        if (pay.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Receipt no not found"));
        const bool openingPayment = flagAt(pay, 0);
        const int openYear = int(std::lround(toNumber(pay.at(1))));
        const QString adjustLedger = textAt(pay, 2);
        const QString adjustCost = textAt(pay, 3);
        const QString ptype = textAt(pay, 5).trimmed().toUpper();

        QString counter;
        if (doc.payMode == QLatin1String("C")) {
            counter = map.cashAcc;
        } else if (doc.payMode == QLatin1String("B")) {
            // The receipt's own adjustment ledger wins for mode "B" only; mode "D" goes to the
            // general bank ledger regardless.
            counter = blank(adjustLedger) ? map.bankAcc : adjustLedger;
        } else if (doc.payMode == QLatin1String("D")) {
            counter = map.bankAcc;
        } else if (doc.payMode == QLatin1String("R") || doc.payMode == QLatin1String("E")) {
            counter = map.creditCardAcc;
            // Fills the caller's document too, so the bank found on the payment row stays in `doc`
            // after the call. A bank without a ledger of its own leaves the general card ledger in
            // place.
            if (blank(doc.cardBank)) doc.cardBank = textAt(pay, 4);
            if (!blank(doc.cardBank)) {
                const QString bankLedger =
                    one(QStringLiteral("select ORVIKCODE from creditcardbank where code = ?"), doc.cardBank);
                if (!blank(bankLedger)) counter = bankLedger;
            }
        }

        const QVariantList reg = firstRow(
            h,
            QStringLiteral("select typ, panel, hsno, emergencyTypeopd, hospunit from bills where patno = ?"),
            {doc.patientNo});
        // These defaults stand when the registration is not found; the patient is then treated as
        // an ordinary outdoor one without a panel.
        bool admitted = false, emergency = false;
        QString staffNo, panel;
        if (!reg.isEmpty()) {
            const QString typ = textAt(reg, 0).trimmed().toUpper();
            admitted = typ == QLatin1String("I");
            staffNo = textAt(reg, 2);
            const QString unit = textAt(reg, 4);
            if (!blank(unit)) {
                const QString company =
                    one(QStringLiteral("select companycode from ZU_HOSPUNITMAST where %1 = ?")
                            .arg(d.quoteIdent("Code")),
                        unit);
                if (!blank(company)) map.defaultCompany = company;
            }
            // The emergency flag counts for types "O" and "G" only, so a flag left on an admission
            // has no effect.
            emergency = (typ == QLatin1String("O") || typ == QLatin1String("G")) && flagAt(reg, 3);
            if (!blank(textAt(reg, 1))) panel = textAt(reg, 1);
        }

        QString patient = QStringLiteral("PCA");
        if (!panel.isEmpty()) {
            patient =
                one(QStringLiteral("select OrvikPanelcode from Panel where %1 = ?").arg(d.quoteIdent("Code")),
                    panel);
            // A staff member's own ledger replaces the panel's only when the registration has a
            // staff number, its panel is the one named in the setting, and the second setting is
            // on. If the employee has no ledger, the panel's is kept.
            if (!blank(staffNo) &&
                panel.trimmed().toUpper() == settingText(QStringLiteral("SYSPCFFD")).trimmed().toUpper() &&
                settingOn(QStringLiteral("PSTVCHEPAC"))) {
                const QString own = one(QStringLiteral("select ledaccount from Zu_EmployeeMast where %1 = ?")
                                            .arg(d.quoteIdent("Code")),
                                        staffNo);
                if (!blank(own)) patient = own;
            }
        } else {
            // Without a panel the registration type decides. An emergency patient falls back to
            // the regular outdoor ledger when no emergency one is set, and "PCA" covers a ledger
            // left blank.
            if (admitted)
                patient = map.regularIpd;
            else if (emergency)
                patient = blank(map.emergencyOpdAcc) ? map.regularOpd : map.emergencyOpdAcc;
            else
                patient = map.regularOpd;
            if (blank(patient)) patient = QStringLiteral("PCA");
        }
        // Comes after the panel and staff choices so that an agency holding the debt takes the
        // patient line from them; without an agency ledger they stand.
        if (map.onCollectionAgency) {
            const QString agency =
                one(QStringLiteral("select a.OrvikCode from bills_additional b left outer join "
                                   "ZU_Coll_Agency a on a.code = b.CollAgency where b.code = ?"),
                    doc.patientNo);
            if (!blank(agency)) patient = agency;
        }

        const Sides s = sidesFor(doc.category, doc.subKind, QStringLiteral("DT"));
        QString costCentre;
        if (doc.category == 2) {
            // Three choices in rising order: the general credit-note ledger, the department's, and
            // the payment row's adjustment ledger if its type is "CR". With "L1" for the
            // department and "L2" on the payment row, the counter is "L2", and the cost centre
            // comes with it.
            counter = blank(noteLedger) ? map.creditNoteAcc : noteLedger;
            if (ptype == QLatin1String("CR") && !blank(adjustLedger)) {
                counter = adjustLedger;
                costCentre = adjustCost;
            }
        } else if (doc.category == 3) {
            // Sub-kind 14 goes to the bank, but a payment row of type "DT" overrides that choice
            // too.
            counter = doc.subKind == 14 ? map.bankAcc : map.debitNoteAcc;
            // A debit note takes the receipt's ledger even when it is empty.
            if (ptype == QLatin1String("DT")) {
                counter = adjustLedger;
                costCentre = adjustCost;
            }
        }
        QString tc = s.tc;
        // Comes last among the counter rules, so an opening payment replaces whatever ledger was
        // chosen and the transaction code as well. The debit and credit sides stay those of the
        // category.
        if (openingPayment) {
            counter = map.openingBalanceAcc;
            tc = QStringLiteral("RX");
        }
        // Set once both ledgers are final, and before the posting, so a failed posting can still
        // be traced to them.
        m_lastOrvik = {tc, patient, counter};

        // Bill-wise ledgers carry a reference: the patient line first when one ledger is both.
        bool markPatient = false, markCounter = false;
        {
            SqlResult q =
                h.run(QStringLiteral("select %1, billwiseadjustment from ERP_LEDGERS where %1 in (?, ?)")
                          .arg(d.quoteIdent("code")),
                      {patient, counter});
            while (q.next()) {
                // Codes are compared trimmed and in capitals on both sides, so a row returned as
                // "abc " still marks the ledger "ABC".
                const QString code = toText(q.value(0)).trimmed().toUpper();
                if (toNumber(q.value(1)) != 1) continue;
                if (code == patient.trimmed().toUpper())
                    markPatient = true;
                else if (code == counter.trimmed().toUpper())
                    markCounter = true;
            }
        }

        // A copy of the sides with the final code, so that "RX" of an opening payment reaches the
        // patient line as it does the counter line.
        Sides used = s;
        used.tc = tc;
        BookLine pat = patientLine(doc, patient, used);
        if (markPatient) pat.voucherRefNo = doc.patientNo;
        // Built field by field, unlike in entryToAccounts: the patient mark and `refno` stay
        // unset, and the cost centre goes on this line alone.
        BookLine other;
        other.billno = doc.billNo;
        other.acode = counter;
        other.ccentre = costCentre;
        other.amt = doc.amount;
        other.bankname = doc.bankName;
        other.chqdt = doc.chequeDate;
        other.chqno = doc.chequeNo;
        other.desc = doc.description;
        other.drcr = s.counterSide;
        other.rectno = doc.receiptNo;
        other.tc = tc;
        other.patno = doc.patientNo;
        other.vdate = doc.date;
        // The counter line refers to the receipt, whereas the patient line refers to the
        // registration number.
        if (markCounter) other.voucherRefNo = doc.receiptNo;

        OrvikPostOptions opt;
        opt.mode = doc.mode;
        opt.userCode = doc.userName;
        // An opening payment is posted with the year taken from its payment row; the flag tells
        // the posting that this year is fixed.
        opt.fixedYear = openingPayment;
        opt.yearIndex = openYear;
        opt.keepRows = doc.keepRows;
        return postOrvikVoucher(doc.linkNo, {pat, other}, map, opt);
    } catch (const AppError &e) {
        // The caught number is written at the end of the text because the new error itself carries
        // ErrGeneral.
        throw AppError(ErrGeneral,
                       QStringLiteral("Unable to do entry in orvik Accounts (ENTRYTOACCOUNTSFORORVIK)\r\n") +
                           e.message() + QStringLiteral("\r\n") + QString::number(e.number()));
    }
}

// Opens the company pick list with `code` as its starting value and answers the chosen company.
// Without a connection handed in, connOrMain supplies one.
OrvikCompany pickCompanyCode(const QString &code, Connection *conn)
{
    registerLinkedBooksTables();
    Connection &c = connOrMain(conn);
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.value = code;
    r.keyColumn = QStringLiteral("Code");
    r.table = QStringLiteral("ERP_Store_CompanyMaster");
    r.listQuery = QStringLiteral("Select code,name from ERP_Store_CompanyMaster");
    r.sortColumn = QStringLiteral("Name");
    r.orders = QStringLiteral("Code`Name");
    r.caption = QStringLiteral("Select Company Code");
    r.conn = &c;
    const QString chosen = openLookup(r).code;
    OrvikCompany out;
    // Nothing chosen gives an empty company, so the caller has to test the code before using it.
    if (chosen.isEmpty()) return out;
    // The row is read again by the chosen code to get the name along with the stored form of the
    // code; if it is not found, both stay empty.
    const QVariantList row = firstRow(
        c, QStringLiteral("select code, Name from ERP_Store_CompanyMaster where code = ?"), {chosen});
    if (!row.isEmpty()) {
        out.code = textAt(row, 0);
        out.name = textAt(row, 1);
    }
    return out;
}

} // namespace drav
