#include "reports/documents/ReceiptPrints.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"
#include "core/numbering/TxCode.h"
#include "reports/documents/DocumentOutput.h"

#include <cmath>

namespace drav {

namespace {

// Every column of the two tables under "table_column", the names the layout's "[table.column]" references
// read, and the receipt line's own columns under their plain names.
QString receiptColumns()
{
    QStringList cols{QStringLiteral("accounts.*")};
    for (const char *name : {"client", "accounts"}) {
        const TableDef *t = SchemaRegistry::instance().table(QLatin1String(name));
        if (!t) continue;
        for (const ColumnDef &c : t->columns)
            if (isPlainIdentifier(c.name))
                cols << QStringLiteral("%1.%2 as %1_%2").arg(QLatin1String(name), c.name);
    }
    return cols.join(QStringLiteral(", "));
}

int wholeOf(const QVariant &v)
{
    return int(std::nearbyint(toNumber(v)));
}

} // namespace

Outcome printReceiptSet(const QString &receiptNo, const QString &tc, bool preview, const QString &vcode)
{
    const Recordset layout =
        openRecordset(QStringLiteral("select * from billsett where code = ?"), {QStringLiteral("RCP")});
    if (layout.isEmpty()) {
        return Outcome::refused(QStringLiteral("Please set the receipt in the utilities"));
    }
    const bool byNumber = !receiptNo.trimmed().isEmpty();
    // The first credit line in a fixed order, so that the same receipt always prints the same party.
    Recordset row = openRecordset(
        QStringLiteral(
            "select %1 from client inner join accounts on client.code = accounts.acode "
            "where accounts.%2 = ? and accounts.drcr = 'C' order by accounts.acode, accounts.refno")
            .arg(receiptColumns(), byNumber ? QStringLiteral("rectno") : QStringLiteral("vcode")),
        {byNumber ? receiptNo : vcode});
    if (row.isEmpty()) {
        return Outcome::refused(QStringLiteral("No such receipt exists"));
    }
    DynFunc functions;
    const bool cash = txCodeOf(tc) == TxCode::CashReceipt;
    functions.addVariable(QStringLiteral("CASHBANK"), cash ? QStringLiteral("Cash") : QStringLiteral("Bank"));
    functions.addVariable(QStringLiteral("CHQNO"),
                          cash ? QString() : getBillHeadVal(QStringLiteral("accounts.chqno"), &row));
    functions.addVariable(QStringLiteral("CHQDT"),
                          cash ? QString() : getBillHeadVal(QStringLiteral("accounts.chqdt"), &row));
    functions.addVariable(QStringLiteral("BANK"),
                          cash ? QString() : getBillHeadVal(QStringLiteral("accounts.bank"), &row));

    auto out = openDocument(preview, wholeOf(layout.value(QStringLiteral("pgtop"))),
                            wholeOf(layout.value(QStringLiteral("pgln"))));
    out->setLeftMargin(wholeOf(layout.value(QStringLiteral("pglft"))));
    if (!out->startReport()) return {};
    // Lines end in CR LF as the layout was always kept; a layout typed with bare line feeds splits the same.
    QString text = toText(layout.value(QStringLiteral("deschead")));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Each layout line is evaluated once here; the receipt's data it pulled in is printed as it stands.
    for (const QString &line : text.split(QLatin1Char('\n')))
        out->printLine(calcFormula(line, &row, functions), LineOptions{.literal = true});
    out->endReport();
    Outcome printed{.done = true};
    printed.notices = functions.takeNotices();
    return printed;
}

} // namespace drav
