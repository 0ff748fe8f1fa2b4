/*
 * Each reader passes one fixed setting code to settingOn or settingText and returns the answer as
 * it comes, keeping no value here. The codes are plain strings, so the compiler cannot catch a
 * misspelt one.
 */
#include "core/settings/AccountSettings.h"

#include "core/settings/TypedSettings.h"

namespace drav {

bool askBillVoucher()
{
    return settingOn(QStringLiteral("sylmcrvch"));
}

bool exciseDetails()
{
    return settingOn(QStringLiteral("sylmexcise"));
}

bool subPartyAsked()
{
    return settingOn(QStringLiteral("sylmsubparty"));
}

bool ledgerAllDetails()
{
    return settingOn(QStringLiteral("sylmpralldt"));
}

bool voucherLineNarration()
{
    return settingOn(QStringLiteral("syvpinarr"));
}

bool dailyVoucherReset()
{
    return settingOn(QStringLiteral("syvpreset"));
}

// The one reader here that returns text, so callers compare the letter itself and not a yes or no.
QString purchaseBillFormat()
{
    return settingText(QStringLiteral("syipublfmt"));
}

bool billTypeSaved()
{
    return settingOn(QStringLiteral("sybilltype"));
}

bool allPreviousLocked()
{
    return settingOn(QStringLiteral("sylkallprev"));
}

bool twelveInchPages()
{
    return settingOn(QStringLiteral("sypg12inch"));
}

bool itemWiseBillAccounts()
{
    return settingOn(QStringLiteral("syimsapuac"));
}

bool supplierAsked()
{
    return settingOn(QStringLiteral("syissupplr"));
}

} // namespace drav
