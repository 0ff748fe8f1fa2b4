#pragma once

#include "billing/grid/BillGridColumn.h"
#include "billing/grid/BillLines.h"
#include "billing/grid/BillTotals.h"

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <optional>

namespace drav {

class Connection;
class GridModel;

// An expiry as the bill's lines show it: "MMM/yyyy" with month-and-year expiry, else "dd/MMM/yyyy".
QString billExpiryText(const QDate &expiry, bool monthYearExpiry);
// A rate as the bill's lines show it: an amount with two decimals ("1,234.50").
QString billRateText(double rate);

// What the bill's header tells the lines; the form keeps it current.
struct BillHeaderFacts {
    TxCode tc = TxCode::Sale;
    QString billNo;
    QDate billDate;
    QString partyCode;
    QString panelCode;
};

// The bill's item lines over a grid model: columns found by field name (ignoring case), the line
// arithmetic, the totals and net, and the columns' When and Valid hooks called by name through an
// allow-list. Independent of any widget: the form puts the model under its grid. The model's heading line
// holds the captions; line 1 is the model's first row.
class BillGridEngine : public BillLines {
public:
    BillGridEngine(GridModel &model, BillGridColumns columns, CellHookTable hooks = {});

    // BillLines
    TxCode tc() const override { return m_header.tc; }
    QString billNo() const override { return m_header.billNo; }
    QDate billDate() const override { return m_header.billDate; }
    QString partyCode() const override { return m_header.partyCode; }
    QString panelCode() const override { return m_header.panelCode; }
    bool hasColumn(const QString &key) const override { return columnOf(key) >= 0; }
    int rowCount() const override;
    int currentRow() const override { return m_currentRow; }
    QString text(int row, const QString &key) const override;
    void setText(int row, const QString &key, const QString &value) override;
    int insertRowAfter(int row) override;
    void removeRow(int row) override;
    void recalcRow(int row) override;
    // Items chosen together in a multiple-choice list wait here; the items tab's Add enters them one a row.
    QStringList *pendingPicks() override { return &m_pendingPicks; }
    bool itemListsShowBalance() const override { return m_balanceInLists; }
    void setItemListsShowBalance(bool on) { m_balanceInLists = on; }

    void setHeader(const BillHeaderFacts &header) { m_header = header; }
    BillHeaderFacts &header() { return m_header; }
    void setCurrentRow(int row) { m_currentRow = row; }

    const BillGridColumns &columns() const { return m_columns; }
    // The model column of the field, -1 when the grid has none.
    int columnOf(const QString &key) const;
    GridModel &model() { return m_model; }

    // Captions in the heading line and one empty line; the columns stay and no picked item waits.
    void resetGrid();
    // Fills the lines from the saved bill's item rows, in their order, each recomputed, and one empty line
    // after them. Expiry shows "MMM/yyyy" when monthYearExpiry, else "dd/MMM/yyyy" (nothing for no expiry);
    // the rate shows as an amount ("1,234.50"). Answers the number of item rows.
    int loadLines(const QString &billNo, TxCode tc, bool monthYearExpiry, Connection *conn = nullptr);

    // The line sums, the sales tax, the heads and the net, after any change of the lines.
    void setRoundItemsTotal(bool on) { m_roundItemsTotal = on; }
    bool roundItemsTotal() const { return m_roundItemsTotal; }
    GridTotals gridTotals() const { return m_gridTotals; }
    BillTotals &totals() { return m_totals; }
    const BillTotals &totals() const { return m_totals; }
    BillTotals::NetResult recalcTotals();

    // Runs a cell's When or Valid hook by its stored name. A blank name accepts; a name that is not in the
    // hook table is reported once (per engine, in the call's outcome) and accepts without running anything.
    CellAnswer runHook(const QString &name, CellCall &call);
    // The When or Valid hook of the call's column (`call.key`, a field name in any case); a column the grid
    // does not have accepts.
    CellAnswer runWhen(CellCall &call);
    CellAnswer runValid(CellCall &call);
    const QSet<QString> &unknownHooks() const { return m_unknownHooks; }

    // A rate moved over the one the program gave the line (typed, or derived from a typed packing): the given
    // rate is kept, with the line as it moves, until the program gives the line a rate again (a check that
    // writes the rate cell forgets it; the form's cell checks note it again unless the cell was the item's or
    // the batch's), so that the save can judge the price by the rate right (loaded lines carry their saved
    // rate as given).
    void noteRateTyped(int row, double given) { noteTyped(QStringLiteral("rate"), row, given); }
    // The given rate of each line whose rate was typed over it, by line (the first line being 1).
    QHash<int, double> ratesTypedOver() const { return typedOver(QStringLiteral("rate")); }
    // The same of the line's Tax %, which the rate right covers as it covers the rate.
    void noteTaxTyped(int row, double given) { noteTyped(QStringLiteral("taxp"), row, given); }
    QHash<int, double> taxesTypedOver() const { return typedOver(QStringLiteral("taxp")); }

private:
    struct TypedValue {
        QPersistentModelIndex cell;
        double given = 0;
    };
    void noteTyped(const QString &key, int row, double given);
    QHash<int, double> typedOver(const QString &key) const;

    CellAnswer runColumnHook(CellCall &call, bool valid);

    GridModel &m_model;
    BillGridColumns m_columns;
    CellHookTable m_hooks;
    BillHeaderFacts m_header;
    BillTotals m_totals;
    GridTotals m_gridTotals;
    QSet<QString> m_unknownHooks;
    QStringList m_pendingPicks;
    QList<TypedValue> m_typed; // the typed-over cells of the rate and the Tax %, each with its given value
    bool m_balanceInLists = false;
    int m_currentRow = 1;
    bool m_roundItemsTotal = false;
};

} // namespace drav
