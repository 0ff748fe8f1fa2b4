#pragma once

#include "core/db/Dialect.h"
#include "core/numbering/TxCode.h"
#include "stock/ItemBalance.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// What getStockAsOn counts. A batch field "@#" means no filter on it and on the ones after it; a blank
// batch field counts only rows whose field is blank.
struct StockAsOnQuery {
    QString icode;
    QDateTime asOn;
    bool keepTime = false; // before the date's own hour and minute; else before the next day 00:00
    QString batch1 = QStringLiteral("@#");
    QString batch2 = QStringLiteral("@#");
    QString batch3 = QStringLiteral("@#");
    QString skipBillNo; // a document left out (with skipTc), e.g. the bill being edited
    QString skipTc;
    QString account;        // blank: all accounts, without the rows marked notIncludeinStockHand
    bool dayBefore = false; // the stock at the end of the previous day
    QString purcBillNo;
    SqlPart extra; // a further condition written by the program, with its own values
    QString godown;
    QString ledger;
};

// The first moment that no longer counts.
QDateTime stockCutOff(const QDateTime &asOn, bool keepTime, bool dayBefore = false);

// The signed totals of the item's rows before the cut-off, by the one stock rule.
StockQty getStockAsOn(const StockAsOnQuery &query, Connection *conn = nullptr);

// The quantity of an item for one account before the date: its purchase-opening rows ("PO": receipts add,
// issues and "X" rows take), then its other live rows by the stock rule, read by the row's account or,
// with byBillAccount, by the bill's sale account, where "O" rows count as issues too; withX adds the bill
// account's "X" rows.
double getItemQtyAsOn(const QString &icode, const QDateTime &date, bool keepTime, const QString &account,
                      bool byBillAccount, bool withX, Connection *conn = nullptr);

// How much of an item the sale returns and refunds ("SR", "ST") against a sale bill have returned, by the
// stock rule; the refund being edited (its number and code) is left out.
double getReturnedQty(const QString &icode, const QString &againstBill, const QString &billNo,
                      std::optional<TxCode> tc, Connection *conn = nullptr);

} // namespace drav
