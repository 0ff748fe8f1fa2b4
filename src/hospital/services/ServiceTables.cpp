/*
 * Declares the hospital columns that the service pickers use, on top of what
 * registerHospitalRateTables sets up, through repeated calls of addHospitalColumns.
 */
#include "hospital/services/ServiceTables.h"

#include "hospital/rates/RateTables.h"

namespace drav {

void registerHospitalServiceTables()
{
    // The static's initialiser runs on the first call only, and the language makes a simultaneous
    // first call wait for it. If a registration throws, the static stays uninitialised and the
    // next call runs the whole block again.
    static const bool done = [] {
        registerHospitalRateTables();
        const auto add = &addHospitalColumns;
        add("Dmast", {"discard char(1)", "isapplicableopd char(1)", "type integer", "main char(1)",
                      "dcode varchar(10)"});
        add("labdept", {"code varchar(10)"});
        add("surgerytyp", {"code varchar(10)", "name varchar(100)"});
        add("panelservrate", {"pcode varchar(20)"});
        add("panel_excl_Service", {"panel varchar(10)", "icode varchar(20)"});
        add("panel_include_Service", {"panel varchar(10)", "icode varchar(20)"});
        add("zu_paneltrfordept", {"panelcode varchar(10)", "deptcode varchar(10)"});
        add("zu_multiservice", {"code varchar(20)", "grp varchar(10)"});
        add("zu_multiservicebilltr", {"code varchar(20)", "servicecode varchar(20)",
                                      "servicename varchar(100)", "rate float", "type integer"});
        // Four pairs of code and name, one for each of the slots in FastAccessSet.
        add("zu_fast_access_dept", {"username varchar(50)", "dcode1 varchar(10)", "dname1 varchar(100)",
                                    "dcode2 varchar(10)", "dname2 varchar(100)", "dcode3 varchar(10)",
                                    "dname3 varchar(100)", "dcode4 varchar(10)", "dname4 varchar(100)"});
        return true;
    }();
    (void)done;
}

} // namespace drav
