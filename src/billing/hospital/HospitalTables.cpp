#include "billing/hospital/HospitalTables.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"

namespace drav {

namespace {

QStringList cols(std::initializer_list<const char *> defs)
{
    // "name type" -> "name,name type null"
    QStringList out;
    for (const char *d : defs) {
        const QString def = QString::fromLatin1(d);
        out << def.section(QLatin1Char(' '), 0, 0) + QLatin1Char(',') + def + QStringLiteral(" null");
    }
    return out;
}

} // namespace

void registerHospitalLinkTables()
{
    static const bool done = [] {
        // The hospital's tables every hospital database holds are the schema's own external section.
        registerSchema();
        auto &reg = SchemaRegistry::instance();
        auto add = [&](const char *name, const QStringList &specs) {
            reg.addTable(tableFromSpecs(QString::fromLatin1(name), specs, TableScope::External));
        };
        add("PAYMENT", cols({"Patno varchar(20)", "bdate datetime", "Paymode char(1)", "Username varchar(50)",
                             "lastmod datetime", "DRCR char(1)", "Descr varchar(100)", "dcode varchar(10)",
                             "amt float", "pcode varchar(20)", "Ptype varchar(2)", "linkno varchar(20)",
                             "Cancel char(1)", "rectno varchar(20)", "Sno varchar(10)", "Type char(1)"}));
        add("Current_Card", cols({"cardno varchar(20)", "pcode varchar(20)"}));
        add("Medimast", cols({"Code varchar(20)", "Name varchar(100)"}));
        add("systun", cols({"code varchar(20)", "value varchar(100)", "descr varchar(100)"}));
        add("Dmast", cols({"code varchar(10)", "Name varchar(100)", "AllowSelCons integer"}));
        add("ZU_panelMedicinemast", cols({"panel varchar(10)", "Dcode varchar(10)", "IncludeTax integer"}));
        add("ZU_panelMedicineRate", cols({"panel varchar(10)", "Dcode varchar(10)", "Ratefrom float",
                                          "Rateto float", "amtper float", "Amtrs float"}));
        add("zu_patno_balance", cols({"patno varchar(20)", "paid float", "refund float", "creditnote float",
                                      "debitnote float", "deduction float", "balance float"}));
        add("servcons", cols({"servcode varchar(20)", "splcode varchar(10)", "conscode varchar(10)"}));
        add("DeptCons", cols({"DeptCode varchar(10)", "splcode varchar(10)", "conscode varchar(10)"}));
        add("dmasttr", cols({"dmastcode varchar(10)", "splcode varchar(10)"}));
        add("SPLMAST", cols({"code varchar(10)", "name varchar(100)"}));
        add("Zu_Cons_Timing", cols({"CONSCODE varchar(10)", "daycode integer"}));
        add("sourcemast", cols({"code varchar(10)", "name varchar(100)"}));
        add("zu_patientclass", cols({"code varchar(10)", "name varchar(100)"}));
        return true;
    }();
    (void)done;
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
