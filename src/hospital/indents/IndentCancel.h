#pragma once

#include <QString>

namespace drav {

class Connection;

struct IndentCancelOutcome {
    bool cancelled = false;
    QString refusal; // the message that refused it, or empty
};

// Cancels an indent in one transaction: the amounts and quantities kept in the `org*` columns, then zeroed;
// the header marked with the user, the server's date and the reason. Only an indent of this code that is not
// cancelled yet changes: an unknown or already cancelled number is refused and nothing is written. A failing
// statement raises and nothing of the cancellation remains.
IndentCancelOutcome saveIndentCancel(const QString &billno, const QString &reason,
                                     Connection *conn = nullptr);

} // namespace drav
