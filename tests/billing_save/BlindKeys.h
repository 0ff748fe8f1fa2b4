#pragma once

// What the tests that type a whole document blind share: items kept without batches, bought through the
// stock rule, and Alt with a letter queued at the window behind the keys typed ahead.
#include "core/db/Connection.h"
#include "stock/BillItemRow.h"
#include "stock/BillItems.h"
#include "support/Rows.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <utility>

namespace drav::test {

// Alt with the letter, pressed and released, posted where the keys typed ahead wait: a chord typed on.
inline void typeAheadAlt(QWidget *widget, Qt::Key key)
{
    QWindow *window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr) << "the window is not shown";
    const QString text(QChar(key).toLower());
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(window, new QKeyEvent(type, key, Qt::AltModifier, text));
}

// Items of group G1 ("Kept " and the code), each at its rate and kept without batches, and `qty` of each
// bought on `day` through the stock rule, which keeps the item's balance. A sale account, when given, is the
// items' own.
inline void buyUnbatchedItems(Connection &conn, const QList<std::pair<QString, double>> &items, double qty,
                              const QDateTime &day, const QString &saleAccount = {})
{
    QList<BillItemRow> bought;
    for (const auto &[code, rate] : items) {
        RowBuilder item =
            rows::item(code).name(QStringLiteral("Kept ") + code).grp("G1").unit("NOS").rate(rate);
        if (!saleAccount.isEmpty()) item.set(QStringLiteral("saleac"), saleAccount);
        item.insert(conn);
        BillItemRow r;
        r.billNo = QStringLiteral("P2");
        r.tc = QStringLiteral("PU");
        r.icode = code;
        r.stockMark = QStringLiteral("R");
        r.qty = qty;
        r.rate = 1;
        r.amt = qty;
        r.date = day;
        r.acode = QStringLiteral("SUPP");
        bought << r;
    }
    saveBillItems(bought, true, &conn);
}

} // namespace drav::test
