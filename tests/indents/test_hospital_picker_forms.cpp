/*
 * Drives the room, receipt and batch picker windows as a user would, with key presses, and checks
 * what they show and what they hand back to their caller. Each test inserts hospital rows, sets
 * the form's public fields, shows and activates the window, then sends keys. A message the form
 * will raise has to be queued on prompt before the key that raises it, because the answer is
 * needed while that key is still being handled.
 */
#include "IndentsFixture.h"

#include "hospital/forms/BatchDetailForm.h"
#include "hospital/forms/ReceiptSearchForm.h"
#include "hospital/forms/RoomStatusForm.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace drav;

namespace {

class HospitalPickerForms : public IndentTest {
protected:
    // Looks a widget up by object name and type; findChild gives null when either differs, and
    // callers use the result unchecked.
    template <class T> static T *child(QWidget &form, const char *name)
    {
        return form.findChild<T *>(QString::fromLatin1(name));
    }
};

TEST_P(HospitalPickerForms, RoomBoardScrollsToEveryRoomAndRefusesTakenRoomsWhenAsked)
{
    hospExec(QStringLiteral("INSERT INTO rtype (code, name, notinuse) VALUES ('GEN', 'General', 0)"));
    // Codes are padded to two digits, R01 to R41, so their text order is also their number order;
    // the names are not, so R01 is "Room 1".
    for (int i = 1; i <= 41; ++i)
        hospExec(QStringLiteral(
                     "INSERT INTO roommast (code, name, rtype, rate, notinuse) VALUES (?, ?, 'GEN', 100, 0)"),
                 {QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Room %1").arg(i)});
    // Set before the form is constructed, so the values are there whenever it reads them.
    setTun(QStringLiteral("HidPicroom"), QStringLiteral("Y"));
    setTun(QStringLiteral("syonlyvac"), QStringLiteral("Y"));
    RoomStatusForm form;
    // The taken rooms come from the caller: R01 has no stay in the database and is still refused
    // below.
    form.occupiedRooms = {QStringLiteral("R01")};
    form.show();
    // Qt gives keyboard focus only inside the active window, so the setFocus calls below depend on
    // this.
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(form.roomButtons().size(), 41);
    QPushButton *first = form.roomButtons().first();
    EXPECT_TRUE(form.detailsText().contains(QStringLiteral("Room 1(R01)")));
    // Every room lies on the board, which scrolls to the last one.
    QPushButton *last = form.roomButtons().last();
    EXPECT_LE(last->geometry().bottom(), form.board()->widget()->height());
    last->setFocus();
    // Nothing scrolls the board by hand; focusing the last button must bring at least part of it
    // into the viewport.
    EXPECT_TRUE(form.board()->viewport()->rect().intersects(
        QRect(last->mapTo(form.board()->viewport(), QPoint(0, 0)), last->size())));

    prompt.expectMessage(QStringLiteral("Room 1 is Already Occupied,Please Select any Other Room"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());

    prompt.expectMessage(QStringLiteral("Are you Sure you want to select the room Room 2"), Answer::No);
    QTest::keyClick(form.roomButtons().at(1), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    prompt.expectMessage(QStringLiteral("Are you Sure you want to select the room Room 2"), Answer::Yes);
    QTest::keyClick(form.roomButtons().at(1), Qt::Key_Return);
    // Here quit is true after a choice. ReceiptSearchForm uses its own quit the other way round,
    // true after giving up.
    EXPECT_TRUE(form.quit);
    EXPECT_EQ(form.roomCode.trimmed(), QStringLiteral("R02"));

    // F8 empties the board, F2 builds it again; a viewing board picks nothing.
    RoomStatusForm viewing;
    viewing.viewOnly = true;
    viewing.show();
    QApplication::setActiveWindow(&viewing);
    QTest::keyClick(&viewing, Qt::Key_F8);
    EXPECT_TRUE(viewing.roomButtons().isEmpty());
    QTest::keyClick(&viewing, Qt::Key_F2);
    ASSERT_EQ(viewing.roomButtons().size(), 41);
    QTest::keyClick(viewing.roomButtons().first(), Qt::Key_Return);
    EXPECT_FALSE(viewing.quit);
    EXPECT_TRUE(prompt.allAnswered());
}

// A hospital's database made without the room tables: the board says which tables it lacks, in the
// program's words, once, and reads nothing; F2 asks nothing more of it.
TEST_P(HospitalPickerForms, RoomBoardOverAHospitalWithoutItsRoomTablesSaysWhichItLacks)
{
    // The message must name both dropped tables, in this order; roommast stays and is not named.
    for (const char *table : {"rtype", "floormart"})
        hospExec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
    prompt.expectMessage(QStringLiteral(
        "Room Status cannot show the rooms: the hospital's database has no table rtype, floormart."));
    RoomStatusForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_TRUE(prompt.allAnswered());
    QTest::keyClick(&form, Qt::Key_F2);
    EXPECT_TRUE(form.roomButtons().isEmpty());
    // Still one message after F2, so the second attempt did not repeat it.
    EXPECT_EQ(prompt.shown().size(), 1) << prompt.shown().join("|").toStdString();
}

TEST_P(HospitalPickerForms, ReceiptSearchShowsChoosesAndGivesUp)
{
    // One receipt and one refund of the same patient, so each form below lists just one of them.
    hospExec(
        QStringLiteral("INSERT INTO payment (rectno, patno, ptype, bdate) VALUES ('R1', 'IP1', 'PA', ?), "
                       "('R2', 'IP1', 'RF', ?)"),
        {QDateTime(QDate(2026, 5, 1), QTime(9, 0)), QDateTime(QDate(2026, 5, 2), QTime(9, 0))});
    {
        ReceiptSearchForm form;
        form.forpatno = QStringLiteral("IP1");
        form.show();
        QApplication::setActiveWindow(&form);
        Grid *grid = form.grid();
        ASSERT_EQ(grid->rows(), 3); // captions, the blank sort line, one receipt
        EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral("R1"));
        EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("01/May/26"));
        EXPECT_EQ(grid->textMatrix(2, 3), QStringLiteral("RAM KUMAR"));
        // Return chooses the grid's current row without the test selecting one first.
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_FALSE(form.quit);
        EXPECT_EQ(form.selrectno, QStringLiteral("R1"));
    }
    {
        ReceiptSearchForm form;
        // Kind 1 lists refunds, so R2 appears and R1 does not.
        form.paytype = 1;
        form.show();
        QApplication::setActiveWindow(&form);
        auto *name = child<QLineEdit>(form, "txtname");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("nobody"));
        // Typing alone searches nothing; F2 runs the search, so the message is queued between the
        // two.
        prompt.expectMessage(QStringLiteral("No Data found"));
        QTest::keyClick(name, Qt::Key_F2);
        name->clear();
        QTest::keyClick(name, Qt::Key_F2);
        EXPECT_EQ(form.grid()->textMatrix(2, 0), QStringLiteral("R2"));
        QTest::keyClick(form.grid(), Qt::Key_Escape);
        EXPECT_TRUE(form.quit);
        EXPECT_TRUE(form.selrectno.isEmpty());
    }
}

TEST_P(HospitalPickerForms, BatchPickerListsBalancesTogglesZeroAndChoosesWithEnter)
{
    hospExec(
        QStringLiteral("INSERT INTO medimast (code, name, isbatch, mrp) VALUES ('M1', 'Paracip', 1, 5)"));
    // Counted from the real date because the form is given no date of its own; a fixed one would
    // pass into the three-month warning in time.
    const QDate far = QDate::currentDate().addYears(1);
    for (const auto &[batch, ri, qty] : {std::tuple{"L1", "R", 10.0}, {"L2", "R", 4.0}, {"L2", "I", 4.0}})
        hospExec(
            QStringLiteral("INSERT INTO storebilltr (icode, gcode, codefld1, expdt, qty, ri, cancel, mrp, "
                           "qtyperpack, billno, tc) VALUES ('M1', 'G1', ?, ?, ?, ?, 'N', 8, 10, 'B1', ?)"),
            {QString::fromLatin1(batch), QDateTime(far, QTime(0, 0)), qty, QString::fromLatin1(ri),
             QString::fromLatin1(*ri == 'R' ? "PU" : "SA")});
    hospExec(QStringLiteral(
                 "INSERT INTO storebilltr (icode, gcode, codefld1, expdt, qty, ri, cancel, mrp, "
                 "qtyperpack, billno, tc) VALUES ('M1', 'G1', 'L3', ?, 2, 'R', 'N', 8, 10, 'B2', 'PU')"),
             {QDateTime(QDate::currentDate().addMonths(1), QTime(0, 0))});
    // The item code is given in lower case; the choice below still returns M1.
    BatchDetailForm form({.icode = QStringLiteral("m1"), .gcode = QStringLiteral("G1")}, false);
    form.show();
    QApplication::setActiveWindow(&form);
    Grid *grid = form.batches();
    // Captions, L1 and L3. This grid has no blank sort line, so batches start at row 1.
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral("L3"));
    EXPECT_EQ(grid->cellBackColor(2, 1), QColor(0, 0, 255)); // expiring within three months
    EXPECT_NE(grid->cellBackColor(1, 1), QColor(0, 0, 255));
    EXPECT_FALSE(form.generics()->isVisible());
    // Ticking the box refills the grid at once. L2 lands between L1 and L3, so rows follow the
    // batch number, not the expiry, by which L3 would be first.
    form.zeroBalance()->setChecked(true);
    ASSERT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral("L2"));
    grid->setFocus();
    grid->setCurrent(2, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    const StoreBatchChoice &c = form.choice();
    EXPECT_TRUE(c.chosen);
    EXPECT_EQ(c.batchNo, QStringLiteral("L2"));
    // A batch with nothing left can still be chosen once it is listed.
    EXPECT_EQ(c.qty, 0);
    // The MRP is the store rows' 8, not the 5 of the item master.
    EXPECT_EQ(c.mrp, 8);
    EXPECT_EQ(c.itemCode, QStringLiteral("M1"));
    EXPECT_EQ(c.itemName, QStringLiteral("PARACIP"));
    EXPECT_EQ(c.qtyPerPack, 10);
}

} // namespace

// A TEST_P body runs only for the parameters its suite is instantiated with, so a suite left out
// here would run nothing.
DRAV_DB_TEST_KINDS(HospitalPickerForms);
