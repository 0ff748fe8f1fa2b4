#pragma once

#include "billing/savedbills/ReturnOpeners.h"
#include "core/numbering/TxCode.h"

#include <QString>

namespace drav {

class Connection;

// The forms a ledger line or a menu item opens besides those of the return openers. A form that is not
// built yet has no opener installed: asking for it answers so (for the caller to show) and opens nothing.
inline const QString kSaleBillNewForm = QStringLiteral("dravBillsNew");
inline const QString kCashBankVoucherForm = QStringLiteral("cbvchr");
inline const QString kDrCrNoteForm = QStringLiteral("frmdrcrnote");
inline const QString kOtherBillsForm = QStringLiteral("bills");
inline const QString kProductionForm = QStringLiteral("frmisrcprod");
inline const QString kChitAuctionForm = QStringLiteral("chitauc");
inline const QString kConsigneeForm = QStringLiteral("Consignee");

// What each sale opener asks for, without opening anything. The sale bill form's bill number is looked up
// among the voucher lines of sales only.
BillFormRequest saleBillRequest(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                const QString &lastSeries, Connection *conn = nullptr);
// The credit twin when "sysCrBlNew" is yes and the kind of sale is "CREDIT" (any case, blanks around).
BillFormRequest saleBillFormRequest(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                    const QString &lastSeries, const QString &typeOfSale,
                                    const QString &lastSavedBillNo, Connection *conn = nullptr);

// The month-picker is a control of this program, always there: nothing is loaded or registered.
bool regMonthPicker();

[[nodiscard]] Outcome openSaleBill(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                   const QString &lastSeries);
[[nodiscard]] Outcome openSaleBillForm(const QString &voucherCode, bool fromLedger, const QString &billNo,
                                       const QString &lastSeries, const QString &typeOfSale,
                                       const QString &lastSavedBillNo = {});

// Whether the logged-on user may see documents of the transaction code: the menu item that opens such
// documents is not hidden from them (either item where two open them). Codes with no menu item of their
// own pass. Managers pass.
bool mayViewDocuments(const QString &tc, Connection *conn = nullptr);
// Whether the logged-on user may open this bill: a sale or sale return needs the item of the window it opens
// in (the cash or the credit one, by the bill's kind); another code, or a bill not found, as
// `mayViewDocuments`. Managers pass.
bool mayViewBill(Connection &conn, TxCode tc, const QString &billNo);
// The names of the menu items that let a user see documents of the code; empty for a code that has none.
QStringList documentViewItems(const QString &tc);

// Opens the document of a ledger line by its transaction code (exact: two capitals) and voucher code;
// done when the code names a kind of document the user may see (even when its form could not open); not done
// when the code opens nothing or the user may not see such documents. The messages are the caller's to show.
[[nodiscard]] Outcome openSourceDoc(const QString &tc, const QString &voucherCode);
// The same for a line that carries a bill number.
[[nodiscard]] Outcome openSourceDoc2(const QString &tc, const QString &billNo);

// The ledger's "Ask Consignment" flag; no ledger reads as no. (Its bill-wise flag is the voucher kit's
// isBillAdjust.)
bool isAskCons(const QString &ledgerCode, Connection *conn = nullptr);

} // namespace drav
