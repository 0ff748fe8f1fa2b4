/*
 * Supplies four of the catalogue's lists as plain texts and leaves their splitting to the caller.
 * The functions build their list on the first call and hand out the same one afterwards.
 * tunCatalogue reaches them by pointer and places them in the order purchases, ledgers, purchase
 * returns, vouchers, with other lists in between. The code at the head of a record is what readers
 * look a setting up by, so renaming one means changing its readers as well.
 */
#include "core/settings/TunCatalogue.h"

// Registration records of purchases, ledgers, purchase returns and vouchers,
// each code`description`default`type`position[`remarks]; blanks inside them are stored as written.
namespace drav {

// Purchase settings. In "syipcodereq`Require item code`Y`N`5" the default is Y, the type N and the
// position 5: the N is not a second default. The type field also takes 2 or C in this list, so a
// flag can't be told by its type letter alone.
const QStringList &addPurTunVarsRecords()
{
    // Only the backtick divides fields. The comma that ends the description of syipdprnd and the
    // brackets in it are part of the text. The codes syipcodefl1 to syipcodefl3 have a single
    // blank as default; its two backticks must stay, or the C after it would move into the
    // default's place and 5 into the type's.
    static const QStringList records = {
        QStringLiteral("syipcodereq`Require item code`Y`N`5"),
        QStringLiteral("syipdescr`Description ediatble`N`N`5"),
        QStringLiteral("syipdiscper`Discount % required`N`N`5"),
        QStringLiteral("syipdprnd`Value atr disc(R)ndoff (D)iscard (N)ornd,`N`N`5"),
        QStringLiteral("syipdiscamt`Discount in amt required`N`N`5"),
        QStringLiteral("syipchsrate`Discount % column after the group in Purchase`N`N`5"),
        QStringLiteral("syipbilltype`Purchase bill type`S`2`5"),
        QStringLiteral("syiprgamt`Round off Gross Amt`N`2`5"),
        QStringLiteral("syiprnamt`Round off Net AMt`N`2`5"),
        QStringLiteral("syipgrpwise`Item purchase Group wise`N`2`5"),
        QStringLiteral("syipptype`Require Party Type in Purchase`N`2`5"),
        QStringLiteral("syipstaxreq`Require Sale Tax Details`Y`C`5"),
        QStringLiteral("syiplall`All ledger in Purchase`N`C`5"),
        QStringLiteral("syippurcdate`Require Purchase Date`N`C`6"),
        QStringLiteral("syipheading`Require RG23 Heading `N`C`6"),
        QStringLiteral("syipmulsel`Multiple items select in purchase`N`C`5"),
        QStringLiteral("syipcodefl1`Additional Fields to show in Purc(1)` `C`5"),
        QStringLiteral("syipcodefl2`Additional Fields to show in Purc(2)` `C`5"),
        QStringLiteral("syipcodefl3`Additional Fields to show in Purc(3)` `C`5"),
        QStringLiteral("syipaddpc`Add percentage in Purchase`N`C`5"),
        QStringLiteral("syipstpdate`Item stock on Purchase Date`N`C`5"),
        QStringLiteral("syipDRAVtax`Allow taxp per item in Purchase`N`C`1"),
        QStringLiteral("syippackwis`Item Purchase based on Packets`N`C`1"),
        QStringLiteral("syipkwis`Item Purchase based on Packets`N`C`1"),
        QStringLiteral("syipeditamt`Edit item wise Amount in Purchase/Return`N`C`1"),
        QStringLiteral("syipamaftax`Show Amount After Tax in Purchase`N`C`1"),
        QStringLiteral("syipshwexcs`Show Excise Rate per Item in Purchase`N`C`1"),
        QStringLiteral("syipfrmamt`USe formula for Purchase Rate as Rate-Excise`N`C`1"),
        QStringLiteral("syipublfmt`Purchase Bill Format`D`C`1"),
        QStringLiteral("syismfgdate`Show Manufacturing Date in Purchase`N`C`1"),
        QStringLiteral("syslapurat`Change Sale Rate in Item Master based on Last Purchase`N`C`1"),
        QStringLiteral("sysPurrate`Change Purchase Rate in Item Master based on Last Purchase`N`C`1"),
    };
    // A reference to the static list, valid for the rest of the run, so callers may keep it
    // without copying.
    return records;
}

// Ledger settings, including the page texts sylmft1 to sylmft8 and sylmhd1 to sylmhd8, which
// default to one blank. The code sylmadjst is also named in documentSettingCodes, which has it
// read again for a new document, so a new spelling here has to be carried over there.
const QStringList &addLedTunVarsRecords()
{
    // Blanks count as part of a field. The record of sylmsbill splits into the description "Show
    // Sale Bill As " with its end blank, the default "Invoice No", the type N and the position "8
    // " with two blanks, so code that reads the position as a number has to allow for them. The
    // defaults of sylmfnyrst and sylmfnyret are fixed texts, 01/Apr/2004 and 31/Mar/2005, not
    // worked out from today's date. Codes such as Sylmshchq and Slmitmgpnm begin with a capital;
    // the settings store finds them in any case.
    static const QStringList records = {
        QStringLiteral("sylmcst`Require Sale Tax in Ledger `Y`N`1"),
        QStringLiteral("sylmbal`Require opening balance in Ledger`Y`N`2"),
        QStringLiteral("sylmexcise`Require Excise Details`N`N`3"),
        QStringLiteral("sylmprnarr2`Print cntr Narration in ledger`Y`N`5"),
        QStringLiteral("sylmadjst`Bill wise adjustment`N`N`6"),
        QStringLiteral("sylmaskbljv`Ask Billnumber in Journal Voucher Entry`N`N`7"),
        QStringLiteral("sylmsbill`Show Sale Bill As `Invoice No`N`8  "),
        QStringLiteral("sylmaskconb`Ask for Consignement Bill `N`N`9  "),
        QStringLiteral("sylmlockdtb`Dont allow entry Before date` `N`10  "),
        QStringLiteral("sylmlockdta`Dont allow entry After date` `N`11  "),
        QStringLiteral("sylmaskchp`Ask for cheque printing after Bank Payment`N`N`12  "),
        QStringLiteral("sylmprinty`Ledger print type (1)normal  (2) no run bal`1`N`13  "),
        QStringLiteral("sylmcrvch`Ask to create sale/purc voucher`N`N`14  "),
        QStringLiteral("Sylmshchq`Show cheque No. in Ledger for Bank Receipt`Y`C`14 "),
        QStringLiteral("sylmfnyrst`Financial year start date`01/Apr/2004`N`11  "),
        QStringLiteral("sylmfnyret`Financial year end date`31/Mar/2005`N`11  "),
        QStringLiteral("sylmnarr`Show narration in ledger`N`C`1"),
        QStringLiteral("sylmft1`Ledger Footer 1 ` `C`15  "),
        QStringLiteral("sylmft2`Ledger Footer 2 ` `C`15  "),
        QStringLiteral("sylmft3`Ledger Footer 3 ` `C`15  "),
        QStringLiteral("sylmft4`Ledger Footer 4 ` `C`15  "),
        QStringLiteral("sylmft5`Ledger Footer 5 ` `C`15  "),
        QStringLiteral("sylmft6`Ledger Footer 6 ` `C`15  "),
        QStringLiteral("sylmft7`Ledger Footer 7 ` `C`15  "),
        QStringLiteral("sylmft8`Ledger Footer 8 ` `C`15  "),
        QStringLiteral("sylmhd1`Ledger Header 1 ` `C`16  "),
        QStringLiteral("sylmhd2`Ledger Header 2 ` `C`16  "),
        QStringLiteral("sylmhd3`Ledger Header 3 ` `C`16  "),
        QStringLiteral("sylmhd4`Ledger Header 4 ` `C`16  "),
        QStringLiteral("sylmhd5`Ledger Header 5 ` `C`16  "),
        QStringLiteral("sylmhd6`Ledger Header 6 ` `C`16  "),
        QStringLiteral("sylmhd7`Ledger Header 7 ` `C`16  "),
        QStringLiteral("sylmhd8`Ledger Header 8 ` `C`16  "),
        QStringLiteral("sylmwmain`Watch ledger accounts in main window `Y`C`16  "),
        QStringLiteral("sylmaskcatg`Ask for category in Ledger `N`C`16  "),
        QStringLiteral("sylmsubparty`Ask for Sub Party in the Bill`N`C`16  "),
        QStringLiteral("sylmpustax`Sale tax ledger a/c for Purchase` `C`16  "),
        QStringLiteral("sylmpuex`ExciSe ledger a/c ` `C`16  "),
        QStringLiteral("sylmpucs`Cess ledger a/c ` `C`16  "),
        QStringLiteral("sylmtrans`Require Transport and Pvt Mark in ledger`N`C`0"),
        QStringLiteral("sylmshspac`Show Sale/Purchase Account`N`C`0"),
        QStringLiteral("sylmrg23un`Show Balance Qty in RG23 in units` `C`0"),
        QStringLiteral("sylmcaphead`Ledger Printing Header`Ledger Account of`C`0"),
        QStringLiteral("syrg23top`Top Margin for RG23`100`N`5"),
        QStringLiteral("syrg23lft`Left Margin for RG23`100`N`5"),
        QStringLiteral("sylmareart`Apply Area Wise Rates`N`C`5"),
        QStringLiteral("sylmprbal`Print Balance`Y`N`4"),
        QStringLiteral("sylmpralldt`Print All Details`N`N`4"),
        QStringLiteral("sylmprsale`Print Sale Details`N`N`4"),
        QStringLiteral("sylmpchqdet`Print Cheque Details with Ledger`Y`C`10"),
        QStringLiteral("sylmclosing`Ask for Ledger wise Closing Date`N`C`10"),
        QStringLiteral("Slmitmgpnm`Print Item Group Name`N`N`3"),
        QStringLiteral("Slmtrnsprt`Print Transporter Details`N`N`3"),
        QStringLiteral("Slmamtpitm`Print Amount per Item`N`N`3"),
        QStringLiteral("sylmspcvd`Ledger for Spl CVD Tax in Sale`SPLCVD`C`10"),
        QStringLiteral("sylmduedt`Ask for Due Date while Sale/Purchase`N`C`10"),
        QStringLiteral("sylmvwbno`Show Ledger in order of Billno`N`C`10"),
        QStringLiteral("isitemsdisc`Show Item wise Discount `N`C`10"),
        QStringLiteral("isitdiscPer`Show Item wise Discount Percentage `N`C`10"),
    };
    // The list keeps the order written above, which is not the order of the positions: sylmfnyrst
    // with 11 comes after Sylmshchq with 14, and positions repeat. Neither can be worked out from
    // the other.
    return records;
}

// Purchase return settings, many of them twins of a purchase setting under their own code:
// syprrgamt beside syiprgamt, syprmulsel beside syipmulsel. The two are separate settings, so a
// change to one record does not carry over to the other.
const QStringList &addPrTunVarsRecords()
{
    // The bar in the description of sypraddflim1, "(fieldname|caption)", shows the form of the
    // value and divides nothing; that record still has five fields. The default of syprdef is the
    // text PURCRETU, the account its description speaks of.
    static const QStringList records = {
        QStringLiteral("syprcodereq`Require item code`Y`N`5"),
        QStringLiteral("syprdescr`Description ediatble`N`N`5"),
        QStringLiteral("syprdiscper`Discount % required`N`N`5"),
        QStringLiteral("syprdprnd`Value atr disc(R)ndoff (D)iscard (N)ornd,`N`N`5"),
        QStringLiteral("syprdiscamt`Discount in amt required`N`N`5"),
        QStringLiteral("sypraddflim1`Flds in purcretu(1)Itemmaster(fieldname|caption)` `C`5"),
        QStringLiteral("sypraddflim2`Fds in purcretu(2) temmaster` `C`5"),
        QStringLiteral("syprlockdate`Lock Date in purcretu before` `C`5"),
        QStringLiteral("syprbilltype`purcretu bill type`S`2`5"),
        QStringLiteral("syprrgamt`Round off Gross Amt`N`2`5"),
        QStringLiteral("syprrnamt`Round off Net AMt`N`2`5"),
        QStringLiteral("syprgrpwise`purcretu Group wise`N`2`5"),
        QStringLiteral("syprmulsel`Multiple items select in purc return`N`C`5"),
        QStringLiteral("sypraddpc`Add percentage in Purchase Return`N`C`5"),
        QStringLiteral("syprdef`Default Purchase Return Account`PURCRETU`C`0"),
        QStringLiteral("syprDRAVtax`Allow taxp per item in Purchase Return`N`C`1"),
    };
    return records;
}

// Voucher settings. Item-wise narration (syvpinarr) and the daily reset of the voucher number
// (syvpreset) default to Y, the others to N.
const QStringList &addVchTunVarsRecords()
{
    // The optional sixth field, the remarks, is left out throughout this list, so a reader finds
    // four backticks in a record and has to accept the position as the last field.
    static const QStringList records = {
        QStringLiteral("syvpinarr`Item Wise Narration reqd. in Vouchers`Y`C`5"),
        QStringLiteral("syvpgetnarr`Get auto Narration`N`C`5"),
        QStringLiteral("syvpreset`Daily reset voucher no`Y`C`5"),
        QStringLiteral("syvprcptprin`Ask for printing receipts`N`C`5"),
        QStringLiteral("syvpprinvch`Ask for printing Vouchers`N`C`5"),
        QStringLiteral("syvprefno`Ask for Refrence No. in Vouchers `N`C`5"),
        QStringLiteral("syvpseprec`Seprate ReceiptNo for BANK/CASH`N`C`5"),
    };
    return records;
}

} // namespace drav
