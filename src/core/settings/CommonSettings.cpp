/*
 * Each reader passes one setting code to the settings layer and keeps no value of its own. Flags
 * go through settingOn, except two that read untraced text and judge it with isYes.
 */
#include "core/settings/CommonSettings.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/QueryLog.h"
#include "core/settings/TypedSettings.h"

namespace drav {

bool hospitalLinkOn()
{
    return settingOn(QStringLiteral("sylinkzu"));
}

bool inPatientBillingOn()
{
    return settingOn(QStringLiteral("syISIPD"));
}

bool itemDetailsInHospital()
{
    return settingOn(QStringLiteral("syitmdetzu"));
}

bool challanBasedSales()
{
    return settingOn(QStringLiteral("syischbase"));
}

bool schemesOn()
{
    return settingOn(QStringLiteral("syisschemed"));
}

QString openingBalanceLedger()
{
    return settingText(QStringLiteral("sygnopbalac")).trimmed();
}

bool billByBillPayment()
{
    return settingOn(QStringLiteral("syspayallw"));
}

bool accountingLinkOn()
{
    return settingOn(QStringLiteral("syslinkorvik"));
}

bool lakhGrouping()
{
    // Read straight from the cache: every amount formatted asks, and a traced read would flood the trace.
    return isYes(settingTextUntraced(QStringLiteral("sycurrcomm")));
}

// Read untraced like lakhGrouping, so asking whether logging is on adds nothing to the trace.
bool queryLogOn()
{
    return isYes(settingTextUntraced(QStringLiteral("syenablelog")));
}

// Trimmed and upper-cased before the comparison, so " a " means American; other text, empty
// included, means British.
bool americanDates()
{
    return settingText(QStringLiteral("syFDate")).trimmed().toUpper() == QLatin1String("A");
}

} // namespace drav
