#include "core/schema/SchemaSpecs.h"

#include <utility>
#include <vector>

namespace drav::schema {

namespace {

// A table of the hospital product known by the one column that a counter checks its numbers against.
TableSpec numberedBy(const char *table, const char *column)
{
    const QString c = QString::fromLatin1(column);
    return {QString::fromLatin1(table),
            TableScope::External,
            {c + QLatin1Char(',') + c + QStringLiteral(" varchar(20) null")}};
}

// "name type" -> "name,name type null": the hospital's columns may all be empty.
QStringList nullable(const std::vector<const char *> &defs)
{
    QStringList out;
    for (const char *d : defs) {
        const QString def = QString::fromLatin1(d);
        out << def.section(QLatin1Char(' '), 0, 0) + QLatin1Char(',') + def + QStringLiteral(" null");
    }
    return out;
}

// The hospital's tables that every hospital database holds, with every column of them that this program
// reads or writes: the registrations and admissions (bills), their service lines (billtr, the room among
// them), the patients, services, consultants and panels, the patients' stays (the hospital's own records, by
// which a database is the hospital's), and every table the postings of a bill, a return, a refund and their
// cancellations write or read. The link refuses a database that lacks one, or a column of one
// (hospitalDatabaseRefusal), naming it, and the tests' stand-in of the hospital is built from these.
struct HeldTable {
    const char *name;
    std::vector<const char *> columns; // "name type"
    bool record = false;               // one of the hospital's own records
};

const std::vector<HeldTable> &heldTables()
{
    static const std::vector<HeldTable> tables = {
        {"PATIENT",
         {"CODE varchar(20)",     "Name varchar(100)",  "pre varchar(10)",    "Age float",
          "Sex char(1)",          "addr1 varchar(100)", "addr2 varchar(100)", "City varchar(50)",
          "religion varchar(20)", "FPRE varchar(10)",   "gname varchar(100)", "mons varchar(5)",
          "days varchar(5)",      "Phone1 varchar(30)", "Phone2 varchar(30)", "panel varchar(10)",
          "mail varchar(100)",    "mobile varchar(30)", "ssno varchar(30)",   "DOB datetime"},
         true},
        {"bills",
         {"billno char(10)",
          "patno varchar(20)",
          "typ char(1)",
          "bdate datetime",
          "BRIMLINKNO varchar(20)",
          "pcode varchar(20)",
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
          "admission datetime",
          "disdate datetime",
          "consinch varchar(10)",
          "source varchar(10)",
          "patientclass varchar(10)",
          "Username varchar(50)",
          "policyno varchar(30)",
          "HSNO varchar(30)",
          "patage float",
          "consinch2 varchar(10)",
          "Dischargeorderdate datetime",
          "isstay integer",
          "isdischargeorder integer",
          "cons varchar(10)",
          "cardno varchar(20)",
          "emergencytypeopd integer",
          "zubilltype varchar(10)",
          "parentpatno varchar(20)",
          "BillCat varchar(10)",
          "hospunit varchar(20)"},
         true},
        {"billtr",
         {"patno varchar(20)",
          "icode varchar(20)",
          "TRID varchar(20)",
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
          "isexternal integer",
          "taxamount float",
          "servicechargeper float",
          "isservicechargeEntry integer",
          "status char(1)",
          "ADate char(1)",
          "patclass varchar(10)",
          "isaddroom integer",
          "packcode varchar(20)",
          "packstdate datetime",
          "packendate datetime"},
         true},
        {"service",
         {"code varchar(20)", "grp varchar(10)", "Name varchar(100)", "AllowSelCons integer",
          "shortname varchar(50)", "rmks varchar(100)", "notinuse integer", "servicetype varchar(5)",
          "islabpart integer", "servSugType varchar(10)", "RATE float", "ipdrate float", "type integer",
          "pdcode varchar(10)", "perc float", "taxp float", "sertaxpopd float", "sertaxpipd float"},
         true},
        {"consmast",
         {"code varchar(10)", "Name varchar(100)", "grp varchar(10)", "rate float", "constyp varchar(10)",
          "spl varchar(10)", "dtype varchar(10)", "NOTINUSE integer", "isapplicableopdipd char(1)",
          "pre varchar(10)", "isUseratefor integer", "useRateFor varchar(20)", "revisitRate float",
          "ncharge float", "evisit float", "halfVisit float", "taxp float"},
         true},
        {"panel",
         {"code varchar(10)",
          "name varchar(100)",
          "applyselroom integer",
          "hideexcludeserv integer",
          "showSelectedonly integer",
          "hasapplyratefor integer",
          "applyratefor varchar(10)",
          "applyrateforIPD varchar(10)",
          "applyrateforOPD varchar(10)",
          "applyratefordept integer",
          "taxfree integer",
          "isfollowhospital integer",
          "alterratelist1 varchar(10)",
          "alterratelist2 varchar(10)",
          "alterratelist3 varchar(10)",
          "currencycode varchar(10)",
          "Applyseldeptdiscount integer",
          "GenDiscountPer float",
          "OPDDiscountPer float",
          "IPDDiscountPer float",
          "servicewisedisc integer",
          "OrvikPanelcode varchar(30)"},
         true},
        {"Bills_stay",
         {"code varchar(10)", "patno varchar(20)", "username varchar(50)", "software varchar(20)",
          "stayon datetime", "stayout datetime", "remark varchar(255)", "status integer"},
         true},
        // What a save's postings write (the and the return's lines above, their transaction ids and
        // credit notes drawn from the hospital's counters, the payments, the patient's balance) and read (the
        // hospital's settings, the patient's card, its medicines and panels' medicine rates, the departments,
        // consultants' specialities and timings, sources and patient classes the registration shows).
        {"counter", {"name varchar(10)", "value varchar(20)"}},
        {"COUNTERDETAIL",
         {"TID varchar(40)", "CCODE varchar(10)", "CURRVAL varchar(20)", "SESSIONID varchar(20)",
          "LASTMOD datetime"}},
        {"PAYMENT",
         {"RECTNO varchar(20)",
          "LINKNO varchar(20)",
          "Patno varchar(20)",
          "bdate datetime",
          "Paymode char(1)",
          "Username varchar(50)",
          "lastmod datetime",
          "DRCR char(1)",
          "Descr varchar(100)",
          "dcode varchar(10)",
          "amt float",
          "pcode varchar(20)",
          "Ptype varchar(2)",
          "Cancel char(1)",
          "Sno varchar(10)",
          "Type char(1)",
          "chqno varchar(20)",
          "chqdt datetime",
          "isforopenpayment integer",
          "openfyyear varchar(10)",
          "Adjustledcode varchar(30)",
          "Adjustcostcode varchar(30)",
          "creditcrbank varchar(20)"}},
        {"systun", {"code varchar(20)", "value varchar(100)", "descr varchar(100)"}},
        {"zu_patno_balance",
         {"patno varchar(20)", "paid float", "refund float", "creditnote float", "debitnote float",
          "deduction float", "balance float"}},
        {"Current_Card", {"cardno varchar(20)", "pcode varchar(20)"}},
        {"Medimast",
         {"Code varchar(20)", "Name varchar(100)", "isbatch integer", "mrp float", "saltcode varchar(20)",
          "rate float", "taxp float", "qtyperpack float"}},
        {"Dmast",
         {"Code varchar(10)", "sufx varchar(5)", "Name varchar(100)", "AllowSelCons integer",
          "discard char(1)", "isapplicableopd char(1)", "type integer", "main char(1)", "dcode varchar(10)",
          "BrimlowCode varchar(30)", "ORVIKCODE varchar(30)"}},
        {"ZU_panelMedicinemast", {"panel varchar(10)", "Dcode varchar(10)", "IncludeTax integer"}},
        {"ZU_panelMedicineRate",
         {"panel varchar(10)", "Dcode varchar(10)", "Ratefrom float", "Rateto float", "amtper float",
          "Amtrs float"}},
        {"servcons", {"servcode varchar(20)", "splcode varchar(10)", "conscode varchar(10)"}},
        {"DeptCons", {"DeptCode varchar(10)", "splcode varchar(10)", "conscode varchar(10)"}},
        {"dmasttr", {"dmastcode varchar(10)", "splcode varchar(10)"}},
        {"SPLMAST", {"code varchar(10)", "name varchar(100)"}},
        {"Zu_Cons_Timing", {"CONSCODE varchar(10)", "daycode integer"}},
        {"sourcemast", {"code varchar(10)", "name varchar(100)"}},
        {"zu_patientclass", {"code varchar(10)", "name varchar(100)", "ordforrate integer"}},
    };
    return tables;
}

} // namespace

QStringList hospitalHeldTables()
{
    QStringList names;
    for (const HeldTable &t : heldTables())
        names << QString::fromLatin1(t.name);
    return names;
}

QStringList hospitalRecordTables()
{
    QStringList names;
    for (const HeldTable &t : heldTables())
        if (t.record) names << QString::fromLatin1(t.name);
    return names;
}

void hospitalTableSpecs(SpecList &out)
{
    for (const HeldTable &t : heldTables())
        out.push_back({QString::fromLatin1(t.name), TableScope::External, nullable(t.columns)});
    out.push_back(numberedBy("accounts", "Vcode"));
    for (const auto &[table, column] : {std::pair{"zu_Request_Cancellation", "RECEIPTNO"},
                                        {"PaymentTrans", "code"},
                                        {"ZU_LinkPaymentTrans", "code"},
                                        {"ZU_Bill_IPD", "code"},
                                        {"Zu_CertificateMaster", "CODE"},
                                        {"ZU_Patient_Payment", "code"},
                                        {"Zu_Consolidatebills", "BilltrRefno"},
                                        {"ZU_Bill_Token", "code"},
                                        {"ZU_Ambulance_Status", "RequestCode"},
                                        {"ERP_ZU_Medicine_REQ", "code"},
                                        {"zu_panelEmergencyletter", "Code"},
                                        {"Kiosk_visitor_pass", "Code"},
                                        {"Kiosk_Attendent_pass", "Code"},
                                        {"Zu_transfer_Mast", "code"},
                                        {"Zu_autoRoompostmast", "code"}})
        out.push_back(numberedBy(table, column));
}

} // namespace drav::schema
