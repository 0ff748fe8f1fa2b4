#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/Voucher.h"
#include "core/numbering/VoucherCode.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace drav {

class Connection;

// Posts one voucher into `accounts`: checks the lines as a whole, undoes and removes the document's earlier
// postings (by bill number and transaction code, or by voucher code when the bill number is blank), writes
// one row per line whose amount is not 0 and moves each ledger's balance. Runs inside the caller's
// transaction (a savepoint) or its own, and leaves nothing written when it stops. A refusal of the voucher's
// checks throws a Refusal: the messages that explain it, then "Error in voucher posting" naming the voucher;
// any other failure is raised again as it was, with its own number and kind, its message on that line.
// Returns what it tells while going on (a ledger of the earlier rows that no longer exists), for the
// caller's outcome. Extra columns are "column`value" texts.
[[nodiscard]] QList<Notice> postVoucher(QList<Voucher> &lines, const QStringList &extraColumns,
                                        const QString &billNo, const QString &tc,
                                        const QString &ledgerTable = QStringLiteral("CLIENT"),
                                        Connection *conn = nullptr);

// A new document's voucher written ahead of its number, on a server where the number is drawn last: what
// the posting left for the save's last step (the books' lock, every posting of the shop queues on, is then
// held for that step and the commit alone).
struct HeldPosting {
    struct Move {
        QString acode;
        double delta = 0;
    };
    QString ledgerTable;  // empty: nothing was posted
    QList<Voucher> lines; // as checked, for the ledgers' lock dates
    QList<Move> moves;    // each ledger's net move, in code order
};
// Checks the lines as postVoucher does and writes their rows under `key`, the save's own key, which stands
// for both the bill number and the voucher code until the save renames them; the books' lock, the ledgers'
// lock dates and their balances are left to settleHeldPosting. Inside the caller's transaction only. A
// refusal throws as postVoucher's does, naming no voucher code (none is drawn yet).
[[nodiscard]] HeldPosting postVoucherAhead(QList<Voucher> lines, const QString &key, TxCode tc,
                                           const QString &ledgerTable, Connection &conn);
// The voucher's last step, once its rows carry the code `vcode`: the books' lock, the lock dates judged under
// it, and each ledger's balance moved. A ledger gone since the lines were checked refuses the save.
[[nodiscard]] QList<Notice> settleHeldPosting(const HeldPosting &held, const QString &vcode,
                                              Connection &conn);

// A bill's amounts gathered per account, in the order each account first occurs (codes compared ignoring
// case), each share in paise; the last takes what the rounding of the others left, so that the shares come
// to `total` (rounded to paise) exactly. Empty when there are no amounts.
QList<QPair<QString, double>> accountShares(const QList<QPair<QString, double>> &amounts, double total);

// The other side of a voucher line: "C" for "D", "D" for anything else.
inline QString oppositeSide(const QString &side)
{
    return side == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
}

// The next code of the opening-balance series: "OP" and a six-digit running number (the XX series', with
// its message, once that is used up).
NewVoucherCode newOpVoucherCode(Connection *conn = nullptr);

} // namespace drav
