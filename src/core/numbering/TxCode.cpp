/*
 * Translates between transaction codes and their stored two-letter texts through one table,
 * scanned from the top in both directions. Reading a text comes in a lenient and an exact form,
 * and the membership test builds on the exact one.
 */
#include "core/numbering/TxCode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace drav {

namespace {

// The size must equal the number of rows: a larger one would leave rows pairing the first
// enumerator with a null text. Each text occurs once, so row order does not affect a lookup.
constexpr std::array<std::pair<TxCode, const char *>, 33> kCodes{{
    {TxCode::Sale, "SA"},           {TxCode::SaleReturn, "SR"},     {TxCode::SaleRefund, "ST"},
    {TxCode::Purchase, "PU"},       {TxCode::PurchaseReturn, "PR"}, {TxCode::ChallanPurchase, "PC"},
    {TxCode::ChallanSale, "CS"},    {TxCode::ChallanGot, "CG"},     {TxCode::PurchaseOpening, "PO"},
    {TxCode::BatchOpening, "CO"},   {TxCode::ItemOpening, "IO"},    {TxCode::ConsignmentSale, "OS"},
    {TxCode::OpeningBalance, "OP"}, {TxCode::CreditNote, "CN"},     {TxCode::DebitNote, "DN"},
    {TxCode::CashReceipt, "CR"},    {TxCode::CashPayment, "CP"},    {TxCode::BankReceipt, "BR"},
    {TxCode::BankPayment, "BP"},    {TxCode::Journal, "JV"},        {TxCode::BalancePayment, "MP"},
    {TxCode::PurchaseOrder, "PE"},  {TxCode::SaleOrder, "SO"},      {TxCode::FactoryIssue, "FI"},
    {TxCode::FactoryReceipt, "FR"}, {TxCode::IssueAssembly, "IA"},  {TxCode::JobWorkReceipt, "JR"},
    {TxCode::ConsigneeEntry, "CE"}, {TxCode::ChitCC, "CC"},         {TxCode::ChitCA, "CA"},
    {TxCode::ChitCI, "CI"},         {TxCode::ReceiptSD, "SD"},      {TxCode::StockAdjustment, "SZ"},
}};

} // namespace

QString txCodeText(TxCode code)
{
    for (const auto &[c, text] : kCodes)
        if (c == code) return QString::fromLatin1(text);
    // A value outside the table gives an empty text, not an error.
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

std::optional<TxCode> txCodeOf(const QString &text)
{
    // No trimming or case folding here: "sa" and "SA " give nothing, while txCodeFrom reads both
    // as Sale.
    for (const auto &[c, stored] : kCodes)
        if (text == QLatin1String(stored)) return c;
    return std::nullopt;
}

bool isTxCode(const QString &text, std::initializer_list<TxCode> codes)
{
    const std::optional<TxCode> code = txCodeOf(text);
    // An unknown text is false before the list is searched, and an empty list is false for any
    // text.
    return code && std::find(codes.begin(), codes.end(), *code) != codes.end();
}

bool receivesIntoBatches(TxCode code)
{
    // Item openings and purchase returns are not among these, so they answer false.
    return code == TxCode::Purchase || code == TxCode::ChallanPurchase || code == TxCode::BatchOpening;
}

} // namespace drav
