#pragma once

#include "ui_picklist/PickFixture.h"

#include <QDateTime>

// A database as the start-up leaves it, the user a manager, with helpers for bills and voucher lines.
class BillFormsTest : public PickTest {
protected:
    // A null `hospSale` stays null in the table.
    void addBill(const QString &billNo, const QString &tc, const QVariant &hospSale = {},
                 const QString &party = QStringLiteral("Walk-in"), double amount = 100)
    {
        conn().execute(QStringLiteral("insert into bill (billno, tc, %1, partyname, ramt, acode, HospSale) "
                                      "values (?, ?, ?, ?, ?, ?, ?)")
                           .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
                       {billNo, tc, QDateTime(QDate(2026, 4, 1), QTime(10, 0)), party, amount,
                        QStringLiteral("CASH"), hospSale});
    }
    void addVoucherLine(const QString &vcode, const QVariant &billNo, const QString &tc)
    {
        conn().execute(QStringLiteral("insert into accounts (drcr, billno, acode, amt, vcode, tc) "
                                      "values ('D', ?, 'CASH', 10, ?, ?)"),
                       {billNo, vcode, tc});
    }
};
