/*
 * Drives the data transfer form with key presses and checks both the questions it asks and the
 * rows left in the two databases. The fixture gives the main database one igroup row, G1, and
 * writes a connection file naming an SQLite file as the other database. A test shows the form,
 * calls openOther before choosing tables, queues the expected questions in prompt, and only then
 * presses Space on the run button. Export writes to the other file and import to the main
 * database, so the side to check changes with the direction.
 */
#include "UiTest.h"
#include "support/DbTest.h"

#include "admin/forms/DataTransferForm.h"
#include "core/db/ConnectionFile.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <functional>

using namespace drav;

namespace {

class DataTransferFormTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        // The loop below dereferences what the registry returns for each name, so the schema has
        // to be registered first.
        registerSchema();
        for (const char *t : {"item", "igroup", "USERROLE"})
            ensureTable(conn(), *SchemaRegistry::instance().table(QString::fromLatin1(t)));
        conn().execute(QStringLiteral("insert into igroup (code,name) values ('G1','Tablets')"));
        writeConnectionFile(connectionFilePath(QString::fromLatin1(kExportConnFileName)),
                            {DbKind::Sqlite, home() + QStringLiteral("/other.db")});
    }

    // Puts the cursor on the named table of "All Tables" and presses Enter there.
    static void pick(DataTransferForm &form, const QString &name)
    {
        QTableWidget *all = form.allTables();
        // MatchFixedString ignores case, so "IGROUP" finds the table however the list spells it.
        const auto found = all->findItems(name, Qt::MatchFixedString);
        // A fatal assertion here leaves only this helper, not the calling test; a caller that must
        // stop too wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        all->setFocus();
        all->setCurrentCell(found.first()->row(), 0);
        // The key goes to whichever widget has the focus, so the form must already be active and
        // the table focused.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

// Enter chooses a table once, F6 takes it out, and the run copies only after the question; the users table
// among the chosen ones brings its own warning on import.
TEST_P(DataTransferFormTest, KeysChooseTablesAndTheRunAsks)
{
    DataTransferForm out(conn(), TableCopy::Direction::Export);
    test::showActive(&out);
    ASSERT_TRUE(out.openOther());
    pick(out, QStringLiteral("IGROUP"));
    pick(out, QStringLiteral("IGROUP"));
    pick(out, QStringLiteral("ITEM"));
    ASSERT_EQ(out.selectedTables()->rowCount(), 2);
    out.selectedTables()->setFocus();
    // Row 1 is the second table chosen; igroup has to stay, because the checks after the run look
    // for it in the target.
    out.selectedTables()->setCurrentCell(1, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_EQ(out.selectedTables()->rowCount(), 1);

    prompt.expectMessage(QStringLiteral("It'll delete all data on target database."), Answer::No);
    out.runButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The fixture makes no igroup in the other file, so finding none shows that No stopped the run
    // before it created anything there.
    EXPECT_FALSE(tableExists(*Connection::open({DbKind::Sqlite, home() + QStringLiteral("/other.db")}),
                             QStringLiteral("igroup")));

    prompt.expectMessage(QStringLiteral("It'll delete all data on target database."), Answer::Yes)
        .expectMessage(QStringLiteral("Data Export Successfully."))
        .expectMessage(QStringLiteral("Translog.log"));
    // The focus is not set again: this press relies on the run button still having it after the
    // first question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(out.selectedTables()->rowCount(), 0);
    auto other = Connection::open({DbKind::Sqlite, home() + QStringLiteral("/other.db")});
    EXPECT_EQ(other->run(QStringLiteral("select count(*) from igroup")).next(), true);

    // Import: choosing the users table warns first; No there leaves everything as it was.
    ensureTable(*other, *SchemaRegistry::instance().table(QStringLiteral("USERROLE")));
    DataTransferForm in(conn(), TableCopy::Direction::Import);
    test::showActive(&in);
    EXPECT_EQ(in.allTables()->rowCount(), 0); // nothing listed before the other database is open
    ASSERT_TRUE(in.openOther());
    ASSERT_NO_FATAL_FAILURE(pick(in, QStringLiteral("USERROLE")));
    prompt.expectMessage(QStringLiteral("users"), Answer::No);
    in.runButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from igroup")), 1);
}

// Enter or Esc on the questions before a copy keeps the target's rows: No is their default, and only Yes
// overwrites.
TEST_P(DataTransferFormTest, EnterOrEscOnTheOverwriteQuestionsKeepsTheTarget)
{
    {
        auto other = Connection::open({DbKind::Sqlite, home() + QStringLiteral("/other.db")});
        for (const char *t : {"igroup", "USERROLE"})
            ensureTable(*other, *SchemaRegistry::instance().table(QString::fromLatin1(t)));
        other->execute(QStringLiteral("insert into igroup (code,name) values ('G9','Syrups')"));
    }
    const QString wipe = QStringLiteral("It'll delete all data on target database.");
    const QString users = QStringLiteral("The users or their rights are among the chosen tables");
    DataTransferForm in(conn(), TableCopy::Direction::Import);
    test::showActive(&in);
    ASSERT_TRUE(in.openOther());
    pick(in, QStringLiteral("IGROUP"));
    // The scripts are stored as functions so that each queues its answers just before its own key
    // press, not all of them when the array is built.
    const struct {
        bool withUsers;
        std::function<void()> script;
    } cases[] = {
        {false, [&] { prompt.expectEnter(wipe); }},
        {false, [&] { prompt.expectEsc(wipe); }},
        {true, [&] { prompt.expectEnter(users); }},
        {true, [&] { prompt.expectEsc(users); }},
        {true, [&] { prompt.expectMessage(users, Answer::Yes).expectEnter(wipe); }},
    };
    const int first = int(prompt.messages().size());
    for (const auto &c : cases) {
        // The chosen tables carry over from case to case. The third case finds one row and adds
        // USERROLE; the fourth and fifth find two and add nothing. The cases without users must
        // therefore come first.
        if (c.withUsers && in.selectedTables()->rowCount() == 1) pick(in, QStringLiteral("USERROLE"));
        c.script();
        in.runButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from igroup")), 1);
        // The source also holds one row, G9, so a count of 1 would survive an overwrite; only the
        // code tells the kept row from a copied one.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from igroup where code = 'G1'")), 1);
    }
    // Four cases ask one question and the last asks two: 4 + 2 = 6.
    ASSERT_EQ(prompt.messages().size(), first + 6);
    for (int i = first; i < prompt.messages().size(); ++i)
        EXPECT_EQ(prompt.messages().at(i).defaultAnswer, Answer::No)
            << prompt.messages().at(i).text.toStdString();
}

} // namespace

DRAV_DB_TEST_KINDS(DataTransferFormTest);
