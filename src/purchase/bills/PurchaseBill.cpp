/*
 * Works out a purchase or purchase return from its grid: the amount of each row, then the bill's
 * totals, tax, round-off and net, and the line records built from the rows. Figures pass through
 * the grid's cells, so a row's amount must be settled by completeRow or recalcRow before
 * updateTotals sums it; completeRow does not call updateTotals itself. Line records are kept apart
 * from the grid, keyed by row number from 1: updateLine copies a row's cells into its line, and
 * stampLines then adds what the bill's lines share.
 */
#include "purchase/bills/PurchaseBill.h"

#include "billing/salebill/SaleBillModel.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace drav {

namespace {

const QString kAmt = QStringLiteral("amt");
const QString kRoundOff = QStringLiteral("RO");

// A row's cell as text converted into the line's member, one entry per grid field name (in capitals).
using LineSetter = void (*)(PurchaseLine &, const QString &);

double num(const QString &t)
{
    return toNumber(t);
}

QDateTime dateOf(const QString &t)
{
    return toDateTime(t, QDateTime());
}

// An expiry shown as month and year ("Mar/2027") keeps the stored day when the month is unchanged.
QDateTime expiryOf(const QString &t, const QDateTime &stored)
{
    const QDateTime full = dateOf(t);
    if (full.isValid()) return full;
    // The format carries no day, so QDate takes the 1st of the month.
    const QDate month = QDate::fromString(t.trimmed(), QStringLiteral("MMM/yyyy"));
    if (!month.isValid()) return {};
    // With 15 Mar 2027 stored, "Mar/2027" gives back the 15th, while "Apr/2027" becomes 1 Apr 2027
    // at midnight. Without this test, copying an untouched row would move its expiry to the 1st.
    if (stored.isValid() && stored.date().year() == month.year() && stored.date().month() == month.month())
        return stored;
    return QDateTime(month, QTime(0, 0));
}

const QHash<QString, LineSetter> &lineSetters()
{
    // Keys must be in capitals, as updateLine looks them up by the column's name in capitals. A
    // column with no entry here is passed over and never reaches the line.
    static const QHash<QString, LineSetter> setters = {
        {"ICODE", [](PurchaseLine &l, const QString &t) { l.item.icode = t; }},
        {"DESC", [](PurchaseLine &l, const QString &t) { l.item.desc = t; }},
        {"RATE", [](PurchaseLine &l, const QString &t) { l.item.rate = num(t); }},
        {"QTY",
         [](PurchaseLine &l, const QString &t) {
             // The paid quantity is kept by itself because stampLines overwrites item.qty with
             // paid plus free; starting from keyedQty lets it run again with the same result.
             l.keyedQty = num(t);
             l.item.qty = l.keyedQty;
         }},
        {"AMT", [](PurchaseLine &l, const QString &t) { l.item.amt = num(t); }},
        {"DISC", [](PurchaseLine &l, const QString &t) { l.item.disc = num(t); }},
        {"DISCP", [](PurchaseLine &l, const QString &t) { l.item.discPercent = num(t); }},
        {"ADDP", [](PurchaseLine &l, const QString &t) { l.item.addPercent = num(t); }},
        {"CODEFLD1", [](PurchaseLine &l, const QString &t) { l.item.batchNo = t; }},
        {"CODEFLD2", [](PurchaseLine &l, const QString &t) { l.item.codeField2 = t; }},
        {"CODEFLD3", [](PurchaseLine &l, const QString &t) { l.item.codeField3 = t; }},
        {"SALEAC", [](PurchaseLine &l, const QString &t) { l.item.saleac = t; }},
        {"QTY2", [](PurchaseLine &l, const QString &t) { l.item.qty2 = num(t); }},
        {"QTY3", [](PurchaseLine &l, const QString &t) { l.item.qty3 = num(t); }},
        {"SNO", [](PurchaseLine &l, const QString &t) { l.item.sno = int(std::lround(num(t))); }},
        {"IGRP", [](PurchaseLine &l, const QString &t) { l.item.igrp = t; }},
        {"EXPDT",
         [](PurchaseLine &l, const QString &t) { l.item.expiryDate = expiryOf(t, l.item.expiryDate); }},
        {"MANUFACTDT", [](PurchaseLine &l, const QString &t) { l.item.manufactureDate = dateOf(t); }},
        {"QTYPERPACK", [](PurchaseLine &l, const QString &t) { l.item.qtyPerPack = num(t); }},
        {"TYPEPACK", [](PurchaseLine &l, const QString &t) { l.item.packType = t; }},
        {"PURCBILLNO", [](PurchaseLine &l, const QString &t) { l.item.purchaseBillNo = t; }},
        {"FREEWITH", [](PurchaseLine &l, const QString &t) { l.item.freeWith = t; }},
        {"ISFREE", [](PurchaseLine &l, const QString &t) { l.item.isFree = isYes(t); }},
        {"ORDERNO", [](PurchaseLine &l, const QString &t) { l.item.orderNo = t; }},
        {"WARRANTY", [](PurchaseLine &l, const QString &t) { l.item.warranty = t; }},
        {"CHLNO", [](PurchaseLine &l, const QString &t) { l.item.challanNo = t; }},
        {"MRP", [](PurchaseLine &l, const QString &t) { l.item.mrp = num(t); }},
        {"PACKING", [](PurchaseLine &l, const QString &t) { l.item.packing = num(t); }},
        {"RPACK", [](PurchaseLine &l, const QString &t) { l.item.rpack = num(t); }},
        {"TAXP", [](PurchaseLine &l, const QString &t) { l.item.taxPercent = num(t); }},
        {"AMTAFTERTAX", [](PurchaseLine &l, const QString &t) { l.item.amtAfterTax = num(t); }},
        {"EXPERITEM", [](PurchaseLine &l, const QString &t) { l.item.experitem = num(t); }},
        {"PURPACK", [](PurchaseLine &l, const QString &t) { l.item.purPack = num(t); }},
        {"FREEITEMQTY", [](PurchaseLine &l, const QString &t) { l.item.freeQty = num(t); }},
        {"FLD1", [](PurchaseLine &l, const QString &t) { l.item.fld1 = t; }},
        {"FLD2", [](PurchaseLine &l, const QString &t) { l.item.fld2 = t; }},
        {"FLD3", [](PurchaseLine &l, const QString &t) { l.item.fld3 = t; }},
        {"FLD4", [](PurchaseLine &l, const QString &t) { l.item.fld4 = t; }},
        {"FLD5", [](PurchaseLine &l, const QString &t) { l.item.fld5 = t; }},
        {"SCHEME", [](PurchaseLine &l, const QString &t) { l.item.scheme = t; }},
    };
    return setters;
}

} // namespace

PurchaseBill::PurchaseBill(GridModel &model, const PurchaseFormType &type, const PurchaseSettings &settings,
                           QList<TotalsHead> heads, CellHookTable hooks)
    : BillGridEngine(model, buildPurchaseColumns(settings), std::move(hooks)), m_type(type),
      m_settings(settings)
{
    header().tc = type.kind == PurchaseKind::PurchaseReturn ? TxCode::PurchaseReturn : TxCode::Purchase;
    totals().setHeads(heads);
    totals().setFlags({.roundNet = settings.roundNet, .itemTax = settings.itemTax});
}

// A column the grid does not have reads as 0, so the sums can name optional columns freely. Where
// a missing column must be told from a 0, the callers ask hasColumn.
double PurchaseBill::cell(int row, const QString &key) const
{
    return hasColumn(key) ? toNumber(text(row, key)) : 0.0;
}

// Spreads the excise over the packing: 120 with a packing of 10 gives 12 a unit. A packing of 0,
// or no such column, takes the excise as already per unit and avoids dividing by 0.
double PurchaseBill::excisePerUnit(int row) const
{
    const double excise = cell(row, QStringLiteral("experitem"));
    const double packing = cell(row, QStringLiteral("packing"));
    return packing != 0 ? excise / packing : excise;
}

QString purchaseAmountText(double amount)
{
    return fmtMask(amount, u"##############0.00");
}

QString purchaseRateText(double rate)
{
    return fmtMask(rate, u"##############0.00##");
}

QString PurchaseBill::rowAmount(int row, const QString &editedKey, bool writeAmount)
{
    // An amount being typed stands as typed where the settings allow it; otherwise it would be
    // replaced at once by rate times quantity.
    if (m_settings.editableAmount && editedKey.compare(kAmt, Qt::CaseInsensitive) == 0)
        return fmtMask(cell(row, kAmt), u"#########0.00");
    const double p = cell(row, QStringLiteral("discp"));
    const double a = cell(row, QStringLiteral("addp"));
    const double r = cell(row, QStringLiteral("rate"));
    const double q = cell(row, QStringLiteral("qty"));
    double d = r * p * q / 100;
    const bool discColumn = hasColumn(QStringLiteral("disc"));
    // A filled discount cell overrides the percentage, and only a blank one falls back to it. A 0
    // in the cell therefore means no discount, whatever discp says.
    if (discColumn && !text(row, QStringLiteral("disc")).trimmed().isEmpty())
        d = cell(row, QStringLiteral("disc"));
    double amount = 0;
    // With a discount column the amount is rate times quantity less that discount, and addp plays
    // no part. Rate 50, quantity 10 and a blank discount at 5% give 500 - 25 = 475.
    if (discColumn) {
        amount = r * q - d;
    } else if (m_settings.rateLessExcise) {
        // The discount is taken on the rate without excise, but the excise stays in the amount.
        // Rate 110 with 10 excise a unit at 5% loses 5, so 10 units come to 1050.
        const double perUnitDisc = p * (r - excisePerUnit(row)) / 100;
        amount = toNumber(fmtMask(q * (r - perUnitDisc), u"##########.#0"));
    } else {
        // The addition applies to the already discounted amount: 10 at 50 less 10% is 450, and 2%
        // on that gives 459.
        amount = (r * q - r * p * q / 100) * (a + 100) / 100;
    }
    const QString result = fmtMask(amount, u"#########0.00");
    if (writeAmount) setText(row, kAmt, result);
    // Refreshed even when writeAmount is false, so a caller that only wants the text still changes
    // this cell.
    if (hasColumn(QStringLiteral("amtaftertax")))
        setText(row, QStringLiteral("amtaftertax"),
                fmtMask(amount * (cell(row, QStringLiteral("taxp")) + 100) / 100, u"############0.00"));
    return result;
}

void PurchaseBill::completeRow(int row, const QString &editedKey)
{
    for (const BillGridColumn &c : columns().items())
        if (c.type == QLatin1String("N") && text(row, c.fieldName).trimmed().isEmpty())
            setText(row, c.fieldName, QStringLiteral("0"));
    // A discount amount not typed follows the discount percentage.
    if (hasColumn(QStringLiteral("disc")) && cell(row, QStringLiteral("disc")) == 0)
        setText(row, QStringLiteral("disc"),
                plainNumber(cell(row, QStringLiteral("rate")) * cell(row, QStringLiteral("qty")) *
                            cell(row, QStringLiteral("discp")) / 100));
    // The discount has to be filled in before this call. A blank numeric discount was set to 0
    // above, and rowAmount takes any filled cell as the discount, so a row with only a percentage
    // would lose it.
    setText(row, kAmt, rowAmount(row, editedKey, false));
    // Comes last so that the amount is worked from the rate as entered, before its text is
    // rewritten.
    tidyRates(row);
}

void PurchaseBill::tidyRates(int row)
{
    for (const char *key : {"rate", "purpack"})
        if (hasColumn(QString::fromLatin1(key)))
            setText(row, QString::fromLatin1(key), purchaseRateText(cell(row, QString::fromLatin1(key))));
}

// The empty key matches no column, so the amount is worked out again from rate and quantity even
// where amounts can be typed.
void PurchaseBill::recalcRow(int row)
{
    rowAmount(row, {}, true);
    updateTotals();
}

// Returns false only when the net is to be rounded and the heads have no round-off head; the
// figures are stored either way, with the net then left unrounded.
bool PurchaseBill::updateTotals()
{
    PurchaseFigures f;
    const bool discp = hasColumn(QStringLiteral("discp"));
    const bool freeQty = hasColumn(QStringLiteral("FreeItemQty"));
    for (int row = 1; row <= rowCount(); ++row) {
        const double r = cell(row, QStringLiteral("rate"));
        const double q = cell(row, QStringLiteral("qty"));
        const double p = cell(row, QStringLiteral("discp"));
        f.itemsTotal += cell(row, kAmt);
        if (discp)
            f.discountTotal +=
                m_settings.rateLessExcise ? (r - excisePerUnit(row)) * q * p / 100 : q * r * p / 100;
        f.beforeDiscount += q * r;
        // Free goods count in the quantity but not in the money: 10 paid and 2 free make 12.
        f.quantity += q + (freeQty ? cell(row, QStringLiteral("FreeItemQty")) : 0.0);
    }
    // Sums of two-decimal amounts are kept to the paisa.
    f.itemsTotal = roundTo(f.itemsTotal, 2);
    f.discountTotal = roundTo(f.discountTotal, 2);
    f.beforeDiscount = roundTo(f.beforeDiscount, 2);
    f.quantity = roundTo(f.quantity, 6);
    // Rounded before it becomes the base, so the discount, tax and net all start from the whole
    // figure. Halves go to the even side: 1250.50 becomes 1250 and 1251.50 becomes 1252.
    if (m_settings.roundGross) f.itemsTotal = roundHalfEven(f.itemsTotal, 0);
    // The excise is added to the base only on the sale side; a purchase's base is its items total.
    f.xamt = f.itemsTotal;

    BillTotals &t = totals();
    // The base and the named values go in before any formula is evaluated below, or a tax formula
    // would work from the figures of the previous run.
    t.setItemsTotal(f.xamt);
    t.setNamedValue(QStringLiteral("EXCISE"), m_excise);
    t.setNamedValue(QStringLiteral("CESS"), m_cess);
    t.setNamedValue(QStringLiteral("TRANSALE"), 0);
    t.setNamedValue(QStringLiteral("XQTY"), f.quantity);

    // The discount head: a percentage head with a formula takes its percentage of the items total.
    double discount = 0;
    // A head without a formula, or not marked as a percentage, keeps the amount it already has. A
    // worked one is written into the head itself, where the net picks it up: 5% of 1000 stores 50.
    if (TotalsHead *disc = t.head(u"DISC")) {
        if (!disc->formula.trimmed().isEmpty() && disc->percent) {
            disc->amount = disc->percentValue * f.itemsTotal / 100;
            if (disc->roundOff) disc->amount = roundHalfEven(disc->amount, 0);
        }
        discount = disc->amount;
        f.amountAfterDiscount = fmtMask(f.xamt - discount, u"###############0.00");
    } else {
        f.amountAfterDiscount = fmtMask(f.xamt, u"#####################0.00");
    }

    // The sales tax: the lines' own, or the bill's percentage of its formula or of the base.
    double tax = 0;
    if (m_settings.itemTax) {
        const bool afterTax = hasColumn(QStringLiteral("amtaftertax"));
        for (int row = 1; row <= rowCount(); ++row) {
            // Rows without an item code carry no tax. With an amtaftertax column the tax is what
            // that cell adds to the amount, so 1180 over 1000 gives 180; otherwise it comes from
            // taxp.
            if (text(row, QStringLiteral("icode")).trimmed().isEmpty()) continue;
            tax += afterTax ? cell(row, QStringLiteral("amtaftertax")) - cell(row, kAmt)
                            : cell(row, kAmt) * cell(row, QStringLiteral("taxp")) / 100;
        }
        tax = roundTo(tax, 2);
    } else {
        const QString formula = staxFormula(m_type.tc);
        tax = formula.isEmpty() ? m_taxPercent / 100 * f.xamt : evalFormula(formula) * (m_taxPercent / 100);
        // Kept to the paisa like every other figure of the net, so the voucher balances.
        tax = roundTo(tax, 2);
    }
    t.setTaxAmount(tax);
    f.taxAmount = purchaseAmountText(tax);

    // The net: the base with the heads by their side, the tax, and on a purchase the excise and cess.
    const auto netOf = [&](bool withRoundOff) {
        double n = f.xamt;
        for (const TotalsHead &h : t.heads()) {
            if (h.type != QLatin1String("N")) continue;
            // The round-off head is left out of the first pass, since it still holds the amount of
            // an earlier run and would distort the net it is worked from. Its amount carries its
            // own sign, so the debit or credit side is not consulted.
            if (h.code == kRoundOff) {
                if (withRoundOff) n += h.amount;
                continue;
            }
            if (h.drCr == QLatin1String("D"))
                n -= h.amount;
            else if (h.drCr == QLatin1String("C"))
                n += h.amount;
        }
        n += tax;
        if (m_type.kind == PurchaseKind::Purchase) n += m_excise + m_cess;
        return n;
    };
    double net = netOf(false);
    bool roundOffHeadFound = true;
    if (m_settings.roundNet) {
        if (TotalsHead *ro = t.head(kRoundOff)) {
            // The head receives the gap to the whole figure: a net of 1234.56 stores 0.44 and
            // 1234.40 stores -0.40. The net is then summed again with it.
            ro->amount = toNumber(fmtMask(roundHalfEven(roundTo(net, 2), 0) - net, u"###.#0"));
            net = netOf(true);
        } else {
            roundOffHeadFound = false;
        }
    }
    f.net = roundTo(net, 2);
    m_figures = f;
    return roundOffHeadFound;
}

// On "QTY" the rate is money per unit, or per qty2 when excise goes by packets: 12 units at 5 give
// 60. For any other dutyOn it is a percentage of a base amount.
QString PurchaseBill::exciseDutyText(const QString &dutyOn, double rate)
{
    const auto sum = [this](const char *key) {
        double s = 0;
        for (int row = 1; row <= rowCount(); ++row)
            s += cell(row, QString::fromLatin1(key));
        return s;
    };
    if (dutyOn.trimmed().compare(QLatin1String("QTY"), Qt::CaseInsensitive) == 0) {
        if (m_settings.exciseOnPackets) return purchaseAmountText(sum("qty2") * rate);
        return purchaseAmountText(sum("qty") * rate);
    }
    SqlResult q = connOrMain(nullptr).run(QStringLiteral("SELECT formula FROM billhdma WHERE code = ?"),
                                          {QStringLiteral("EXAMT") + txCodeText(m_type.tc)});
    const QString formula = q.next() ? toText(q.value(0)).trimmed() : QString();
    q.finish();
    // No row for the code, or a blank formula, makes the sum of the row amounts the base.
    const double base = formula.isEmpty() ? sum("amt") : evalFormula(formula);
    return purchaseAmountText(base * rate / 100);
}

double PurchaseBill::evalFormula(const QString &formula)
{
    return totals().evalFormula(formula);
}

// Gives no value when the head is missing or has no formula, which a caller can tell from a worked
// 0.
std::optional<double> PurchaseBill::headFromFormula(const QString &code)
{
    const TotalsHead *h = totals().head(code);
    if (!h) return std::nullopt;
    const QString formula = h->formula.trimmed();
    if (formula.isEmpty()) return std::nullopt;
    double value = evalFormula(formula);
    // Cancels the division by 100 below, so a percentage head on the bare quantity acts as an
    // amount per unit: 12 units at 2 give 1200 * 2 / 100 = 24.
    if (formula.toUpper() == QLatin1String("{XQTY}")) value *= 100;
    if (h->percent) {
        value = value * h->percentValue / 100;
        if (h->roundOff) value = roundHalfEven(value, 0);
    }
    return value;
}

// Creates a blank line on first use and notes its row, because QHash keeps no order of its own.
// Use the reference at once, as later inserts or removals can move the stored values.
PurchaseLine &PurchaseBill::lineOf(int row)
{
    if (!m_lines.contains(row)) {
        m_lines.insert(row, PurchaseLine{});
        m_lineOrder.append(row);
    }
    return m_lines[row];
}

// Looks without creating; a row that has no line gives null. The pointer must not outlive a
// dropLine or clearLines.
const PurchaseLine *PurchaseBill::findLine(int row) const
{
    const auto it = m_lines.constFind(row);
    return it == m_lines.constEnd() ? nullptr : &it.value();
}

// The map and the order list must change together: a row left in the order alone would be created
// again as a blank line by stampLines.
void PurchaseBill::dropLine(int row)
{
    m_lines.remove(row);
    m_lineOrder.removeAll(row);
}

void PurchaseBill::clearLines()
{
    m_lines.clear();
    m_lineOrder.clear();
}

// Only fields that have a column are overwritten, so the rest of an existing line keeps its
// values.
void PurchaseBill::updateLine(int row)
{
    PurchaseLine &line = lineOf(row);
    for (const BillGridColumn &c : columns().items()) {
        const auto setter = lineSetters().constFind(c.fieldName.toUpper());
        if (setter != lineSetters().constEnd()) setter.value()(line, text(row, c.fieldName));
    }
    if (m_settings.serialColumn) setText(row, QStringLiteral("sno"), QString::number(row));
}

void PurchaseBill::stampLines(const PurchaseStamp &stamp)
{
    const bool purchase = m_type.kind == PurchaseKind::Purchase;
    for (const int row : std::as_const(m_lineOrder)) {
        BillItemRow &item = m_lines[row].item;
        item.billNo = stamp.billNo;
        item.acode = stamp.partyCode;
        item.date = QDateTime(stamp.billDate, QTime(0, 0));
        item.tc = txCodeText(m_type.tc);
        // Filled only when blank, so a line that already has an account keeps it.
        if (item.saleac.trimmed().isEmpty()) item.saleac = stamp.accountCode;
        // Goods bought come into stock; goods returned go out of it.
        item.stockMark = purchase ? QStringLiteral("R") : QStringLiteral("I");
        // A return keeps the number of the earlier bill; a purchase clears it.
        if (purchase) item.previousBillNo.clear();
        item.narr = stamp.narration;
        // Goods that came on a challan already moved the stock.
        if (!item.challanNo.trimmed().isEmpty()) item.stockMark = QStringLiteral("O");
        if (!stamp.voucherType.trimmed().isEmpty()) item.voucherType = stamp.voucherType.trimmed();
        item.active = stamp.mark.trimmed().isEmpty() ? QStringLiteral("Y") : stamp.mark;
        // The free quantity moves stock with the paid one; stamping again never adds it twice.
        item.qty = m_lines[row].keyedQty + item.freeQty;
        // The effective rate spreads the taxed amount over paid and free units alike. With 1200
        // for 10 paid and 2 free at 18%, it is 1200 * 118 / 100 / 12 = 118. A quantity of 0 gives
        // 0 instead of a division by 0.
        const double factor = 100 + (m_settings.itemTax ? item.taxPercent : stamp.taxPercent);
        item.effectiveRate = item.qty == 0 ? 0.0 : item.amt * factor / 100 / item.qty;
    }
}

// The grid row is blanked and marked, not removed, so the rows after it keep their numbers and the
// lines keyed by them still match. A row outside the grid is ignored.
void PurchaseBill::deleteEntry(int row)
{
    if (row < 1 || row > rowCount()) return;
    for (const BillGridColumn &c : columns().items())
        setText(row, c.fieldName, c.type == QLatin1String("N") ? QStringLiteral("0") : QString());
    setRowState(row, PurchaseRowState::Deleted);
    dropLine(row);
    // Runs after the cells are emptied, so the deleted row adds nothing to the sums.
    updateTotals();
}

// Normal is stored as no entry at all, so the map holds just the rows in some other state.
void PurchaseBill::setRowState(int row, PurchaseRowState state)
{
    if (state == PurchaseRowState::Normal)
        m_rowStates.remove(row);
    else
        m_rowStates.insert(row, state);
}

QList<GroupDiscountLine> PurchaseBill::groupAmounts() const
{
    // The list opens with the blank group, which is there even with no lines and collects items
    // without a group. Other groups follow in order of first appearance, and "abc " and "ABC"
    // share one entry.
    QList<GroupDiscountLine> lines{GroupDiscountLine{}};
    for (const int row : m_lineOrder) {
        const BillItemRow &item = m_lines.value(row).item;
        const QString group = item.igrp.trimmed().toUpper();
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const GroupDiscountLine &g) { return g.group == group; });
        if (it == lines.end()) {
            lines.append({group, 0, 0});
            // Appending can move the list's storage, so the iterator is taken afresh.
            it = std::prev(lines.end());
        }
        it->amount += item.amt;
    }
    return lines;
}

} // namespace drav
