#include "reports/ledger/LedgerReportRows.h"

#include "reports/ledger/LedgerBillDetails.h"

#include "core/AppState.h"

namespace drav {

namespace {

const QString kBreak = QStringLiteral("\r\n");

} // namespace

LedgerReportRows buildLedgerReportRows(const LedgerAccount &ledger, const LedgerOptions &options, int divisor,
                                       bool withGroup, Connection *conn)
{
    LedgerReportRows out;
    const LedgerFigures fig = ledgerFigures(ledger, divisor);
    const QString grp =
        withGroup ? QLatin1Char('(') + ledger.acode.trimmed() + QLatin1Char(')') + ledger.name.trimmed()
                  : QString();
    const BillDetailFormats formats = readBillDetailFormats();
    QList<BillDetailEntry> dated;
    for (const LedgerEntry &e : ledger.entries)
        if (e.hasShownDate()) dated << BillDetailEntry{e.tc, e.billNo, e.cacode, e.narr};
    const LedgerBillFacts facts = LedgerBillFacts::read(dated, options, connOrMain(conn));

    LedgerReportRow opening;
    opening.sno = 1;
    opening.grp = grp;
    opening.wtype = QStringLiteral("Opening Balance ");
    opening.amt = fig.opening;
    if (options.printType == 2) {
        if (fig.opening > 0)
            opening.debit = fig.opening;
        else
            opening.credit = -fig.opening;
    }
    out.rows << opening;

    int sno = 2;
    for (int i = 0; i < ledger.entries.size(); ++i) {
        const LedgerEntry &e = ledger.entries.at(i);
        const double debit = fig.debits.at(i);
        const double credit = fig.credits.at(i);
        LedgerReportRow row;
        row.grp = grp;
        if (e.hasShownDate()) {
            row.bdate = e.vdate.toDateTime();
            if (options.counterAccount) row.wtype = e.particulars.trimmed() + kBreak;
            if (options.chequeDetails && !e.chequeText.trimmed().isEmpty())
                row.wtype += e.chequeText.trimmed() + kBreak;
            row.billno = e.billNoShown.trimmed();
            const BillDetailText details =
                billDetailText({e.tc, e.billNo, e.cacode, e.narr}, options, formats, facts);
            row.wtype += details.text;
            if (details.fullBill) out.fixedPitch = true;
            row.wtype += kBreak;
            row.amt = fig.balances.at(i);
        } else {
            if (!(debit > 0 || credit > 0)) continue;
            if (options.counterAccount) row.wtype = e.particulars.trimmed() + kBreak;
            if (options.narration) row.wtype += e.narr.trimmed() + kBreak;
        }
        if (debit > 0)
            row.debit = debit;
        else if (credit > 0)
            row.credit = credit;
        row.sno = sno++;
        out.rows << row;
    }

    LedgerReportRow closing;
    closing.sno = sno;
    closing.grp = grp;
    closing.wtype = QStringLiteral("Closing Balance ");
    if (options.printType == 2)
        closing.wtype += QLatin1Char('(') + balanceText(fig.closing).trimmed() + QLatin1Char(')');
    closing.amt = fig.closing;
    out.rows << closing;
    return out;
}

} // namespace drav
