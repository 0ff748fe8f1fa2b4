/*
 * Prepares the hospital database for the rate tests and fills it: the rate tables are registered
 * before the base set-up runs, and the row writers end in one INSERT whose values are bound, not
 * spliced into the text.
 */
#include "RatesFixture.h"

#include "core/db/Connection.h"
#include "hospital/rates/RateTables.h"

namespace drav::test {

void RatesTest::SetUp()
{
    registerHospitalRateTables();
    HospitalTest::SetUp();
}

void RatesTest::row(const char *table, Cols cols)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto &[name, value] : cols) {
        // Column names are quoted by the dialect, while the table name goes into the statement as
        // written; placeholders and values grow in step, so they stay in the same order.
        names << hosp().dialect().quoteIdent(QString::fromLatin1(name));
        marks << QStringLiteral("?");
        values << value;
    }
    hospExec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(QString::fromLatin1(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             values);
}

void RatesTest::service(const QString &code, double rate, const QString &dept, int type, const QString &name)
{
    row("service", {{"code", code},
                    {"Name", name.isEmpty() ? code + QStringLiteral(" SERVICE") : name},
                    {"grp", dept},
                    {"RATE", rate},
                    {"type", type}});
}

RateRequest RatesTest::request(const QString &servCode, const QString &patNo) const
{
    RateRequest r;
    r.servCode = servCode;
    r.patNo = patNo;
    r.rateDate = at(10);
    r.isOpd = true;
    return r;
}

} // namespace drav::test
