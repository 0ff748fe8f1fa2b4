#pragma once

#include "core/db/Dialect.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

enum class ReceiptKind { Receipt, Refund, CreditNote, DebitNote };
enum class ReceiptPatientType { Any, Opd, Ipd };
enum class ReceiptWindow { AllDates, Today, Week, Month, Year, Range };
enum class ReceiptSort { RegistrationNo, Date, ReceiptNo, Name };

// What the user remembers of a hospital receipt. Texts are bound and matched literally.
struct ReceiptCriteria {
    QString regNo;   // start of the registration number
    QString name;    // part of the name
    QString mobile;  // part of any telephone number
    QString address; // part of either address line
    QString age;     // a number; anything else: no condition
    QString sex;     // "Male", "Female"; anything else: no condition
    QString chequeNo;
    QString receiptNo;
    ReceiptKind kind = ReceiptKind::Receipt;
    ReceiptPatientType patientType = ReceiptPatientType::Any;
    ReceiptWindow window = ReceiptWindow::AllDates;
    QDate from, to; // ReceiptWindow::Range
    ReceiptSort sort = ReceiptSort::Date;
    bool leaveOutCancelRequests = false; // receipts listed in zu_Request_Cancellation
    bool hideCancelled = false;
};

struct ReceiptRow {
    QString rectno;
    QString patno;
    QDateTime bdate;
    QString name;
    QString pcode;
    QString chequeNo;
    QDateTime chequeDate;
    QString typ;
};

// The payment-type codes of a receipt kind.
QStringList receiptKindCodes(ReceiptKind kind);
// The receipt kind a caller's number names (0 receipts, 1 refunds, 2 credit notes, 3 debit notes); any other
// number gives receipts.
ReceiptKind receiptKindOf(int paytype);
// The payment dates a window covers, counted back from the server's day: the lower bound included, the upper
// one not (the end of the last day).
struct ReceiptDays {
    QDateTime from, until;
};
std::optional<ReceiptDays> receiptDays(ReceiptWindow window, const QDate &today, const QDate &from = {},
                                       const QDate &to = {});

// The hospital's payments that match, one row per payment and registration bill, on the hospital connection.
QList<ReceiptRow> searchReceipts(const ReceiptCriteria &criteria, Connection &hosp, const QDate &today);

// The hospital tables the indents' pickers read beyond those the link knows.
void registerIndentHospitalTables();

} // namespace drav
