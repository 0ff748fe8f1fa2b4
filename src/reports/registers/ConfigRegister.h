#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"
#include "reports/registers/RegisterCore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// ---- The column chooser: which columns a register of one transaction code prints ----

struct ChooserRow {
    QString name;   // a fixed column's name or a bill head's code
    QString mark;   // "*" when printed
    QString type;   // "N" numeric, "C" character
    QString length; // print width as typed
    bool billHead = false;

    bool marked() const { return mark == QLatin1String("*"); }
};

// The fifteen fixed columns in chooser order, and their "N"/"C" type.
const QStringList &configFixedColumns();
QString configFixedColumnType(int index);

// The chooser rows of a transaction code: the fixed columns, then the bill heads the code uses (in their
// position order), with the saved marks and widths laid over them (names compared trimmed, ignoring case;
// the last saved row of a name wins; saved rows of heads no longer used are ignored). The first use of a
// code stores the fixed columns unmarked with width 10.
QList<ChooserRow> loadChooserRows(TxCode tc, Connection *conn = nullptr);
// Replaces the code's saved choice by the named rows, in one transaction. Shared by every user and PC, so
// it needs the manager level: refused with managerOnlyText() without it.
[[nodiscard]] Outcome saveChooserRows(TxCode tc, const QList<ChooserRow> &rows, Connection *conn = nullptr);
// Drops the code's saved choice (under the same gate) and loads the defaults again: the rows, when done.
struct ChooserReset {
    Outcome outcome;
    QList<ChooserRow> rows;
};
[[nodiscard]] ChooserReset resetChooserRows(TxCode tc, Connection *conn = nullptr);
// The row of that name (trimmed, ignoring case), or -1.
int chooserRowOf(const QList<ChooserRow> &rows, const QString &name);

// ---- Taxable amount by the transaction code's sales-tax formula ----

struct BillHeadAmount {
    QString code;
    double amount = 0;
};

// The formula of the bill head "STAX" + tc, empty when there is none.
QString configTaxFormula(TxCode tc, Connection *conn = nullptr);
// The amount itself for a blank formula; else the formula over the amount ("XAMT") and the bill's heads,
// a head named twice counting with its largest amount.
double configTaxableAmount(const QString &formula, double amount, const QList<BillHeadAmount> &heads);

// ---- The register ----

struct ConfigRegisterWidths {
    int date = 11;
    int amount = 10;
    int billNo = 12;
    int party = 30;
    int partyBillNo = 10;
    int qty = 7;
    int taxCategory = 0;
    int taxAmount = 0;
    int saleAc = 10;
    int basic = 10;
};

struct ConfigRegisterOptions {
    TxCode tc = TxCode::Sale;
    QString caption;
    QDate from;
    QDate to;
    QString account;         // sale (purchase) account; empty for all
    bool taxWise = false;    // a taxable and a tax column per tax category
    QString grouping;        // "No Grouping", "Date", "Sale A/c"
    bool summary = false;    // totals only
    bool qtyDecimals = true; // decimals on the quantity column
    bool wrap = true;        // long values continue on further lines
    bool extraSpace = false; // a blank line after every row
    QString basicCaption = QStringLiteral("Basic Amount");
    QString netCaption = QStringLiteral("Net Amount");
    ConfigRegisterWidths widths;
    QList<ChooserRow> chooser;
};

// The rows of one run, held in memory: one per bill with its fields, its bill heads spread over numbered
// columns ("dpt" numeric heads, "st" other heads) and its taxable and tax amounts under numbered columns
// per tax category ("stax", "staxamt"), numbered in the order the run meets them, without limit.
struct ConfigRegisterRun {
    Recordset rows;
    QStringList numericHeads;  // "dpt" + (i + 1)
    QStringList textHeads;     // "st" + (i + 1)
    QStringList taxCategories; // "stax" / "staxamt" + (i + 1)
    QList<bool> taxAmountUsed; // a bill of the category had a tax amount above 0
};
ConfigRegisterRun buildConfigRegister(const ConfigRegisterOptions &options, Connection *conn = nullptr);

// The printed register: the run's rows ordered and grouped as chosen, the columns and the headings.
RegisterReport configRegisterReport(const ConfigRegisterOptions &options, Connection *conn = nullptr);

} // namespace drav
