#pragma once

#include "accounts/ledger/LedgerServices.h"
#include "reports/engine/OutcomeShower.h"
#include "reports/engine/ReportRequest.h"

namespace drav {

class Connection;

// The printed ledger account as a column report: its rows and the request that names them.
struct LedgerReportJob {
    Recordset rows;
    ReportRequest request;
};

// Builds the report from the entries the window shows: the options are read afresh, so a saved change
// prints at once. The rows hold bdate, wtype, billno, debit, credit and amt in print order.
void buildLedgerReport(const LedgerAccount &ledger, const LedgerPrintSetup &setup, LedgerReportJob &job,
                       Connection *conn = nullptr);
// Builds and sends it to the setup's output kind.
[[nodiscard]] Outcome printLedgerReport(const LedgerAccount &ledger, const LedgerPrintSetup &setup);

// Sends a plain column report to an output kind.
[[nodiscard]] Outcome sendColumnReportToOutputs(int outputKind, ColumnReport &report);
// A report of text lines to the page window (preview) or the text printer.
void sendLinesToOutputs(bool preview, const QStringList &lines);

// Installs the ledger's printer, the plain column and line report senders and the maker of the ledger
// details of marked ledgers. `show` shows what the printer and the column sender answer.
void installLedgerReports(const OutcomeShower &show);

} // namespace drav
