#include "KeptApart.h"
#include "ManagerTest.h"

#include "admin/forms/MaintenanceHubForm.h"
#include "admin/maintenance/MaintenanceRepairs.h"
#include "core/formstate/NamedForms.h"
#include "stock/StockRows.h"
#include "support/Rows.h"
#include "ui/dialogs/ReauthDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

using namespace drav;

namespace {

class MaintenanceHubTest : public ManagerTest {
protected:
    void TearDown() override
    {
        setNamedFormOpener(QStringLiteral("frmexceligroup"), {});
        ManagerTest::TearDown();
    }
    // The manager's password typed again, right or wrong.
    void expectReauth(const QString &password)
    {
        prompt.expectModal(QStringLiteral("passwdfrm"), [this, password](QObject *o) {
            auto *d = qobject_cast<ReauthDialog *>(o);
            if (password != QLatin1String("right1")) prompt.expectMessage(QString());
            QTest::keyClicks(d->password(), password);
            QTest::keyClick(d->password(), Qt::Key_Return);
            if (d->result() != QDialog::Accepted) d->reject();
            return d->result();
        });
    }
    void press(MaintenanceHubForm &hub, const char *name)
    {
        QPushButton *b = hub.button(QLatin1String(name));
        ASSERT_TRUE(b);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
    }
    void addItem(const QString &code, const QString &name)
    {
        test::rows::item(code).name(name).insert(conn());
    }
    void addLine(const QString &billNo, const QVariant &icode, const QVariant &desc, const char *ri = "")
    {
        test::rows::of("billtr")
            .set({{"billno", billNo}, {"tc", "SA"}, {"icode", icode}, {"desc", desc}, {"ri", ri}})
            .qty(1)
            .insert(conn());
    }
    std::unique_ptr<MaintenanceHubForm> openHub()
    {
        auto hub = std::make_unique<MaintenanceHubForm>(conn(), [this] { m_programClosed = true; });
        hub->show();
        return hub;
    }
    bool m_programClosed = false;
};

// Opened fresh, every button but "Master Settings" shows; a manager who types the password again unlocks it
// with F7, a wrong password or a plain user does not.
TEST_P(MaintenanceHubTest, MasterSettingsShowOnlyForAManagerWhoProvesItAgain)
{
    auto hub = openHub();
    EXPECT_FALSE(hub->button(QStringLiteral("cmdMasterSet"))->isVisible());
    EXPECT_TRUE(hub->button(QStringLiteral("btnclose"))->isVisible());
    EXPECT_TRUE(hub->button(QStringLiteral("cmdexit"))->isVisible());

    expectReauth(QStringLiteral("wrong"));
    QTest::keyClick(hub.get(), Qt::Key_F7);
    EXPECT_FALSE(hub->button(QStringLiteral("cmdMasterSet"))->isVisible());

    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    QTest::keyClick(hub.get(), Qt::Key_F7);
    EXPECT_FALSE(hub->button(QStringLiteral("cmdMasterSet"))->isVisible());

    app().userLevel = UserLevel::Manager;
    expectReauth(QStringLiteral("right1"));
    QTest::keyClick(hub.get(), Qt::Key_F7);
    EXPECT_TRUE(hub->button(QStringLiteral("cmdMasterSet"))->isVisible());
    EXPECT_TRUE(prompt.allAnswered());
}

// Duplicates go only after the password; one row per code stays, and the message follows even when there
// was nothing to remove.
TEST_P(MaintenanceHubTest, DuplicateItemsAreRemovedAfterTheManagerRetypesThePassword)
{
    // Only an older database without the key can hold them: the table is made again without it.
    plantStock([&] {
        conn().execute(QStringLiteral("alter table item rename to item_old"));
        conn().execute(QStringLiteral("create table item as select * from item_old where 1 = 0"));
        conn().execute(QStringLiteral("drop table item_old"));
    });
    addItem(QStringLiteral("A1"), QStringLiteral("first"));
    addItem(QStringLiteral("A1"), QStringLiteral("second"));
    addItem(QStringLiteral("B1"), QStringLiteral("other"));
    auto hub = openHub();

    expectReauth(QStringLiteral("wrong"));
    press(*hub, "Command2");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 3);

    expectReauth(QStringLiteral("right1"));
    prompt.expectMessage(QStringLiteral("Duplicates removed"));
    press(*hub, "Command2");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'A1'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 2);

    expectReauth(QStringLiteral("right1"));
    prompt.expectMessage(QStringLiteral("Duplicates removed"));
    press(*hub, "Command2");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 2);
    EXPECT_TRUE(prompt.allAnswered());
}

// Repair: NUL characters become blanks (SQLite; PostgreSQL text cannot hold them), and an item code used
// on two lines without a master row gets one row, named from a line or by its code.
TEST_P(MaintenanceHubTest, SpecialCharacterRepairMendsValuesAndAddsEachMissingItemOnce)
{
    addItem(QStringLiteral("K1"), QStringLiteral("known"));
    addLine(QStringLiteral("B1"), QStringLiteral("K1"), QStringLiteral("known"));
    addLine(QStringLiteral("B2"), QStringLiteral("M1"), QStringLiteral("MISSING ONE"));
    addLine(QStringLiteral("B3"), QStringLiteral("M1"), QStringLiteral("MISSING ONE"), "I");
    addLine(QStringLiteral("B4"), QStringLiteral("M2"), QVariant(QMetaType(QMetaType::QString)));
    const bool sqlite = kind() == DbKind::Sqlite;
    if (sqlite)
        // Written by an older program: the values this one writes are refused with a NUL in them.
        plantStock([this] {
            conn().execute(QStringLiteral("insert into billtr (billno, tc, icode, \"desc\", qty) "
                                          "values ('B5', 'SA', 'K1', 'AB' || char(0) || 'C', 1)"));
        });
    auto hub = openHub();

    expectReauth(QStringLiteral("right1"));
    prompt.expectMessage(QStringLiteral("Are your sure to replace Special Character ? "), Answer::No);
    press(*hub, "Command7");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 1);

    expectReauth(QStringLiteral("right1"));
    prompt.expectMessage(QStringLiteral("Are your sure to replace Special Character ? "), Answer::Yes)
        .expectMessage(QStringLiteral("Special Character Replaced successfully"));
    press(*hub, "Command7");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'M1'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'M1' and name = 'MISSING ONE'")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'M2' and name = 'M2'")), 1);
    // Each comes with the stock its rows give, which a sale of it is judged by.
    EXPECT_EQ(scalar(QStringLiteral("select balance from item where code = 'M1'")), -1);
    EXPECT_EQ(scalar(QStringLiteral("select balance from item where code = 'M2'")), 0);
    if (sqlite) {
        SqlResult q = conn().run(QStringLiteral("select \"desc\" from billtr where billno = 'B5'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("AB C"));
    }
    // A second run finds nothing more to add.
    EXPECT_EQ(repairSpecialCharacters(conn()).itemsAdded, 0);
}

// What the repair could not mend the manager reads in its closing message: an item code whose mended form
// another item has.
TEST_P(MaintenanceHubTest, SpecialCharacterRepairNamesWhatItLeft)
{
    addItem(QStringLiteral("IT09"), QStringLiteral("Tablet"));
    test::rows::item(QStringLiteral("IT09 ")).name(QStringLiteral("Twin")).insertAsGiven(conn());
    auto hub = openHub();

    expectReauth(QStringLiteral("right1"));
    prompt.expectMessage(QStringLiteral("Are your sure to replace Special Character ? "), Answer::Yes)
        .expectMessage(QStringLiteral("Special Character Replaced successfully\n\nItem code \"IT09 \" not "
                                      "mended: Item IT09 has that code (merge them by Code Change)."));
    press(*hub, "Command7");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 2);
}

// An item the repair adds comes with its batch rows, so its stock can be sold at once, without Indexing.
TEST_P(MaintenanceHubTest, SpecialCharacterRepairGivesAnAddedItemItsBatchRows)
{
    for (const auto &[billNo, tc, ri, qty] : {std::tuple{"P1", "PU", "R", 10}, {"S1", "SA", "I", 4}})
        test::rows::billtr(QString::fromLatin1(billNo), QString::fromLatin1(tc), QStringLiteral("M3"))
            .batch("X1")
            .qty(qty)
            .rate(12)
            .stockMark(ri)
            .insert(conn());
    ASSERT_EQ(repairSpecialCharacters(conn()).itemsAdded, 1);
    EXPECT_EQ(scalar(QStringLiteral("select balance from item where code = 'M3'")), 6);
    EXPECT_EQ(
        scalar(QStringLiteral("select qty from item_Batch_Detail where icode = 'M3' and Batchno = 'X1'")), 6);
    EXPECT_EQ(scalar(QStringLiteral("select prate from item_Batch_Detail where icode = 'M3'")), 12);
}

// The repair mends a line's item code and batch as their stock is counted: two purchases as an older
// release left them, a NUL in one's item code and in the other's batch (SQLite; PostgreSQL text holds none),
// and a line whose code is spelt in small letters; after the program's own rebuild and the repair every kept
// figure equals its rows, and no item stands twice by the stock's comparison of codes.
TEST_P(MaintenanceHubTest, SpecialCharacterRepairKeepsTheStockFiguresAndOneItemPerCode)
{
    addItem(QStringLiteral("I1"), QStringLiteral("first"));
    addItem(QStringLiteral("I2"), QStringLiteral("second"));
    const auto bought = [this](const char *billNo, const char *icode, const char *batch, int qty) {
        test::rows::billtr(QString::fromLatin1(billNo), QStringLiteral("PU"), QString::fromLatin1(icode))
            .batch(QString::fromLatin1(batch))
            .qty(qty)
            .rate(5)
            .stockMark("R")
            .insert(conn());
    };
    bought("P1", "I1", "B1", 10);
    bought("P2", "I2", "C1", 10);
    bought("P5", "i1", "B1", 10);
    const bool sqlite = kind() == DbKind::Sqlite;
    if (sqlite)
        plantStock([this] {
            conn().execute(
                QStringLiteral("insert into billtr (billno, tc, icode, codefld1, qty, rate, ri) values "
                               "('P3', 'PU', 'I1' || char(0), 'B1', 5, 5, 'R'), ('P4', 'PU', 'I2', 'C1' || "
                               "char(0), 4, 5, 'R')"));
        });
    rebuildKeptStock(conn());

    const CharacterRepair done = repairSpecialCharacters(conn());
    EXPECT_EQ(done.valuesCleaned, sqlite ? 2 : 0);
    EXPECT_EQ(done.itemsAdded, 0);
    EXPECT_EQ(test::keptApartText(conn()), "");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select balance from item where code = 'I1'")), sqlite ? 25 : 20);
    EXPECT_EQ(scalar(QStringLiteral("select balance from item where code = 'I2'")), sqlite ? 14 : 10);
    EXPECT_EQ(
        scalar(QStringLiteral("select qty from item_Batch_Detail where icode = 'I2' and Batchno = 'C1'")),
        sqlite ? 14 : 10);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item_Batch_Detail")), 2);
}

// A window of another area is reached by its name with what the button hands it; without such a window
// the button stays disabled.
TEST_P(MaintenanceHubTest, DoorsHandTheirInputsAndStayDisabledWithoutAWindow)
{
    QVariantMap handed;
    setNamedFormOpener(QStringLiteral("frmexceligroup"), [&handed](const QVariantMap &in) {
        handed = in;
        return QVariantMap();
    });
    auto hub = openHub();
    EXPECT_FALSE(hub->button(QStringLiteral("cmdchnicode"))->isEnabled());
    press(*hub, "cmdmanu");
    EXPECT_EQ(handed.value(QStringLiteral("tabname")).toString(), QStringLiteral("dravMakeMaster"));
    press(*hub, "cmdigroup");
    EXPECT_EQ(handed.value(QStringLiteral("tabname")).toString(), QStringLiteral("Igroup"));
    EXPECT_TRUE(prompt.allAnswered());
}

// Esc closes the board.
TEST_P(MaintenanceHubTest, EscapeClosesTheBoard)
{
    auto hub = openHub();
    QTest::keyClick(hub.get(), Qt::Key_Escape);
    EXPECT_FALSE(hub->isVisible());
}

DRAV_DB_TEST_KINDS(MaintenanceHubTest);

} // namespace
