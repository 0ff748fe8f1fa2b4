#include "hospital/indents/ReceiptSearch.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "hospital/patients/PatientSearch.h"
#include "hospital/rates/RateTables.h"

namespace drav {

QStringList receiptKindCodes(ReceiptKind kind)
{
    switch (kind) {
    case ReceiptKind::Receipt:
        return {"PA", "FI", "AD", "FS", "BD", "PV", "AO"};
    case ReceiptKind::Refund:
        return {"RF", "RX", "RR"};
    case ReceiptKind::CreditNote:
        return {"CR", "BK", "CA", "PD", "CT", "BO", "CX", "CN"};
    case ReceiptKind::DebitNote:
        // One list, so the other conditions hold for both codes alike.
        return {"CB", "DT"};
    }
    return {};
}

ReceiptKind receiptKindOf(int paytype)
{
    switch (paytype) {
    case 1:
        return ReceiptKind::Refund;
    case 2:
        return ReceiptKind::CreditNote;
    case 3:
        return ReceiptKind::DebitNote;
    default:
        return ReceiptKind::Receipt;
    }
}

std::optional<ReceiptDays> receiptDays(ReceiptWindow window, const QDate &today, const QDate &from,
                                       const QDate &to)
{
    const QDateTime end(today.addDays(1), QTime(0, 0));
    const QDateTime lastMinute(today, QTime(23, 59));
    switch (window) {
    case ReceiptWindow::AllDates:
        return std::nullopt;
    case ReceiptWindow::Today:
        return ReceiptDays{lastMinute.addDays(-1), end};
    case ReceiptWindow::Week:
        return ReceiptDays{lastMinute.addDays(-8), end};
    case ReceiptWindow::Month:
        return ReceiptDays{lastMinute.addDays(-31), end};
    case ReceiptWindow::Year:
        return ReceiptDays{lastMinute.addDays(-367), end};
    case ReceiptWindow::Range:
        return ReceiptDays{QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
    }
    return std::nullopt;
}

QList<ReceiptRow> searchReceipts(const ReceiptCriteria &c, Connection &hosp, const QDate &today)
{
    SqlPart w{QStringLiteral("2=2"), {}};
    const auto given = [](const QString &t) { return !t.trimmed().isEmpty(); };
    if (given(c.regNo))
        appendCond(w, QStringLiteral("Payment.patno LIKE ? ESCAPE '\\'"),
                   {escapeLike(c.regNo.trimmed()) + QLatin1Char('%')});
    if (given(c.name)) containsCond(w, QStringLiteral("Patient.name"), c.name.trimmed());
    if (given(c.mobile))
        anyContainsCond(w,
                        {QStringLiteral("Patient.mobile"), QStringLiteral("Patient.phone1"),
                         QStringLiteral("Patient.phone2")},
                        c.mobile.trimmed());
    if (given(c.address))
        anyContainsCond(w, {QStringLiteral("Patient.addr1"), QStringLiteral("Patient.addr2")},
                        c.address.trimmed());
    bool isNumber = false;
    const double age = c.age.trimmed().toDouble(&isNumber);
    if (isNumber) appendCond(w, QStringLiteral("Patient.age = ?"), {age});
    const QString sex = c.sex.trimmed().toUpper();
    if (sex == QLatin1String("MALE")) appendCond(w, QStringLiteral("Patient.Sex = 'M'"));
    if (sex == QLatin1String("FEMALE")) appendCond(w, QStringLiteral("Patient.Sex = 'F'"));
    if (given(c.chequeNo)) containsCond(w, QStringLiteral("Payment.chqno"), c.chequeNo.trimmed());
    if (given(c.receiptNo)) containsCond(w, QStringLiteral("Payment.rectno"), c.receiptNo.trimmed());
    if (c.leaveOutCancelRequests)
        appendCond(w, QStringLiteral("NOT EXISTS (SELECT 1 FROM zu_Request_Cancellation R "
                                     "WHERE R.receiptno = Payment.rectno)"));
    const QStringList codes = receiptKindCodes(c.kind);
    QVariantList codeParams;
    for (const QString &code : codes)
        codeParams << code;
    appendCond(w,
               QStringLiteral("Payment.ptype IN (") +
                   QStringList(codes.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
               codeParams);
    if (const auto days = receiptDays(c.window, today, c.from, c.to))
        appendCond(w, QStringLiteral("Payment.bdate >= ? AND Payment.bdate < ?"), {days->from, days->until});
    if (c.patientType == ReceiptPatientType::Opd) appendCond(w, QStringLiteral("Bills.typ IN ('O', 'G')"));
    if (c.patientType == ReceiptPatientType::Ipd) appendCond(w, QStringLiteral("Bills.typ = 'I'"));
    if (c.hideCancelled) appendCond(w, QStringLiteral("(Payment.cancel IS NULL OR Payment.cancel <> 'Y')"));

    QString order;
    switch (c.sort) {
    case ReceiptSort::RegistrationNo:
        order = QStringLiteral("Payment.patno");
        break;
    case ReceiptSort::Date:
        order = QStringLiteral("Payment.bdate");
        break;
    case ReceiptSort::ReceiptNo:
        order = QStringLiteral("Payment.rectno");
        break;
    case ReceiptSort::Name:
        order = QStringLiteral("Patient.name");
        break;
    }
    SqlResult q =
        hosp.run(QStringLiteral("SELECT Payment.rectno, Payment.patno, Payment.bdate, Patient.name, "
                                "Bills.pcode, Payment.chqno, Payment.chqdt, Bills.typ FROM Payment "
                                "LEFT OUTER JOIN Bills ON Payment.patno = Bills.patno "
                                "LEFT OUTER JOIN Patient ON Bills.pcode = Patient.code WHERE ") +
                     w.sql + QStringLiteral(" ORDER BY ") + order,
                 w.params);
    QList<ReceiptRow> rows;
    while (q.next())
        rows.push_back({toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(), toDateTime(q.value(2)),
                        toText(q.value(3)).trimmed(), toText(q.value(4)).trimmed(),
                        toText(q.value(5)).trimmed(), toDateTime(q.value(6)), toText(q.value(7)).trimmed()});
    return rows;
}

void registerIndentHospitalTables()
{
    static const bool done = [] {
        registerHospitalRateTables();
        addHospitalColumns("PAYMENT", {"chqno varchar(20)", "chqdt datetime"});
        addHospitalColumns("zu_Request_Cancellation", {"RECEIPTNO varchar(20)"});
        // The rooms of the room board.
        addHospitalColumns("roommast", {"code varchar(20)", "name varchar(100)", "rtype varchar(20)",
                                        "floor varchar(20)", "rate float", "notinuse integer"});
        addHospitalColumns(
            "rtype", {"code varchar(20)", "name varchar(100)", "notinuse integer", "isemergency integer"});
        addHospitalColumns("floormart", {"code varchar(20)", "name varchar(100)", "notinuse integer"});
        addHospitalColumns("zu_panelTrforRoom", {"roomcode varchar(20)", "panelcode varchar(20)"});
        addHospitalColumns("ZU_ROOMBLOCK_DETAILS", {"rcode varchar(20)"});
        // The hospital store's medicines and store bill rows.
        addHospitalColumns("medimast", {"code varchar(20)", "name varchar(100)", "isbatch integer",
                                        "mrp float", "saltcode varchar(20)"});
        addHospitalColumns("storebilltr",
                           {"icode varchar(20)", "gcode varchar(20)", "codefld1 varchar(30)",
                            "expdt datetime", "qty float", "ri char(1)", "cancel char(1)", "mrp float",
                            "qtyperpack float", "billno varchar(20)", "tc char(2)"});
        // The linked accounting product's store, read instead where the pharmacy stocks through it.
        addHospitalColumns("ERP_Store_Billtr",
                           {"icode varchar(20)", "batchno varchar(30)", "expdate datetime", "qty float",
                            "ri integer", "mrp float", "storecode varchar(20)", "companycode varchar(20)",
                            "billcode varchar(20)", "tc varchar(5)"});
        addHospitalColumns("ERP_Store_Bill", {"code varchar(20)", "idate datetime"});
        addHospitalColumns("ERP_Store_itemmaster", {"code varchar(20)", "isrequiredbatchno integer"});
        addHospitalColumns("ERP_Item_Balance_Batch",
                           {"icode varchar(20)", "batchno varchar(30)", "expdate datetime", "balance float",
                            "mrp float", "storecode varchar(20)", "companycode varchar(20)"});
        addHospitalColumns("erp_store_companymaster", {"code varchar(20)"});
        addHospitalColumns("orvik_ledgerforzu", {"defaultcompany varchar(20)"});
        addHospitalColumns("medimast", {"rate float", "taxp float", "qtyperpack float"});
        return true;
    }();
    (void)done;
}

} // namespace drav
