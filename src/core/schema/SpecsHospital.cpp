#include "core/schema/SchemaSpecs.h"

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

} // namespace

void hospitalTableSpecs(SpecList &out)
{
    // The document counters and the numbers they hand out.
    out.push_back(
        {QStringLiteral("counter"),
         TableScope::External,
         {QStringLiteral("name,name varchar(10) not null"), QStringLiteral("value,value varchar(20) null")}});
    out.push_back(
        {QStringLiteral("COUNTERDETAIL"),
         TableScope::External,
         {QStringLiteral("TID,TID varchar(40) null"), QStringLiteral("CCODE,CCODE varchar(10) null"),
          QStringLiteral("CURRVAL,CURRVAL varchar(20) null"),
          QStringLiteral("SESSIONID,SESSIONID varchar(20) null"),
          QStringLiteral("LASTMOD,LASTMOD datetime null")}});
    // Registrations, their service rows and payments: the tables whose numbers the counters must not repeat.
    out.push_back(
        {QStringLiteral("bills"),
         TableScope::External,
         {QStringLiteral("billno,billno char(10) null"), QStringLiteral("patno,patno varchar(20) null"),
          QStringLiteral("typ,typ char(1) null"), QStringLiteral("bdate,bdate datetime null"),
          QStringLiteral("BRIMLINKNO,BRIMLINKNO varchar(20) null")}});
    out.push_back(
        {QStringLiteral("billtr"),
         TableScope::External,
         {QStringLiteral("patno,patno varchar(20) null"), QStringLiteral("icode,icode varchar(20) null"),
          QStringLiteral("TRID,TRID varchar(20) null")}});
    out.push_back({QStringLiteral("PAYMENT"),
                   TableScope::External,
                   {QStringLiteral("RECTNO,RECTNO varchar(20) null"),
                    QStringLiteral("LINKNO,LINKNO varchar(20) null")}});
    out.push_back(
        {QStringLiteral("service"),
         TableScope::External,
         {QStringLiteral("code,code varchar(20) null"), QStringLiteral("grp,grp varchar(10) null")}});
    out.push_back(
        {QStringLiteral("Dmast"),
         TableScope::External,
         {QStringLiteral("Code,Code varchar(10) null"), QStringLiteral("sufx,sufx varchar(5) null")}});
    out.push_back(numberedBy("PATIENT", "CODE"));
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
