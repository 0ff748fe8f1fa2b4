/*
 * Checks which ledgers a hospital receipt, refund or note is booked to in both linked accounting
 * products, and how a company code is looked up. HospitalPostings fills in the hospital's
 * patients, receipts and ledger settings; its tests build a document with doc(), hand it to
 * LinkedBooksPoster and read back the ledgers chosen and the lines written. Brimlow's lines are
 * counted with scalar() in Accounts1011, Orvik's with hospScalar() in ERP_Accounts1011.
 * CompanyPick stands apart from that and drives the lookup list through a scripted modal window.
 */
#include "BooksFixture.h"

#include "core/AppError.h"
#include "core/db/TableBuilder.h"
#include "core/picklist/LookupCore.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"

#include <QLineEdit>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class HospitalPostings : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        addBrimlowYear(7);
        addOrvikYear(7);
        // Both links are on from the start; the last test of this suite sets the first one to N
        // and then expects no line in Accounts1011.
        setTun(QStringLiteral("sylinkbrimlow"), QStringLiteral("Y"));
        setTun(QStringLiteral("syslinkorvik"), QStringLiteral("Y"));
        hospExec(QStringLiteral(
            "INSERT INTO orvik_ledgerforzu (cash, bank, creditcard, creditnotes, debitnotes, RegularOPD, "
            "RegularIPD, DefaultCompany, emerOPDAC, openac, isoncollagency) VALUES ('OCASH', 'OBANK', "
            "'OCARD', 'OCN', 'ODN', 'OOPD', 'OIPD', 'C01', '', 'OOPEN', 0)"));
        // The ledgers an Orvik posting may choose have to exist, since a voucher with an unknown
        // ledger code is refused.
        for (const char *l : {"OCASH", "OBANK", "OCARD", "OCN", "ODN", "OOPD", "OIPD", "OOPEN", "OADJ",
                              "OPNL1", "OEMP", "OHDFC"})
            addLedger(QLatin1String(l), QLatin1String(l));
        hospExec(QStringLiteral(
            "INSERT INTO bills (patno, typ, panel) VALUES ('P-PANEL', 'O', 'PNL1'), ('P-IPD', 'I', '')"));
        hospExec(QStringLiteral(
            "INSERT INTO bills (patno, typ, panel, hsno) VALUES ('P-STAFF', 'O', 'STAFF', 'E1')"));
        hospExec(QStringLiteral("INSERT INTO Zu_EmployeeMast (Code, ledaccount) VALUES ('E1', 'OEMP')"));
        hospExec(QStringLiteral("INSERT INTO Panel (Code, OrvikPanelcode) VALUES ('PNL1', 'OPNL1')"));
        // D1 exists but names no ledger in either product, which sends the credit note case to the
        // general CNOTE and OCN.
        hospExec(
            QStringLiteral("INSERT INTO Dmast (Code, BrimlowCode, ORVIKCODE) VALUES ('D1', NULL, NULL)"));
        // R2 carries an adjusting ledger of its own, and R5 is marked as a payment against an
        // opening balance of year 7; the other receipts of this group leave the choice to the
        // settings.
        hospExec(QStringLiteral(
            "INSERT INTO PAYMENT (RECTNO, isforopenpayment, openfyyear, Adjustledcode, PTYPE) VALUES "
            "('R1', 0, '', '', 'PA'), ('R2', 0, '', 'OADJ', 'RF'), ('R3', 0, '', '', 'CR'), "
            "('R4', 0, '', '', 'CB'), ('R5', 1, '7', '', 'PA'), ('R6', 0, '', '', 'PA')"));
        // A card payment names its bank, whose ledger in the accounting product takes the money.
        hospExec(QStringLiteral("INSERT INTO PAYMENT (RECTNO, isforopenpayment, creditcrbank, PTYPE) VALUES "
                                "('R7', 0, 'HDFCB', 'PA')"));
        hospExec(QStringLiteral("INSERT INTO creditcardbank (code, ORVIKCODE) VALUES ('HDFCB', 'OHDFC')"));
    }
    void TearDown() override
    {
        // The first two settings come from SetUp, the other three from the ledger test; they are
        // blanked so that none carries over into a later test.
        for (const char *code : {"sylinkbrimlow", "syslinkorvik", "sybwbankac", "SYSPCFFD", "PSTVCHEPAC"})
            setTun(QLatin1String(code), QString());
        BooksTest::TearDown();
    }
    HospMoneyDoc doc(const char *link, const char *receipt, const char *patient, int category,
                     const char *payMode)
    {
        HospMoneyDoc d;
        d.linkNo = QLatin1String(link);
        d.receiptNo = QLatin1String(receipt);
        d.billNo = QLatin1String(receipt);
        d.patientNo = QLatin1String(patient);
        d.category = category;
        d.payMode = QLatin1String(payMode);
        d.amount = 500;
        d.date = at(2010, 6, 15);
        return d;
    }
};

// One document with what each product is expected to choose for it: the code tc, the patient's
// ledger and the counter ledger, in that order.
struct LedgerCase {
    const char *name;
    HospMoneyDoc doc;
    HospPostingLedgers brimlow;
    HospPostingLedgers orvik;
};

TEST_P(HospitalPostings, LedgerChoiceOfBothBooks)
{
    HospMoneyDoc credit = doc("L3", "R3", "P-IPD", 2, "C");
    credit.departmentCode = QStringLiteral("D1");
    HospMoneyDoc debit14 = doc("L4", "R4", "P-IPD", 3, "C");
    debit14.subKind = 14;
    // In the first case P-PANEL names panel PNL1, which Brimlow takes as the ledger code as it
    // stands, while Orvik looks it up in Panel and gets OPNL1. The card case goes from receipt R7
    // to bank HDFCB and on to OHDFC, in place of the general OCARD; Brimlow books it to CCARD.
    const LedgerCase cases[] = {
        {"panel patient",
         doc("L1", "R1", "P-PANEL", 0, "C"),
         {"PA", "PNL1", "CASH"},
         {"PA", "OPNL1", "OCASH"}},
        {"no registration", doc("L2", "R2", "P-NONE", 1, "B"), {"RF", "PCA", "HDFC"}, {"RF", "OOPD", "OADJ"}},
        {"department without ledger", credit, {"CL", "PCA", "CNOTE"}, {"CL", "OIPD", "OCN"}},
        {"debit note sub-kind 14", debit14, {"CB", "PCA", "BANK"}, {"CB", "OIPD", "OBANK"}},
        {"staff registration",
         doc("L6", "R6", "P-STAFF", 0, "C"),
         {"PA", "STAFF", "CASH"},
         {"PA", "OEMP", "OCASH"}},
        {"card of a bank with its own ledger",
         doc("L7", "R7", "P-IPD", 0, "R"),
         {"PA", "PCA", "CCARD"},
         {"PA", "OIPD", "OHDFC"}},
        {"opening balance payment",
         doc("L5", "R5", "P-IPD", 1, "C"),
         {"RF", "PCA", "CASH"},
         {"RX", "OIPD", "OOPEN"}},
    };
    setTun(QStringLiteral("sybwbankac"), QStringLiteral("HDFC"));
    // Written in small letters while the panel of P-STAFF is STAFF, so the match must ignore case.
    // It leads Orvik past the panel to employee E1 and the ledger OEMP.
    setTun(QStringLiteral("SYSPCFFD"), QStringLiteral("staff"));
    setTun(QStringLiteral("PSTVCHEPAC"), QStringLiteral("Y"));
    for (const LedgerCase &c : cases) {
        HospMoneyDoc d = c.doc;
        LinkedBooksPoster poster(hosp());
        try {
            EXPECT_TRUE(poster.entryToAccounts(d).done) << c.name;
        } catch (const AppError &e) {
            ADD_FAILURE() << c.name << ": " << e.message().toStdString();
            continue;
        }
        const HospPostingLedgers &b = poster.lastBrimlowLedgers();
        EXPECT_EQ(b.tc + b.patientLedger + b.counterLedger,
                  c.brimlow.tc + c.brimlow.patientLedger + c.brimlow.counterLedger)
            << c.name;
        const HospPostingLedgers &o = poster.lastOrvikLedgers();
        EXPECT_EQ(o.tc + "/" + o.patientLedger + "/" + o.counterLedger,
                  c.orvik.tc + "/" + c.orvik.patientLedger + "/" + c.orvik.counterLedger)
            << c.name;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from Accounts1011 where LINKNO = ?"), {d.linkNo}), 2)
            << c.name;
        EXPECT_EQ(
            hospScalar(QStringLiteral("select count(*) from ERP_Accounts1011 where vcode = ?"), {d.linkNo}),
            2)
            << c.name;
    }
    // The payment against an opening balance goes into its own year, dated as the product's fixed date.
    EXPECT_EQ(hospScalar(
                  QStringLiteral(
                      "select count(*) from ERP_Accounts1011 where vcode = 'L5' and tc = 'RX' and vdate < ?"),
                  {at(2002, 1, 1)}),
              2);
}

TEST_P(HospitalPostings, FailuresAreWrappedAndTheLinksCanBeOff)
{
    // A receipt the hospital does not hold fails the second posting; the first stays, as it was made.
    HospMoneyDoc missing = doc("L9", "R404", "P-IPD", 0, "C");
    try {
        (void)LinkedBooksPoster(hosp()).entryToAccounts(missing);
        FAIL() << "posted without a receipt";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Unable to do entry in Accounts ")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Receipt no not found")));
    }
    // The failed Orvik posting must leave no line of its own.
    EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from ERP_Accounts1011")), 0);

    setTun(QStringLiteral("sylinkbrimlow"), QStringLiteral("N"));
    HospMoneyDoc d = doc("L1", "R1", "P-PANEL", 0, "C");
    EXPECT_TRUE(LinkedBooksPoster(hosp()).entryToAccounts(d).done);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Accounts1011 where LINKNO = 'L1'")), 0);
}

DRAV_DB_TEST_KINDS(HospitalPostings);

} // namespace

namespace {

class CompanyPick : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        // The lookup door is a shared hook, so the former one is kept for the teardown to put
        // back.
        m_door = setLookupDoor(showLookup);
        ensureTable(hosp(), *SchemaRegistry::instance().table(QStringLiteral("ERP_Store_CompanyMaster"),
                                                              TableScope::External));
        hospExec(QStringLiteral(
            "INSERT INTO ERP_Store_CompanyMaster (code, Name) VALUES ('C01', 'Main Hospital'), "
            "('C02', 'City Clinic')"));
    }
    void TearDown() override
    {
        setLookupDoor(m_door);
        BooksTest::TearDown();
    }
    LookupDoor m_door;
};

TEST_P(CompanyPick, AStoredCodeGoesThroughAndAnyOtherOpensTheList)
{
    // C01 is stored, so its name comes back without a list; no modal window is announced
    // beforehand for this call.
    const OrvikCompany stored = pickCompanyCode(QStringLiteral("C01"), &hosp());
    EXPECT_EQ(stored.code + "/" + stored.name, QStringLiteral("C01/Main Hospital"));

    // The modal window opens inside pickCompanyCode, so what is typed in it has to be scripted
    // before that call.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Company Code"));
        // "zz" finds nothing: erased, the name is typed.
        QTest::keyClicks(f->grid(), QStringLiteral("\b\bCity"));
        QTest::keyClick(f->grid(), Qt::Key_Return);
        return f->result();
    });
    const OrvikCompany picked = pickCompanyCode(QStringLiteral("zz"), &hosp());
    EXPECT_EQ(picked.code + "/" + picked.name, QStringLiteral("C02/City Clinic"));

    // Escape leaves the list without a choice, and the result is then an empty code, not the zz
    // that was asked for.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    EXPECT_TRUE(pickCompanyCode(QStringLiteral("zz"), &hosp()).code.isEmpty());
}

DRAV_DB_TEST_KINDS(CompanyPick);

} // namespace
