/*
 * Fills a hospital database through the caller's connection, tables first and then the counter
 * rows that go into one of them.
 */
#include "support/HospitalStandIn.h"

#include "billing/hospital/HospitalLink.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"

#include <utility>

namespace drav::test {

void makeHospitalStandIn(Connection &hosp)
{
    // Must precede the loop, which creates only what the registry holds by then.
    installHospitalLink();
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::External))
        ensureTable(hosp, *t);
    // The rows are plain inserts, so call this once per database.
    for (const auto &[name, value] : {std::pair{"TRI", "T0000"}, {"CRN", "CR0000"}, {"LNO", "L0000"}})
        hosp.execute(QStringLiteral("INSERT INTO counter (name, %1) VALUES (?, ?)")
                         .arg(hosp.dialect().quoteIdent(QStringLiteral("value"))),
                     {QString::fromLatin1(name), QString::fromLatin1(value)});
}

} // namespace drav::test
