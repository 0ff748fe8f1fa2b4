#pragma once

#include "accounts/ledger/LedgerLines.h"
#include "core/db/Recordset.h"
#include "core/formstate/ColumnReportSender.h"
#include "core/formstate/ReportColumns.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

class QObject;

namespace drav {

// What the ledger window asks of the areas above it (the documents behind an entry, the printed reports),
// installed by the program at start. Without an installed service the request opens or prints nothing.

// How the ledger account is printed: the output kind and what the window shows at that moment.
struct LedgerPrintSetup {
    int outputKind = 2;
    int divisor = 1;           // the unit the amounts are shown in
    QString accountCaption;    // "Name(code)" as the window shows it
    QString periodCaption;     // "01/Apr/2019 - 31/Mar/2020"
    bool letterType = false;   // "Letter Type Printing"; else "General Printing"
    bool showTelephone = true; // "Show Tel. No."
    QString telephone;
    bool showAddress = true; // "Show Address"
    // Print widths in characters as typed: Date, Particulars, Billno, Debit, Credit, Balance.
    QVariant dateWidth = 11;
    QVariant particularsWidth = 30;
    QVariant billNoWidth = 10;
    QVariant debitWidth = 10;
    QVariant creditWidth = 10;
    QVariant balanceWidth = 16;
};
using LedgerPrinter = std::function<void(const LedgerAccount &, const LedgerPrintSetup &)>;
void setLedgerPrinter(LedgerPrinter printer);
// False when no printer is installed.
bool printLedger(const LedgerAccount &ledger, const LedgerPrintSetup &setup);

// Opens the document that posted a ledger line; false when nothing opened.
using SourceDocOpener = std::function<bool(const QString &tc, const QString &voucherCode)>;
void setSourceDocOpener(SourceDocOpener opener);
bool openLedgerSourceDoc(const QString &tc, const QString &voucherCode);

// Opens a new ledger window on an account and period (the drill-downs of reports).
struct LedgerOpenRequest {
    LedgerQuery query;
    QString name;
    bool active = false;
    QString captionPrefix; // with the code behind it, the window's caption when not blank
    // F2 in a form's account field: an account with nothing in the period says "No data found" and no
    // window opens, so the form keeps the keyboard.
    bool onlyWithEntries = false;
};
using LedgerOpener = std::function<void(const LedgerOpenRequest &)>;
void setLedgerOpener(LedgerOpener opener);
bool openLedger(const LedgerOpenRequest &request);

// The rows of the ledger's chart, one per entry in the order given: "vdate" (null when the entry has no
// date) labels the point, "amt" is its height.
Recordset ledgerChartRows(const QList<LedgerEntry> &entries);
// Opens a modeless chart of the rows over the window `over`; false when no opener is installed.
using LedgerChartOpener = std::function<void(const Recordset &rows, QObject *over)>;
void setLedgerChartOpener(LedgerChartOpener opener);
bool openLedgerChart(const Recordset &rows, QObject *over);

} // namespace drav
