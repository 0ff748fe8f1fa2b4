#include "UiTest.h"
#include "YearEndFixture.h"

#include "admin/forms/YearClosingForm.h"
#include "core/db/TableBuilder.h"
#include "core/startup/ConnectionFile.h"
#include "ui/controls/DateBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

using namespace drav;

namespace {

class YearEndFormsTest : public YearEndTest {
protected:
    static void press(QPushButton *b)
    {
        b->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    void fillStock()
    {
        addItem(QStringLiteral("A"), QStringLiteral("Amoxy 250"), QStringLiteral("Y"), 5, 10);
        addBill(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("R"), at(2026, 3, 1),
                {{.icode = "A", .batch = "B1", .qty = 100, .ri = "R", .mrp = 12, .packing = 10}});
        addBill(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("C"), at(2026, 3, 31, 23, 59),
                {{.icode = "A", .batch = "B1", .qty = 30}});
    }
};

// The closing window: the run asks first, and after Yes the new database holds the opening stock and the
// log is written; choosing the same database again is refused as no longer fresh.
TEST_P(YearEndFormsTest, YearClosingRunsAfterTheQuestion)
{
    fillStock();
    const QString path = home() + QStringLiteral("/newyear.db");
    {
        auto fresh = Connection::open({DbKind::Sqlite, path});
        upgradeSchema(*fresh);
        createDefaultData(fresh.get());
    }
    writeConnectionFile(connectionFilePath(QString::fromLatin1(kExportConnFileName)), {DbKind::Sqlite, path});
    YearClosingForm form(conn());
    test::showActive(&form);
    EXPECT_EQ(form.tables()->findItems(QStringLiteral("BILLTR"), Qt::MatchFixedString).size(), 1);
    prompt.expectMessage(QStringLiteral("Choose the new database"));
    press(form.closeYearButton());

    ASSERT_TRUE(form.openNew());
    form.dateBox()->setValue(QDate(2026, 3, 31));
    prompt.expectMessage(QStringLiteral(" Do you want to export close year ?"), Answer::No);
    press(form.closeYearButton());
    EXPECT_EQ(Connection::open({DbKind::Sqlite, path})->run(QStringLiteral("select * from item")).next(),
              false);

    prompt.expectMessage(QStringLiteral(" Do you want to export close year ?"), Answer::Yes)
        .expectMessage(QStringLiteral("Data Export Successfully."))
        .expectMessage(QStringLiteral("Translog.log file."));
    press(form.closeYearButton());
    auto next = Connection::open({DbKind::Sqlite, path});
    SqlResult r = next->run(QStringLiteral("select qty from billtr where tc = 'CO' and icode = 'A'"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(getNumVal(r.value(0)), 70);
    r.finish();

    prompt.expectMessage(QStringLiteral("records for close year we need a fresh database"));
    EXPECT_FALSE(form.openNew());
}

} // namespace

DRAV_DB_TEST_KINDS(YearEndFormsTest);
