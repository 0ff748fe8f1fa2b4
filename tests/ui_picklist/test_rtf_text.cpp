/*
 * Checks getTextFromRtf from two sides: on fixed RTF strings, and on RTF that documentRtf writes
 * from a text box filled by key presses. Text that is not RTF comes back unchanged.
 */
#include "UiTest.h"

#include "ui/dialogs/SmallDialogs.h"
#include "ui/richtext/RtfTextDocument.h"

#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace drav;

// frmGetTextfromRTF gives only the characters of a rich text.
TEST(RtfText, RichTextBecomesItsCharacters)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}\f0\fs20 Plain \b bold\b0  and )"
         R"({\cf1 red}\par next line\par})",
         "Plain bold and red\nnext line"},
        {R"({\rtf1\ansi O\'92Neil \u8377? 50\par})", "O\u2019Neil \u20b9 50"},
        {"not rich text", "not rich text"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(getTextFromRtf(QString::fromUtf8(c.in)).trimmed(), QString::fromUtf8(c.out));
    }
    RtfTextForm form(QStringLiteral("x"));
    EXPECT_EQ(form.objectName(), QStringLiteral("frmGetTextfromRTF"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form2"));
    EXPECT_FALSE(form.isVisible());
}

// Text typed into a rich-text box, partly bold and coloured, and stored as RTF, reads back as typed.
TEST(RtfText, TypedFormattedTextReadsBackAsTyped)
{
    QTextEdit box;
    test::showActive(&box);
    QTest::keyClicks(&box, QStringLiteral("Take "));
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    strong.setForeground(QColor(200, 0, 0));
    // With nothing selected, the format applies to what is typed next, so "Take " stays plain.
    box.mergeCurrentCharFormat(strong);
    QTest::keyClicks(&box, QStringLiteral("twice"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("after food"));
    const QString rtf = documentRtf(*box.document());
    // Plain text passes through unchanged, so without these two checks the last comparison could
    // succeed with no RTF involved.
    ASSERT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf")));
    ASSERT_TRUE(rtf.contains(QStringLiteral("\\b")));
    EXPECT_EQ(getTextFromRtf(rtf).trimmed(), QStringLiteral("Take twice\nafter food"));
}
