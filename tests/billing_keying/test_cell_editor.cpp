// The cell editor over a grid, driven by real keys offscreen.
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "support/ClockDays.h"
#include "support/DbTest.h"
#include "support/HalfPaise.h"
#include "ui/UiTest.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace drav;
using namespace drav::test;

namespace {

enum Col { Code, Desc, Expiry, Qty, Rate, Amt };

// A window with a grid of two lines and the editor over it; the line amount is qty x rate.
struct Window {
    QWidget window;
    Grid *grid = new Grid(&window);
    CellEditor *editor = nullptr;
    double total = 0;
    int done = 0;

    Window()
    {
        auto *lay = new QVBoxLayout(&window);
        lay->addWidget(grid);
        grid->setCols(6);
        grid->setFixedRows(1);
        grid->setRows(3);
        editor = new CellEditor(*grid,
                                {{"icode", u'C'},
                                 {"desc", u'C', false, false},
                                 {"EXPDT", u'D'},
                                 {"qty", u'N'},
                                 {"rate", u'N'},
                                 {"amt", u'N', true, false}},
                                &window);
        QObject::connect(editor, &CellEditor::rowRefreshed, &window, [this](int row) {
            grid->setTextMatrix(row, Amt,
                                QString::number(grid->textMatrix(row, Qty).toDouble() *
                                                    grid->textMatrix(row, Rate).toDouble(),
                                                'f', 2));
            sum();
        });
        QObject::connect(editor, &CellEditor::lineRemoved, &window, [this] { sum(); });
        QObject::connect(editor, &CellEditor::rowDone, &window, [this] { ++done; });
        window.resize(800, 300);
        showActive(&window);
    }
    void sum()
    {
        total = 0;
        for (int r = 1; r < grid->rows(); ++r)
            total += grid->textMatrix(r, Amt).toDouble();
    }
    void line(int row, const QString &code, const QString &desc, const QString &qty, const QString &rate)
    {
        grid->setTextMatrix(row, Code, code);
        grid->setTextMatrix(row, Desc, desc);
        grid->setTextMatrix(row, Qty, qty);
        grid->setTextMatrix(row, Rate, rate);
    }
    void at(int row, int col)
    {
        grid->setCurrent(row, col);
        grid->setFocus();
        settle();
    }
};

} // namespace

class CellEditorTest : public HomeTest {};

TEST_F(CellEditorTest, OpensEachKindOfEditorAsTheKeyAsks)
{
    Window w;
    w.line(1, "A1", "PARA", "0", "12.50");
    w.at(1, Qty);
    typeKeys(w.grid, "5");
    ASSERT_EQ(w.editor->openEditor(), w.editor->numberEditor());
    EXPECT_EQ(w.editor->numberEditor()->text(), "5");
    EXPECT_EQ(w.editor->numberEditor()->decimalPlaces(), 3);
    typeKeys(nullptr, "\x1b");

    w.grid->setTextMatrix(1, Qty, "2");
    w.at(1, Qty);
    typeKeys(w.grid, ".");
    EXPECT_DOUBLE_EQ(toNumber(w.editor->numberEditor()->text()), 0); // a full stop starts a new value
    EXPECT_TRUE(w.editor->numberEditor()->text().contains(u'.'));
    typeKeys(nullptr, "\x1b");
    w.at(1, Rate);
    typeKeys(w.grid, "\r");
    EXPECT_EQ(w.editor->numberEditor()->decimalPlaces(), 2);
    typeKeys(nullptr, "\x1b");

    w.at(1, Code);
    typeKeys(w.grid, "a");
    EXPECT_EQ(w.editor->textEditor()->text(), "a"); // a typed letter replaces the text
    typeKeys(nullptr, "\x1b");
    w.grid->setTextMatrix(1, Code, "PARA");
    w.at(1, Code);
    typeKeys(w.grid, "\r");
    EXPECT_EQ(w.editor->textEditor()->text(), "PARA");
    EXPECT_EQ(w.editor->textEditor()->cursorPosition(), 0);
    typeKeys(nullptr, "\x1b");

    // An empty expiry opens on the first of the clock's month.
    const ClockDays days;
    w.at(1, Expiry);
    typeKeys(w.grid, "\r");
    ASSERT_EQ(w.editor->openEditor(), w.editor->dateEditor());
    const QDate opened = w.editor->dateEditor()->value().date();
    EXPECT_EQ(opened.day(), 1);
    EXPECT_TRUE(days.holdText(opened.toString("MM/yyyy"), QStringLiteral("MM/yyyy")));
    typeKeys(nullptr, "\x1b");
    w.at(1, Expiry);
    typeKeys(w.grid, "1");
    EXPECT_EQ(w.editor->dateEditor()->text(), "1"); // the typed key starts the date afresh
    typeKeys(nullptr, "\x1b");

    // No cell of a line opens before its item, none on a locked bill, none on a column that takes no entry.
    w.at(2, Qty);
    typeKeys(w.grid, "5");
    EXPECT_EQ(w.editor->openEditor(), nullptr);
    w.at(1, Desc);
    typeKeys(w.grid, "\r");
    EXPECT_EQ(w.editor->openEditor(), nullptr);
    w.editor->setLocked(true);
    w.at(1, Qty);
    typeKeys(w.grid, "5");
    EXPECT_EQ(w.editor->openEditor(), nullptr);
}

TEST_F(CellEditorTest, ClosingWritesTidiesAndMovesOn)
{
    Window w;
    w.line(1, "A1", "PARA", "4", "0");
    w.at(1, Qty);
    typeKeys(w.grid, "\r");
    w.editor->numberEditor()->clear();
    typeKeys(nullptr, "\r");
    EXPECT_EQ(w.grid->textMatrix(1, Qty), "0"); // an emptied quantity is 0
    EXPECT_EQ(w.grid->textMatrix(1, Rate), "0.00");
    EXPECT_EQ(w.grid->col(), Rate); // a zero rate takes the cursor
    EXPECT_EQ(w.done, 0);

    w.grid->setTextMatrix(1, Rate, "12.5");
    w.at(1, Qty);
    typeKeys(w.grid, "3");
    typeKeys(nullptr, "\r");
    EXPECT_EQ(w.grid->textMatrix(1, Qty), "3");
    EXPECT_EQ(w.grid->textMatrix(1, Rate), "12.50");
    EXPECT_EQ(w.grid->textMatrix(1, Amt), "37.50");
    EXPECT_DOUBLE_EQ(w.total, 37.5);
    EXPECT_EQ(w.done, 1); // the rate found is passed over, and nothing else stops

    // The month editor writes month and year.
    w.editor->setMonthYearDates(true);
    w.at(1, Expiry);
    typeKeys(w.grid, "\r");
    ASSERT_EQ(w.editor->openEditor(), w.editor->monthEditor());
    w.editor->monthEditor()->clear();
    typeKeys(nullptr, "03/2027\r");
    EXPECT_EQ(w.grid->textMatrix(1, Expiry), "Mar/2027");
}

// The rate a committed line shows (and the bill saves) is rounded to the paisa as every amount is: halves
// away from zero on the decimal value, not on its binary shade below the half.
class CellEditorExpiry : public DbTest {};

// The expiry cell turns yellow when the expiry lies less than 90 days after the database server's date and
// time. On PostgreSQL the server's day is set a day away from this machine's, so a count on this machine's
// clock would miss.
TEST_P(CellEditorExpiry, TheWarningCountsFromTheServersDate)
{
    if (kind() == DbKind::Postgres) {
        bool apart = false;
        for (const char *zone : {"Pacific/Kiritimati", "Etc/GMT+12"}) {
            conn().execute(QStringLiteral("set time zone '%1'").arg(QLatin1String(zone)));
            if ((apart = getServerDate(&conn()).date() != QDate::currentDate())) break;
        }
        ASSERT_TRUE(apart);
    }
    Window w;
    w.line(1, "A1", "PARA", "1", "10");
    for (const int days : {89, 90, 91}) {
        SCOPED_TRACE(days);
        // At the server's midnight the expiry 90 days ahead does not warn yet; a case that meets the
        // midnight, or passes it, is keyed again.
        for (;;) {
            const QDateTime before = getServerDate(&conn());
            w.grid->setCellBackColor(1, Expiry, QColor());
            w.grid->setTextMatrix(1, Expiry,
                                  fmtDate(before.date().addDays(days), QStringLiteral("dd/MMM/yyyy")));
            w.at(1, Expiry);
            typeKeys(w.grid, "\r");
            typeKeys(nullptr, "\r");
            const QDateTime after = getServerDate(&conn());
            if (before.time() == QTime(0, 0) || after.date() != before.date()) continue;
            EXPECT_EQ(w.grid->cellBackColor(1, Expiry) == QColor(255, 255, 0), days < 91);
            break;
        }
    }
    // An empty expiry stays as it was.
    w.grid->setCellBackColor(1, Expiry, QColor());
    w.grid->setTextMatrix(1, Expiry, QString());
    w.at(1, Qty);
    typeKeys(w.grid, "2\r");
    EXPECT_NE(w.grid->cellBackColor(1, Expiry), QColor(255, 255, 0));
}

DRAV_DB_TEST_KINDS(CellEditorExpiry);

TEST_F(CellEditorTest, TheLinesRateIsTidiedToThePaisaHalvesAwayFromZero)
{
    Window w;
    for (const HalfPaisa &c : kHalfPaise) {
        SCOPED_TRACE(c.typed);
        w.line(1, "A1", "PARA", "2", QString::number(c.typed, 'g', 15));
        w.at(1, Qty);
        typeKeys(w.grid, "\r");
        typeKeys(nullptr, "\r");
        EXPECT_EQ(w.grid->textMatrix(1, Rate), QString::fromLatin1(c.text));
    }
}

TEST_F(CellEditorTest, ARefusedValidKeepsTheEditorAndTheCell)
{
    Window w;
    w.line(1, "A1", "PARA", "2", "10");
    w.editor->setValid([](int, int col, QString &text) {
        if (col != Qty || text.toDouble() <= 5) return true;
        text.clear(); // the check empties what it refused
        return false;
    });
    w.at(1, Qty);
    typeKeys(w.grid, "7");
    typeKeys(nullptr, "\r");
    EXPECT_EQ(w.editor->openEditor(), w.editor->numberEditor());
    EXPECT_TRUE(w.editor->numberEditor()->hasFocus());
    EXPECT_EQ(w.editor->numberEditor()->value(), 0); // the number box shows an emptied value as 0
    EXPECT_EQ(w.grid->textMatrix(1, Qty), "2");
    typeKeys(nullptr, "5\r");
    EXPECT_EQ(w.editor->openEditor(), nullptr);
    EXPECT_EQ(w.grid->textMatrix(1, Qty), "5");
}

TEST_F(CellEditorTest, F6RemovesTheLineAfterTheQuestion)
{
    Window w;
    w.line(1, "A1", "Paracetamol", "2", "10");
    w.line(2, "B2", "Cetirizine", "1", "5");
    for (int r : {1, 2}) {
        w.at(r, Qty);
        typeKeys(w.grid, "\r");
        typeKeys(nullptr, "\r");
    }
    EXPECT_DOUBLE_EQ(w.total, 25);

    w.at(1, Code);
    prompt.expectMessage("Are you sure you want to delete the entry Paracetamol", Answer::No);
    QTest::keyClick(w.grid, Qt::Key_F6);
    EXPECT_EQ(w.grid->textMatrix(1, Code), "A1");

    prompt.expectMessage("Are you sure you want to delete the entry Paracetamol", Answer::Yes);
    QTest::keyClick(w.grid, Qt::Key_F6);
    settle();
    EXPECT_DOUBLE_EQ(w.total, 5); // the total drops by the line's amount
    EXPECT_EQ(w.grid->textMatrix(1, Code), "");
    EXPECT_EQ(w.grid->textMatrix(1, Qty), "0");
    EXPECT_EQ(w.grid->textMatrix(1, Amt), "0");
    EXPECT_EQ(w.grid->cellBackColor(1, Desc), QColor(255, 0, 0));
    EXPECT_EQ(w.grid->row(), 2);
    EXPECT_EQ(w.grid->col(), Code);

    // Entering an item again paints the line white.
    w.at(1, Code);
    typeKeys(w.grid, "C");
    typeKeys(nullptr, "\r");
    EXPECT_EQ(w.grid->cellBackColor(1, Desc), QColor(255, 255, 255));
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(CellEditorTest, F8InTheTextEditorRunsTheLookUp)
{
    Window w;
    w.line(1, "A1", "PARA", "2", "10");
    int calls = 0;
    w.editor->setF8([&](int row, int col, QString &text) {
        ++calls;
        EXPECT_EQ(row, 1);
        EXPECT_EQ(col, Code);
        text = "B7";
        return true;
    });
    w.at(1, Code);
    typeKeys(w.grid, "x");
    QTest::keyClick(w.editor->textEditor(), Qt::Key_F8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.editor->textEditor()->text(), "B7");
    EXPECT_EQ(w.editor->openEditor(), w.editor->textEditor());
}
