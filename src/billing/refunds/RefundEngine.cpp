#include "billing/refunds/RefundEngine.h"

#include "billing/refunds/RefundLoad.h"

#include "accounts/posting/VoucherNumbers.h"
#include "accounts/posting/VoucherPosting.h"
#include "billing/grid/BillLines.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/HospitalPatient.h"
#include "billing/hospital/SaveScope.h"
#include "billing/salebill/ReturnLimits.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillNumber.h"
#include "billing/savedbills/HospitalBehind.h"
#include "billing/savedbills/PatientHeld.h"
#include "billing/savedbills/SaveFailure.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/Utility.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "core/settings/BillingDefaults.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Counters.h"
#include "stock/BillItems.h"
#include "stock/StockLocks.h"
#include "stock/StockShortfall.h"
#include "stock/StockSign.h"
#include "stock/TakeOver.h"

#include <QHash>
#include <cmath>
#include <memory>

namespace drav {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

QString num(double v)
{
    return QString::number(v, 'g', 15);
}

bool takesPart(const RefundLine &l)
{
    return !blank(l.icode) && l.qty > 0;
}

QString hospSaleOf(RefundKind kind)
{
    return kind == RefundKind::Ipd ? QStringLiteral("R") : QStringLiteral(" ");
}

// The refund's lines as the hospital posting reads a grid: the returned quantity under "qtyRetd".
class RefundGrid : public BillLines {
public:
    RefundGrid(const RefundDraft &r, QList<RefundLine> lines) : m_r(r), m_lines(std::move(lines)) {}
    TxCode tc() const override { return TxCode::SaleRefund; }
    QString billNo() const override { return m_r.billNo.trimmed(); }
    QDate billDate() const override { return m_r.date.date(); }
    QString partyCode() const override { return m_r.partyCode; }
    bool hasColumn(const QString &key) const override { return !keyOf(key).isEmpty(); }
    int rowCount() const override { return int(m_lines.size()); }
    int currentRow() const override { return 1; }
    QString text(int row, const QString &key) const override
    {
        if (row < 1 || row > m_lines.size()) return {};
        const RefundLine &l = m_lines.at(row - 1);
        const QString k = keyOf(key);
        if (k == QLatin1String("icode")) return l.icode;
        if (k == QLatin1String("desc")) return l.desc;
        if (k == QLatin1String("codefld1")) return l.batch;
        if (k == QLatin1String("expdt")) return l.expiry.isValid() ? isoDateTime(l.expiry) : QString();
        if (k == QLatin1String("qty")) return num(l.balance);
        if (k == QLatin1String("qtyretd")) return num(l.qty);
        if (k == QLatin1String("rate")) return QString::number(l.rate, 'f', 2);
        if (k == QLatin1String("amt")) return QString::number(refundLineAmount(l), 'f', 2);
        if (k == QLatin1String("discp")) return num(l.discPercent);
        if (k == QLatin1String("taxp")) return num(l.taxPercent);
        return {};
    }
    void setText(int, const QString &, const QString &) override {}
    int insertRowAfter(int row) override { return row; }
    void removeRow(int) override {}
    void recalcRow(int) override {}

private:
    static QString keyOf(const QString &key)
    {
        const QString k = key.toLower();
        for (const char *known :
             {"icode", "desc", "codefld1", "expdt", "qty", "qtyretd", "rate", "amt", "discp", "taxp"})
            if (k == QLatin1String(known)) return k;
        return {};
    }
    const RefundDraft &m_r;
    QList<RefundLine> m_lines;
};

// The registration's state in the hospital: refused when unknown, locked or discharged.
QString patientStateRefusal(Connection &hosp, const QString &regNo, MsgIcon &icon)
{
    SqlResult q =
        hosp.run(QStringLiteral("SELECT locked, discharge FROM bills WHERE patno = ?"), {regNo.trimmed()});
    if (!q.next()) {
        icon = MsgIcon::Critical;
        return QStringLiteral("Registration No doesn't exist.");
    }
    icon = MsgIcon::Exclamation;
    if (!blank(toText(q.value(0))))
        return QStringLiteral("This patient already locked in ZU.So, Bill cannot be saved.");
    if (toText(q.value(1)).trimmed().toUpper() == QLatin1String("Y"))
        return QStringLiteral("This patient already discharged.So, Bill cannot be saved.");
    return {};
}

// A refund of a registered patient gives back no more of an item batch than the patient still holds, over
// all the refund's sale bills: issued less what returns and refunds took back. A return made without naming
// its bill is not counted against any one bill, so only this limit stops it being given back twice.
QString refundHeldRefusal(const RefundDraft &r, Connection &conn)
{
    QList<HeldLine> leaving;
    for (const RefundLine &l : r.lines)
        if (takesPart(l)) leaving << HeldLine{l.icode, l.batch, -l.qty};
    return patientHeldRefusal(r.regNo, r.newRefund ? QString() : r.billNo, TxCode::SaleRefund, leaving,
                              HeldChange::Save, conn)
        .value_or(QString());
}

// The items of the lines the refund takes back.
QStringList refundedItems(const RefundDraft &r)
{
    QStringList items;
    for (const RefundLine &l : r.lines)
        if (takesPart(l)) items << l.icode;
    return items;
}

// The first refusal of the refund's lines: a negative quantity, nothing returned at all, a sale bill line
// given back beyond what is still open of it (summed over the refund's lines of that bill, item and batch),
// or more than the patient holds.
QString linesRefusal(const RefundDraft &r, Connection &conn)
{
    bool any = false;
    for (const RefundLine &l : r.lines) {
        if (blank(l.icode)) continue;
        if (l.qty < 0)
            return QStringLiteral("Qty Retd of the item ") + l.icode.trimmed() +
                   QStringLiteral(" cannot be negative");
        any = any || l.qty > 0;
    }
    if (!any) return QStringLiteral("Nothing to refund: enter the Qty Retd of at least one item");

    struct Sum {
        const RefundLine *first = nullptr;
        double qty = 0;
    };
    QList<QString> order;
    QHash<QString, Sum> sums;
    for (const RefundLine &l : r.lines) {
        if (!takesPart(l)) continue;
        const QString key = l.againstBill.trimmed().toUpper() + QLatin1Char('\x1f') +
                            l.icode.trimmed().toUpper() + QLatin1Char('\x1f') + l.batch.trimmed().toUpper();
        if (!sums.contains(key)) {
            order << key;
            sums.insert(key, {&l, 0});
        }
        sums[key].qty += l.qty;
    }
    for (const QString &key : order) {
        const Sum &s = sums.value(key);
        const RefundLine &l = *s.first;
        SqlResult q =
            conn.run(QStringLiteral("SELECT SUM(qty) FROM billtr WHERE billno = ? AND tc = 'SA' AND "
                                    "icode = ? AND UPPER(TRIM(COALESCE(codefld1, ''))) = ? AND "
                                    "COALESCE(\"cancel\", '') <> 'Y'"),
                     {l.againstBill.trimmed(), l.icode.trimmed(), blankAsText(l.batch.trimmed().toUpper())});
        const double sold = q.next() ? toNumber(q.value(0)) : 0.0;
        q.finish();
        const double balance =
            sold - refundedOfBatch(conn, l.againstBill, l.icode, l.batch, r.newRefund ? QString() : r.billNo);
        if (s.qty > balance + 1e-9)
            return QStringLiteral("Qty return ") + num(s.qty) + QStringLiteral(" is grater than balance ") +
                   num(balance) + QStringLiteral(" of the item ") + l.icode.trimmed() +
                   QStringLiteral(" issue Against the ") + l.againstBill.trimmed() + QStringLiteral(" Bill");
    }
    return refundHeldRefusal(r, conn);
}

UpdateCollection billColumns(const RefundDraft &r, const QDateTime &now)
{
    UpdateCollection c;
    const auto add = [&c](const char *name, const QVariant &v) {
        addUpdCol(c, QString::fromLatin1(name), v);
    };
    add("billno", r.billNo.trimmed());
    add("billdesc", r.narration);
    add("Name", r.partyName);
    add("crno", r.hospCrNo);
    add("acode", r.partyCode);
    add("Date", r.date);
    add("gtot", r.gross());
    add("amt", r.gross());
    add("ramt", r.net());
    add("saleac", r.saleAccount);
    add("prvbillno", r.againstBills.value(0).trimmed());
    add("roomno", r.roomNo);
    add("partyname", r.patientName);
    add("patno", r.regNo.trimmed());
    add("hospsale", hospSaleOf(r.kind));
    add("billtype", r.credit ? QStringLiteral("R") : QStringLiteral("C"));
    add("discp", r.discPercent);
    add("discamt", r.discountAmount());
    add("tc", kRefundTc);
    add("RI", QStringLiteral("R"));
    add("taxhead", r.taxCategory);
    add("Form", r.taxForm);
    add("STAXP", r.taxPercent);
    add("STAXAMT", r.taxAmount());
    add("totqty", r.totalQty());
    add("agnsbill", r.againstBills.join(QStringLiteral(" ,")));
    add("isCreditcard", r.creditCard ? 1 : 0);
    add("lastmod", now);
    add("billusername", app().userName);
    return c;
}

QList<BillItemRow> itemRows(const RefundDraft &r)
{
    QList<BillItemRow> rows;
    for (const RefundLine &l : r.lines) {
        if (!takesPart(l)) continue;
        BillItemRow b;
        b.billNo = r.billNo.trimmed();
        b.tc = kRefundTc;
        b.stockMark = QStringLiteral("R");
        b.date = r.date;
        b.acode = r.partyCode;
        b.saleac = r.saleAccount;
        b.narr = r.narration;
        b.icode = l.icode.trimmed();
        b.desc = l.desc;
        b.batchNo = l.batch.trimmed();
        b.expiryDate = l.expiry;
        b.qty = l.qty;
        b.billedQty = l.billedQty;
        b.rate = l.rate;
        b.discPercent = l.discPercent;
        b.taxPercent = l.taxPercent;
        b.amt = refundLineAmount(l);
        b.amtAfterTax = refundLineAmountAfterTax(l);
        b.againstBill = l.againstBill.trimmed();
        rows << b;
    }
    return rows;
}

void writeHeads(const RefundDraft &r, Connection &conn)
{
    conn.execute(QStringLiteral("DELETE FROM billhd WHERE billno = ? AND tc = ?"),
                 {r.billNo.trimmed(), kRefundTc});
    struct Head {
        const char *code;
        QString value;
        const char *drcr;
        const char *type;
        double amount;
        double percent;
        QString ri;
    };
    const QList<Head> heads{
        {"RO", num(r.roundOff), "C", "N", r.roundOff, 0, QStringLiteral("R")},
        {"STAX", num(r.taxAmount()), "C", "N", r.taxAmount(), r.taxPercent, QStringLiteral("R")},
        {"aform", r.taxForm.isEmpty() ? QStringLiteral(" ") : r.taxForm, "", "C", 0, 0, QString()},
    };
    for (const Head &h : heads) {
        UpdateCollection c;
        addUpdCol(c, QStringLiteral("billno"), r.billNo.trimmed());
        addUpdCol(c, QStringLiteral("tc"), kRefundTc);
        addUpdCol(c, QStringLiteral("hcode"), QString::fromLatin1(h.code));
        addUpdCol(c, QStringLiteral("value"), h.value);
        addUpdCol(c, QStringLiteral("drcr"), QString::fromLatin1(h.drcr));
        addUpdCol(c, QStringLiteral("type"), QString::fromLatin1(h.type));
        addUpdCol(c, QStringLiteral("amtval"), h.amount);
        addUpdCol(c, QStringLiteral("AMTP"), h.percent);
        addUpdCol(c, QStringLiteral("ri"), h.ri);
        writeTableRow(QStringLiteral("billhd"), WriteMode::Insert, c, {}, &conn);
    }
}

QList<Notice> postRefundVoucher(const RefundDraft &r, Connection &conn)
{
    const QString code = newVchCodeForBill(TxCode::SaleRefund, r.billNo.trimmed(), r.date, &conn);
    const auto line = [&](const QString &acode, const char *drcr, double amt, const QString &contra) {
        Voucher v;
        v.acode = acode;
        v.drCr = QString::fromLatin1(drcr);
        v.amt = roundTo(amt, 2);
        v.contraCode = contra;
        return v;
    };
    VoucherLines lines;
    lines << line(r.partyCode, "C", r.net(), r.saleAccount);
    lines << line(r.saleAccount, "D", r.gross(), r.partyCode);
    lines << line(QStringLiteral("DISCode"), "C", r.discountAmount(), r.partyCode);
    lines << line(QStringLiteral("RO"), r.roundOff > 0 ? "D" : "C", std::abs(r.roundOff), r.partyCode);
    if (r.taxAmount() > 0) {
        SqlResult q = conn.run(QStringLiteral("SELECT SLCODE FROM stax WHERE code = ?"), {r.taxCategory});
        if (!q.next())
            throw AppError(ErrGeneral, QStringLiteral("The sales tax category ") + r.taxCategory.trimmed() +
                                           QStringLiteral(" does not exist"));
        lines << line(toText(q.value(0)).trimmed(), "D", r.taxAmount(), r.partyCode);
    }
    for (Voucher &v : lines) {
        v.active = QStringLiteral("Y");
        v.tc = kRefundTc;
        v.voucherCode = code;
        v.billNo = r.billNo.trimmed();
        v.voucherDate = isoDateTime(r.date);
        v.desc = r.narration;
    }
    return postVoucher(lines, {}, r.billNo.trimmed(), kRefundTc, QStringLiteral("CLIENT"), &conn);
}

} // namespace

double refundLineAmount(const RefundLine &line)
{
    return roundTo(line.qty * line.rate * (100.0 - line.discPercent) / 100.0, 2);
}

double refundLineAmountAfterTax(const RefundLine &line)
{
    return roundTo(refundLineAmount(line) * (100.0 + line.taxPercent) / 100.0, 2);
}

double RefundDraft::gross() const
{
    double g = 0;
    for (const RefundLine &l : lines)
        if (takesPart(l)) g += refundLineAmount(l);
    return roundTo(g, 2);
}

double RefundDraft::taxAmount() const
{
    if (typedTax) return roundTo(*typedTax, 2);
    double t = 0;
    for (const RefundLine &l : lines)
        if (takesPart(l)) t += refundLineAmountAfterTax(l) - refundLineAmount(l);
    return roundTo(t, 2);
}

double refundDiscountFor(double percent, double gross, double tax)
{
    return roundTo((gross + tax) * percent / 100.0, 2);
}

double RefundDraft::discountAmount() const
{
    return roundTo(discAmount, 2);
}

double RefundDraft::net() const
{
    return roundTo(taxAmount() + gross() - discountAmount() + roundOff, 2);
}

double RefundDraft::totalQty() const
{
    double q = 0;
    for (const RefundLine &l : lines)
        if (takesPart(l)) q += l.qty;
    return q;
}

RefundDefaults refundDefaults(bool credit, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("SELECT cashslrfnd, crdslrfnd, slrfndac, salrfndcrd FROM dravsetvars"));
    if (!q.next()) return {};
    return credit ? RefundDefaults{toText(q.value(1)).trimmed(), toText(q.value(3)).trimmed()}
                  : RefundDefaults{toText(q.value(0)).trimmed(), toText(q.value(2)).trimmed()};
}

std::optional<RefundParty> creditCardLedger(Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    SqlResult q = conn.run(QStringLiteral("SELECT ledCreditCard FROM dravsetvars"));
    if (!q.next()) return std::nullopt;
    const QString code = toText(q.value(0)).trimmed();
    q.finish();
    return RefundParty{code, getCodeField(code, QStringLiteral("CLIENT"), QStringLiteral("Name"), &conn)};
}

RefundNoProposal proposeRefundNo(Connection &conn, const QString &series)
{
    if (counterSystem()) return {};
    const BillNoProposal p = proposeBillNo(conn, TxCode::SaleRefund, series);
    if (p.refused) return {{}, Outcome::refused(noUniqueBillNoText())};
    return {p.billNo, {}};
}

Outcome refundQtyWithinBilled(const RefundLine &line, double qty)
{
    if (qty < 0) return Outcome::refused(QStringLiteral("Qty Retd cannot be negative"));
    if (qty > line.billedQty)
        return Outcome::refused(QStringLiteral("Sorry returned qty cannot be greater than Billed qty"));
    return Outcome{true};
}

Outcome refundLinesHaveQuantities(const RefundDraft &refund)
{
    for (const RefundLine &l : refund.lines)
        if (takesPart(l) && l.billedQty == 0 && refundLineAmount(l) != 0)
            return Outcome::refused(
                (l.icode + QStringLiteral(" item has 0 quantity but amount against it is non zero"))
                    .trimmed());
    return Outcome{true};
}

namespace {

// Whether a refund writes into Zu, and how: an admitted patient's refund in a linked shop takes a credit
// note of its net amount or, without credit notes, negative entries on the patient's hospital bill.
struct RefundHospitalPlan {
    bool linked = false;
    bool creditNote = false;
    bool writes = false;
};

RefundHospitalPlan refundHospitalPlan(const RefundDraft &r)
{
    RefundHospitalPlan p;
    p.linked = hospitalLinkOn() && inPatientBillingOn() && !blank(r.regNo);
    p.creditNote = settingOn(QStringLiteral("sysrDRAVcr"));
    p.writes = p.linked && (p.creditNote || settingOn(QStringLiteral("syngtvbill")));
    return p;
}

// The refund's part in Zu, inside the linked save's two transactions. Answers what the credit note's
// posting into the linked books left for the form.
QList<Notice> writeRefundHospitalPart(const RefundDraft &r, const RefundHospitalPlan &plan, Connection &hosp,
                                      RefundSaveResult &result)
{
    const HospRegistration reg = readRegistration(r.regNo.trimmed(), hosp);
    if (blank(reg.pcode)) throw Refusal{QStringLiteral("Patient not exists."), MsgIcon::Exclamation};
    if (plan.creditNote) {
        try {
            const HospCreditNoteSaved note = crediNoteToZU({.patNo = r.regNo.trimmed(),
                                                            .pcode = reg.pcode,
                                                            .billNo = r.billNo,
                                                            .tc = TxCode::SaleRefund,
                                                            .crNo = r.hospCrNo,
                                                            .amount = r.net(),
                                                            .noteDate = r.date});
            result.hospCrNo = note.crNo;
            return note.notices;
        } catch (const AppError &e) {
            // What Zu refused, then what it means for the refund, in one message.
            throw Refusal{e.message() + QStringLiteral("\r\n") +
                          QStringLiteral("Bill can't be saved since no credit not can be made in ZU")};
        }
    }
    QList<RefundLine> parts;
    for (const RefundLine &l : r.lines)
        if (takesPart(l)) parts << l;
    const RefundGrid grid(r, parts);
    try {
        result.hospTrid = saveEntryToBillTr({.patNo = r.regNo.trimmed(),
                                             .billNo = r.billNo,
                                             .tc = TxCode::SaleRefund,
                                             .rate = r.net(),
                                             .amount = r.net(),
                                             .billDate = r.date,
                                             .trid = r.hospTrid,
                                             .isReturn = true},
                                            &grid);
    } catch (const AppError &e) {
        throw Refusal{e.message() + QStringLiteral("\r\n") +
                          QStringLiteral("Entreis cannot be saved in Patient Account in ZU"),
                      MsgIcon::Critical};
    }
    return {};
}

HospitalMarks marksOf(const RefundSaveResult &result)
{
    return {.trid = !result.hospTrid.isEmpty(), .crNo = !result.hospCrNo.isEmpty()};
}

} // namespace

namespace {

// The refusals of a refund before anything is written: its head, its sale bills as they stand now, the lines
// against them, the patient in Zu when linked and the lines' limits. Nothing when it may be saved.
std::optional<Outcome> refundRefusal(const RefundDraft &r, const RefundHospitalPlan &plan, Connection &conn)
{
    if (blank(r.saleAccount))
        return Outcome::refused(QStringLiteral("Please enter Sale A/c \n") + refundSaleAccountWhere());
    if (r.againstBills.isEmpty() || blank(r.againstBills.first()))
        return Outcome::refused(QStringLiteral("Cannot save with blank Sale Bill"));
    if (!blank(r.hospCrNo) || !blank(r.hospTrid))
        return Outcome::refused(QStringLiteral("This entry linked with ZU,So cannot be saved again."),
                                MsgIcon::Critical);
    if (r.creditCard && r.credit)
        return Outcome::refused(QStringLiteral("Payment mode can't be selected in Credit bill"));
    // Every sale bill of the refund is re-read: it must still be one this refund may take back.
    for (const QString &no : r.againstBills) {
        const QString refusal = saleBillRefusal(readRefundedSaleBill(conn, no), no, r.kind, r.regNo);
        if (!refusal.isEmpty()) return Outcome::refused(refusal, MsgIcon::Exclamation);
    }
    for (const RefundLine &l : r.lines)
        if (takesPart(l) && !r.againstBills.contains(l.againstBill.trimmed(), Qt::CaseInsensitive))
            return Outcome::refused(QStringLiteral("Sale Bill ") + l.againstBill.trimmed() +
                                    QStringLiteral(" is not taken into this refund"));
    if (plan.linked) {
        Outcome reached;
        if (!hospitalReachedFor(reached)) return reached;
        MsgIcon icon = MsgIcon::None;
        const QString state = patientStateRefusal(hospConn(), r.regNo, icon);
        if (!state.isEmpty()) return Outcome::refused(state, icon);
    }
    // An item renamed, merged away or deleted on another PC since the refund was keyed is told as such, not
    // as a balance its old code no longer holds; the save asks again under the stock locks.
    if (const QString gone = itemsGoneRefusal(conn, refundedItems(r)); !gone.isEmpty())
        return Outcome::refused(gone);
    if (const QString limits = linesRefusal(r, conn); !limits.isEmpty()) return Outcome::refused(limits);
    return std::nullopt;
}

// How the refund's number was settled inside the save: what the counter told, and whether the shown number
// gave way to another.
struct RefundNumber {
    QList<Notice> notices;
    bool changed = false;
};

// A new refund draws its number from the counter ("SRR", "SRC") when none is shown, else the shown one is
// confirmed; an edit keeps its own. Refused when no number can be had.
RefundNumber settleRefundNumber(RefundDraft &r, Connection &conn)
{
    RefundNumber n;
    if (r.newRefund && blank(r.billNo) && counterSystem()) {
        CounterNumber drawn = getNextCounter(conn, r.credit ? QStringLiteral("SRR") : QStringLiteral("SRC"));
        r.billNo = drawn.number;
        n.notices = std::move(drawn.notices);
    } else if (r.newRefund && !blank(r.billNo)) {
        const BillNoConfirmation c =
            confirmBillNo(conn, TxCode::SaleRefund, refundDefaults(r.credit, &conn).series, r.billNo);
        if (c.refused) throw Refusal{noUniqueBillNoText()};
        n.changed = c.changed;
        r.billNo = c.billNo;
    }
    if (blank(r.billNo)) throw Refusal{QStringLiteral("Bill no cannot be blank"), MsgIcon::None, n.notices};
    r.billNo = r.billNo.trimmed();
    return n;
}

// What is still open of the sale bills is judged again with the items' stock locked until the save commits:
// another PC may have refunded or returned the same batches since the check before it. The refund's own lock
// first, as every save and cancellation takes them.
void lockAndJudgeRefundStock(const RefundDraft &r, Connection &conn)
{
    // The sale bills it goes against before it: a cancellation of one on another PC waits for this save, or
    // this save finds it cancelled.
    QStringList against = r.againstBills;
    for (const RefundLine &l : r.lines)
        against << l.againstBill;
    if (const std::optional<QString> refusal =
            takeOverRefusal(conn, TxCode::Sale, against, TxCode::SaleRefund, r.billNo))
        throw Refusal{*refusal};
    const QStringList items = refundedItems(r);
    lockDocumentStock(conn, r.billNo, TxCode::SaleRefund, items);
    if (const QString gone = itemsGoneRefusal(conn, items); !gone.isEmpty()) throw Refusal{gone};
    if (const QString again = linesRefusal(r, conn); !again.isEmpty()) throw Refusal{again};
    // An edit that gives back less takes goods out of stock again: not more than the batch still holds.
    if (!r.newRefund)
        if (const std::optional<BatchShortfall> short_ =
                batchShortfall(conn, r.billNo, TxCode::SaleRefund, itemRows(r)))
            throw Refusal{
                QStringLiteral("The refund gives back less of Item %1 Batch %2 than before, but the "
                               "goods have gone out since: the batch would stand at %3.")
                    .arg(short_->icode.trimmed(), short_->batch.trimmed(), plainNumber(short_->left))};
}

// The refund's bill row (an edited one taken under its lock, as loaded, its old row to the history), its item
// rows with their stock and its heads. Answers the stamp the refund is saved under.
QDateTime writeRefundRows(const RefundDraft &r, Connection &conn)
{
    const QDateTime now = getServerDate(&conn);
    QDateTime stamp = now;
    if (!r.newRefund) {
        const BillEditLock held = lockBillForEdit(conn, r.billNo, TxCode::SaleRefund, r.loadedStamp);
        if (!held.refusal.isEmpty()) throw Refusal{held.refusal};
        stamp = nextBillStamp(now, held.stored);
    }
    // Judged again, the refund held: a right taken away or editing stopped on another PC since OK holds.
    refuseInSave(refundSaveAsk(r), conn);
    UpdateCollection cols = billColumns(r, stamp);
    if (r.newRefund) {
        addUpdCol(cols, QStringLiteral("creationdate"), now);
        writeTableRow(QStringLiteral("bill"), WriteMode::Insert, cols, {}, &conn);
    } else {
        copyBillToHistory(conn, r.billNo, TxCode::SaleRefund);
        writeTableRow(QStringLiteral("bill"), WriteMode::Update, cols,
                      {QStringLiteral("billno = ? and tc = ?"), {r.billNo, kRefundTc}}, &conn);
    }
    saveBillItems(itemRows(r), r.newRefund, &conn);
    writeHeads(r, conn);
    return stamp;
}

} // namespace

BillSaveAsk refundSaveAsk(const RefundDraft &r)
{
    return {.window = BillWindow::Refund,
            .tc = TxCode::SaleRefund,
            .rightsKind = r.credit ? 3 : 2,
            .billNo = r.billNo,
            .newBill = r.newRefund};
}

RefundSaveResult saveRefund(RefundDraft &r, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    const SettingsAtSave settingsAtSave(conn);
    RefundSaveResult result;
    const RefundHospitalPlan plan = refundHospitalPlan(r);
    if (std::optional<Outcome> refused = refundRefusal(r, plan, conn)) {
        result.outcome = std::move(*refused);
        return result;
    }

    const QString shownNumber = r.billNo;
    RefundNumber number;
    QDateTime stamp;
    std::optional<SaveScope> scope;
    std::optional<Notice> hospitalBehind;
    QList<Notice> books;
    QList<Notice> afterCommit;
    QList<Notice> told;
    result.outcome = runSave(
        [&] {
            scope.emplace(conn, plan.writes);
            number = settleRefundNumber(r, conn);
            lockAndJudgeRefundStock(r, conn);
            try {
                stamp = writeRefundRows(r, conn);
            } catch (const StoredRefused &refused) {
                result.storedRefusal = refused.refusal;
                throw;
            }
            told = postRefundVoucher(r, conn);
            if (plan.writes) books = writeRefundHospitalPart(r, plan, scope->hosp(), result);
            try {
                afterCommit = scope->commit();
            } catch (const HospitalCommitFailed &e) {
                // Ours is committed: the refund is saved here and keeps its number; only Zu's part is to be
                // sent again.
                scope.reset();
                hospitalBehind = hospitalBehindNotice(conn, r.billNo, TxCode::SaleRefund, marksOf(result), e);
                result.hospCrNo.clear();
                result.hospTrid.clear();
                result.hospitalPending = true;
            }
            scope.reset();
        },
        [&] {
            scope.reset();
            r.billNo = shownNumber;
        },
        [](const AppError &e) { return failureText(e); });
    // In the order they were met: the posting's messages (only when the save went through), the linked
    // books' (whether it went through or not), then the commit's and the save's own.
    const bool done = result.outcome.done;
    result.outcome.notices = (done ? told : QList<Notice>()) + books +
                             (done ? afterCommit : QList<Notice>()) + result.outcome.notices;
    if (!done) return result;
    if (hospitalBehind) result.outcome.notices << *hospitalBehind;
    result.saved = true;
    result.billNo = r.billNo;
    r.newRefund = false;
    r.loadedStamp = stamp;
    r.hospCrNo = result.hospCrNo;
    r.hospTrid = result.hospTrid;
    if (number.changed && r.billNoTyped) result.outcome.tell(billNoChangedMessage(shownNumber, r.billNo));
    return result;
}

RefundSaveResult resendRefundToHospital(const RefundDraft &refund)
{
    RefundSaveResult result;
    result.billNo = refund.billNo.trimmed();
    result.hospitalPending = true;
    const RefundHospitalPlan plan = refundHospitalPlan(refund);
    if (!plan.writes) {
        result.saved = true;
        result.hospitalPending = false;
        result.outcome.done = true;
        return result;
    }
    if (!hospitalReachedFor(result.outcome)) return result;
    MsgIcon icon = MsgIcon::None;
    if (const QString state = patientStateRefusal(hospConn(), refund.regNo, icon); !state.isEmpty()) {
        result.outcome = Outcome::refused(state, icon);
        return result;
    }
    // The refund is saved: what it carries of Zu's numbers was refused at its save and is cleared below.
    RefundDraft sent = refund;
    sent.billNo = result.billNo;
    sent.hospCrNo.clear();
    sent.hospTrid.clear();
    const Notice linked{QStringLiteral("This entry linked with ZU,So cannot be saved again."),
                        MsgIcon::Critical};
    const HospitalResend run =
        resendToHospital(result.billNo, TxCode::SaleRefund, linked, [&](Connection &hosp) {
            // The marks are read once the part is written (a braced list runs in order).
            return HospitalPart{writeRefundHospitalPart(sent, plan, hosp, result), marksOf(result)};
        });
    result.saved = run.sent;
    result.hospitalPending = !run.sent;
    result.outcome = run.outcome;
    // Zu's numbers stand only once Zu has committed them.
    if (!run.sent) result.hospCrNo = result.hospTrid = QString();
    return result;
}

Outcome cancelRefund(const QString &billNo, const QString &reason, Connection *connArg,
                     const std::optional<QDateTime> &loaded)
{
    Connection &conn = connOrMain(connArg);
    if (blank(billNo)) return Outcome::refused(QStringLiteral("Please select the Bill to be cancelled"));
    SqlResult q = conn.run(QStringLiteral("SELECT TRID, crno FROM bill WHERE billno = ? AND tc = ?"),
                           {billNo.trimmed(), kRefundTc});
    if (q.next() && (!blank(toText(q.value(0))) || !blank(toText(q.value(1)))))
        return Outcome::refused(QStringLiteral("CAN'T Cancel LINKED WITH ZU"));
    q.finish();
    if (blank(reason)) return Outcome::refused(QStringLiteral("Please provide reason for cancellation"));
    BillCancellation cancellation =
        cancelBill({billNo.trimmed(), kRefundTc, loaded}, reason.trimmed(), &conn);
    if (cancellation.result != CancelOutcome::Cancelled) return cancellation.outcome;
    Outcome cancelled = std::move(cancellation.outcome);
    cancelled.done = true;
    cancelled.tell(QStringLiteral("Bill Cancelled"));
    return cancelled;
}

} // namespace drav
