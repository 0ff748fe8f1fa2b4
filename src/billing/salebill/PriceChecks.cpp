// The sale grid's cell checks of the price: rate, tax, discount, add-on, MRP per pack and packing, and what
// they carry into the item master.
#include "billing/salebill/PriceChecks.h"

#include "billing/rates/ItemTax.h"
#include "billing/salebill/SaleCellAccess.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/picklist/AddProcs.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Users.h"
#include "masters/items/ItemRules.h"

namespace drav {

using namespace salecells;

namespace {

bool autoUpdateMaster()
{
    return settingOn(QStringLiteral("syisautupma"));
}

// The item master's price columns change from a bill only for a user with the item master's right, after the
// question (unless the master follows the bill by setting), and never to 0; a changed rate leaves a row in
// the rate history.
struct MasterChange {
    QString code;
    QString column;
    double value = 0;
    QString question;
    std::optional<double> rateToo; // the packing path also sets the rate
};

// False when it stopped to ask first (the question is in the call's outcome); nothing is written then.
bool writeMaster(CellCall &call, const MasterChange &ch)
{
    const QString code = ch.code.trimmed();
    if (code.isEmpty() || ch.value == 0) return true;
    if (!hasMasterRight(QString::fromLatin1(itemMasterMenu()))) return true;
    if (itemValue(code, QStringLiteral("code")).isEmpty()) return true;
    Connection &conn = connOrMain(nullptr);
    const bool rateColumn = ch.column == QLatin1String("rate");
    // The item's rate moves only for a user who may change rates; asked before any question.
    const bool rateRight = mayChangeRates(conn);
    if (rateColumn && !rateRight) return true;
    if (!autoUpdateMaster()) {
        const std::optional<bool> yes = asked(call, QStringLiteral("master ") + ch.column, ch.question);
        if (!yes) return false;
        if (!*yes) return true;
    }

    const double oldRate = toNumber(itemValue(code, QStringLiteral("rate")));
    // The rate moves with the rate itself, or with a packing that derived a real rate.
    double newRate = 0;
    if (rateColumn)
        newRate = ch.value;
    else if (ch.rateToo && *ch.rateToo > 0 && rateRight)
        newRate = *ch.rateToo;
    Transaction tx(conn);
    conn.execute(QStringLiteral("UPDATE item SET %1 = ? WHERE code = ?")
                     .arg(checkedColumn(QStringLiteral("item"), ch.column, conn)),
                 {ch.value, code});
    if (newRate > 0 && !rateColumn)
        conn.execute(QStringLiteral("UPDATE item SET rate = ? WHERE code = ?"), {newRate, code});
    if (newRate > 0 && itemHistoryOn() && !amountsEqual(oldRate, newRate))
        createItemhistory(code, newRate, oldRate,
                          oldRate > newRate ? QStringLiteral("D") : QStringLiteral("I"), &conn);
    tx.commit();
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
        !writeMaster(call, {code, QStringLiteral("rate"), n,
                            QStringLiteral("Do you want to update sale rate in Master")}))
        return CellAnswer::Refuse;
    return CellAnswer::Accept;
}

bool saleCellOpens(const BillLines &lines, int row, const QString &key, Connection &conn)
{
    // The rate, and the MRP per pack and packing it is derived from, set the line's price.
    const QString k = key.trimmed();
    const bool setsPrice = k.compare(QLatin1String("rate"), Qt::CaseInsensitive) == 0 ||
                           k.compare(QLatin1String("rpack"), Qt::CaseInsensitive) == 0 ||
                           k.compare(QLatin1String("packing"), Qt::CaseInsensitive) == 0;
    if (!setsPrice) return true;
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
        !writeMaster(call, {code, QStringLiteral("taxp"), n,
                            QStringLiteral("Do you want to update tax percentage in Master")}))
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
    if (!writeMaster(call, {cell(call, QStringLiteral("icode")), QStringLiteral("rpack"), n,
                            QStringLiteral("Do you want to update MRP/Pack in Master")}))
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
    if (!writeMaster(call, {cell(call, QStringLiteral("icode")), QStringLiteral("packing"), packing,
                            QStringLiteral("Do you want to update Packing in Master"), rate}))
        return CellAnswer::Refuse;
    return CellAnswer::Accept;
}

} // namespace drav
