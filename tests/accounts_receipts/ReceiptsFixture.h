#pragma once

#include "support/DbTest.h"

#include <QDateTime>

namespace drav::test {

// A fresh database with its default data and counters, a manager logged in, and helpers to make bills,
// receipts and ledgers.
class ReceiptsTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    void addLedger(const QString &code);
    // A bill row; `billtype` "R" is a credit bill.
    void addBill(const QString &billNo, double ramt, const QDateTime &date, const QString &acode,
                 const QString &tc = QStringLiteral("SA"), const QString &billtype = QStringLiteral("R"),
                 const QString &party = QStringLiteral("RAM"), const QString &patno = {},
                 const QString &patientCode = {}, const QString &dravPCode = {});
    // A posting of `amt` on the account referring to the bill.
    void addPosting(const QString &vcode, const QString &acode, const QString &drcr, double amt,
                    const QString &refno, const QString &tc = QStringLiteral("SA"));
    void addPaid(const QString &billNo, double amount, const QString &pcode = {});
    double count(const QString &table, const QString &where = QStringLiteral("1=1"),
                 const QVariantList &params = {});
    double balanceOf(const QString &code);
    QString text(const QString &sql, const QVariantList &params = {});

    static QDateTime at(int day, int hour = 10, int minute = 0, int second = 0)
    {
        return QDateTime(QDate(2019, 4, day), QTime(hour, minute, second));
    }
};

} // namespace drav::test
