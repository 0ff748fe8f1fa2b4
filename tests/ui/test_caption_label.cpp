// A caption whose Alt letter the window answers itself: painted with the letter underlined and no "&".
#include "PaintedText.h"
#include "UiTest.h"

#include "ui/controls/CaptionLabel.h"
#include "ui/keyboard/AccessKeys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>

namespace drav::test {

namespace {

// One caption with the alignment and wrapping it is painted at; the text is UTF-8.
struct CaptionCase {
    const char *caption;
    Qt::Alignment align;
    bool wrap;
};

// GoogleTest finds this by the argument's type, so it must stay in the struct's namespace; a
// failing case is then named by its caption instead of by the struct's bytes.
void PrintTo(const CaptionCase &c, std::ostream *out)
{
    *out << '"' << c.caption << '"';
}

class CaptionPainting : public ::testing::TestWithParam<CaptionCase> {};

} // namespace

TEST_P(CaptionPainting, ShowsTheLetterUnderlinedAndNoAmpersand)
{
    const CaptionCase c = GetParam();
    const QString caption = QString::fromUtf8(c.caption);
    QWidget window;
    // The layout and both labels belong to the window, which deletes them when the test ends.
    auto *layout = new QVBoxLayout(&window);
    auto *label = new CaptionLabel(caption, &window);
    label->setAlignment(c.align);
    label->setWordWrap(c.wrap);
    // A plain caption beside it, as the windows made it: what the mend is measured against.
    auto *plain = new QLabel(caption, &window);
    layout->addWidget(label);
    layout->addWidget(plain);
    window.resize(400, 120);
    // Shown before anything is painted, so the layout has given the labels their sizes; the
    // wrapped caption depends on its width.
    showActive(&window);

    const PaintedText meant = captionAsMeant(caption, label);
    const PaintedText painted = paintedText(label);
    EXPECT_TRUE(samePainting(painted, meant))
        << "painted \"" << painted.drawn.toStdString() << "\", \"" << painted.underlined.toStdString()
        << "\" underlined; meant \"" << meant.drawn.toStdString() << "\", \""
        << meant.underlined.toStdString() << '"';
    // The mark must be left out in the painting only, never by changing the text.
    EXPECT_EQ(label->text(), caption) << "the caption itself is kept as written";
    // Guards the comparison itself: were a plain label to drop the "&" too, the check above would
    // prove nothing. "Room No" has none and skips this.
    if (caption.contains(u'&')) {
        EXPECT_EQ(paintedText(plain).drawn, caption) << "a plain caption without a buddy shows its \"&\"";
    }
}

// Covers a letter inside a word and at its end, "&&" beside a marked letter and alone, a long
// caption that wraps, and one without any mark.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionPainting,
    ::testing::Values(CaptionCase{"Re&g No.", Qt::AlignLeft | Qt::AlignVCenter, false},
                      CaptionCase{"Patient I&D", Qt::AlignRight | Qt::AlignVCenter, false},
                      CaptionCase{"Save && &Print", Qt::AlignCenter, false},
                      CaptionCase{"F11-Save && Print", Qt::AlignLeft, false},
                      CaptionCase{"Patient &Name of the admitted patient, as the hospital "
                                  "registered it",
                                  Qt::AlignLeft | Qt::AlignTop, true},
                      CaptionCase{"Room No", Qt::AlignLeft, false}));

// The window's own Alt+G goes to its own box; the caption claims no letter and takes no key.
TEST(CaptionLabel, TakesNoKey)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *caption = new CaptionLabel(QStringLiteral("Re&g No."), &window);
    auto *regNo = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    for (QWidget *w :
         {static_cast<QWidget *>(caption), static_cast<QWidget *>(regNo), static_cast<QWidget *>(other)})
        layout->addWidget(w);
    showActive(&window);
    // The keyboard starts in the box that is not next to the caption, so a jump to the
    // neighbouring one would show.
    other->setFocus();
    settle();
    // Without the focus here to begin with, the check after the key would say nothing about Alt+G.
    ASSERT_TRUE(other->hasFocus());
    QTest::keyClick(other, Qt::Key_G, Qt::AltModifier);
    // A focus change that was only posted lands before the check.
    settle();
    EXPECT_TRUE(other->hasFocus()) << "Alt+G moved the keyboard";
    // The window holds nothing else with a marked letter, so an entry here could only come from
    // the caption.
    EXPECT_TRUE(accessKeys(&window).isEmpty());
}

} // namespace drav::test
