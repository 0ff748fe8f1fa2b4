/*
 * Turns a ledger account into a printable report and connects the report senders to the rest of
 * the program. buildLedgerReport fills a job with the rows and with a request that points at them,
 * and printLedgerReport passes that request on to the chosen output. Column reports take the same
 * way from rows the caller owns, while plain lines go straight to a preview window or the printer.
 * installLedgerReports registers these functions as handlers, so it has to run before other code
 * can print through them.
 */
#include "reports/ledger/LedgerReport.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/formstate/LineReportSender.h"
#include "core/settings/TypedSettings.h"
#include "reports/ledger/LedgerReportRows.h"
#include "reports/ledger/MarkedLedgers.h"
#include "reports/printing/TextLinePrinter.h"
#include "reports/viewers/PageWindow.h"

#include <memory>

namespace drav {

namespace {

// The account's address lines, trimmed; empty when the account has no row.
QStringList addressOf(const LedgerAccount &ledger, Connection &c)
{
    QStringList lines;
    // An account from another kind of table has no address columns to read, so the list stays
    // empty.
    if (!isLedgerClientTable(ledger.query.clientTable)) return lines;
    // A table name cannot be bound as a parameter, so it goes into the text after passing
    // checkedTable; the account code is bound.
    Recordset rs =
        Recordset::fromQuery(c,
                             QStringLiteral("select addr1, addr2, addr3, addr4 from %1 where code = ?")
                                 .arg(checkedTable(ledger.query.clientTable.trimmed(), c)),
                             {rtrim(ledger.acode)});
    if (rs.isEmpty()) return lines;
    // Blank lines are kept, so a found account gives exactly four entries and each address line
    // has its fixed place in the heading.
    for (int i = 0; i < 4; ++i)
        lines << toText(rs.value(i)).trimmed();
    return lines;
}

} // namespace

// The request keeps a pointer to job.rows, so the job must stay alive and in place for as long as
// the request is used.
void buildLedgerReport(const LedgerAccount &ledger, const LedgerPrintSetup &setup, LedgerReportJob &job,
                       Connection *conn)
{
    Connection &c = connOrMain(conn);
    const LedgerOptions options = loadLedgerOptions();
    const LedgerReportRows built = buildLedgerReportRows(ledger, options, setup.divisor, false, &c);

    Recordset &rs = job.rows;
    // Rows and request are both reset, so a job used before carries nothing over.
    rs = Recordset();
    rs.appendField(QStringLiteral("bdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("wtype"), ColumnKind::Text);
    rs.appendField(QStringLiteral("debit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("credit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("billno"), ColumnKind::Text);
    for (const LedgerReportRow &r : built.rows) {
        rs.addNew();
        // Values are set by index, which must follow the order of the appendField calls above. A
        // row without a valid date gets NULL instead of an invalid date.
        rs.setValue(0, r.bdate.isValid() ? QVariant(r.bdate) : QVariant());
        rs.setValue(1, r.wtype);
        rs.setValue(2, r.debit);
        rs.setValue(3, r.credit);
        rs.setValue(4, r.amt);
        rs.setValue(5, r.billno);
    }
    rs.moveFirst();

    ReportRequest &req = job.request;
    req = ReportRequest{};
    req.rs = &rs;
    // The rows belong to the job, so the report must not close them.
    req.closeRs = false;
    req.printerOrientation = -1;
    req.printerPaperSize = -1;
    PrnColOptions plain;
    addPrnCol(req.columns, QStringLiteral("Date"), QStringLiteral("bdate"), setup.dateWidth, plain);
    PrnColOptions particulars;
    particulars.extendbeyondlimit = 70;
    // A full bill among the rows lines up only in a fixed-pitch font, so that font is requested
    // just for such reports.
    particulars.repfontname = built.fixedPitch ? QStringLiteral("Courier New") : QString();
    addPrnCol(req.columns, QStringLiteral("Particulars"), QStringLiteral("wtype"), setup.particularsWidth,
              particulars);
    addPrnCol(req.columns, QStringLiteral("Billno"), QStringLiteral("billno"), setup.billNoWidth, plain);
    PrnColOptions money;
    money.totals = true;
    money.showZero = false;
    addPrnCol(req.columns, QStringLiteral("Debit"), QStringLiteral("debit"), setup.debitWidth, money);
    addPrnCol(req.columns, QStringLiteral("Credit"), QStringLiteral("credit"), setup.creditWidth, money);
    // The balance is filled into the rows in any case but gets a column only for this print type.
    // It is a running figure, so unlike debit and credit it asks for no totals.
    if (options.printType == 1) {
        PrnColOptions balance;
        balance.showdrcr = true;
        addPrnCol(req.columns, QStringLiteral("Balance"), QStringLiteral("amt"), setup.balanceWidth, balance);
    }

    req.headings[0] =
        settingText(QStringLiteral("sylmcaphead")) + QLatin1Char(' ') + setup.accountCaption.trimmed();
    req.headings[1] = QStringLiteral(" ( ") + setup.periodCaption + QStringLiteral(" )");
    if (setup.letterType) {
        // The letter's own first two heading lines go above the report's heading.
        QStringList top;
        // Blank lines are skipped here, so a letter with only its second line set has one line
        // above the heading.
        for (int i = 1; i <= 2; ++i) {
            const QString h = settingText(QStringLiteral("sylmhd%1").arg(i));
            if (!h.trimmed().isEmpty()) top << h;
        }
        if (!top.isEmpty()) req.additionalHeader = top;
        // Setting 3 goes to index 2 and setting 8 to index 7, so the caption and the period at
        // indexes 0 and 1 are kept.
        for (int i = 3; i <= 8; ++i)
            req.headings[i - 1] = settingText(QStringLiteral("sylmhd%1").arg(i));
        for (int i = 1; i <= 8; ++i)
            req.footers[i - 1] = settingText(QStringLiteral("sylmft%1").arg(i));
    } else {
        // The places are fixed: telephone at index 2, the four address lines at 3 to 6, the lock
        // caption at 7. A part that is switched off leaves its place empty and the others do not
        // move up.
        if (setup.showTelephone && !setup.telephone.trimmed().isEmpty())
            req.headings[2] = QStringLiteral("Phone No. - ") + setup.telephone;
        if (setup.showAddress) {
            const QStringList address = addressOf(ledger, c);
            for (int i = 0; i < address.size(); ++i)
                req.headings[3 + i] = address.at(i);
        }
        req.headings[7] = ledger.lockCaption();
    }
}

Outcome printLedgerReport(const LedgerAccount &ledger, const LedgerPrintSetup &setup)
{
    // The job is a local that lives until sendReport has returned, which keeps the rows behind the
    // request valid during the call.
    LedgerReportJob job;
    buildLedgerReport(ledger, setup, job);
    return sendReport(setup.outputKind, job.request);
}

// The report is taken by reference because its rows are used in place: the position is moved to
// the first row, and the request points at the caller's rows and leaves them open.
Outcome sendColumnReportToOutputs(int outputKind, ColumnReport &report)
{
    ReportRequest req;
    req.columns = report.columns;
    report.rows.moveFirst();
    req.rs = &report.rows;
    req.closeRs = false;
    req.headings = report.headings;
    req.footers = report.footers;
    req.pageNo = report.pageNo;
    req.printPageNo = report.groupIndex;
    req.showGt = report.grandTotal;
    return sendReport(outputKind, req);
}

void sendLinesToOutputs(bool preview, const QStringList &lines)
{
    std::unique_ptr<LineReport> out;
    if (preview)
        out = std::make_unique<PageWindow>();
    else
        out = std::make_unique<TextLinePrinter>();
    // These reports carry their own heading lines, not the firm's.
    out->setPrintHeader(false);
    // If the output does not start, for whatever reason, no line is sent and endReport is not
    // called.
    if (!out->startReport()) return;
    for (const QString &line : lines)
        out->printLine(line);
    out->endReport();
}

// The handlers outlive this call, so they capture show by value; a reference to the parameter
// could dangle by the time a report is printed.
void installLedgerReports(const OutcomeShower &show)
{
    // This sender reports no outcome, so it is registered directly, without show.
    setLineReportSender(sendLinesToOutputs);
    setLedgerDetailsMaker([](const LedgerDetailsRequest &request) { return makeLedgerDetails(request); });
    setLedgerPrinter([show](const LedgerAccount &ledger, const LedgerPrintSetup &setup) {
        show(printLedgerReport(ledger, setup));
    });
    setColumnReportSender(
        [show](int kind, ColumnReport &report) { show(sendColumnReportToOutputs(kind, report)); });
}

} // namespace drav
