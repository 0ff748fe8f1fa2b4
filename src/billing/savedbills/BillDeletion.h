#pragma once

#include "core/Outcome.h"

#include <QString>

#include <functional>

namespace drav {

class Connection;

// Frees what a purchase bill had taken over (the challans billed on it) when the bill is deleted, inside the
// deletion's transaction. The purchase side sets it when the program starts; unset, nothing is freed.
using PurchaseBillRelease = std::function<void(const QString &billNo, Connection &conn)>;
void setPurchaseBillRelease(PurchaseBillRelease release);

// The administrator's removal of a saved sale ("SA") or purchase ("PU") bill for good: refused for a user
// below manager, while editing of saved bills is stopped, for a bill that is not found, cancelled or linked
// with the hospital (each read again now, whatever was shown before); otherwise the outcome asks whether to
// delete and, called again with Yes in `answers`, the bill goes in one transaction (history kept, postings
// and stock taken back, a purchase bill's challans freed) and "Record Deleted" is told. The outcome carries
// the refusals.
Outcome deleteSavedBill(const QString &billNo, const QString &tc, Connection *conn = nullptr,
                        const Answers &answers = {});

} // namespace drav
