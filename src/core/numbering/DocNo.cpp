/*
 * Draws document numbers from counter rows and checks them against the tables that hold the
 * documents. newDocNo opens the transaction and calls drawDocNo, which advances the counter (or
 * asks newPatientNo for a daily general number), looks the kind up in kKinds, tests the number
 * with isNumberFree or isLinkNoFree, and adds a COUNTERDETAIL row. A taken number may be moved on
 * by ensureFreeDocNo or findFreeTransactionId, which also store the new value in the counter row.
 * The lock on that row lasts as long as the transaction, so the steps belong inside one.
 */
#include "core/numbering/DocNo.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/PatientNo.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

// Endings of the message for a taken number, picked by DocKind::tail, so the order of the entries
// matters. Entry 0 is a placeholder, as takenMessage returns before using it; entries 1 and 2
// differ only in their spacing.
const char *const kTail[] = {
    "",
    " AND THIS NO. IS ALREADY THERE IN TRANSACTION.   PLEASE CONSULT YOUR SYSTEM ADMINISTRATOR IMMEDIATELY. ",
    " AND THIS NO. IS ALREADY THERE IN TRANSACTION. PLEASE CONSULT YOUR SYSTEM ADMINISTRATOR IMMEDIATELY. ",
    " AND THIS NO. IS ALREADY THERE IN Patient Payment.   PLEASE CONSULT YOUR SYSTEM ADMINISTRATOR "
    "IMMEDIATELY. ",
    " AND THIS NO. IS ALREADY THERE IN Add Bill Item No. PLEASE CONSULT YOUR SYSTEM ADMINISTRATOR "
    "IMMEDIATELY. ",
    " AND THIS NO. IS ALREADY THERE IN Code for Token No.PLEASE CONSULT YOUR SYSTEM ADMINISTRATOR "
    "IMMEDIATELY. ",
    " AND THIS NO. IS ALREADY THERE IN Code for Ambulance Request CODE.PLEASE CONSULT YOUR SYSTEM "
    "ADMINISTRATOR "
    "IMMEDIATELY. ",
};

// Where a kind's numbers must be free, and what to do when one is taken.
struct DocKind {
    const char *kind;
    const char *table;
    const char *field;
    bool prefixed; // the table prefix goes before the table of the first test
    bool retry;    // taken: try the next numbers (ensureFreeDocNo) instead of failing
    // Null for the voucher kinds, which take kVoucherHead with their own code filled in.
    const char *head;
    int tail; // 0: the head alone, without the number
};

const QString kVoucherHead =
    QStringLiteral("SORRY NO NEW VOUCHER NO. CAN BE GENERATED FOR COUNTER %1.CURRENT TRANSACTION NO. IS ");

// Searched from the top by exact comparison, so codes must be in upper case: drawDocNo upper-cases
// the kind before the lookup. A new row needs a tail that exists in kTail.
const DocKind kKinds[] = {
    {"OPD", "BILLS", "PATNO", true, true, "SORRY NO NEW UNIQUE OPDNO CAN BE GENERATED.CURRENT OPDNO IS ", 1},
    {"IPD", "BILLS", "PATNO", true, true, "SORRY NO NEW UNIQUE iPDNO CAN BE GENERATED.CURRENT IPDNO IS ", 1},
    {"APT", "BILLS", "PATNO", true, false,
     "SORRY NO NEW ADVANCE PATIENT NO. CAN BE GENERATED.CURRENT Advance PAtient IS ", 1},
    {"GEN", "BILLS", "PATNO", true, true,
     "SORRY NO NEW UNIQUE general OPDNO CAN BE GENERATED.CURRENT GENERAL OPDNO IS ", 1},
    {"RCP", "PAYMENT", "RECTNO", false, true,
     "SORRY NO NEW RECEIPT NO. CAN BE GENERATED.CURRENT RECEIPT NO IS ", 1},
    {"ICP", "PAYMENT", "RECTNO", false, true,
     "SORRY NO NEW IPD RECEIPT NO.[ICP] CAN BE GENERATED.CURRENT RECEIPT NO IS ", 1},
    {"RFD", "PAYMENT", "RECTNO", false, true,
     "SORRY NO NEW REFUND NO. CAN BE GENERATED.CURRENT REFUND NO IS ", 1},
    {"CAR", "zu_Request_Cancellation", "RECEIPTNO", false, false,
     "SORRY NO NEW Approval Cancel Request NO. CAN BE GENERATED.CURRENT Approval Cancel Request NO IS ", 1},
    {"CRN", "PAYMENT", "RECTNO", false, true,
     "SORRY NO NEW CREDIT NOTE  NO. CAN BE GENERATED.CURRENT CREDIT NOTE NO IS ", 1},
    {"DBN", "PAYMENT", "RECTNO", false, true,
     "SORRY NO NEW DEBIT NOTE  NO. CAN BE GENERATED.CURRENT CREDIT NOTE NO IS ", 1},
    {"CTN", "PAYMENT", "RECTNO", false, true,
     "SORRY NO NEW CREDIT NOTE  NO FOR PAYMENT TRANSFER CAN BE GENERATED.CURRENT CREDIT NOTE NO IS ", 1},
    {"TNS", "PaymentTrans", "code", false, false,
     "SORRY NO NEW TRANSFER NO. CAN BE GENERATED.CURRENT CREDIT NOTE NO IS ", 1},
    {"TPR", "ZU_LinkPaymentTrans", "code", false, false,
     "SORRY NO NEW TRANSFER NO. CAN BE GENERATED.CURRENT CREDIT NOTE NO IS ", 1},
    {"ASI", "ZU_Bill_IPD", "code", false, false,
     "SORRY NO NEW Additional Service Entry CAN BE GENERATED.CURRENT CREDIT NOTE NO IS ", 1},
    {"BKR", "PAYMENT", "RECTNO", false, true,
     "SORRY NO NEW BOOKING ADVAMNCE NO. CAN BE GENERATED.CURRENT BOOKING ADVANE NO IS ", 1},
    {"ACR", "PAYMENT", "RECTNO", false, false,
     "SORRY NO NEW ADVANCE RECEIPT NO. CAN BE GENERATED.CURRENT ACR IS ", 1},
    {"OBL", "bills", "billno", false, true, "SORRY NO NEW BILL NO. CAN BE GENERATED.CURRENT OPDNO IS ", 1},
    {"BIL", "bills", "billno", false, true, "SORRY NO NEW BILL NO. CAN BE GENERATED.CURRENT OPDNO IS ", 1},
    {"PAT", "PATIENT", "CODE", true, true, "SORRY NO NEW patient CODE NO. CAN BE GENERATED.CURRENT OPDNO IS ",
     1},
    {"TRI", "BILLTR", "TRID", true, false,
     "SORRY NO NEW TRANSACTION NO. CAN BE GENERATED.CURRENT TRANSACTION NO. IS ", 1},
    {"BP", "accounts", "Vcode", false, false, nullptr, 1},
    {"BR", "accounts", "Vcode", false, false, nullptr, 1},
    {"BK", "accounts", "Vcode", false, false, nullptr, 2},
    {"CR", "accounts", "Vcode", false, false, nullptr, 2},
    {"CA", "accounts", "Vcode", false, false, nullptr, 2},
    {"CP", "accounts", "Vcode", false, false, nullptr, 2},
    {"JV", "accounts", "Vcode", false, false, nullptr, 2},
    {"BTH", "Zu_CertificateMaster", "CODE", false, false, "SORRY NO NEW VOUCHER NO. CAN BE GENERATED", 0},
    {"PPN", "ZU_Patient_Payment", "code", false, false,
     "SORRY NO NEW Patient Payment No. CAN BE GENERATED.CURRENT TRANSACTION NO. IS ", 3},
    {"ABI", "Zu_Consolidatebills", "BilltrRefno", false, false,
     "SORRY NO NEW Add Bill Item No. CAN BE GENERATED.CURRENT TRANSACTION NO. IS ", 4},
    {"TKN", "ZU_Bill_Token", "code", false, false,
     "SORRY NO NEW Code For Token  CAN BE GENERATED.CURRENT TRANSACTION NO. IS ", 5},
    {"ARC", "ZU_Ambulance_Status", "RequestCode", false, false,
     "SORRY NO NEW  Code For Ambulance Request  CAN BE GENERATED.CURRENT TRANSACTION NO. IS ", 6},
    {"RFN", "ERP_ZU_Medicine_REQ", "code", false, false,
     "SORRY NO NEW  Code For Medicine Request  CAN BE GENERATED.CURRENT TRANSACTION NO. IS ", 6},
    {"CBO", "PAYMENT", "RECTNO", false, false,
     "SORRY NO NEW Cheque Bounce NO. CAN BE GENERATED.CURRENT Cheque Bounce NO IS ", 1},
    {"ELN", "zu_panelEmergencyletter", "Code", false, false,
     "SORRY NO NEW Emergency Letter NO. CAN BE GENERATED.CURRENT Emergency Letter NO IS ", 1},
    {"VPN", "Kiosk_visitor_pass", "Code", false, false,
     "SORRY NO NEW Visitor Pass No. CAN BE GENERATED.CURRENT Visitor Pass NO IS ", 1},
    {"APS", "Kiosk_Attendent_pass", "Code", false, false,
     "SORRY NO NEW Attendent Pass No CAN BE GENERATED.CURRENT Attendent Pass NO IS ", 1},
    {"RET", "Payment", "rectno", false, false,
     "SORRY NO NEW Refund External Test No CAN BE GENERATED.CURRENT Refund External Test NO IS ", 1},
    {"TOI", "Zu_transfer_Mast", "code", false, false,
     "SORRY NO NEW Transfer No  OPD TO IPD CAN BE GENERATED.CURRENT Transfer No  OPD TO IPD IS ", 1},
    {"ARE", "Zu_autoRoompostmast", "code", false, false, "SORRY NO  ", 0},
};

const DocKind *findKind(const QString &kind)
{
    for (const DocKind &k : kKinds)
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

QString takenMessage(const DocKind &k, const QString &number)
{
    // For kind BP the head reads "... FOR COUNTER BP.CURRENT TRANSACTION NO. IS ", and the number
    // and the tail are appended to it.
    const QString head = k.head ? QString::fromLatin1(k.head) : kVoucherHead.arg(QLatin1String(k.kind));
    if (k.tail == 0) return head;
    return head + number + QLatin1String(kTail[k.tail]);
}

QString counterTable(Connection &c, const QString &prefix)
{
    return checkedTable(prefix.trimmed() + QStringLiteral("counter"), c);
}

void storeCounter(Connection &c, const QString &kind, const QString &number, const QString &prefix)
{
    // Only updates: a kind without a counter row is left without one. The column name is quoted
    // because VALUE is a keyword in SQL.
    c.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE name = ?")
                  .arg(counterTable(c, prefix), c.dialect().quoteIdent(QStringLiteral("value"))),
              {number, kind});
}

bool isFree(Connection &c, const QString &number, const QString &table, const QString &field)
{
    return isRecAbsent(KeyKind::Text, number, field, table, {}, &c);
}

// Steps 1 to 3 of a counter-row number: lock the row, read it, store the next number.
DrawnDocNo advanceCounter(Connection &c, const QString &kind, const QString &prefix)
{
    const QString table = counterTable(c, prefix);
    const QString valueCol = c.dialect().quoteIdent(QStringLiteral("value"));
    // Setting the name to itself changes nothing but makes the database lock the row before it is
    // read. A second session drawing the same kind then waits here until this transaction ends,
    // instead of reading the same old value.
    c.execute(QStringLiteral("UPDATE %1 SET name = name WHERE name = ?").arg(table), {kind});
    SqlResult q = c.run(QStringLiteral("SELECT %1 FROM %2 WHERE name = ?").arg(valueCol, table), {kind});
    if (!q.next())
        throw AppError(ErrGeneral,
                       QStringLiteral("No counter definition for (") + kind + QStringLiteral(")."));
    const QString previous = toText(q.value(0)).trimmed();
    // The read is finished before the same connection is used to update the row.
    q.finish();
    const QString candidate = rtrim(nextCode(previous));
    // Stored before anyone has tested whether the number is free, so a further draw in this
    // transaction starts from the candidate and not from the old value.
    storeCounter(c, kind, candidate, prefix);
    return {candidate, previous};
}

// The passes of TRI: jumps of 50 numbers, up to four times; the first free one is stored.
bool findFreeTransactionId(Connection &c, QString &number, const DocKind &k, const QString &prefix)
{
    // Only the numbers 50, 100, 150 and 200 steps after the taken one are tested; those between
    // are passed over unread. On failure the caller's number stays at the last one tried, and that
    // is what the error message shows.
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 0; i < 50; ++i)
            number = nextCode(number);
        if (isFree(c, number, prefix + QLatin1String(k.table), QLatin1String(k.field))) {
            // The counter row moves to the number found, so the next draw continues after the
            // jump.
            storeCounter(c, QLatin1String(k.kind), number, prefix);
            return true;
        }
    }
    return false;
}

// Answers whether the number can be used, and may change it to make that true: the caller must go
// on with the value left in number. The drawn number is tested first, and only when it is taken do
// the ways of finding another come into play.
bool isNumberFree(Connection &c, QString &number, const DocKind &k, const QString &prefix)
{
    const QString kind = QLatin1String(k.kind);
    const QString first = k.prefixed ? prefix + QLatin1String(k.table) : QLatin1String(k.table);
    if (isFree(c, number, first, QLatin1String(k.field))) return true;
    // TRI has to be handled before the retry flag is looked at: its row in kKinds has retry off,
    // so it would otherwise fail at once.
    if (kind == QLatin1String("TRI")) return findFreeTransactionId(c, number, k, prefix);
    if (k.retry)
        return ensureFreeDocNo(kind, number, QLatin1String(k.table), QLatin1String(k.field), prefix, &c);
    return false;
}

bool isLinkNoFree(Connection &c, const QString &number, const QString &prefix)
{
    // A link number may stand in bills or in payments, so it counts as free only when both lack
    // it. The second table is not queried if the first already holds the number.
    return isFree(c, number, prefix + QStringLiteral("Bills"), QStringLiteral("BRIMLINKNO")) &&
           isFree(c, number, prefix + QStringLiteral("PAYMENT"), QStringLiteral("LINKNO"));
}

bool handedOutBefore(Connection &c, const QString &kind, const QString &number, const QString &prefix)
{
    const QString table = checkedTable(prefix.trimmed() + QStringLiteral("COUNTERDETAIL"), c);
    // The key has the same form as the TID written at the end of drawDocNo, the kind followed by
    // the number in upper case: kind TRI and number a12 give TRIA12. Changing one without the
    // other would make this test miss earlier draws.
    SqlResult q =
        c.run(QStringLiteral("SELECT COUNT(1) FROM %1 WHERE TID = ?").arg(table), {kind + number.toUpper()});
    return q.next() && toNumber(q.value(0)) > 0;
}

// Does one draw inside the transaction that newDocNo holds, and calls itself again when
// COUNTERDETAIL already lists an LNO or TRI number. The retries argument counts those repeats and
// starts at 0.
DrawnDocNo drawDocNo(const QString &kindIn, Connection &c, const QDate &docDate, const QString &group,
                     const QString &prefix, int retries)
{
    // Lookups and comparisons use this trimmed upper-case form, while kindIn keeps the caller's
    // spelling for the CCODE column and the message about used-up retries.
    const QString kind = kindIn.trimmed().toUpper();
    QString candidate;
    QString previous;
    // With the setting on, GEN numbers come from newPatientNo by date and group. advanceCounter is
    // not called then, and previous stays empty.
    const bool dailyGeneral = kind == QLatin1String("GEN") && settingOn(QStringLiteral("sydailrsop"));
    if (dailyGeneral) {
        candidate = newPatientNo(docDate, group, &c);
    } else {
        const DrawnDocNo advanced = advanceCounter(c, kind, prefix);
        candidate = advanced.number;
        previous = advanced.previous;
    }
    // Stops before any table is searched or any COUNTERDETAIL row is written for a blank number.
    if (candidate.trimmed().isEmpty())
        throw AppError(ErrGeneral,
                       QStringLiteral("Return Counter is blank for ") + kind +
                           QStringLiteral(" . Please contact your system administrator immediately."));
    const QString first = candidate;
    QString number = candidate;
    // A kind that is neither in kKinds nor LNO is not looked for in any document table; its number
    // goes straight on to be recorded.
    if (const DocKind *k = findKind(kind)) {
        const bool free = kind == QLatin1String("LNO") ? isLinkNoFree(c, number, prefix)
                                                       : isNumberFree(c, number, *k, prefix);
        if (!free) throw AppError(ErrGeneral, takenMessage(*k, number));
    } else if (kind == QLatin1String("LNO")) {
        if (!isLinkNoFree(c, number, prefix)) {
            // Exists only to word the message. Its table and field stay empty because isLinkNoFree
            // names the tables it searches itself.
            const DocKind lno{
                "LNO",
                "",
                "",
                false,
                false,
                "SORRY NO NEW LINKED VOUCHER NO. CAN BE GENERATED FOR COUNTER JV.CURRENT TRANSACTION NO. IS ",
                2};
            throw AppError(ErrGeneral, takenMessage(lno, number));
        }
    }
    if ((kind == QLatin1String("LNO") || kind == QLatin1String("TRI")) &&
        handedOutBefore(c, kind, first, prefix)) {
        // The first draw runs with retries 0 and each repeat adds one, so the error comes when the
        // draw with retries 11 also meets a listed number, the twelfth in all.
        if (retries > 10)
            throw AppError(ErrExhausted, QStringLiteral("Unable to gerenrate unique counter for [") + kindIn +
                                             QStringLiteral("] last value tried ") + first);
        // The repeat gets a different candidate because advanceCounter has already stored this one
        // in the counter row.
        return drawDocNo(kindIn, c, docDate, group, prefix, retries + 1);
    }
    // This row is what handedOutBefore looks for on later draws. It is written in the same
    // transaction as the counter, and if the insert fails with a DbError, newDocNo leaves without
    // committing.
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("TID"), kind + first.toUpper());
    addUpdCol(cols, QStringLiteral("CCODE"), kindIn);
    addUpdCol(cols, QStringLiteral("CURRVAL"), first);
    addUpdCol(cols, QStringLiteral("SESSIONID"), app().sessionId);
    addUpdCol(cols, QStringLiteral("LASTMOD"), getServerDate(&c));
    writeTableRow(prefix.trimmed() + QStringLiteral("COUNTERDETAIL"), WriteMode::Insert, cols, {}, &c);
    return {number, previous};
}

} // namespace

// Usable by itself as well as from isNumberFree. The caller must take the number back from the
// reference, since a true result may come with a different one than was passed in.
bool ensureFreeDocNo(const QString &kind, QString &number, const QString &table, const QString &field,
                     const QString &prefix, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString fullTable = prefix.trimmed() + table;
    // A number that is free at once needs no transaction and leaves the counter row untouched.
    if (isFree(c, number, fullTable, field)) return true;
    Transaction tx(c);
    for (int i = 0; i < 5; ++i) {
        // Each round starts from the number tried before, so a taken number is followed by up to
        // five successors, tested in order until one is free.
        number = rtrim(nextCode(number));
        if (isFree(c, number, fullTable, field)) {
            // The kind is normalised as in drawDocNo so that it matches the counter's name, and
            // the stored number makes the next draw start after the one chosen here.
            storeCounter(c, kind.trimmed().toUpper(), number, prefix);
            tx.commit();
            return true;
        }
    }
    // Reached when all five successors are taken too: the counter is not written and no commit is
    // made here.
    return false;
}

// Entry point for a draw. What happens to the counter on failure depends on the kind of error: a
// DbError passes without a commit, while any other AppError is passed on after one.
DrawnDocNo newDocNo(const QString &kind, Connection *conn, const QDate &docDate, const QString &serviceGroup,
                    const QString &prefix)
{
    Connection &c = connOrMain(conn);
    Transaction tx(c);
    DrawnDocNo drawn;
    try {
        drawn = drawDocNo(kind, c, docDate, serviceGroup, prefix, 0);
    } catch (const DbError &) {
        // This handler must stay ahead of the one for AppError, as handlers are tried in order and
        // a DbError must not reach the commit there.
        throw;
    } catch (const AppError &) {
        // A taken or used-up number keeps the counter as advanced so far, as a later draw starts from there.
        tx.commit();
        // The caller still gets the original error and no number, although the counter has moved.
        throw;
    }
    tx.commit();
    return drawn;
}

} // namespace drav
