/*
 * Reads the cancelled bills of one kind for a period and sends them, with headings and a total, to
 * a report output. Running and printing are separate steps: runCancelReport returns the rows
 * together with the options that selected them, and printCancelReport takes its title from those
 * stored options, not from whatever the user has chosen since. The two switch helpers turn the
 * kind into its transaction codes for the query and its wording for the title.
 */
#include "reports/registers/BillCancelReport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "reports/engine/ReportRequest.h"

namespace drav {

namespace {

// The size of this list sets how many placeholders the query gets, so a kind may map to any number
// of codes but not to none: an empty list would leave an empty IN ().
QStringList codesOf(CancelReportKind kind)
{
    switch (kind) {
    case CancelReportKind::Sale:
        return {QStringLiteral("SA")};
    case CancelReportKind::SaleReturn:
        return {QStringLiteral("ST"), QStringLiteral("SR")};
    case CancelReportKind::Purchase:
        return {QStringLiteral("PU")};
    case CancelReportKind::PurchaseReturn:
        break;
    }
    return {QStringLiteral("PR")};
}

QString nameOf(CancelReportKind kind)
{
    switch (kind) {
    case CancelReportKind::Sale:
        return QStringLiteral("Sale");
    case CancelReportKind::SaleReturn:
        return QStringLiteral("Sale Return");
    case CancelReportKind::Purchase:
        return QStringLiteral("Purchase");
    case CancelReportKind::PurchaseReturn:
        break;
    }
    return QStringLiteral("Purchase Return");
}

} // namespace

CancelReportRun runCancelReport(const CancelReportOptions &options, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    const Dialect &d = conn.dialect();
    const QString dateCol = options.basis == CancelReportBasis::CancellationDate
                                ? QStringLiteral("canceldate")
                                : d.quoteIdent(QStringLiteral("date"));
    // Values are bound by position, so the codes go in first, then the start and the end of the
    // period, as the placeholders stand in the statement.
    const QStringList codes = codesOf(options.kind);
    QVariantList params;
    for (const QString &c : codes)
        params << c;
    // The period is half-open: everything of the last day is in.
    params << QDateTime(options.from, QTime(0, 0)) << QDateTime(options.to.addDays(1), QTime(0, 0));
    // For a sale return %2 becomes "?,?", one mark per code. %3 is the date the period tests,
    // while %1 is the billing date, which is selected and sorted on whichever basis was chosen. A
    // bill without a cancel date fails both comparisons when the basis is the cancellation date.
    const QString sql =
        QStringLiteral(
            "SELECT billno AS BillNo, %1 AS \"Date\", partyname, orgramt AS Orgramt, canceldate AS "
            "CancelDate, canceluser AS CancelUser, reason AS Reason FROM bill WHERE cancelbill = 1 AND "
            "tc IN (%2) AND %3 >= ? AND %3 < ? ORDER BY %1, billno")
            .arg(d.quoteIdent(QStringLiteral("date")),
                 QStringList(codes.size(), QStringLiteral("?")).join(u','), dateCol);
    return {options, Recordset::fromQuery(conn, sql, params)};
}

std::array<QString, 3> cancelReportHeadings(const CancelReportOptions &options)
{
    const auto day = [](const QDate &d) { return d.toString(QStringLiteral("dd/MMM/yyyy")); };
    return {nameOf(options.kind) + QStringLiteral(" Bill Cancel Report"),
            QStringLiteral("Based on ") + (options.basis == CancelReportBasis::BillingDate
                                               ? QStringLiteral("Billing Date")
                                               : QStringLiteral("Cancellation Date")),
            QStringLiteral("Date From ") + day(options.from) + QStringLiteral(" To ") + day(options.to)};
}

Outcome printCancelReport(int outputKind, CancelReportRun &run, const CancelReportWidths &widths)
{
    if (run.rows.isEmpty()) return Outcome::refused(QStringLiteral("No Data found"));
    struct Col {
        const char *caption;
        const char *field;
        bool totals;
    };
    // The position of an entry here is also its position in CancelReportWidths, since the loop
    // below reads both with the same index; reorder them together.
    static const Col cols[7] = {{"Bill No.", "BillNo", false},        {"Date", "Date", false},
                                {"Patient", "Partyname", false},      {"Original Amt", "OrgrAmt", true},
                                {"Cancel Date", "CancelDate", false}, {"Cancel User", "CancelUser", false},
                                {"Reason", "Reason", false}};
    ReportRequest req;
    for (int i = 0; i < 7; ++i) {
        PrnColOptions o;
        o.totals = cols[i].totals;
        addPrnCol(req.columns, QString::fromLatin1(cols[i].caption), QString::fromLatin1(cols[i].field),
                  widths[i], o);
    }
    const std::array<QString, 3> heads = cancelReportHeadings(run.options);
    for (int i = 0; i < 3; ++i)
        req.headings[i] = heads[i];
    // An earlier print may have left the cursor elsewhere, so it goes back to the first row each
    // time.
    run.rows.moveFirst();
    // The request only points at the caller's rows, so the run has to stay alive until sendReport
    // returns.
    req.rs = &run.rows;
    req.closeRs = false;
    req.showGt = true;
    return sendReport(outputKind, req);
}

} // namespace drav
