/*
 * Supplies three more catalogue lists in the same backtick form, built on first use and shared
 * afterwards. tunCatalogue runs the bill list first, the link list next and the item list later,
 * which differs from their order here.
 */
#include "core/settings/TunCatalogue.h"

// Registration records of item handling, customised bills and the hospital link,
// each code`description`default`type`position[`remarks]; blanks inside them are stored as written.
namespace drav {

// Item settings. Quantities default to 0 decimal places (SYimdecimal, SYimdecqty2, SYimdecqtyp)
// and rates to 2 (SYimrtdecim). The default W of syimwarn is one of the choices its description
// lists, W, E or blank.
const QStringList &registerItemSettingsRecords()
{
    // The caption of balance 1 defaults to "Qty" and that of balance 2 to a single blank, which is
    // a stored character and not an empty field.
    static const QStringList records = {
        QStringLiteral("syimopbalac`Account for differnce in opbal`DIFIOBAL`C`5"),
        QStringLiteral("sygmbar`Ask Barcode [Y/N]`N`C`5"),
        QStringLiteral("syimhist`Req. History for Item Master`N`C`5"),
        QStringLiteral("syimmnrate`To ask for minimum rate`N`C`5"),
        QStringLiteral("syimbalfl2`Balance 2 field req in Item `N`C`5"),
        QStringLiteral("syimbalfl3`Balance 3 field req in Item `N`C`5"),
        QStringLiteral("syimblfl1ca`Balance 1 field Caption in Item `Qty`C`5"),
        QStringLiteral("syimblfl2ca`Balance 2 field Caption in Item ` `C`5"),
        QStringLiteral("syimwarn`Warning on sale qty>stock (W/E/blank)`W`C`5"),
        QStringLiteral("syimsapuac`Ask Sale/Purchase Account in Item`N`C`5"),
        QStringLiteral("SYimdecimal`Decimal places in qty.`0`N`2"),
        QStringLiteral("SYimdecqty2`Decimal places in qty2.`0`N`2"),
        QStringLiteral("SYimdecqtyp`Decimal places in qtyperpack.`0`N`2"),
        QStringLiteral("SYimrtdecim`Decimal places in rate.`2`N`2"),
        QStringLiteral("syviewclmnu`Allow Viewing Cancellation Menu`N`C`5"),
        QStringLiteral("dntshgrpws`Dont show Group Wise Item`N`C`1"),
        QStringLiteral("sygnpdcsh`Generate Patient ID on Cash Sale`N`C`1"),
        QStringLiteral("synotaxsal`No Tax in Sale`N`C`1"),
        QStringLiteral("sysainctax`MRP Inclusive of Tax`N`C`1"),
    };
    return records;
}

const QStringList &registerBillSettingsRecords()
{
    // The heights are texts like other defaults, and their type is C although they hold numbers,
    // so the type field doesn't tell which settings are numeric.
    static const QStringList records = {
        QStringLiteral("syisblhdht`Header height in customized bill`2000`C`5"),
        QStringLiteral("syisbldtht`Detail height in customized bill`8000`C`5"),
        QStringLiteral("syisblftht`Bill Footer height in customized bill`8000`C`5"),
        QStringLiteral("syispgftht`PAge Footer height in customized bill`8000`C`5"),
        QStringLiteral("syisswqtyp`Show Balance Qty in Purchase Bill`N`C`5"),
        QStringLiteral("syislnitpb`Link Sale items with Purchase Bill`N`C`5"),
        QStringLiteral("syusecontr`Use Counter System in Software`N`C`2"),
        QStringLiteral("syshwitmp`Show Item Expiry Pop up`N`C`2"),
    };
    return records;
}

// Settings of the hospital link, rooms and lab comments. The default BATCHNO of syiscodefl1 is the
// caption that batchCaption asks for by that code.
const QStringList &registerLinkSettingsRecords()
{
    // Two backticks side by side are an empty default. The record of sydeptzu splits into code,
    // description, an empty text, C and 0; a split that drops empty parts would take C as the
    // default and 0 as the type.
    static const QStringList records = {
        QStringLiteral("syiscodefl1`Show Batchno as`BATCHNO`C`5"),
        QStringLiteral("syisfocar`Set Focus On Consultant After Room`N`C`5"),
        QStringLiteral("sylinkzu`Req. Link With Zu`N`C`0"),
        QStringLiteral("syitmdetzu`Allow to save item details in Zu`N`C`0"),
        QStringLiteral("sydftxpr`Default Tax % in Item`0`C`0"),
        QStringLiteral("sydeptzu`Allow to save item in Department``C`0"),
        QStringLiteral("syngtvbill`In Sale Return save as negative amt in ZU Bill`N`C`5"),
        QStringLiteral("synotax`No tax in case of Issue to Indoor patient`N`C`5"),
        QStringLiteral("Usetribat`Use Item Batch Detail`N`C`5"),
        QStringLiteral("HidPicroom`Show rooms by colour in Room Status``C`5"),
        QStringLiteral("syonlyvac`Refuse a taken room in Room Status`N`C`5"),
        QStringLiteral("SYBabyRType`Room type code of baby rooms``C`5"),
        QStringLiteral("sycmfntn`Font name of lab comments`Arial`C`5"),
        QStringLiteral("sycmfnsz`Font size of lab comments`9`C`5"),
        QStringLiteral("syconsnote`Consultant note mandatory in lab comments``C`5"),
    };
    return records;
}

} // namespace drav
