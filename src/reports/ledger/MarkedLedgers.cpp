#include "reports/ledger/MarkedLedgers.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "reports/ledger/LedgerReportRows.h"

namespace drav {

ColumnReport makeLedgerDetails(const LedgerDetailsRequest &r, Connection *conn)
{
    Connection &c = connOrMain(conn);
    ColumnReport rep;
    Recordset &rs = rep.rows;
    const char *fields[] = {"grp", "sno", "bdate", "wtype", "billno", "debit", "credit", "amt"};
    const ColumnKind kinds[] = {ColumnKind::Text, ColumnKind::Number, ColumnKind::Date,   ColumnKind::Text,
                                ColumnKind::Text, ColumnKind::Amount, ColumnKind::Amount, ColumnKind::Amount};
    for (int i = 0; i < 8; ++i)
        rs.appendField(QString::fromLatin1(fields[i]), kinds[i]);

    if (!r.codes.isEmpty()) {
        QStringList marks;
        QVariantList codes;
        for (const QString &code : r.codes) {
            marks << QStringLiteral("?");
            codes << rtrim(code);
        }
        // Code order as the database sorts it; codes that are no ledger drop out here.
        const Recordset ledgers = Recordset::fromQuery(
            c,
            QStringLiteral("select code from client where code in (%1) order by code").arg(marks.join(',')),
            codes);
        LedgerOptions options = loadLedgerOptions();
        options.printType = 1; // with the running balance
        for (int i = 0; i < ledgers.recordCount(); ++i) {
            LedgerQuery q;
            q.acode = toText(ledgers.valueAt(i, 0)).trimmed();
            q.from = r.from;
            q.to = r.to;
            q.showMultiple = r.showMultiple;
            if (r.marks == MarkChoice::Marked)
                q.filter << FilterTerm{QStringLiteral("active"), QStringLiteral("="), {QStringLiteral("N")}};
            else if (r.marks == MarkChoice::Unmarked)
                q.filter << FilterTerm{
                    QStringLiteral("active"), QStringLiteral("<> OR NULL"), {QStringLiteral("N")}};
            const LedgerAccount ledger = loadLedger(q, &c);
            for (const LedgerReportRow &row : buildLedgerReportRows(ledger, options, 1, true, &c).rows) {
                rs.addNew();
                rs.setValue(0, row.grp);
                rs.setValue(1, row.sno);
                rs.setValue(2, row.bdate.isValid() ? QVariant(row.bdate) : QVariant());
                rs.setValue(3, row.wtype);
                rs.setValue(4, row.billno);
                rs.setValue(5, row.debit);
                rs.setValue(6, row.credit);
                rs.setValue(7, row.amt);
            }
        }
    }

    PrnColOptions plain;
    plain.grpfl = QStringLiteral("grp");
    if (r.partyPageBreak) {
        plain.newpage = true;
        plain.addhead = QStringLiteral("grp");
    }
    PrnColOptions quiet = plain;
    quiet.showZero = false;
    PrnColOptions total = quiet;
    total.totals = true;
    PrnColOptions balance = plain;
    balance.showdrcr = true;
    const char *captions[] = {"Date", "Particulars", "Billno", "Debit", "Credit", "Balance"};
    const char *columns[] = {"bdate", "wtype", "billno", "debit", "credit", "amt"};
    const PrnColOptions *looks[] = {&plain, &plain, &quiet, &total, &total, &balance};
    for (int i = 0; i < 6; ++i)
        if (r.widths[i] > 0)
            addPrnCol(rep.columns, QString::fromLatin1(captions[i]), QString::fromLatin1(columns[i]),
                      r.widths[i], *looks[i]);
    rep.headings[0] =
        r.partyPageBreak ? QStringLiteral("Ledger Account of ") : QStringLiteral("Ledger Details ");
    rep.headings[1] = QStringLiteral("From :: ") + fmtDate(r.from, QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral("  To ::  ") + fmtDate(r.to, QStringLiteral("dd/MM/yyyy"));
    rep.pageNo = r.firstPage;
    rep.groupIndex = r.index;
    rep.grandTotal = false;
    rs.moveFirst();
    return rep;
}

} // namespace drav
