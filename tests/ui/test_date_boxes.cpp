/*
 * Checks how the month, date and date-time boxes turn text into a date, by two routes. Some cases
 * call parse directly, which needs no window; others send key presses to a box and compare the
 * text it then shows and the value it holds. Cases about leaving a box put it on a shown form with
 * a second field, because a Tab needs somewhere to go. The last case runs the rules behind the
 * Alt+digit keys as a plain table.
 */
#include "UiTest.h"
#include "core/formstate/KeyMacros.h"
#include "support/ClockDays.h"
#include "support/DbTest.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/DateTimeBox.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace drav::test {

namespace {

// Without a separator the month needs two digits, so "0327" is March 2027 and "327" is refused; a
// separator marks where the month ends, so "3/2027" is read. The result is the first day of the
// month.
TEST(MonthBox, ReadsMonthAndYear)
{
    const struct {
        const char *typed;
        QDate month; // invalid: refused
    } cases[] = {{"0327", QDate(2027, 3, 1)},
                 {"03/27", QDate(2027, 3, 1)},
                 {"3/2027", QDate(2027, 3, 1)},
                 {"032027", QDate(2027, 3, 1)},
                 {"Mar/2027", QDate(2027, 3, 1)},
                 {"1227", QDate(2027, 12, 1)},
                 {"1327", QDate()},
                 {"0027", QDate()},
                 {"13/27", QDate()},
                 {"327", QDate()},
                 {"ab/27", QDate()}};
    MonthBox box;
    for (const auto &c : cases) {
        // parse gives an empty result for a refusal; value_or turns it into an invalid QDate,
        // which equals the table's QDate().
        const auto d = box.parse(QString::fromLatin1(c.typed));
        EXPECT_EQ(d.value_or(QDate()), c.month) << c.typed;
    }
}

// Digits alone are read as ddmmyy or ddmmyyyy, so the seven of "1504201" are refused. A day the
// month does not have is refused and not rolled over: 31/02/2019 does not become 3 March.
TEST(DateBoxParse, ReadsTheUsualForms)
{
    const struct {
        const char *typed;
        QDate date;
    } cases[] = {{"15/04/2019", QDate(2019, 4, 15)},
                 {"15042019", QDate(2019, 4, 15)},
                 {"150419", QDate(2019, 4, 15)},
                 {"15/4/19", QDate(2019, 4, 15)},
                 {"15-04-2019", QDate(2019, 4, 15)},
                 {"15/Apr/2019", QDate(2019, 4, 15)},
                 {"31/02/2019", QDate()},
                 {"29/02/2024", QDate(2024, 2, 29)},
                 {"1504201", QDate()},
                 {"", QDate()}};
    DateBox box;
    for (const auto &c : cases)
        EXPECT_EQ(box.parse(QString::fromLatin1(c.typed)).value_or(QDate()), c.date) << c.typed;
    // A day and month without a year are of the clock's year.
    const test::ClockDays days;
    const QDate noYear = box.parse(QStringLiteral("15/04")).value_or(QDate());
    // Month and day are packed into one number: 4 * 100 + 15 = 415. A refused text would give 0
    // here.
    EXPECT_EQ(noYear.month() * 100 + noYear.day(), 415);
    EXPECT_TRUE(days.holdYear(noYear.year()));
}

class DateBoxes : public HomeTest {};

TEST_F(DateBoxes, BadMonthIsRefusedAndKeepsTheFocus)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *expiry = new MonthBox(&form);
    auto *next = new QLineEdit(&form);
    layout->addWidget(expiry);
    layout->addWidget(next);
    showActive(&form);
    expiry->setFocus();
    settle();

    // The message comes up while the Tab is handled, so the answer has to be waiting before the
    // keys are typed.
    prompt.expectMessage(QStringLiteral("Invalid Month: type it as mm/yy"));
    typeKeys(nullptr, QStringLiteral("1327\t"));
    EXPECT_EQ(QApplication::focusWidget(), expiry);
    EXPECT_EQ(expiry->text(), QStringLiteral("1327"));

    typeKeys(nullptr, QStringLiteral("\b\b\b\b0327\t"));
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(expiry->value().date(), QDate(2027, 3, 1));
    EXPECT_EQ(expiry->text(), QStringLiteral("03/2027"));
}

// A date box takes a letter only where a month's name goes; one of expiry dates also takes the month on the
// pack, with the name first too. The key of a letter that makes no date is not taken.
TEST_F(DateBoxes, LettersAreTakenOnlyWhereAMonthsNameGoes)
{
    // The expected text shows which keys were dropped: without month and year taken, "Mar/2029"
    // loses its slash along with its letters. "12/29" is no date there, since 29 is no month, but
    // is 1 December 2029 once they are taken.
    const struct {
        bool monthYear;
        const char *typed;
        const char *shown;
        QDate date; // invalid: no date
    } cases[] = {
        {false, "ab15/04/2019", "15/04/2019", QDate(2019, 4, 15)},
        {false, "15/04x/2019", "15/04/2019", QDate(2019, 4, 15)},
        {false, "15/Apr/2019", "15/Apr/2019", QDate(2019, 4, 15)},
        {false, "12/29", "12/29", QDate()},
        {false, "Mar/2029", "2029", QDate()},
        {true, "12/29", "12/29", QDate(2029, 12, 1)},
        {true, "1229", "1229", QDate(2029, 12, 1)},
        {true, "3/2029", "3/2029", QDate(2029, 3, 1)},
        {true, "Mar/2029", "Mar/2029", QDate(2029, 3, 1)},
        {true, "15/04/2029", "15/04/2029", QDate(2029, 4, 15)},
        {true, "13/29", "13/29", QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        DateBox box;
        box.setTakesMonthYear(c.monthYear);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(box.value().date(), c.date);
    }
}

// The date and time box takes what the date box takes, and the time's digits only where the time goes.
TEST_F(DateBoxes, DateTimeBoxTakesLettersOnlyWhereAMonthsNameGoes)
{
    const struct {
        bool showTime;
        const char *typed;
        const char *shown;
    } cases[] = {
        {false, "abcdefghijklmnopqrst", ""},
        {false, "N2301", "2301"},
        {false, "15/Apr/2019", "15/Apr/2019"},
        {false, "15/04/2019 10:30", "15/04/2019"},
        {true, "abcdefghijklmnopqrst", ""},
        {true, "N2301", "2301"},
        {true, "15/04/2019 10:30", "15/04/2019 10:30"},
        {true, "15/04/2019 1x0:3y0", "15/04/2019 10:30"},
        {true, "15/Apr/2019 09:05", "15/Apr/2019 09:05"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        DateTimeBox box;
        box.setShowTime(c.showTime);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
    }
}

// The month box takes a letter only where the month's name goes.
TEST_F(DateBoxes, MonthBoxTakesLettersOnlyWhereTheMonthsNameGoes)
{
    // Letters are judged by place, not by whether they begin a month: "abc" fills the three places
    // of a name, though it is no month, and the rest is dropped. After the "N" of "N0327" the
    // digits are refused too.
    const struct {
        const char *typed;
        const char *shown;
        QDate month; // invalid: no month
    } cases[] = {
        {"abcdefghijklmnopqrst", "abc", QDate()}, {"N0327", "N", QDate()},
        {"03y/27", "03/27", QDate(2027, 3, 1)},   {"Mar/2027", "Mar/2027", QDate(2027, 3, 1)},
        {"032027", "032027", QDate(2027, 3, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        MonthBox box;
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(box.value().date(), c.month);
    }
}

TEST_F(DateBoxes, AltDigitsAreDateShortcuts)
{
    DateBox box;
    box.setValue(QDateTime(QDate(2019, 12, 31), QTime(10, 30)));
    QTest::keyClick(&box, Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(box.value(), QDateTime(QDate(2020, 1, 1), QTime(10, 30)));
    const test::ClockDays days;
    QTest::keyClick(&box, Qt::Key_1, Qt::AltModifier);
    EXPECT_TRUE(days.hold(box.value().date()));
}

// The date and time shown, read back with or without the typed time, and the time a shortcut gives are one
// time of day, however it was set.
TEST_F(DateBoxes, DateTimeBoxKeepsOneTimeOfDay)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *box = new DateTimeBox(&form);
    auto *next = new QLineEdit(&form);
    layout->addWidget(box);
    layout->addWidget(next);
    box->setShowTime(true);
    showActive(&form);
    box->setFocus();
    settle();

    // Compares the shown text and both readers with one moment, so a time kept in one place and
    // lost in another fails.
    const auto expectShown = [box](const QDateTime &at) {
        EXPECT_EQ(box->text(), at.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        EXPECT_EQ(box->dateTime(), at);
        EXPECT_EQ(box->value(), at);
    };
    box->setValue(QDateTime(QDate(2019, 3, 1), QTime(10, 30)));
    expectShown(QDateTime(QDate(2019, 3, 1), QTime(10, 30)));

    // The typed text takes the place of the old one without backspaces, and the Tab makes the box
    // read it.
    typeKeys(nullptr, QStringLiteral("02/03/2019 18:45\t"));
    EXPECT_EQ(QApplication::focusWidget(), next);
    expectShown(QDateTime(QDate(2019, 3, 2), QTime(18, 45)));

    // The key goes straight to the box, although the focus has moved on. Alt+6 turns 2 March into
    // 31 March at 23:59, replacing the typed 18:45.
    QTest::keyClick(box, Qt::Key_6, Qt::AltModifier);
    expectShown(QDateTime(QDate(2019, 3, 31), QTime(23, 59)));

    // A date set alone keeps the time of day.
    box->setValue(QDate(2019, 4, 1));
    expectShown(QDateTime(QDate(2019, 4, 1), QTime(23, 59)));
}

// Digit 1 gives today at midnight, 2 the present moment, 3 the next day, 4 the day before, 5 the
// first of the month at 00:00 and 6 its last day at 23:59. Leap years count: 4 takes 1 March 2020
// to 29 February. The present time is passed in, so no row depends on the clock.
TEST(DateShortcut, Table)
{
    const QDateTime now(QDate(2024, 6, 10), QTime(9, 15));
    const struct {
        int digit;
        QDateTime from;
        QDateTime to;
    } cases[] = {
        {1, QDateTime(QDate(2019, 5, 5), QTime(8, 0)), QDateTime(QDate(2024, 6, 10), QTime(0, 0))},
        {2, QDateTime(QDate(2019, 5, 5), QTime(8, 0)), now},
        {3, QDateTime(QDate(2019, 12, 31), QTime(8, 0)), QDateTime(QDate(2020, 1, 1), QTime(8, 0))},
        {4, QDateTime(QDate(2020, 3, 1), QTime(0, 0)), QDateTime(QDate(2020, 2, 29), QTime(0, 0))},
        {5, QDateTime(QDate(2019, 5, 17), QTime(8, 0)), QDateTime(QDate(2019, 5, 1), QTime(0, 0))},
        {6, QDateTime(QDate(2019, 12, 5), QTime(8, 0)), QDateTime(QDate(2019, 12, 31), QTime(23, 59))},
        {6, QDateTime(QDate(2024, 2, 5), QTime(8, 0)), QDateTime(QDate(2024, 2, 29), QTime(23, 59))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateShortcut(c.digit, c.from, now), c.to) << "Alt+" << c.digit;
    // A digit outside the table gives an empty result, not an unchanged date.
    EXPECT_FALSE(dateShortcut(7, now, now));
    EXPECT_FALSE(dateShortcut(3, QDateTime(), now)); // a box with no date is left alone
}

} // namespace

} // namespace drav::test
