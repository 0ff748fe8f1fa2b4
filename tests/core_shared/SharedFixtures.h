#pragma once

#include "core/numbering/Voucher.h"
#include "support/DbTest.h"

namespace drav::test {

// The tables the numbering reads, as the schema and the hospital product define them.
class NumberingTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void addCounter(const QString &code, const QString &value);    // ccounter
    void addDocCounter(const QString &kind, const QString &value); // counter
    void addVoucherRow(const QString &vcode, const QString &tc, const QDate &date,
                       const QString &billno = {});
    QString text(const QString &sql, const QVariantList &params = {});
    void setTun(const QString &code, const QString &value);
    // A connection to the test database that reaches the hospital product's tables.
    Connection &hosp();

private:
    std::unique_ptr<Connection> m_hosp;
};

} // namespace drav::test
