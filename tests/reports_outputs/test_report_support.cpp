/*
 * Covers the helpers around reports: the last voucher date, the accepted date range, the header
 * and footer lines kept per report code, their editor, and the export of a table to XML. The
 * fixture creates the two tables involved and raises the user level to Manager, which the export
 * demands. Editor tests drive the form with keys and clicks, then read the lines back through
 * loadHeadFoot, so they check what was stored and not what the form shows.
 */
#include "OutputsFixture.h"
#include "UiTest.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/TableBuilder.h"
#include "core/format/NumberFormat.h"
#include "core/schema/Schema.h"
#include "reports/forms/HeadFootForm.h"
#include "reports/outputs/ReportSupport.h"
#include "support/ClockDays.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class ReportSupportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        registerSchema();
        for (const char *table : {"accounts", "cstheadfoot"}) {
            const TableDef *def = SchemaRegistry::instance().table(QString::fromLatin1(table));
            // The definition is dereferenced on the next line, so a table missing from the schema
            // has to end the setup here.
            ASSERT_TRUE(def) << table;
            ensureTable(conn(), *def);
        }
        app().userLevel = UserLevel::Manager;
    }
    void TearDown() override
    {
        // The level belongs to the application and outlives the test, so it is put back here.
        // TearDown also runs after a failed SetUp or a failed assertion.
        app().userLevel = UserLevel::User;
        DbTest::TearDown();
    }
};

// An empty accounts table gives today's date. The vouchers then go in out of date order, with the
// oldest last, so the answer must be the greatest date and not the newest row. The time of 10:30
// is dropped from the text.
TEST_P(ReportSupportTest, TheLastVoucherDateIsTodayUntilAVoucherIsSaved)
{
    const test::ClockDays days;
    EXPECT_TRUE(days.holdText(getLastVchDate(), QStringLiteral("dd/MMM/yyyy")));
    for (const QDate &d : {QDate(2024, 3, 31), QDate(2024, 4, 2), QDate(2023, 1, 1)})
        conn().execute(
            QStringLiteral(
                "INSERT INTO accounts (vdate, drcr, acode, amt, tc) VALUES (?, 'D', 'CASH', 1, 'JV')"),
            {QDateTime(d, QTime(10, 30))});
    EXPECT_EQ(getLastVchDate(), QStringLiteral("02/Apr/2024"));
}

// Both ends of the range are included: 1 January 2099 passes and the next day is refused. Null and
// text that is no date are accepted, as there is no date to judge, but text that reads as a date
// is held to the same limits.
TEST(ReportSupport, DatesOutsideTheAcceptedRangeAreRefused)
{
    struct Case {
        QVariant value;
        bool accepted;
    };
    for (const Case &c :
         {Case{QDate(2099, 1, 1), true}, Case{QDate(2099, 1, 2), false}, Case{QDate(1900, 1, 1), true},
          Case{QDate(1899, 12, 31), false}, Case{QStringLiteral("abc"), true}, Case{QVariant(), true},
          Case{QStringLiteral("02/Jan/2099"), false}})
        EXPECT_EQ(chkDateRange(c.value), c.accepted) << c.value.toString().toStdString();
    EXPECT_EQ(dateRangeMessage(), QStringLiteral("Date can be between 01/Jan/1900 to 01/Jan/2099"));
}

// Saving a code again replaces its row, so the count stays at 1. The footer survives the second
// save because sr still carries it, as a save writes the full set of lines. A quote in the code
// must reach the database as data, and a code that was not saved loads as empty lines.
TEST_P(ReportSupportTest, EachReportCodeKeepsItsOwnLines)
{
    HeadFootLines sr, sm;
    sr.head[0] = QStringLiteral("SALES REGISTER");
    sr.foot[11] = QStringLiteral("Signature");
    sm.head[1] = QStringLiteral("ITEM SUMMARY");
    saveHeadFoot(QStringLiteral("SR"), sr);
    saveHeadFoot(QStringLiteral("SM"), sm);
    saveHeadFoot(QStringLiteral("O'K"), sm);
    sr.head[0] = QStringLiteral("SALES REGISTER 2");
    saveHeadFoot(QStringLiteral("SR"), sr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cstheadfoot WHERE code = 'SR'")), 1);
    EXPECT_EQ(loadHeadFoot(QStringLiteral("SR")).head[0], QStringLiteral("SALES REGISTER 2"));
    EXPECT_EQ(loadHeadFoot(QStringLiteral("SR")).foot[11], QStringLiteral("Signature"));
    EXPECT_EQ(loadHeadFoot(QStringLiteral("SM")).head[1], QStringLiteral("ITEM SUMMARY"));
    EXPECT_TRUE(loadHeadFoot(QStringLiteral("SM")).head[0].isEmpty());
    EXPECT_EQ(loadHeadFoot(QStringLiteral("O'K")).head[1], QStringLiteral("ITEM SUMMARY"));
    EXPECT_TRUE(loadHeadFoot(QStringLiteral("SL")).head[1].isEmpty());
}

TEST_P(ReportSupportTest, TheEditorSavesOnOkAndCancelKeepsTheRow)
{
    {
        HeadFootForm form(QStringLiteral("SL"));
        showActive(&form);
        EXPECT_TRUE(form.headBox(0)->hasFocus());
        // With no widget given, the keys go to whichever one has the focus, which is why the focus
        // is checked first.
        typeKeys(nullptr, QStringLiteral("LEDGER LETTER\r"));
        EXPECT_TRUE(form.headBox(1)->hasFocus()) << "Enter moves to the next line";
        form.okButton()->setFocus();
        QTest::keyClick(form.okButton(), Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The first form is gone by now, so this text can only come from the database.
    EXPECT_EQ(loadHeadFoot(QStringLiteral("SL")).head[0], QStringLiteral("LEDGER LETTER"));
    {
        HeadFootForm form(QStringLiteral("SL"));
        showActive(&form);
        EXPECT_EQ(form.headBox(0)->text(), QStringLiteral("LEDGER LETTER"));
        form.headBox(0)->setText(QStringLiteral("CHANGED"));
        // Changed text makes Cancel ask before it closes, and the answer No leaves the stored line
        // as it was.
        prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
        form.cancelButton()->setFocus();
        QTest::keyClick(form.cancelButton(), Qt::Key_Return);
    }
    EXPECT_EQ(loadHeadFoot(QStringLiteral("SL")).head[0], QStringLiteral("LEDGER LETTER"));
}

// Closed by the window system (its close box, Alt+F4) over typed lines, the editor asks as Cancel does:
// Cancel keeps it open with the lines, No drops them, Yes saves them.
TEST_P(ReportSupportTest, TheEditorClosedByTheWindowSystemAsksFirst)
{
    // Yes has to come last: it stores TYPED under the same code, while the two cases before it
    // expect that nothing is stored.
    struct Case {
        Answer answer;
        bool stays;
        const char *stored;
    } cases[] = {{Answer::Cancel, true, ""}, {Answer::No, false, ""}, {Answer::Yes, false, "TYPED"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        HeadFootForm form(QStringLiteral("SQ"));
        showActive(&form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Add Header and footer"));
        typeKeys(nullptr, QStringLiteral("TYPED"));
        prompt.expectMessage(QStringLiteral("Do you want to save data"), c.answer);
        closeByWindowSystem(&form);
        settle();
        // A prompt still waiting for its answer would mean that the window closed without asking.
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(form.isVisible(), c.stays);
        EXPECT_EQ(loadHeadFoot(QStringLiteral("SQ")).head[0], QString::fromLatin1(c.stored));
        // The form that stayed open still holds the typed line, so it must ask a second time when
        // it is cancelled.
        if (c.stays) {
            // Closed once it is answered, it asks no more.
            prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
            form.cancelButton()->click();
            EXPECT_FALSE(form.isVisible());
        }
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(ReportSupportTest, ATableIsExportedOnlyByAManagerAndNeverOneWithPasswords)
{
    // One row, even with empty lines, gives the export a record to write.
    saveHeadFoot(QStringLiteral("SR"), {});
    const QString path = exportTableXml(QStringLiteral("CSTHEADFOOT"));
    // The name is matched ignoring case, and the file takes the lower-case form in the application
    // folder.
    EXPECT_EQ(path, QDir(appFolder()).filePath(QStringLiteral("cstheadfoot.xml")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("<table name=\"cstheadfoot\">"));
    EXPECT_TRUE(xml.contains("<code>SR</code>"));
    EXPECT_FALSE(exportableTables().contains(QStringLiteral("userrole"), Qt::CaseInsensitive));

    // A name is accepted only if it is one of the exportable tables, so a path or an empty name is
    // refused like the password table, before any file is written.
    for (const QString &refused : {QStringLiteral("userrole"), QStringLiteral("../cstheadfoot"), QString()})
        EXPECT_THROW(exportTableXml(refused), AppError) << refused.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(appFolder()).filePath(QStringLiteral("userrole.xml"))));
    app().userLevel = UserLevel::User;
    // The exception is caught by hand because its message is checked too. ADD_FAILURE reports the
    // case where nothing is thrown.
    try {
        exportTableXml(QStringLiteral("cstheadfoot"));
        ADD_FAILURE() << "a user exported a table";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("You need Manager password to access this option"));
    }
}

DRAV_DB_TEST_KINDS(ReportSupportTest);

} // namespace
