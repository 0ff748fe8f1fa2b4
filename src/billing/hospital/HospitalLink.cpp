/*
 * Posts bills and credit notes to the hospital's database in step with the bill in the main one. A
 * LinkedSave opens a transaction on each connection and registers itself in file-level state; the
 * two posting functions refuse to run without it, write under nested transactions, and leave
 * messages and voucher records in that state for commit to hand out. Bill lines get their rates
 * and row numbers from the hospital's tables, and the patient's totals are recomputed after them.
 * One linked save can be in progress at a time.
 */
#include "billing/hospital/HospitalLink.h"

#include "billing/grid/BillLines.h"
#include "billing/grid/DiscountAdjust.h"
#include "billing/hospital/HospitalTables.h"
#include "billing/hospital/LinkedBooksPoster.h"
#include "billing/hospital/PatientInfo.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/db/RowWriter.h"
#include "core/links/HospConn.h"
#include "core/numbering/DocNo.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <utility>

namespace drav {

namespace {

// Set once both transactions are open, and cleared by commit or by the destructor; the postings
// take a null here as no save in progress.
LinkedSave *g_currentSave = nullptr;
QStringList g_afterCommit; // messages of the current linked save, shown once both commits succeeded
// Vouchers the current linked save's hospital part wrote into the main database's linked books.
QList<NewYearVoucher> g_booksVouchers;

void requireLinkedSave()
{
    // The pointer alone is not enough: with either transaction closed, a posting could become
    // permanent on one side while the other is rolled back.
    if (!g_currentSave || !g_currentSave->main().inTransaction() || !hospConn().inTransaction())
        throw AppError(ErrGeneral, QStringLiteral("A hospital posting needs a linked save in progress."));
}

// Raises the refusal; the save's form shows it once, within the failure it causes.
[[noreturn]] void refuse(const QString &text)
{
    throw AppError(ErrGeneral, text);
}

// The failure of a hospital step: what went wrong, then what it means for the save, in one message.
[[noreturn]] void failStep(const char *step, const AppError &cause, const QString &meaning)
{
    throw AppError(ErrGeneral, QStringLiteral("Error in saving data (%1).\r\n").arg(QLatin1String(step)) +
                                   cause.message() + QStringLiteral("\r\n") + meaning);
}

QString qtyKey(TxCode tc)
{
    // A refund's lines are counted by their returned quantity; every other code uses the ordinary
    // quantity column.
    return tc == TxCode::SaleRefund ? QStringLiteral("qtyRetd") : QStringLiteral("qty");
}

// The patient's registration must take pharmacy lines: an admitted patient, not discharged, not held for
// editing by anyone.
void checkRegistration(Connection &hosp, const QString &patNo)
{
    SqlResult q =
        hosp.run(QStringLiteral("SELECT discharge, typ, locked FROM bills WHERE patno = ?"), {patNo});
    const QString opening = QStringLiteral("No Entry can be saved in ZU for Registration No ") + patNo;
    if (!q.next()) refuse(QStringLiteral("No Data found in ZU for Registration No ") + patNo);
    const QString discharge = toText(q.value(0)).trimmed().toUpper();
    const QString typ = toText(q.value(1)).trimmed().toUpper();
    const QString locked = toText(q.value(2));
    q.finish();
    if (typ == QLatin1String("O") || typ == QLatin1String("G"))
        refuse(opening + QStringLiteral(" as this is OPD Patient"));
    if (typ == QLatin1String("I") && discharge == QLatin1String("Y"))
        refuse(opening + QStringLiteral(" as this patient is already discharged"));
    // A peer's edit lock is honoured whatever the length of the user's name.
    if (typ == QLatin1String("I") && !locked.trimmed().isEmpty())
        refuse(opening + QStringLiteral(" as this patient is locked by user ") + locked);
}

// Adds the columns shared by both kinds of row, the single total row and the row per item. The
// three dates all take the bill date.
void addCommonColumns(UpdateCollection &cols, const HospBillPosting &bill, int sno)
{
    addUpdCol(cols, QStringLiteral("POWER"), getSpaces(8));
    addUpdCol(cols, QStringLiteral("SNO"), sno);
    addUpdCol(cols, QStringLiteral("CONS"), QString());
    addUpdCol(cols, QStringLiteral("DRAVSNO"), bill.billNo);
    addUpdCol(cols, QStringLiteral("DAILYSNO"), 1);
    addUpdCol(cols, QStringLiteral("USERNAME"), app().userName);
    addUpdCol(cols, QStringLiteral("FROMDATE"), bill.billDate);
    addUpdCol(cols, QStringLiteral("TODATE"), bill.billDate);
    addUpdCol(cols, QStringLiteral("BDATE"), bill.billDate);
}

// Draws the row's transaction id through the hospital connection, completes the columns and
// inserts. The id goes back to the caller because the main database's bill has to refer to it.
QString insertLine(Connection &hosp, UpdateCollection &cols)
{
    const QString trid = newDocNo(QStringLiteral("TRI"), &hosp).number;
    addUpdCol(cols, QStringLiteral("TRID"), trid);
    addUpdCol(cols, QStringLiteral("isexternal"), 1);
    writeTableRow(QStringLiteral("BILLTR"), WriteMode::Insert, cols, {}, &hosp);
    return trid;
}

// Returns the id of the last row inserted, or bill.trid unchanged when no grid line qualifies.
// Without item details one row stands for the whole bill, with quantity 1 and the sign on rate and
// amount. With them each line gets its own row, where the sign goes on quantity and amount and the
// rate keeps its own.
QString writeLines(Connection &hosp, const HospBillPosting &bill, const BillLines *grid,
                   BilltrSnoCache *cache)
{
    // A return goes in negative so that sums over the patient's rows take it off: a returned bill
    // of 250 adds -250 to the total.
    const double sign = bill.isReturn ? -1.0 : 1.0;
    QString trid = bill.trid;
    if (!itemDetailsInHospital()) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("PATNO"), bill.patNo);
        addUpdCol(cols, QStringLiteral("ICODE"), hospSetting(hosp, QStringLiteral("SYDFDRAVCD")));
        addUpdCol(cols, QStringLiteral("DESCR"), hospSetting(hosp, QStringLiteral("SYDFDRAVNM")));
        addUpdCol(cols, QStringLiteral("QTY"), 1);
        addUpdCol(cols, QStringLiteral("RATE"), bill.rate * sign);
        addUpdCol(cols, QStringLiteral("AMT"), bill.amount * sign);
        addUpdCol(cols, QStringLiteral("CONSP"), 0);
        addCommonColumns(cols, bill, getNextBilltrSno(cache, bill.patNo, hosp));
        return insertLine(hosp, cols);
    }
    if (!grid) throw AppError(ErrGeneral, QStringLiteral("The bill's item grid is missing."));
    const QString qtyCol = qtyKey(bill.tc);
    // The needed columns are checked before the loop, so a grid that lacks one fails before any
    // row is written.
    for (const QString &key : {QStringLiteral("icode"), QStringLiteral("rate"), qtyCol})
        if (!grid->hasColumn(key))
            throw AppError(ErrGeneral, QStringLiteral("The bill has no column ") + key);
    const bool hasDisc = grid->hasColumn(QStringLiteral("discp"));
    const bool hasTax = grid->hasColumn(QStringLiteral("taxp"));
    const bool hasExp = grid->hasColumn(QStringLiteral("ExpDt"));
    const bool hasBatch = grid->hasColumn(QStringLiteral("codefld1"));
    const bool noTax = settingOn(QStringLiteral("synotax"));
    const bool roundEach = settingOn(QStringLiteral("syrndzuitem"));
    for (int row = 1; row <= grid->rowCount(); ++row) {
        const double qty = toNumber(grid->text(row, qtyCol));
        const QString icode = grid->text(row, QStringLiteral("icode"));
        // Written as a negation so that a quantity that is not a number is skipped together with
        // zero and negative ones.
        if (!(qty > 0) || icode.trimmed().isEmpty()) continue;
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("PATNO"), bill.patNo);
        addUpdCol(cols, QStringLiteral("ICODE"), icode);
        if (hasBatch) addUpdCol(cols, QStringLiteral("BatchNo"), grid->text(row, QStringLiteral("codefld1")));
        if (hasExp)
            addUpdCol(cols, QStringLiteral("ExpDate"), toDateTime(grid->text(row, QStringLiteral("ExpDt"))));
        // The description is looked up by code in the hospital's database, not taken from the
        // grid, so the row carries the name stored there.
        addUpdCol(cols, QStringLiteral("DESCR"),
                  lookupValue(QStringLiteral("Code"), icode, QStringLiteral("Medimast"),
                              QStringLiteral("Name"), {}, {}, &hosp));
        const double signedQty = qty * sign;
        addUpdCol(cols, QStringLiteral("QTY"), signedQty);
        double rate = toNumber(grid->text(row, QStringLiteral("rate")));
        const double disc = hasDisc ? toNumber(grid->text(row, QStringLiteral("discp"))) : 0.0;
        // The discount comes off before the panel rate is looked up, so the rate bands see the
        // reduced figure: 200 less 10 percent is looked up as 180.
        if (disc != 0) rate = rate * (100 - disc) / 100;
        const double tax = (noTax || !hasTax) ? 0.0 : toNumber(grid->text(row, QStringLiteral("taxp")));
        rate = roundHalfEven(getPanelMedRate(bill.patNo, icode, rate, tax, hosp), 2);
        // Worked from the rounded rate, so that the stored rate times the stored quantity gives
        // the stored amount: 3 at 33.333 become 33.33 and 99.99, not 100.00.
        double amount = roundHalfEven(rate * signedQty, 2);
        // Rounds the line's amount to a whole number with halves to even, so 2.50 becomes 2 and
        // 3.50 becomes 4; the rate keeps its two decimals.
        if (roundEach) amount = roundHalfEven(amount, 0);
        addUpdCol(cols, QStringLiteral("RATE"), rate);
        addUpdCol(cols, QStringLiteral("AMT"), amount);
        addCommonColumns(cols, bill, getNextBilltrSno(cache, bill.patNo, hosp));
        trid = insertLine(hosp, cols);
    }
    return trid;
}

} // namespace

HospReach connectHospital()
{
    return reachHospDb();
}

// Uses the caller's HospitalOnce if there is one, else one that lasts for this call only. The
// attempt has to come before takeWhy, so that there is a reason to add to the notices.
bool hospitalReachedFor(Outcome &outcome, HospitalOnce *hosp)
{
    HospitalOnce own;
    HospitalOnce &once = hosp ? *hosp : own;
    const bool open = once.reached();
    outcome.notices << once.takeWhy();
    return open;
}

LinkedSave::LinkedSave() : LinkedSave(mainConn()) {}

LinkedSave::LinkedSave(Connection &main) : m_mainConn(&main)
{
    // A throw from a constructor does not run the destructor, so a refused second save leaves the
    // first one's pointer, messages and vouchers as they were.
    if (g_currentSave) throw AppError(ErrGeneral, QStringLiteral("A linked save is already in progress."));
    if (!tryHospDb()) throw AppError(ErrGeneral, QStringLiteral("Unable to connect to ZU Database"));
    // The main transaction begins first. Should the hospital's fail to begin, the one already held
    // is destroyed and rolls back, and g_currentSave has not been set yet.
    m_main = std::make_unique<Transaction>(main);
    m_hosp = std::make_unique<Transaction>(hospConn());
    g_currentSave = this;
    g_afterCommit.clear();
    g_booksVouchers.clear();
}

LinkedSave::~LinkedSave()
{
    // Without commit both roll back (the hospital's first, it began last).
    m_hosp.reset();
    m_main.reset();
    g_currentSave = nullptr;
    // Messages and vouchers of a save that was given up are dropped, so they cannot turn up with a
    // later one.
    g_afterCommit.clear();
    g_booksVouchers.clear();
}

Connection &LinkedSave::hosp() const
{
    // Usable for the whole life of the object, after commit as well, since only the destructor
    // resets m_hosp.
    return m_hosp->connection();
}

QList<Notice> LinkedSave::commit()
{
    // A throw here leaves the hospital's part uncommitted, and the destructor rolls it back, so
    // neither side keeps anything.
    m_main->commit();
    try {
        m_hosp->commit();
    } catch (const AppError &e) {
        // The save is over for new postings, and its success messages must not be shown, since the
        // hospital's rows did not go through.
        g_currentSave = nullptr;
        g_afterCommit.clear();
        // The main database has already committed at this point. The failure therefore has its own
        // type and carries the vouchers written to the linked books, so that the caller can tell
        // what already stands.
        throw HospitalCommitFailed(e.number(), e.message(), std::exchange(g_booksVouchers, {}));
    }
    // Cleared before returning, so that a posting tried after the commit is refused even while the
    // LinkedSave object still exists.
    g_currentSave = nullptr;
    g_booksVouchers.clear();
    QList<Notice> after;
    for (const QString &m : std::exchange(g_afterCommit, {}))
        after << Notice{m, MsgIcon::Information};
    return after;
}

// During a linked save this is the connection given to its constructor, which need not be
// mainConn(); code that used mainConn() directly could then write outside the save's transaction.
Connection &linkedSaveMain()
{
    return g_currentSave ? g_currentSave->main() : mainConn();
}

// Checks the registration, inserts the hospital rows, stores the resulting transaction id on the
// main bill and recomputes the patient's totals, in that order. A failed step throws one message
// naming the cause, and the writes of the earlier steps are undone.
QString saveEntryToBillTr(const HospBillPosting &bill, const BillLines *grid, BilltrSnoCache *snoCache)
{
    if (bill.patNo.trimmed().isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("Registration No. cannot be Left Blank"));
    requireLinkedSave();
    Connection &hosp = hospConn();
    Connection &main = g_currentSave->main();
    try {
        // Savepoints: a failure undoes this posting's writes on both sides, whatever the caller does next.
        Transaction hospPart(hosp);
        Transaction mainPart(main);
        checkRegistration(hosp, bill.patNo);
        const QString trid = writeLines(hosp, bill, grid, snoCache);
        const int rows = main.execute(QStringLiteral("UPDATE BILL SET TRID = ? WHERE BILLNO = ? AND tc = ?"),
                                      {trid, bill.billNo, txCodeText(bill.tc)});
        // The bill must already be written in the main database when this posting runs. With no
        // row to carry the id, the throw also removes the hospital rows just inserted.
        if (rows < 1) throw AppError(ErrGeneral, QStringLiteral("The bill is not saved: ") + bill.billNo);
        // Has to follow the inserts, because it sums the patient's rows, and stays under the
        // savepoint so that its failure takes those rows away too.
        recalcServiceCharges(bill.patNo, hosp);
        mainPart.commit();
        hospPart.commit();
        // Queued and not shown at once, because the surrounding save can still fail after this
        // posting has succeeded.
        g_afterCommit << QStringLiteral("BILL ADDED WITH TRANSACTION ID ") + trid;
        return trid;
    } catch (const AppError &e) {
        // Both nested transactions were destroyed on the way to this handler, so the undoing is
        // done before the message is raised.
        failStep("SaveEntryToBillTr", e, QStringLiteral("Unable to Save entries in ZU"));
    }
}

// The default books posting, used by crediNoteToZU when its caller hands in no poster. The credit
// note's number stands as both receipt number and bill number.
QList<Notice> postCreditNoteToBooks(const CreditNotePosting &note, Connection &hosp)
{
    HospMoneyDoc doc{.mode = 1,
                     .linkNo = note.linkNo,
                     .category = 2,
                     .payMode = QStringLiteral("C"),
                     .amount = note.amount,
                     .receiptNo = note.crNo,
                     .date = note.noteDate,
                     .patientNo = note.patNo,
                     .billNo = note.crNo,
                     .departmentCode = note.department};
    LinkedBooksPoster poster(hosp);
    QList<Notice> notices = poster.entryToAccounts(doc).notices;
    // Kept for the case where the hospital's commit fails after the main one: HospitalCommitFailed
    // then carries this voucher to the caller.
    if (poster.lastNewYearVoucher()) g_booksVouchers << *poster.lastNewYearVoucher();
    return notices;
}

// Draws the credit note's number, stamps it on the main bill, inserts the hospital's PAYMENT row
// and, where the books are linked, posts to them. The writes stand or fall together under one pair
// of nested transactions. A poster given by the caller replaces the default books posting.
HospCreditNoteSaved crediNoteToZU(const HospCreditNote &note, const CreditNotePoster &poster)
{
    requireLinkedSave();
    Connection &hosp = hospConn();
    Connection &main = g_currentSave->main();
    try {
        const QString dept = settingText(QStringLiteral("sysrDRAVdpt"));
        const QString noteUser = settingText(QStringLiteral("sysrDRAVusr"));
        if (dept.trimmed().isEmpty())
            throw AppError(ErrGeneral, QStringLiteral("sorry bill can't be saved.Department is empty\r\n"
                                                      "Unable to Save since Department is Blank"));
        // Only a note without a number is accepted, since a new one is drawn below; a second
        // posting of a numbered note would give it another.
        if (!note.crNo.trimmed().isEmpty()) refuse(QStringLiteral("CAN'T SAVE LINKED WITH ZU"));
        Transaction hospPart(hosp);
        Transaction mainPart(main);
        // This switch is read from the hospital's settings, not from the main ones. A link number
        // is drawn only when it is on; otherwise the PAYMENT row gets an empty one.
        const bool linkedBooks =
            isYes(hospSetting(hosp, QStringLiteral("sylinkbrimlow"), QStringLiteral("descr")));
        const QString linkNo = linkedBooks ? newDocNo(QStringLiteral("LNO"), &hosp).number : QString();
        const QString crNo = newDocNo(QStringLiteral("CRN"), &hosp).number;
        if (crNo.trimmed().isEmpty()) refuse(QStringLiteral("CAN'T SAVE."));
        const int rows = main.execute(QStringLiteral("UPDATE BILL SET CRNO = ? WHERE billno = ? AND tc = ?"),
                                      {crNo, note.billNo, txCodeText(note.tc)});
        // No bill row to take the number means the throw ends the posting before the PAYMENT row
        // is written.
        if (rows < 1) throw AppError(ErrGeneral, QStringLiteral("The bill is not saved: ") + note.billNo);
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("Patno"), note.patNo);
        addUpdCol(cols, QStringLiteral("bdate"), note.noteDate);
        addUpdCol(cols, QStringLiteral("Paymode"), QStringLiteral("C"));
        addUpdCol(cols, QStringLiteral("Username"), noteUser);
        // The time of the change is asked of the hospital's server, so the rows do not depend on
        // this machine's clock.
        addUpdCol(cols, QStringLiteral("lastmod"), getServerDate(&hosp));
        addUpdCol(cols, QStringLiteral("DRCR"), QStringLiteral("D"));
        addUpdCol(cols, QStringLiteral("Descr"), QString());
        addUpdCol(cols, QStringLiteral("dcode"), dept);
        addUpdCol(cols, QStringLiteral("amt"), note.amount);
        addUpdCol(cols, QStringLiteral("pcode"), note.pcode);
        addUpdCol(cols, QStringLiteral("Ptype"), QStringLiteral("CR"));
        addUpdCol(cols, QStringLiteral("linkno"), linkNo);
        addUpdCol(cols, QStringLiteral("Cancel"), QStringLiteral("N"));
        addUpdCol(cols, QStringLiteral("rectno"), crNo);
        addUpdCol(cols, QStringLiteral("Sno"), QString());
        addUpdCol(cols, QStringLiteral("Type"), QStringLiteral("C"));
        writeTableRow(QStringLiteral("PAYMENT"), WriteMode::Insert, cols, {}, &hosp);
        QList<Notice> booksNotices;
        if (linkedBooks) {
            const CreditNotePosting posting{.linkNo = linkNo,
                                            .crNo = crNo,
                                            .patNo = note.patNo,
                                            .department = dept,
                                            .amount = note.amount,
                                            .noteDate = note.noteDate};
            // Runs before the nested transactions commit, so a throw from either poster also
            // undoes the PAYMENT row and the number on the bill.
            booksNotices = poster ? poster(posting, hosp) : postCreditNoteToBooks(posting, hosp);
        }
        mainPart.commit();
        hospPart.commit();
        // Who keyed the credit note, besides the name the hospital is given.
        logQuery(QStringLiteral("credit note in ZU"),
                 QStringLiteral("Credit note ") + crNo + QStringLiteral(" of bill ") + note.billNo +
                     QStringLiteral(" by ") + app().userName + QStringLiteral(" as ") + noteUser);
        return {crNo, booksNotices};
    } catch (const AppError &e) {
        failStep("CrediNoteToZU", e, QStringLiteral("Unable to Save Credit Note"));
    }
}

// Answers with a notice for the first line that fails to match and looks no further. It answers
// nothing when all lines match, when item details are off, or when the hospital connection is not
// open, so an empty answer alone does not prove that the items were compared.
std::optional<Notice> itemNotInHospital(const BillLines &grid, const QString &codeKey, const QString &nameKey)
{
    if (!itemDetailsInHospital()) return std::nullopt;
    const QString dept = settingText(QStringLiteral("sydeptzu"));
    if (!isHospConnOpen()) return std::nullopt;
    Connection &hosp = hospConn();
    const QString crlf = QStringLiteral("\r\n");
    for (int row = 1; row <= grid.rowCount(); ++row) {
        const QString icode = grid.text(row, codeKey);
        if (icode.trimmed().isEmpty()) continue;
        const QString itemName = grid.text(row, nameKey);
        SqlResult q = hosp.run(QStringLiteral("SELECT code, Name, Grp FROM service WHERE code = ?"), {icode});
        const bool found = q.next();
        const QString code = found ? toText(q.value(0)) : QString();
        const QString name = found ? toText(q.value(1)) : QString();
        const QString grp = found ? toText(q.value(2)) : QString();
        q.finish();
        // Code and department must be equal apart from case and outer blanks, but the hospital's
        // name need only contain the grid's: "ABC" passes against "ABC 500", while "ABC 500" fails
        // against "ABC".
        if (found && name.trimmed().contains(itemName.trimmed(), Qt::CaseInsensitive) &&
            grp.trimmed().toUpper() == dept.trimmed().toUpper() &&
            code.trimmed().toUpper() == icode.trimmed().toUpper())
            continue;
        // The code stands in for the name when dmast has no row for the department.
        QString deptName = dept;
        {
            SqlResult d = hosp.run(QStringLiteral("SELECT Name FROM dmast WHERE code = ?"), {dept});
            if (d.next()) deptName = toText(d.value(0));
        }
        const QString details = found ? QStringLiteral("Item in ZU with name ") + name.trimmed() + crlf +
                                            QStringLiteral(" Code ") + icode +
                                            QStringLiteral(" in Department ") + grp
                                      : QString();
        return Notice{QStringLiteral("Item with") + crlf + QStringLiteral("Code : ") + icode + crlf +
                          QStringLiteral("Name : ") + itemName + crlf +
                          QStringLiteral("and with Department") + crlf + QStringLiteral("Code : ") + dept +
                          crlf + QStringLiteral("Name : ") + deptName + crlf + crlf +
                          QStringLiteral("Zu Details ") + details,
                      MsgIcon::Exclamation};
    }
    return std::nullopt;
}

// With a cache only a patient's first row asks the database, and later ones count up: a highest
// number of 7 gives 8, then 9 without a query. The count holds only while nothing else adds rows
// for that patient, so a cache should not be kept beyond the save it serves.
int getNextBilltrSno(BilltrSnoCache *snoCache, const QString &patNo, Connection &hosp)
{
    // Spellings that differ in case or outer blanks share one count in the cache.
    const QString key = patNo.trimmed().toUpper();
    if (snoCache && snoCache->contains(key)) {
        const int next = snoCache->value(key) + 1;
        snoCache->insert(key, next);
        return next;
    }
    SqlResult q = hosp.run(QStringLiteral("SELECT MAX(sno) FROM billtr WHERE patno = ?"), {patNo});
    const int n = q.next() ? int(toNumber(q.value(0))) : 0;
    q.finish();
    if (snoCache) snoCache->insert(key, n + 1);
    return n + 1;
}

// Starts from the base rate, adds tax if the panel asks for it, then lets a matching rate band
// replace the result. With base 100 and tax 12 the rate is 112; a band of 10 percent gives 110 and
// a band of 5 in money gives 105, since both start again from the base rate. The result is
// unrounded.
double getPanelMedRate(const QString &patNo, const QString &serviceCode, double baseRate, double taxPercent,
                       Connection &hosp)
{
    // Gives the first column of the first row, or an empty text when there is no row; that text
    // then serves as the key in the queries below.
    auto first = [&](const QString &sql, const QVariantList &params) {
        SqlResult q = hosp.run(sql, params);
        return q.next() ? toText(q.value(0)) : QString();
    };
    const QString panel = first(QStringLiteral("SELECT panel FROM bills WHERE patno = ?"), {patNo});
    const QString dept = first(QStringLiteral("SELECT grp FROM service WHERE code = ?"), {serviceCode});
    double rate = baseRate;
    {
        SqlResult q = hosp.run(
            QStringLiteral("SELECT IncludeTax FROM ZU_panelMedicinemast WHERE panel = ? AND Dcode = ?"),
            {panel, dept});
        if (q.next() && toNumber(q.value(0)) == 1) rate = baseRate * (100 + taxPercent) / 100;
    }
    // A band leaves out its lower end and takes in its upper one: with bands 0 to 100 and 100 to
    // 200, a rate of 100 falls in the first only.
    SqlResult q =
        hosp.run(QStringLiteral("SELECT amtper, Amtrs FROM ZU_panelMedicineRate WHERE panel = ? AND "
                                "Dcode = ? AND Ratefrom < ? AND Rateto >= ?"),
                 {panel, dept, baseRate, baseRate});
    if (q.next()) {
        const double amtPer = toNumber(q.value(0));
        const double amtRs = toNumber(q.value(1));
        // The percentage wins when a band has both; when neither is above zero the rate worked out
        // so far stays.
        if (amtPer > 0)
            rate = (amtPer + 100) / 100 * baseRate;
        else if (amtRs > 0)
            rate = amtRs + baseRate;
    }
    return rate;
}

// Rebuilds the stored totals of a patient's bill from its rows. The service charge row is brought
// up to date first, because it is one of the rows the totals then sum, and the balance comes last.
void recalcServiceCharges(const QString &patNo, Connection &hosp)
{
    double consa = 0, taxp = 0;
    {
        SqlResult q =
            hosp.run(QStringLiteral("SELECT consa, taxp, discharge FROM bills WHERE patno = ?"), {patNo});
        if (q.next()) {
            // A discharged patient's bill keeps its figures: the charge row, the totals and the
            // balance are all left alone.
            if (toText(q.value(2)).trimmed().toUpper() == QLatin1String("Y")) return;
            consa = toNumber(q.value(0));
            taxp = toNumber(q.value(1));
        }
    }
    // The null test is needed because in SQL a null status is not unequal to 'C' but unknown, and
    // such rows would drop out of the sums.
    const QString openLines =
        QStringLiteral("SELECT amt, consp, taxamount, servicechargeper, isservicechargeEntry, "
                       "icode FROM billtr WHERE patno = ? AND (status IS NULL OR status <> 'C')");
    if (settingOn(QStringLiteral("ipussrchpc"))) {
        const bool roundCharge = settingOn(QStringLiteral("SysRndsvch"));
        double charges = 0;
        QString chargeCode;
        bool found = false;
        SqlResult q = hosp.run(openLines, {patNo});
        while (q.next()) {
            // The charge is taken on what is left after the row's deduction: 1000 less 10 percent
            // is 900, and 5 percent of that is 45.
            double c = toNumber(q.value(0)) * (100 - toNumber(q.value(1))) / 100 * toNumber(q.value(3)) / 100;
            // Rounding each row before adding can differ from rounding the sum: two charges of
            // 10.40 give 20, not 21.
            if (roundCharge) c = roundHalfEven(c, 0);
            charges += c;
            if (toNumber(q.value(4)) == 1) {
                chargeCode = toText(q.value(5));
                found = true;
            }
        }
        q.finish();
        // Without a service charge row the charges have nowhere to go, and no row is created for
        // them.
        if (found)
            hosp.execute(QStringLiteral("UPDATE billtr SET amt = ? WHERE patno = ? AND icode = ? AND "
                                        "isservicechargeEntry = 1"),
                         {charges, patNo, chargeCode});
    }
    double total = 0, deduction = 0, net = 0, lineTax = 0;
    {
        // The rows are read again and not kept from the first pass, since the update above may
        // have changed the charge row's amount.
        SqlResult q = hosp.run(openLines, {patNo});
        while (q.next()) {
            const double amt = toNumber(q.value(0));
            const double cut = amt * toNumber(q.value(1)) / 100;
            total += amt;
            deduction += cut;
            net += amt - cut;
            lineTax += toNumber(q.value(2));
        }
    }
    // Either the bill's own percentage on the net or the sum of the rows' tax. The net here is
    // before consa, so consa does not lower the tax.
    const double tax = settingOn(QStringLiteral("sytxcmpbl")) ? net * taxp / 100 : lineTax;
    const bool wholeUnits = isYes(hospSetting(hosp, QStringLiteral("syrndoff")));
    // With a net of 900, consa of 50 and tax at 5 percent, 45, the bill comes to 895. Only this
    // final figure is rounded; the total, deduction and tax are stored as summed.
    const double amount = roundHalfEven(net - consa + tax, wholeUnits ? 0 : 2);
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("totalamt"), total);
    addUpdCol(cols, QStringLiteral("dptcons"), deduction);
    addUpdCol(cols, QStringLiteral("taxamount"), tax);
    addUpdCol(cols, QStringLiteral("amt"), amount);
    writeTableRow(QStringLiteral("bills"), WriteMode::Update, cols, {QStringLiteral("patno = ?"), {patNo}},
                  &hosp);
    // Called after the bill row is written, so that the new amount is there to be read.
    updatePatientBalance(patNo, hosp);
}

void installHospitalLink()
{
    registerHospitalLinkTables();
}

} // namespace drav
