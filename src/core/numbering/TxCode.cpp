#include "core/numbering/TxCode.h"

#include <array>
#include <utility>

namespace drav {

namespace {

constexpr std::array<std::pair<TxCode, const char *>, 20> kCodes{{
    {TxCode::Sale, "SA"},           {TxCode::SaleReturn, "SR"},     {TxCode::SaleRefund, "ST"},
    {TxCode::Purchase, "PU"},       {TxCode::PurchaseReturn, "PR"}, {TxCode::ChallanPurchase, "PC"},
    {TxCode::ChallanSale, "CS"},    {TxCode::ChallanGot, "CG"},     {TxCode::PurchaseOpening, "PO"},
    {TxCode::BatchOpening, "CO"},   {TxCode::ItemOpening, "IO"},    {TxCode::ConsignmentSale, "OS"},
    {TxCode::OpeningBalance, "OP"}, {TxCode::CreditNote, "CN"},     {TxCode::DebitNote, "DN"},
    {TxCode::CashReceipt, "CR"},    {TxCode::CashPayment, "CP"},    {TxCode::BankReceipt, "BR"},
    {TxCode::BankPayment, "BP"},    {TxCode::Journal, "JV"},
}};

} // namespace

QString txCodeText(TxCode code)
{
    for (const auto &[c, text] : kCodes)
        if (c == code) return QString::fromLatin1(text);
    return {};
}

std::optional<TxCode> txCodeFrom(const QString &text)
{
    // Compared in place: the registers ask this once per row.
    const QStringView t = QStringView(text).trimmed();
    for (const auto &[c, stored] : kCodes)
        if (t.compare(QLatin1String(stored), Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

bool receivesIntoBatches(TxCode code)
{
    return code == TxCode::Purchase || code == TxCode::ChallanPurchase || code == TxCode::BatchOpening;
}

} // namespace drav
