/*
 * Maps sale kinds and hospital marks to and from their texts, unknown text reading as None, and
 * derives the rights kind from a bill's code, window and sale kind.
 */
#include "billing/salebill/SaleBillDraft.h"

namespace drav {

QString saleKindText(SaleKind kind)
{
    switch (kind) {
    case SaleKind::Cash:
        return QStringLiteral("CASH");
    case SaleKind::Credit:
        return QStringLiteral("CREDIT");
    case SaleKind::None:
        break;
    }
    return {};
}

SaleKind saleKindFrom(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("CASH")) return SaleKind::Cash;
    if (t == QLatin1String("CREDIT")) return SaleKind::Credit;
    return SaleKind::None;
}

QString hospitalSaleText(HospitalSale sale)
{
    switch (sale) {
    case HospitalSale::Issue:
        return QStringLiteral("S");
    case HospitalSale::Return:
        return QStringLiteral("R");
    case HospitalSale::None:
        break;
    }
    // None is written as one space, which hospitalSaleFrom trims away and reads back as None.
    return QStringLiteral(" ");
}

HospitalSale hospitalSaleFrom(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("S")) return HospitalSale::Issue;
    if (t == QLatin1String("R")) return HospitalSale::Return;
    return HospitalSale::None;
}

int billRightsKind(const SaleBillDraft &bill)
{
    if (bill.tc == TxCode::SaleReturn) return 5;
    // The windows differ when the sale kind is None: an indoor issue then gives 1, any other sale
    // 0.
    if (bill.window == BillWindow::IndoorPatient) return bill.typeOfSale == SaleKind::Cash ? 0 : 1;
    return bill.typeOfSale == SaleKind::Credit ? 1 : 0;
}

} // namespace drav
