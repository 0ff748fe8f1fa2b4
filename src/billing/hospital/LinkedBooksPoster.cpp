/*
 * Posts vouchers, given as lists of debit and credit lines, into the financial-year tables of two
 * account books, and cancels or removes them again. Both posting methods take one path: the lines
 * are checked and summed, the two sides compared, the year and its table names worked out, and one
 * transaction then checks the link number by mode, clears old rows unless they are kept, and
 * writes the new ones. The ERP posting works on m_books, the other on the connection from
 * linkedSaveMain. Only the latter leaves a record, in m_lastNewYearVoucher, from which
 * removeNewYearVoucher can take a new voucher out again.
 */
#include "billing/hospital/LinkedBooksPoster.h"

#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/YearTables.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/numbering/DocNo.h"

#include <cmath>
#include <functional>

namespace drav {

namespace {

// The caller of postOrvikVoucher meets this number only at the end of the message text, because
// the catch there throws ErrGeneral in its place.
constexpr int kErrLedger = 1021;

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// Debits and credits are compared in cents: sums of doubles differ in the last digit (0.1 + 0.2).
qint64 cents(double amount)
{
    // 0.1 + 0.2 gives 0.30000000000000004, which becomes 30 here just as 0.3 does.
    return qint64(std::llround(amount * 100.0));
}

// Case is ignored but spaces are not: "d" is a debit, while "D " falls to the credit side.
bool isDebit(const QString &drcr)
{
    return drcr.toUpper() == QLatin1String("D");
}

// The first value of a read, or an empty text.
QString firstText(Connection &conn, const QString &sql, const QVariantList &params)
{
    SqlResult q = conn.run(sql, params);
    const QString out = q.next() ? toText(q.value(0)) : QString();
    q.finish();
    return out;
}

// The value is bound, but the table and column become part of the statement text, so callers pass
// resolved table names and fixed column names.
bool hasRow(Connection &conn, const QString &table, const QString &column, const QString &value)
{
    const Dialect &d = conn.dialect();
    SqlResult q =
        conn.run(QStringLiteral("select 1 from %1 where %2 = ?").arg(table, d.quoteIdent(column)), {value});
    const bool found = q.next();
    q.finish();
    return found;
}

// The first debit and first credit ledger, in line order.
struct SideLedgers {
    QString debit, credit;
    // The flags, not the texts, tell whether a side was met, so a first line with an empty ledger
    // still holds its side.
    bool hasDebit = false, hasCredit = false;
};

// Debit A, credit B, debit C gives A and B; C is passed over because the debit side is already
// taken.
SideLedgers sideLedgers(const BookLines &lines)
{
    SideLedgers s;
    for (const BookLine &l : lines) {
        if (isDebit(l.drcr)) {
            if (!s.hasDebit) s.debit = l.acode, s.hasDebit = true;
        } else if (!s.hasCredit) {
            s.credit = l.acode, s.hasCredit = true;
        }
    }
    return s;
}

// What the check pass over a voucher's lines found: the first line's date and code, the first description
// and the two totals.
struct VoucherSummary {
    QDateTime date;
    // The code is kept as the first line spells it; the description stays empty when no line has
    // one.
    QString tc, desc;
    // Plain sums without rounding, which happens only when requireBalanced compares them.
    double debits = 0, credits = 0;
};

// The check pass both books share: every line of the first line's date and code. `eachLine` adds a book's
// own check; with `nameLines` the refusal lists the lines.
VoucherSummary checkLines(const BookLines &lines, bool nameLines,
                          const std::function<void(const BookLine &)> &eachLine = {})
{
    VoucherSummary s;
    // Both refusals of the pass leave by this throw, so a summary is returned only when all lines
    // agree.
    auto refuse = [&](const QString &what) {
        throw AppError(ErrVoucher, nameLines ? what + QLatin1Char(' ') + voucherLinesText(lines) : what);
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const BookLine &l = lines.at(i);
        // The first line sets the measure for the rest. An empty list never gets here and returns
        // an invalid date and zero totals, which balance.
        if (i == 0) s.date = l.vdate, s.tc = l.tc;
        if (s.desc.isEmpty() && !blank(l.desc)) s.desc = l.desc;
        (isDebit(l.drcr) ? s.debits : s.credits) += l.amt;
        // The book's own check runs before the date and code checks, so an unknown ledger is
        // reported ahead of a differing date on the same line.
        if (eachLine) eachLine(l);
        // The whole date and time are compared: two lines of the same day with different times are
        // refused.
        if (l.vdate != s.date) refuse(QStringLiteral("Date not common across Voucher"));
        // Spaces around the code and its case do not count, so "sc " and "SC" belong together.
        if (l.tc.trimmed().toUpper() != s.tc.trimmed().toUpper())
            refuse(QStringLiteral("TC not common across Voucher"));
    }
    return s;
}

// Both totals are rounded before they are compared, so 99.999 against 100.001 passes, as 10000
// cents on each side.
void requireBalanced(const VoucherSummary &s)
{
    if (cents(s.debits) != cents(s.credits))
        throw AppError(ErrVoucher, QStringLiteral("debit <> credit in voucher"));
}

// The voucher's financial year; a fixed year also fixes the voucher's date. An empty voucher has no date,
// which lies in no financial year.
FyIndex voucherYear(QDateTime &vdate, bool fixedYear, int yearIndex, const QDate &fixedDate)
{
    // The year is looked up from the voucher's real date even when a fixed year follows, so a
    // warning about that date is kept in the result.
    FyIndex fy = getFyCode(vdate.isValid() ? vdate : QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    if (!fixedYear) return fy;
    // This changes the caller's date, which is then the one written to heads and rows.
    vdate = QDateTime(fixedDate, QTime(0, 0));
    fy.index = yearIndex;
    return fy;
}

// A posting or cancellation that went through, with the year's warning for the form.
Outcome doneIn(const FyIndex &fy)
{
    Outcome o;
    o.done = true;
    // The warning does not stop a posting; it travels with the finished result.
    if (fy.warning) o.notices << *fy.warning;
    return o;
}

// The shared connection reaches the Brimlow year tables as the accounting product's while a posting runs;
// our own tables (CLIENT) stay visible through that scope.
class ProductScope {
public:
    // The old scope is read in the initialiser list, before the body changes it.
    explicit ProductScope(Connection &c) : m_conn(c), m_old(c.tableScope())
    {
        c.setTableScope(TableScope::External);
    }
    // Runs on a normal return, a refusal and an exception alike, so the shared connection is not
    // left in the product's scope.
    ~ProductScope() { m_conn.setTableScope(m_old); }
    // A copy would restore the scope a second time, perhaps in the middle of another posting.
    ProductScope(const ProductScope &) = delete;
    ProductScope &operator=(const ProductScope &) = delete;

private:
    // Held by reference, so the connection must outlive this object.
    Connection &m_conn;
    TableScope m_old;
};

} // namespace

// The books connection is kept as a reference and must outlive the poster. Registering here puts
// it before any posting through this object.
LinkedBooksPoster::LinkedBooksPoster(Connection &books) : m_books(books)
{
    registerLinkedBooksTables();
}

// Both lines carry the same amount, so the pair balances: 250 gives a debit of 250 on one ledger
// and a credit of 250 on the other. No description is set, so the posted rows have an empty one.
BookLines cashSaleLines(const QString &billNo, const QDateTime &date, double amount, const QString &patientNo,
                        const QString &debitLedger, const QString &creditLedger)
{
    BookLine debit;
    debit.acode = debitLedger;
    debit.drcr = QStringLiteral("D");
    debit.amt = amount;
    debit.vdate = date;
    debit.tc = QStringLiteral("SC");
    debit.billno = billNo;
    debit.refno = billNo;
    debit.vcode = billNo;
    debit.patno = patientNo;
    // Copied once the shared values are filled in, so that only ledger and side differ; values set
    // on the debit after this would be absent from the credit.
    BookLine credit = debit;
    credit.acode = creditLedger;
    credit.drcr = QStringLiteral("C");
    return {debit, credit};
}

// Opens no transaction of its own. postOrvikVoucher calls it inside its transaction, so that a
// head is not committed without its lines.
void LinkedBooksPoster::insertOrvikHead(const QString &table, const QString &linkNo, const QDateTime &vdate,
                                        const QString &tc, const QString &userCode, const QString &approved)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), linkNo);
    addUpdCol(cols, QStringLiteral("moduser"), m_orvikLogin);
    addUpdCol(cols, QStringLiteral("CreateUser"), m_orvikLogin);
    addUpdCol(cols, QStringLiteral("vdate"), vdate);
    addUpdCol(cols, QStringLiteral("TC"), tc);
    addUpdCol(cols, QStringLiteral("ver"), 1);
    // The date is asked of the main connection, although the row itself goes through m_books.
    addUpdCol(cols, QStringLiteral("lastmod"), getServerDate(&mainConn()));
    addUpdCol(cols, QStringLiteral("ISRECONCILLED"), 0);
    addUpdCol(cols, QStringLiteral("externalentry"), 1);
    addUpdCol(cols, QStringLiteral("usercode"), userCode);
    // With an empty text the column is left out of the insert altogether instead of being written
    // as empty.
    if (!approved.isEmpty()) addUpdCol(cols, QStringLiteral("approved"), approved);
    writeTableRow(table, WriteMode::Insert, cols, {}, &m_books);
}

// Mode 1 is for a link number without rows in the line table, modes 2 and 3 need one that has
// them, and mode 4 takes either. The lines come by value because blank descriptions are filled in
// below, which leaves the caller's list as it was.
Outcome LinkedBooksPoster::postOrvikVoucher(const QString &linkNo, BookLines lines,
                                            const OrvikLedgerMap &ledgers, const OrvikPostOptions &opt)
{
    Connection &c = m_books;
    try {
        const QString userCode = blank(opt.userCode) ? app().userName : opt.userCode;
        // Check the voucher as a whole before anything is written.
        const VoucherSummary sum = checkLines(lines, false, [&](const BookLine &l) {
            // The check covers the lines of amount 0 as well, even if they are not written later.
            if (isRecAbsent(KeyKind::Text, l.acode, QStringLiteral("code"), QStringLiteral("ERP_LEDGERS"), {},
                            &c))
                throw AppError(
                    kErrLedger,
                    QStringLiteral("The ledger code [%1] in amount %2 %3 does not exist in ORVIK ledgers")
                        .arg(l.acode.trimmed().toUpper(), QString::number(l.amt, 'g', 15), l.drcr));
        });
        requireBalanced(sum);
        QDateTime vdate = sum.date;
        const QString vtc = sum.tc, vdesc = sum.desc;
        // A fixed-year voucher is dated 1 January 2001 in these books, but 1 January 1900 in
        // postYearVoucher.
        const FyIndex year = voucherYear(vdate, opt.fixedYear, opt.yearIndex, QDate(2001, 1, 1));
        const int fy = year.index;
        // Every table of the year is resolved before the first write.
        const QString lineTable = yearTable(YearFamily::ErpAccounts, fy, c);
        const QString lineDocTable = yearTable(YearFamily::ErpAccountsDoc, fy, c);
        const QString headTable = yearTable(YearFamily::ErpAccountsMast, fy, c);
        const QString headDocTable = yearTable(YearFamily::ErpAccountsDocMast, fy, c);
        const QString ccTable = yearTable(YearFamily::ErpCostCenterRef, fy, c);
        const QString ccDocTable = yearTable(YearFamily::ErpCostCenterDocRef, fy, c);
        const QString bbTable = yearTable(YearFamily::ErpBillByBill, fy, c);
        const QString bbDocTable = yearTable(YearFamily::ErpBillByBillDoc, fy, c);

        // Everything from here to the commit belongs together: a link number refused below leaves
        // before the commit is reached.
        Transaction t(c);
        switch (opt.mode) {
        case 1: {
            // Only the line table is looked at. A document's rows go to lineDocTable, so the same
            // document can be posted again in this mode.
            if (hasRow(c, lineTable, QStringLiteral("code"), linkNo))
                throw AppError(ErrVoucher, QStringLiteral("Link no not unique in voucher"));
            // Saving a bill again keeps its one head.
            const QString head = opt.document ? headDocTable : headTable;
            if (!hasRow(c, head, QStringLiteral("code"), linkNo))
                insertOrvikHead(head, linkNo, vdate, vtc, userCode,
                                opt.document ? QStringLiteral("N") : QString());
            break;
        }
        case 2:
        case 3:
            if (!hasRow(c, lineTable, QStringLiteral("code"), linkNo))
                throw AppError(ErrVoucher, QStringLiteral("Link no doesnot exist in Accounts table"));
            break;
        case 4:
            // The two heads are written together when the link number has none in headTable, and
            // otherwise stay as they are.
            if (!hasRow(c, headTable, QStringLiteral("code"), linkNo)) {
                insertOrvikHead(headTable, linkNo, vdate, vtc, userCode, {});
                insertOrvikHead(headDocTable, linkNo, vdate, vtc, userCode, QStringLiteral("Y"));
            }
            break;
        // Other modes neither check the link number nor write a head.
        default:
            break;
        }
        QString vcode = linkNo;
        if (!opt.keepRows) {
            // Has to come before the deletes below, which remove the row it reads.
            const QString stored =
                firstText(c, QStringLiteral("select vcode from %1 where vcode = ?").arg(lineTable), {linkNo});
            if (!blank(stored)) vcode = stored;
        }
        for (BookLine &l : lines)
            if (blank(l.desc)) l.desc = vdesc;
        // Old rows left in place would count beside the new ones. They go from the voucher and the
        // document tables alike, whichever is being posted, while the heads stay.
        if (!opt.keepRows)
            for (const QString &table : {ccDocTable, ccTable, bbDocTable, bbTable, lineTable, lineDocTable})
                c.execute(QStringLiteral("delete from %1 where vcode = ?").arg(table), {linkNo});

        // Taken over all lines, so a line of amount 0 can still supply the contra ledger although
        // the loop skips its row.
        const SideLedgers sides = sideLedgers(lines);
        const QString rowsTable = opt.document ? lineDocTable : lineTable;
        for (const BookLine &l : lines) {
            if (!opt.withZeroLines && l.amt == 0) continue;
            const QDateTime rowDate = opt.fixedYear ? vdate : l.vdate;
            // Each written line gets a number of its own, which its cost centre and bill-by-bill
            // rows repeat in AccountCode to point back to it.
            const QString code = newDocNo(QStringLiteral("TRI"), &c).number;
            // A line without a contra gets the first ledger of the other side. With debit CASH
            // 500, credit SALES 300 and credit TAX 200, the CASH row gets SALES, and both credit
            // rows get CASH.
            const QString contra =
                !blank(l.caCode) ? l.caCode : (l.drcr == QLatin1String("D") ? sides.credit : sides.debit);
            QString narr = getCodeField(contra, QStringLiteral("ERP_LEDGERS"), QStringLiteral("Name"), &c);
            if (!blank(l.billno)) narr += QStringLiteral("( ") + l.billno + QLatin1Char(')');
            // Ledger name "Sales", bill "B12" and narration "March" give "Sales( B12)(March)";
            // without a narration the text ends in "()".
            narr = narr.trimmed() + QLatin1Char('(') + l.narr.trimmed() + QLatin1Char(')');
            UpdateCollection cols;
            addUpdCol(cols, QStringLiteral("code"), code);
            addUpdCol(cols, QStringLiteral("vchrtype"), QString());
            addUpdCol(cols, QStringLiteral("vcode"), vcode);
            addUpdCol(cols, QStringLiteral("vdate"), rowDate);
            addUpdCol(cols, QStringLiteral("tc"), l.tc);
            addUpdCol(cols, QStringLiteral("drcr"), l.drcr);
            addUpdCol(cols, QStringLiteral("acode"), l.acode);
            addUpdCol(cols, QStringLiteral("amt"), l.amt);
            addUpdCol(cols, QStringLiteral("ver"), 1);
            // The default company is the one value this posting takes from the ledger map.
            addUpdCol(cols, QStringLiteral("company"), ledgers.defaultCompany);
            addUpdCol(cols, QStringLiteral("ISVALIDINPUT"), QStringLiteral("0"));
            addUpdCol(cols, QStringLiteral("billno"), l.billno);
            addUpdCol(cols, QStringLiteral("CHEQUENO"), l.chqno);
            addUpdCol(cols, QStringLiteral("CHEQUEdate"), l.chqdt);
            addUpdCol(cols, QStringLiteral("BRANCH"), l.bankname);
            addUpdCol(cols, QStringLiteral("RECTNO"), l.rectno);
            addUpdCol(cols, QStringLiteral("CACODE"), contra);
            addUpdCol(cols, QStringLiteral("narrto"), narr);
            addUpdCol(cols, QStringLiteral("DESCR"), l.desc);
            if (!blank(l.patno)) addUpdCol(cols, QStringLiteral("patno"), l.patno);
            addUpdCol(cols, QStringLiteral("moduser"), m_orvikLogin);
            addUpdCol(cols, QStringLiteral("CreateUser"), m_orvikLogin);
            if (!blank(l.orvikDepartment)) addUpdCol(cols, QStringLiteral("DeptCode"), l.orvikDepartment);
            writeTableRow(rowsTable, WriteMode::Insert, cols, {}, &c);

            // The cost centre row repeats the line's ledger, side and full amount; a line is not
            // split over several centres.
            if (!blank(l.ccentre)) {
                UpdateCollection cc;
                addUpdCol(cc, QStringLiteral("Code"), newDocNo(QStringLiteral("TRI"), &c).number);
                addUpdCol(cc, QStringLiteral("VCode"), vcode);
                addUpdCol(cc, QStringLiteral("ACode"), l.acode);
                addUpdCol(cc, QStringLiteral("VDATE"), rowDate);
                addUpdCol(cc, QStringLiteral("AccountCode"), code);
                addUpdCol(cc, QStringLiteral("CostCode"), l.ccentre);
                addUpdCol(cc, QStringLiteral("DrCr"), l.drcr);
                addUpdCol(cc, QStringLiteral("Amt"), l.amt);
                addUpdCol(cc, QStringLiteral("TC"), l.tc);
                addUpdCol(cc, QStringLiteral("Company"), ledgers.defaultCompany);
                writeTableRow(opt.document ? ccDocTable : ccTable, WriteMode::Insert, cc, {}, &c);
            }
            if (!blank(l.voucherRefNo)) {
                UpdateCollection bb;
                addUpdCol(bb, QStringLiteral("Code"), newDocNo(QStringLiteral("TRI"), &c).number);
                addUpdCol(bb, QStringLiteral("VCode"), vcode);
                addUpdCol(bb, QStringLiteral("ACode"), l.acode);
                addUpdCol(bb, QStringLiteral("VDATE"), l.vdate);
                addUpdCol(bb, QStringLiteral("AccountCode"), code);
                addUpdCol(bb, QStringLiteral("DrCr"), l.drcr);
                addUpdCol(bb, QStringLiteral("Amt"), l.amt);
                addUpdCol(bb, QStringLiteral("TC"), l.tc);
                addUpdCol(bb, QStringLiteral("Company"), ledgers.defaultCompany);
                // The flag is the reverse of isOldReference, so a line that does not set it opens
                // a new reference.
                addUpdCol(bb, QStringLiteral("isnew"),
                          l.isOldReference ? QStringLiteral("N") : QStringLiteral("Y"));
                addUpdCol(bb, QStringLiteral("vchrrefno"), l.voucherRefNo);
                addUpdCol(bb, QStringLiteral("BillNo"), l.voucherRefNo);
                addUpdCol(bb, QStringLiteral("clientRefno"), l.voucherRefNo);
                addUpdCol(bb, QStringLiteral("CLIENTINVOICEDATE"), l.vdate);
                writeTableRow(opt.document ? bbDocTable : bbTable, WriteMode::Insert, bb, {}, &c);
            }
        }
        t.commit();
        return doneIn(year);
    } catch (const AppError &e) {
        // Only an AppError is reworded; other exceptions pass through as they are.
        throw AppError(ErrGeneral,
                       QStringLiteral("Unable to do entry in orvik Accounts (creavoucherZUORVIK)\r\n") +
                           e.message() + QStringLiteral("\r\n") + QString::number(e.number()));
    }
}

// Nothing is deleted: amounts are set to 0 and the heads marked "C", so the voucher can still be
// found. The date must lie in the financial year the voucher was posted to, since it alone picks
// the tables.
Outcome LinkedBooksPoster::cancelOrvikVoucher(const QString &code, const QDateTime &date)
{
    Connection &c = m_books;
    const FyIndex year = getFyCode(date);
    const int fy = year.index;
    // An empty code would otherwise match rows that have no voucher code and set their amounts to
    // 0.
    if (blank(code)) {
        Outcome refused = doneIn(year);
        // The result is built as a finished one first so that the year's warning is kept, then
        // turned into a refusal.
        refused.done = false;
        refused.tell(QStringLiteral("Cannot delete the blank voucher code "), MsgIcon::Critical);
        return refused;
    }
    // All eight names first, so a year the product lacks changes nothing.
    const QString tables[] = {yearTable(YearFamily::ErpBillByBillDocCancel, fy, c),
                              yearTable(YearFamily::ErpCostCenterDocRef, fy, c),
                              yearTable(YearFamily::ErpAccountsDoc, fy, c),
                              yearTable(YearFamily::ErpAccountsDocMast, fy, c),
                              yearTable(YearFamily::ErpBillByBillCancel, fy, c),
                              yearTable(YearFamily::ErpCostCenterRef, fy, c),
                              yearTable(YearFamily::ErpAccounts, fy, c),
                              yearTable(YearFamily::ErpAccountsMast, fy, c)};
    const Dialect &d = c.dialect();
    Transaction t(c);
    for (int i = 0; i < 8; ++i) {
        // Places 3 and 7 of the list are the head tables, which are found by code instead of
        // vcode. Reordering the list means changing these numbers too.
        if (i == 3 || i == 7)
            c.execute(QStringLiteral("update %1 set approved = ?, canceldate = ? where %2 = ?")
                          .arg(tables[i], d.quoteIdent(QStringLiteral("code"))),
                      {QStringLiteral("C"), getServerDate(&mainConn()), code});
        else
            c.execute(QStringLiteral("update %1 set amt = 0 where vcode = ?").arg(tables[i]), {code});
    }
    t.commit();
    return doneIn(year);
}

// Modes work as in postOrvikVoucher, but rows are found by LINKNO, apart from the voucher code,
// and there is a single head table. One mixed-status refusal comes back as an outcome; the others
// are thrown.
Outcome LinkedBooksPoster::postYearVoucher(const QString &linkNo, BookLines lines, const YearPostOptions &opt)
{
    // Inside a linked save the voucher goes into that save's transaction on its own connection.
    Connection &c = linkedSaveMain();
    // Set before the table names are resolved, and outside the try, so it still holds while a
    // failed transaction is being closed.
    ProductScope scope(c);
    // Cleared first, so that after a refusal or failure the record of an earlier voucher cannot be
    // taken for this one.
    m_lastNewYearVoucher.reset();
    try {
        const QString userName = blank(opt.userName) ? app().userName : opt.userName;
        const VoucherSummary sum = checkLines(lines, true);
        for (const BookLine &l : lines) {
            // Compared without regard to case, and before the balance, so mixed lines are refused
            // this way even if the sums differ too.
            if (l.active.toUpper() != lines.first().active.toUpper())
                return Outcome::refused(
                    QStringLiteral("Voucher not saved (ALL ENTRIES DONT HAVE SAME ACTIVE STATUS) "));
        }
        requireBalanced(sum);
        QDateTime vdate = sum.date;
        const QString vdesc = sum.desc;
        const FyIndex year = voucherYear(vdate, opt.fixedYear, opt.yearIndex, QDate(1900, 1, 1));
        const int fy = year.index;
        const QString lineTable = yearTable(YearFamily::Accounts, fy, c);
        const QString headTable = yearTable(YearFamily::AccountsMast, fy, c);
        // This name comes from the caller's options, not from the year, so it passes through
        // checkedTable before it is used.
        const QString ledgerTable = checkedTable(opt.ledgerTable, c);

        Transaction t(c);
        // Stays empty in every mode but 1, and reaches the member only after the commit.
        std::optional<NewYearVoucher> written;
        auto insertHead = [&] {
            UpdateCollection cols;
            addUpdCol(cols, QStringLiteral("code"), linkNo);
            addUpdCol(cols, QStringLiteral("createSession"), app().sessionId);
            addUpdCol(cols, QStringLiteral("lastmod"), getServerDate(&c));
            writeTableRow(headTable, WriteMode::Insert, cols, {}, &c);
        };
        switch (opt.mode) {
        case 1:
            if (hasRow(c, lineTable, QStringLiteral("LINKNO"), linkNo))
                throw AppError(
                    ErrVoucher,
                    QStringLiteral("Link No not unique in Accounts table. Hence entry cannot be saved"));
            written = NewYearVoucher{.linkNo = linkNo, .lineTable = lineTable, .headTable = headTable};
            if (!hasRow(c, headTable, QStringLiteral("code"), linkNo)) {
                insertHead();
                // Tells removeNewYearVoucher that the head came from this posting; a head found
                // already there is not marked and so survives the removal.
                written->headWritten = true;
            }
            break;
        case 2:
        case 3:
            if (!hasRow(c, lineTable, QStringLiteral("LINKNO"), linkNo))
                throw AppError(
                    ErrVoucher,
                    QStringLiteral("Link No doesnot exist in Accounts table. Hence entry cannot be saved"));
            break;
        case 4:
            if (!hasRow(c, headTable, QStringLiteral("code"), linkNo)) insertHead();
            break;
        default:
            break;
        }
        QString vcode = linkNo;
        if (!opt.keepRows) {
            // The stored voucher code may differ from the link number. If the rows of link "L7"
            // carry "V3", the new rows keep "V3", which must be read before the delete.
            const QString stored = firstText(
                c, QStringLiteral("select VCODE from %1 where LINKNO = ?").arg(lineTable), {linkNo});
            if (!blank(stored)) vcode = stored;
            c.execute(QStringLiteral("delete from %1 where LinkNo = ?").arg(lineTable), {linkNo});
        }
        for (BookLine &l : lines)
            if (blank(l.desc)) l.desc = vdesc;

        // A line with a contra of its own replaces the kept ledger of its side for the lines after it.
        const SideLedgers sides = sideLedgers(lines);
        // With debits CASH 50, BANK 30 with contra X, and CARD 20 against credit SALES 100, the
        // contras are SALES, X and X, and SALES gets CASH.
        QString keptCredit = sides.credit, keptDebit = sides.debit;
        for (const BookLine &l : lines) {
            // A skipped line does not hand its own contra on to the lines after it either.
            if (!opt.withZeroLines && l.amt == 0) continue;
            QString contra;
            if (!blank(l.caCode)) {
                (l.drcr == QLatin1String("D") ? keptCredit : keptDebit) = l.caCode;
                contra = l.caCode;
            } else {
                contra = l.drcr == QLatin1String("D") ? keptCredit : keptDebit;
            }
            QString narr2 = getCodeField(contra, ledgerTable, QStringLiteral("Name"), &c).trimmed();
            if (!blank(l.billno)) narr2 += QStringLiteral("( ") + l.billno + QLatin1Char(')');
            UpdateCollection cols;
            addUpdCol(cols, QStringLiteral("vcode"), vcode);
            addUpdCol(cols, QStringLiteral("drcr"), l.drcr);
            addUpdCol(cols, QStringLiteral("acode"), l.acode);
            addUpdCol(cols, QStringLiteral("amt"), l.amt);
            addUpdCol(cols, QStringLiteral("vdate"), opt.fixedYear ? vdate : l.vdate);
            // This book's narr column takes the description; the line's own narration is not
            // written here.
            addUpdCol(cols, QStringLiteral("narr"), l.desc);
            addUpdCol(cols, QStringLiteral("tc"), l.tc);
            addUpdCol(cols, QStringLiteral("active"), l.active);
            addUpdCol(cols, QStringLiteral("billno"), l.billno);
            addUpdCol(cols, QStringLiteral("chqno"), l.chqno);
            addUpdCol(cols, QStringLiteral("chqdt"), l.chqdt);
            addUpdCol(cols, QStringLiteral("bank"), l.bankname);
            addUpdCol(cols, QStringLiteral("RECTNO"), l.rectno);
            if (l.tabno > 0) addUpdCol(cols, QStringLiteral("tabno"), l.tabno);
            addUpdCol(cols, QStringLiteral("CACODE"), contra);
            addUpdCol(cols, QStringLiteral("narr2"), narr2);
            // Each entry is a column name and a value parted by a backquote, written to every row:
            // "branch`07" puts 07 into branch. Without a backquote the value is empty.
            for (const QString &extra : opt.extraColumns)
                addUpdCol(cols, extra.section(QLatin1Char('`'), 0, 0).trimmed(),
                          extra.section(QLatin1Char('`'), 1, 1).trimmed());
            addUpdCol(cols, QStringLiteral("Username"), userName);
            addUpdCol(cols, QStringLiteral("REFNO"), l.refno);
            addUpdCol(cols, QStringLiteral("ccentre"), l.ccentre);
            addUpdCol(cols, QStringLiteral("patno"), l.patno);
            addUpdCol(cols, QStringLiteral("LINKNO"), linkNo);
            addUpdCol(cols, QStringLiteral("ispat"), l.ispat);
            // A line that sets no ismod is stored with "A".
            addUpdCol(cols, QStringLiteral("ismod"), blank(l.ismod) ? QStringLiteral("A") : l.ismod);
            addUpdCol(cols, QStringLiteral("sessionId"), app().sessionId);
            writeTableRow(lineTable, WriteMode::Insert, cols, {}, &c);
        }
        t.commit();
        // Only after the commit, so the record never names a voucher whose rows did not go in.
        m_lastNewYearVoucher = written;
        return doneIn(year);
    } catch (const AppError &e) {
        throw AppError(ErrGeneral,
                       QStringLiteral("Error in Voucher Posting ") + linkNo + QString::number(e.number()) +
                           QStringLiteral("  ") + e.message() +
                           QStringLiteral("  postYearVoucher View Error Log file for more details"));
    }
}

// Deletes every row of the link number. That fits a mode 1 posting, which made sure the number had
// no rows before, as long as nothing else has been posted to it since.
void removeNewYearVoucher(Connection &conn, const NewYearVoucher &voucher)
{
    // The tables were checked when the voucher was written; they are not taken from anything typed.
    Transaction t(conn);
    conn.execute(QStringLiteral("delete from %1 where LINKNO = ?").arg(voucher.lineTable), {voucher.linkNo});
    if (voucher.headWritten)
        conn.execute(QStringLiteral("delete from %1 where %2 = ?")
                         .arg(voucher.headTable, conn.dialect().quoteIdent(QStringLiteral("code"))),
                     {voucher.linkNo});
    t.commit();
}

} // namespace drav
