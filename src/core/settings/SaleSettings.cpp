#include "core/settings/SaleSettings.h"

#include "core/settings/TypedSettings.h"

namespace drav {

bool multipleBatchSelection()
{
    return tunFlag(QStringLiteral("sysmultsel"));
}

bool roundSaleTax()
{
    return tunFlag(QStringLiteral("syisrndst"));
}

bool roundSaleGross()
{
    return tunFlag(QStringLiteral("syisrgamt"));
}

bool saleDiscountPercent()
{
    return tunFlag(QStringLiteral("syisdiscper"));
}

bool patientBalanceShown()
{
    return tunFlag(QStringLiteral("sysalshwBal"));
}

bool saleMrpShown()
{
    return tunFlag(QStringLiteral("syisMRP"));
}

bool salePackingShown()
{
    return tunFlag(QStringLiteral("syisPack"));
}

bool patientTypeShown()
{
    return tunFlag(QStringLiteral("syisPatTyp"));
}

bool askPaymentMode()
{
    return tunFlag(QStringLiteral("syispaymd"));
}

bool partialPaymentShown()
{
    return tunFlag(QStringLiteral("syspartpay"));
}

bool monthYearExpiry()
{
    return tunFlag(QStringLiteral("syUseMYExp"));
}

bool cashCreditChangeable()
{
    return tunFlag(QStringLiteral("syisalchcr"));
}

QString saleBillFormat()
{
    return tunText(QStringLiteral("syisbilltype"));
}

QString saleBillUnits()
{
    return tunText(QStringLiteral("syisbunit"));
}

QString batchCaption()
{
    return tunText(QStringLiteral("syiscodefl1"));
}

} // namespace drav
