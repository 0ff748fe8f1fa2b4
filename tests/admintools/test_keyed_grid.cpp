#include "ManagerTest.h"
#include "UiTest.h"

#include "admin/forms/RunCommandForm.h"
#include "admin/forms/UpdateGridForm.h"
#include "admin/tools/RunCommand.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/FittedValue.h"
#include "core/db/Recordset.h"
#include "core/db/TableBuilder.h"
#include "core/model/KeyedTableModel.h"
#include "core/settings/SettingsStore.h"
#include "support/Rows.h"
#include "ui/dialogs/ReauthDialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest/QTest>

using namespace drav;

namespace {

class KeyedGridTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        addTable(QStringLiteral("kgx"),
                 {QStringLiteral("code,code varchar(10) not null primary key"),
                  QStringLiteral("descr,descr varchar(30) null"), QStringLiteral("qty,qty float null")});
        conn().execute(QStringLiteral("insert into kgx (code, descr, qty) values ('A', 'first', 1), "
                                      "('B', 'second', 2), ('C', 'third', 3)"));
    }
    Recordset rows(const QString &sql) { return Recordset::fromQuery(conn(), sql); }
    double qtyOf(const QString &code)
    {
        return scalar(QStringLiteral("select qty from kgx where code = ?"), {code});
    }
    bool unlock(RunCommandForm &form)
    {
        prompt.expectModal(QStringLiteral("passwdfrm"), [](QObject *o) {
            auto *d = qobject_cast<ReauthDialog *>(o);
            QTest::keyClicks(d->password(), QStringLiteral("right1"));
            QTest::keyClick(d->password(), Qt::Key_Return);
            return d->result();
        });
        QTest::keyClick(form.statement(), Qt::Key_F3);
        return form.unlocked();
    }
};

// Which cells can be edited: never the key or an expression, nor a locked column; every other column can.
TEST_P(KeyedGridTest, OnlyTableColumnsOutsideTheKeyAndTheLockedOnesAreEditable)
{
    KeyedTableModel model(QStringLiteral("KGX"),
                          rows(QStringLiteral("select code, descr, qty, qty * 2 as dbl "
                                              "from kgx order by code")));
    EXPECT_EQ(model.table(), QStringLiteral("kgx"));
    EXPECT_EQ(model.rowCount(), 3);
    const struct {
        QList<int> locked;
        bool editable[4];
    } cases[] = {
        {{}, {false, true, true, false}},
        {{1}, {false, false, true, false}},
        {{1, 2}, {false, false, false, false}},
    };
    for (const auto &c : cases) {
        model.setLockedColumns(c.locked);
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(model.isEditable(col), c.editable[col]) << col;
            EXPECT_EQ(bool(model.flags(model.index(0, col)) & Qt::ItemIsEditable), c.editable[col]) << col;
        }
    }
    // A refused cell is not written and keeps its value.
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("Z")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kgx where code = 'Z'")), 0);
    EXPECT_EQ(model.keyOf(1).value(QStringLiteral("code")).toString(), QStringLiteral("B"));
}

TEST_P(KeyedGridTest, RowsWithoutTheirKeyOrOfAnUnknownTableAreRefused)
{
    EXPECT_THROW(KeyedTableModel(QStringLiteral("kgx"), rows(QStringLiteral("select descr, qty from kgx"))),
                 AppError);
    EXPECT_THROW(KeyedTableModel(QStringLiteral("nosuchtable"), rows(QStringLiteral("select code from kgx"))),
                 AppError);
    addTable(QStringLiteral("kgnokey"), {QStringLiteral("code,code varchar(10) null")});
    EXPECT_THROW(KeyedTableModel(QStringLiteral("kgnokey"), rows(QStringLiteral("select code from kgnokey"))),
                 AppError);
    // A key the caller names instead of the table's.
    KeyedTableModel byDescr(QStringLiteral("kgx"), rows(QStringLiteral("select descr, qty from kgx")),
                            {QStringLiteral("descr")});
    EXPECT_FALSE(byDescr.isEditable(0));
    EXPECT_TRUE(byDescr.setData(byDescr.index(0, 1), 40));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kgx where qty = 40")), 1);
}

// An edited cell reaches its one row at once; a row another PC removed meanwhile is reported and the
// cell keeps its value.
TEST_P(KeyedGridTest, EachEditIsWrittenToItsRowAtOnce)
{
    KeyedTableModel model(QStringLiteral("kgx"),
                          rows(QStringLiteral("select code, qty from kgx order by code")));
    QSignalSpy failed(&model, &KeyedTableModel::writeFailed);
    ASSERT_TRUE(model.setData(model.index(1, 1), 25.5));
    EXPECT_EQ(qtyOf(QStringLiteral("B")), 25.5);
    EXPECT_EQ(qtyOf(QStringLiteral("A")), 1);
    EXPECT_EQ(qtyOf(QStringLiteral("C")), 3);
    EXPECT_EQ(model.data(model.index(1, 1)).toDouble(), 25.5);

    auto other = openSecond();
    other->execute(QStringLiteral("delete from kgx where code = 'C'"));
    EXPECT_FALSE(model.setData(model.index(2, 1), 9));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(model.lastError().contains(QStringLiteral("changed or removed")));
    EXPECT_EQ(model.data(model.index(2, 1)).toDouble(), 3);
}

// The settings rows, written through setSettingValue: only the value can change, and the cache holds the new
// value as soon as the cell is written.
TEST_P(KeyedGridTest, SettingsRowsWriteTheValueThroughTheSettingsStore)
{
    KeyedTableModel model(
        QStringLiteral("systun"),
        rows(QStringLiteral("select code, descr, value from systun where code = 'syexpdays'")));
    model.setLockedColumns({1});
    model.setWriter([](const QVariantMap &key, const QString &, const QVariant &value) {
        setSettingValue(key.value(QStringLiteral("code")).toString(), value);
    });
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.isEditable(0));
    EXPECT_FALSE(model.isEditable(1));
    ASSERT_TRUE(model.setData(model.index(0, 2), QStringLiteral("77")));
    EXPECT_EQ(settingValue(QStringLiteral("syexpdays")), QStringLiteral("77"));
}

TEST_P(KeyedGridTest, SelectWithUpdateTakesTheRowsOfOneTableOnlyOnceUnlocked)
{
    CommandRunner runner(conn());
    EXPECT_THROW(runner.openForUpdate(QStringLiteral("select code, qty from kgx")), AppError);
    runner.unlock();
    const char *refused[] = {
        "select a.code, b.qty from kgx a join kgx b on a.code = b.code",
        "select code, qty from kgx, kgnokey",
        "select code from kgx where code in (select code from kgx)",
        "delete from kgx",
        "select code from kgx; delete from kgx",
        "select username, lpass from userrole",
        "select code from (select code from kgx) t",
    };
    for (const char *text : refused)
        EXPECT_THROW(runner.openForUpdate(QString::fromLatin1(text)), AppError) << text;
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kgx")), 3);
    const UpdatableRows rows =
        runner.openForUpdate(QStringLiteral("SELECT code, qty FROM KGX where qty > 1 order by code;"));
    EXPECT_EQ(rows.table, QStringLiteral("kgx"));
    EXPECT_EQ(rows.rows.recordCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vunToolAudit where outcome = 'opened for update'")),
              1);
}

// Keys only: F3 unlocks "Select with Update"; the rows open in "Updating Data", where a typed value is
// written to its row; F11 shows the second statement box, whose statement wins.
TEST_P(KeyedGridTest, TheUpdateGridEditsByKeysFromRunCommand)
{
    RunCommandForm form(conn());
    test::showActive(&form);
    EXPECT_FALSE(form.selectUpdateKind()->isEnabled());
    ASSERT_TRUE(unlock(form));
    EXPECT_TRUE(form.selectUpdateKind()->isEnabled());
    form.selectUpdateKind()->setChecked(true);

    EXPECT_FALSE(form.commandFrame()->isVisible());
    QTest::keyClick(form.statement(), Qt::Key_F11);
    ASSERT_TRUE(form.commandFrame()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), form.secondStatement());
    form.statement()->setPlainText(QStringLiteral("select code from kgnone"));
    QTest::keyClicks(form.secondStatement(), QStringLiteral("select code, qty from kgx order by code"));

    bool opened = false;
    prompt.expectModal(QStringLiteral("frmcmdupdt"), [&opened](QObject *o) {
        auto *d = qobject_cast<UpdateGridForm *>(o);
        opened = d != nullptr;
        if (!d) return 0;
        test::showActive(d);
        QTableView *grid = d->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The key column does not take typing.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClicks(grid, QStringLiteral("Q"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(d->okButton(), Qt::Key_Space);
        return d->result();
    });
    QTest::keyClick(form.runButton(), Qt::Key_Space);
    EXPECT_TRUE(opened);
    EXPECT_EQ(qtyOf(QStringLiteral("A")), 12);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kgx where code = 'B'")), 1);

    QTest::keyClick(form.statement(), Qt::Key_F11);
    EXPECT_FALSE(form.commandFrame()->isVisible());
}

// Select with Update over the item master, by keys, as the manager edits it: a number cell's editor is the
// program's number box bound to its column, so a key it cannot take is not taken, and told so in words under
// the grid, and the cell stores what the box shows and the grid then shows; a text the row writer cannot read
// as a number is refused in words; a cell opened and left keeps its value, whatever the box's places make of
// it.
TEST_P(KeyedGridTest, SelectWithUpdateStoresEachNumberAsItsBoxHoldsItOrRefusesItInWords)
{
    const struct {
        const char *code;
        int column; // 1: rate, decimal(20,3); 2: packing, integer
        QVariant start;
        bool openWithF2;
        const char *keys;
        QVariant stored; // invalid: NULL
        bool refused;    // Enter refused in words, the typing then left by Esc
    } cases[] = {
        {"I1", 1, 12.345, true, "\r", 12.345, false},
        {"I2", 1, 1.0, false, "12.345\r", 12.345, false},
        {"I3", 1, 1.0, false, "1e20\r", 1.0, true},
        {"I4", 1, 1.0, false, "12.3456\r", 1.0, true},
        {"I5", 1, 1.0, false, "99999999999999999\r", 1.0, true},
        {"I6", 1, 5.0, false, "-\r", 5.0, true},
        {"I7", 1, 1.0, false, "1,5\r", 1.0, true},
        {"I8", 2, QVariant(), false, "12abc\r", QVariant(), true},
        {"I9", 2, 10, false, "12abc\r", 10, true},
        {"IA", 2, QVariant(), true, "\r", QVariant(), false},
        {"IB", 2, 10, false, "3000000000\r", 10, true},
        {"IC", 2, 10, false, "2.5\r", 10, true},
        {"ID", 2, 10, false, "-3\r", -3, false},
        {"IE", 2, 10, false, "12.5\x1b", 10, false},
        {"IF", 2, QVariant(), false, "0\r", 0.0, false}, // typed over the 0 an empty cell shows
    };
    const QString holds[] = {
        {},
        QStringLiteral("\"rate\" holds a number from -999999999999.999 to 999999999999.999 with at most 3 "
                       "decimal places: the text "),
        QStringLiteral("\"packing\" holds a whole number from -2147483647 to 2147483647: the text "),
    };
    for (const auto &c : cases) {
        test::RowBuilder row = test::rows::item(QString::fromLatin1(c.code));
        row.rate(c.column == 1 ? c.start : QVariant(1.0));
        row.set(QStringLiteral("packing"), c.column == 2 ? c.start : QVariant(1));
        // A packing left empty, as an older release leaves it: the row writer writes none.
        if (c.start.isValid())
            row.insert(conn());
        else
            row.insertAsGiven(conn());
    }
    RunCommandForm form(conn());
    test::showActive(&form);
    ASSERT_TRUE(unlock(form));
    form.selectUpdateKind()->setChecked(true);
    QTest::keyClicks(
        form.statement(),
        QStringLiteral("select code, rate, packing from item where code like 'I%' order by code"));

    QStringList shown, notes;
    prompt.expectModal(QStringLiteral("frmcmdupdt"), [&](QObject *o) {
        auto *d = qobject_cast<UpdateGridForm *>(o);
        if (!d) return 0;
        test::showActive(d);
        QTableView *grid = d->grid();
        grid->setFocus();
        for (int r = 0; r < int(std::size(cases)); ++r) {
            const auto &c = cases[r];
            SCOPED_TRACE(c.code);
            grid->setCurrentIndex(grid->model()->index(r, c.column));
            if (c.openWithF2) QTest::keyClick(grid, Qt::Key_F2);
            const QString keys = QString::fromLatin1(c.keys);
            if (c.refused)
                prompt.expectMessage(QStringLiteral("%1\"%2\"").arg(holds[c.column], keys.chopped(1)));
            test::typeKeys(nullptr, keys);
            test::settle();
            EXPECT_TRUE(prompt.allAnswered());
            if (c.refused) {
                // The editor stays open on the text as typed, selected to mend.
                auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                EXPECT_TRUE(editor && editor->selectedText() == keys.chopped(1));
                notes << d->note()->text();
                test::typeKeys(nullptr, QStringLiteral("\x1b"));
                test::settle();
            } else {
                notes << QString();
            }
            const QModelIndex at = grid->model()->index(r, c.column);
            shown << static_cast<QStyledItemDelegate *>(grid->itemDelegate())
                         ->displayText(at.data(), QLocale());
        }
        QTest::keyClick(d->okButton(), Qt::Key_Space);
        return d->result();
    });
    QTest::keyClick(form.runButton(), Qt::Key_Space);
    ASSERT_EQ(shown.size(), qsizetype(std::size(cases)));
    EXPECT_TRUE(prompt.allAnswered());
    for (int r = 0; r < int(std::size(cases)); ++r) {
        const auto &c = cases[r];
        SCOPED_TRACE(std::string(c.code) + " keys " + c.keys);
        const QString column = c.column == 1 ? QStringLiteral("rate") : QStringLiteral("packing");
        Recordset stored = openRecordset(QStringLiteral("select %1 from item where code = ?").arg(column),
                                         {QString::fromLatin1(c.code)});
        const QVariant value = stored.valueAt(0, 0);
        // The refusal is told under the grid too.
        EXPECT_EQ(!notes.value(r).isEmpty(), c.refused);
        if (c.refused) {
            EXPECT_TRUE(notes.value(r).startsWith(holds[c.column])) << notes.value(r).toStdString();
        }
        if (!c.stored.isValid()) {
            EXPECT_TRUE(value.isNull()) << value.toString().toStdString();
            EXPECT_EQ(shown[r], QString());
            continue;
        }
        EXPECT_DOUBLE_EQ(toNumber(value), c.stored.toDouble());
        EXPECT_EQ(shown[r], numberShown(c.stored.toDouble()));
    }
}

DRAV_DB_TEST_KINDS(KeyedGridTest);

} // namespace
