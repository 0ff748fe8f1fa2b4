// The sale grid's cell checks of the price: rate, tax, discount, add-on, MRP per pack and packing, and what
// they carry into the item master.
#include "billing/salebill/PriceChecks.h"

#include "billing/rates/ItemTax.h"
#include "billing/salebill/SaleCellAccess.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/FittedValue.h"
#include "core/db/RowWriter.h"
#include "core/picklist/AddProcs.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Users.h"
#include "masters/items/ItemRules.h"

#include <algorithm>

namespace drav {

using namespace salecells;

namespace {

// The item's values that the rate right covers as well as the item master's: its rate and its tax.
bool underRateRight(const QString &column)
{
    return column.compare(QLatin1String("rate"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("taxp"), Qt::CaseInsensitive) == 0;
}

bool autoUpdateMaster()
{
    return settingOn(QStringLiteral("syisautupma"));
}

// A value a line's cell may carry into the item master: its column, the words naming it on the question, and
// the value.
struct MasterValue {
    QString column;
    QString caption; // "Packing", "Sale Rate/Unit", ...
    double value = 0;
    bool money = false; // shown to the paisa
};

QString namedValue(const MasterValue &v)
{
    return v.caption + QLatin1Char(' ') + (v.money ? QString::number(v.value, 'f', 2) : numText(v.value));
}

// A line's cell carried into the item master: the value typed and, for a packing that derived the line's
// rate, that rate too. The item master's values change from a bill only for a user with the item master's
// right (the rate only for one who may change rates), after the question naming every value it writes
// (unless the master follows the bill by setting), and never to 0. What the clerk agreed to is kept with the
// bill for its save to write (writeMasterChanges); a No forgets what an earlier Yes of the same cell kept.
struct MasterChange {
    QString code;
    QString question;
    MasterValue typed;
    std::optional<MasterValue> derived; // a value the clerk did not type: its Yes is not the default
};

// False when it stopped to ask first (the question is in the call's outcome); nothing is kept then.
bool keepMaster(CellCall &call, MasterChange ch)
{
    const QString code = ch.code.trimmed();
    if (code.isEmpty() || ch.typed.value == 0) return true;
    Connection &conn = connOrMain(nullptr);
    if (!hasMasterRight(QString::fromLatin1(itemMasterMenu()), &conn)) return true;
    if (itemValue(code, QStringLiteral("code")).isEmpty()) return true;
    // The item's rate and tax move only for a user who may change rates; asked before any question.
    const bool rateRight = mayChangeRates(conn);
    if (underRateRight(ch.typed.column) && !rateRight) return true;
    if (ch.derived && (!rateRight || ch.derived->value <= 0 ||
                       amountsEqual(ch.derived->value, toNumber(itemValue(code, ch.derived->column)))))
        ch.derived.reset();
    if (!autoUpdateMaster()) {
        QString named = namedValue(ch.typed);
        if (ch.derived) named += QStringLiteral(", ") + namedValue(*ch.derived);
        const std::optional<bool> yes =
            asked(call, QStringLiteral("master ") + ch.typed.column, ch.question + QLatin1Char('\n') + named,
                  ch.derived ? Answer::No : Answer::Yes);
        if (!yes) return false;
        if (!*yes) {
            call.bill.forgetMasterWrite(code, ch.typed.column);
            if (ch.derived) call.bill.forgetMasterWrite(code, ch.derived->column);
            return true;
        }
    }
    call.bill.keepMasterWrite({code, ch.typed.column, ch.typed.value});
    if (ch.derived) call.bill.keepMasterWrite({code, ch.derived->column, ch.derived->value});
    return true;
}

} // namespace

// The rate after the line's discount may not fall below the item's minimum rate, on a sale that asks for it.
bool belowMinRate(const CellCall &call, double rate, double discp)
{
    if (!isSale(call.bill) || !minimumRateAsked()) return false;
    const double minRate =
        toNumber(itemValue(cell(call, QStringLiteral("icode")), QStringLiteral("minrate")));
    return rate * ((100 - discp) / 100) < minRate - 1e-9;
}

CellAnswer chkRateValid(CellCall &call)
{
    if (const QString why = drCrRateRefusal(call.editorText, QStringLiteral("the Rate")); !why.isEmpty()) {
        call.outcome.tell(why);
        return CellAnswer::Refuse;
    }
    // A negative rate would make a line that takes money off the bill; refused here, where the clerk can
    // mend it, and never met later as books that do not balance.
    const double n = toNumber(call.editorText);
    if (n < 0) {
        call.outcome.tell(kNegativeRate);
        return CellAnswer::Refuse;
    }
    if (!isSale(call.bill) || !call.bill.hasColumn(QStringLiteral("icode"))) return CellAnswer::Accept;
    if (belowMinRate(call, n, cellNum(call, QStringLiteral("discp")))) {
        call.outcome.tell(kBelowMinRate);
        return CellAnswer::Refuse;
    }
    const QString code = cell(call, QStringLiteral("icode"));
    if (!amountsEqual(n, toNumber(itemValue(code, QStringLiteral("rate")))) &&
        !keepMaster(call, {code,
                           QStringLiteral("Do you want to update sale rate in Master"),
                           {QStringLiteral("rate"), QStringLiteral("Sale Rate/Unit"), n, true}}))
        return CellAnswer::Refuse;
    return CellAnswer::Accept;
}

bool saleCellOpens(const BillLines &lines, int row, const QString &key, Connection &conn)
{
    const auto is = [k = key.trimmed()](const char *name) {
        return k.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    // The line's Tax % is the item's whatever the line's price: it changes what the patient pays on any
    // line, so it opens only to a user who may change rates.
    if (is("taxp")) return mayChangeRates(conn);
    // The rate, and the MRP per pack and packing it is derived from, set the line's price.
    if (!is("rate") && !is("rpack") && !is("packing")) return true;
    // A line at a rate of 0 may be priced by anyone; a price only changed by a user who may change rates.
    if (toNumber(lines.text(row, QStringLiteral("rate"))) == 0) return true;
    return mayChangeRates(conn);
}

CellAnswer chkTaxpValid(CellCall &call)
{
    if (!isSale(call.bill) || !call.bill.hasColumn(QStringLiteral("icode"))) return CellAnswer::Accept;
    const double n = toNumber(call.editorText);
    const QString code = cell(call, QStringLiteral("icode"));
    double unused = 0;
    const double t = getItemTaxPerc(code.trimmed(), QDateTime(call.bill.billDate(), QTime(0, 0)), unused);
    if (!amountsEqual(n, t) &&
        !keepMaster(call, {code,
                           QStringLiteral("Do you want to update tax percentage in Master"),
                           {QStringLiteral("taxp"), QStringLiteral("Tax %"), n}}))
        return CellAnswer::Refuse;
    return CellAnswer::Accept;
}

CellAnswer chkDiscpValid(CellCall &call)
{
    const double d = toNumber(call.editorText);
    if (d < 0 || d > 100) {
        call.outcome.tell(kDiscOutOfRange);
        return CellAnswer::Refuse;
    }
    if (call.bill.hasColumn(QStringLiteral("rate")) &&
        belowMinRate(call, cellNum(call, QStringLiteral("rate")), d)) {
        call.outcome.tell(kBelowMinRate);
        return CellAnswer::Refuse;
    }
    return CellAnswer::Accept;
}

CellAnswer chkAddpValid(CellCall &call)
{
    if (toNumber(call.editorText) < -100) {
        call.outcome.tell(kAddBelowLimit);
        return CellAnswer::Refuse;
    }
    return CellAnswer::Accept;
}

CellAnswer chkRPackValid(CellCall &call)
{
    const double n = toNumber(call.editorText);
    if (amountsEqual(n, cellNum(call, QStringLiteral("rpack"))) || call.bill.tc() != TxCode::Sale)
        return CellAnswer::Accept;
    if (!keepMaster(call, {cell(call, QStringLiteral("icode")),
                           QStringLiteral("Do you want to update MRP/Pack in Master"),
                           {QStringLiteral("rpack"), QStringLiteral("MRP/Pack"), n, true}}))
        return CellAnswer::Refuse;
    return CellAnswer::Accept;
}

CellAnswer chkPackingValid(CellCall &call)
{
    const double packing = toNumber(call.editorText);
    const double mrpPack = cellNum(call, QStringLiteral("rpack"));
    // The unit rate follows only from a real MRP per pack and packing; otherwise the line keeps its rate.
    std::optional<double> rate;
    if (mrpPack > 0 && packing > 0) {
        rate = roundTo(mrpPack / packing, 2);
        setCell(call, QStringLiteral("rate"), QString::number(*rate, 'f', 2));
    }
    if (amountsEqual(packing, cellNum(call, QStringLiteral("packing"))) || call.bill.tc() != TxCode::Sale)
        return CellAnswer::Accept;
    std::optional<MasterValue> derived;
    if (rate) derived = MasterValue{QStringLiteral("rate"), QStringLiteral("Sale Rate/Unit"), *rate, true};
    if (!keepMaster(call, {cell(call, QStringLiteral("icode")),
                           QStringLiteral("Do you want to update Packing in Master"),
                           {QStringLiteral("packing"), QStringLiteral("Packing"), packing},
                           derived}))
        return CellAnswer::Refuse;
    return CellAnswer::Accept;
}

QList<Notice> writeMasterChanges(const QList<ItemMasterWrite> &writes, const QStringList &billItems,
                                 Connection &conn)
{
    if (writes.isEmpty()) return {};
    // The rights as they stand at the save: another PC may have taken them away since the question.
    const bool masterRight = hasMasterRight(QString::fromLatin1(itemMasterMenu()), &conn);
    std::optional<bool> rateRight;
    QStringList refused;
    for (const ItemMasterWrite &w : writes) {
        const QString code = w.icode.trimmed();
        if (code.isEmpty() || w.value == 0) continue;
        // A line taken out since takes its values with it: the item is no longer the bill's.
        const bool onBill = std::any_of(billItems.cbegin(), billItems.cend(), [&code](const QString &i) {
            return i.trimmed().compare(code, Qt::CaseInsensitive) == 0;
        });
        if (!onBill) continue;
        const bool rate = w.column.compare(QLatin1String("rate"), Qt::CaseInsensitive) == 0;
        const bool ratesOnly = underRateRight(w.column);
        if (ratesOnly && !rateRight) rateRight = mayChangeRates(conn);
        if (!masterRight || (ratesOnly && !*rateRight)) {
            if (!refused.contains(code)) refused << code;
            continue;
        }
        SqlResult q = conn.run(QStringLiteral("SELECT rate FROM item WHERE code = ?"), {code});
        if (!q.next()) continue; // no longer in the master: nothing to carry
        const double oldRate = toNumber(q.value(0));
        q.finish();
        UpdateCollection cols;
        addUpdCol(cols, checkedColumn(QStringLiteral("item"), w.column, conn), w.value);
        writeTableRow(QStringLiteral("item"), WriteMode::Update, cols, {QStringLiteral("code = ?"), {code}},
                      &conn);
        if (rate && itemHistoryOn() && !amountsEqual(oldRate, w.value))
            createItemhistory(code, w.value, oldRate,
                              oldRate > w.value ? QStringLiteral("D") : QStringLiteral("I"), &conn);
    }
    if (refused.isEmpty()) return {};
    return {{QStringLiteral("The Item Master is not updated for ") + refused.join(QStringLiteral(", ")) +
                 QStringLiteral(": you may no longer change it from a bill"),
             MsgIcon::Information}};
}

} // namespace drav
