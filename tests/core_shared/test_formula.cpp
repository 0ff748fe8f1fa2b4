/*
 * Templates are run through calcFormula and the result is compared with the text a printed line
 * should hold. The fixture supplies one record of fields, a small recordset of bill heads and a
 * DynFunc, which keeps variables and notices from one call to the next within a test. The
 * parameterised cases try syntax, fields and functions one template at a time; the tests after
 * them need several steps, such as stored variables, reported errors, length limits and values
 * from settings and session.
 */
#include "core/AppState.h"
#include "core/db/Recordset.h"
#include "core/format/PrintCodes.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"
#include "support/ClockDays.h"
#include "support/DbTest.h"
#include "support/OutcomeTexts.h"

#include <QDir>
#include <QFile>

using namespace drav;
using namespace drav::test;

namespace {

// Builds the single record that the field cases read. The column gone is left unset so that a null
// date can be tried, and CLIENT_NAME stands beside name to show how a source prefix resolves:
// [client.name] finds CLIENT_NAME and gives Joined, [myView.name] gives the plain name column's
// Asha, and [other.name] gives nothing.
Recordset rowOfFields()
{
    Recordset rs;
    rs.appendField(QStringLiteral("name"), ColumnKind::Text, 30);
    rs.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("a"), ColumnKind::Text, 5);
    rs.appendField(QStringLiteral("b"), ColumnKind::Text, 5);
    rs.appendField(QStringLiteral("CLIENT_NAME"), ColumnKind::Text, 30);
    rs.appendField(QStringLiteral("when"), ColumnKind::Date);
    rs.appendField(QStringLiteral("gone"), ColumnKind::Date);
    rs.addNew();
    rs.setValue(QStringLiteral("name"), QStringLiteral("Asha"));
    rs.setValue(QStringLiteral("amt"), 123.0);
    rs.setValue(QStringLiteral("a"), QStringLiteral("x"));
    rs.setValue(QStringLiteral("b"), QStringLiteral("y"));
    rs.setValue(QStringLiteral("CLIENT_NAME"), QStringLiteral("Joined"));
    rs.setValue(QStringLiteral("when"), QDateTime(QDate(2019, 10, 30), QTime(10, 5)));
    rs.moveFirst();
    return rs;
}

// Builds bill heads looked up by hcode. [BILLHD.x] prints a head's value and [BILLHDP.x] its amtp:
// DISC gives 1,500.00 and 5, and NOTE gives its text FREE. The cursor is not moved to the first
// row, so a head has to be found by its code and not by position.
Recordset billHeads()
{
    Recordset rs;
    rs.appendField(QStringLiteral("hcode"), ColumnKind::Text, 10);
    rs.appendField(QStringLiteral("value"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("amtval"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("amtp"), ColumnKind::Amount);
    // The value is a QVariant so that NUL can hold a real null. It prints as nothing, just as the
    // unknown code NONE does, while the same row's amtp still prints as 2.5.
    const std::tuple<const char *, QVariant, double, double> rows[] = {
        {"DISC", QStringLiteral("1500"), 1500, 5},
        {"NOTE", QStringLiteral("FREE"), 0, 0},
        {"NUL", QVariant(), 0, 2.5}};
    for (const auto &[code, value, amtval, amtp] : rows) {
        rs.addNew();
        rs.setValue(QStringLiteral("hcode"), QString::fromLatin1(code));
        rs.setValue(QStringLiteral("value"), value);
        rs.setValue(QStringLiteral("amtval"), amtval);
        rs.setValue(QStringLiteral("amtp"), amtp);
    }
    return rs;
}

struct FormulaCase {
    // Inside braces the first argument stands alone and later ones follow @, #, $ and %, in that
    // order; |name calls a function, whose result becomes the first argument of the next call in
    // the chain. So {'a'@'b'#'c'|r_concat@'5'|r_padc} joins abc, then centres it in five
    // characters.
    const char *text;
    const char *expected;
};

// Serves both TEST_P and TEST_F. GetParam has a value only in a TEST_P, so the TEST_F tests must
// not call it. GoogleTest builds a new object for each test, so variables and notices left in fn
// by one case do not reach the next.
class Formula : public HomeTest, public ::testing::WithParamInterface<FormulaCase> {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the printer codes are loaded and
        // cleared while the test's home is in place.
        HomeTest::SetUp();
        initPrinterCodes();
    }
    void TearDown() override
    {
        clearPrinterCodes();
        HomeTest::TearDown();
    }
    Recordset fields = rowOfFields();
    Recordset heads = billHeads();
    DynFunc fn;
};

TEST_P(Formula, Evaluates)
{
    // NOPAGE is left unset, to show that r_getval gives an empty text for an unknown variable
    // while the label before it still prints.
    fn.setVariable(QStringLiteral("PAGENO"), QStringLiteral("3"));
    EXPECT_EQ(calcFormula(QString::fromUtf8(GetParam().text), &fields, fn, &heads),
              QString::fromUtf8(GetParam().expected))
        << GetParam().text;
}

// In the && label cases the value is padded to 12, the label goes in front and the whole is cut
// back to 12: "Amt: " takes 5, which leaves 7 for "123.00 " under r_padl, but six blanks and a 1
// under r_padr. r_iif compares texts, so '10' > '9' fails on the first character, while r_iifn
// compares numbers. r_addvar prints nothing itself; r_getval then gives v1 and 'x^K^' gives v1
// again without its x. Without a function the first argument alone prints, so {[.a]@[.b]} gives x.
INSTANTIATE_TEST_SUITE_P(
    Cases, Formula,
    ::testing::Values(
        FormulaCase{"Page no. {'PAGENO'|r_getval}", "Page no. 3"},
        FormulaCase{"Page no. {'NOPAGE'|r_getval}", "Page no. "}, FormulaCase{"<{[.nofield]}>", "<>"},
        FormulaCase{"~{x~}", "{x}"}, FormulaCase{"a~b", "ab"}, FormulaCase{"a[b]c", "abc"},
        FormulaCase{"it's", "it's"}, FormulaCase{"`SB`Total`EB`", "\x1bGTotal\x1bH"},
        FormulaCase{"{Amt: &&[.amt]@'12'|r_padl}", "Amt: 123.00 "},
        FormulaCase{"{Amt: &&[.amt]@'12'|r_padr}", "Amt:       1"}, FormulaCase{"{[.a]|r_trim", ""},
        FormulaCase{"{[.a]", "{[.a]"}, FormulaCase{"{[.a]@[.b]}{[.b]}", "xy"},
        FormulaCase{"{'a @|[}{b'}", "a @|[}b"}, FormulaCase{"{[client.name]}", "Joined"},
        FormulaCase{"{[other.name]}", ""}, FormulaCase{"{[myView.name]}", "Asha"},
        FormulaCase{"{[.when]}", "30/Oct/2019 10:05"}, FormulaCase{"<{[.gone]}>", "<>"},
        FormulaCase{"{[.when]@'dd/MMM/yy'|r_mydateformat}", "30/Oct/19"},
        FormulaCase{
            "{[BILLHD.DISC]} {[BILLHDP.DISC]} {[BILLHD.NOTE]}|{[BILLHD.NUL]}|{[BILLHD.NONE]}|{[BILLHDP.NUL]}",
            "1,500.00 5 FREE|||2.5"},
        FormulaCase{"{[.name]@'='#'ASHA'$'yes'%'no'|r_iif}", "no"},
        FormulaCase{"{[.name]@'='#'Asha'$'yes'%'no'|r_iif}", "yes"},
        FormulaCase{"{'10'@'>'#'9'$'big'%'small'|r_iifn}", "big"},
        FormulaCase{"{'10'@'>'#'9'$'big'%'small'|r_iif}", "small"},
        FormulaCase{"{'10'@'<>'#'9'$'big'%'small'|r_iif}", ""},
        FormulaCase{"{'1'@'2'#'3'$'4'%'5'|r_add}", "15"}, FormulaCase{"{'7'@'0'|r_div}", "7"},
        FormulaCase{"{'7'@'2'|r_div}", "3.5"}, FormulaCase{"{'7.9'|r_int}", "7"},
        FormulaCase{"{'3'@'4'|r_mul|r_mycdbl}", "12"},
        FormulaCase{"{'1,234.50'|r_ntoa}", "One Thousand Two Hundred Thirty Four and Fifty Paise "},
        FormulaCase{"{'1234567.891'|r_myformat}", "12,34,567.89"}, FormulaCase{"{'0'|r_myformat}", "0.00"},
        FormulaCase{"{'a-b-c'@'2'#'-'|r_strtok}", "b"}, FormulaCase{"{'ab cdef'@'2'#'4'|r_strbreak}", "cdef"},
        FormulaCase{"{'v1'@'K'|r_addvar}{'K'|r_getval}{'x^K^'}", "v1v1"},
        FormulaCase{"{' ab '|R_UCASE|r_len}", "2"}, FormulaCase{"{'a'@'b'#'c'|r_concat@'5'|r_padc}", " abc "},
        FormulaCase{"{'x'|r_print}", "x"}));

// A date formatted into a text line keeps its width when there is none to show (empty, unreadable, or before
// 2 January 1900, the books' open start); a division by 0 gives the operand's number, 0 for a text.
INSTANTIATE_TEST_SUITE_P(
    DatesAndDivision, Formula,
    ::testing::Values(FormulaCase{"<{[.gone]@'dd/MMM/yy'|r_mydateformat}>", "<           >"},
                      FormulaCase{"<{''|r_mydateformat}>", "<           >"},
                      FormulaCase{"<{'01/Jan/1900'@'dd/MMM/yyyy'|r_mydateformat}>", "<           >"},
                      FormulaCase{"<{'1900-01-01 00:00:00'@'dd/MM/yyyy'|r_mydateformat}>", "<           >"},
                      FormulaCase{"<{'31/Dec/1899'@'dd/MMM/yyyy'|r_mydateformat}>", "<           >"},
                      FormulaCase{"<{'abc'@'dd/MMM/yyyy'|r_mydateformat}>", "<           >"},
                      FormulaCase{"<{'2'@'dd/MMM/yyyy'|r_mydateformat}>", "<           >"},
                      FormulaCase{"{'02/Jan/1900'@'dd/MMM/yyyy'|r_mydateformat}", "02/Jan/1900"},
                      FormulaCase{"{'2019-04-15 10:05:00'@'dd/MM/yyyy'|r_mydateformat}", "15/04/2019"},
                      FormulaCase{"{'45000'@'dd/MMM/yyyy'|r_mydateformat}", "45000"},
                      FormulaCase{"{'abc'@'0'|r_div}", "0"}, FormulaCase{"{'abc'@''|r_div}", "0"},
                      FormulaCase{"{'7.5'@'x'|r_div}", "7.5"}, FormulaCase{"{'abc'@'2'|r_div}", "0"}));

// Arithmetic far from a shop's amounts still writes plain decimals, which the next function in the chain
// reads back: an exponent ("1e+15", "1e-05") would be read as 0.
INSTANTIATE_TEST_SUITE_P(
    PlainDecimals, Formula,
    ::testing::Values(FormulaCase{"{'1000000000'@'1000000'|r_mul}", "1000000000000000"},
                      FormulaCase{"{'1000000000'@'1000000'|r_mul|r_mycdbl@'10'|r_add}", "1000000000000010"},
                      FormulaCase{"{'9999900000000000'@'1'|r_mul|r_mycdbl}", "9999900000000000"},
                      FormulaCase{"{'1000000000'@'1000000000'|r_mul}", "1000000000000000000"},
                      FormulaCase{"{'-1000000000'@'1000000'|r_mul|r_mycdbl}", "-1000000000000000"},
                      FormulaCase{"{'-1000000000'@'1000000000'|r_mul}", "-1000000000000000000"},
                      FormulaCase{"{'1'@'10000'|r_div|r_mycdbl}", "0.0001"},
                      FormulaCase{"{'1'@'100000'|r_div}", "0.00001"},
                      FormulaCase{"{'1'@'1000000'|r_div|r_mycdbl@'1000000'|r_mul}", "1"},
                      FormulaCase{"{'-1'@'10000'|r_div}", "-0.0001"},
                      FormulaCase{"{'-1'@'1000000'|r_div|r_mycdbl}", "-0.000001"},
                      FormulaCase{"{'-12.5'@'1000000000000000'|r_mul}", "-12500000000000000"}));

// The layouts' own date patterns: "mmm" is the month's name and "mm" the month, but after an hour the
// minutes; "Am/Pm" turns the hour to the 12-hour clock and prints the mark as the pattern writes it.
INSTANTIATE_TEST_SUITE_P(
    LayoutDatePatterns, Formula,
    ::testing::Values(
        FormulaCase{"{[.when]@'dd/mmm/yyyy'|r_mydateformat}", "30/Oct/2019"},
        FormulaCase{"{[.when]@'H:mm Am/Pm'|r_mydateformat}", "10:05 Am"},
        FormulaCase{"{'2019-04-15 21:07:00'@'dd/mmm/yyyy'|r_mydateformat}", "15/Apr/2019"},
        FormulaCase{"{'2019-04-15 21:07:00'@'H:mm Am/Pm'|r_mydateformat}", "9:07 Pm"},
        FormulaCase{"{'2019-04-15 00:00:00'@'H:mm Am/Pm'|r_mydateformat}", "12:00 Am"},
        FormulaCase{"{'2019-04-15 00:59:00'@'H:mm AM/PM'|r_mydateformat}", "12:59 AM"},
        FormulaCase{"{'2019-04-15 12:00:00'@'H:mm Am/Pm'|r_mydateformat}", "12:00 Pm"},
        FormulaCase{"{'2019-04-15 11:59:00'@'h:mm am/pm'|r_mydateformat}", "11:59 am"},
        FormulaCase{"{'2019-04-15 21:07:00'@'H:mm'|r_mydateformat}", "21:07"},
        FormulaCase{"{'2019-04-15 09:07:05'@'dd/mm/yy hh:mm:ss'|r_mydateformat}", "15/04/19 09:07:05"},
        FormulaCase{"{'2019-04-15 21:07:00'@'dd/MMM/yy h:mm A/P'|r_mydateformat}", "15/Apr/19 9:07 P"},
        FormulaCase{"{'2019-04-05 21:07:00'@'d mmmm yyyy, dddd'|r_mydateformat}", "5 April 2019, Friday"}));

// Comparisons take the operator as written; on texts "<=" is "<" (equal texts give the fourth argument),
// on numbers it is "<=". Widths, line and piece numbers round to the nearest whole number, halves to even.
INSTANTIATE_TEST_SUITE_P(OperatorsAndWidths, Formula,
                         ::testing::Values(FormulaCase{"{'abc'@'<='#'abc'$'yes'%'no'|r_iif}", "no"},
                                           FormulaCase{"{'abb'@'<='#'abc'$'yes'%'no'|r_iif}", "yes"},
                                           FormulaCase{"{'abc'@'>='#'abc'$'yes'%'no'|r_iif}", "yes"},
                                           FormulaCase{"{'5'@'<='#'5'$'yes'%'no'|r_iifn}", "yes"},
                                           FormulaCase{"<{'abc'@' = '#'abc'$'yes'%'no'|r_iif}>", "<>"},
                                           FormulaCase{"<{'abc'@'= '#'abc'$'yes'%'no'|r_iif}>", "<>"},
                                           FormulaCase{"<{'5'@' <='#'5'$'yes'%'no'|r_iifn}>", "<>"},
                                           FormulaCase{"<{'x'@'3.6'|r_padl}>", "<x   >"},
                                           FormulaCase{"<{'x'@'5.5'|r_padr}>", "<     x>"},
                                           FormulaCase{"<{'x'@'4.5'|r_padl}>", "<x   >"},
                                           FormulaCase{"<{'x'@'3.5'|r_padc}>", "< x  >"},
                                           FormulaCase{"<{'7'@''#''$'5.5'|r_myformat}>", "<  7.00>"},
                                           FormulaCase{"{'a-b-c'@'1.6'#'-'|r_strtok}", "b"},
                                           FormulaCase{"<{'ab cdef'@'1.5'#'3.6'|r_strbreak}>", "<cdef>"}));

// The variables the printing code stores are listed in the order stored, a name stored twice twice with
// its latest value; a template's own r_addvar and a printer's values are not listed.
TEST_F(Formula, ShowVarsListsEachStoreOfThePrintingCode)
{
    // Names are matched without regard to case, so storing chqno also changes what CHQNO gives:
    // the first line of the list shows 22, not the 11 stored here.
    fn.addVariable(QStringLiteral("CHQNO"), QStringLiteral("11"));
    fn.addVariable(QStringLiteral("BANK"), QStringLiteral("Canara"));
    fn.addVariable(QStringLiteral("chqno"), QStringLiteral("22"));
    fn.setVariable(QStringLiteral("PAGENO"), QStringLiteral("3"));
    // r_showvars adds nothing to the printed text. Its list goes out as a notice and as a file,
    // and both are checked below.
    EXPECT_EQ(calcFormula(QStringLiteral("<{'v'@'MINE'|r_addvar}{|r_showvars}>"), &fields, fn),
              QStringLiteral("<>"));
    const QString listed = QStringLiteral(" Key [CHQNO] Value [22] \n Key [BANK] Value [Canara] \n"
                                          " Key [chqno] Value [22] \n");
    EXPECT_EQ(noticeTexts(Outcome{.notices = fn.takeNotices()}), QStringList{listed});
    // Opened without the Text flag, so line ends are compared as the bytes written and a carriage
    // return would show up as a difference.
    QFile file(QDir(home()).filePath(QStringLiteral("key.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), listed);
}

// A template can come in an imported settings file: a width or count past any print line is held at
// 100,000 characters, and one past int no longer overflows the conversion.
TEST_F(Formula, WidthsAreBounded)
{
    // These are expected lengths, not texts. A width of 0 leaves not even the x, since padding
    // also cuts. The last row is in plain digits and is held at the upper bound, while 1e300, nan
    // and the negative width count as 0.
    const struct {
        const char *text;
        qsizetype size;
    } cases[] = {
        {"{'x'@'250000'|r_padl}", 100000}, {"{'x'@'250000'|r_padc}", 100000},
        {"{'x'@'-250000'|r_padr}", 0},     {"{'x'@'1e300'|r_padl}", 0},
        {"{'x'@'nan'|r_padl}", 0},         {"{'x'@'99999999999999999999'|r_padr}", 100000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(calcFormula(QString::fromLatin1(c.text), &fields, fn).size(), c.size) << c.text;
}

// A field whose recordset is null empties the whole result, not just its own place: the label "Net
// " is lost too. A template without fields needs no recordset and prints as it stands.
TEST_F(Formula, BillHeadsWithoutTheirRecordsetGiveNothing)
{
    EXPECT_EQ(calcFormula(QStringLiteral("Net {[BILLHD.DISC]}"), &fields, fn, nullptr), QString());
    EXPECT_EQ(calcFormula(QStringLiteral("Net {[.amt]}"), nullptr, fn), QString());
    EXPECT_EQ(calcFormula(QStringLiteral("Plain text"), nullptr, fn), QStringLiteral("Plain text"));
}

// A call to an unknown function passes its first argument on unchanged, so <x> still prints, and
// leaves one notice. Two rounds show that a repeat of the same name is told again.
TEST_F(Formula, MissingFunctionIsReportedEachTimeAndEvaluationGoesOn)
{
    const QString missing =
        QStringLiteral("Function not found Object doesn't support this property or method ");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(calcFormula(QStringLiteral("<{[.a]@'10'|r_nosuch}>"), &fields, fn), QStringLiteral("<x>"));
    // "%" does not end a name.
    calcFormula(QStringLiteral("{[.a]@'10'|r_padl%'x'}"), &fields, fn);
    const QList<Notice> told = fn.takeNotices();
    EXPECT_EQ(noticeTexts(Outcome{.notices = told}),
              (QStringList{missing + QStringLiteral("r_nosuch"), missing + QStringLiteral("r_nosuch"),
                           missing + QStringLiteral("r_padl%")}));
    // Calling first() on an empty list is not allowed, so the test stops here if nothing was told.
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first().icon, MsgIcon::Critical);
    EXPECT_TRUE(fn.takeNotices().isEmpty()) << "each notice is handed over once";
}

TEST_F(Formula, LongTemplatesAndLongLabelsGiveNothing)
{
    // The limit sits between these two lengths: 32,766 characters are evaluated in full, and one
    // more gives an empty result rather than a shortened one.
    EXPECT_EQ(calcFormula(QString(32767, QLatin1Char('a')), &fields, fn), QString());
    EXPECT_EQ(calcFormula(QString(32766, QLatin1Char('a')), &fields, fn).size(), 32766);
    // The label here is 12 characters with its blank, against 5 for the "Amt: " of the cases
    // above, which does print.
    EXPECT_EQ(calcFormula(QStringLiteral("{Long label: &&[.a]}"), &fields, fn), QString());
}

TEST_F(Formula, TemplateFunctionsFromTheSettingsAndTheSession)
{
    // Stored in small letters and asked for in capitals, so the lookup ignores case; the blanks
    // round the value do not print. An unknown name gives an empty text, which leaves the two
    // slashes side by side.
    app().tun.put({QStringLiteral("syhead1"), {}, QStringLiteral("  CITY PHARMACY ")});
    app().userName = QStringLiteral("ravi");
    EXPECT_EQ(
        calcFormula(QStringLiteral("{'SYHEAD1'|r_gettunval}/{'nosuch'|r_gettunval}/{|r_user}"), &fields, fn),
        QStringLiteral("CITY PHARMACY//ravi"));
    // The date can change while the test runs, so the printed day is checked through ClockDays,
    // made before the formula reads the clock, and not against one fixed text.
    const test::ClockDays days;
    EXPECT_TRUE(
        days.holdText(calcFormula(QStringLiteral("{|r_date}"), &fields, fn), QStringLiteral("dd/MMM/yyyy")));
    EXPECT_TRUE(DynFunc::hasFunction(QStringLiteral("R_QUERY")));
    EXPECT_FALSE(DynFunc::hasFunction(QStringLiteral("r_nosuch")));
}

} // namespace
