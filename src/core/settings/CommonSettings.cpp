#include "core/settings/CommonSettings.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/TypedSettings.h"

namespace drav {

bool hospitalLinkOn()
{
    return tunFlag(QStringLiteral("sylinkzu"));
}

bool inPatientBillingOn()
{
    return tunFlag(QStringLiteral("syISIPD"));
}

bool itemDetailsInHospital()
{
    return tunFlag(QStringLiteral("syitmdetzu"));
}

bool challanBasedSales()
{
    return tunFlag(QStringLiteral("syischbase"));
}

bool schemesOn()
{
    return tunFlag(QStringLiteral("syisschemed"));
}

QString openingBalanceLedger()
{
    return tunText(QStringLiteral("sygnopbalac")).trimmed();
}

bool billByBillPayment()
{
    return tunFlag(QStringLiteral("syspayallw"));
}

bool accountingLinkOn()
{
    return tunFlag(QStringLiteral("syslinkorvik"));
}

bool lakhGrouping()
{
    // Read straight from the cache: every amount formatted asks, and a traced read would flood the trace.
    return isYes(app().tun.value(QStringLiteral("sycurrcomm"), QStringLiteral("Y")));
}

bool americanDates()
{
    return tunText(QStringLiteral("syFDate")).trimmed().toUpper() == QLatin1String("A");
}

} // namespace drav
