#pragma once

#include "billing/hospital/LinkedBooksLines.h"
#include "core/Outcome.h"
#include "core/db/SchemaTypes.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// The linked accounting products keep one table per financial year in each of these families: the base
// name followed by the year part ("0405" for 2004-05).
enum class YearFamily {
    Accounts,               // "Accounts": voucher lines of the Brimlow books
    AccountsMast,           // "AccountsMast": their heads
    ErpAccounts,            // "ERP_Accounts"
    ErpAccountsDoc,         // "ERP_Accounts_Doc_"
    ErpAccountsMast,        // "ERP_Accounts_Mast_"
    ErpAccountsDocMast,     // "ERP_Accounts_DocMast_"
    ErpCostCenterRef,       // "ERP_CostCenterRef"
    ErpCostCenterDocRef,    // "ERP_CostCenterDocRef"
    ErpBillByBill,          // "ERP_BillbyBill", as the posting names it
    ErpBillByBillDoc,       // "ERP_BillbyBill_Doc_"
    ErpBillByBillCancel,    // "ERP_BillByBill", as the cancellation names it
    ErpBillByBillDocCancel, // "ERP_BILLBYBILL_DOC_"
};

// Index n is the financial year that begins in 2003 + n; its year part is the two two-digit years.
QString yearPart(int index);
// The table of that year, built for any index of 1 or more (empty below). Index 2 gives the plain base name
// in the two Brimlow families.
QString yearTableName(YearFamily family, int index);
// The table of that year, registered with the columns the links write (as the accounting product's) so
// that statements on it are checked. A name that cannot be built, or a table the connection's database
// does not have, raises 1122 "Wrong Financial Year Selected. " (naming the family and index) before
// anything is written.
QString yearTable(YearFamily family, int index, Connection &conn);
// The year's table with the columns the links write (what a stand-in for the product needs at least).
TableDef yearTableDef(YearFamily family, int index);

// Financial-year settings (sychkmonth, sysfMonth, sychkdayfn, sysFdayfn, syfdatabse).
// The start month as the setting names it; a setting that names no month counts from April, and the warning
// says so for the form to show.
struct FyStartMonth {
    QString month;
    std::optional<Notice> warning;
};
FyStartMonth getFyStartMonth();
int getFyStartDay();
bool isFyFromTable();
// The financial-year index of a date: from the start day and month, or from ERP_Financial_Year_Setting on
// the shared connection (1122 "No Financial year defined for date " when no row covers it). The start
// month's warning comes with it, whichever way the index is found.
struct FyIndex {
    int index = 0;
    std::optional<Notice> warning;
};
FyIndex getFyCode(const QDateTime &date);

// The lines as text for messages: one line per voucher line, each after a line break.
QString voucherLinesText(const BookLines &lines);

// Registers the accounting products' tables the links read (ledgers, ledger map, financial years).
void registerLinkedBooksTables();

} // namespace drav
