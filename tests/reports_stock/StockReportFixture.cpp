#include "StockReportFixture.h"

#include "core/schema/Schema.h"

namespace drav::test {

void StockReportTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    upgradeSchema(conn());
    conn().execute("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')");
    conn().execute("INSERT INTO igroup (code, name) VALUES ('G2', 'Syrups')");
    conn().execute("INSERT INTO GenericMast (code, name) VALUES ('PCM', 'Paracetamol')");
    conn().execute("INSERT INTO GenericMast (code, name) VALUES ('IBU', 'Ibuprofen')");
    conn().execute("INSERT INTO DravMakeMaster (code, name) VALUES ('CIPLA', 'Cipla Ltd')");
    conn().execute("INSERT INTO DravMakeMaster (code, name) VALUES ('SUN', 'Sun Pharma')");
}

void StockReportTest::addItem(const QString &code, const QString &name, const QString &grp, double prate,
                              double rate, double orate, const QVariant &reorder, const QString &salt,
                              const QString &company)
{
    conn().execute("INSERT INTO item (code, name, grp, prate, rate, orate, reorder, Gencode, itemMake) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {code, name, grp.isEmpty() ? QVariant() : QVariant(grp), prate, rate, orate, reorder,
                    salt.isEmpty() ? QVariant() : QVariant(salt),
                    company.isEmpty() ? QVariant() : QVariant(company)});
}

void StockReportTest::addRow(const Row &r)
{
    const double rate = r.rate != 0 ? r.rate : (r.qty != 0 ? r.amt / r.qty : 0);
    conn().execute("INSERT INTO billtr (billno, tc, icode, acode, \"date\", qty, qty2, qty3, rate, amt, ri, "
                   "\"cancel\", codefld1) VALUES (?, ?, ?, 'SUPP', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {r.billNo, r.tc, r.icode, r.date, r.qty, r.qty2, r.qty3, rate, r.amt, r.ri,
                    r.cancel.isEmpty() ? QVariant() : QVariant(r.cancel), r.batch});
}

} // namespace drav::test
