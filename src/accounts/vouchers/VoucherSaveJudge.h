#pragma once

#include "core/numbering/TxCode.h"
#include "core/rights/SaveJudge.h"

#include <QDate>
#include <QString>

namespace drav {

class Connection;

// The windows that save a voucher, each kind of which refuses in its own words: the journal, cash and bank
// windows, and the debit and credit notes.
enum class VoucherWindow { Voucher, Note };

// What the judge is asked about: a new voucher of the window's kind, or the stored one an edit saves.
struct VoucherSaveAsk {
    VoucherWindow window = VoucherWindow::Voucher;
    TxCode tc = TxCode::Journal;
    QString key; // the voucher code; a note's own number
    QDate date;  // as typed
    bool isNew = true;
    QDate today; // what the old-entry lock counts a voucher's age to
};

// "May this voucher be saved now", by the one judge of a stored document's save (core/rights/SaveJudge.h)
// with a voucher's rules: the lock dates (the date typed, then the stored one), the add or modify right of
// "VCH" and, but for the notes, the old-entry lock in whole days; read from the database as they stand, in
// the window's words. Asked by each voucher window's refusal when its save key is pressed, and again inside
// the save's transaction (`refuseVoucherInSave`), so that a lock another PC set after the load is met there.
SaveVerdict judgeVoucherSave(const VoucherSaveAsk &ask, Connection &conn);
// Inside a save: the judge's refusal thrown as a StoredRefused, so that the save writes nothing.
void refuseVoucherInSave(const VoucherSaveAsk &ask, Connection &conn);

} // namespace drav
