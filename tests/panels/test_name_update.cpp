/*
 * Checks the run that copies patients' names from the hospital database into the party names of
 * bills. A bill's patno leads to a visit, the visit's pcode to a patient, and that patient's name
 * is written to the bill. Bills that were not posted, lie outside the range or have no usable name
 * keep what they had. The run needs a manager or an administrator, and it is written completely or
 * not at all.
 */
#include "HospitalFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "hospital/panels/PatientNameUpdate.h"
#include "support/Rows.h"

namespace drav::test {
namespace {

class NameUpdateTest : public HospitalTest {
protected:
    void SetUp() override
    {
        HospitalTest::SetUp();
        app().userLevel = UserLevel::Manager;
        // C2's name is a single blank, which must count as no name. The doubled quote is SQL for
        // the one in D'Souza.
        hospExec(QStringLiteral("insert into patient (code, name) values ('C1', 'D''Souza'), ('C2', ' '), "
                                "('C10', 'Meena Rao')"));
        // Visit 3 leads to a patient with a good name, so a bill for it can stay unchanged only
        // because of the range. Number 2 gets no visit at all.
        hospExec(QStringLiteral("insert into bills (patno, pcode) values ('1', 'C1'), ('10', 'C10'), ('199', "
                                "'C2'), ('3', 'C1')"));
    }

    // As given: a blank transaction id keeps its blank, as an older program left it.
    void bill(const QString &no, const QString &patNo, const QString &party, const QVariant &trid)
    {
        rows::bill(no, "SA").set({{"patno", patNo}, {"trid", trid}}).partyName(party).insertAsGiven(conn());
    }
    // Gives an empty string for a missing bill as well as for an empty name.
    QString party(const QString &no)
    {
        SqlResult r = conn().run(QStringLiteral("select partyname from bill where billno = ?"), {no});
        return r.next() ? r.value(0).toString() : QString();
    }
};

TEST_P(NameUpdateTest, PostedBillsInTheTextRangeTakeTheHospitalName)
{
    bill(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("dsouza"), QStringLiteral("T1"));
    // Differs from the hospital's name only by case and a trailing blank, which does not count as
    // a change, so this bill is neither rewritten nor counted.
    bill(QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("d'souza "), QStringLiteral("T2"));
    bill(QStringLiteral("B3"), QStringLiteral("1"), QStringLiteral("x"), QVariant());          // never posted
    bill(QStringLiteral("B4"), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral(" ")); // blank trid
    bill(QStringLiteral("B5"), QStringLiteral("10"), QStringLiteral("Meena"), QStringLiteral("T5"));
    bill(QStringLiteral("B6"), QStringLiteral("199"), QStringLiteral("Keep"),
         QStringLiteral("T6")); // blank name
    bill(QStringLiteral("B7"), QStringLiteral("3"), QStringLiteral("Out"),
         QStringLiteral("T7")); // out of range
    bill(QStringLiteral("B8"), QStringLiteral("2"), QStringLiteral("Unknown"),
         QStringLiteral("T8")); // no visit

    // The ends are compared as text: "10" and "199" sort between "1" and "2", while "3" sorts
    // after "2". As numbers, 10 and 199 would be out of range.
    const NameUpdateResult r = updatePatientNames(conn(), hosp(), QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(r.lookups, 4); // 1, 10, 199 and 2: once per number
    // B1 and B5. The other bills in the range are unposted, already match, or have no name to
    // take.
    EXPECT_EQ(r.bills, 2);
    struct Case {
        const char *bill, *name;
    };
    for (const Case &c : {Case{"B1", "D'Souza"},
                          {"B2", "d'souza "},
                          {"B3", "x"},
                          {"B4", "x"},
                          {"B5", "Meena Rao"},
                          {"B6", "Keep"},
                          {"B7", "Out"},
                          {"B8", "Unknown"}})
        EXPECT_EQ(party(QLatin1String(c.bill)), QLatin1String(c.name)) << c.bill;

    // A second run finds nothing to change: the stored name stays as typed.
    EXPECT_EQ(updatePatientNames(conn(), hosp(), QStringLiteral("1"), QStringLiteral("2")).bills, 0);
    EXPECT_EQ(party(QStringLiteral("B1")), QStringLiteral("D'Souza"));
}

TEST_P(NameUpdateTest, RefusesUsersAndBlankEnds)
{
    bill(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("dsouza"), QStringLiteral("T1"));
    struct Case {
        UserLevel level;
        const char *from, *to, *message;
    };
    // The first case has valid ends, so the level alone refuses it. The other two use levels that
    // pass, so the check of the ends is reached.
    for (const Case &c : {Case{UserLevel::User, "1", "2", "You need Manager password to access this option"},
                          {UserLevel::Manager, " ", "2", "Please fill Registration No from "},
                          {UserLevel::Admin, "1", "", "Please fill Registration No to "}}) {
        app().userLevel = c.level;
        try {
            updatePatientNames(conn(), hosp(), QLatin1String(c.from), QLatin1String(c.to));
            // Reached only when nothing was thrown; unlike FAIL, it lets the remaining cases run.
            ADD_FAILURE() << userLevelText(c.level).toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QLatin1String(c.message));
        }
    }
    // B1 is posted and in the range, so any run that got past the checks would have renamed it.
    EXPECT_EQ(party(QStringLiteral("B1")), QStringLiteral("dsouza"));
}

TEST_P(NameUpdateTest, AFailedWriteUndoesTheWholeRun)
{
    bill(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("dsouza"), QStringLiteral("T1"));
    bill(QStringLiteral("B5"), QStringLiteral("10"), QStringLiteral("Meena"), QStringLiteral("T5"));
    // The database refuses the long name of the second number.
    hospExec(QStringLiteral("update patient set name = ? where code = 'C10'"),
             {QString(80, QLatin1Char('m'))});
    // Both branches refuse a party name longer than 50 characters: D'Souza passes and the 80
    // letters fail. SQLite keeps the action in the trigger itself, while PostgreSQL needs a
    // separate function.
    if (kind() == DbKind::Sqlite) {
        conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON bill WHEN length(NEW.partyname) > "
                           "50 BEGIN SELECT RAISE(ABORT, 'too long'); END"));
    } else {
        conn().execute(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF "
                                      "length(NEW.partyname) > 50 THEN RAISE EXCEPTION 'too long'; END IF; "
                                      "RETURN NEW; END $$ LANGUAGE plpgsql"));
        conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON bill FOR EACH ROW EXECUTE "
                                      "FUNCTION refuse()"));
    }
    EXPECT_ANY_THROW(updatePatientNames(conn(), hosp(), QStringLiteral("1"), QStringLiteral("2")));
    // B1's own update was acceptable to the trigger, so the old name shows that the failure at
    // number 10 also took back the work done for number 1.
    EXPECT_EQ(party(QStringLiteral("B1")), QStringLiteral("dsouza"));
}

DRAV_DB_TEST_KINDS(NameUpdateTest);

} // namespace
} // namespace drav::test
