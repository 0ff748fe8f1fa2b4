#include "core/settings/AccountSettings.h"

#include "core/settings/TypedSettings.h"

namespace drav {

bool askBillVoucher()
{
    return tunFlag(QStringLiteral("sylmcrvch"));
}

bool exciseDetails()
{
    return tunFlag(QStringLiteral("sylmexcise"));
}

bool subPartyAsked()
{
    return tunFlag(QStringLiteral("sylmsubparty"));
}

bool ledgerAllDetails()
{
    return tunFlag(QStringLiteral("sylmpralldt"));
}

bool voucherLineNarration()
{
    return tunFlag(QStringLiteral("syvpinarr"));
}

bool dailyVoucherReset()
{
    return tunFlag(QStringLiteral("syvpreset"));
}

QString purchaseBillFormat()
{
    return tunText(QStringLiteral("syipublfmt"));
}

bool billTypeSaved()
{
    return tunFlag(QStringLiteral("sybilltype"));
}

bool allPreviousLocked()
{
    return tunFlag(QStringLiteral("sylkallprev"));
}

bool twelveInchPages()
{
    return tunFlag(QStringLiteral("sypg12inch"));
}

bool itemWiseBillAccounts()
{
    return tunFlag(QStringLiteral("syimsapuac"));
}

bool supplierAsked()
{
    return tunFlag(QStringLiteral("syissupplr"));
}

} // namespace drav
