/*
 * Hands one setting code per function to settingOn or settingText and returns the answer
 * unchanged. The decimal places therefore arrive as text, neither trimmed nor checked for range,
 * and a caller that calculates with them must convert them first.
 */
#include "core/settings/ItemSettings.h"

#include "core/settings/TypedSettings.h"

namespace drav {

bool minimumRateAsked()
{
    return settingOn(QStringLiteral("syimmnrate"));
}

bool secondBalanceShown()
{
    return settingOn(QStringLiteral("syimbalfl2"));
}

bool thirdBalanceShown()
{
    return settingOn(QStringLiteral("syimbalfl3"));
}

QString secondBalanceCaption()
{
    return settingText(QStringLiteral("syimblfl2ca"));
}

bool groupWiseItemsHidden()
{
    return settingOn(QStringLiteral("dntshgrpws"));
}

bool itemExpiryPopUp()
{
    return settingOn(QStringLiteral("syshwitmp"));
}

bool counterSystem()
{
    return settingOn(QStringLiteral("syusecontr"));
}

QString quantityDecimals()
{
    return settingText(QStringLiteral("syimdecimal"));
}

QString secondQuantityDecimals()
{
    return settingText(QStringLiteral("syimdecqty2"));
}

} // namespace drav
