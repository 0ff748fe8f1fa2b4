/*
 * Turns the order text of the transaction register into a choice that its default columns and its
 * plan can branch on, and holds the day format beside it.
 */
#pragma once

#include <QHash>
#include <QString>

// The orders of the transaction register, shared by its query and its print.
namespace drav::txreg {

inline const QString kDay = QStringLiteral("dd/MMM/yyyy");

enum class Order { Date, Bill, Item, BillGroup, Group, Party, PartyItem, ItemParty, Other };

// Case and outer blanks don't matter: " bill wise " gives Order::Bill. An empty text, or one
// without an entry such as "DEPARTMENT WISE", gives Other instead of failing, so callers must
// handle Other.
inline Order orderOf(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    static const QHash<QString, Order> orders{
        {QStringLiteral("DATE WISE"), Order::Date},
        {QStringLiteral("BILL WISE"), Order::Bill},
        {QStringLiteral("ITEM WISE"), Order::Item},
        {QStringLiteral("BILLNO ITEM GROUP WISE"), Order::BillGroup},
        {QStringLiteral("ITEM GROUP WISE"), Order::Group},
        {QStringLiteral("PARTY WISE"), Order::Party},
        {QStringLiteral("PARTY+ITEM WISE"), Order::PartyItem},
        {QStringLiteral("ITEM+PARTY WISE"), Order::ItemParty},
    };
    return orders.value(t, Order::Other);
}

} // namespace drav::txreg
