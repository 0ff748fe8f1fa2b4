#include "billing/hospital/HospitalTables.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"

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
        auto &reg = SchemaRegistry::instance();
        auto add = [&](const char *name, const QStringList &specs) {
            reg.addTable(tableFromSpecs(QString::fromLatin1(name), specs, TableScope::External));
        };
        add("bills", cols({"patno varchar(20)",
                           "pcode varchar(20)",
                           "billno char(10)",
                           "typ char(1)",
                           "discharge char(1)",
                           "locked varchar(20)",
                           "consa float",
                           "taxp float",
                           "panel varchar(10)",
                           "totalamt float",
                           "dptcons float",
                           "taxamount float",
                           "amt float",
                           "linktopatno varchar(20)",
                           "entrytype integer",
                           "typeopd varchar(10)",
                           "bdate datetime",
                           "admission datetime",
                           "disdate datetime",
                           "consinch varchar(10)",
                           "source varchar(10)",
                           "patientclass varchar(10)",
                           "Username varchar(50)",
                           "policyno varchar(30)",
                           "HSNO varchar(30)",
                           "patage float"}));
        add("billtr", cols({"patno varchar(20)",
                            "icode varchar(20)",
                            "BatchNo varchar(20)",
                            "ExpDate datetime",
                            "DESCR varchar(100)",
                            "QTY float",
                            "RATE float",
                            "AMT float",
                            "CONSP float",
                            "POWER varchar(20)",
                            "SNO integer",
                            "CONS varchar(10)",
                            "DRAVSNO varchar(20)",
                            "DAILYSNO integer",
                            "USERNAME varchar(50)",
                            "FROMDATE datetime",
                            "TODATE datetime",
                            "BDATE datetime",
                            "TRID varchar(20)",
                            "isexternal integer",
                            "taxamount float",
                            "servicechargeper float",
                            "isservicechargeEntry integer",
                            "status char(1)",
                            "ADate char(1)",
                            "patclass varchar(10)"}));
        add("PAYMENT", cols({"Patno varchar(20)", "bdate datetime", "Paymode char(1)", "Username varchar(50)",
                             "lastmod datetime", "DRCR char(1)", "Descr varchar(100)", "dcode varchar(10)",
                             "amt float", "pcode varchar(20)", "Ptype varchar(2)", "linkno varchar(20)",
                             "Cancel char(1)", "rectno varchar(20)", "Sno varchar(10)", "Type char(1)"}));
        add("patient",
            cols({"code varchar(20)",     "Name varchar(100)",  "pre varchar(10)",    "Age float",
                  "Sex char(1)",          "addr1 varchar(100)", "addr2 varchar(100)", "City varchar(50)",
                  "religion varchar(20)", "FPRE varchar(10)",   "gname varchar(100)", "mons varchar(5)",
                  "days varchar(5)",      "Phone1 varchar(30)", "Phone2 varchar(30)", "panel varchar(10)",
                  "mail varchar(100)",    "mobile varchar(30)", "ssno varchar(30)",   "DOB datetime"}));
        add("Current_Card", cols({"cardno varchar(20)", "pcode varchar(20)"}));
        add("Medimast", cols({"Code varchar(20)", "Name varchar(100)"}));
        add("systun", cols({"code varchar(20)", "value varchar(100)", "descr varchar(100)"}));
        add("service",
            cols({"code varchar(20)", "Name varchar(100)", "grp varchar(10)", "AllowSelCons integer"}));
        add("Dmast", cols({"code varchar(10)", "Name varchar(100)", "AllowSelCons integer"}));
        add("ZU_panelMedicinemast", cols({"panel varchar(10)", "Dcode varchar(10)", "IncludeTax integer"}));
        add("ZU_panelMedicineRate", cols({"panel varchar(10)", "Dcode varchar(10)", "Ratefrom float",
                                          "Rateto float", "amtper float", "Amtrs float"}));
        add("zu_patno_balance", cols({"patno varchar(20)", "paid float", "refund float", "creditnote float",
                                      "debitnote float", "deduction float", "balance float"}));
        add("consmast", cols({"code varchar(10)", "Name varchar(100)", "grp varchar(10)", "rate float",
                              "constyp varchar(10)", "spl varchar(10)", "dtype varchar(10)",
                              "NOTINUSE integer", "isapplicableopdipd char(1)"}));
        add("servcons", cols({"servcode varchar(20)", "splcode varchar(10)", "conscode varchar(10)"}));
        add("DeptCons", cols({"DeptCode varchar(10)", "splcode varchar(10)", "conscode varchar(10)"}));
        add("dmasttr", cols({"dmastcode varchar(10)", "splcode varchar(10)"}));
        add("SPLMAST", cols({"code varchar(10)", "name varchar(100)"}));
        add("Zu_Cons_Timing", cols({"CONSCODE varchar(10)", "daycode integer"}));
        add("panel", cols({"code varchar(10)", "name varchar(100)"}));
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
