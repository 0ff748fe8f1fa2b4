#include "purchase/checks/PurchaseHooks.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "purchase/bills/PurchaseBill.h"
#include "purchase/checks/PurchaseCellChecks.h"
#include "purchase/checks/PurchaseItemCheck.h"

#include <QLocale>

namespace drav {

namespace {

CellAnswer accept(CellCall &)
{
    return CellAnswer::Accept;
}

// A database error inside a check is told, and the cell is refused so nothing half-checked is kept.
CellHook guardedCheck(CellHook check)
{
    return [check = std::move(check)](CellCall &call) {
        try {
            return check(call);
        } catch (const AppError &e) {
            call.outcome.question.reset();
            call.outcome.tell(e.message(), MsgIcon::Critical);
            return CellAnswer::Refuse;
        }
    };
}

// Any ledger may be a row's own account.
CellAnswer checkSaleAccount(CellCall &call)
{
    LookupRequest req;
    req.value = call.editorText.trimmed();
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("client");
    req.listQuery = QStringLiteral("select code,name from client");
    req.sortColumn = QStringLiteral("code");
    req.orders = QStringLiteral("code`name");
    req.caption = QStringLiteral("Search form");
    call.editorText = openLookup(req).code;
    return CellAnswer::Accept;
}

// An expiry as the grid's date and month editors write it ("15/Apr/2029", "Apr/2029"), or as typed.
QDate expiryOfCell(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"dd/MMM/yyyy", "MMM/yyyy"})
        if (const QDate d = QLocale::c().toDate(t, QLatin1String(format)); d.isValid()) return d;
    return toDateTime(t, QDateTime()).date();
}

CellAnswer checkExpiry(CellCall &call)
{
    const QString t = call.editorText.trimmed();
    if (t.isEmpty()) return CellAnswer::Accept;
    const QDateTime d = toDateTime(t, QDateTime());
    if (!d.isValid()) {
        call.outcome.tell(QStringLiteral("Not a valid date!!"));
        return CellAnswer::Refuse;
    }
    call.editorText = fmtDate(d.date(), QStringLiteral("dd/MMM/yyyy"));
    return chkExpiredPurchase(call);
}

// The MRP per unit follows the rate per pack over the packing; the value being left is the editor's.
CellAnswer keepMrp(CellCall &call, bool packingLeft, QStringView mask)
{
    BillLines &b = call.bill;
    const QString rpack = QStringLiteral("rpack"), packing = QStringLiteral("packing");
    const auto cellValue = [&](const QString &key) {
        return b.hasColumn(key) ? toNumber(b.text(call.row, key)) : 0.0;
    };
    const double r = packingLeft ? cellValue(rpack) : toNumber(call.editorText);
    const double p = packingLeft ? toNumber(call.editorText) : cellValue(packing);
    if (!b.hasColumn(QStringLiteral("MRP"))) return CellAnswer::Accept;
    b.setText(call.row, QStringLiteral("MRP"), p != 0 ? fmtMask(r / p, mask) : plainNumber(r));
    return CellAnswer::Accept;
}

} // namespace

QString expiredPurchaseQuestion(const QString &icode)
{
    return QStringLiteral("Expiry Date is Less Billing Date For Item ") + icode.trimmed() +
           QStringLiteral(". Do you want to continue?");
}

bool expiredOnPurchase(const QDate &expiry, const QDate &billDate, bool cellWasBlank)
{
    const QDate today = QDate::currentDate();
    if (cellWasBlank && expiry == QDate(today.year(), today.month(), 1)) return false;
    return expiry.isValid() && billDate.isValid() && expiry < billDate;
}

CellAnswer chkExpiredPurchase(CellCall &call)
{
    // Stock received already expired is a slip more often than a purchase: it is asked, No the default, and
    // No keeps the keyboard in the expiry. A return sends expired stock back as a matter of course.
    if (call.bill.tc() != TxCode::Purchase) return CellAnswer::Accept;
    const bool blank = call.bill.text(call.row, call.key).trimmed().isEmpty();
    if (!expiredOnPurchase(expiryOfCell(call.editorText), call.bill.billDate(), blank))
        return CellAnswer::Accept;
    const QString key = QStringLiteral("expired batch");
    const std::optional<bool> yes = answeredYes(call.answers, key);
    if (!yes)
        call.outcome.question = withDefault(
            Answer::No, {key, expiredPurchaseQuestion(call.bill.text(call.row, QStringLiteral("icode"))),
                         MsgButtons::YesNo, MsgIcon::None});
    return yes == true ? CellAnswer::Accept : CellAnswer::Refuse;
}

bool isBlankRefusingEditor(QChar type, const QString &key)
{
    return type == u'C' && key.compare(QLatin1String("desc"), Qt::CaseInsensitive) != 0;
}

CellHookTable purchaseCellHooks()
{
    CellHookTable hooks;
    // Hooks that take any value: the discount and add percentages, the discount amount, and the When side of
    // the item, description, packet, quantity and rate columns.
    for (const char *name :
         {"chkItemWhen", "chkDescWhen", "chkPackQtyWhen", "chkRPackQtyWhen", "chkQtyWhen", "chkRateWhen",
          "chkdiscpWhen", "chkdiscpValid", "chkdiscWhen", "chkdiscValid", "chkaddpWhen", "chkaddpValid"})
        hooks.insert(QString::fromLatin1(name).toLower(), accept);
    hooks.insert(QStringLiteral("chkitemvalid"),
                 guardedCheck([](CellCall &c) { return checkPurchaseItem(c); }));
    hooks.insert(QStringLiteral("chkqtyvalid"), guardedCheck(chkPurchaseQtyValid));
    hooks.insert(QStringLiteral("chkpackqtyvalid"), guardedCheck(chkPackQtyValid));
    hooks.insert(QStringLiteral("chkrpackvalid"), guardedCheck(chkPurchaseRPackValid));
    hooks.insert(QStringLiteral("chkratevalid"), guardedCheck(chkPurchaseRateValid));
    hooks.insert(QStringLiteral("chkcodefld1valid"), guardedCheck(chkPurchaseBatchValid));
    hooks.insert(QStringLiteral("chkcodefld1when"), accept);
    hooks.insert(QStringLiteral("chkvalidpurcbillno"), guardedCheck(chkValidPurcBillNo));
    // Reached only where a column names them: the purchase grid has no barcode column, and nothing proposes
    // an automatic batch number on its own.
    hooks.insert(QStringLiteral("chkbarvalid"), guardedCheck(chkPurchaseBarValid));
    hooks.insert(QStringLiteral("chkbarwhen"), accept);
    hooks.insert(QStringLiteral("autobatch"), [](CellCall &c) {
        c.editorText = autoBatchNumber();
        return CellAnswer::Accept;
    });
    // Pass-through hooks of the sale grids that no purchase column names.
    for (const char *name : {"chkdescValid", "chkqty3Valid", "chkqty2When", "chkqty3When"})
        hooks.insert(QString::fromLatin1(name).toLower(), accept);
    hooks.insert(QStringLiteral("chksaleacvalid"), checkSaleAccount);
    hooks.insert(QStringLiteral("chkexpdt"), checkExpiry);
    hooks.insert(QStringLiteral("chkmrpvalid"),
                 [](CellCall &c) { return keepMrp(c, true, u"#############0.00##"); });
    hooks.insert(QStringLiteral("chkmrpvalid1"),
                 [](CellCall &c) { return keepMrp(c, false, u"###########0.00##"); });
    return hooks;
}

bool fillItemRow(PurchaseBill &bill, int row, const QString &code, const QString &freeWith, bool isFree)
{
    SqlResult q =
        mainConn().run(QStringLiteral("SELECT name, grp FROM item WHERE code = ?"), {code.trimmed()});
    const bool found = q.next();
    if (found) {
        bill.setText(row, QStringLiteral("desc"), toText(q.value(0)).trimmed());
        bill.setText(row, QStringLiteral("igrp"), toText(q.value(1)).trimmed());
    }
    if (isFree) {
        bill.setText(row, QStringLiteral("FREEWITH"), freeWith);
        bill.setText(row, QStringLiteral("ISFREE"), QStringLiteral("Y"));
        bill.setRowState(row, PurchaseRowState::Free);
    }
    return found;
}

QStringList chooseFreeItems()
{
    QStringList chosen;
    LookupRequest req;
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("item");
    req.listQuery = QStringLiteral("select * from item ");
    req.sortColumn = QStringLiteral("name");
    req.orders = QStringLiteral("CODE`NAME`GRP");
    req.caption = QStringLiteral("Choose Free Items  ");
    req.multiple = true;
    req.chosen = &chosen;
    const LookupResult r = openLookup(req);
    // The list hands the first choice back and keeps the others; it joins them at the end.
    chosen.append(r.code);
    chosen.removeIf([](const QString &c) { return c.trimmed().isEmpty(); });
    return chosen;
}

QList<int> addFreeItems(PurchaseBill &bill, int row, const QStringList &codes)
{
    const QString bought = bill.hasColumn(QStringLiteral("icode"))
                               ? bill.text(row, QStringLiteral("icode")).trimmed()
                               : QString();
    QList<int> added;
    for (const QString &code : codes) {
        if (code.trimmed().isEmpty()) continue;
        // A new line at the end; the grid always keeps one empty line to type into after it.
        int at = bill.rowCount();
        if (!bill.text(at, QStringLiteral("icode")).trimmed().isEmpty() ||
            bill.rowState(at) != PurchaseRowState::Normal)
            at = bill.insertRowAfter(at);
        bill.setText(at, QStringLiteral("icode"), code.trimmed());
        fillItemRow(bill, at, code, bought, true);
        bill.completeRow(at, {});
        bill.updateLine(at);
        added.append(at);
    }
    bill.updateTotals();
    return added;
}

} // namespace drav
