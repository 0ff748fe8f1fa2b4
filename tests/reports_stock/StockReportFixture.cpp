/*
 * Prepares the database the stock report tests run on and writes their items and bill lines.
 * Set-up has a fixed order: the base fixture first, then the schema is registered and upgraded,
 * and only then are the groups, salts and companies inserted whose codes items can carry. The
 * helpers write through row builders on the same connection.
 */
#include "StockReportFixture.h"

#include "core/schema/Schema.h"
#include "support/Rows.h"

namespace drav::test {

void StockReportTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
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
    // As given: a missing reorder level stays NULL, as an older program left it.
    rows::item(code)
        .name(name)
        .grp(orNull(grp))
        .prate(prate)
        .rate(rate)
        .set({{"orate", orate},
              {"reorder", reorder},
              {"Gencode", orNull(salt)},
              {"itemMake", orNull(company)}})
        .insertAsGiven(conn());
}

void StockReportTest::addRow(const Row &r)
{
    // A rate of 0 means it is worked out: an amount of 250 for a quantity of 10 gives 25. With no
    // quantity either, the rate stays 0 and nothing is divided by zero.
    const double rate = r.rate != 0 ? r.rate : (r.qty != 0 ? r.amt / r.qty : 0);
    RowBuilder row = rows::billtr(r.billNo, r.tc, r.icode);
    if (r.sno != 0) row.sno(r.sno);
    row.acode("SUPP")
        .date(r.date)
        .qty(r.qty)
        .set({{"qty2", r.qty2}, {"qty3", r.qty3}})
        .rate(rate)
        .amt(r.amt)
        .stockMark(r.ri)
        .cancel(orNull(r.cancel))
        .batch(r.batch)
        .insert(conn());
}

} // namespace drav::test
