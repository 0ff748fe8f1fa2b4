/*
 * Reads sale settings by code through settingOn and settingText and keeps no state, so a changed
 * setting shows as soon as those two return it. The codes are plain texts the compiler can't
 * check: a code altered here must still match its catalogue record.
 */
#include "core/settings/SaleSettings.h"

#include "core/settings/TypedSettings.h"

namespace drav {

bool multipleBatchSelection()
{
    return settingOn(QStringLiteral("sysmultsel"));
}

bool roundSaleTax()
{
    return settingOn(QStringLiteral("syisrndst"));
}

bool roundSaleGross()
{
    return settingOn(QStringLiteral("syisrgamt"));
}

bool saleDiscountPercent()
{
    return settingOn(QStringLiteral("syisdiscper"));
}

bool patientBalanceShown()
{
    return settingOn(QStringLiteral("sysalshwBal"));
}

bool saleMrpShown()
{
    return settingOn(QStringLiteral("syisMRP"));
}

bool salePackingShown()
{
    return settingOn(QStringLiteral("syisPack"));
}

bool patientTypeShown()
{
    return settingOn(QStringLiteral("syisPatTyp"));
}

bool askPaymentMode()
{
    return settingOn(QStringLiteral("syispaymd"));
}

bool partialPaymentShown()
{
    return settingOn(QStringLiteral("syspartpay"));
}

bool monthYearExpiry()
{
    return settingOn(QStringLiteral("syUseMYExp"));
}

bool cashCreditChangeable()
{
    return settingOn(QStringLiteral("syisalchcr"));
}

QString saleBillFormat()
{
    return settingText(QStringLiteral("syisbilltype"));
}

// The number of places comes back as text, so a caller that formats with it converts it first and
// has to cope with a text that is no number.
QString saleBillUnits()
{
    return settingText(QStringLiteral("syisbunit"));
}

QString batchCaption()
{
    return settingText(QStringLiteral("syiscodefl1"));
}

} // namespace drav
