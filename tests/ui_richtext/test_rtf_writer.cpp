/*
 * Tests writeRtf against a stored fixture, against readRtf and for plain ASCII output, then tests
 * rtfUnderline on short RTF strings paired with their expected results. The fmt and para helpers
 * build the pieces of an RtfDocument, and labelText joins them into the sample that the three
 * writer tests share. The writer tests build their documents afresh, so they share no state and
 * can run in any order.
 */
#include "FixtureFiles.h"
#include "QtPrinters.h"
#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfUnderline.h"
#include "core/rtf/RtfWriter.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace drav;

namespace {

RtfCharFormat fmt(const QString &font = QStringLiteral("Arial"), int halfPoints = 20)
{
    // Sizes count in half points: the default 20 is 10 point, and an odd 17 is 8.5 point.
    RtfCharFormat f;
    f.font = font;
    f.halfPoints = halfPoints;
    return f;
}

RtfParagraph para(QList<RtfRun> runs, RtfAlign align = RtfAlign::Left)
{
    RtfParagraph p;
    p.runs = std::move(runs);
    p.align = align;
    return p;
}

// A label text with every format the editor keeps.
RtfDocument labelText()
{
    // The written form is compared character by character with label_text.rtf, so a changed run,
    // colour or indent here needs the same change in that fixture.
    RtfCharFormat bold = fmt();
    bold.bold = true;
    RtfCharFormat warning = fmt();
    warning.italic = warning.underline = true;
    warning.color = 0xFF0000;
    RtfDocument doc;
    doc.paragraphs << para({{"Take ", fmt()}, {"two", bold}, {" tablets daily.", fmt()}});
    doc.paragraphs << para({{"Keep away from children", warning}}, RtfAlign::Center);
    RtfParagraph item = para({{QString::fromUtf8("Store below 25°C"), fmt()}});
    item.bullet = true;
    // The first-line indent counts from the left indent: 500 - 500 starts the first line at 0,
    // while wrapped lines start at 500.
    item.leftIndent = 500;
    item.firstIndent = -500;
    doc.paragraphs << item;
    // The tick and the rupee sign lie outside Latin-1 and the other signs inside it, so the writer
    // meets both kinds.
    doc.paragraphs << para({{QString::fromUtf8("µg ± ½ ✓ ₹"), fmt("Times New Roman", 28)}});
    return doc;
}

} // namespace

TEST(RtfWriter, WritesTheHandCheckedLabelText)
{
    EXPECT_EQ(writeRtf(labelText()), fixture("label_text.rtf"));
}

TEST(RtfWriter, WhatItWritesReadsBackTheSame)
{
    RtfCharFormat mixed = fmt("Courier New", 17);
    mixed.bold = mixed.strike = true;
    mixed.color = 0x0000FF;
    RtfCharFormat under = fmt();
    under.underline = true;
    RtfDocument other;
    // Empty paragraphs at both ends must survive the round trip. Between them stand the characters
    // RTF reserves (braces and backslash), a tab, a line separator and a sign above U+FFFF, which
    // QString holds as two code units.
    other.paragraphs << para({})
                     << para({{"a{b}c\\d\t", mixed}, {QString::fromUtf8("e\u2028f 🗸"), under}},
                             RtfAlign::Right)
                     << para({{"last", under}}, RtfAlign::Justify) << para({});
    for (const RtfDocument &doc : {labelText(), other}) {
        const QString rtf = writeRtf(doc);
        EXPECT_EQ(readRtf(rtf), doc) << rtf.toStdString();
        EXPECT_EQ(rtfUnderline(rtf), rtf) << "underlined runs are already groups of their own";
    }
}

TEST(RtfWriter, WritesOnlyAscii)
{
    const QString rtf = writeRtf(labelText());
    // ASSERT ends the test at the first character of 0x80 or above, so a failure prints the whole
    // text once and not once per character.
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << rtf.toStdString();
}

struct UnderlineCase {
    const char *name;
    const char *in;
    const char *out;
};

class RtfUnderlineCases : public ::testing::TestWithParam<UnderlineCase> {};

TEST_P(RtfUnderlineCases, GroupsUnderlinedRuns)
{
    EXPECT_EQ(rtfUnderline(QString::fromLatin1(GetParam().in)), QString::fromLatin1(GetParam().out));
}

// The name of a case becomes part of its test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfUnderlineCases,
    ::testing::Values(
        UnderlineCase{"NoUlnoneUnchanged", "{\\rtf1 \\ul a}", "{\\rtf1 \\ul a}"},
        UnderlineCase{"OneRun", "{\\rtf1 x \\ul word\\ulnone  y}", "{\\rtf1 x {\\ul word\\ulnone}  y}"},
        UnderlineCase{"TwoRuns", "{\\rtf1 \\ul a\\ulnone b\\uldb c\\ulnone}",
                      "{\\rtf1 {\\ul a\\ulnone} b{\\uldb c\\ulnone}}"},
        UnderlineCase{"CapitalsFound", "{\\rtf1 \\UL a\\ULNONE b}", "{\\rtf1 {\\ul a\\ulnone} b}"},
        UnderlineCase{"EscapedBackslashIsText", "{\\rtf1 \\\\ulnone \\ul a\\ulnone}",
                      "{\\rtf1 \\\\ulnone {\\ul a\\ulnone}}"},
        // The added braces would cross the text's own groups or stay open: the text is left as it is.
        UnderlineCase{"CrossingGroupsUnchanged", "{\\rtf1 \\ul a{\\b b\\ulnone} c}",
                      "{\\rtf1 \\ul a{\\b b\\ulnone} c}"},
        UnderlineCase{"UnpairedUnchanged", "{\\rtf1 \\ul a\\ul b\\ulnone}", "{\\rtf1 \\ul a\\ul b\\ulnone}"}),
    [](const auto &info) { return std::string(info.param.name); });
