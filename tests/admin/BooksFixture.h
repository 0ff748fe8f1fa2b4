#pragma once

#include "billing/hospital/LinkedBooksPoster.h"
#include "billing/hospital/YearTables.h"
#include "support/DbTest.h"

namespace drav::test {

// Our database with its schema, and a second database of the test's kind behind VEZERE.txt that stands for
// the hospital product's and the accounting product's tables (ledgers, ledger map, year tables, counters).
class BooksTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    Connection &hosp();
    void hospExec(const QString &sql, const QVariantList &params = {});
    double hospScalar(const QString &sql, const QVariantList &params = {});
    void setTun(const QString &code, const QString &value);
    // The accounting product's eight year tables of that index in the hospital database.
    void addOrvikYear(int index);
    // The Brimlow year tables of that index in our database.
    void addBrimlowYear(int index);
    void addLedger(const QString &code, const QString &name, bool billWise = false);
    static QDateTime at(int y, int m, int d, int h = 0, int min = 0)
    {
        return {QDate(y, m, d), QTime(h, min)};
    }

private:
    QString m_hospPg;
};

} // namespace drav::test
