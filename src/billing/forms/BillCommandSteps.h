#pragma once

#include "core/Prompt.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The steps the sale and indoor-patient forms share in their commands on the shown bill: the checks that read
// the same in both, the confirmation with the deletion, the reason with the cancellation. What differs (the
// other checks, their order, what the form shows after) stays with each form.
namespace drav {

// The stamp a cancellation or deletion of bill `no` compares: the loaded bill's `stamp` when `no` is the
// bill that was loaded (`loadedNo`, ignoring case), else none.
inline std::optional<QDateTime> stampIfLoaded(const QString &no, const QString &loadedNo,
                                              const QDateTime &stamp)
{
    if (no.trimmed().compare(loadedNo, Qt::CaseInsensitive) != 0) return std::nullopt;
    return stamp;
}

// A message as a form words it: its text and its icon.
struct FormMessage {
    QString text;
    MsgIcon icon = MsgIcon::None;
};

// Edit's checks, in this order: editable (the old-bill lock as the form judges it), not cancelled, the
// right to modify, a bill shown. The first that fails is told with the form's own message.
struct EditChecks {
    bool editable = false;
    FormMessage notEditable;
    bool cancelled = false;
    FormMessage cancelledText;
    MsgIcon notAllowedIcon = MsgIcon::None;
};
bool mayEditShownBill(const QString &billNo, int dravTrans, const EditChecks &checks);

// Delete's checks, in this order: editable, not cancelled (on the form or in the database), the right to
// delete, a bill shown, not held by the hospital (`linkedOnForm`: the form already knows it is). The first
// that fails is told.
struct DeleteChecks {
    bool editable = false;
    QString notEditable;
    bool cancelledOnForm = false;
    QString cancelledText;
    QString noBillText;
    bool linkedOnForm = false;
};
bool mayDeleteShownBill(const QString &billNo, TxCode tc, int dravTrans, const DeleteChecks &checks);

// The first of Cancel's checks: the right to cancel, and a bill chosen.
bool mayCancelSomeBill(const QString &billNo, int dravTrans);
// Cancel's checks on the bill itself: not cancelled already, not held by the hospital.
bool billStillCancellable(const QString &billNo, TxCode tc);

// Asks before deleting, then deletes the bill in one transaction; its refusal or "Record Deleted" is told.
// True when the bill is gone.
bool confirmAndDeleteBill(const QString &billNo, TxCode tc, const std::optional<QDateTime> &stamp);
// Asks the reason, then cancels the bill (only this number and code); its refusal or "Bill Cancelled" is
// told. True when the bill is cancelled.
bool askAndCancelBill(const QString &billNo, TxCode tc, const std::optional<QDateTime> &stamp);

} // namespace drav
