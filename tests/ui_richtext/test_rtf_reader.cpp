/*
 * Tests the RTF reader and the symbol font table on their own, without a form or a database. A
 * typical stored text is checked run by run, tables of small cases cover escapes, damaged input
 * and symbol codes, and thousands of randomly edited texts must survive being read, written and
 * read again. When documents differ, the printers of QtPrinters.h show them paragraph by
 * paragraph.
 */
#include "QtPrinters.h"
#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"
#include "core/rtf/SymbolFonts.h"

#include <gtest/gtest.h>
#include <random>

using namespace drav;
using namespace Qt::StringLiterals;

namespace {

// Text as the old rich-text box stored it: font and colour tables, \pard paragraphs, trailing \par.
const char *const storedText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 Hello \\b bold\\b0  \\cf1 "
    "red\\cf0\\par\r\n"
    "\\pard\\qc\\f1\\fs24\\i\\ul centre\\ulnone\\i0\\par\r\n}\r\n";

} // namespace

TEST(RtfReader, ReadsParagraphsRunsAndTheirFormats)
{
    const RtfDocument doc = readRtf(QString::fromLatin1(storedText));
    ASSERT_EQ(doc.paragraphs.size(), 2);
    const RtfParagraph &p1 = doc.paragraphs[0];
    EXPECT_EQ(p1.text(), "Hello bold red");
    // The runs are "Hello ", "bold", a single blank and "red". Of the two blanks after \b0 the
    // first only ends the control word, and the second is text.
    ASSERT_EQ(p1.runs.size(), 4);
    EXPECT_EQ(p1.runs[0].format.font, "Arial");
    EXPECT_EQ(p1.runs[0].format.halfPoints, 20);
    EXPECT_FALSE(p1.runs[0].format.bold);
    EXPECT_EQ(p1.runs[1].text, "bold");
    EXPECT_TRUE(p1.runs[1].format.bold);
    EXPECT_EQ(p1.runs[3].text, "red");
    // The colour table opens with an empty entry, so \cf1 means the red that follows it. The blank
    // run stands before \cf1 and has no colour.
    EXPECT_EQ(p1.runs[3].format.color, std::optional<quint32>(0xFF0000));
    EXPECT_FALSE(p1.runs[2].format.color.has_value());

    const RtfParagraph &p2 = doc.paragraphs[1];
    EXPECT_EQ(p2.align, RtfAlign::Center);
    ASSERT_EQ(p2.runs.size(), 1);
    EXPECT_EQ(p2.runs[0].text, "centre");
    EXPECT_EQ(p2.runs[0].format.font, "Times New Roman");
    EXPECT_EQ(p2.runs[0].format.halfPoints, 24);
    EXPECT_TRUE(p2.runs[0].format.italic);
    EXPECT_TRUE(p2.runs[0].format.underline);
    // \deff0 picks font 0 of the table, whatever font the text itself uses.
    EXPECT_EQ(doc.defaultFont, "Arial");
}

// The name becomes part of the googletest case name, so it may hold only letters, digits and
// underscores, and must be unique in the list.
struct TextCase {
    const char *name;
    const char *rtf;
    const char *plain; // UTF-8
};

class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, KeepsTheVisibleText)
{
    EXPECT_EQ(rtfPlainText(QString::fromUtf8(GetParam().rtf)), QString::fromUtf8(GetParam().plain));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderText,
    ::testing::Values(
        TextCase{"UnknownWordsAndDestinations",
                 "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}}{\\info{\\author Ravi}}{\\*\\rsidtbl \\rsid1}"
                 "\\madeupword12 \\pard\\plain\\nowidctlpar A{\\*\\bkmkstart x}B{\\field{\\*\\fldinst PAGE}"
                 "{\\fldrslt 7}}\\par}",
                 "AB7"},
        TextCase{"HexAndUnicodeEscapes",
                 "{\\rtf1\\ansi caf\\'e9 \\'80 \\u8377?\\uc0\\u8364 x\\uc2\\u937\\'3f\\'3fy}",
                 "café € ₹€xΩy"},
        TextCase{"SurrogatePairs", "{\\rtf1 \\u-10179?\\u-8708?}", "\xF0\x9F\x97\xBC"},
        TextCase{"EscapedCharactersAndSymbols", "{\\rtf1 a\\{b\\}c\\\\d\\tab e\\line f\\~g\\emdash\\bullet}",
                 "a{b}c\\d\te\nf\xC2\xA0g\xE2\x80\x94\xE2\x80\xA2"},
        TextCase{"StrayBracesAndBackslash", "{\\rtf1 a}}} b{{c\\", "a bc"},
        TextCase{"UnclosedGroup", "{\\rtf1 {\\b open", "open"},
        TextCase{"BinaryDataIsSkipped", "{\\rtf1 a{\\*\\blob\\bin3 {}x}b}", "ab"},
        TextCase{"TrailingParAddsNoParagraph", "{\\rtf1 one\\par two\\par }", "one\ntwo"},
        TextCase{"EmptyLastLineIsKept", "{\\rtf1 one\\par \\par }", "one\n"},
        TextCase{"PlainTextIsRead", "first line\r\nsecond", "first line\nsecond"},
        TextCase{"CyrillicFontCharset", "{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0}", "Пр"},
        TextCase{"NumberedListKeepsItsNumber",
                 "{\\rtf1 \\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}first\\par}", "1.\tfirst"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RtfReader, BulletsOfTheOldBoxBecomeBulletParagraphs)
{
    // Unlike a list number, the \pntext of a bullet is left out of the text, since the bullet flag
    // stands for it. The second paragraph has no \pn group of its own: bullet formatting carries
    // on past \par until \pard ends it.
    const RtfDocument doc =
        readRtf(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 "
                               "Symbol;}}\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt"
                               "\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-500\\li500 "
                               "one\\par{\\pntext\\f1\\'B7\\tab}two\\par\\pard three\\par}"));
    ASSERT_EQ(doc.paragraphs.size(), 3);
    EXPECT_TRUE(doc.paragraphs[0].bullet);
    EXPECT_EQ(doc.paragraphs[0].text(), "one");
    EXPECT_EQ(doc.paragraphs[0].leftIndent, 500);
    EXPECT_EQ(doc.paragraphs[0].firstIndent, -500);
    EXPECT_TRUE(doc.paragraphs[1].bullet);
    EXPECT_EQ(doc.paragraphs[1].text(), "two");
    EXPECT_FALSE(doc.paragraphs[2].bullet);
}

TEST(RtfReader, SymbolFontPicturesBecomeUnicodeInTheDefaultFont)
{
    const RtfDocument doc = readRtf(QStringLiteral(
        "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}{\\f2\\fnil\\fcharset2 Wingdings;}"
        "{\\f3\\fcharset2 Webdings;}}\\f1 tick \\f2\\'fc\\f1  ok \\f3\\'e8\\f2\\u61692?}"));
    ASSERT_EQ(doc.paragraphs.size(), 1);
    EXPECT_EQ(doc.paragraphs[0].text(), QString::fromUtf8("tick \u2713 ok \u24C5\u2713"));
    // The tick must take the default font Arial, although the words around it are in Times New
    // Roman.
    for (const RtfRun &r : doc.paragraphs[0].runs) {
        if (r.text.contains(QChar(0x2713))) {
            EXPECT_EQ(r.format.font, "Arial");
        }
    }
}

struct SymbolCase {
    const char *font;
    int code;
    char32_t unicode;
};

class SymbolFontTable : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolFontTable, MapsCodesToUnicode)
{
    // fromUcs4 takes a pointer, hence the local copy. The result can be two UTF-16 units long, as
    // for 0x1F87A.
    const char32_t expected = GetParam().unicode;
    EXPECT_EQ(symbolFontChar(QString::fromLatin1(GetParam().font), GetParam().code),
              QString::fromUcs4(&expected, 1));
}

// Font names match in any case, as "WINGDINGS" shows. For an ordinary font such as Arial the code
// is read as Windows-1252, where 0x99 is U+2122 and 0xA9 stands for itself.
INSTANTIATE_TEST_SUITE_P(
    Codes, SymbolFontTable,
    ::testing::Values(SymbolCase{"Wingdings", 0x4A, 0x263A}, SymbolCase{"Wingdings", 0xFC, 0x2713},
                      SymbolCase{"WINGDINGS", 0xE8, 0x1F87A}, SymbolCase{"Wingdings", 0x22, 0x2702},
                      SymbolCase{"Webdings", 0x61, 0x2714}, SymbolCase{"Webdings", 0xE8, 0x24C5},
                      SymbolCase{"Arial", 0x99, 0x2122}, SymbolCase{"Arial", 0xA9, 0xA9}));

// Damaged and unusual input: reading never fails, and what is written of it reads back the same.
TEST(RtfReader, AnyInputReadsAndRoundTrips)
{
    const QString seeds[] = {QString::fromLatin1(storedText),
                             QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset2 Wingdings;}{\\f1 "
                                            "Ari\\'e1l;}}{\\colortbl;\\red1\\green2\\blue3;}"
                                            "\\f1\\cf1\\ul u\\ulnone\\f0\\'fc\\u-3? \\pard{\\pntext "
                                            "x}{\\*\\pn\\pnlvlblt}\\li-40000 b\\line c}")};
    // Besides loose syntax these bring in references to colour 9 and font 7, which the seeds don't
    // define, and a number too large for 32 bits when it lands behind a control word.
    const QString pieces[] = {u"{"_s,   u"}"_s,    u"\\"_s,     u"\\par "_s,     u"\\b"_s, u"\\u"_s,
                              u"\\'"_s, u"\\fs"_s, u"\\cf9"_s,  u"\\f7"_s,       u"\\*"_s, u";"_s,
                              u"\t"_s,  u"\x01"_s, u"\u00e9"_s, u"99999999999"_s};
    // The seed is fixed and the C++ standard defines the output of mt19937, so a failing round
    // fails again on the next run.
    std::mt19937 random(20261216);
    for (int round = 0; round < 3000; ++round) {
        QString text = seeds[round % 2];
        // Each text gets one to six edits: the first seed, in even rounds, gets 1, 3 or 5, and the
        // second gets 2, 4 or 6.
        for (int edits = 1 + round % 6; edits > 0; --edits) {
            // The + 1 allows an insertion at the very end and keeps the divisor above zero when
            // the text is empty. Removing needs a character at the position, hence the extra test
            // below.
            const qsizetype at = qsizetype(random() % quint32(text.size() + 1));
            if (random() % 3 == 0 && at < text.size())
                text.remove(at, 1 + random() % 4);
            else
                text.insert(at, pieces[random() % std::size(pieces)]);
        }
        const RtfDocument first = readRtf(text);
        // Documents are compared, not texts, because the writer puts damaged input into its own
        // regular form.
        const RtfDocument again = readRtf(writeRtf(first));
        ASSERT_EQ(again, first) << text.toStdString();
    }
}
