/*
 * Cancels one indent by keeping its old figures, then zeroing them. The rights check runs before
 * the transaction opens; the takeover check and a guarded header update run inside it, and a
 * refusal from either rolls back. The guarded update comes first among the writes because its row
 * count decides whether the others may follow. The line updates carry no cancellation test of
 * their own and rely on that count.
 */
#include "hospital/indents/IndentCancel.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/settings/TypedSettings.h"
#include "hospital/indents/Indent.h"
#include "stock/TakeOver.h"

namespace drav {

IndentCancelOutcome saveIndentCancel(const QString &billno, const QString &reason, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    IndentCancelOutcome out;
    if (const QString r = indentRightRefusal(IndentAction::Cancel, &c); !r.isEmpty()) {
        out.refusal = r;
        return out;
    }
    const QString no = billno.trimmed();
    const QString tc = QString::fromLatin1(kIndentTc);
    Transaction tx(c);
    if (const std::optional<QString> taken =
            takenOverRefusal(c, TxCode::SaleOrder, no, DocumentRoad::Cancel)) {
        tx.rollback();
        out.refusal = *taken;
        return out;
    }
    // The kept amounts are copied in the same statement that zeroes them, and only while the indent is open,
    // so a second cancellation can never overwrite what the first one kept.
    const int changed =
        c.execute(QStringLiteral("UPDATE orderm SET orgamt = amt, orgramt = ramt WHERE billno = ? AND tc = ? "
                                 "AND COALESCE(Indentcancel, 0) <> 1"),
                  {no, tc});
    // An unknown number and an already cancelled indent both change no row, so they share one
    // message.
    if (changed == 0) {
        tx.rollback();
        out.refusal = QStringLiteral("Indent ") + no + QStringLiteral(" is not found or is already canceled");
        return out;
    }
    // The amounts are zeroed here, after the update above copied them; the reverse order would
    // keep zeros in `orgamt` and `orgramt`.
    UpdateCollection head;
    addUpdCol(head, QStringLiteral("Indentcancel"), 1);
    addUpdCol(head, QStringLiteral("amt"), 0.0);
    addUpdCol(head, QStringLiteral("ramt"), 0.0);
    addUpdCol(head, QStringLiteral("canceldate"), getServerDate(&c));
    addUpdCol(head, QStringLiteral("canceluser"), app().userName);
    addUpdCol(head, QStringLiteral("cancelreason"), reason);
    writeTableRow(QStringLiteral("orderm"), WriteMode::Update, head,
                  {QStringLiteral("billno = ? AND tc = ?"), {no, tc}}, &c);
    // Copy first, zero second: a line with qty 5 and amt 120 ends with orgqty 5, orgamt 120 and
    // zeros in qty and amt.
    c.execute(QStringLiteral("UPDATE ordertr SET orgqty = qty, orgamt = amt WHERE billno = ? AND tc = ?"),
              {no, tc});
    c.execute(QStringLiteral("UPDATE ordertr SET qty = 0, amt = 0 WHERE billno = ? AND tc = ?"), {no, tc});
    tx.commit();
    out.cancelled = true;
    return out;
}

} // namespace drav
