#pragma once

#include "HospitalFixture.h"
#include "SaveFixture.h"

namespace drav::test {

// The pharmacy's database with its schema, three items in stock and its ledgers (as for a sale), and the
// hospital's database beside it with its tables, the accounting product's ledgers SCDR and SCCR and its
// year tables of the test bills' year (2024).
class HospLinkTest : public HospitalTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    // A registration with its patient, consultant and panel in the hospital's masters.
    void addPatient(const QString &patNo, const QString &pcode, const QString &name, const QString &typ = "I",
                    const QString &discharge = "N", const QString &locked = {});
    double count(const QString &table, const QString &where = QStringLiteral("1=1"),
                 const QVariantList &params = {});
    QString mainText(const QString &sql, const QVariantList &params = {});
    // The accounting product's line table of the test bills' year.
    QString booksLineTable() const { return m_lineTable; }

private:
    QString m_lineTable;
};

} // namespace drav::test
