#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace drav {

class Connection;

// The bill forms the return openers and the voucher drill-down show.
inline const QString kSaleBillForm = QStringLiteral("DravBills");
inline const QString kIpdBillForm = QStringLiteral("DravIPDBills");
inline const QString kPurchaseBillForm = QStringLiteral("PURBILL");

// Which bill form to open and the public properties to set on it before it is shown modeless. Properties
// not named here stay at the form's own defaults.
struct BillFormRequest {
    QString form;
    QVariantMap properties;
};

// The bill forms install how they are opened; an empty opener removes one. Until a form has installed its
// opener, asking for it answers plainly that it is not available yet.
using BillFormOpener = std::function<void(const BillFormRequest &)>;
void installBillFormOpener(const QString &form, BillFormOpener opener);
bool hasBillFormOpener(const QString &form);
// The forms that have an opener installed, by the name they were installed under (lower case), sorted.
QStringList billFormOpeners();
// Hands the request to the form's opener; not done, with the message for the caller to show, when the form
// has none.
[[nodiscard]] Outcome openBillForm(const BillFormRequest &request);

// The bill number an opener works with: the given one when it is not blank (as given), else the billno of
// the first voucher line with that voucher code, else empty.
QString billNoForOpener(const QString &voucherCode, const QString &billNo, Connection *conn = nullptr);

// What each opener asks for, without opening anything.
BillFormRequest saleReturnRequest(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                  const QString &typeOfSale, Connection *conn = nullptr);
BillFormRequest purcReturnRequest(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                  Connection *conn = nullptr);
// A sale bill issued to an admitted patient (HospSale "S") opens in the indoor-patient issue form.
BillFormRequest saleBillOfVoucherRequest(const QString &voucherCode, const QString &billNo,
                                         const QString &lastSeries, Connection *conn = nullptr);
// A sale return of an admitted patient (HospSale "R") opens in the indoor-patient issue form.
BillFormRequest saleRetOfVoucherRequest(const QString &voucherCode, const QString &billNo,
                                        Connection *conn = nullptr);

// The openers: work out the request and open the form, answering as openBillForm does. A failing read raises
// its error and opens nothing.
[[nodiscard]] Outcome openSaleReturnForm(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                         const QString &typeOfSale);
[[nodiscard]] Outcome openPurcReturnForm(const QString &voucherCode, bool fromLedger, const QString &billNo);
[[nodiscard]] Outcome openSaleBillOfVoucher(const QString &voucherCode, const QString &billNo,
                                            const QString &lastSeries);
[[nodiscard]] Outcome openSaleRetOfVoucher(const QString &voucherCode, const QString &billNo);

} // namespace drav
