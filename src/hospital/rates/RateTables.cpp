/*
 * Describes the hospital product's rate tables, column by column, and hands them to the shared
 * schema registry as external tables. The one public helper turns plain "name type" definitions
 * into the spec strings that tableFromSpecs takes, and the long list goes through a short local
 * alias of it. The whole list sits in the initializer of a function-local static, so the first
 * call does the work and later calls find it done. The link tables are registered at the head of
 * the same guarded body, ahead of the rate tables.
 */
#include "hospital/rates/RateTables.h"

#include "billing/hospital/HospitalTables.h"
#include "core/db/SchemaTypes.h"

#include <QStringList>

namespace drav {

// The text before the first blank is taken as the column name, so a definition must begin with the
// name and have one blank before the type: "ordforrate integer" gives "ordforrate,ordforrate
// integer null". A leading blank would give an empty name.
void addHospitalColumns(const char *name, std::initializer_list<const char *> defs)
{
    // "name type" -> "name,name type null"
    QStringList specs;
    for (const char *d : defs) {
        const QString def = QString::fromLatin1(d);
        specs << def.section(QLatin1Char(' '), 0, 0) + QLatin1Char(',') + def + QStringLiteral(" null");
    }
    SchemaRegistry::instance().addTable(
        tableFromSpecs(QString::fromLatin1(name), specs, TableScope::External));
}

namespace {

// Forwards the list as it stands. An initializer_list only refers to an array that lives until the
// calling statement ends, so it may be read during the call but not stored.
void add(const char *name, std::initializer_list<const char *> defs)
{
    addHospitalColumns(name, defs);
}

} // namespace

void registerHospitalRateTables()
{
    // The language runs this initializer once, even when several threads arrive together; the
    // others wait for it. If the body throws, the static stays unset and the next call starts
    // again from the first table. The body must not call registerHospitalRateTables itself, since
    // re-entering the initializer is undefined.
    static const bool done = [] {
        registerHospitalLinkTables();
        add("zu_patientclass", {"ordforrate integer"});
        // The rate tables.
        add("Bills_Additional", {"code varchar(20)", "CollEmpGrade varchar(10)"});
        add("OPDTYPE", {"code varchar(10)", "patientclass varchar(10)"});
        // Here rcode holds the patient class and vistyp the visit kind (N, E, G or nothing). A row
        // with no effdate is the standing rate and a dated row counts from its day on, so the
        // class stages depend on effdate and vistyp being nullable.
        add("srtwise", {"icode varchar(20)", "rcode varchar(10)", "vistyp varchar(5)", "effdate datetime",
                        "Rate float"});
        add("zu_applicableListDate",
            {"panel varchar(10)", "fromdate datetime", "todate datetime", "effpanel varchar(10)"});
        add("panelservrate", {"panel varchar(10)", "icode varchar(20)", "rtype varchar(10)", "rate float",
                              "effdate datetime"});
        // Has the columns of panelservrate and a grade besides; the consultant-wise table below
        // adds ConsCode to these.
        add("PANELSERVRATE_GRADEWISE", {"panel varchar(10)", "icode varchar(20)", "grade varchar(10)",
                                        "RTYPE varchar(10)", "rate float", "effdate datetime"});
        add("PANELSERVRATE_consWISE",
            {"ConsCode varchar(10)", "icode varchar(20)", "Grade varchar(10)", "panel varchar(10)",
             "RTYPE varchar(10)", "rate float", "effdate datetime"});
        add("zu_currencytr", {"currname varchar(10)", "fromdate datetime", "excrate float"});
        add("conssplmast", {"code varchar(10)", "opdrate float", "opdemer float", "opdnight float",
                            "ipdrate float", "ipdemer float"});
        add("zu_paneleffpaneldept", {"panelcode varchar(10)", "dept varchar(10)"});
        add("ZU_AREA_RATES",
            {"icode varchar(20)", "areacode varchar(10)", "PANEL varchar(10)", "rate float"});
        add("ZU_EMERGENCYRATE", {"dcode varchar(10)", "emergencyper float"});
        add("ZU_PanelServicePER", {"Panel varchar(10)", "Icode varchar(20)", "sper float"});
        add("PACKmast", {"CODE varchar(20)", "isForAllservices integer", "allowservdate integer"});
        add("Package_GradeWiseMast", {"packcode varchar(20)", "grade varchar(10)", "panel varchar(10)"});
        add("PACKTR", {"PACKCODE varchar(20)", "dcode varchar(20)", "TYP varchar(2)", "NOTINCLUDED integer",
                       "freeQty float", "isNameEdit integer", "servname varchar(100)", "spltyp varchar(10)"});
        // Repeats the package lines of PACKTR by grade and panel, but without isNameEdit and
        // servname, so a query that needs those two columns has to go to PACKTR.
        add("Gradewise_Packtr",
            {"packcode varchar(20)", "Dcode varchar(20)", "typ varchar(2)", "NOTINCLUDED integer",
             "grade varchar(10)", "panel varchar(10)", "freeQty float", "spltyp varchar(10)"});
        add("Roommast", {"code varchar(20)", "rtype varchar(10)"});
        add("rtype", {"code varchar(10)", "patientclass varchar(10)"});
        add("Zu_Use_RoomCat_App", {"allpat integer", "regpat integer", "selectedpanel integer"});
        add("Zu_Use_RoomCat_Panel", {"panelcode varchar(10)"});
        add("Zu_Use_RoomCat_Dept", {"dcode varchar(10)"});
        add("Zu_PatClassInclusion", {"icode varchar(20)", "servname varchar(100)", "PatClass varchar(10)",
                                     "Panel varchar(10)", "formula integer", "Qty float"});
        // The four slab tables share one layout and are registered from one list; a column added
        // or changed here changes in all of them.
        for (const char *slab : {"zu_slabratelist", "zu_class_slabratelist", "zu_Panelslabratelist",
                                 "zu_class_Panelslabratelist"})
            add(slab, {"icode varchar(20)", "panel varchar(10)", "patclass varchar(10)", "fromhr float",
                       "tohr float", "isFix varchar(2)", "units float", "rateperhr float",
                       "minorrateperhr float", "subminorrateperhr float", "DayMaxRate float"});
        // A row with a null or empty panel is the general emergency rate that panelRates reads.
        add("ZU_EMER_RATES",
            {"icode varchar(20)", "panel varchar(10)", "patclass varchar(10)", "rate float"});
        // The consultant's designation is looked up in splcode and the class in RTYPE; vtype then
        // tells general (empty or G), emergency (E) and night (N) rates apart.
        add("consspltr", {"splcode varchar(10)", "RTYPE varchar(10)", "vtype varchar(2)", "rate float"});
        add("ROOMTR", {"RCODE varchar(20)", "ICODE varchar(20)", "RATE float"});
        add("Critical_RateList", {"Critical varchar(10)", "panelCode varchar(10)", "Roomcode varchar(20)",
                                  "patclass varchar(10)", "rate float"});
        // DCODE is compared with the service's GRP, and PERC is the share of the rate that is
        // charged: 80 makes 400 of 500.
        add("DPTRTYPEPERC", {"rtype varchar(10)", "DCODE varchar(10)", "PERC float"});
        // A row without a panelcode is the general rate, the last one opdTypeRates falls back on.
        add("visittypeconsultantrate",
            {"visittype varchar(20)", "patientclass varchar(10)", "panelcode varchar(10)", "rate float"});
        add("DEPT_DISC_TR", {"DCODE varchar(10)", "fdate datetime", "tdate datetime", "Operc float",
                             "Iperc float", "perc float"});
        add("Panelwise_Consultant_Rate",
            {"panel varchar(10)", "conscode varchar(10)", "patclass varchar(10)", "HalfVisit_Charge float",
             "OPD_Revisit_Charge float", "Emergency_Charge float", "Night_Charge float", "OPD_Charge float",
             "IPD_Charge float"});
        add("paneltrGradewise", {"pcode varchar(10)", "icode varchar(20)", "patgrade varchar(10)",
                                 "perc float", "ipdperc float", "opdperc float"});
        add("zu_serv_wise_disc",
            {"icode varchar(20)", "pnlcode varchar(10)", "clscode varchar(10)", "gper float"});
        add("paneltr", {"pcode varchar(10)", "icode varchar(20)", "perc float", "ipdperc float",
                        "opdperc float", "discamt float"});
        add("panelddiscGradeWise", {"dcode varchar(10)", "pcode varchar(10)", "patgrade varchar(10)",
                                    "disc float", "ipddisc float", "opddisc float"});
        add("zu_dept_wise_disc", {"dcode varchar(10)", "clscode varchar(10)", "pnlcode varchar(10)",
                                  "patgrade varchar(10)", "gper float"});
        add("panelddisc",
            {"dcode varchar(10)", "pcode varchar(10)", "disc float", "ipddisc float", "opddisc float"});
        add("ZU_panelEffdiscount", {"panelcode varchar(10)", "Deptcode varchar(10)", "GEnDiscp float",
                                    "IPDDiscp float", "opdDiscp float"});
        // Of the three time tables this is the one with fixrate, so a fixed rate can come from a
        // service's own band but not from a department's or a panel's.
        add("ServTimeRates", {"SCode varchar(20)", "OPDIPD varchar(2)", "ftime datetime", "ttime datetime",
                              "perc float", "AddFixAmount float", "fixrate float"});
        add("TimeRates_PANEL", {"PANEL varchar(10)", "dcode varchar(10)", "OPDIPD varchar(2)",
                                "ftime datetime", "ttime datetime", "perc float", "AddFixAmount float"});
        add("TimeRates", {"dcode varchar(10)", "OPDIPD varchar(2)", "ftime datetime", "ttime datetime",
                          "perc float", "AddFixAmount float"});
        add("SEL_PANEL_TIME_RATE", {"PCODE varchar(10)"});
        // The value itself carries nothing; the lambda returns it so that there is something to
        // initialise the static with.
        return true;
    }();
    (void)done;
}

} // namespace drav
