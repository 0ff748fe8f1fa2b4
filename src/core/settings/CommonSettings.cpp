#include "core/settings/CommonSettings.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"

namespace drav {

bool hospitalLinkOn()
{
    return isTunYes(QStringLiteral("sylinkzu"));
}

bool inPatientBillingOn()
{
    return isTunYes(QStringLiteral("syISIPD"));
}

bool itemDetailsInHospital()
{
    return isTunYes(QStringLiteral("syitmdetzu"));
}

bool challanBasedSales()
{
    return isTunYes(QStringLiteral("syischbase"));
}

bool schemesOn()
{
    return isTunYes(QStringLiteral("syisschemed"));
}

QString openingBalanceLedger()
{
    return getTunVal(QStringLiteral("sygnopbalac"), QStringLiteral("DIFFOPBA")).trimmed();
}

bool billByBillPayment()
{
    return isTunYes(QStringLiteral("syspayallw"));
}

bool accountingLinkOn()
{
    return isTunYes(QStringLiteral("syslinkorvik"), {});
}

bool lakhGrouping()
{
    // Read straight from the cache: every amount formatted asks, and a traced read would flood the trace.
    return isYes(app().tun.value(QStringLiteral("sycurrcomm"), QStringLiteral("Y")));
}

bool americanDates()
{
    return getTunVal(QStringLiteral("syFDate")).trimmed().toUpper() == QLatin1String("A");
}

} // namespace drav
