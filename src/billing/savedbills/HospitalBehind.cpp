/*
 * Deals with a bill that is saved in the pharmacy while its part in the linked books is missing.
 * resendToHospital refuses a bill that already carries a TRID or CRNO, lets the caller's `write`
 * make the linked part and commits through LinkedSave. If that commit throws HospitalCommitFailed,
 * hospitalBehindNotice removes the marks and linked vouchers and words the result for the clerk.
 */
#include "billing/savedbills/HospitalBehind.h"

#include "billing/hospital/HospitalLink.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/SaveFailure.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/TxCode.h"

#include <optional>

namespace drav {

namespace {

QString takeOffHospitalMarks(Connection &conn, const QString &billNo, TxCode tc, HospitalMarks marks,
                             const QList<NewYearVoucher> &booksVouchers)
{
    // Vouchers and marks go in one transaction, so a mark is not cleared while its voucher stays
    // behind. Empty text means all was taken off; an AppError comes back as its message, and other
    // exceptions pass through.
    try {
        Transaction tx(conn);
        for (const NewYearVoucher &v : booksVouchers)
            removeNewYearVoucher(conn, v);
        if (marks.trid)
            conn.execute(QStringLiteral("UPDATE bill SET TRID = NULL WHERE billno = ? AND tc = ?"),
                         {billNo, txCodeText(tc)});
        if (marks.crNo)
            conn.execute(QStringLiteral("UPDATE bill SET CRNO = NULL WHERE billno = ? AND tc = ?"),
                         {billNo, txCodeText(tc)});
        tx.commit();
    } catch (const AppError &e) {
        return e.message();
    }
    return {};
}

} // namespace

Notice hospitalBehindNotice(Connection &conn, const QString &billNo, TxCode tc, HospitalMarks marks,
                            const HospitalCommitFailed &failure)
{
    const QList<NewYearVoucher> &vouchers = failure.booksVouchers();
    // Runs before the text is built, because a failed removal adds the link numbers to clear by
    // hand.
    const QString marksError = takeOffHospitalMarks(conn, billNo, tc, marks, vouchers);
    QString text =
        QStringLiteral("Bill ") + billNo +
        QStringLiteral(" is saved in the pharmacy (the bill, its items and stock, and its voucher), "
                       "but Zu could not save its part: nothing of this bill is in Zu.\n") +
        failure.message();
    if (!marksError.isEmpty()) {
        text += QStringLiteral("\nThe bill still carries the Zu number it was given");
        QStringList linkNos;
        for (const NewYearVoucher &v : vouchers)
            linkNos << v.linkNo;
        if (!linkNos.isEmpty())
            text += QStringLiteral(", and the linked books still hold its voucher of link number ") +
                    linkNos.join(QStringLiteral(", "));
        text += QStringLiteral(", which must be cleared by hand before it is sent again: ") + marksError;
    }
    return Notice{text, MsgIcon::Critical};
}

HospitalResend resendToHospital(const QString &billNo, TxCode tc, const Notice &linkedRefusal,
                                const std::function<HospitalPart(Connection &hosp)> &write)
{
    // Optional, so the linked save can be ended at a chosen moment, by the body or by the second
    // function given to runSave.
    std::optional<LinkedSave> save;
    HospitalPart part;
    QList<Notice> afterCommit;
    HospitalResend run;
    run.outcome = runSave(
        [&] {
            save.emplace();
            SqlResult q =
                mainConn().run(QStringLiteral("SELECT TRID, CRNO FROM bill WHERE billno = ? AND tc = ?"),
                               {billNo, txCodeText(tc)});
            if (!q.next()) throw Refusal{billNotFoundMessage(billNo)};
            const bool marked =
                !toText(q.value(0)).trimmed().isEmpty() || !toText(q.value(1)).trimmed().isEmpty();
            q.finish();
            if (marked) throw Refusal{linkedRefusal.text, linkedRefusal.icon};
            part = write(save->hosp());
            try {
                afterCommit = save->commit();
            } catch (const HospitalCommitFailed &e) {
                // Ended first, because the notice opens a transaction of its own on the main
                // connection.
                save.reset();
                const Notice behind = hospitalBehindNotice(mainConn(), billNo, tc, part.marks, e);
                throw Refusal{behind.text, behind.icon};
            }
            save.reset();
        },
        [&] { save.reset(); }, [](const AppError &e) { return failureText(e); });
    run.sent = run.outcome.done;
    // The notices of `write` come first and are kept even when the sending failed; those of the
    // commit are added only when it was sent.
    run.outcome.notices = part.books + (run.sent ? afterCommit : QList<Notice>()) + run.outcome.notices;
    return run;
}

} // namespace drav
