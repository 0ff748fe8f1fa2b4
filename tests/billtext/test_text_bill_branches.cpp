/*
 * Renders one bill through the D, C and S text layouts under a list of cases and compares each
 * result with its named golden section. A case joins a layout row, its column list, changes to a
 * common bill and a set of settings. For each one the tables are emptied and the settings put back
 * first, then masters, layout, bill, item rows and heads are written, and only then is the bill
 * rendered. The result's page figures and visible lines become one text. That text is compared, or
 * in update mode collected and written to the golden file after the last case.
 */
#include "BillTextFixture.h"

#include "support/Rows.h"

#include <QFile>
#include <QMap>

namespace drav::test {
namespace {

// Every text layout printed over a bill that fills each field it can print, on layout rows that switch its
// columns, totals and page breaks on and off. The printed bills are kept in golden/branches.txt, one section
// per case, and must stay byte for byte the same. With DRAV_UPDATE_GOLDEN set the file is written.
class TextBillBranchesTest : public BillTextTest {
protected:
    // The masters the bill names: its party, tax head, consultant, panel, items and their makers.
    void addMasters()
    {
        // The ledger name and address differ from the partyname and the padd1 to padd3 of
        // fullBill(), so the printed text shows which source a layout took: "Ledger Party" from
        // this row or "Asha Nair" from the bill.
        rows::client(QStringLiteral("P1"))
            .name(QStringLiteral("Ledger Party"))
            .sgrp(QStringLiteral("CASH"))
            .set(QStringLiteral("addr1"), QStringLiteral("12 Mill Road"))
            .set(QStringLiteral("addr2"), QStringLiteral("Kochi"))
            .insert(conn());
        // One tax head for each of the types L, C and X. The common bill names LT5, and single
        // cases switch to CT2 or XT through their taxhead override, so these codes must stay in
        // step with the case list.
        rows::of(QStringLiteral("STAX"))
            .set(QStringLiteral("code"), QStringLiteral("LT5"))
            .set(QStringLiteral("name"), QStringLiteral("Local Tax 5"))
            .set(QStringLiteral("type"), QStringLiteral("L"))
            .insert(conn());
        rows::of(QStringLiteral("STAX"))
            .set(QStringLiteral("code"), QStringLiteral("CT2"))
            .set(QStringLiteral("name"), QStringLiteral("Central Two"))
            .set(QStringLiteral("type"), QStringLiteral("C"))
            .insert(conn());
        rows::of(QStringLiteral("STAX"))
            .set(QStringLiteral("code"), QStringLiteral("XT"))
            .set(QStringLiteral("name"), QStringLiteral("Other Tax"))
            .set(QStringLiteral("type"), QStringLiteral("X"))
            .insert(conn());
        // Reached through CCODE of the bill. One refund case also sets consname to "Dr Typed",
        // which differs from this name so that the two can be told apart in the print.
        rows::of(QStringLiteral("CONSMAST"))
            .set(QStringLiteral("code"), QStringLiteral("DR1"))
            .set(QStringLiteral("Name"), QStringLiteral("Dr Menon"))
            .insert(conn());
        rows::of(QStringLiteral("panel"))
            .set(QStringLiteral("Code"), QStringLiteral("PN1"))
            .set(QStringLiteral("Name"), QStringLiteral("Staff Panel"))
            .insert(conn());
        // Only PARA points to this maker. The other items are inserted without one, so both kinds
        // of item occur on the same bill.
        rows::of(QStringLiteral("DravMakeMaster"))
            .set(QStringLiteral("code"), QStringLiteral("MK1"))
            .set(QStringLiteral("name"), QStringLiteral("Cipla"))
            .insert(conn());
        // The master name "Para" is not the description on the bill row, "Paracetamol 500", so a
        // layout that changed from one to the other would show up in the golden text.
        rows::item(QStringLiteral("PARA"))
            .name(QStringLiteral("Para"))
            .set(QStringLiteral("itemMake"), QStringLiteral("MK1"))
            .insert(conn());
        // Here the name is simply the code in capitals, which again differs from the description
        // the bill rows carry, as GAUZE does from "Gauze".
        for (const char *code : {"GIFT", "AMOX", "GAUZE"})
            rows::item(QString::fromLatin1(code)).name(QString::fromLatin1(code)).insert(conn());
    }

    // Five item rows: a discounted one, a free one, one with free items, the same item again with a long
    // description and a batch as long as its column holds, and a plain one of another group.
    void addItems(const QString &billNo, const QString &tc)
    {
        // Only what differs between the rows is listed here. Amounts, tax and packing are worked
        // out from these values in the loop, so a changed quantity or rate carries through to all
        // of them.
        struct Row {
            const char *icode, *desc, *grp, *batch;
            double qty, rate, discp, freeQty;
            bool free;
        };
        // The gross amounts are 50, 0, 60, 12 and 30, together 152, which is BILLGROSSAMT in
        // fullBill(). The only discount is 10 % of 50, the 5 in BILLDISCOUNT. Change a quantity,
        // rate or discount here and those two bill fields, and ramt with them, have to follow.
        const Row rowsOf[] = {
            {"PARA", "Paracetamol 500", "TAB", "B123", 2, 25, 10, 0, false},
            {"GIFT", "Sample Sachet", "TAB", "S1", 1, 0, 0, 0, true},
            {"AMOX", "Amoxicillin 250", "CAP", "A9", 5, 12, 0, 1, false},
            {"AMOX", "Amoxicillin 250 mg dispersible tablets for children", "CAP", "LONGBATCH-", 1, 12, 0, 0,
             false},
            {"GAUZE", "Gauze", "SUR", "", 3, 10, 0, 0, false},
        };
        // Numbers the rows from 1. AMOX is there twice, so the item code alone does not tell the
        // rows of a bill apart; sno does.
        int sno = 0;
        for (const Row &r : rowsOf) {
            // For the first row gross is 2 x 25 = 50 and amt is 50 x (1 - 10 / 100) = 45, which
            // leaves 5 for disc. The net amounts of the five rows add up to 147.
            const double gross = r.qty * r.rate;
            const double amt = gross * (1 - r.discp / 100);
            ++sno;
            // The remaining columns are derived so that each has its own recognisable value. For
            // the first row MRP is 30, ItemEffrate 22.5, qty2 20, amtaftertax 47.25 and ITEMTAXAMT
            // 2.25. The dates are fixed ones, because text compared byte for byte must not depend
            // on the day of the run.
            rows::billtr(billNo, tc, QString::fromLatin1(r.icode))
                .set(QStringLiteral("sno"), sno)
                .set(QStringLiteral("desc"), QString::fromLatin1(r.desc))
                .set(QStringLiteral("igrp"), QString::fromLatin1(r.grp))
                .set(QStringLiteral("codefld1"), QString::fromLatin1(r.batch))
                .set(QStringLiteral("unit"), QStringLiteral("STRIP"))
                .set(QStringLiteral("expdt"), QDateTime(QDate(2027, 6, 1), QTime(0, 0)))
                .set(QStringLiteral("Date"), QDateTime(QDate(2026, 3, 12), QTime(10, 30)))
                .set(QStringLiteral("Discp"), r.discp)
                .set(QStringLiteral("disc"), gross - amt)
                .set(QStringLiteral("freeitemqty"), r.freeQty)
                .set(QStringLiteral("ISFREE"), r.free ? QStringLiteral("Y") : QStringLiteral("N"))
                .set(QStringLiteral("MRP"), r.rate * 1.2)
                .set(QStringLiteral("ItemEffrate"), r.rate * 0.9)
                .set(QStringLiteral("QtyPerPack"), 10)
                .set(QStringLiteral("qty2"), r.qty * 10)
                .set(QStringLiteral("addp"), 3)
                .set(QStringLiteral("taxp"), 5)
                .set(QStringLiteral("grossamt"), gross)
                .set(QStringLiteral("amtaftertax"), amt * 1.05)
                .set(QStringLiteral("ItemTaxperInclude"), 5)
                .set(QStringLiteral("ITEMTAXAMT"), amt * 0.05)
                .qty(r.qty)
                .rate(r.rate)
                .amt(amt)
                .insert(conn());
        }
    }

    // Returns a new map on each call, so a case can overwrite fields without touching the next
    // one. The keys are case-sensitive: an override has to be spelled exactly as here, for
    // instance STAXAMT, or it is added beside the original value instead of replacing it.
    static QVariantMap fullBill()
    {
        // The amounts agree with the item rows and heads. Gross 152 less discount 5 is 147, and
        // the heads add 5 and 4.5 and take off 0.5, which gives the 156 in ramt.
        return {{QStringLiteral("acode"), QStringLiteral("P1")},
                {QStringLiteral("partyname"), QStringLiteral("Asha Nair")},
                {QStringLiteral("pataddress1"), QStringLiteral("Ward 4")},
                {QStringLiteral("pataddress2"), QStringLiteral("Bed 12")},
                {QStringLiteral("gname"), QStringLiteral("Ravi Nair")},
                {QStringLiteral("religion"), QStringLiteral("Hindu")},
                {QStringLiteral("pbillno"), QStringLiteral("PB-77")},
                {QStringLiteral("padd1"), QStringLiteral("House 9")},
                {QStringLiteral("padd2"), QStringLiteral("Market St")},
                {QStringLiteral("padd3"), QStringLiteral("Kochi")},
                {QStringLiteral("roomno"), QStringLiteral("R-101")},
                {QStringLiteral("patno"), QStringLiteral("IP-55")},
                {QStringLiteral("patientcode"), QStringLiteral("PC-9")},
                {QStringLiteral("CCODE"), QStringLiteral("DR1")},
                {QStringLiteral("panelcode"), QStringLiteral("PN1")},
                {QStringLiteral("billtype"), QStringLiteral("C")},
                {QStringLiteral("taxhead"), QStringLiteral("LT5")},
                {QStringLiteral("VFIT"), QStringLiteral("Y")},
                {QStringLiteral("STAXAMT"), 5},
                {QStringLiteral("transport"), QStringLiteral("Road")},
                {QStringLiteral("PVTMARK"), QStringLiteral("PM")},
                {QStringLiteral("GIRNO"), QStringLiteral("GR-1")},
                {QStringLiteral("wt"), QStringLiteral("12.5")},
                {QStringLiteral("billdesc"), QStringLiteral("Handle with care")},
                {QStringLiteral("BILLGROSSAMT"), 152},
                {QStringLiteral("BILLDISCOUNT"), 5},
                {QStringLiteral("partpaymentamount"), 50},
                {QStringLiteral("ramt"), 156}};
    }
    // The heads of the bill: its tax, a round off taken off and a charge added.
    void addHeads(const QString &billNo, const QString &tc)
    {
        // These rows are the same in every case. An override of STAXAMT to 0 changes the bill row
        // alone, and the STAX head of 5 stays. Round off carries the mark D and counts as minus
        // 0.5, so the three heads together add 9 to the item total.
        addHead(billNo, tc, QStringLiteral("STAX"), QStringLiteral("Sales Tax"), 5);
        addHead(billNo, tc, QStringLiteral("RO"), QStringLiteral("Round Off"), 0.5, QStringLiteral("D"));
        addHead(billNo, tc, QStringLiteral("PKG"), QStringLiteral("Packing"), 4.5);
        // Has to come after the STAX head is added, since it changes that row. It names no bill,
        // which is enough only because billhd is emptied before each case and holds the heads of a
        // single bill.
        conn().execute(QStringLiteral("update billhd set amtp = 5 where hcode = 'STAX'"));
    }
};

// The columns in the order in which they are handed to the layout row. This list goes with wideD,
// which turns on the matching switches; the other D cases use the shorter shortD.
QStringList allColumnsD()
{
    return {QStringLiteral("SNO"),          QStringLiteral("ICODE"), QStringLiteral("DESCRIPTION"),
            QStringLiteral("ADDITIONAL"),   QStringLiteral("BATCH"), QStringLiteral("EXPIRY DATE"),
            QStringLiteral("UNIT"),         QStringLiteral("QTY"),   QStringLiteral("QTY/PACK"),
            QStringLiteral("QTY2"),         QStringLiteral("RATE"),  QStringLiteral("DISCOUNT %"),
            QStringLiteral("DISCOUNT AMT"), QStringLiteral("ADD%"),  QStringLiteral("TAX%"),
            QStringLiteral("Balance Qty"),  QStringLiteral("AMOUNT")};
}

// Gives the same eight columns in two forms. With widths, all but DESCRIPTION carry a number after
// a colon, and DESCRIPTION comes first; without them QTY comes first. The two forms therefore
// differ in column order as well as in width.
QStringList columnsC(bool widths)
{
    // The numbers add up to 4 + 8 + 9 + 12 + 6 + 5 + 6 = 50, while fullC, the page used with this
    // form, sets maxpagewidth to 48. Changing either side changes how the case is laid out.
    if (widths)
        return {QStringLiteral("DESCRIPTION"), QStringLiteral("QTY:4"),       QStringLiteral("RATE:8"),
                QStringLiteral("AMOUNT:9"),    QStringLiteral("BATCH:12"),    QStringLiteral("EXPIRY DATE:6"),
                QStringLiteral("TAX%:5"),      QStringLiteral("DISCOUNT %:6")};
    return {QStringLiteral("QTY"),    QStringLiteral("DESCRIPTION"), QStringLiteral("RATE"),
            QStringLiteral("AMOUNT"), QStringLiteral("BATCH"),       QStringLiteral("EXPIRY DATE"),
            QStringLiteral("TAX%"),   QStringLiteral("DISCOUNT %")};
}

// Holds GROUP and COMPANY, which the D list does not have. COMPANY needs the maker set up in
// addMasters(), and GROUP the igrp of the item rows.
QStringList columnsS()
{
    return {QStringLiteral("SNO"),         QStringLiteral("GROUP"),       QStringLiteral("ICODE"),
            QStringLiteral("DESCRIPTION"), QStringLiteral("COMPANY"),     QStringLiteral("UNIT"),
            QStringLiteral("BATCH"),       QStringLiteral("EXPIRY DATE"), QStringLiteral("TAX%"),
            QStringLiteral("DISCOUNT %"),  QStringLiteral("QTY"),         QStringLiteral("RATE"),
            QStringLiteral("AMOUNT")};
}

// All cases run inside one test on one database, so each has to undo what the one before it left.
// Failures are reported with EXPECT, so one differing layout does not keep the later cases from
// being compared.
TEST_P(TextBillBranchesTest, EachLayoutPrintsItsColumnsTotalsAndBreaksAsBefore)
{
    // One printed bill. The name is also the key of its golden section and must be unique: a
    // second case of the same name would replace the first in the map that is written. Page, bill
    // and settings hold only what the case sets itself.
    struct Case {
        const char *name;
        TextBillLayout layout;
        const char *tc;
        const char *code; // the layout row's code
        QVariantMap page;
        QStringList columns;
        QVariantMap bill; // over the full bill
        QMap<QString, QString> settings;
    };
    // The fullest D page, with nearly every switch on. The bill has five item rows against 2 in
    // items. Two cases share this page and differ in tax head and settings, so a difference
    // between their sections comes from those and not from the layout row.
    const QVariantMap wideD = {{QStringLiteral("printstyle"), 4},
                               {QStringLiteral("psno"), 1},
                               {QStringLiteral("picode"), 1},
                               {QStringLiteral("punit"), 1},
                               {QStringLiteral("pdis"), 1},
                               {QStringLiteral("showdisamt"), 1},
                               {QStringLiteral("expirydt"), 1},
                               {QStringLiteral("Batchno"), 1},
                               {QStringLiteral("pgroup"), 1},
                               {QStringLiteral("showqty2"), 1},
                               {QStringLiteral("showaddp"), 1},
                               {QStringLiteral("ShowBalQty"), 1},
                               {QStringLiteral("showtaxp"), 1},
                               {QStringLiteral("showqpack"), 1},
                               {QStringLiteral("additional"), 1},
                               {QStringLiteral("showmrppc"), 1},
                               {QStringLiteral("ShowItemEffrate"), 1},
                               {QStringLiteral("showextraqty"), 1},
                               {QStringLiteral("showtotamt"), 1},
                               {QStringLiteral("showtotalas"), QStringLiteral("Gross")},
                               {QStringLiteral("showtransdet"), 1},
                               {QStringLiteral("transtp"), -1},
                               {QStringLiteral("narr"), 1},
                               {QStringLiteral("amtwords"), 1},
                               {QStringLiteral("paddr"), 1},
                               {QStringLiteral("items"), 2},
                               {QStringLiteral("SHOWTOTAL"), 1},
                               {QStringLiteral("PLENGTH"), 60},
                               {QStringLiteral("reptype"), QStringLiteral("S")},
                               {QStringLiteral("invoiceAs"), QStringLiteral("Invoice :")},
                               {QStringLiteral("head1"), QStringLiteral("CITY PHARMACY")},
                               {QStringLiteral("foot1"), QStringLiteral("Thank you")}};
    // Not const like its neighbours, but nothing below changes it. It also serves as the base of
    // hiddenD.
    QVariantMap plainD = {{QStringLiteral("printstyle"), 3},
                          {QStringLiteral("psno"), 1},
                          {QStringLiteral("punit"), 1},
                          {QStringLiteral("pdis"), 1},
                          {QStringLiteral("vline"), 1},
                          {QStringLiteral("reptype"), QStringLiteral("G")},
                          {QStringLiteral("head1"), QStringLiteral("CITY PHARMACY")}};
    // A copy of its own: the inserts below leave plainD as it was for the cases that use it
    // unchanged.
    QVariantMap hiddenD = plainD;
    hiddenD.insert(QStringLiteral("hidert"), 1);
    hiddenD.insert(QStringLiteral("hideamt"), 1);
    hiddenD.insert(QStringLiteral("showratefmt"), 1);
    // Still lists RATE and AMOUNT. In the case that uses hiddenD, the hidert and hideamt switches
    // therefore meet columns that the layout does name.
    const QStringList shortD = {
        QStringLiteral("SNO"),  QStringLiteral("DESCRIPTION"), QStringLiteral("UNIT"),  QStringLiteral("QTY"),
        QStringLiteral("RATE"), QStringLiteral("DISCOUNT %"),  QStringLiteral("AMOUNT")};
    // Switches on the amount after tax. The item rows then stand for 147 x 1.05 = 154.35 instead
    // of 147, which is why the case using this page brings its own ramt.
    const QVariantMap fullC = {{QStringLiteral("showamtaftrtax"), 1},
                               {QStringLiteral("vline"), 1},
                               {QStringLiteral("pdis"), 1},
                               {QStringLiteral("showtaxp"), 1},
                               {QStringLiteral("PreprintStationary"), 1},
                               {QStringLiteral("showgpno"), 1},
                               {QStringLiteral("items"), 2},
                               {QStringLiteral("SHOWTOTAL"), 1},
                               {QStringLiteral("amtwords"), 1},
                               {QStringLiteral("MANLEN"), 1},
                               {QStringLiteral("maxpagewidth"), 48},
                               {QStringLiteral("disableeject"), 1},
                               {QStringLiteral("reptype"), QStringLiteral("S")},
                               {QStringLiteral("PLENGTH"), 30},
                               {QStringLiteral("head1"), QStringLiteral("CITY PHARMACY")},
                               {QStringLiteral("foot1"), QStringLiteral("Get well soon")}};
    // The counterpart of fullC: amounts before discount, items at 10 so that it exceeds the five
    // item rows, and no page width given.
    const QVariantMap grossC = {
        {QStringLiteral("showamtbeforedis"), 1}, {QStringLiteral("CapHeadShow"), 1},
        {QStringLiteral("showratefmt"), 1},      {QStringLiteral("reptype"), QStringLiteral("G")},
        {QStringLiteral("items"), 10},           {QStringLiteral("SHOWTOTAL"), 1},
        {QStringLiteral("chkPreakpage"), 1}};
    // The S pages below, together with the last S case, run through printstyle 1 to 4: this one
    // has 3, grossS 2, wideS 4, and the case without a tax head 1. The S refund case gives none at
    // all.
    const QVariantMap fullS = {{QStringLiteral("printstyle"), 3},
                               {QStringLiteral("vline"), 1},
                               {QStringLiteral("psno"), 1},
                               {QStringLiteral("picode"), 1},
                               {QStringLiteral("punit"), 1},
                               {QStringLiteral("batchno"), 1},
                               {QStringLiteral("expirydt"), 1},
                               {QStringLiteral("showtaxp"), 1},
                               {QStringLiteral("printCompany"), 1},
                               {QStringLiteral("pgroup"), 1},
                               {QStringLiteral("pdis"), 1},
                               {QStringLiteral("religion"), 1},
                               {QStringLiteral("addr"), 1},
                               {QStringLiteral("repfooter"), 1},
                               {QStringLiteral("reqTAxinclusive"), 1},
                               {QStringLiteral("items"), 2},
                               {QStringLiteral("SHOWTOTAL"), 1},
                               {QStringLiteral("xitems"), 1},
                               {QStringLiteral("PLENGTH"), 50},
                               {QStringLiteral("amtwords"), 1},
                               {QStringLiteral("reptype"), QStringLiteral("S")},
                               {QStringLiteral("invoiceAs"), QStringLiteral("Bill No.")},
                               {QStringLiteral("head1"), QStringLiteral("CITY PHARMACY")},
                               {QStringLiteral("foot1"), QStringLiteral("Thank you")}};
    // Before discount the first item row stands for 50 rather than 45. Page width is 70 here and
    // 140 in wideS, so a narrow and a wide page are both covered.
    const QVariantMap grossS = {{QStringLiteral("printstyle"), 2},
                                {QStringLiteral("showamtbeforedis"), 1},
                                {QStringLiteral("showgpno"), 1},
                                {QStringLiteral("showratefmt"), 1},
                                {QStringLiteral("maxpagewidth"), 70},
                                {QStringLiteral("PreprintStationary"), 1},
                                {QStringLiteral("reptype"), QStringLiteral("G")}};
    const QVariantMap wideS = {{QStringLiteral("printstyle"), 4},
                               {QStringLiteral("maxpagewidth"), 140},
                               {QStringLiteral("CapHeadShow"), 1},
                               {QStringLiteral("showamtaftrtax"), 1},
                               {QStringLiteral("picode"), 1}};
    // The smallest column list, shared by C and S cases, whose pages set few switches or none.
    const QStringList fourCols = {QStringLiteral("QTY"), QStringLiteral("DESCRIPTION"),
                                  QStringLiteral("RATE"), QStringLiteral("AMOUNT")};
    // Each settings map is applied over a common starting state. A code used in one of these maps
    // must also be in the list that is put back at the start of each case, or its value carries
    // over into the cases that follow.
    const QMap<QString, QString> vat = {{QStringLiteral("syvatenable"), QStringLiteral("Y")},
                                        {QStringLiteral("syshdtime"), QStringLiteral("Y")},
                                        {QStringLiteral("syimaddfl1"), QStringLiteral("Extra")}};
    const QMap<QString, QString> payMode = {{QStringLiteral("syispaymd"), QStringLiteral("Y")},
                                            {QStringLiteral("SYPAYABLEAT"), QStringLiteral("Kochi")}};
    // Pay mode is on here too, so cases with this map differ from those with payMode by the two
    // room settings and by having no SYPAYABLEAT text.
    const QMap<QString, QString> ipdRoom = {{QStringLiteral("syISIPD"), QStringLiteral("Y")},
                                            {QStringLiteral("sysrshowroom"), QStringLiteral("Y")},
                                            {QStringLiteral("syispaymd"), QStringLiteral("Y")}};
    // The mismatch case raises BILLGROSSAMT to 170, which no longer agrees with the 152 of the
    // item rows, and keeps the bill consistent in itself: 170 - 5 + 9 = 174 in ramt. An empty
    // value, as for taxhead, clears a field of the common bill. The order of the cases does not
    // matter to the golden file, whose sections are found by name.
    const QList<Case> cases = {
        {"D every column", TextBillLayout::D, "SA", "01", wideD, allColumnsD(), {}, vat},
        {"D every column, no vat, pay mode",
         TextBillLayout::D,
         "SA",
         "01",
         wideD,
         allColumnsD(),
         {{QStringLiteral("taxhead"), QStringLiteral("CT2")}, {QStringLiteral("IsrunningBill"), 1}},
         payMode},
        {"D hidden rate and amount, sale return",
         TextBillLayout::D,
         "SR",
         "SR",
         hiddenD,
         shortD,
         {{QStringLiteral("taxhead"), QStringLiteral("XT")},
          {QStringLiteral("STAXAMT"), 0},
          {QStringLiteral("Form"), QStringLiteral("C")}},
         vat},
        {"D cash discount offer",
         TextBillLayout::D,
         "SA",
         "01",
         plainD,
         shortD,
         {{QStringLiteral("discper"), 2},
          {QStringLiteral("discperiod"), 7},
          {QStringLiteral("STAXAMT"), 0},
          {QStringLiteral("Form"), QStringLiteral("F")}},
         payMode},
        {"D cash memo",
         TextBillLayout::D,
         "SA",
         "01",
         plainD,
         shortD,
         {{QStringLiteral("taxhead"), QString()}},
         {}},
        {"D purchase return", TextBillLayout::D, "PR", "PR", plainD, shortD, {}, {}},
        {"D other bill kind",
         TextBillLayout::D,
         "SA",
         "01",
         plainD,
         shortD,
         {{QStringLiteral("billtype"), QStringLiteral("O")}},
         payMode},
        {"C after tax, set widths",
         TextBillLayout::C,
         "SA",
         "01",
         fullC,
         columnsC(true),
         {{QStringLiteral("ramt"), 159.35}},
         vat},
        {"C before discount", TextBillLayout::C, "SA", "01", grossC, columnsC(false), {}, ipdRoom},
        {"C before discount mismatch",
         TextBillLayout::C,
         "SA",
         "01",
         grossC,
         columnsC(false),
         {{QStringLiteral("BILLGROSSAMT"), 170}, {QStringLiteral("ramt"), 174}},
         {}},
        {"C refund in pay mode",
         TextBillLayout::C,
         "ST",
         "SF",
         {},
         fourCols,
         {{QStringLiteral("billtype"), QStringLiteral("R")},
          {QStringLiteral("ramt"), 157},
          {QStringLiteral("consname"), QStringLiteral("Dr Typed")},
          {QStringLiteral("IsrunningBill"), 1}},
         payMode},
        {"C purchase",
         TextBillLayout::C,
         "PU",
         "PU",
         {{QStringLiteral("showamtaftrtax"), 1}},
         fourCols,
         {{QStringLiteral("ramt"), 157}, {QStringLiteral("panelcode"), QString()}},
         {}},
        {"S every column", TextBillLayout::S, "SA", "01", fullS, columnsS(), {}, ipdRoom},
        {"S before discount",
         TextBillLayout::S,
         "SA",
         "01",
         grossS,
         columnsS(),
         {{QStringLiteral("STAXAMT"), 0}, {QStringLiteral("Form"), QStringLiteral("C")}},
         vat},
        {"S purchase, wide",
         TextBillLayout::S,
         "PU",
         "PU",
         wideS,
         columnsS(),
         {{QStringLiteral("STAXAMT"), 0}, {QStringLiteral("Form"), QStringLiteral("C")}},
         {}},
        {"S refund in pay mode",
         TextBillLayout::S,
         "ST",
         "SF",
         {{QStringLiteral("PreprintStationary"), 1}, {QStringLiteral("religion"), 1}},
         fourCols,
         {{QStringLiteral("agnsbill"), QStringLiteral("S-12")},
          {QStringLiteral("IsrunningBill"), 1},
          {QStringLiteral("gname"), QString()},
          {QStringLiteral("taxhead"), QString()},
          {QStringLiteral("roomno"), QString()},
          {QStringLiteral("partpaymentamount"), 0}},
         ipdRoom},
        {"S without tax head",
         TextBillLayout::S,
         "SA",
         "01",
         {{QStringLiteral("printstyle"), 1}},
         fourCols,
         {{QStringLiteral("taxhead"), QString()}, {QStringLiteral("billtype"), QStringLiteral("R")}},
         payMode},
    };
    // Asks only whether the variable is set, not what it holds, so a value of 0 also selects
    // update mode. In that mode nothing is compared, and a passing run says nothing about the
    // printed text.
    const bool update = qEnvironmentVariableIsSet("DRAV_UPDATE_GOLDEN");
    // The directory macro has to expand to a string literal, as it is joined with the file name at
    // compile time. The path does not depend on the test parameter.
    const QString path = QStringLiteral(DRAV_BILLTEXT_GOLDEN_DIR "/branches.txt");
    const QMap<QString, QString> golden = readGolden(path);
    QMap<QString, QString> written;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses bill number B7 and the same master codes, so rows left from the case
        // before would mix with the new ones. A table that a helper here starts to fill has to be
        // added to this list.
        for (const char *table : {"pageset", "billpos", "bill", "billtr", "billhd", "billhdma", "billhduse",
                                  "client", "STAX", "CONSMAST", "panel", "DravMakeMaster", "item"})
            plantStock([&] { conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))); });
        // Takes back what an earlier case switched on. Without this, the mismatch case, which has
        // no settings of its own, would run with the room settings of the case before it.
        for (const char *code : {"syispaymd", "syvatenable", "syshdtime", "syimaddfl1", "SYPAYABLEAT",
                                 "syISIPD", "sysrshowroom"})
            setTun(QString::fromLatin1(code), QStringLiteral("N"));
        // These two hold text rather than a Y or N, so they are blanked after the loop has set
        // them to N. The settings of the case come last, since they must win over both steps.
        setTun(QStringLiteral("syimaddfl1"), QString());
        setTun(QStringLiteral("SYPAYABLEAT"), QString());
        for (auto it = c.settings.cbegin(); it != c.settings.cend(); ++it)
            setTun(it.key(), it.value());
        addMasters();
        addLayout(QString::fromLatin1(c.code), c.page, c.columns);
        const QString tc = QString::fromLatin1(c.tc);
        QVariantMap bill = fullBill();
        // Lays the case over the full bill. A value whose text is empty becomes an invalid
        // QVariant, so the field is emptied rather than left at its common value. A number 0 has
        // the text "0" and stays a number, as with STAXAMT.
        for (auto it = c.bill.cbegin(); it != c.bill.cend(); ++it)
            bill.insert(it.key(), it.value().toString().isEmpty() ? QVariant() : it.value());
        // Bill, item rows and heads must be given the same number and tc, as these are what tie
        // the rows together.
        addBill(QStringLiteral("B7"), tc, bill);
        addItems(QStringLiteral("B7"), tc);
        addHeads(QStringLiteral("B7"), tc);
        const TextBillResult r = render(c.layout, QStringLiteral("B7"), tc);
        // The figures come first because the visible lines alone would not show a change in stop
        // reason, layout code, page length, form feed or trailing blank lines. Stop and feed are
        // written as numbers, so renumbering the stop values changes the golden text even when the
        // print is the same.
        const QString text =
            QStringLiteral("stop %1 code %2 message %3\npages %4 length %5 feed %6 tail %7\n")
                .arg(int(r.stop))
                .arg(r.layoutCode, r.message)
                .arg(r.bill.pages)
                .arg(r.bill.pageLength)
                .arg(int(r.bill.formFeedAtEnd))
                .arg(r.bill.tailBlankLines) +
            visible(r.bill).join(QLatin1Char('\n')) + QLatin1Char('\n');
        written.insert(QString::fromLatin1(c.name), text);
        // A case missing from the golden file yields an empty string here and fails, since the
        // text starts with its "stop" line. A new case therefore needs one update run before it
        // can pass.
        if (!update) {
            EXPECT_EQ(golden.value(QString::fromLatin1(c.name)).toStdString(), text.toStdString());
        }
    }
    // Written once after the loop with the sections of all cases, so the map holds no section for
    // a case that has been taken out of the list.
    if (update) writeGolden(path, written);
}

// The section names carry no database kind, so every kind the test runs on is held to the same
// text. In update mode each kind writes to the same path.
DRAV_DB_TEST_KINDS(TextBillBranchesTest);

} // namespace
} // namespace drav::test
