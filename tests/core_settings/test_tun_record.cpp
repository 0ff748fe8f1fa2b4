/*
 * Checks the settings catalogue and the parser of its records without a database. A record is one
 * text whose fields, separated by backticks, are code, description, default value, type, position
 * and remarks. The parser is tested on single records first; the catalogue test then runs it over
 * all lists to check their order, their sizes and the codes they yield.
 */
#include "core/settings/TunCatalogue.h"
#include "core/settings/TunRegistration.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace drav;

struct RecordCase {
    const char *record;
    TunRecord expected;
};

class TunRecordParse : public ::testing::TestWithParam<RecordCase> {};

// Fields left off the end repeat the last one given, but an empty field is not a missing one: in
// "W`C``1" the position stays empty and the remarks are 1. Nothing is cut to column width here, so
// the type "10" stays whole.
TEST_P(TunRecordParse, TakesFieldsByTheTokenRule)
{
    const TunRecord r = parseTunRecord(QString::fromLatin1(GetParam().record));
    const TunRecord &e = GetParam().expected;
    EXPECT_EQ(r.code, e.code);
    EXPECT_EQ(r.descr, e.descr);
    EXPECT_EQ(r.value, e.value);
    EXPECT_EQ(r.type, e.type);
    EXPECT_EQ(r.pos, e.pos);
    EXPECT_EQ(r.remarks, e.remarks);
}

INSTANTIATE_TEST_SUITE_P(
    Records, TunRecordParse,
    ::testing::Values(
        // five fields: the position doubles as remarks; blanks of description and default are kept
        RecordCase{"synolpp` No of lines in Page` 72`N`7",
                   {"synolpp", " No of lines in Page", " 72", "N", "7", "7"}},
        // four fields: the fourth is type, position and remarks
        RecordCase{"sycurrcomm`Comma Style in Lakhs`Y`10",
                   {"sycurrcomm", "Comma Style in Lakhs", "Y", "10", "10", "10"}},
        // six fields with empty position and remarks
        RecordCase{"SYSBLANKEX`Allow blank expiry date`N`C``",
                   {"SYSBLANKEX", "Allow blank expiry date", "N", "C", "", ""}},
        RecordCase{"SYORDERBILL`Sale Order/Purchase Order bill type `W`C``1",
                   {"SYORDERBILL", "Sale Order/Purchase Order bill type ", "W", "C", "", "1"}},
        // only the code is trimmed; a trailing blank of the position stays in the remarks
        RecordCase{" Sylmshchq `Show cheque No. in Ledger for Bank Receipt`Y`C`14 ",
                   {"Sylmshchq", "Show cheque No. in Ledger for Bank Receipt", "Y", "C", "14 ", "14 "}},
        RecordCase{"sydeptzu`Allow to save item in Department``C`0",
                   {"sydeptzu", "Allow to save item in Department", "", "C", "0", "0"}}));

TEST(TunCatalogue, ThirteenListsInTheirOrderWithTheirRecordCounts)
{
    // The order of the lists matters, because the first one naming a code decides the stored row.
    // A new setting changes its list's count here and, if its code is new, the total of 381, which
    // the registration tests expect too.
    const QList<TunCatalogueList> &lists = tunCatalogue();
    // This has to stop the test on failure, as the loop below indexes thirteen entries.
    ASSERT_EQ(lists.size(), 13);
    const std::vector<std::pair<const char *, int>> expected = {
        {"addSaleTunVars", 86},      {"setRepTunVars", 47},        {"addGenTunVars", 75},
        {"registerBillSettings", 8}, {"registerLinkSettings", 15}, {"addPurTunVars", 32},
        {"addSrTunVars", 3},         {"addLedTunVars", 59},        {"addSrTunVars2", 21},
        {"addPrTunVars", 16},        {"registerItemSettings", 19}, {"addVchTunVars", 7},
        {"addCurrTunVars", 5}};
    QSet<QString> codes;
    for (int i = 0; i < 13; ++i) {
        EXPECT_STREQ(lists.at(i).name, expected.at(i).first);
        EXPECT_EQ(lists.at(i).records().size(), expected.at(i).second) << lists.at(i).name;
        for (const QString &r : lists.at(i).records()) {
            const TunRecord t = parseTunRecord(r);
            // Registration reports a code longer than 12 characters and stores it cut.
            EXPECT_LE(t.code.size(), 12) << t.code.toStdString();
            // Lower case makes spellings such as Sylmshchq and sylmshchq one code, as they are one
            // setting in the table.
            codes.insert(t.code.toLower());
        }
    }
    // The counts above add up to 393 records, so 12 of them repeat a code already named.
    EXPECT_EQ(codes.size(), 381);
}
