/*
 * Supplies fixed tables of setting records as plain text and does no database work itself.
 * Registration splits each record at the backticks and inserts a row for a code that systun lacks,
 * while the typed readers fall back on the same third field when the cache holds no value, so one
 * edit here moves both. Rows already stored are left alone, so a changed default reaches only
 * databases that have not yet registered the code. When a code is named twice, the first record
 * met decides both its row and its default, which makes the order matter.
 */
#include "core/settings/TunCatalogue.h"

// Registration records of the sale side: sale bills, sale returns and currency,
// each code`description`default`type`position[`remarks]; blanks inside them are stored as written.
namespace drav {

// The list is built on the first call and kept until the program ends, so a caller may hold its
// address, as registerSettings does while it gathers the catalogue's lists. Returning a list by
// value would leave such pointers dangling. Registration treats a list as one unit: if an insert
// fails, the rows just added from that list are rolled back with it.
const QStringList &addSaleTunVarsRecords()
{
    // Only the backtick separates fields, so the tildes in syisprnbill stay inside its
    // description; the rest gives value N, type C and position 5, and remarks becomes 5 too
    // because there is no sixth field. Two backticks together give an empty default, as for
    // syzudatnm, whereas the blank between them in syiscodefl2 gives a default of one space, which
    // differs from empty unless the reader trims it.
    static const QStringList records = {
        QStringLiteral("syispaymd`Ask Payment Mode In Bill`Y`N`5"),
        QStringLiteral("syispaylc`Ledger account for CASH`CASH`N`5"),
        QStringLiteral("syzudatnm`ZU Database name``N`5"),
        QStringLiteral("syisbarcode`Require item bar code`N`N`5"),
        QStringLiteral("syiscodereq`Require item code`Y`N`5"),
        QStringLiteral("syisdiscper`Discount % required`N`N`5"),
        QStringLiteral("syisdprnd`Value atr disc(R)ndoff (D)iscard (N)ornd,`N`N`5"),
        QStringLiteral("syisdiscamt`Discount in amt required`N`N`5"),
        QStringLiteral("syisbunit`Sale Bill Units After Zero`2`2`5"),
        QStringLiteral("syisipd`Link with ZU IPD `N`C`1"),
        QStringLiteral("syisbilltype`Sale bill type`S`2`5"),
        QStringLiteral("syisrgamt`Round off Gross Amt`N`2`5"),
        QStringLiteral("syisrnamt`Round off Net AMt`N`2`5"),
        QStringLiteral("syisgrpwise`Item sale Group wise`N`2`5"),
        QStringLiteral("syispbillno`Req Purc Billno`N`C`5"),
        QStringLiteral("syisqtbal`Check Quantity Balance in Sale`Y`C`5"),
        QStringLiteral("syisprnbill`Bill Formats~2~4~Excise~7~Other`N`C`5"),
        QStringLiteral("syisdiffvc`Req Diff vouuchers in Sale`Y`C`5"),
        QStringLiteral("syisstaxreq`Require Sale Tax Details`Y`C`5"),
        QStringLiteral("syislall`All ledger Sale`N`C`5"),
        QStringLiteral("syisrndst`Round Off SaleTAx`N`C`5"),
        QStringLiteral("syisswqtyp`Show Balance Qty in Purchase Bill`N`C`5"),
        QStringLiteral("syislnitpb`Link Sale items with Purchase Bill`N`C`5"),
        QStringLiteral("syiscodefl1`Show Batchno as ` `C`5"),
        QStringLiteral("syiscodefl2`Additional Fields to show in Sale(2)` `C`5"),
        QStringLiteral("syiscodefl3`Additional Fields to show in Sale(3)` `C`5"),
        QStringLiteral("syisaddpc`Add percentage in Sale`N`C`5"),
        QStringLiteral("syisexpirydt`Show Expiry Date in Bill`Y`C`5"),
        QStringLiteral("syisexpdt`Require Expiry Date`N`C`1"),
        QStringLiteral("sysbatvalid`Require validation on batch`N`C`1"),
        QStringLiteral("SYSBLANKEX`Allow blank expiry date`N`C``"),
        QStringLiteral("syisdclient`Default client``C`1"),
        QStringLiteral("syisdsac`Default Sale A/c``C`1"),
        QStringLiteral("syisdconsul`Default consultant``C`1"),
        QStringLiteral("syisdroomno`Default Room No.``C`1"),
        QStringLiteral("syisRoomCap`Room No``C`1"),
        QStringLiteral("syisstaxcat`Default Sales tax category``C`1"),
        QStringLiteral("syiscredita`Default Sales Credit Acct.`C`1"),
        QStringLiteral("syisDRAVBAT`Allow auto batch selection`Y`C`1"),
        QStringLiteral("syisDRAVtax`Allow taxp per item`Y`C`1"),
        QStringLiteral("syisalchcr`Allow Change Cash/Credit`N`C`1"),
        QStringLiteral("syisdisuser`Allow Change discount percent by user`N`C`1"),
        QStringLiteral("syissldipan`Allow Sale discount only for Panel`N`C`1"),
        QStringLiteral("syisdfzupan`Default Panel for Hospital` `C`1"),
        QStringLiteral("syzucashent`Save Entries in IPD Bill for Cash Patients`Y`C`1"),
        QStringLiteral("syzucrdtent`Save Entries in IPD Bill for Credit Patients`Y`C`1"),
        QStringLiteral("syisrqfcrtp`Require Default Focus on Rate/Pack /MRP`N`C`1"),
        QStringLiteral("syisrqfcdis`Require Default Focus on Discount%`Y`C`1"),
        QStringLiteral("syisautupma`Auto update Master for Sale Rate/MRP/Packing`N`C`1"),
        QStringLiteral("syisindent`Require Indent No in Sale`N`C`1"),
        QStringLiteral("syislinkord`Link Sale and Sale Order`N`C`5"),
        QStringLiteral("syistaxmast`In Sale/Purchase pick Tax percentage from Master`Y`C`5"),
        QStringLiteral("syisdateall`Allow to change the date in balance payment`N`C`5"),
        QStringLiteral("syshdtime`Show Time in Bill Print`Y`C`5"),
        QStringLiteral("syseditdate`Allows To Change the Date`N`C`5"),
        QStringLiteral("syrndzuitem`Round off against each medicine in ZU`N`C`5"),
        QStringLiteral("sysalbshwop`Show OPD Patients while billing `N`C`5"),
        QStringLiteral("sysalshwBal`Show Patient Balance while billing `N`C`5"),
        QStringLiteral("sywrnrrlvl`Warn for reorder level  `N`C`5"),
        QStringLiteral("sysafcsregn`Default Focus after add new Bill to Regn No`N`C`5"),
        QStringLiteral("syismfgdate`Ask Manufacturing Date `N`C`1"),
        QStringLiteral("syisMRP`Show MRP in Sales`Y`C`1"),
        QStringLiteral("syisPack`Show Packing in Sales`Y`C`1"),
        QStringLiteral("syisCOMP`Show Manufacturer in Sales`N`C`1"),
        QStringLiteral("syisGroup`Show Group in Sales`N`C`1"),
        QStringLiteral("syUseMYExp`Use Month & Year in Expiry Date`Y`C`1"),
        QStringLiteral("syisPatTyp`Show Patient Type`N`C`1"),
        QStringLiteral("sysnegqtya`About Negative Qty Allows`N`C`1"),
        QStringLiteral("sysmultsel`Allow Multiple Selection In sale`N`C`1"),
        QStringLiteral("syslifodate`LIFO Based Selection`N`C`1"),
        QStringLiteral("sysrectype`Receipt Printing Style`W`C`1"),
        QStringLiteral("syspayallw`Bill By Bill Payment `N`C`1"),
        QStringLiteral("syspartpay`Show Partial Payment in Sale`N`C`1"),
        QStringLiteral("linorvikal`Cash Sale Link To Orvik`N`C`1"),
        QStringLiteral("syvkdebleg`Orvik Debit Ledger Code``C`1"),
        QStringLiteral("syvkcreleg`Revezi Credit Ledger Code``C`1"),
        QStringLiteral("sysdeEcomy`Default Company Name``C`1"),
        QStringLiteral("GenItemman`Generic Code Manadatory in Item Master`N`c`1"),
        QStringLiteral("sysGenRptS`Generate Receipt For Cash Sale`N`C`1"),
        QStringLiteral("syshwblsl`Show Balance in Sale`N`C`1"),
        QStringLiteral("synwstsrch`New Style for Search in Sale`N`C`1"),
        QStringLiteral("syascddet`Ask for Credit Card Details with Sale`N`C`1"),
        QStringLiteral("sysCrBlNew`Use New Credit Bill`N`C`1"),
        QStringLiteral("sysReqTime`Require Time On Sale Report`Y`C`1"),
        QStringLiteral("syssmnib`Show Mobile No In Sale Bill`N`C`1"),
        QStringLiteral("sysspaib`Show Patient Address In Sale Bill`N`C`1"),
    };
    return records;
}

// Renaming a code here amounts to adding a new one: the next registration finds the new name
// missing and inserts it with its default, while the old row keeps the shop's chosen value under
// the old name. A change of case alone does not count as a new code.
const QStringList &addSrTunVarsRecords()
{
    // When the cache holds no value, settingOn takes the third field: sysronsamed reads as on
    // because its Y passes isYes, and the other two read as off because theirs is N. The type
    // after it, N or C, plays no part in that.
    static const QStringList records = {
        QStringLiteral("sysronsamed`Allow only sold medicines to be returned`Y`N`5"),
        QStringLiteral("sysrbqtyinb`Show Billed Qty in Sale Return`N`N`5"),
        QStringLiteral("sysrusesbsr`Use Sale Bill Series in Sale Return`N`C`5"),
    };
    return records;
}

// Rollback goes list by list, so moving a record between this list and the one above changes which
// new rows are lost together when an insert fails.
const QStringList &addSrTunVars2Records()
{
    // The code identifies a setting, not its description: sysrcodereq here and syiscodereq in the
    // sale list are both described as Require item code, yet each has its own row and value. Some
    // defaults are not flags; the S of sysrbilltype would read as off through settingOn, so such
    // codes need settingText.
    static const QStringList records = {
        QStringLiteral("sysrcodereq`Require item code`Y`N`5"),
        QStringLiteral("sysrdescr`Description ediatble`N`N`5"),
        QStringLiteral("sysrdiscper`Discount % required`N`N`5"),
        QStringLiteral("sysrdprnd`Value atr disc(R)ndoff (D)iscard (N)ornd,`N`N`5"),
        QStringLiteral("sysrdiscamt`Discount in amt required`N`N`5"),
        QStringLiteral("sysraddflim1`Flds in sale Ret(1)Itemmaster(fieldname|caption)` `C`5"),
        QStringLiteral("sysraddflim2`Fds in sale Ret(2) temmaster` `C`5"),
        QStringLiteral("sysrlockdate`Lock Date in sale Ret before` `C`5"),
        QStringLiteral("sysrbilltype`sale Ret bill type`S`2`5"),
        QStringLiteral("sysrrgamt`Round off Gross Amt`N`2`5"),
        QStringLiteral("sysrrnamt`Round off Net AMt`N`2`5"),
        QStringLiteral("sysrgrpwise`Item sale Ret Group wise`N`2`5"),
        QStringLiteral("sysrmulsel`Multiple items select in sale return`N`C`5"),
        QStringLiteral("sysraddpc`Add percentage in Sale REturn`N`C`5"),
        QStringLiteral("sysrdef`Default Sale Return Account`SALERETU`C`0"),
        QStringLiteral("sysrDRAVtax`Allow taxp per item in Sale Return`N`C`1"),
        QStringLiteral("sysrDRAVcr`Allow credit note against Sale Return`N`C`1"),
        QStringLiteral("sysrDRAVdpt`Dept name for credit note in ZU``C`20"),
        QStringLiteral("sysrDRAVusr`User name for credit note in ZU``C`20"),
        QStringLiteral("sysrShowtax`Show Tax% Column On the Form`Y`N`5"),
        QStringLiteral("sysrShowroom`Show Room No. Textn On Form`Y`N`5"),
    };
    return records;
}

// Records of four and five fields are mixed here, and the field count decides what each part
// means. Text appended to a four-field record as a fifth field becomes its position, not its
// remarks; a separate remark needs all six fields written out.
const QStringList &addCurrTunVarsRecords()
{
    // In sycurrcomm the value is Y and the fourth field, 10, serves as type, position and remarks
    // alike. In sycurrcent the value is Paise, the type is C, and 11 serves as position and
    // remarks.
    static const QStringList records = {
        QStringLiteral("sycurrcomm`Comma Style in Lakhs`Y`10"),
        QStringLiteral("sysweekoff`Week Off`Sunday`10"),
        QStringLiteral("sycurrsymb`Enter Currency symbol to be used`Rs.`10"),
        QStringLiteral("sycurrcent`Enter Currency Cent symbol`Paise`C`11"),
        QStringLiteral("sycurrsname`Enter Currency Name to be used`Rupees`10"),
    };
    return records;
}

} // namespace drav
