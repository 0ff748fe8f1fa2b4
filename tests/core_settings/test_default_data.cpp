/*
 * Checks createDefaultData, which fills the tables a new shop starts with and returns how many
 * rows it added. The tests call it on a blank database, on one with rows removed or already
 * entered by the user, and again after a failure, then read the tables back with value, column and
 * rowCount. They hold it to adding what is missing and leaving the user's own rows as they are.
 */
#include "SettingsFixture.h"

#include "core/AppError.h"
#include "core/settings/DefaultData.h"
#include "core/settings/SettingsStore.h"

using namespace drav;
using namespace drav::test;

class DefaultData : public SettingsDbTest {
protected:
    // No row, a Null field and empty text give three different results here. The text comes back
    // as stored, blanks included, which is why Sale Return is compared with its trailing blank
    // while the tcmaster names are trimmed first.
    QString value(const QString &sql)
    {
        SqlResult q = conn().run(sql);
        return q.next() ? (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString())
                        : QStringLiteral("<none>");
    }
    QStringList column(const QString &sql)
    {
        QStringList out;
        SqlResult q = conn().run(sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(DefaultData, ABlankDatabaseGetsExactlyTheDefaultRowsOnce)
{
    // In order: billhdma 16, pgroup 17, client 18, PREMAS 8, tcmaster 23, pageset 3 and billpos
    // 14, which is seven item columns for each of the layouts 01 and CR; 99 rows in all.
    EXPECT_EQ(createDefaultData(&conn()), 16 + 17 + 18 + 8 + 23 + 3 + 14);
    EXPECT_EQ(rowCount("billhdma"), 16);
    EXPECT_EQ(rowCount("pgroup"), 17);
    EXPECT_EQ(rowCount("client"), 18);
    EXPECT_EQ(rowCount("PREMAS"), 8);
    EXPECT_EQ(rowCount("tcmaster"), 23);
    EXPECT_EQ(column("select code from pageset order by code"), QStringList({"01", "CR", "RP"}));

    EXPECT_EQ(value("select formula from billhdma where code = 'STAX'"), "{XAMT}-{DISC}+{PACK}");
    EXPECT_EQ(value("select DrCr from billhdma where code = 'DISC'"), "D");
    EXPECT_EQ(value("select name from pgroup where code = 'SALERETU'"), "Sale Return ");
    EXPECT_EQ(value("select subgrp from pgroup where code = 'CLSTK'"), "CLSTK");
    EXPECT_EQ(value("select fixed from pgroup where code = 'LIAB'"), "Y");
    EXPECT_EQ(value("select sgrp from client where code = 'CHALRECV'"), "CHALRECV");
    EXPECT_EQ(value("select grp from client where code = 'CHALRECV'"), "CHALSALE");
    EXPECT_EQ(value("select name from client where code = 'OPBAL'"), "Opening Balance ");
    EXPECT_DOUBLE_EQ(scalar("select opbal from client where code = 'CASH'"), 0.0);
    EXPECT_EQ(column("select code from PREMAS"),
              QStringList({"Mr.", "Mrs.", "M/s", "Sh.", "Dr.", "Ms.", "Master", "Miss"}));
    EXPECT_EQ(value("select name from tcmaster where code = 'R2'").trimmed(), "PROCESS2 RECIEVE");
    EXPECT_EQ(value("select invoiceAs from pageset where code = '01'"), "Invoice No.");
    EXPECT_EQ(value("select invoiceAs from pageset where code = 'CR'"), "Invoice No :");
    EXPECT_DOUBLE_EQ(scalar("select pdis from pageset where code = 'CR'"), 1.0);
    EXPECT_DOUBLE_EQ(scalar("select pdis from pageset where code = '01'"), 0.0);
    EXPECT_DOUBLE_EQ(scalar("select tlines from pageset where code = '01'"), 70.0);
    EXPECT_EQ(value("select currptype from pageset where code = 'RP'"), "W");
    EXPECT_DOUBLE_EQ(scalar("select circleamt from pageset where code = 'RP'"), 1.0);

    EXPECT_EQ(createDefaultData(&conn()), 0);
    EXPECT_EQ(rowCount("client"), 18);
}

TEST_P(DefaultData, APartlyFilledTableGetsOnlyItsMissingRows)
{
    createDefaultData(&conn());
    conn().execute("delete from tcmaster where code = 'JV'");
    conn().execute("update tcmaster set name = 'OWN SALE' where code = 'SA'");
    conn().execute("delete from pageset where code = 'CR'");
    conn().execute("delete from client where code = 'CASH'");
    conn().execute("delete from PREMAS where code = 'Dr.'");

    // One row each for JV, CR, CASH and Dr.; the renamed SA is present and so is neither counted
    // nor rewritten. The billpos rows of CR were not deleted with its pageset row, so they add
    // nothing to the 4.
    EXPECT_EQ(createDefaultData(&conn()), 4);
    EXPECT_EQ(value("select name from tcmaster where code = 'JV'").trimmed(), "JOURNAL VOUCHER");
    EXPECT_EQ(value("select name from tcmaster where code = 'SA'").trimmed(), "OWN SALE");
    EXPECT_EQ(rowCount("tcmaster"), 23);
    EXPECT_EQ(column("select code from pageset order by code"), QStringList({"01", "CR", "RP"}));
    EXPECT_EQ(value("select name from client where code = 'CASH'"), "CASH A/C");
    EXPECT_EQ(rowCount("PREMAS"), 8);
}

// The sale bill layouts print their item lines from the first start; a layout the shop has given columns
// of its own keeps them, and one it emptied gets the default columns back.
TEST_P(DefaultData, TheSaleBillLayoutsGetTheirItemColumnsUnlessTheShopSetItsOwn)
{
    // Entered before the defaults, so CR counts as set by the shop and keeps its one column, while
    // 01 has none and gets seven.
    conn().execute("insert into billpos (tc, code, pos, ln) values ('CR', 'QTY', 1, 500)");
    createDefaultData(&conn());
    const QStringList columns = {"SNO", "DESCRIPTION", "BATCH", "EXPIRY DATE", "QTY", "RATE", "AMOUNT"};
    EXPECT_EQ(column("select code from billpos where tc = '01' order by pos"), columns);
    EXPECT_EQ(column("select code from billpos where tc = 'CR' order by pos"), QStringList({"QTY"}));
    conn().execute("delete from billpos where tc = '01'");
    // Seven for the emptied 01 and nothing for CR, whose single row still holds the defaults back.
    EXPECT_EQ(createDefaultData(&conn()), 7);
    EXPECT_EQ(column("select code from billpos where tc = '01' order by pos"), columns);
}

TEST_P(DefaultData, KeysMatchIgnoringCaseAndBlanks)
{
    conn().execute(
        "insert into client (code, name, grp, sgrp, opbal) values ('cash', 'Own cash', 'CASH', 'CASH', 5)");
    conn().execute("insert into PREMAS (code) values (' mr. ')");
    createDefaultData(&conn());
    // The user's cash stands for the default CASH, so 17 rows join it to make 18. In the same way
    // the blank-padded mr. takes the place of Mr., and 7 join it to make 8.
    EXPECT_EQ(rowCount("client"), 18);
    EXPECT_EQ(value("select name from client where code = 'CASH'"), "Own cash");
    EXPECT_EQ(rowCount("PREMAS"), 8);
}

TEST_P(DefaultData, AFailureInTheMiddleLeavesNoPartialTableAndTheNextStartCompletesIt)
{
    // A party of the user's and a unique name make the ledger step fail at its seventh row.
    conn().execute("insert into client (code, name) values ('PARTY1', 'SALE Return A/C')");
    conn().execute("create unique index ux_client_name on client (name)");
    EXPECT_THROW(createDefaultData(&conn()), AppError);
    // Tables are filled one step at a time: the two done before client keep their rows, the six
    // ledgers written before the clash are taken back, and tcmaster is not reached.
    EXPECT_EQ(rowCount("billhdma"), 16);
    EXPECT_EQ(rowCount("pgroup"), 17);
    EXPECT_EQ(column("select code from client"), QStringList({"PARTY1"}));
    EXPECT_EQ(rowCount("tcmaster"), 0);

    conn().execute("drop index ux_client_name");
    conn().execute("update client set name = 'Own party' where code = 'PARTY1'");
    // These are the 66 rows still missing; with the 33 of billhdma and pgroup they make the full
    // 99. client ends at 19, the 18 defaults and the user's party.
    EXPECT_EQ(createDefaultData(&conn()), 18 + 8 + 23 + 3 + 14);
    EXPECT_EQ(rowCount("client"), 19);
    EXPECT_EQ(rowCount("tcmaster"), 23);
}

TEST_P(DefaultData, TheLedgerSettingsOfAFirstLoginNameDefaultLedgers)
{
    // The ledger codes in the settings come from registration and the ledgers themselves from the
    // default data, so a code changed on one side alone fails here.
    registerAndLoad();
    createDefaultData(&conn());
    for (const char *code : {"sygncashac", "sygnsaleac", "sygnpurchac", "sygnopbalac", "syimopbalac",
                             "sysrdef", "syprdef", "syispaylc"}) {
        const QString ledger = settingValue(QLatin1String(code)).trimmed();
        EXPECT_EQ(scalar("select count(*) from client where code = ?", {ledger}), 1) << code;
    }
}

DRAV_DB_TEST_KINDS(DefaultData);
