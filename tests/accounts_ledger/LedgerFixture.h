#pragma once

#include "support/DbTest.h"

#include <QDateTime>
#include <QVariantMap>

namespace drav::test {

// The ledger tables with the ledger and item settings registered, and helpers that write postings directly.
class LedgerTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    void addAccount(const QString &code, const QString &name, const QString &sgrp = QStringLiteral("SUB"));
    // One line of `accounts`; `more` sets further columns (narr, narr2, cacode, billno, chqno, bank,
    // vchrtype).
    void post(const QString &acode, const QString &when, const QString &drcr, double amt,
              const QString &vcode, const QString &tc = QStringLiteral("JV"), const QVariantMap &more = {});
    void setTun(const QString &code, const QString &value);
};

QDate day(const char *iso);

// Compares the text with the file's; DRAV_UPDATE_GOLDEN set writes the text into the file first.
void expectGolden(const QString &path, const QString &text);

} // namespace drav::test
