#pragma once

#include "core/numbering/Voucher.h"
#include "support/DbTest.h"

#include <QList>

namespace drav::test {

// The posting tables on a fresh database of each kind, with ledgers and settings helpers.
class PostingTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }

    void addLedger(const QString &code, const QString &name = {}, const QString &grp = QStringLiteral("GEN"),
                   const QString &sgrp = QStringLiteral("SUB"));
    void setTun(const QString &code, const QString &value);
    double balanceOf(const QString &code);
    double count(const QString &table, const QString &where = QStringLiteral("1=1"),
                 const QVariantList &params = {});
    // A line of voucher `vcode` dated `when` ("yyyy-MM-dd HH:mm:ss").
    static Voucher line(const QString &vcode, const QString &acode, const QString &drcr, double amt,
                        const QString &when = QStringLiteral("2019-04-15 10:00:00"),
                        const QString &tc = QStringLiteral("JV"));
    void lockLedger(const QString &code, const QDate &upTo);
};

} // namespace drav::test
