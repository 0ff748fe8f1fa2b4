#pragma once

#include "core/Outcome.h"

#include <QString>

namespace drav {

// A saved voucher (its `accounts` rows of one voucher code) as a 75-column text in the page layout of
// that code: heads, voucher number and date, the debit and credit lists with totals, the debit total in
// words, feet. "Data Not Found !!!!!!!!!!" when the voucher has no rows, "print layout is not set" without
// the layout; nothing is printed then.
[[nodiscard]] Outcome printVoucher(const QString &vcode, bool preview, const QString &layoutCode);
// After a voucher is saved with print: the "PP" layout's print type chooses the text printer ("D") or the
// page window ("W").
[[nodiscard]] Outcome printVoucherDocument(const QString &vcode, bool preview);

// A debit ("DN") or credit note as an advice to the party, in the layout of its transaction code.
[[nodiscard]] Outcome printDrCrNote(const QString &number, const QString &tc, bool preview);
// The note's print type "W" shows the note on the page window; anything else prints it as chosen.
[[nodiscard]] Outcome printCreditNoteDocument(const QString &number, const QString &tc, bool preview);

} // namespace drav
