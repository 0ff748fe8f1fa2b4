/*
 * Turns a ledger analysis into a printable column report, and passes ledger detail requests on to
 * a maker installed at run time. The two paths share no state: the listing is built wholly from
 * its arguments, while the details depend on one process-wide slot that must be filled before the
 * first request.
 */
#include "accounts/books/AnalysisReports.h"

#include "core/AppError.h"
#include "core/wiring/Doors.h"

#include <utility>

namespace drav {

namespace {

LedgerDetailsMaker &makerSlot()
{
    // Built on the first call, so code running during static initialisation of another source file
    // can already use it.
    static LedgerDetailsMaker maker;
    return maker;
}

} // namespace

ColumnReport balanceListReport(const LedgerAnalysis &analysis, const BalanceListWidths &widths)
{
    ColumnReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("CODE"), ColumnKind::Text);
    rs.appendField(QStringLiteral("NAME"), ColumnKind::Text);
    rs.appendField(QStringLiteral("opbal"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("debit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("credit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("clbal"), ColumnKind::Amount);
    for (const LedgerBalanceRow &r : analysis.rows) {
        rs.addNew();
        // Positions follow the order of the appendField calls above; the print columns below find
        // their fields by name instead.
        rs.setValue(0, r.code);
        rs.setValue(1, r.name);
        rs.setValue(2, r.opening);
        rs.setValue(3, r.debit);
        rs.setValue(4, r.credit);
        rs.setValue(5, r.closing);
    }
    PrnColOptions plain;
    PrnColOptions total;
    total.totals = true;
    // Copied after totals is set, so balance columns are totalled too.
    PrnColOptions balance = total;
    balance.showdrcr = true;
    const auto add = [&rep](const char *caption, const char *field, int width, const PrnColOptions &o) {
        if (width > 0)
            addPrnCol(rep.columns, QString::fromLatin1(caption), QString::fromLatin1(field), width, o);
    };
    add("CODE", "CODE", 10, plain);
    add("NAME", "NAME", widths.name, plain);
    add("OPENING BAL", "opbal", widths.opening, balance);
    add("DEBIT", "debit", widths.debit, total);
    add("CREDIT", "credit", widths.credit, total);
    add("CLOSING BAL", "clbal", widths.closing, balance);
    rep.headings[0] = QStringLiteral("LEDGER ANALYSIS");
    rep.headings[1] = analysisDateTitle(analysis.query);
    rep.headings[2] = analysisLedgerTitle(analysis.query);
    rep.headings[3] = analysisFilterTitle(analysis.query);
    // Adding rows leaves the cursor on the last one.
    rs.moveFirst();
    return rep;
}

LedgerDetailsMaker setLedgerDetailsMaker(LedgerDetailsMaker maker)
{
    // Hands back the previous maker, so a caller can restore it; an empty one uninstalls.
    return std::exchange(makerSlot(), std::move(maker));
}

// The lambda looks at the slot when called, so a maker installed after this declaration still
// counts.
[[maybe_unused]] const bool kLedgerDetailsMakerDoor =
    declareDoor("LedgerDetailsMaker", [] { return bool(makerSlot()); });

ColumnReport ledgerDetailsReport(const LedgerDetailsRequest &request)
{
    if (!makerSlot()) throw AppError(ErrGeneral, QStringLiteral("The ledger details cannot be printed here"));
    return makerSlot()(request);
}

} // namespace drav
