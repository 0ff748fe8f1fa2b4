/*
 * Checks amounts turned into words in Indian and Western grouping, and that the printed words
 * agree with the figure printed beside them. The first table calls sayAmount directly with its
 * grouping and sub-unit given; the CurrencySettings tests go through the functions that also take
 * these from app().tun. The last tests compare the words with fmtAmount at sizes where a double
 * holds the paise only roughly.
 */
#include "core/AppState.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"

#include <gtest/gtest.h>
#include <random>

using namespace drav;

namespace {

// The text is compared character for character, so blanks count: "One Lakh " ends in one and
// "Twenty One" does not.
struct WordsCase {
    double amount;
    bool indian;
    const char *words;
};

class AmountWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountWords, SaysTheAmount)
{
    const WordsCase &c = GetParam();
    // WordsCase has no stream operator, so GoogleTest shows a failing case as raw bytes; the
    // amount is added to make it recognisable.
    EXPECT_EQ(sayAmount(c.amount, QStringLiteral("Paise"), c.indian), QString::fromLatin1(c.words))
        << c.amount;
}

// Decimals past the paisa are cut, so 0.001 leaves nothing to say and gives an empty text, while
// an exact 0 gives " Zero ". Above the thousand, each Indian unit is a hundred times the one
// before: lakh 10^5, crore 10^7, arab 10^9, kharab 10^11, neel 10^13, padma 10^15, shankh 10^17.
// Shankh is the last, so 1e21 is counted in it as Ten Thousand. In Western grouping 100000 drops
// its "One" but 115000 keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountWords,
    ::testing::Values(
        WordsCase{1234.5, true, "One Thousand Two Hundred Thirty Four and Fifty Paise "},
        WordsCase{100000, true, "One Lakh "}, WordsCase{21, true, "Twenty One"},
        WordsCase{0.05, true, " and Five Paise "}, WordsCase{0, true, " Zero "},
        WordsCase{-12, true, "Neg. Twelve"}, WordsCase{12.345, true, "Twelve and Thirty Four Paise "},
        WordsCase{14, true, "Forteen"}, WordsCase{0.001, true, ""}, WordsCase{-0.001, true, "Neg. "},
        WordsCase{1234.56, true, "One Thousand Two Hundred Thirty Four and Fifty Six Paise "},
        // Every amount a bill can hold has its words, its top digits and its paise kept however large.
        WordsCase{123456789012.0, true,
                  "One Kharab Twenty Three Arab Forty Five Crore Sixty Seven Lakh Eighty Nine "
                  "Thousand Twelve"},
        WordsCase{999999999999.99, true,
                  "Nine Kharab Ninety Nine Arab Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand "
                  "Nine Hundred Ninety Nine and Ninety Nine Paise "},
        WordsCase{100000000000000.38, true, "Ten Neel  and Thirty Eight Paise "},
        WordsCase{-100000000000000.38, true, "Neg. Ten Neel  and Thirty Eight Paise "},
        WordsCase{12345678901234.56, true,
                  "One Neel Twenty Three Kharab Forty Five Arab Sixty Seven Crore Eighty Nine Lakh One "
                  "Thousand Two Hundred Thirty Four and Fifty Six Paise "},
        WordsCase{3e15, true, "Three Padma "}, WordsCase{1e18, true, "Ten Shankh "},
        WordsCase{1e21, true, "Ten Thousand Shankh "},
        WordsCase{2.5e20, true, "Two Thousand Five Hundred Shankh "},
        WordsCase{100000000000000.38, false, "Hundred Trillion  and Thirty Eight Paise "},
        WordsCase{
            999999999999.99, false,
            "Nine Hundred Ninety Nine Billion Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine "
            "Thousand Nine Hundred Ninety Nine and Ninety Nine Paise "},
        WordsCase{7e15, false, "Seven Quadrillion "}, WordsCase{1e21, false, "One Thousand Quintillion "},
        WordsCase{1234567, false, "One Million Two Hundred Thirty Four Thousand Five Hundred Sixty Seven"},
        WordsCase{100000, false, "Hundred Thousand "},
        WordsCase{115000, false, "One Hundred Fifteen Thousand "},
        WordsCase{105000, false, "One Hundred Five Thousand "},
        WordsCase{120000, false, "One Hundred Twenty Thousand "},
        WordsCase{200000, false, "Two Hundred  Thousand "}));

class CurrencySettings : public ::testing::Test {
protected:
    // The settings belong to the application object and outlive the fixture: clearing here gives a
    // test the defaults, and clearing in TearDown keeps its settings from later tests.
    void SetUp() override { app().tun.clear(); }
    void TearDown() override { app().tun.clear(); }
    // An empty value is still put as a setting, which is not the same as leaving the code unset:
    // the tests below get different results for the two with the currency name.
    void set(const char *code, const char *value)
    {
        app().tun.put({QString::fromLatin1(code), {}, QString::fromLatin1(value)});
    }
};

// The words a print states beside a large figure: rounded to the paisa as the figure is, paise kept.
TEST_F(CurrencySettings, ThePrintedWordsOfALargeAmountKeepItsPaise)
{
    // In the second case .455 rounds up to Forty Six, where a cut would say Forty Five. In the
    // last, doubles near 10^14 are 1/64 apart, so .99 is held as .984375 and both figure and words
    // come to 98 paise.
    const struct {
        double amount;
        const char *words;
    } cases[] = {
        {100000000000000.38, "Ten Neel  and Thirty Eight Paise "},
        {1234567890123.455, "Twelve Kharab Thirty Four Arab Fifty Six Crore Seventy Eight Lakh Ninety "
                            "Thousand One Hundred Twenty "
                            "Three and Forty Six Paise "},
        {9999999999999.99,
         "Ninety Nine Kharab Ninety Nine Arab Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine "
         "Hundred Ninety Nine and Ninety Nine Paise "},
        // Past 10^14 a paisa is finer than the number holds: the words say what the figure shows.
        {99999999999999.99,
         "Nine Neel Ninety Nine Kharab Ninety Nine Arab Ninety Nine Crore Ninety Nine Lakh Ninety Nine "
         "Thousand Nine Hundred Ninety Nine and Ninety Eight Paise "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printedAmountInWords(c.amount).toStdString(), c.words) << c.amount;
}

TEST_F(CurrencySettings, GroupingAndSubUnitComeFromTheSettings)
{
    EXPECT_EQ(amtInWords(100000), QStringLiteral("One Lakh ")); // Indian unless told otherwise
    set("sycurrcomm", "N");
    const WordsResult r = amtInWordsEx(100000.5, QStringLiteral("Paise"));
    // The result reports the grouping that was used, here switched to Western by the setting.
    EXPECT_FALSE(r.indian);
    // The blank that ends "Thousand " and the one that begins " and" both stay, hence two in a
    // row.
    EXPECT_EQ(r.words, QStringLiteral("Hundred Thousand  and Fifty Paise "));
    set("sycurrcent", "Cents");
    // The setting wins over the name passed in.
    EXPECT_EQ(amtInWordsEx(1.5, QStringLiteral("Paise")).subUnit, QStringLiteral("Cents"));
    // With the third argument true the passed name wins over the setting, and is trimmed.
    EXPECT_EQ(amtInWordsEx(1.5, QStringLiteral("  Fils "), true).subUnit, QStringLiteral("Fils"));
    // A blank name passed that way does not fall back to Cents; the fraction is said as "in
    // Decimal".
    EXPECT_EQ(amtInWords(1.5, QStringLiteral("  "), true), QStringLiteral("One and Fifty in Decimal "));
    set("sycurrcent", "");
    // An empty setting counts as none here, and the passed name is then used as it stands, blanks
    // included.
    EXPECT_EQ(amtInWordsEx(1.5, QStringLiteral(" P ")).subUnit, QStringLiteral(" P "));
}

TEST_F(CurrencySettings, NameAndSymbol)
{
    // Before the settings are registered: the catalogue's name and symbol.
    EXPECT_EQ(getCurrName(), QStringLiteral("Rupees "));
    EXPECT_EQ(getCurrSymbol(), QStringLiteral("Rs."));
    set("sycurrsname", "");
    // An empty name that was set is respected: it gives blanks, not the catalogue's name.
    EXPECT_EQ(getCurrName(), QStringLiteral("   "));
    set("sycurrsname", "Rupees");
    set("sycurrsymb", "  Rs. ");
    // The name gets a blank after it, while the symbol loses those around it.
    EXPECT_EQ(getCurrName(), QStringLiteral("Rupees "));
    EXPECT_EQ(getCurrSymbol(), QStringLiteral("Rs."));
}

// What a print says in words is the figure it prints beside them: the amount rounded to the paisa. Said
// directly, a further decimal is still cut off (12.345 above).
TEST_F(CurrencySettings, PrintedWordsSayTheFigure)
{
    // 0.995 is stored slightly below its written value and still rounds up, carrying into the
    // rupees as "One". 0.004 becomes 0.00 and is said as " Zero ", unlike the empty text sayAmount
    // gives for 0.001. -0.125 is held exactly, so it shows that a half rounds away from zero.
    const struct {
        double amount;
        const char *figure;
        const char *words;
    } cases[] = {
        {1234567.897, "12,34,567.90",
         "Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven and Ninety Paise "},
        {1234567.894, "12,34,567.89",
         "Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven and Eighty Nine Paise "},
        {12.345, "12.35", "Twelve and Thirty Five Paise "},
        {0.995, "1.00", "One"},
        {99.999, "100.00", "One Hundred "},
        {0.004, "0.00", " Zero "},
        {-0.125, "-0.13", "Neg.  and Thirteen Paise "},
        {1234.5, "1,234.50", "One Thousand Two Hundred Thirty Four and Fifty Paise "},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fmtAmount(c.amount, AmountFormat{.showZero = true, .decimals = 2}), QLatin1String(c.figure))
            << c.amount;
        EXPECT_EQ(printedAmountInWords(c.amount), QLatin1String(c.words)) << c.amount;
    }
    set("sycurrcent", "Cents");
    // The setting names the sub-unit in printed words too; .125 rounds to thirteen.
    EXPECT_EQ(printedAmountInWords(2.125), QStringLiteral("Two and Thirteen Cents "));
}

// Past 10^13 rupees a double holds the paise only roughly; the words still say the figure printed beside
// them, a rounding that carries into the rupees included.
TEST_F(CurrencySettings, TheWordsOfAnAmountPast10To13SayItsFigure)
{
    // Near 10^15 doubles are 0.125 apart: .38 is held as .375, which rounds back to .38. Just
    // below 2^52 they are 0.5 apart, so 4503599627370495.5 is exact. Between 2^53 and 2^54 they
    // are 2 apart, so 9999999999999999.99 becomes 10^16, Ten Padma.
    const struct {
        const char *typed;
        const char *figure;
        const char *words;
    } cases[] = {
        {"1000000000000000.38", "1,00,00,00,00,00,00,000.38", "One Padma  and Thirty Eight Paise "},
        {"-1000000000000000.38", "-1,00,00,00,00,00,00,000.38", "Neg. One Padma  and Thirty Eight Paise "},
        {"4503599627370495.5", "4,50,35,99,62,73,70,495.50",
         "Four Padma Fifty Neel Thirty Five Kharab Ninety Nine Arab Sixty Two Crore Seventy Three Lakh "
         "Seventy Thousand Four Hundred Ninety Five and Fifty Paise "},
        // The nearest doubles are ...999.875 and 10^15: the paise carry into the rupees, in both.
        {"999999999999999.99", "1,00,00,00,00,00,00,000.00", "One Padma "},
        {"9999999999999999.99", "10,00,00,00,00,00,00,000.00", "Ten Padma "},
        {"99999999999999.88", "9,99,99,99,99,99,999.88",
         "Nine Neel Ninety Nine Kharab Ninety Nine Arab Ninety Nine Crore Ninety Nine Lakh Ninety Nine "
         "Thousand Nine Hundred Ninety Nine and Eighty Eight Paise "},
        {"10000000000000.01", "1,00,00,00,00,00,000.01", "One Neel  and One Paise "},
        {"9999999999999.99", "99,99,99,99,99,999.99",
         "Ninety Nine Kharab Ninety Nine Arab Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine "
         "Hundred Ninety Nine and Ninety Nine Paise "},
    };
    for (const auto &c : cases) {
        const double amount = QString::fromLatin1(c.typed).toDouble();
        EXPECT_EQ(fmtAmount(amount, AmountFormat{.showZero = true, .decimals = 2}), QLatin1String(c.figure))
            << c.typed;
        EXPECT_EQ(printedAmountInWords(amount).toStdString(), c.words) << c.typed;
        // At this size amtInWords also follows the rounded figure: the held .375 is said as Thirty
        // Eight, not cut to Thirty Seven.
        EXPECT_EQ(amtInWords(amount).toStdString(), c.words) << c.typed;
    }
}

// Amounts of 14 to 16 whole digits typed with their paise: the words' rupees and paise are the figure's.
TEST_F(CurrencySettings, RandomLargeAmountsAreSaidAsTheirFigure)
{
    // The seed is fixed and no library distribution is used, so a failing amount turns up again on
    // the next run and on another platform.
    std::mt19937_64 random(20261231);
    for (int i = 0; i < 1000; ++i) {
        const int digits = 14 + int(random() % 3);
        // The first digit is 1 to 9; a leading zero would make the amount shorter than the digits
        // asked for.
        QString typed = QString::number(1 + random() % 9);
        while (typed.size() < digits)
            typed += QChar(u'0' + char16_t(random() % 10));
        // Padded to two places, so 7 is typed as .07 and not as .7.
        typed += QStringLiteral(".%1").arg(int(random() % 100), 2, 10, QLatin1Char('0'));
        const double amount = typed.toDouble();
        const QString figure = fmtAmount(amount, AmountFormat{.showZero = true, .decimals = 2});
        // The expected words are built from the printed figure and not from the typed text,
        // because the conversion to double may already have changed the paise.
        const qsizetype dot = figure.indexOf(QLatin1Char('.'));
        const double rupees = QString(figure.left(dot)).remove(QLatin1Char(',')).toDouble();
        // Zero paise add nothing to the expected text, since said alone they would append " Zero
        // ". Five paise, said as 0.05, give " and Five Paise ", which joins straight on to the
        // rupees.
        const int paise = figure.mid(dot + 1).toInt();
        // The rupees alone and the paise alone are said the way every smaller amount is.
        const QString want =
            printedAmountInWords(rupees) + (paise ? printedAmountInWords(paise / 100.0) : QString());
        ASSERT_EQ(printedAmountInWords(amount).toStdString(), want.toStdString())
            << typed.toStdString() << " " << figure.toStdString();
    }
}

} // namespace
