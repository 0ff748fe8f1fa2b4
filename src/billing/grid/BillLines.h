#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace drav {

// A value of the item master that a line's cell carried there with the clerk's Yes (or by the setting that
// updates the master without asking): kept with the bill and written by its save, inside the save's
// transaction, so that a bill not saved leaves the master as it was.
struct ItemMasterWrite {
    QString icode;
    QString column; // an item column: rate, taxp, rpack or packing
    double value = 0;
};

// What a cell check sees of the bill being keyed: the bill's head values and the grid's cells by column key
// (keys compare ignoring case). The bill grid engine implements it over the form's grid; checks and pickers
// work through it only, so they can be tested over a plain table of rows.
class BillLines {
public:
    virtual ~BillLines() = default;

    virtual TxCode tc() const = 0;
    virtual QString billNo() const = 0;
    virtual QDate billDate() const = 0;
    virtual QString partyCode() const = 0;           // the bill's party ledger, empty for a cash bill
    virtual QString panelCode() const { return {}; } // the panel (payer) of the bill, empty when none

    virtual bool hasColumn(const QString &key) const = 0;
    virtual int rowCount() const = 0; // data rows, the caption row not counted; row 1 is the first line
    virtual int currentRow() const = 0;
    virtual QString text(int row, const QString &key) const = 0;
    virtual void setText(int row, const QString &key, const QString &value) = 0;

    // Inserts an empty line after `row` and answers its number (several batches chosen at once).
    virtual int insertRowAfter(int row) = 0;
    virtual void removeRow(int row) = 0;
    // Line arithmetic of the row, then the bill's totals and net.
    virtual void recalcRow(int row) = 0;
    // Items picked in a multiple-choice list and not yet entered; the Add button enters them one a row.
    // Null: the bill keeps none, and only the first pick of a list is entered.
    virtual QStringList *pendingPicks() { return nullptr; }
    // Whether the form's item lists may show each item's stock balance (setting syshwblsl decides, at each
    // list): the sale form's do, its credit twin's never.
    virtual bool itemListsShowBalance() const { return false; }

    // The item master's values the lines' cells asked for, in the order first asked; a value kept again for
    // the same item and column replaces the earlier one, and one forgotten (the clerk's No to a later
    // question of the same cell) is not written.
    const QList<ItemMasterWrite> &masterWrites() const { return m_masterWrites; }
    void keepMasterWrite(const ItemMasterWrite &w)
    {
        for (ItemMasterWrite &kept : m_masterWrites)
            if (sameMasterCell(kept, w.icode, w.column)) {
                kept.value = w.value;
                return;
            }
        m_masterWrites.append(w);
    }
    void forgetMasterWrite(const QString &icode, const QString &column)
    {
        m_masterWrites.removeIf([&](const ItemMasterWrite &w) { return sameMasterCell(w, icode, column); });
    }
    void forgetMasterWrites() { m_masterWrites.clear(); }

private:
    static bool sameMasterCell(const ItemMasterWrite &w, const QString &icode, const QString &column)
    {
        return w.icode.trimmed().compare(icode.trimmed(), Qt::CaseInsensitive) == 0 &&
               w.column.compare(column, Qt::CaseInsensitive) == 0;
    }
    QList<ItemMasterWrite> m_masterWrites;
};

// One call of a cell hook: the bill, the cell, and the editor's text (a Valid hook may replace it). A hook
// leaves its messages in `outcome` for the form to show; one that needs a yes or no sets the outcome's
// question and refuses, having changed nothing the call that answers would not change the same way, and is
// run again from the same text with the answer in `answers`.
struct CellCall {
    BillLines &bill;
    int row = 0;
    QString key; // column key of the cell
    QString editorText;
    Answers answers;
    Outcome outcome;
};

enum class CellAnswer { Accept, Refuse };
using CellHook = std::function<CellAnswer(CellCall &)>;

// The allow-list of a grid's When and Valid hooks, keyed by the hook name in lower case (column records name
// their hooks in any case). A name that is not in the table is reported once and not run.
using CellHookTable = QHash<QString, CellHook>;

} // namespace drav
