/*
 * Holds the rules of the indoor patient's two bills, the issue of medicines and their return.
 * IpdKind picks the grid columns, the header defaults and the pair of codes (tc and hospsale) that
 * a bill is saved and later found by. The grid's rows become draft lines through ipdDraftLines;
 * the draft then goes through finalCheckIpdBill and on to saveIpdBill, both of which hand the
 * general work to the sale bill's own check and save. The other functions read the admitted
 * patient, spread discounts over the grid and step through the saved bills. No state is kept
 * between calls.
 */
#include "billing/ipd/IpdBill.h"

#include "billing/hospital/PatientRooms.h"
#include "billing/salebill/GridDraftLine.h"
#include "billing/salebill/ReturnLimits.h"
#include "billing/salebill/SaleBillModel.h"
#include "billing/savedbills/PatientHeld.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "stock/StockSign.h"

#include <cmath>

namespace drav {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The column sets below read as a table of their columns.
constexpr auto add = addBillColumn;

// Rows count from 1, as in the loops below that run from 1 to rowCount.
double num(const BillLines &lines, int row, const char *key)
{
    return toNumber(lines.text(row, QString::fromLatin1(key)));
}

// The form in which item codes and batches are compared: " ab1 " and "AB1" are one batch. Both
// sides of a comparison need it.
QString key(const QString &s)
{
    return s.trimmed().toUpper();
}

// The condition is fixed text without a placeholder, so it can be added to a statement anywhere
// among the bound values without shifting them.
QString payCondition(BillPayKind kind)
{
    switch (kind) {
    case BillPayKind::Cash:
        // In SQL a null billtype compared with 'R' is not true, so without the coalesce bills with
        // no billtype would be in neither the cash nor the credit list.
        return QStringLiteral(" AND coalesce(billtype, '') <> 'R'");
    case BillPayKind::Credit:
        return QStringLiteral(" AND billtype = 'R'");
    case BillPayKind::Any:
        break;
    }
    return {};
}

} // namespace

IpdKind ipdKindOf(const QString &kind)
{
    // Whatever is not S, an empty text included, counts as a return.
    return kind.trimmed().toUpper() == QLatin1String("S") ? IpdKind::Issue : IpdKind::Return;
}

TxCode ipdTxCode(IpdKind kind)
{
    // saveIpdBill writes this code and ipdBillFilter searches by it, together with ipdHospSale.
    // Changing either mapping hides the bills already saved under the old codes.
    return kind == IpdKind::Issue ? TxCode::Sale : TxCode::SaleReturn;
}

QString ipdTc(IpdKind kind)
{
    return txCodeText(ipdTxCode(kind));
}

QString ipdHospSale(IpdKind kind)
{
    return kind == IpdKind::Issue ? QStringLiteral("S") : QStringLiteral("R");
}

int ipdDravTrans(IpdKind kind, const QString &typeOfSale)
{
    // The return is settled first, so its type of sale has no influence. For an issue just the
    // word CASH, in capitals or not, gives 0; an empty type gives 1 like the rest.
    if (kind == IpdKind::Return) return 5;
    return typeOfSale.trimmed().toUpper() == QLatin1String("CASH") ? 0 : 1;
}

bool ipdLinkOn()
{
    return hospitalLinkOn();
}

BillGridColumns buildIpdColumns(IpdKind kind, Connection *conn)
{
    Connection &c = connOrMain(conn);
    BillGridColumns cols;
    const QString batchCaption = settingText(QStringLiteral("syiscodefl1")).trimmed();
    const bool askBatch = !settingOn(QStringLiteral("syisDRAVBAT"));
    const bool batchValid = settingOn(QStringLiteral("sysbatvalid"));
    // Shared by both kinds, which place it after the description. Without a caption in syiscodefl1
    // there is no codefld1 column at all, but the expiry date stays. The validation hook is named
    // only with sysbatvalid on.
    const auto batchColumns = [&] {
        if (!batchCaption.isEmpty())
            add(cols, "codefld1", batchCaption, 10, "C", "chkcodefld1when",
                batchValid ? "chkcodefld1valid" : "", true, askBatch);
        add(cols, "EXPDT", "Expiry Date", 12, "D", "", "", true, askBatch);
    };
    // Kept apart because the two kinds add the tax columns after different neighbours, and the
    // keys must stay the same in both.
    const auto taxColumns = [&] {
        add(cols, "ItemTaxperInclude", "Tax % included", 20, "N", "", "", false, true);
        add(cols, "ItemTaxableAmt", "Taxable Amount", 20, "N", "", "", false, true);
        add(cols, "ItemTaxAmt", "Tax Amount", 20, "N", "", "", false, true);
    };
    if (kind == IpdKind::Issue) {
        const bool packStops = settingOn(QStringLiteral("syisrqfcrtp"));
        add(cols, "icode", "Item no", 10, "C", "chkItemWhen", "chkItemValid", true, true);
        add(cols, "desc", "Description", 20, "C", "chkDescWhen", "", false, false);
        batchColumns();
        add(cols, "rpack", "MRP/pack", 8, "N", "", "chkrpackvalid", true, packStops);
        add(cols, "packing", "Packing", 6, "N", "", "chkPAckingValid", true, packStops);
        add(cols, "qty", "Qty", 7, "N", "chkQtyWhen", "chkQtyValid", true, true);
        // The rate cell is open to all; a rate that holds a price opens only with the rate right, as the cell
        // is about to open (a rate of 0 is typed by anyone).
        add(cols, "rate", "Rate", 8, "N", "chkRateWhen", "chkRateValid", true, false);
        // On an issue the discount cell depends on the user's right, read over the bill's
        // connection, and without that right syisrqfcdis has no effect. The column itself is there
        // either way. On a return the same column does not ask for the right.
        if (saleDiscountPercent()) {
            const bool allowed = isAllowedDiscount(&c);
            add(cols, "discp", "Disc%", 6, "N", "chkdiscpWhen", "chkdiscpValid", allowed,
                allowed && settingOn(QStringLiteral("syisrqfcdis")));
        }
        // The columns disc, discp and addp exist only under their settings, so code that fills
        // them must first ask hasColumn, as the two discount functions below do.
        if (settingOn(QStringLiteral("syisdiscamt")))
            add(cols, "disc", "Disc", 6, "N", "chkdiscWhen", "chkdiscValid", true, true);
        if (settingOn(QStringLiteral("syisaddpc")))
            add(cols, "addp", "Add(%)", 6, "N", "chkaddpWhen", "chkaddpValid", true, true);
        add(cols, "amt", "Amt", 14, "N", "", "", true, false);
        add(cols, "amtaftertax", "Amtaftertax", 0, "N", "", "", true, false);
        add(cols, "taxp", "Tax%", 6, "N", "", "chktaxpValid", true, false);
        add(cols, "saleac", "Saleac", 0, "C", "", "", true, true);
        if (settingOn(QStringLiteral("syisindent")))
            add(cols, "indentno", "Indent No.", 10, "C", "", "", false, false);
        taxColumns();
    } else {
        // On a return the barcode and the item code are both optional, each under its own setting,
        // while an issue always has the item code.
        if (settingOn(QStringLiteral("sygmbar")))
            add(cols, "BARCODE", "BARCODE", 10, "C", "chkBARWHEN", "chkBARValid", true, true);
        if (settingOn(QStringLiteral("syiscodereq")))
            add(cols, "icode", "Item no", 15, "C", "chkItemWhen", "chkItemValid", true, true);
        add(cols, "desc", "Description", 20, "C", "chkDescWhen", "", false, false);
        batchColumns();
        add(cols, "rpack", "Rate/pack", 10, "N", "", "", true, false);
        add(cols, "packing", "Packing", 8, "N", "", "", true, false);
        if (settingOn(QStringLiteral("sysrbqtyinb")))
            add(cols, "BilledQty", "Sold Qty", 5, "N", "", "", false, false);
        add(cols, "qty", "Qty", 9, "N", "chkQtyWhen", "chkQtyValid", true, true);
        // The second and third quantity appear on returns only, under captions taken from the
        // settings.
        if (secondBalanceShown())
            add(cols, "qty2", settingText(QStringLiteral("syimblfl2ca")), 10, "N", "chkQty2When",
                "chkQty2Valid", true, true);
        if (thirdBalanceShown())
            add(cols, "qty3", settingText(QStringLiteral("syimblfl3ca")), 10, "N", "chkQty3When",
                "chkQty3Valid", true, true);
        add(cols, "rate", "Rate", 10, "N", "chkRateWhen", "chkRateValid", true, false);
        if (saleDiscountPercent())
            add(cols, "discp", "Disc(%)", 8, "N", "chkdiscpWhen", "chkdiscpValid", true, true);
        if (settingOn(QStringLiteral("syisdiscamt")))
            add(cols, "disc", "Disc", 6, "N", "chkdiscWhen", "chkdiscValid", true, true);
        if (settingOn(QStringLiteral("syisaddpc")))
            add(cols, "addp", "Add(%)", 6, "N", "chkaddpWhen", "chkaddpValid", true, true);
        add(cols, "amt", "Amt", 14, "N", "", "", true, false);
        add(cols, "taxp", "Taxp", 10, "N", "", "", true, false);
        add(cols, "amtaftertax", "Amtaftertax", 0, "N", "", "", true, false);
        add(cols, "saleac", "Saleac", 0, "C", "", "", true, true);
        taxColumns();
    }
    add(cols, "grossamt", "grossamt", 0, "N", "", "", true, false);
    return cols;
}

// The defaults come from the run's settings, whichever connection the bill goes over.
IpdHeaderDefaults ipdHeaderDefaults(IpdKind kind, Connection *)
{
    const bool issue = kind == IpdKind::Issue;
    // Issues and returns have separate settings for each default. The values are trimmed, so a
    // setting of blanks comes out empty.
    return {.consultant = settingText(QString::fromLatin1(issue ? "SYISDCONSUL" : "SYSrDCONSUL")).trimmed(),
            .roomNo = settingText(QString::fromLatin1(issue ? "SYISDROOMNO" : "SYSrDROOMNO")).trimmed(),
            .saleAccount = settingText(QString::fromLatin1(issue ? "SYISDSAC" : "SYSrDSAC")).trimmed(),
            .taxCategory = settingText(QString::fromLatin1(issue ? "syisstaxcat" : "sysRstaxcat")).trimmed()};
}

bool isOpenAdmission(const QString &regNo, Connection &hosp)
{
    // A missing number is answered without asking the hospital's database.
    if (blank(regNo)) return false;
    SqlResult q = hosp.run(QStringLiteral("select 1 from bills where patno = ? and discharge = 'N'"),
                           {regNo.trimmed()});
    return q.next();
}

AdmittedPatient readAdmittedPatient(const QString &regNo, Connection &hosp)
{
    AdmittedPatient p;
    p.regNo = regNo.trimmed();
    // The discharge mark is not tested here, so a discharged patient is found as well;
    // isOpenAdmission is the one to ask for that.
    SqlResult q = hosp.run(QStringLiteral("select pcode, consinch, locked, panel from bills where patno = ?"),
                           {p.regNo});
    if (!q.next()) return p;
    // Set before the lock is looked at, so the caller can tell three results apart: not found,
    // found but locked (lockedBy filled, the other details empty), and found with details.
    p.found = true;
    p.lockedBy = toText(q.value(2)).trimmed();
    // A locked bill gives its holder and nothing more; the names and the room are not looked up.
    if (!p.lockedBy.isEmpty()) return p;
    p.patientCode = toText(q.value(0)).trimmed();
    p.consultant = toText(q.value(1)).trimmed();
    p.panel = toText(q.value(3)).trimmed();
    p.panelName = getCodeField(p.panel, QStringLiteral("Panel"), QStringLiteral("name"), &hosp);
    p.consultantName = getCodeField(p.consultant, QStringLiteral("consmast"), QStringLiteral("Name"), &hosp);
    SqlResult pat =
        hosp.run(QStringLiteral("select name, addr1, addr2 from patient where code = ?"), {p.patientCode});
    if (pat.next()) {
        p.name = toText(pat.value(0)).trimmed();
        p.address1 = toText(pat.value(1));
        p.address2 = toText(pat.value(2));
    } else {
        // With no patient row the code stands in for the name, so the form still shows whom the
        // bill is for.
        p.name = p.patientCode;
    }
    // The room of the latest stay, not of the bill's date; it can be empty for a patient without a
    // room row.
    p.roomNo = getPatLastRoomIcode(p.regNo, hosp);
    return p;
}

void applyPanelDiscountAmount(BillLines &lines, int row)
{
    const QString disc = QStringLiteral("disc");
    // A discount amount already in the cell is kept, so the panel's percentage fills an empty or
    // zero cell only.
    if (!lines.hasColumn(disc) || toNumber(lines.text(row, disc)) != 0) return;
    const QString panel = lines.panelCode().trimmed();
    if (panel.isEmpty()) return;
    // A negative panel discount raises the rate instead (the item check); it is never a negative discount.
    const double percent =
        std::max(0.0, toNumber(lookupValue(QStringLiteral("code"), panel, QStringLiteral("panel"),
                                           QStringLiteral("discp"))));
    if (percent == 0) return;
    // A panel discount of 10 percent on 5 units at 20 gives 10 * 5 * 20 / 100 = 10. The row's
    // amount is not recalculated here, which is left to the caller.
    lines.setText(row, disc, plainNumber(percent * num(lines, row, "qty") * num(lines, row, "rate") / 100));
}

void adjustIpdDiscount(BillLines &lines, double amount)
{
    const QString discp = QStringLiteral("discp");
    if (!lines.hasColumn(discp)) return;
    // Rows and total are gathered before the first recalcRow changes an amount, so the shares are
    // parts of one and the same sum.
    QList<int> rows;
    double total = 0;
    for (int r = 1; r <= lines.rowCount(); ++r) {
        if (blank(lines.text(r, QStringLiteral("icode")))) continue;
        const double gross = num(lines, r, "qty") * num(lines, r, "rate");
        // Rows with no positive gross take no share; the gross is the divisor when the percentage
        // is worked out below.
        if (gross <= 0) continue;
        rows << r;
        total += num(lines, r, "amt");
    }
    // A total of zero or less could not be divided by, and the grid is then left unchanged.
    if (rows.isEmpty() || total <= 0) return;
    double left = amount;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int r = rows.at(i);
        const double amt = num(lines, r, "amt");
        // The last row takes what is left, so the shares add up to the amount despite rounding: 10
        // over three lines of 100 gives 3.33, 3.33 and 3.34.
        const double share = i + 1 == rows.size() ? left : roundTo(amount * amt / total, 2);
        left -= share;
        // The Disc% works on the gross (rate times quantity): solve for the one that leaves the amount less
        // the share.
        const double gross = num(lines, r, "qty") * num(lines, r, "rate");
        // The discount already in the row is kept and the share comes on top: gross 100, amount 90
        // and share 9 leave 81, so the new Disc% is 19.
        const double percent = 100 * (1 - (amt - share) / gross);
        // Four decimals keep the error small: on a gross of 10000 a step of 0.0001 is 0.01 of the
        // amount, while two decimals would move it in steps of 1.
        lines.setText(r, discp, plainNumber(roundTo(percent, 4)));
        lines.recalcRow(r);
    }
}

QList<int> linesBelowMinRate(const BillLines &lines)
{
    QList<int> out;
    // With the minimum rate not asked for, the list is empty and no item is looked up.
    if (!minimumRateAsked()) return out;
    for (int r = 1; r <= lines.rowCount(); ++r) {
        const QString code = lines.text(r, QStringLiteral("icode")).trimmed();
        if (code.isEmpty()) continue;
        const double minRate = toNumber(
            lookupValue(QStringLiteral("code"), code, QStringLiteral("item"), QStringLiteral("minrate")));
        // The rate is judged after Disc%: 50 less 10 percent is 45, which is listed against a
        // minimum of 46 but not against 45. The small slack keeps a rate equal to the minimum from
        // being listed through floating-point error.
        if (num(lines, r, "rate") * (100 - num(lines, r, "discp")) / 100 < minRate - 1e-9) out << r;
    }
    return out;
}

// Entered Qty is the sum over the item's rows with this batch, as checkReturnLimit passes it, so
// it can be more than any single row of the grid shows.
QString returnLimitMessage(const QString &icode, const QString &name, const QString &batch, double available,
                           double entered)
{
    return QStringList{QStringLiteral("Entry cannot be saved because Item with "),
                       QStringLiteral("Code : ") + icode,
                       QStringLiteral("Name : ") + name,
                       QStringLiteral("Batch No : ") + batch,
                       QStringLiteral("Available Qty : ") + plainNumber(available),
                       QStringLiteral("Entered Qty : ") + plainNumber(entered),
                       QStringLiteral("not valid."),
                       QStringLiteral("Enterd Qty must be less than or equals to the available Qty.")}
        .join(QStringLiteral("\r\n"));
}

std::optional<ReturnLimitRefusal> checkReturnLimit(const BillLines &lines, const IssuedMedicinesKey &patient,
                                                   Connection *conn)
{
    // The balance the save judges again inside its transaction: item and batch alike whatever their case,
    // blanks or a missing batch.
    const QList<PatientBatchBalance> held =
        patientBatchBalances(patient.patNo, patient.billNo, patient.tc, connOrMain(conn));
    // The rows of one item and batch are judged together, since each alone could stay within the
    // balance while their sum does not.
    struct Group {
        QString icode, batch;
        double qty = 0;
        int lastRow = 0;
    };
    QList<Group> groups;
    for (int r = 1; r <= lines.rowCount(); ++r) {
        const QString icode = lines.text(r, QStringLiteral("icode"));
        if (blank(icode)) continue;
        const QString batch = lines.text(r, QStringLiteral("codefld1"));
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            return key(g.icode) == key(icode) && key(g.batch) == key(batch);
        });
        if (it == groups.end()) {
            groups.append({icode.trimmed(), batch.trimmed(), 0, r});
            // Appending can move the list's storage, so the old iterator must not be used again
            // and a new one is taken.
            it = groups.end() - 1;
        }
        it->qty += num(lines, r, "qty");
        // The last row of the group is the one reported. With 10 available, 6 in row 2 and 5 in
        // row 5 make 11, and row 5 is refused.
        it->lastRow = r;
    }
    for (const Group &g : std::as_const(groups)) {
        // An item or batch the patient does not hold keeps 0 here, so returning it is refused. The
        // held codes are compared as they come, so they must already be trimmed and in capitals.
        double available = 0;
        for (const PatientBatchBalance &b : held)
            if (b.icode == key(g.icode) && b.batch == key(g.batch)) {
                available = b.balance;
                break;
            }
        // The tolerance lets through a sum that exceeds the balance by a rounding error. The first
        // group over its limit ends the check, so one item is reported at a time.
        if (g.qty <= available + kStockQtyTolerance) continue;
        const QString name = getCodeField(g.icode, QStringLiteral("Item"), QStringLiteral("Name"), conn);
        return ReturnLimitRefusal{g.lastRow, returnLimitMessage(g.icode, name, g.batch, available, g.qty)};
    }
    return std::nullopt;
}

QList<BillItemRow> ipdDraftLines(const BillLines &lines)
{
    QList<BillItemRow> out;
    // A month without a day is read as its first day: "Mar/2026" gives 1 March 2026. An empty cell
    // gives a null date, and text in none of the three formats goes to toDateTime.
    const auto cellDate = [](const QString &text) -> QDateTime {
        const QString t = text.trimmed();
        if (t.isEmpty()) return {};
        for (const char *format : {"dd/MMM/yyyy", "MMM/yyyy", "dd/MMM/yy"}) {
            const QDate d = QDate::fromString(t, QString::fromLatin1(format));
            if (d.isValid()) return QDateTime(d, QTime(0, 0));
        }
        return toDateTime(t);
    };
    for (int row = 1; row <= lines.rowCount(); ++row) {
        std::optional<BillItemRow> line = gridDraftLine(lines, row);
        // A row that gridDraftLine gives no line for is left out, so positions in the result need
        // not match grid rows.
        if (!line) continue;
        BillItemRow &r = *line;
        r.expiryDate = cellDate(lines.text(row, QStringLiteral("EXPDT")));
        r.indentNo = lines.text(row, QStringLiteral("indentno"));
        out << r;
    }
    return out;
}

// The checks run in a fixed order and the first refusal ends them: amounts without quantity, the
// registration number, the return limit, the general sale check, and then what the patient has
// given back. The return limit reads bill.tc and bill.billNo as the caller left them, because
// saveIpdBill sets the code only later.
FinalCheckResult finalCheckIpdBill(const SaleBillDraft &bill, const IpdCheckContext &context,
                                   const BillLines &grid, Connection &conn, HospitalOnce *hosp)
{
    // Built before the first setting is read, and kept until the check returns.
    const SettingsAtSave settingsAtSave(conn);
    FinalCheckResult r;
    for (const BillItemRow &line : bill.lines)
        if (!blank(line.icode) && std::abs(line.qty) < kStockQtyTolerance && !amountsEqual(line.amt, 0)) {
            r.outcome =
                Outcome::refused(line.icode.trimmed() +
                                 QStringLiteral(" item has 0 quantity but amount against it is non zero"));
            return r;
        }
    if (blank(bill.regNo)) {
        r.outcome =
            Outcome::refused(QStringLiteral("Please enter the Patient Reg No."), MsgIcon::Information);
        r.refusedBox = RefusedBox::RegNo;
        return r;
    }
    // Checked for returns only, and only with sysronsamed on. It comes after the registration
    // number because the balance is looked up by it.
    if (context.kind == IpdKind::Return && settingOn(QStringLiteral("sysronsamed"))) {
        const IssuedMedicinesKey patient{
            .admitted = true, .patNo = bill.regNo.trimmed(), .billNo = bill.billNo.trimmed(), .tc = bill.tc};
        if (const auto refused = checkReturnLimit(grid, patient, &conn)) {
            r.outcome = Outcome::refused(refused->message, MsgIcon::Exclamation);
            r.yellowRows << refused->row;
            r.refusedBox = RefusedBox::Grid;
            r.refusedColumn = QStringLiteral("qty");
            return r;
        }
    }
    // What the window read of the counters and the link at its log-on gives way to the database's now.
    FinalCheckContext sale = context.sale;
    sale.useCounters = counterSystem();
    sale.hospitalLinked = hospitalLinkOn();
    FinalCheckResult checked = finalCheckSaleBill(bill, sale, conn, hosp);
    if (!checked.passed) return checked;
    // Last, once the bill may otherwise be saved: an edited issue keeps at least what its patient has given
    // back of it (judged again in the save); the keyboard goes to the quantity of that item's last line.
    if (context.kind == IpdKind::Issue && !bill.newBill) {
        QList<BillItemRow> rows;
        for (BillItemRow line : bill.lines) {
            if (blank(line.icode)) continue;
            // The mark is set on a copy of the line, so the caller's draft stays as it was.
            line.stockMark = stockMarkOf(TxCode::Sale);
            rows << line;
        }
        if (const auto held = editHeldShortfall(bill.regNo, bill.billNo, TxCode::Sale, rows, conn)) {
            // The sale check has already answered that the bill passes, so its result is turned
            // back here: the passed and done marks go off, and the reorder text goes with them.
            checked.passed = false;
            checked.reorderText.clear();
            checked.outcome.done = false;
            checked.outcome.tell(held->message, MsgIcon::Exclamation);
            // The search runs to the end, so the last matching row wins. It stays 0 when the edit
            // has taken the item out of the grid; no row is then marked, though the refusal still
            // points to the quantity column.
            int last = 0;
            for (int row = 1; row <= grid.rowCount(); ++row)
                if (key(grid.text(row, QStringLiteral("icode"))) == held->icode &&
                    key(grid.text(row, QStringLiteral("codefld1"))) == held->batch)
                    last = row;
            if (last > 0) checked.yellowRows << last;
            checked.refusedBox = RefusedBox::Grid;
            checked.refusedColumn = QStringLiteral("qty");
        }
    }
    return checked;
}

BillSaveResult saveIpdBill(SaleBillDraft &bill, IpdKind kind, const QString &series, Connection *conn,
                           const Answers &answers, HospitalOnce *hosp)
{
    // These three are set on the caller's draft and stay there after the save, replacing whatever
    // it held. They must be in place before saveSaleBill, which receives the kind of bill through
    // them alone.
    bill.tc = ipdTxCode(kind);
    bill.hospSale = hospitalSaleFrom(ipdHospSale(kind));
    bill.window = BillWindow::IndoorPatient;
    return saveSaleBill(bill, conn, series, answers, hosp);
}

IpdBillFilter ipdBillFilter(IpdKind kind, const QString &typeOfSale)
{
    IpdBillFilter f{.tc = ipdTxCode(kind), .hospSale = ipdHospSale(kind)};
    // Returns, and issues while no payment mode is asked, keep the filter's default payment kind.
    // Otherwise CASH picks the cash bills and any other type the credit ones.
    if (kind == IpdKind::Issue && askPaymentMode())
        f.payKind =
            typeOfSale.trimmed().toUpper() == QLatin1String("CASH") ? BillPayKind::Cash : BillPayKind::Credit;
    return f;
}

bool ipdBillExists(const IpdBillFilter &filter, const QString &billNo, Connection *conn)
{
    // The payment kind is not part of this test, so a credit bill's number counts as existing even
    // while the filter steps through cash bills.
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("SELECT 1 FROM bill WHERE billno = ? AND tc = ? AND hospsale = ?"),
        {billNo.trimmed(), txCodeText(filter.tc), filter.hospSale});
    return q.next();
}

QString ipdBillNear(const IpdBillFilter &filter, BillStep step, const QString &from, Connection *conn)
{
    // First and Next take the smallest number, Last and Previous the largest; for Next and
    // Previous the condition added below narrows the bills to one side of the current number.
    QString sql = QStringLiteral("SELECT %1(billno) FROM bill WHERE tc = ? AND hospsale = ?")
                      .arg(step == BillStep::First || step == BillStep::Next ? QLatin1String("MIN")
                                                                             : QLatin1String("MAX"));
    QVariantList params{txCodeText(filter.tc), filter.hospSale};
    sql += payCondition(filter.payKind);
    if (step == BillStep::Next || step == BillStep::Previous) {
        // The comparison is strict, so the current bill is not found again. Its number is bound
        // last, matching the place of its question mark.
        sql += step == BillStep::Next ? QStringLiteral(" AND billno > ?") : QStringLiteral(" AND billno < ?");
        params << from.trimmed();
    }
    SqlResult q = connOrMain(conn).run(sql, params);
    // MIN and MAX give one row even when no bill matches, with a null in it, so having a row does
    // not yet mean a bill was found.
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

LookupRequest ipdBillListLookup(const IpdBillFilter &filter)
{
    LookupRequest r;
    r.keyColumn = QStringLiteral("BILLNO");
    r.table = QStringLiteral("BILL");
    // The same condition goes into the list query and into extraCondition. Each has its own
    // question marks, which is why the two values are given twice.
    const QString cond = QStringLiteral("tc = ? AND hospsale = ?") + payCondition(filter.payKind);
    // The column is named date, a word SQL dialects may reserve, so the dialect quotes it.
    r.listQuery = QStringLiteral("SELECT billno, %1, partyname, ramt FROM bill WHERE ")
                      .arg(mainConn().dialect().quoteIdent(QStringLiteral("date"))) +
                  cond;
    r.listParams = {txCodeText(filter.tc), filter.hospSale};
    r.sortColumn = QStringLiteral("BILLNO");
    r.orders = QStringLiteral("BILLNO`DATE`PARTYNAME");
    r.extraCondition = cond;
    r.extraParams = {txCodeText(filter.tc), filter.hospSale};
    r.caption = QStringLiteral("Search form");
    return r;
}

} // namespace drav
