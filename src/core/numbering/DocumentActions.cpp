/*
 * Builds a fixed table of document actions and finds entries in it by name. One helper writes the
 * four regular roads of a bill kind, and the builder joins those groups with the rows that follow
 * no such pattern. The table is made on the first request and then shared, read-only, by later
 * callers and by the lookup. The name is the key, since a code and a road together can occur in
 * more than one row.
 */
#include "core/numbering/DocumentActions.h"

namespace drav {

namespace {

using R = DocumentRoad;
using T = TxCode;

// Save, edit, delete and cancel of a kind of bill.
QList<DocumentAction> billRoads(TxCode tc)
{
    QList<DocumentAction> out;
    const QString code = txCodeText(tc);
    // Each word ends the row's name, so T::Sale gives "SA save", "SA edit", "SA delete" and "SA
    // cancel".
    for (const auto &[road, word] : {std::pair{R::Save, "save"}, std::pair{R::Edit, "edit"},
                                     std::pair{R::Delete, "delete"}, std::pair{R::Cancel, "cancel"}})
        out.append({code + QLatin1Char(' ') + QLatin1String(word), tc, road, std::nullopt});
    return out;
}

QList<DocumentAction> build()
{
    QList<DocumentAction> out;
    for (TxCode tc :
         {T::Sale, T::SaleReturn, T::SaleRefund, T::Purchase, T::PurchaseReturn, T::ChallanPurchase})
        out << billRoads(tc);
    const auto add = [&out](const QString &name, std::optional<TxCode> tc, DocumentRoad road,
                            std::optional<TxCode> taken = std::nullopt) {
        out.append({name, tc, road, taken});
    };
    // The administrator's removal of a saved sale or purchase for good, beside the windows' own deletion.
    add(QStringLiteral("SA removal"), T::Sale, R::Delete);
    add(QStringLiteral("PU removal"), T::Purchase, R::Delete);
    // The first code is the document that changes, the last the one taken: here PU receives and PC
    // is its source.
    add(QStringLiteral("PU take-over PC"), T::Purchase, R::TakeOver, T::ChallanPurchase);
    add(QStringLiteral("PU take-over PE"), T::Purchase, R::TakeOver, T::PurchaseOrder);
    add(QStringLiteral("SA take-over SO"), T::Sale, R::TakeOver, T::SaleOrder);
    add(QStringLiteral("SR take-over SA"), T::SaleReturn, R::TakeOver, T::Sale);
    add(QStringLiteral("SA receipt"), T::Sale, R::Receive);
    add(QStringLiteral("SA receipt cancel"), T::Sale, R::CancelReceipt);
    // The counter rows have the same code and road as "SA save" and "SA receipt"; only the name
    // tells them apart.
    add(QStringLiteral("SA counter bill"), T::Sale, R::Save);
    add(QStringLiteral("SA counter receipt"), T::Sale, R::Receive);
    add(QStringLiteral("MP balance payment"), T::BalancePayment, R::Receive);
    add(QStringLiteral("MP balance payment cancel"), T::BalancePayment, R::CancelReceipt);
    add(QStringLiteral("SA indoor issue"), T::Sale, R::Save);
    add(QStringLiteral("SR indoor return"), T::SaleReturn, R::Save);
    add(QStringLiteral("SZ save"), T::StockAdjustment, R::Save);
    add(QStringLiteral("SZ edit"), T::StockAdjustment, R::Edit);
    add(QStringLiteral("SZ delete"), T::StockAdjustment, R::Delete);
    add(QStringLiteral("SZ cancel"), T::StockAdjustment, R::Cancel);
    for (TxCode tc : {T::DebitNote, T::CreditNote}) {
        add(txCodeText(tc) + QStringLiteral(" save"), tc, R::Save);
        add(txCodeText(tc) + QStringLiteral(" delete"), tc, R::Delete);
    }
    add(QStringLiteral("PE save"), T::PurchaseOrder, R::Save);
    add(QStringLiteral("PE edit"), T::PurchaseOrder, R::Edit);
    add(QStringLiteral("SO save"), T::SaleOrder, R::Save);
    add(QStringLiteral("SO cancel"), T::SaleOrder, R::Cancel);
    for (TxCode tc : {T::Journal, T::CashReceipt, T::CashPayment, T::BankReceipt, T::BankPayment}) {
        add(txCodeText(tc) + QStringLiteral(" save"), tc, R::Save);
        add(txCodeText(tc) + QStringLiteral(" delete"), tc, R::Delete);
    }
    // The closings belong to no one kind of document, so tc is empty and a reader must test it
    // before using it.
    add(QStringLiteral("year closing"), std::nullopt, R::Close);
    add(QStringLiteral("Close Data"), std::nullopt, R::Close);
    return out;
}

} // namespace

const QList<DocumentAction> &documentActions()
{
    // Initialised once, even if several threads arrive together; the reference handed out stays
    // valid while the program runs.
    static const QList<DocumentAction> actions = build();
    return actions;
}

std::optional<DocumentAction> documentAction(const QString &name)
{
    // The match is exact, so "sa save" finds nothing; a hit is returned as a copy.
    for (const DocumentAction &a : documentActions())
        if (a.name == name) return a;
    return std::nullopt;
}

} // namespace drav
