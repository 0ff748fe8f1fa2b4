#pragma once

#include "LedgerFixture.h"

namespace drav::test {

// Ledgers with a super group and a group, and balances posted as one line each.
class StatementTest : public LedgerTest {
protected:
    void TearDown() override;

    void ledger(const QString &code, const QString &name, const QString &sgrp, const QString &grp = {});
    void group(const QString &code, const QString &name, const QString &parent = {});
    // One line: a positive amount debits the ledger, a negative one credits it.
    void balance(const QString &code, double amount,
                 const QString &when = QStringLiteral("2024-03-10 10:00:00"));
    double count(const QString &table, const QString &where);
};

} // namespace drav::test
