#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace drav {

// One item of a group on the panel rate grid. Rates are the texts the grid shows.
struct PanelRateRow {
    QString code;
    QString name;
    QString rate;        // the item's own rate; empty when 0
    QString panelRate;   // the panel's rate; empty when 0, as typed after an edit, "-1" when filled
    bool marked = false; // entered, filled or imported since the grid was shown
};

// A stored rate as the grid shows it: two decimals with grouping, empty for 0.
QString panelRateText(double rate);

// The items of the group in code order with their own rate and the panel's (the greatest of the panel's
// rows for the item). An empty panel reads the rates stored under an empty panel code.
QList<PanelRateRow> loadPanelRates(const QString &group, const QString &panel);

// Takes the stored rates of `fromPanel` for the items of the group into the rows, matched by item code: a
// non-zero rate replaces the Panel Rate, no rate leaves the cell as it was. Every row whose Panel Rate is
// then not blank is marked.
void importPanelRates(QList<PanelRateRow> &rows, const QString &group, const QString &fromPanel);

// Puts "-1" into the Panel Rate of every row (or, with `unmodifiedOnly`, of the unmarked rows whose rate is
// 0 or empty) and marks them. Returns the rows filled.
int fillMinusOne(QList<PanelRateRow> &rows, bool unmodifiedOnly);

// The rate a Panel Rate text stands for: empty is 0, "1,250.00" is 1250; nothing for text that is no
// number.
std::optional<double> panelRateValue(const QString &text);

// Writes the marked rows under the panel: one row per panel and item, updated when it is there. Every
// marked rate is checked before anything is written (a text that is no number is refused, naming the item),
// and the rows are written in one transaction, so a failure leaves the stored rates as they were. Needs the
// menu right of "mnupanelitemrate". Returns the rows written.
int savePanelRates(const QString &panel, const QList<PanelRateRow> &rows);

} // namespace drav
