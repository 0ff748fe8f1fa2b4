/*
 * Checks how a number box treats text from two sides: typed keys stay as they were typed and are
 * judged afterwards, while text or values set by code are tidied and rounded to the box's places.
 * A table of typing cases runs through one parameterized test, and the single tests after it cover
 * limits, Backspace, typing signals, blank boxes, written values and locking. Most of them read
 * the box back through text(), number(), value() or refusal(), where number() is empty for a text
 * the box cannot hold and refusal() then says why.
 */
#include "UiTest.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace drav::test {

namespace {

// Below zero, so neither caret branch of the test runs and no key disturbs the selection made when
// the window opened.
constexpr int kReached = -1; // as the keyboard reaches the box: its whole text selected
constexpr int kEnd = -2;

// Compared with == in the test, which is exact because rows carry this very constant; a row that
// expects a true reading must not use -999.
constexpr double kRefused = -999; // the text is no number the box holds

struct TypingCase {
    const char *name;
    // Places after the point: 0 makes the box whole-number only, and -1 sets no fixed count, so
    // 7.25 stays 7.25.
    int decimals;
    bool negative;
    const char *start; // set as the box's text by code
    // Zero or more counts the characters before the caret; otherwise kReached or kEnd.
    int caret;
    const char *keys;
    const char *text;
    double number; // what the box reads the text as, or kRefused
};

// GoogleTest finds this overload through the namespace of TypingCase, so it must stay beside the
// struct; failures then show the case name instead of raw bytes.
void PrintTo(const TypingCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumberBoxTyping : public ::testing::TestWithParam<TypingCase> {};

// Every key shows as typed; the text is then read whole, as the number the box holds or refused in words
// naming the box and what it holds.
TEST_P(NumberBoxTyping, ShowsTheKeysAndReadsTheTextWhole)
{
    const TypingCase &c = GetParam();
    NumberBox box;
    box.setNumeric(true);
    // Set before the text, since setText rounds to the places in force: "1.256" becomes "1.26"
    // with two.
    box.setDecimalPlaces(c.decimals);
    box.setAllowNegative(c.negative);
    box.setCaption(QStringLiteral("Top Margin"));
    box.setText(QString::fromLatin1(c.start));
    showActive(&box); // the window opening reaches the box
    // The caret placed as the clerk places it, by keys.
    if (c.caret == kEnd) QTest::keyClick(&box, Qt::Key_End);
    if (c.caret >= 0) {
        // Home drops the selection and gives a known start, so the Right presses count from 0: in
        // "123" with caret 1, a typed point gives "1.23".
        QTest::keyClick(&box, Qt::Key_Home);
        for (int i = 0; i < c.caret; ++i)
            QTest::keyClick(&box, Qt::Key_Right);
    }
    typeKeys(&box, QString::fromLatin1(c.keys));
    EXPECT_EQ(box.text().toStdString(), c.text);
    const std::optional<double> read = box.number();
    if (c.number == kRefused) {
        // The streamed *read is evaluated only when the check fails, which is just when there is a
        // value to print.
        EXPECT_FALSE(read.has_value()) << *read;
        const QString why = box.refusal();
        EXPECT_TRUE(why.startsWith(QStringLiteral("\"Top Margin\" holds a ")) &&
                    why.contains(QStringLiteral("\"%1\"").arg(box.text())))
            << why.toStdString();
    } else {
        // Fatal, because the next line dereferences the reading.
        ASSERT_TRUE(read.has_value());
        EXPECT_DOUBLE_EQ(*read, c.number);
        EXPECT_DOUBLE_EQ(box.value(), c.number);
        EXPECT_EQ(box.refusal(), QString());
    }
}

// Typed and set texts follow different rules. Typed "12.345" with two places stays and is refused,
// while "12.340" reads as 12.34 because the extra digit is a zero. Set texts are rounded, and the
// half depends on the places: with two, "1.005" goes up to "1.01"; with none, "2.5" goes to the
// even "2" and "1,500.5" to "1500". Backspace on a lone "7" leaves "0", but on "-5" it leaves "-",
// which is refused. A lone "0" gives way to a typed 5, yet "0.00" typed on at its end becomes
// "0.0010".
INSTANTIATE_TEST_SUITE_P(
    Keys, NumberBoxTyping,
    ::testing::Values(
        TypingCase{"DigitsAndPoint", 2, false, "0", kReached, "1234.5", "1234.5", 1234.5},
        TypingCase{"ReachedTextReplaced", 2, false, "0.00", kReached, "10", "10", 10},
        TypingCase{"DigitPastThePlacesKeptAndRefused", 2, false, "0", kReached, "12.345", "12.345", kRefused},
        TypingCase{"TrailingZeroWithinThePlaces", 2, false, "0", kReached, "12.340", "12.340", 12.34},
        TypingCase{"FullPlacesTypedOn", 2, false, "0.00", kEnd, "10", "0.0010", kRefused},
        TypingCase{"NegativePastThePlaces", 2, true, "0", kReached, "-2.675", "-2.675", kRefused},
        TypingCase{"PointInAWholeNumber", 0, false, "0", kReached, "1.5", "1.5", kRefused},
        TypingCase{"CommaInAWholeNumber", 0, false, "0", kReached, "1,5", "1,5", kRefused},
        TypingCase{"CommaInAnAmount", 2, false, "0", kReached, "12,5", "12,5", kRefused},
        TypingCase{"GroupedAsTheProgramGroups", 2, false, "0", kReached, "1,234.50", "1,234.50", 1234.5},
        TypingCase{"MinusWhereNoneIsHeld", 0, false, "0", kReached, "-3", "-3", kRefused},
        TypingCase{"MinusHeld", 2, true, "0", kReached, "-5", "-5", -5},
        TypingCase{"MinusAfterTheDigits", 2, true, "25", kEnd, "-", "25-", kRefused},
        TypingCase{"LoneMinus", 0, true, "-5", kEnd, "\b", "-", kRefused},
        TypingCase{"Letters", 2, false, "0", kReached, "a1b", "a1b", kRefused},
        TypingCase{"DigitsAfterAFigure", 0, false, "0", kReached, "5abc", "5abc", kRefused},
        TypingCase{"LoneZeroGivesWay", 2, false, "0", kEnd, "5", "5", 5},
        TypingCase{"InsertAtStart", 2, false, "123", 0, "5", "5123", 5123},
        TypingCase{"PointAtCaret", 2, false, "123", 1, ".", "1.23", 1.23},
        TypingCase{"PointOnSelection", 2, false, "123", kReached, ".5", ".5", 0.5},
        TypingCase{"SelectionReplaced", 0, false, "123", kReached, "9", "9", 9},
        TypingCase{"BackspaceToEmptyShowsZero", 0, false, "7", kEnd, "\b", "0", 0},
        TypingCase{"BackspaceAtStartDoesNothing", 0, false, "123", 0, "\b", "123", 123},
        TypingCase{"GroupedTextKeptPlain", 2, false, "1,23,456.50", kEnd, "", "123456.50", 123456.5},
        TypingCase{"GroupedTextRounded", 0, false, "1,500.5", kEnd, "", "1500", 1500},
        TypingCase{"NotANumberSetIsKeptWhole", 2, false, "abc", kEnd, "", "abc", kRefused},
        TypingCase{"OverPreciseRounded", 2, false, "1.256", kEnd, "", "1.26", 1.26},
        TypingCase{"SetHalfRoundedAwayFromZero", 2, false, "1.005", kEnd, "", "1.01", 1.01},
        TypingCase{"SetHalfOfAnInexactNumber", 2, false, "2.675", kEnd, "", "2.68", 2.68},
        TypingCase{"HalfToEven", 0, false, "2.5", kEnd, "", "2", 2},
        TypingCase{"AnyPlaces", -1, false, "7.25", kEnd, "", "7.25", 7.25},
        // Past what a number keeps as it is shown, with or without a column's bound.
        TypingCase{"TwentyDigits", 0, false, "0", kReached, "12345678901234567890", "12345678901234567890",
                   kRefused},
        TypingCase{"HeldDigits", 0, false, "0", kReached, "123456789012345", "123456789012345",
                   123456789012345.0},
        TypingCase{"HeldDigitsCountThePaise", 2, false, "0", kReached, "1234567890123.456",
                   "1234567890123.456", kRefused},
        TypingCase{"AnExponentPastTheHeldSize", -1, false, "0", kReached, "1e20", "1e20", kRefused}),
    [](const auto &info) { return std::string(info.param.name); });

// The bounds a box is given are held both, and told in the refusal.
TEST(NumberBox, LimitsAreHeldAndTold)
{
    NumberBox box;
    box.setDecimalPlaces(0);
    // Both ends belong to the range: 0 and 65535 are held, 65536 is not.
    box.setLimits(0, 65535);
    box.setCaption(QStringLiteral("Port No"));
    const struct {
        const char *text;
        bool held;
    } cases[] = {{"0", true}, {"65535", true}, {"65536", false}, {"587", true}, {"999999999999999", false}};
    for (const auto &c : cases) {
        box.setText(QLatin1String(c.text));
        EXPECT_EQ(box.number().has_value(), c.held) << c.text;
    }
    // An out-of-range text is kept as set, not cut to the limit, so the refusal has something to
    // speak of.
    box.setText(QStringLiteral("70000"));
    EXPECT_TRUE(box.refusal().startsWith(QStringLiteral("\"Port No\" holds a whole number from 0 to 65535")))
        << box.refusal().toStdString();
}

TEST(NumberBox, BackspaceAtEveryCaretPosition)
{
    const QString start = QStringLiteral("12.34");
    // Runs to size() inclusive, as a text of five characters has six caret positions.
    for (int p = 0; p <= start.size(); ++p) {
        NumberBox box;
        box.setNumeric(true);
        box.setDecimalPlaces(2);
        box.setText(start);
        box.setCursorPosition(p);
        QTest::keyClick(&box, Qt::Key_Backspace);
        // Works on a copy, since remove() changes the string in place. At caret 3 the point goes:
        // "12.34" becomes "1234", the caret moves to 2 and the value is 1234; at caret 0 nothing
        // changes.
        const QString expected = p == 0 ? start : QString(start).remove(p - 1, 1);
        EXPECT_EQ(box.text(), expected) << "caret " << p;
        EXPECT_EQ(box.cursorPosition(), qMax(0, p - 1)) << "caret " << p;
        EXPECT_DOUBLE_EQ(box.value(), expected.toDouble()) << "caret " << p;
    }
}

// A digit typed is typing, as in any line edit: the form that watches for typed changes hears it.
TEST(NumberBox, ATypedDigitIsHeardAsTyping)
{
    NumberBox box;
    box.setDecimalPlaces(2);
    QStringList heard;
    QObject::connect(&box, &QLineEdit::textEdited, [&heard](const QString &t) { heard << t; });
    QTest::keyClicks(&box, QStringLiteral("4x.5"));
    // One signal for each key, carrying the whole text so far, with the x included because letters
    // are shown and judged later.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("4"), QStringLiteral("4x"), QStringLiteral("4x."),
                                  QStringLiteral("4x.5")}));
    // QLineEdit sends textEdited for the user's edits only, so a value set by code must leave the
    // count at 4.
    box.setValue(7);
    EXPECT_EQ(heard.size(), 4);
}

// A box that may stand empty keeps an empty text empty (emptied or set) and reads it as 0; what is typed
// into it is still judged whole.
TEST(NumberBox, ABlankAllowedBoxStaysEmpty)
{
    NumberBox box;
    box.setBlankAllowed(true);
    box.setAllowNegative(true);
    box.setDecimalPlaces(0);
    EXPECT_EQ(box.text(), QString());
    box.setText(QStringLiteral("7"));
    box.setCursorPosition(1);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QString());
    EXPECT_DOUBLE_EQ(box.value(), 0);
    // An empty box gives a reading of 0 here, not a missing one, so callers cannot tell blank from
    // zero by number() alone.
    EXPECT_EQ(box.number(), 0.0);
    QTest::keyClicks(&box, QStringLiteral("ab-"));
    EXPECT_EQ(box.text(), QStringLiteral("ab-"));
    EXPECT_FALSE(box.number().has_value());
    box.setText(QStringLiteral(" "));
    EXPECT_EQ(box.text(), QString());
}

TEST(NumberBox, ValueWrittenWithItsPlaces)
{
    NumberBox box;
    box.setNumeric(true);
    box.setDecimalPlaces(3);
    // Missing places are filled with zeros, so 2.5 is written "2.500".
    box.setValue(2.5);
    EXPECT_EQ(box.text(), QStringLiteral("2.500"));
    box.setDecimalPlaces(2);
    box.setValue(1.005);
    EXPECT_EQ(box.text(), QStringLiteral("1.01"));
    box.setDecimalPlaces(0);
    // 3.5 has 4 as its even neighbour, so this agrees with "2.5" giving "2" in the typing table.
    box.setValue(3.5);
    EXPECT_EQ(box.text(), QStringLiteral("4"));
}

TEST(NumberBox, LockedBoxTakesNothing)
{
    NumberBox box;
    box.setNumeric(true);
    box.setText(QStringLiteral("12"));
    box.setReadOnly(true);
    box.setCursorPosition(2);
    typeKeys(&box, QStringLiteral("5\b"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
}

} // namespace

} // namespace drav::test
