/*
 * Checks the planning step of text layouts C, D and S without a database: facts about a bill and a
 * layout row go in, and a plan of column widths, captions, amount basis and closing blocks comes
 * out. Tables of cases run through checkPlans, which puts each case's layout row into its facts,
 * calls the planner and hands the plan to the checker of that layout. The caption and footer test
 * runs its own loop, because it feeds one row to two planners.
 */
#include "reports/bills/TextBillPlans.h"

#include <gtest/gtest.h>

namespace drav::billtext {
namespace {

// Keys are lowered before the row is built, so cases may spell a setting as "Batchno" or
// "SHOWTOTAL". Two keys that differ only in case would fall together, and which value stays would
// depend on the hash order.
PageLayoutRow layoutRow(const QHash<QString, QVariant> &values)
{
    QHash<QString, QVariant> lower;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    return PageLayoutRow(lower);
}

// Layout D takes its print style as a fact of its own. It is built here from a row that holds
// nothing but the style number, apart from the case's page values.
PrintStyle styleD(int printStyle)
{
    return printStyleD(layoutRow({{QStringLiteral("printstyle"), printStyle}}));
}

// One case of a plan: the facts on a layout row of the values given, and what the plan must hold.
template <typename Facts, typename Want> struct PlanCase {
    const char *name;
    // Becomes the layout row of the facts. An empty map stands for a row on which no setting was
    // made.
    QHash<QString, QVariant> page;
    Facts facts;
    Want want;
};

// Facts and Want are named by the caller, because a braced list of cases gives the compiler
// nothing to deduce them from; Plan follows from the planner passed in.
template <typename Facts, typename Want, typename Plan>
void checkPlans(const QList<PlanCase<Facts, Want>> &cases, Plan (*plan)(const Facts &),
                void (*check)(const Plan &, const Want &))
{
    for (const PlanCase<Facts, Want> &c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const, so the row is set on a copy. It replaces any pg the facts already
        // had, which means layout settings belong in page and not in facts.
        Facts f = c.facts;
        f.pg = layoutRow(c.page);
        check(plan(f), c.want);
    }
}

// What a layout D case expects. The field wide counts only where kind is not None; in the other
// cases its value is a filler.
struct WantD {
    int descWidth;
    bool noRoom;
    KindLine kind;
    bool wide;
    TaxCaption tax;
    InputTaxNote input;
    NetBlock net;
};

void checkD(const PlanD &p, const WantD &w)
{
    EXPECT_EQ(plannedWidth(p.columns, QStringLiteral("description")), w.descWidth);
    EXPECT_EQ(p.noRoom, w.noRoom);
    EXPECT_EQ(p.kindLine, w.kind);
    // Without a kind line there is nothing to print wide, so the flag is left unchecked.
    if (w.kind != KindLine::None) {
        EXPECT_EQ(p.kindLineWide, w.wide);
    }
    EXPECT_EQ(p.taxCaption, w.tax);
    EXPECT_EQ(p.inputTax, w.input);
    EXPECT_EQ(p.net, w.net);
}

// Layout D's columns take room from the description by its show flags; the bill kind picks its line, the tax
// head its caption, the bill's cash discount its net block.
TEST(TextBillPlans, LayoutDPlansColumnsKindTaxAndNet)
{
    // The base of all layout D facts: a plain sale in style 1. The others copy it, or a copy of
    // it, and change only what their case is about, so a new default here reaches every case of
    // this test.
    const FactsD sale{.style = styleD(1), .code = TxCode::Sale};
    FactsD payCash = sale;
    payCash.payMode = true;
    payCash.billType = QStringLiteral("C");
    // Pay mode stays on but the bill type is neither cash nor credit: the plan must keep a blank
    // kind line and not drop the line.
    FactsD payOther = payCash;
    payOther.billType = QStringLiteral("O");
    FactsD cashParty = sale;
    cashParty.partyGroup = QStringLiteral("CASH");
    FactsD saleReturn = sale;
    saleReturn.code = TxCode::SaleReturn;
    FactsD purchase = sale;
    purchase.code = TxCode::Purchase;
    FactsD vatValid = sale;
    vatValid.taxHead = true;
    vatValid.taxType = QStringLiteral("L");
    vatValid.vat = true;
    vatValid.validForInputTax = true;
    // Only vat is switched off; validForInputTax stays true. The case then shows that the input
    // tax note depends on vat as well.
    FactsD localNoVat = vatValid;
    localNoVat.vat = false;
    // Keeps vat on, so the change of tax type alone moves the caption to central sales tax, while
    // the cleared validity turns the note to NotValid.
    FactsD central = vatValid;
    central.taxType = QStringLiteral("C");
    central.validForInputTax = false;
    FactsD offered = sale;
    offered.cashDiscountPercent = 2;
    FactsD discounted = sale;
    discounted.discountFound = true;
    // With all six flags on, the description gets nothing back from its base of 5 and loses 6 and
    // 7 more to the expiry date and batch columns. The planned width is -8, and the plan must
    // report noRoom.
    const QHash<QString, QVariant> crowded = {{QStringLiteral("expirydt"), 1}, {QStringLiteral("Batchno"), 1},
                                              {QStringLiteral("psno"), 1},     {QStringLiteral("picode"), 1},
                                              {QStringLiteral("punit"), 1},    {QStringLiteral("pgroup"), 1}};
    // The same two flags are used with and without a discount on the bill. With one, the
    // description falls from 36 to 29; without one, the columns are dropped and it grows to 42.
    const QHash<QString, QVariant> discounts = {{QStringLiteral("pdis"), 1},
                                                {QStringLiteral("showdisamt"), 1}};
    // The extra quantity takes 4 from the description, and hiding amount and rate gives back 12
    // and 7: 36 - 4 + 12 + 7 = 51. Hidden amounts also hide the net block.
    const QHash<QString, QVariant> hidden = {
        {QStringLiteral("showextraqty"), 1}, {QStringLiteral("hideamt"), 1}, {QStringLiteral("hidert"), 1}};
    const auto none = TaxCaption::None;
    const auto noNote = InputTaxNote::None;
    const auto net = NetBlock::NetAmount;
    // Style 1: a description of 5, given 9 without the group, 4 without the serial number, the item code's
    // width and 2 without the code, 6 without the unit: 36.
    checkPlans<FactsD, WantD>(
        {
            {"every optional column off", {}, sale, {36, false, KindLine::None, true, none, noNote, net}},
            {"crowded normal style has no room",
             crowded,
             sale,
             {5 - 6 - 7, true, KindLine::None, true, none, noNote, net}},
            {"extra quantity width and hidden amounts",
             hidden,
             sale,
             {36 - 4 + 12 + 7, false, KindLine::None, true, none, noNote, NetBlock::Hidden}},
            {"discount columns only with a discount",
             discounts,
             discounted,
             {36 - 7, false, KindLine::None, true, none, noNote, net}},
            {"no discount found gives its room back",
             discounts,
             sale,
             {36 + 6, false, KindLine::None, true, none, noNote, net}},
            {"pay mode cash", {}, payCash, {36, false, KindLine::CashBill, true, none, noNote, net}},
            {"pay mode other kind", {}, payOther, {36, false, KindLine::Blank, true, none, noNote, net}},
            {"cash party outside pay mode",
             {},
             cashParty,
             {36, false, KindLine::CashMemo, true, none, noNote, net}},
            {"sale return", {}, saleReturn, {36, false, KindLine::SaleReturn, false, none, noNote, net}},
            {"purchase", {}, purchase, {36, false, KindLine::None, false, none, noNote, net}},
            {"local tax with vat",
             {},
             vatValid,
             {36, false, KindLine::None, true, TaxCaption::Vat, InputTaxNote::Valid, net}},
            {"local tax without vat",
             {},
             localNoVat,
             {36, false, KindLine::None, true, TaxCaption::HeadName, noNote, net}},
            {"central tax with vat",
             {},
             central,
             {36, false, KindLine::None, true, TaxCaption::CentralSalesTax, InputTaxNote::NotValid, net}},
            {"cash discount offered",
             {},
             offered,
             {36, false, KindLine::None, true, none, noNote, NetBlock::CashDiscountOffer}},
        },
        planD, checkD);
}

// What a layout C case expects; discountWidth is 0 where the plan gives the discount column no
// room.
struct WantC {
    AmountBasis basis;
    KindLine kind;
    bool closeByCount;
    int discountWidth;
};

void checkC(const PlanC &p, const WantC &w)
{
    EXPECT_EQ(p.basis, w.basis);
    EXPECT_EQ(p.kindLine, w.kind);
    EXPECT_EQ(p.closeByCount, w.closeByCount);
    EXPECT_EQ(plannedWidth(p.columns, QStringLiteral("discount %")), w.discountWidth);
}

// Layout C shows amounts after tax or before discount only on a sale or its return, and closes pages by the
// item count only where the page breaks.
TEST(TextBillPlans, LayoutCPlansAmountsKindAndBreaks)
{
    // Both amount flags are set at once to fix their order: on a sale the amounts after tax win,
    // while a purchase ignores both flags and keeps its plain amounts.
    const QHash<QString, QVariant> both = {{QStringLiteral("showamtaftrtax"), 1},
                                           {QStringLiteral("showamtbeforedis"), 1}};
    // One row serves two cases. A return with a discount closes its pages by the count of 5 items
    // and gives the discount column a width of 6. With noBreaks set and no discount found, the
    // same row gives no closing by count and a width of 0.
    const QHash<QString, QVariant> gross = {{QStringLiteral("showamtbeforedis"), 1},
                                            {QStringLiteral("items"), 5},
                                            {QStringLiteral("SHOWTOTAL"), 1},
                                            {QStringLiteral("pdis"), 1}};
    // Facts left out of a case keep their defaults. The credit sale relies on this: it sets
    // payMode but not cash, and so gets the credit line. In pay mode a refund has a kind line, a
    // return has none.
    checkPlans<FactsC, WantC>(
        {
            {"after tax wins over before discount",
             both,
             {.code = TxCode::Sale},
             {AmountBasis::AfterTax, KindLine::None, false, 0}},
            {"a purchase keeps its amounts",
             both,
             {.code = TxCode::Purchase},
             {AmountBasis::Amount, KindLine::None, false, 0}},
            {"a return before discount, paged by count",
             gross,
             {.code = TxCode::SaleReturn, .discountFound = true},
             {AmountBasis::BeforeDiscount, KindLine::None, true, 6}},
            {"no page breaks, no closing by count",
             gross,
             {.code = TxCode::Sale, .noBreaks = true},
             {AmountBasis::BeforeDiscount, KindLine::None, false, 0}},
            {"a cash refund in pay mode",
             {},
             {.code = TxCode::SaleRefund, .payMode = true, .cash = true},
             {AmountBasis::Amount, KindLine::CashRefund, false, 0}},
            {"a credit sale in pay mode",
             {},
             {.code = TxCode::Sale, .payMode = true},
             {AmountBasis::Amount, KindLine::CreditBill, false, 0}},
            {"a return in pay mode has no kind line",
             {},
             {.code = TxCode::SaleReturn, .payMode = true},
             {AmountBasis::Amount, KindLine::None, false, 0}},
        },
        planC, checkC);
}

// What a layout S case expects. The sub total's text is checked beside the basis because amounts
// before discount bring their own text.
struct WantS {
    AmountBasis basis;
    SubTotalText subTotal;
};

void checkS(const PlanS &p, const WantS &w)
{
    EXPECT_EQ(p.basis, w.basis);
    EXPECT_EQ(p.subTotal, w.subTotal);
}

// Layout S: the amounts after tax apply to any bill, before discount only to a sale or its return; the sub
// total's text follows the tax head and the bill kind.
TEST(TextBillPlans, LayoutSPlansAmountsAndSubTotal)
{
    // Set on a purchase, this flag still changes the amounts in layout S, whereas layout C leaves
    // a purchase as it is.
    const QHash<QString, QVariant> afterTax = {{QStringLiteral("showamtaftrtax"), 1}};
    const QHash<QString, QVariant> beforeDis = {{QStringLiteral("showamtbeforedis"), 1}};
    // On a purchase the text depends on two facts: no tax head gives SubTotalNoTax, a head without
    // a tax amount gives TaxNoteFirst, and a head with an amount gives the plain SubTotal. A sale
    // whose head has no amount gets the plain text too. Before discount, a sale or return gets
    // GrossAndDiscount, with or without a tax head.
    checkPlans<FactsS, WantS>(
        {
            {"a purchase after tax",
             afterTax,
             {.code = TxCode::Purchase},
             {AmountBasis::AfterTax, SubTotalText::SubTotalNoTax}},
            {"a purchase before discount keeps its amounts",
             beforeDis,
             {.code = TxCode::Purchase, .taxHead = true},
             {AmountBasis::Amount, SubTotalText::TaxNoteFirst}},
            {"a purchase with tax charged",
             {},
             {.code = TxCode::Purchase, .taxHead = true, .taxAmount = true},
             {AmountBasis::Amount, SubTotalText::SubTotal}},
            {"a sale with an untaxed head",
             {},
             {.code = TxCode::Sale, .taxHead = true},
             {AmountBasis::Amount, SubTotalText::SubTotal}},
            {"a sale before discount",
             beforeDis,
             {.code = TxCode::Sale, .taxHead = true},
             {AmountBasis::BeforeDiscount, SubTotalText::GrossAndDiscount}},
            {"a return before discount without a tax head",
             beforeDis,
             {.code = TxCode::SaleReturn},
             {AmountBasis::BeforeDiscount, SubTotalText::GrossAndDiscount}},
        },
        planS, checkS);
}

// Layouts C and S keep the caption block empty where the stationery prints it ("CapHeadShow" 1); layout S
// prints its footer on every page, on the last only, or not at all by "repfooter".
TEST(TextBillPlans, CaptionsAndFooterFollowTheLayoutRow)
{
    // One layout row with the caption block expected of both layouts and the footer expected of
    // layout S.
    struct Case {
        const char *name;
        QHash<QString, QVariant> page;
        CaptionBlock captions;
        FooterAt footer;
    };
    // The captions are held back only by the value 1, not by any value other than 0, which the
    // case with 2 proves. A row without "repfooter" prints the footer on every page, 1 moves it to
    // the last page and 2 drops it.
    const QList<Case> cases = {
        {"captions printed, a footer on every page", {}, CaptionBlock::Printed, FooterAt::EveryPage},
        {"the caption block kept empty",
         {{QStringLiteral("CapHeadShow"), 1}},
         CaptionBlock::KeptEmpty,
         FooterAt::EveryPage},
        {"a caption flag other than 1 prints them",
         {{QStringLiteral("CapHeadShow"), 2}},
         CaptionBlock::Printed,
         FooterAt::EveryPage},
        {"the footer on the last page",
         {{QStringLiteral("repfooter"), 1}},
         CaptionBlock::Printed,
         FooterAt::LastPage},
        {"no footer", {{QStringLiteral("repfooter"), 2}}, CaptionBlock::Printed, FooterAt::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The two planners take different fact types, so the same row is built for each. The
        // transaction code is a plain sale in both, which leaves the row as the only thing that
        // varies.
        FactsC fc{.code = TxCode::Sale};
        fc.pg = layoutRow(c.page);
        EXPECT_EQ(planC(fc).captions, c.captions);
        FactsS fs{.code = TxCode::Sale};
        fs.pg = layoutRow(c.page);
        // The plan is kept because two of its fields are checked; for layout C only the captions
        // are compared.
        const PlanS ps = planS(fs);
        EXPECT_EQ(ps.captions, c.captions);
        EXPECT_EQ(ps.footer, c.footer);
    }
}

} // namespace
} // namespace drav::billtext
