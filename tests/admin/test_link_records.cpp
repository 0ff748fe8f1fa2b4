// The records and tables of the linked products: what a new record holds, and the tables the pharmacy reads
// and writes there, each known to the external section of the schema registry with the columns it uses.
#include "billing/hospital/HospitalTables.h"
#include "billing/hospital/LinkedBooksLines.h"
#include "billing/hospital/YearTables.h"
#include "core/AppState.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"

#include <gtest/gtest.h>

using namespace drav;

// Postings start from these records, so a field that began with some other value would travel into
// the books unnoticed. The lists are kept by hand: a field added to a record is covered only once
// it is added here too.
TEST(LinkRecords, NewRecordsStartEmpty)
{
    // C++ allows a const object without an initialiser only if its members get a value by default
    // or the type has its own default constructor, so a plain field added without a default may
    // already fail to compile here.
    const BookLine line;
    for (const QString &text : {line.acode,        line.drcr,
                                line.tc,           line.desc,
                                line.narr,         line.billno,
                                line.chqno,        line.bankname,
                                line.rectno,       line.caCode,
                                line.patno,        line.refno,
                                line.ccentre,      line.orvikDepartment,
                                line.voucherRefNo, line.active,
                                line.ispat,        line.ismod,
                                line.vcode,        line.ptype,
                                line.vchrtype,     line.supplier,
                                line.grp})
        EXPECT_TRUE(text.isEmpty());
    // A new line has a zero amount and invalid dates; an unset date is thus told apart from any
    // real one, however early.
    EXPECT_EQ(line.amt, 0);
    EXPECT_EQ(line.tabno, 0);
    EXPECT_FALSE(line.vdate.isValid());
    EXPECT_FALSE(line.chqdt.isValid());
    EXPECT_FALSE(line.isOldReference);

    const OrvikLedgerMap ledgers;
    for (const QString &text :
         {ledgers.code, ledgers.name, ledgers.cashAcc, ledgers.bankAcc, ledgers.creditCardAcc,
          ledgers.creditNoteAcc, ledgers.debitNoteAcc, ledgers.regularOpd, ledgers.regularIpd,
          ledgers.emergencyOpdAcc, ledgers.openingBalanceAcc, ledgers.defaultCompany})
        EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(ledgers.onCollectionAgency);

    // The user name is read from the shared app() while the record is made, so it is set for that
    // one call and put back at once, before any check can fail.
    const QString user = app().userName;
    app().userName = QStringLiteral("ANITA");
    const HospServiceLine service = newHospServiceLine();
    app().userName = user;
    // These two hold blanks, eight and one, and are not empty texts, so they are compared exactly;
    // patno below is truly empty.
    EXPECT_EQ(service.power, QStringLiteral("        "));
    EXPECT_EQ(service.status, QStringLiteral(" "));
    EXPECT_EQ(service.username, QStringLiteral("ANITA"));
    EXPECT_TRUE(service.patno.isEmpty());
    EXPECT_EQ(service.ramt, 0);
}

// Works on the schema registry alone, without a database: a table or column that is dropped or
// renamed there fails here by name, before a posting runs into it.
TEST(LinkRecords, TheLinkedProductsTablesAreRegisteredWithTheirColumns)
{
    // The registrations come before the first look-up, as a table that is not registered shows up
    // as a null pointer below.
    registerSchema();
    registerHospitalLinkTables();
    registerLinkedBooksTables();
    struct TableCase {
        const char *table;
        QStringList columns; // those the postings and look-ups name
    };
    const TableCase cases[] = {
        // The hospital product's database.
        {"bills", {"patno", "typ", "panel", "hsno", "emergencyTypeopd", "hospunit"}},
        {"billtr", {"patno", "icode", "TRID"}},
        {"Payment",
         {"rectno", "isforopenpayment", "openfyyear", "Adjustledcode", "Adjustcostcode", "creditcrbank",
          "PTYPE"}},
        {"patient", {"code"}},
        {"Current_Card", {"cardno", "pcode"}},
        {"zu_patno_balance", {"patno"}},
        {"Medimast", {"Code"}},
        {"ZU_panelMedicinemast", {"panel"}},
        {"ZU_panelMedicineRate", {"panel"}},
        {"service", {"code"}},
        {"DMAST", {"code", "ORVIKCODE"}},
        {"creditcardbank", {"code", "ORVIKCODE"}},
        {"ZU_HOSPUNITMAST", {"Code", "companycode"}},
        {"Panel", {"Code", "OrvikPanelcode"}},
        {"Zu_EmployeeMast", {"Code", "ledaccount"}},
        {"bills_additional", {"code", "CollAgency"}},
        {"ZU_Coll_Agency", {"code", "OrvikCode"}},
        {"consmast", {"code"}},
        {"servcons", {"servcode"}},
        {"DeptCons", {"DeptCode"}},
        {"dmasttr", {"dmastcode"}},
        {"SPLMAST", {"code"}},
        {"Zu_Cons_Timing", {"CONSCODE"}},
        {"systun", {"code", "value", "descr"}},
        {"counter", {"name", "value"}},
        // The accounting product's tables.
        {"ERP_LEDGERS", {"code", "billwiseadjustment"}},
        {"ERP_Financial_Year_Setting", {"sdate", "edate", "FYCode"}},
        {"ERP_Store_CompanyMaster", {"code", "Name"}},
        {"orvik_ledgerforzu",
         {"cash", "bank", "creditcard", "creditnotes", "debitnotes", "RegularOPD", "RegularIPD",
          "DefaultCompany", "emerOPDAC", "openac", "isoncollagency"}},
    };
    const SchemaRegistry &reg = SchemaRegistry::instance();
    for (const TableCase &c : cases) {
        const TableDef *t = reg.table(QString::fromLatin1(c.table), TableScope::External);
        // Fatal on purpose, because the next checks follow the pointer; the message names the
        // table.
        ASSERT_NE(t, nullptr) << c.table;
        // Ours of the same name (panel, billtr, creditcardbank) never stands in for the product's.
        EXPECT_EQ(t->scope, TableScope::External) << c.table;
        // A missing column is noted without ending the test, so one run lists all that are
        // lacking.
        for (const QString &col : c.columns)
            EXPECT_NE(t->column(col), nullptr) << c.table << "." << col.toStdString();
    }
    // The year tables of both accounting products, one set a year.
    for (const YearFamily f :
         {YearFamily::Accounts, YearFamily::AccountsMast, YearFamily::ErpAccounts, YearFamily::ErpAccountsDoc,
          YearFamily::ErpAccountsMast, YearFamily::ErpAccountsDocMast, YearFamily::ErpCostCenterRef,
          YearFamily::ErpCostCenterDocRef, YearFamily::ErpBillByBill, YearFamily::ErpBillByBillDoc}) {
        // These definitions are made from a family and a year number, not found by name as above;
        // 7 is the same year number the database suites add.
        const TableDef t = yearTableDef(f, 7);
        EXPECT_EQ(t.scope, TableScope::External) << t.name.toStdString();
        EXPECT_FALSE(t.columns.isEmpty()) << t.name.toStdString();
    }
}
