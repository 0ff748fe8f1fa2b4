#include "billing/hospital/HospitalTables.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"

namespace drav {

void registerHospitalLinkTables()
{
    // Every table the link reads or writes is in the schema's one list of the hospital's tables
    // (`hospitalHeldTables`), which the link's check and the tests' stand-in read.
    registerSchema();
}

QString hospSetting(Connection &hosp, const QString &code, const QString &column)
{
    // Only the two known columns are ever named.
    const QString col = column.compare(QLatin1String("descr"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("descr")
                            : QStringLiteral("value");
    SqlResult q = hosp.run(
        QStringLiteral("SELECT %1 FROM systun WHERE code = ?").arg(hosp.dialect().quoteIdent(col)), {code});
    return q.next() ? toText(q.value(0)) : QString();
}

} // namespace drav
