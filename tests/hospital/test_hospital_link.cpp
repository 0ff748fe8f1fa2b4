/*
 * Tests the hospital link on two live databases: posting bills and credit notes, recomputing the
 * hospital's bill and balance, panel rates, payment types, rooms, and the check of items against
 * the hospital's services. A posting runs inside a LinkedSave, and its hospital lines and the
 * number kept on the pharmacy's BILL row land together when commit() is called. A save that ends
 * without a successful commit must leave both sides as they were, which the tests read from row
 * counts, counters and the BILL row. Settings come from setTun on the pharmacy's side and from
 * systun on the hospital's.
 */
#include "HospitalFixture.h"

#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/HospitalTables.h"
#include "billing/hospital/PatientInfo.h"
#include "billing/hospital/PatientRooms.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/links/HospConn.h"

#include <QDir>
#include <QFile>

using namespace drav;
using namespace drav::test;

namespace {

const QDateTime kBillDate(QDate(2024, 3, 15), QTime(10, 30));

class HospitalLinkTest : public HospitalTest {
protected:
    void SetUp() override
    {
        HospitalTest::SetUp();
        // P1 is admitted, not discharged and not locked, the state in which a posting is accepted.
        // The refusal test spoils these fields in turn.
        addRegistration(QStringLiteral("P1"), QStringLiteral("I"));
        // This line makes the next serial number 8. It has no dravsno, so counts by bill number
        // pass over it, and a count of 1 over the whole table means that nothing was added.
        hospExec("INSERT INTO billtr (patno, icode, sno, amt) VALUES ('P1', 'OLD', 7, 0)");
        // M2 gets no row here, so its posted line ends up with an empty description while M1's
        // takes the name.
        hospExec("INSERT INTO Medimast (Code, Name) VALUES ('M1', 'PARACETAMOL')");
        addBill(QStringLiteral("S1"), QStringLiteral("SA"));
    }
    HospBillPosting posting(const QString &patNo = QStringLiteral("P1")) const
    {
        // The rate and amount of 50 show in summary mode; with a grid the figures come from its
        // rows.
        return {.patNo = patNo,
                .billNo = QStringLiteral("S1"),
                .tc = TxCode::Sale,
                .rate = 50,
                .amount = 50,
                .billDate = kBillDate};
    }
    // A credit note for the return R1 of patient P1.
    static HospCreditNote returnNote(double amount)
    {
        // SetUp does not make the bill R1; a test has to add it with addBill before posting this
        // note.
        return {.patNo = "P1",
                .pcode = "PC1",
                .billNo = "R1",
                .tc = TxCode::SaleReturn,
                .amount = amount,
                .noteDate = kBillDate};
    }
    static TableLines twoRows()
    {
        // The second row has a tax of 12 and the first none, yet both must post the same amount:
        // the item test expects the hospital bill to be twice the amount of M1.
        return TableLines({"icode", "rate", "qty", "discp", "taxp"},
                          {{"M1", "3.333", "3", "", ""}, {"M2", "3.333", "3", "0", "12"}});
    }
    // Posts in a linked save and commits; the id written. What the commit leaves to show is in `told`.
    QString post(const HospBillPosting &bill, const BillLines *grid)
    {
        // The save is opened before the entry is written. If the posting throws, the save is
        // destroyed without a commit and the work is undone.
        LinkedSave save;
        // The cache lives for one posting, so serial numbers kept by an earlier one cannot carry
        // over after a test has deleted lines.
        BilltrSnoCache cache;
        const QString trid = saveEntryToBillTr(bill, grid, &cache);
        told = save.commit();
        return trid;
    }
    QList<Notice> told;
    QString mainText(const QString &sql)
    {
        // No row and a NULL both give empty text, so a bill without a number compares equal to "".
        SqlResult q = conn().run(sql);
        return q.next() ? toText(q.value(0)).trimmed() : QString();
    }
    QString billTrid() { return mainText(QStringLiteral("SELECT TRID FROM BILL WHERE billno = 'S1'")); }
};

TEST_P(HospitalLinkTest, ItemModeWritesOneLinePerRowAfterTheCommit)
{
    struct Case {
        const char *roundEach;
        double amt;
    };
    // The rate 3.333 is rounded to 3.33 first, and 3.33 x 3 gives 9.99; multiplying before
    // rounding would give 10.00 in both cases. With syrndzuitem on, the 9.99 of each line becomes
    // 10.
    for (const Case c : {Case{"N", 9.99}, Case{"Y", 10}}) {
        // Puts the second case on the same start as the first: the line OLD with number 7 stays,
        // so the new lines are 8 and 9 again, and the bill has no id.
        hospExec("DELETE FROM billtr WHERE icode <> 'OLD'");
        conn().execute("UPDATE BILL SET TRID = NULL");
        setTun("syitmdetzu", "Y");
        setTun("syrndzuitem", c.roundEach);
        const TableLines grid = twoRows();
        const QString trid = post(posting(), &grid);
        EXPECT_EQ(hospScalar("SELECT COUNT(*) FROM billtr WHERE dravsno = 'S1'"), 2);
        EXPECT_EQ(hospText("SELECT MIN(sno) FROM billtr WHERE dravsno = 'S1'"), "8");
        EXPECT_EQ(hospText("SELECT MAX(sno) FROM billtr WHERE dravsno = 'S1'"), "9");
        EXPECT_EQ(hospScalar("SELECT rate FROM billtr WHERE icode = 'M1'"), 3.33);
        EXPECT_NEAR(hospScalar("SELECT amt FROM billtr WHERE icode = 'M1'"), c.amt, 1e-9) << c.roundEach;
        EXPECT_EQ(hospText("SELECT descr FROM billtr WHERE icode = 'M1'"), "PARACETAMOL");
        EXPECT_EQ(hospText("SELECT descr FROM billtr WHERE icode = 'M2'"), "");
        EXPECT_EQ(hospText("SELECT username FROM billtr WHERE icode = 'M1'"), "RAVI");
        // Each line takes an id of its own, so two rows use up two numbers of the counter.
        EXPECT_EQ(hospScalar("SELECT COUNT(DISTINCT trid) FROM billtr WHERE dravsno = 'S1'"), 2);
        // The bill keeps the last line's id, which came from the counter "TRI".
        EXPECT_EQ(billTrid(), trid);
        EXPECT_EQ(hospText("SELECT trid FROM billtr WHERE sno = 9"), trid);
        EXPECT_EQ(hospText("SELECT value FROM counter WHERE name = 'TRI'"), trid);
        // The hospital bill was recomputed over its open lines.
        EXPECT_NEAR(hospScalar("SELECT amt FROM bills WHERE patno = 'P1'"), 2 * c.amt, 1e-9);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].text, QStringLiteral("BILL ADDED WITH TRANSACTION ID ") + trid);
        EXPECT_EQ(told[0].icon, MsgIcon::Information);
    }
}

TEST_P(HospitalLinkTest, SummaryModeAndReturnsCarryTheSign)
{
    // Without a grid the whole bill becomes one line of quantity 1, and its code and name are read
    // from these two hospital settings.
    hospExec("INSERT INTO systun (code, value) VALUES ('SYDFDRAVCD', 'PHARM'), ('SYDFDRAVNM', 'Pharmacy')");
    HospBillPosting bill = posting();
    // In summary mode the sign goes on the rate: 50 is stored as rate -50, quantity 1, amount -50.
    bill.isReturn = true;
    post(bill, nullptr);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("BILL ADDED")));
    EXPECT_EQ(hospText("SELECT icode FROM billtr WHERE dravsno = 'S1'"), "PHARM");
    EXPECT_EQ(hospText("SELECT descr FROM billtr WHERE dravsno = 'S1'"), "Pharmacy");
    EXPECT_EQ(hospScalar("SELECT qty FROM billtr WHERE dravsno = 'S1'"), 1);
    EXPECT_EQ(hospScalar("SELECT rate FROM billtr WHERE dravsno = 'S1'"), -50);
    EXPECT_EQ(hospScalar("SELECT amt FROM billtr WHERE dravsno = 'S1'"), -50);
    EXPECT_EQ(hospScalar("SELECT sno FROM billtr WHERE dravsno = 'S1'"), 8);

    // Item mode return of "ST": the returned quantity column, negative quantity and amount, positive rate.
    hospExec("DELETE FROM billtr WHERE dravsno = 'S1'");
    setTun("syitmdetzu", "Y");
    // Of three rows one is posted. M1 gives -2 x 45 = -90 from qtyRetd, its qty of 0 being
    // ignored; the second row has no code; M3 has a returned quantity of 0, and its qty of 4 does
    // not count.
    const TableLines grid({"icode", "rate", "qtyRetd", "qty"},
                          {{"M1", "45", "2", "0"}, {"", "9", "5", "5"}, {"M3", "9", "0", "4"}});
    bill.tc = TxCode::SaleRefund;
    // The BILL row is given the same kind as the posting, so that the two agree when the id is
    // written to it.
    conn().execute("UPDATE BILL SET tc = 'ST'");
    post(bill, &grid);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("BILL ADDED")));
    EXPECT_EQ(hospScalar("SELECT COUNT(*) FROM billtr WHERE dravsno = 'S1'"), 1);
    EXPECT_EQ(hospScalar("SELECT qty FROM billtr WHERE dravsno = 'S1'"), -2);
    EXPECT_EQ(hospScalar("SELECT rate FROM billtr WHERE dravsno = 'S1'"), 45);
    EXPECT_EQ(hospScalar("SELECT amt FROM billtr WHERE dravsno = 'S1'"), -90);
}

TEST_P(HospitalLinkTest, RefusedRegistrationsLeaveTheHospitalUnchanged)
{
    struct Case {
        const char *typ, *discharge, *locked, *text;
    };
    // Each case spoils one field of a registration that would otherwise be accepted. The
    // lower-case "y" must count as discharged just as "Y" would.
    const Case cases[] = {
        {"O", "N", "", " as this is OPD Patient"},
        {"G", "N", "", " as this is OPD Patient"},
        {"I", "y", "", " as this patient is already discharged"},
        // A short user name is a lock like any other.
        {"I", "N", "ADMIN", " as this patient is locked by user ADMIN"},
    };
    setTun("syitmdetzu", "Y");
    const TableLines grid = twoRows();
    for (const Case &c : cases) {
        hospExec("UPDATE bills SET typ = ?, discharge = ?, locked = ?", {c.typ, c.discharge, c.locked});
        // The refusal is told once, within the failure the save shows.
        {
            // The block ends the save before the checks below, so they read the state after its
            // destructor has undone the work.
            LinkedSave save;
            try {
                saveEntryToBillTr(posting(), &grid);
                ADD_FAILURE() << c.typ;
            } catch (const AppError &e) {
                EXPECT_EQ(e.number(), ErrGeneral);
                // The message is built in layers: the routine that failed, the reason with the
                // registration number, then what could not be done.
                EXPECT_EQ(e.message(), QStringLiteral("Error in saving data (SaveEntryToBillTr).\r\n"
                                                      "No Entry can be saved in ZU for Registration No P1") +
                                           c.text + QStringLiteral("\r\nUnable to Save entries in ZU"));
            }
        }
        // The one row is OLD. The counter still at its start shows that a refused bill uses up no
        // number.
        EXPECT_EQ(hospScalar("SELECT COUNT(*) FROM billtr"), 1) << c.typ;
        EXPECT_EQ(hospText("SELECT value FROM counter WHERE name = 'TRI'"), "T0000");
        EXPECT_EQ(billTrid(), "");
    }
    // An unknown registration.
    {
        // P9 has no row in bills at all, which gives a different reason inside the same outer
        // message.
        LinkedSave save;
        try {
            saveEntryToBillTr(posting(QStringLiteral("P9")), &grid);
            ADD_FAILURE();
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Error in saving data (SaveEntryToBillTr).\r\n"
                                                              "No Data found in ZU for Registration No P9")));
        }
    }
    // A blank registration is refused before anything is shown or begun.
    for (const char *blank : {"", "   "}) {
        // No LinkedSave is opened here, since the blank check comes before one is needed. Text
        // made of spaces counts as blank too, and the message comes without the outer layers of
        // the other refusals.
        try {
            saveEntryToBillTr(posting(QString::fromLatin1(blank)), &grid);
            ADD_FAILURE();
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrGeneral);
            EXPECT_EQ(e.message(), QStringLiteral("Registration No. cannot be Left Blank"));
        }
    }
    EXPECT_FALSE(hosp().inTransaction());
}

TEST_P(HospitalLinkTest, FailingMainCommitLeavesNoHospitalLinesNorTrid)
{
    // A deferred key is checked at the main commit, after the hospital lines were written.
    conn().execute("CREATE TABLE linkparent (code varchar(10) PRIMARY KEY)");
    // INITIALLY DEFERRED puts the key check off until COMMIT, so a bad row can be inserted and the
    // failure comes at the last step.
    conn().execute(
        "CREATE TABLE linkchild (code varchar(10) REFERENCES linkparent (code) DEFERRABLE INITIALLY "
        "DEFERRED)");
    setTun("syitmdetzu", "Y");
    const TableLines grid = twoRows();
    {
        LinkedSave save;
        saveEntryToBillTr(posting(), &grid);
        // No linkparent row has this code; the insert succeeds and the commit below fails.
        conn().execute("INSERT INTO linkchild (code) VALUES ('none')");
        EXPECT_THROW((void)save.commit(), AppError);
    }
    // The hospital writes had succeeded by then and still have to go: OLD alone is left and the
    // counter is back at its start.
    EXPECT_EQ(hospScalar("SELECT COUNT(*) FROM billtr"), 1);
    EXPECT_EQ(hospText("SELECT value FROM counter WHERE name = 'TRI'"), "T0000");
    EXPECT_EQ(billTrid(), "");
    // A transaction left open on either connection would take in whatever is written next.
    EXPECT_FALSE(hosp().inTransaction());
    EXPECT_FALSE(conn().inTransaction());
    // The success message is never shown for a save that did not land.
    for (const QString &s : prompt.shown())
        EXPECT_FALSE(s.contains(QStringLiteral("BILL ADDED")));
}

TEST_P(HospitalLinkTest, CreditNoteWritesNumberPaymentAndPosting)
{
    // These two settings supply the dcode and the username of the payment row checked below.
    setTun("sysrDRAVdpt", "PH");
    setTun("sysrDRAVusr", "ZUUSER");
    // This setting is stored in descr, whereas the pharmacy code and name of the summary test are
    // stored in value.
    hospExec("INSERT INTO systun (code, descr) VALUES ('sylinkbrimlow', 'Y')");
    addBill(QStringLiteral("R1"), QStringLiteral("SR"));
    const HospCreditNote note = returnNote(120.5);
    CreditNotePosting posted;
    // Keeps what the poster is handed, so that its link number and note number can be compared
    // with the payment row.
    const CreditNotePoster poster = [&](const CreditNotePosting &p, Connection &) {
        posted = p;
        return QList<Notice>{};
    };
    QString crNo;
    {
        LinkedSave save;
        crNo = crediNoteToZU(note, poster).crNo;
        (void)save.commit();
    }
    EXPECT_FALSE(crNo.isEmpty());
    EXPECT_EQ(mainText("SELECT CRNO FROM BILL WHERE billno = 'R1'"), crNo);
    EXPECT_EQ(hospText("SELECT ptype FROM payment WHERE rectno = ?", {crNo}), "CR");
    EXPECT_EQ(hospText("SELECT username FROM payment WHERE rectno = ?", {crNo}), "ZUUSER");
    EXPECT_EQ(hospText("SELECT dcode FROM payment WHERE rectno = ?", {crNo}), "PH");
    EXPECT_EQ(hospScalar("SELECT amt FROM payment WHERE rectno = ?", {crNo}), 120.5);
    EXPECT_EQ(hospText("SELECT linkno FROM payment WHERE rectno = ?", {crNo}), posted.linkNo);
    EXPECT_FALSE(posted.linkNo.isEmpty());
    EXPECT_EQ(posted.crNo, crNo);
    // The payment row carries ZUUSER, but the signed-in user must still be RAVI afterwards.
    EXPECT_EQ(app().userName, QStringLiteral("RAVI"));

    // The bill has its credit note now: a second is refused before any number is taken.
    const QString counter = hospText("SELECT value FROM counter WHERE name = 'CRN'");
    HospCreditNote again = note;
    // The second note hands over the number its bill already bears, which is what gets it refused.
    again.crNo = crNo;
    {
        LinkedSave save;
        try {
            (void)crediNoteToZU(again, poster);
            ADD_FAILURE();
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Error in saving data (CrediNoteToZU).\r\nCAN'T SAVE LINKED WITH "
                                     "ZU\r\nUnable to Save Credit Note"));
        }
    }
    EXPECT_EQ(hospText("SELECT value FROM counter WHERE name = 'CRN'"), counter);
}

TEST_P(HospitalLinkTest, FailedCreditNoteLeavesNothing)
{
    addBill(QStringLiteral("R1"), QStringLiteral("SR"));
    const HospCreditNote note = returnNote(10);
    struct Case {
        const char *dept;
        bool postingFails;
        const char *detail;
    };
    // The poster passed in throws in both cases. With an empty department the department's message
    // comes out instead, so that check runs before the poster is reached; with PH the note gets as
    // far as the poster.
    const Case cases[] = {
        {"", false,
         "sorry bill can't be saved.Department is empty\r\nUnable to Save since Department is Blank"},
        {"PH", true, "posting failed"},
    };
    hospExec("INSERT INTO systun (code, descr) VALUES ('sylinkbrimlow', 'Y')");
    const CreditNotePoster failing = [](const CreditNotePosting &, Connection &) -> QList<Notice> {
        throw AppError(ErrGeneral, QStringLiteral("posting failed"));
    };
    for (const Case &c : cases) {
        setTun("sysrDRAVdpt", c.dept);
        {
            LinkedSave save;
            try {
                (void)crediNoteToZU(note, failing);
                ADD_FAILURE() << c.dept;
            } catch (const AppError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Error in saving data (CrediNoteToZU).\r\n") +
                                           c.detail + QStringLiteral("\r\nUnable to Save Credit Note"));
            }
        }
        // Nothing of the note may stay on either side. Both counters must be back at their start
        // too, so that a failed note leaves no gap in the note or link numbers.
        EXPECT_EQ(hospScalar("SELECT COUNT(*) FROM payment"), 0) << c.dept;
        EXPECT_EQ(mainText("SELECT CRNO FROM BILL WHERE billno = 'R1'"), "");
        EXPECT_EQ(hospText("SELECT value FROM counter WHERE name = 'CRN'"), "CR0000");
        EXPECT_EQ(hospText("SELECT value FROM counter WHERE name = 'LNO'"), "L0000");
    }
}

TEST_P(HospitalLinkTest, PanelRateBands)
{
    // Puts the registrations that exist now on panel PN; P2 is added later and so has none.
    hospExec("UPDATE bills SET panel = 'PN'");
    // The rules below are set by department, and this row is what ties the medicine M1 to PH.
    hospExec("INSERT INTO service (code, grp) VALUES ('M1', 'PH')");
    struct Case {
        const char *setup;
        double base, tax, expected;
    };
    // The order matters, as each setup adds to the rules left by the cases before it and an empty
    // one keeps them as they are. With tax included 100 becomes 112. The band above 50 and up to
    // 100 then adds 10 percent, giving 110. The last case swaps the percentage for a flat 5, so 60
    // becomes 65.
    const Case cases[] = {
        {"", 100, 12, 100}, // no rule
        {"INSERT INTO ZU_panelMedicinemast (panel, Dcode, IncludeTax) VALUES ('PN', 'PH', 1)", 100, 12, 112},
        {"INSERT INTO ZU_panelMedicineRate (panel, Dcode, Ratefrom, Rateto, amtper, Amtrs) VALUES "
         "('PN', 'PH', 50, 100, 10, 0)",
         100, 12, 110},   // Rateto is inside the band; the mark-up replaces the tax
        {"", 50, 12, 56}, // Ratefrom is outside: tax inclusion only
        {"UPDATE ZU_panelMedicineRate SET amtper = 0, Amtrs = 5", 60, 0, 65},
    };
    for (const Case &c : cases) {
        if (*c.setup) hospExec(QString::fromLatin1(c.setup));
        EXPECT_NEAR(getPanelMedRate("P1", "M1", c.base, c.tax, hosp()), c.expected, 1e-9)
            << c.setup << c.base;
    }
    // Another patient without a panel pays the base rate.
    addRegistration("P2", "I");
    EXPECT_EQ(getPanelMedRate("P2", "M1", 100, 12, hosp()), 100);
}

TEST_P(HospitalLinkTest, PaymentTypeLists)
{
    struct Case {
        int category, subKind;
        const char *codes;
    };
    // The category picks a group of codes and the second number narrows it, 0 giving the whole
    // group. A number that matches nothing in its group gives an empty list, not an error.
    // Category 5 joins groups 0, 2, 1 and 3 in that order, with RR moved to the end. The order of
    // codes is part of the comparison.
    const Case cases[] = {
        {0, 0, "PA,FI,AD,FS,BD,PV,AO"},
        {0, 3, "BD"},
        {0, 6, ""},
        {1, 0, "RF,RX,RR"},
        {1, 16, "RX"},
        {2, 9, "BK,BO"},
        {2, 0, "CR,BK,CA,PD,CT,BO,CX,CN"},
        {3, 14, "CB"},
        {3, 1, "DB,DK,CB,DR,DT"},
        {5, 7, "PA,FI,AD,FS,BD,PV,AO,CR,BK,CA,PD,CT,BO,CX,CN,RF,RX,DB,DK,CB,DR,DT,RR"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getPtypeInList(c.category, c.subKind).join(QLatin1Char(',')), QString::fromLatin1(c.codes))
            << c.category << "/" << c.subKind;
    try {
        // An unknown category has to throw, because an empty list is already a valid answer, as
        // for 0 and 6 above.
        getPtypeInList(4, 0);
        ADD_FAILURE() << "an unknown category gave codes";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("You Have Selected A Wrong payment Type, Plz Contact Vendor"));
    }
}

TEST_P(HospitalLinkTest, BillRecomputationAndMoneyPosition)
{
    hospExec("UPDATE bills SET amt = 0, consa = 5, taxp = 10");
    // B has status C and must stay out of the sums: neither its 50 nor its tax of 1 appears below.
    // SC is the line that receives the computed charge.
    hospExec("INSERT INTO billtr (patno, icode, amt, consp, taxamount, servicechargeper, "
             "isservicechargeEntry, status) "
             "VALUES ('P1', 'A', 100, 10, 2, 10, 0, NULL), ('P1', 'B', 50, 0, 1, 10, 0, 'C'), "
             "('P1', 'SC', 0, 0, 0, 0, 1, NULL)");
    // The three amounts of 1000 would stand out if they were counted. "A" is there because it is
    // part of codes such as AD and CA, so a search for a piece of text would let it through.
    hospExec(
        "INSERT INTO payment (patno, ptype, amt) VALUES ('P1', 'AD', 30), ('P1', 'DT', 4), ('P1', 'CR', 6), "
        "('P1', 'RF', 2), ('P1', 'ZZ', 1000), ('P1', '', 1000), ('P1', 'A', 1000)");
    // A separate bill linked to P1; its 3 has to show up in the balance of P1.
    hospExec("INSERT INTO bills (patno, linktopatno, entrytype, amt) VALUES ('P1D', 'P1', 1, 3)");
    setTun("ipussrchpc", "Y");
    // This one call also refreshes the bill's totals and the balance row, as nothing else runs
    // before they are read.
    recalcServiceCharges("P1", hosp());
    // Service charge: 100 x 90% x 10% = 9 on the charge line; totals over the open lines.
    EXPECT_NEAR(hospScalar("SELECT amt FROM billtr WHERE icode = 'SC'"), 9, 1e-9);
    EXPECT_NEAR(hospScalar("SELECT totalamt FROM bills WHERE patno = 'P1'"), 109, 1e-9);
    EXPECT_NEAR(hospScalar("SELECT dptcons FROM bills WHERE patno = 'P1'"), 10, 1e-9);
    // The total of 109 less the line concession of 10 is 99; taking off the bill's consa of 5 and
    // adding the tax of 2 from line A gives 96.
    EXPECT_NEAR(hospScalar("SELECT amt FROM bills WHERE patno = 'P1'"), 99 - 5 + 2, 1e-9);
    // Paid 30 (AD), debit note 4 (DT), credit note 6, refund 2; unknown and blank types count nowhere.
    EXPECT_NEAR(hospScalar("SELECT paid FROM zu_patno_balance WHERE patno = 'P1'"), 30, 1e-9);
    EXPECT_NEAR(hospScalar("SELECT debitnote FROM zu_patno_balance WHERE patno = 'P1'"), 4, 1e-9);
    // 96 for the bill, 3 for the linked bill, 2 refunded and 4 of debit note, less 30 paid and 6
    // of credit note, leaves 69.
    EXPECT_NEAR(hospScalar("SELECT balance FROM zu_patno_balance WHERE patno = 'P1'"),
                96 + 3 + 2 + 4 - 30 - 6, 1e-9);
    // Again: the one row is updated, and a discharged patient's bill is left as it is.
    hospExec("UPDATE bills SET discharge = 'Y' WHERE patno = 'P1'");
    // The large amount would move the total if the bill were still recomputed, so an unchanged 96
    // shows that it was left alone.
    hospExec("UPDATE billtr SET amt = 1000 WHERE icode = 'A'");
    recalcServiceCharges("P1", hosp());
    EXPECT_NEAR(hospScalar("SELECT amt FROM bills WHERE patno = 'P1'"), 96, 1e-9);
    updatePatientBalance("P1", hosp());
    EXPECT_EQ(hospScalar("SELECT COUNT(*) FROM zu_patno_balance"), 1);
}

// The hospital's own round-off setting is a flag like ours: "True" rounds to whole units as "Y" does.
TEST_P(HospitalLinkTest, TheHospitalsRoundOffTakesEveryYes)
{
    // With consa and taxp at 0 the bill comes to its one line, 100.4, and rounding is the one
    // thing that can change it.
    hospExec("UPDATE bills SET amt = 0, consa = 0, taxp = 0");
    hospExec("UPDATE billtr SET amt = 100.4 WHERE icode = 'OLD'");
    struct Case {
        const char *stored;
        double amount;
    };
    // Case and outer blanks do not matter for "Y" and "True", but the word "Yes" is not taken as a
    // yes.
    for (const Case &c : {Case{"Y", 100}, Case{" y ", 100}, Case{"True", 100}, Case{"true", 100},
                          Case{"N", 100.4}, Case{"", 100.4}, Case{"Yes", 100.4}}) {
        // Deleted and inserted anew, so that one row holds the setting in each case.
        hospExec("DELETE FROM systun WHERE code = 'syrndoff'");
        hospExec("INSERT INTO systun (code, value) VALUES ('syrndoff', ?)", {QString::fromLatin1(c.stored)});
        recalcServiceCharges("P1", hosp());
        EXPECT_NEAR(hospScalar("SELECT amt FROM bills WHERE patno = 'P1'"), c.amount, 1e-9)
            << "stored '" << c.stored << "'";
    }
}

TEST_P(HospitalLinkTest, RoomThatCoversADate)
{
    auto day = [](int d) { return QDateTime(QDate(2024, 3, d), QTime(12, 0)); };
    // R101 is a closed stay from the 2nd to the 5th, R202 an open one from the 10th. The LAB line
    // covers nearly the whole month but its power differs from its icode, and it must not be taken
    // for a room.
    hospExec("INSERT INTO billtr (patno, icode, power, fromdate, todate, adate, patclass) VALUES "
             "('P1', 'R101', 'R101', ?, ?, 'Y', 'GEN'), ('P1', 'R202', 'R202', ?, NULL, 'N', 'PVT'), "
             "('P1', 'LAB', 'XX', ?, ?, 'Y', 'LAB')",
             {day(2), day(5), day(10), day(1), day(30)});
    struct Case {
        QDateTime date;
        const char *room, *patClass;
    };
    const Case cases[] = {
        {day(25), "R202", "PVT"}, // an open stay covers a later date
        {day(2), "R101", "GEN"},  // both ends of a closed stay are inside
        {day(5), "R101", "GEN"},
        {QDateTime(QDate(2024, 2, 1), QTime(0, 0)), "R202", ""}, // before every stay: the latest room
    };
    for (const Case &c : cases) {
        const PatientRoom r = getPatRoomIcode("P1", c.date, hosp());
        EXPECT_EQ(r.icode, QString::fromLatin1(c.room)) << qPrintable(c.date.toString());
        // When no stay covers the date, the latest room's code is given but the class stays empty.
        EXPECT_EQ(r.patClass, QString::fromLatin1(c.patClass)) << qPrintable(c.date.toString());
    }
    EXPECT_EQ(getPatLastRoomIcode("P1", hosp()), "R202");
    // A patient without any lines gets an empty code, not an error.
    EXPECT_EQ(getPatLastRoomIcode("P9", hosp()), "");
}

// A room row without a start date is never the latest room, on either kind, nor the fallback for a date no
// stay covers.
TEST_P(HospitalLinkTest, ARoomWithoutAStartIsNotTheLatest)
{
    const QDateTime start(QDate(2024, 3, 10), QTime(12, 0));
    // In a descending sort PostgreSQL puts NULL first and SQLite puts it last, so an order by
    // fromdate alone would pick R101 on one kind and R202 on the other.
    hospExec("INSERT INTO billtr (patno, icode, power, fromdate, todate, adate, patclass) VALUES "
             "('P1', 'R101', 'R101', NULL, NULL, 'Y', 'GEN'), ('P1', 'R202', 'R202', ?, NULL, 'N', 'PVT')",
             {start});
    EXPECT_EQ(getPatLastRoomIcode("P1", hosp()), "R202");
    EXPECT_EQ(getPatRoomIcode("P1", QDateTime(QDate(2024, 2, 1), QTime(0, 0)), hosp()).icode, "R202");
    // R202 covers this date as an open stay; R101, with neither a start nor an end, must not count
    // as covering it.
    EXPECT_EQ(getPatRoomIcode("P1", start.addDays(5), hosp()).icode, "R202");
}

TEST_P(HospitalLinkTest, ItemsMustBeHospitalServicesOfTheDepartment)
{
    setTun("syitmdetzu", "Y");
    // The hospital's name for M1 has outer blanks, other letter case and a further word, and its
    // group is in lower case; the grid's "paracetamol 500" under PH must match all the same. M2
    // belongs to LAB and so fails for PH.
    hospExec("INSERT INTO service (code, Name, Grp) VALUES ('M1', ' Paracetamol 500 TAB ', 'ph'), "
             "('M2', 'CROCIN', 'LAB')");
    hospExec("INSERT INTO dmast (code, Name) VALUES ('PH', 'PHARMACY')");
    setTun("sydeptzu", "PH");
    const QString lead = QStringLiteral("Item with\r\nCode : ");
    struct Case {
        QList<QStringList> rows;
        const char *message; // "" passes
    };
    // The first grid passes, its second row being skipped for want of a code. The others fail for
    // a wrong department, where the message tells where the item does belong, for a wrong name,
    // and for a code the hospital does not have.
    const Case cases[] = {
        {{{"M1", "paracetamol 500"}, {"", "anything"}}, ""},
        {{{"M2", "CROCIN"}},
         "M2\r\nName : CROCIN\r\nand with Department\r\nCode : PH\r\nName : PHARMACY\r\n\r\nZu Details Item "
         "in ZU "
         "with name CROCIN\r\n Code M2 in Department LAB"},
        {{{"M1", "ASPIRIN"}}, "M1\r\nName : ASPIRIN"},
        {{{"M9", "NEW"}},
         "M9\r\nName : NEW\r\nand with Department\r\nCode : PH\r\nName : PHARMACY\r\n\r\nZu Details "},
    };
    for (const Case &c : cases) {
        const TableLines grid({"icode", "desc"}, c.rows);
        const bool passes = !*c.message;
        const std::optional<Notice> refused = itemNotInHospital(grid);
        EXPECT_EQ(!refused, passes) << c.message;
        if (refused) {
            // The comparison covers the start of the message; what follows the expected text is
            // left open.
            EXPECT_TRUE(refused->text.startsWith(lead + QString::fromLatin1(c.message))) << c.message;
            EXPECT_EQ(refused->icon, MsgIcon::Exclamation);
        }
    }
    // Without item details nothing is checked.
    setTun("syitmdetzu", "N");
    EXPECT_FALSE(itemNotInHospital(TableLines({"icode", "desc"}, {{"M9", "NEW"}})));
}

TEST_P(HospitalLinkTest, UnreachableHospitalRefusesTheSaveBeforeAnyWrite)
{
    // An open connection would go on answering without its file, so it is closed and the file is
    // removed as well.
    closeHospConn();
    QFile::remove(QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile)));
    const HospReach reach = connectHospital();
    EXPECT_FALSE(reach.open);
    // The reason comes back to the caller as a notice beside the flag.
    ASSERT_EQ(reach.why.size(), 1);
    EXPECT_EQ(reach.why[0].text, QStringLiteral("CONNECTION WITH zu FAILED"));
    // A linked save that was begun all the same refuses without writing.
    try {
        // The constructor itself throws when the hospital cannot be reached, and the checks below
        // confirm that no pharmacy transaction is left open and no id is on the bill.
        LinkedSave save;
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to connect to ZU Database"));
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(mainText(QStringLiteral("SELECT TRID FROM BILL WHERE billno = 'S1'")), "");
}

DRAV_DB_TEST_KINDS(HospitalLinkTest);

} // namespace
