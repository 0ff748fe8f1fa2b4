/*
 * Loads a panel's rates for the items of a group into grid rows, changes those rows in memory by
 * import or by filling in -1, and writes them to panelitemrate. The `marked` flag ties the steps
 * together: importing and filling set it, and savePanelRates writes just the rows that carry it.
 * Nothing reaches the database before that save. Cell texts are made by panelRateText and read by
 * panelRateValue, for which a blank cell and 0 are the same rate.
 */
#include "hospital/panels/PanelItemRates.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/rights/Rights.h"

#include <QHash>

namespace drav {

namespace {

// Keys are trimmed to match the trimmed codes importPanelRates looks up. MAX folds several rows of
// one item into the greatest rate, the same choice loadPanelRates makes.
QHash<QString, double> storedRates(const QString &group, const QString &panel)
{
    Recordset r = openRecordset(
        QStringLiteral("SELECT item.code AS code, (SELECT MAX(p.rate) FROM panelitemrate p WHERE "
                       "p.icode = item.code AND p.panel = ?) AS panelrate FROM item WHERE item.grp = ?"),
        {panel.trimmed(), group.trimmed()}, {.hints = {{QStringLiteral("panelrate"), ColumnKind::Number}}});
    QHash<QString, double> out;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        out.insert(r.text(QStringLiteral("code")).trimmed(), toNumber(r.value(QStringLiteral("panelrate"))));
    return out;
}

} // namespace

QString panelRateText(double rate)
{
    return rate == 0 ? QString() : fmtAmount(rate);
}

QList<PanelRateRow> loadPanelRates(const QString &group, const QString &panel)
{
    Recordset rs = openRecordset(
        QStringLiteral("SELECT item.code AS code, item.name AS name, item.rate AS rate, (SELECT MAX(p.rate) "
                       "FROM panelitemrate p WHERE p.icode = item.code AND p.panel = ?) AS panelrate FROM "
                       "item WHERE item.grp = ? ORDER BY item.code"),
        {panel.trimmed(), group.trimmed()}, {.hints = {{QStringLiteral("panelrate"), ColumnKind::Number}}});
    QList<PanelRateRow> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        PanelRateRow row;
        row.code = toText(rs.value(QStringLiteral("code"))).trimmed();
        row.name = toText(rs.value(QStringLiteral("name")));
        row.rate = panelRateText(toNumber(rs.value(QStringLiteral("rate"))));
        row.panelRate = panelRateText(toNumber(rs.value(QStringLiteral("panelrate"))));
        out.append(row);
    }
    return out;
}

void importPanelRates(QList<PanelRateRow> &rows, const QString &group, const QString &fromPanel)
{
    const QHash<QString, double> rates = storedRates(group, fromPanel);
    for (PanelRateRow &row : rows) {
        // value() gives 0 for a code that is not in the map, so an item without a stored rate and
        // one stored as 0 both leave the cell alone.
        const double r = rates.value(row.code.trimmed());
        if (r != 0) row.panelRate = panelRateText(r);
        // The test is on the cell and not on the imported rate, so a row that already showed a
        // rate is marked too and goes into the next save.
        if (!row.panelRate.trimmed().isEmpty()) row.marked = true;
    }
}

int fillMinusOne(QList<PanelRateRow> &rows, bool unmodifiedOnly)
{
    int filled = 0;
    for (PanelRateRow &row : rows) {
        if (unmodifiedOnly) {
            // An unreadable text is skipped like a non-zero rate, so typed input is kept. Among
            // unmarked rows "" and "0.00" are filled, while "250" is not.
            const std::optional<double> v = panelRateValue(row.panelRate);
            if (row.marked || !v || *v != 0) continue;
        }
        row.panelRate = QStringLiteral("-1");
        row.marked = true;
        ++filled;
    }
    return filled;
}

std::optional<double> panelRateValue(const QString &text)
{
    // Blank is a valid 0 and not an error, so a marked row whose cell was cleared is saved with
    // rate 0.
    if (text.trimmed().isEmpty()) return 0.0;
    const Result<double> r = parseAmount(text.trimmed());
    if (!r) return std::nullopt;
    return *r;
}

int savePanelRates(const QString &panel, const QList<PanelRateRow> &rows)
{
    Connection &conn = mainConn();
    // The right is checked before the rows are looked at, so a user without it is refused even
    // when nothing is marked.
    if (!mayUseMenuItem(conn, app().userName, app().userLevel, QStringLiteral("mnupanelitemrate")))
        throw AppError(ErrGeneral, menuRightRefusal());
    const QString code = panel.trimmed();
    QList<std::pair<QString, double>> writes;
    for (const PanelRateRow &row : rows) {
        if (!row.marked) continue;
        const std::optional<double> value = panelRateValue(row.panelRate);
        if (!value)
            throw AppError(ErrGeneral, QStringLiteral("Please enter a number as the Panel Rate of item ") +
                                           row.code.trimmed());
        writes.append({row.code.trimmed(), *value});
    }
    Transaction tx(conn);
    for (const auto &[icode, value] : writes) {
        // One condition serves the count and the update, so both speak of the same row. The count
        // runs on the transaction's connection and sees what this loop has written: an item listed
        // twice is inserted, then updated, and its later rate stays.
        const SqlPart where{QStringLiteral("panel = ? AND icode = ?"), {code, icode}};
        const bool absent =
            openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM panelitemrate WHERE ") + where.sql,
                          where.params, {.conn = &conn})
                .number(QStringLiteral("n")) == 0;
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("panel"), code);
        addUpdCol(cols, QStringLiteral("icode"), icode);
        addUpdCol(cols, QStringLiteral("rate"), value);
        writeTableRow(QStringLiteral("panelitemrate"), absent ? WriteMode::Insert : WriteMode::Update, cols,
                      absent ? SqlPart{} : where, &conn);
    }
    tx.commit();
    // Counts the marked rows, those saved as 0 included.
    return int(writes.size());
}

} // namespace drav
