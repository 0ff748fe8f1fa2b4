/*
 * Checks the layout of the special-character palette, and through a shown editor that its buttons
 * insert symbols and that the colour and font dialogs format the selection. The layout test needs
 * no form; the others press keys and buttons and answer the dialogs through handlers queued on
 * prompt beforehand. Results are read twice where it matters: from the character formats in the
 * box, and after F8 from txtrtf through readRtf, which shows what is really stored.
 */
#include "RichTextFixture.h"

#include "core/rtf/RtfReader.h"
#include "ui/richtext/SpecialCharPalette.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>

using namespace drav;
using namespace drav::test;

namespace {

// A cursor reports the format of the character before it, hence position + 1. Without any family
// set, value(0) gives an empty string.
QString familyAt(RichTextForm &form, int position)
{
    QTextCursor c(form.findChild<QTextEdit *>(QStringLiteral("RTB1"))->document());
    c.setPosition(position + 1);
    return c.charFormat().fontFamilies().toStringList().value(0);
}

} // namespace

TEST(SpecialCharPaletteLayout, ThirtyOneButtonsInThreeColumns)
{
    SpecialCharPalette palette;
    const std::pair<int, const char *> symbols[] = {{0, "©"},  {1, "®"},      {2, "°"},  {3, "µ"},
                                                    {9, "±"},  {10, "™"},     {19, "✓"}, {21, "£"},
                                                    {26, "½"}, {12, "\u24C5"}};
    for (const auto &[index, text] : symbols) {
        EXPECT_EQ(SpecialCharPalette::symbol(index), QString::fromUtf8(text)) << index;
        EXPECT_EQ(palette.button(index)->text(), QString::fromUtf8(text)) << index;
    }
    // Equal positions collapse in a set, so two buttons on the same spot would make the count fall
    // below 31. The loop also checks that button 3 is the only one with a tooltip.
    QSet<std::pair<int, int>> places;
    for (int i = 0; i < SpecialCharPalette::buttonCount; ++i) {
        places.insert({palette.button(i)->x(), palette.button(i)->y()});
        EXPECT_EQ(palette.button(i)->toolTip().isEmpty(), i != 3) << i;
    }
    EXPECT_EQ(places.size(), 31);
    EXPECT_EQ(palette.button(0)->geometry().topLeft(), QPoint(16, 24));
    // Buttons fill the three columns row by row: 19 = 6 * 3 + 1 lies in row 6, column 1, which is
    // x = 16 + 25 = 41 and y = 24 + 6 * 24 = 168.
    EXPECT_EQ(palette.button(19)->geometry().topLeft(), QPoint(41, 24 + 6 * 24));
}

class PaletteTest : public RichTextTest {};

TEST_P(PaletteTest, F9ShowsAndHidesThePalette)
{
    auto form = open();
    auto *palette = form->findChild<SpecialCharPalette *>();
    EXPECT_TRUE(palette->isHidden());
    QTest::keyClick(editor(*form), Qt::Key_F9);
    EXPECT_FALSE(palette->isHidden());
    QTest::keyClick(editor(*form), Qt::Key_F9);
    EXPECT_TRUE(palette->isHidden());
    click(*form, "cmdspecial");
    EXPECT_FALSE(palette->isHidden());
}

TEST_P(PaletteTest, ButtonInsertsItsSymbolInTheFontBoxFont)
{
    auto form = open(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24\\b ab\\par}"));
    QTest::keyClick(editor(*form), Qt::Key_F9);
    // Equal ends select nothing and only put the caret between "a" and "b".
    selectByKeys(*form, 1, 1);
    // The font box now differs from the font at the caret, so the checks below can tell which of
    // the two the symbol took. The "x" typed after it must carry on in the symbol's font, while
    // "b" keeps its own.
    control<QComboBox>(*form, "fontcombo")->setEditText(QStringLiteral("ARIAL"));
    QTest::mouseClick(form->findChild<SpecialCharPalette *>()->button(19), Qt::LeftButton);
    QTest::keyClicks(editor(*form), "x");
    EXPECT_EQ(editor(*form)->toPlainText(), QString::fromUtf8("a✓xb"));
    EXPECT_EQ(familyAt(*form, 1), "ARIAL");
    EXPECT_EQ(familyAt(*form, 2), "ARIAL");
    EXPECT_EQ(familyAt(*form, 3), "Times New Roman");
    EXPECT_EQ(formatAt(*form, 1).fontPointSize(), 12); // size and bold are those at the caret
    EXPECT_EQ(formatAt(*form, 1).fontWeight(), QFont::Bold);

    QTest::keyClick(editor(*form), Qt::Key_F8);
    const RtfDocument stored = readRtf(form->txtrtf);
    EXPECT_EQ(stored.plainText(), QString::fromUtf8("a✓xb"));
    // RTF writes the code in decimal, 10003 for U+2713, and the "?" is what a reader without
    // Unicode shows instead.
    EXPECT_TRUE(form->txtrtf.contains(QStringLiteral("\\u10003?")));
}

TEST_P(PaletteTest, ButtonReplacesTheSelectedWord)
{
    auto form = open(QStringLiteral("25 degC"));
    form->toggleSpecial();
    // Characters 3 to 6 are "deg", so the symbol has to take the place of the selection and leave
    // "C" standing.
    selectByKeys(*form, 3, 6);
    QTest::mouseClick(form->findChild<SpecialCharPalette *>()->button(2), Qt::LeftButton);
    EXPECT_EQ(editor(*form)->toPlainText(), QString::fromUtf8("25 °C"));
}

TEST_P(PaletteTest, ColourDialogColoursTheSelectionAndCancelChangesNothing)
{
    auto form = open(QStringLiteral("red text"));
    selectByKeys(*form, 0, 3);
    prompt.expectModal(QStringLiteral("QColorDialog"), [](QObject *) { return QDialog::Rejected; });
    click(*form, "cmd_color");
    // NoBrush means that the text has no colour of its own, which differs from being set to black.
    EXPECT_EQ(formatAt(*form, 0).foreground().style(), Qt::NoBrush);
    prompt.expectModal(QStringLiteral("QColorDialog"), [](QObject *o) {
        qobject_cast<QColorDialog *>(o)->setCurrentColor(QColor(200, 0, 0));
        return QDialog::Accepted;
    });
    click(*form, "cmd_color");
    EXPECT_EQ(formatAt(*form, 0).foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(formatAt(*form, 4).foreground().style(), Qt::NoBrush);
    QTest::keyClick(editor(*form), Qt::Key_F8);
    // The stored colour has red in the high byte: 200 is 0xC8, which gives 0xC80000.
    EXPECT_EQ(readRtf(form->txtrtf).paragraphs.first().runs.first().format.color,
              std::optional<quint32>(0xC80000));
}

TEST_P(PaletteTest, FontDialogSetsAllSixValues)
{
    auto form = open(QStringLiteral("label"));
    selectByKeys(*form, 0, 5);
    // The six values are family, size, bold, italic, underline and strikeout. The family must have
    // real bold and italic faces, since the dialog offers only styles that the font has.
    prompt.expectModal(QStringLiteral("QFontDialog"), [](QObject *o) {
        // Liberation Sans has bold and italic faces and is installed by the setup script.
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSize(14);
        f.setBold(true);
        f.setItalic(true);
        f.setUnderline(true);
        f.setStrikeOut(true);
        qobject_cast<QFontDialog *>(o)->setCurrentFont(f);
        return QDialog::Accepted;
    });
    click(*form, "cmdfont");
    QTest::keyClick(editor(*form), Qt::Key_F8);
    const RtfCharFormat f = readRtf(form->txtrtf).paragraphs.first().runs.first().format;
    // RTF counts sizes in half points, so 14 points are stored as 28.
    EXPECT_EQ(f.halfPoints, 28);
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.italic);
    EXPECT_TRUE(f.underline);
    EXPECT_TRUE(f.strike);
    EXPECT_EQ(f.font, "Liberation Sans");
}

DRAV_DB_TEST_KINDS(PaletteTest);
