/*
 * Sends key presses to a NumberBox used as a text field and checks the text, caret and selection
 * it ends with. Each test sets the box's mode first, then types or sets text. Where a key is
 * refused, the expected message is registered before the typing, because it is raised while the
 * key is handled.
 */
#include "UiTest.h"
#include "support/DbTest.h"
#include "ui/controls/NumberBox.h"

#include <QTest>

namespace drav::test {

namespace {

class TextBox : public HomeTest {};

TEST_F(TextBox, RewritesWhatIsTyped)
{
    const struct {
        NumberBox::TextFormat format;
        const char *typed;
        const char *shown;
    } cases[] = {{NumberBox::Upper, "abc", "ABC"},
                 {NumberBox::Lower, "AbC", "abc"},
                 {NumberBox::Proper, "hELLO wORLD", "Hello World"},
                 {NumberBox::Compact, "a-b/c.d", "ABCD"},
                 {NumberBox::AsTyped, "MiXed", "MiXed"}};
    // Compact drops the separators as well as raising the case, so "a-b/c.d" ends as "ABCD".
    for (const auto &c : cases) {
        NumberBox box;
        box.setTextFormat(c.format);
        box.setText({});
        typeKeys(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text().toStdString(), c.shown) << c.typed;
    }
}

TEST_F(TextBox, TypingInTheMiddleKeepsTheCaret)
{
    NumberBox box;
    box.setTextFormat(NumberBox::Upper);
    box.setText(QStringLiteral("AC"));
    box.setCursorPosition(1);
    typeKeys(&box, QStringLiteral("b"));
    EXPECT_EQ(box.text(), QStringLiteral("ABC"));
    // The caret starts between A and C and must stand just after the new B. Rewriting the text
    // must not send it to the end, position 3.
    EXPECT_EQ(box.cursorPosition(), 2);
}

TEST_F(TextBox, RefusesSingleQuoteWhenAsked)
{
    NumberBox box;
    box.setText(QStringLiteral("ab"));
    box.setCursorPosition(2);
    typeKeys(&box, QStringLiteral("'"));
    EXPECT_EQ(box.text(), QStringLiteral("ab'")); // quotes are allowed by default

    box.setAllowQuotes(false);
    box.setText(QStringLiteral("ab"));
    box.setCursorPosition(2);
    prompt.expectMessage(QStringLiteral("Does Not Support ' (Single Quote)"));
    // Only the quote is lost; the c typed after it still arrives, giving "abc".
    typeKeys(&box, QStringLiteral("'c"));
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
}

TEST_F(TextBox, YesNoFieldTakesOnlyYAndN)
{
    NumberBox box;
    box.setYesNo(true);
    typeKeys(&box, QStringLiteral("y"));
    EXPECT_EQ(box.text(), QStringLiteral("YES"));
    // One letter replaces the whole word, so nothing has to be cleared first.
    typeKeys(&box, QStringLiteral("N"));
    EXPECT_EQ(box.text(), QStringLiteral("NO"));
    prompt.expectMessage(QStringLiteral("PLEASE ENTER YES OR NO"));
    typeKeys(&box, QStringLiteral("1"));
    EXPECT_EQ(box.text(), QStringLiteral("NO"));
    // Text set by code raises no expected message here: an unknown word becomes YES, and "no" in
    // lower case becomes NO.
    box.setText(QStringLiteral("maybe"));
    EXPECT_EQ(box.text(), QStringLiteral("YES"));
    box.setText(QStringLiteral("no"));
    EXPECT_EQ(box.text(), QStringLiteral("NO"));
}

TEST_F(TextBox, ShiftF3CyclesTheCaseOfTheSelection)
{
    NumberBox box;
    box.setText(QStringLiteral("para cetamol"));
    // Selects "cetamol", which starts at 5. The selection has to survive each change, since the
    // next key press works on it again.
    box.setSelection(5, 7);
    const char *expected[] = {"para CETAMOL", "para cetamol", "para Cetamol"};
    for (const char *e : expected) {
        QTest::keyClick(&box, Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(box.text().toStdString(), e);
        EXPECT_EQ(box.selectedText().size(), 7);
    }
}

} // namespace

} // namespace drav::test
