#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace drav {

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
