#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// The range of the summary of vouchers: whole days, the last one to its end.
struct VoucherRange {
    QDate from;
    QDate to;
};

// One transaction code of the summary: its vouchers with debit lines in the range and their debit total.
struct VoucherCodeRow {
    QString tc;        // as stored; blank and missing codes are one group with an empty code
    QString shownName; // the code's name, or the code when the name is blank or missing
    QString printName; // the stored name (blank stays blank), or the code when the code has no row
    int vouchers = 0;  // distinct non-blank voucher codes
    double amount = 0;
};
QList<VoucherCodeRow> summariseVoucherCodes(const VoucherRange &range, Connection *conn = nullptr);

// True when the code has voucher types.
bool hasVoucherTypes(const QString &tc, Connection *conn = nullptr);

// One voucher type of a code: every line of the code in the range counts its voucher, debit lines their
// amount. Lines without a type (missing or blank) are one group with an empty type code.
struct VoucherTypeRow {
    QString typeCode;
    QString typeName; // empty when the type has no row for the code
    QString tc;
    int vouchers = 0;
    double amount = 0;
};
QList<VoucherTypeRow> summariseVoucherTypes(const QString &tc, const VoucherRange &range,
                                            Connection *conn = nullptr);

// One line of the voucher details: the voucher's date, bill number and codes stand on its first line only.
struct VoucherDetailLine {
    bool firstOfVoucher = false;
    QDateTime date; // first line only
    QString billNo; // first line only, trimmed and in capitals
    QString party;  // "Name(code)"
    QString drcr;   // trimmed, in capitals
    double amount = 0;
    QString vcode; // first line only
    QString tc;    // first line only
    // Every line carries its voucher's keys for the drill-down.
    QString keyBillNo;
    QString keyVcode;
    QString keyTc;

    bool isDebit() const { return drcr == QLatin1String("D"); }
    bool isCredit() const { return drcr == QLatin1String("C"); }
};
// The lines of the code (and of one voucher type when `typeCode` is not blank; a blank type means every
// type), in date, bill number, voucher code and side order.
QList<VoucherDetailLine> voucherDetails(const QString &tc, const QString &typeCode, const VoucherRange &range,
                                        Connection *conn = nullptr);

// "Summary of <name> from <from> to <to>", with " of type <type name>" when there is one.
QString voucherDetailsCaption(const QString &tc, const QString &typeName, const VoucherRange &range,
                              Connection *conn = nullptr);
// The type's name for the code; empty when it has none.
QString voucherTypeName(const QString &tc, const QString &typeCode, Connection *conn = nullptr);

} // namespace drav
