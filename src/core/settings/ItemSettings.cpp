#include "core/settings/ItemSettings.h"

#include "core/settings/TypedSettings.h"

namespace drav {

bool minimumRateAsked()
{
    return tunFlag(QStringLiteral("syimmnrate"));
}

bool secondBalanceShown()
{
    return tunFlag(QStringLiteral("syimbalfl2"));
}

bool thirdBalanceShown()
{
    return tunFlag(QStringLiteral("syimbalfl3"));
}

QString secondBalanceCaption()
{
    return tunText(QStringLiteral("syimblfl2ca"));
}

bool groupWiseItemsHidden()
{
    return tunFlag(QStringLiteral("dntshgrpws"));
}

bool itemExpiryPopUp()
{
    return tunFlag(QStringLiteral("syshwitmp"));
}

bool counterSystem()
{
    return tunFlag(QStringLiteral("syusecontr"));
}

QString quantityDecimals()
{
    return tunText(QStringLiteral("syimdecimal"));
}

QString secondQuantityDecimals()
{
    return tunText(QStringLiteral("syimdecqty2"));
}

} // namespace drav
