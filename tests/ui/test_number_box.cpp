#include "UiTest.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace drav::test {

namespace {

constexpr int kReached = -1; // as the keyboard reaches the box: its whole text selected
constexpr int kEnd = -2;

struct TypingCase {
    const char *name;
    int decimals;
    bool negative;
    const char *start; // set as the box's text by code
    int caret;
    const char *keys;
    const char *text;
    double value;
};

void PrintTo(const TypingCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumberBoxTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(NumberBoxTyping, GivesTextAndValue)
{
    const TypingCase &c = GetParam();
    NumberBox box;
    box.setNumeric(true);
    box.setDecimalPlaces(c.decimals);
    box.setAllowNegative(c.negative);
    box.setText(QString::fromLatin1(c.start));
    showActive(&box); // the window opening reaches the box
    // The caret placed as the clerk places it, by keys.
    if (c.caret == kEnd) QTest::keyClick(&box, Qt::Key_End);
    if (c.caret >= 0) {
        QTest::keyClick(&box, Qt::Key_Home);
        for (int i = 0; i < c.caret; ++i)
            QTest::keyClick(&box, Qt::Key_Right);
    }
    typeKeys(&box, QString::fromLatin1(c.keys));
    EXPECT_EQ(box.text().toStdString(), c.text);
    EXPECT_DOUBLE_EQ(box.value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NumberBoxTyping,
    ::testing::Values(
        TypingCase{"DigitsAndPoint", 2, false, "0", kReached, "1234.5", "1234.5", 1234.5},
        TypingCase{"ReachedTextReplaced", 2, false, "0.00", kReached, "10", "10", 10},
        TypingCase{"DigitPastThePlacesRefused", 2, false, "0", kReached, "12.345", "12.34", 12.34},
        TypingCase{"FullPlacesTakeNoMoreDigits", 2, false, "0.00", kEnd, "10", "0.00", 0},
        TypingCase{"ThreePlacesTakeNoFourth", 3, false, "0", kReached, "0.0005", "0.000", 0},
        TypingCase{"NegativePastThePlacesRefused", 2, true, "0", kReached, "-2.675", "-2.67", -2.67},
        TypingCase{"PointRefusedWithoutDecimals", 0, false, "0", kReached, "12.5", "125", 125},
        TypingCase{"DigitBeforePointWhenPlacesFull", 2, false, "12.34", 2, "5", "125.34", 125.34},
        TypingCase{"DigitAfterFullPlacesRefused", 2, false, "12.34", kEnd, "5", "12.34", 12.34},
        TypingCase{"DigitInsideFullPlacesRefused", 2, false, "12.34", 4, "5", "12.34", 12.34},
        TypingCase{"LoneZeroGivesWay", 2, false, "0", kEnd, "5", "5", 5},
        TypingCase{"InsertAtStart", 2, false, "123", 0, "5", "5123", 5123},
        TypingCase{"PointAtCaret", 2, false, "123", 1, ".", "1.23", 1.23},
        TypingCase{"PointOnSelection", 2, false, "123", kReached, ".5", "0.5", 0.5},
        TypingCase{"SelectionReplaced", 0, false, "123", kReached, "9", "9", 9},
        TypingCase{"MinusOnPositive", 2, true, "25", kEnd, "-", "-25", -25},
        TypingCase{"MinusTwice", 2, true, "-25", kEnd, "-", "-25", -25},
        TypingCase{"MinusNotAllowed", 2, false, "25", kEnd, "-", "25", 25},
        TypingCase{"MinusFirst", 2, true, "0", kReached, "-5", "-5", -5},
        TypingCase{"LettersAndCommasDropped", 2, false, "0", kReached, "a1b,0", "10", 10},
        TypingCase{"BackspaceToEmptyShowsZero", 0, false, "7", kEnd, "\b", "0", 0},
        TypingCase{"BackspaceAtStartDoesNothing", 0, false, "123", 0, "\b", "123", 123},
        TypingCase{"BackspaceOnMinus", 0, true, "-5", kEnd, "\b", "-", 0},
        TypingCase{"GroupedTextKeptPlain", 2, false, "1,23,456.50", kEnd, "", "123456.50", 123456.5},
        TypingCase{"GroupedTextRounded", 0, false, "1,500.5", kEnd, "", "1500", 1500},
        TypingCase{"NotANumberIsZero", 2, false, "abc", kEnd, "", "0", 0},
        TypingCase{"OverPreciseRounded", 2, false, "1.256", kEnd, "", "1.26", 1.26},
        TypingCase{"SetHalfRoundedAwayFromZero", 2, false, "1.005", kEnd, "", "1.01", 1.01},
        TypingCase{"SetHalfOfAnInexactNumber", 2, false, "2.675", kEnd, "", "2.68", 2.68},
        TypingCase{"HalfToEven", 0, false, "2.5", kEnd, "", "2", 2},
        TypingCase{"AnyPlaces", -1, false, "7.25", kEnd, "", "7.25", 7.25},
        // Without a column's bound the box still holds no digit past what a number keeps as it is shown.
        TypingCase{"TwentyDigitsStopAtTheHeldDigits", 0, false, "0", kReached, "12345678901234567890",
                   "123456789012345", 123456789012345.0},
        TypingCase{"HeldDigitsCountThePaise", 2, false, "0", kReached, "1234567890123.456",
                   "1234567890123.45", 1234567890123.45}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberBox, BackspaceAtEveryCaretPosition)
{
    const QString start = QStringLiteral("12.34");
    for (int p = 0; p <= start.size(); ++p) {
        NumberBox box;
        box.setNumeric(true);
        box.setDecimalPlaces(2);
        box.setText(start);
        box.setCursorPosition(p);
        QTest::keyClick(&box, Qt::Key_Backspace);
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
    EXPECT_EQ(heard, (QStringList{QStringLiteral("4"), QStringLiteral("4."), QStringLiteral("4.5")}));
    box.setValue(7);
    EXPECT_EQ(heard.size(), 3);
}

// A box that may stand empty keeps an empty text empty (emptied, set, or a lone sign left) and reads it as 0;
// it still takes no letter.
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
    QTest::keyClicks(&box, QStringLiteral("ab-"));
    EXPECT_EQ(box.text(), QStringLiteral("-"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.text(), QString());
    box.setText(QStringLiteral(" "));
    EXPECT_EQ(box.text(), QString());
}

TEST(NumberBox, ValueWrittenWithItsPlaces)
{
    NumberBox box;
    box.setNumeric(true);
    box.setDecimalPlaces(3);
    box.setValue(2.5);
    EXPECT_EQ(box.text(), QStringLiteral("2.500"));
    box.setDecimalPlaces(2);
    box.setValue(1.005);
    EXPECT_EQ(box.text(), QStringLiteral("1.01"));
    box.setDecimalPlaces(0);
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
