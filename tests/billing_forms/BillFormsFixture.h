#pragma once

#include "support/Rows.h"
#include "ui_picklist/PickFixture.h"

#include <QDateTime>

// A database as the start-up leaves it, the user a manager, with helpers for bills and voucher lines.
class BillFormsTest : public PickTest {
protected:
    // A null `hospSale` stays null in the table, a blank one blank (as given, as an older program left it).
    void addBill(const QString &billNo, const QString &tc, const QVariant &hospSale = {},
                 const QString &party = QStringLiteral("Walk-in"), double amount = 100)
    {
        drav::test::rows::bill(billNo, tc)
            .date(QDateTime(QDate(2026, 4, 1), QTime(10, 0)))
            .partyName(party)
            .set({{"ramt", amount}, {"HospSale", hospSale}})
            .acode("CASH")
            .insertAsGiven(conn());
    }
    void addVoucherLine(const QString &vcode, const QVariant &billNo, const QString &tc)
    {
        conn().execute(QStringLiteral("insert into accounts (drcr, billno, acode, amt, vcode, tc) "
                                      "values ('D', ?, 'CASH', 10, ?, ?)"),
                       {billNo, vcode, tc});
    }
};
