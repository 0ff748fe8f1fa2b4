/*
 * Checks how the settings catalogue gets into the systun table and from there to what settingValue
 * reads. Tests that need special rows or another table prepare them before registration runs,
 * because registration keeps a row that is already stored and adds the missing ones. The outcome
 * of registerSettings or setTunVars is passed to expectQuiet where no message is due and to
 * showNotices where one is, after the prompt has been told what to expect. tunRow, rowCount and
 * scalar then look at the table itself, past the cache.
 */
#include "SettingsFixture.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"

using namespace drav;
using namespace drav::test;

class Registration : public SettingsDbTest {};

// All fields are text, pos included, so a row is compared as the column gives it back: an empty
// position in the record is expected as "0" and "14 " as "14", while remarks keep the trailing
// blank.
struct StoredSetting {
    const char *code, *descr, *value, *type, *pos, *remarks;
};

TEST_P(Registration, FirstLoginStoresTheCatalogueDefaultsExactly)
{
    registerAndLoad();
    // The thirteen lists hold 393 records, but some codes occur more than once, which leaves 381
    // distinct codes and one row for each.
    EXPECT_EQ(rowCount("systun"), 381);
    // Texts are expected as cut to the column width: the record of sycurrcomm gives the type "10",
    // stored as "1", and the description of reqsctitot stops after 50 characters at "Aroun".
    const StoredSetting expected[] = {
        {"synolpp", " No of lines in Page", " 72", "N", "7", "7"},
        {"synolnpd", " No of lines in Next Page Detail", " 72", "N", "7", "7"},
        {"sygncashac", "Default Cash A/c", "CASH ", "N", "5", "5"},
        {"sygnsaleac", "Default Sale A/c", "SALE ", "N", "5", "5"},
        {"sygncardac", "Default Credit Card A/c", "CREDIT CARD ", "N", "5", "5"},
        {"sygnpurchac", "Default Purchase A/c", "PURC ", "N", "5", "5"},
        {"syhead1", "Company Name", "Dravolin Pharmacy ", "C", "1", "1"},
        // the first list naming a code decides its row
        {"syiscodefl1", "Show Batchno as ", " ", "C", "5", "5"},
        {"syismfgdate", "Ask Manufacturing Date ", "N", "C", "1", "1"},
        {"syisswqtyp", "Show Balance Qty in Purchase Bill", "N", "C", "5", "5"},
        {"sycurrcomm", "Comma Style in Lakhs", "Y", "1", "10", "10"},
        // four-, five- and six-field records
        {"syiscredita", "Default Sales Credit Acct.", "C", "1", "1", "1"},
        {"sysrcredita", "Default Sales Credit Acct.", "C", "1", "1", "1"},
        {"SYSBLANKEX", "Allow blank expiry date", "N", "C", "0", ""},
        {"SYORDERBILL", "Sale Order/Purchase Order bill type ", "W", "C", "0", "1"},
        {"sylmsbill", "Show Sale Bill As ", "Invoice No", "N", "8", "8  "},
        {"Sylmshchq", "Show cheque No. in Ledger for Bank Receipt", "Y", "C", "14", "14 "},
        {"sylmlockdtb", "Dont allow entry Before date", " ", "N", "10", "10  "},
        {"sylmfnyrst", "Financial year start date", "01/Apr/2004", "N", "11", "11  "},
        {"sylmfnyret", "Financial year end date", "31/Mar/2005", "N", "11", "11  "},
        {"reqsctitot", "Required Sample Collection Time In Test Turn Aroun", "N", "C", "1", "1"},
        {"sysraddflim1", "Flds in sale Ret(1)Itemmaster(fieldname|caption)", " ", "C", "5", "5"},
        {"sydeptzu", "Allow to save item in Department", "", "C", "0", "0"},
        {"syimblfl2ca", "Balance 2 field Caption in Item ", " ", "C", "5", "5"},
        {"syimwarn", "Warning on sale qty>stock (W/E/blank)", "W", "C", "5", "5"},
        {"Usetribat", "Use Item Batch Detail", "N", "C", "5", "5"},
        {"sysweekoff", "Week Off", "Sunday", "1", "10", "10"},
    };
    for (const StoredSetting &e : expected) {
        const auto row = tunRow(QString::fromLatin1(e.code));
        SCOPED_TRACE(e.code);
        EXPECT_EQ(row.value("code"), QString::fromLatin1(e.code));
        EXPECT_EQ(row.value("descr"), QString::fromLatin1(e.descr));
        EXPECT_EQ(row.value("value"), QString::fromLatin1(e.value));
        EXPECT_EQ(row.value("type"), QString::fromLatin1(e.type));
        EXPECT_EQ(row.value("pos"), QString::fromLatin1(e.pos));
        EXPECT_EQ(row.value("remarks"), QString::fromLatin1(e.remarks));
    }
    EXPECT_EQ(settingValue("SYNOLPP"), " 72");
    EXPECT_EQ(settingValue("reqdisreff"), "N");
    EXPECT_EQ(settingValue("reqhmcoll"), "N");
}

TEST_P(Registration, RunAgainChangesNoRowAndRecreatesADeletedOneAlone)
{
    registerAndLoad();
    // An edited value and an edited description must both survive, so a stored row that differs
    // from its catalogue record still counts as present.
    setSettingValue("syimwarn", "E", &conn());
    conn().execute("update systun set descr = 'Own words' where code = 'syisipd'");
    const QStringList before = tunSnapshot();

    expectQuiet(registerSettings(&conn()));
    EXPECT_EQ(tunSnapshot(), before);

    conn().execute("delete from systun where code = 'sylmfnyrst'");
    expectQuiet(registerSettings(&conn()));
    // The snapshots can match because sylmfnyrst still had its default when it was deleted; an
    // edited value would not have come back.
    EXPECT_EQ(tunSnapshot(), before);
    EXPECT_EQ(tunRow("sylmfnyrst").value("value"), "01/Apr/2004");
}

TEST_P(Registration, ACodeStoredInOtherCaseOrWithBlanksCountsAsPresent)
{
    // Both rows go in before registration. If either were taken for a different code, the
    // catalogue's own row would be added beside it and the total would pass 381. The stored E and
    // C also have to win over the defaults W and S.
    conn().execute("insert into systun (code, descr, value) values (' SYIMWARN ', 'old', 'E')");
    conn().execute("insert into systun (code, descr, value) values ('SYISBILLTYPE', 'old', 'C')");
    registerAndLoad();
    EXPECT_EQ(scalar("select count(*) from systun where lower(trim(code)) = 'syimwarn'"), 1);
    EXPECT_EQ(scalar("select count(*) from systun where lower(trim(code)) = 'syisbilltype'"), 1);
    EXPECT_EQ(rowCount("systun"), 381);
    EXPECT_EQ(settingValue("syimwarn"), "E");
    EXPECT_EQ(settingValue(" syisBillType"), "C");
}

TEST_P(Registration, ALongCodeIsReportedAndStoredCut)
{
    prompt.expectMessage("Length for Code in systun [syfarTooLongCode] is greater than its length [12]");
    // The 16 characters of syfarTooLongCode are cut to the first 12, giving syfarTooLong. The
    // notice does not stop the list, so syshort is stored as well.
    showNotices(setTunVars({"syfarTooLongCode`Long one`Y`C`5", "syshort`Short one`N`C`5"}, &conn()));
    EXPECT_EQ(tunRow("syfarTooLong").value("descr"), "Long one");
    EXPECT_EQ(tunRow("syshort").value("value"), "N");
}

TEST_P(Registration, AFailingListIsLeftOutWholeAndTheOthersAreRegistered)
{
    conn().execute("drop table systun");
    // The check constraint refuses the single code sylmft1, which makes one insert fail partway
    // through a list while the table still accepts the other codes.
    conn().execute(
        "create table systun (code varchar(12) not null primary key, descr varchar(50), value varchar(50),"
        " type varchar(1), pos integer, remarks varchar(255), check (code <> 'sylmft1'))");
    prompt.expectMessage("Error in Setting tunning variables sylmft1`Ledger Footer 1 ` `C`15  \n\r");
    registerAndLoad();
    // sylmft1 belongs to the ledger list of 59 records. None of them may remain, so 322 rows are
    // left.
    EXPECT_EQ(rowCount("systun"), 381 - 59);
    EXPECT_FALSE(chkTunCode("sylmcst"));  // written before the failure in the same list
    EXPECT_TRUE(chkTunCode("syprdef"));   // the next list
    EXPECT_TRUE(chkTunCode("syvpreset")); // a later one
}

TEST_P(Registration, AnUnreadableTableIsReportedOnce)
{
    conn().execute("drop table systun");
    prompt.expectMessage("Error in Setting tunning variables ");
    showNotices(registerSettings(&conn()));
    // Without the table none of the thirteen lists can be stored, yet the user sees one message
    // and not one per list.
    EXPECT_EQ(prompt.shown().size(), 1);
}

DRAV_DB_TEST_KINDS(Registration);
