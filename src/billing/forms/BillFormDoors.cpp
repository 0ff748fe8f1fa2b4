// Doors the sale and indoor-patient bill forms share: the ledger view, the settings hub and the import of a
// cancelled bill's lines.
#include "billing/forms/BillFormDoors.h"

#include "billing/forms/CancelledBillSelectForm.h"
#include "billing/grid/BillGridEngine.h"
#include "billing/salebill/SaleBillModel.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/KeyMacros.h"
#include "core/wiring/Doors.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/picklist/Lookup.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace drav {

namespace {

LedgerViewOpener &ledgerViewOpener()
{
    static LedgerViewOpener opener;
    return opener;
}

} // namespace

void setLedgerViewOpener(LedgerViewOpener opener)
{
    ledgerViewOpener() = std::move(opener);
}

[[maybe_unused]] const bool kLedgerViewOpenerDoor =
    declareDoor("LedgerViewOpener", [] { return bool(ledgerViewOpener()); });
// The bill settings hub, a window of another area opened by name.
[[maybe_unused]] const bool kBillFormWindowDoors = declareNamedFormDoor("frmbillsset");

void openLedgerView(const LedgerViewRequest &r)
{
    if (const LedgerViewOpener &opener = ledgerViewOpener()) {
        opener(r);
        return;
    }
    // Only while the opener above is unset (a test without the start routine): no window is installed under
    // this name, so the form door hands the stand-in to the prompt service's script. The door the wiring
    // lists is "LedgerViewOpener".
    openNamedForm(QStringLiteral("ledger"), {{"ACCNO", r.accountCode},
                                             {"CAP", r.caption()},
                                             {"fdate", fmtDate(r.from, QStringLiteral("dd/MMM/yyyy"))},
                                             {"tdate", fmtDate(r.to, QStringLiteral("dd/MMM/yyyy"))},
                                             {"CLIENTTAB", r.clientTable},
                                             {"showmultent", r.showMultipleEntries}});
}

void openBillSettingsHub()
{
    QObject hub;
    hub.setObjectName(QStringLiteral("frmbillsset"));
    showModal(&hub);
}

int importCancelledBillLines(QWidget *parent, BillGridEngine &engine, const CancelledImportOptions &options)
{
    CancelledBillSelectForm picker(parent);
    showModal(&picker);
    const QList<BillItemRow> lines = picker.coll;
    for (const BillItemRow &l : lines) {
        // The grid's empty last line takes the imported line; a new empty line follows it. A last line that
        // holds an item is kept: the imported line goes after it.
        int row = engine.rowCount();
        if (row < 1 || !engine.text(row, QStringLiteral("icode")).trimmed().isEmpty())
            row = engine.insertRowAfter(row);
        engine.setText(row, QStringLiteral("codefld1"), l.batchNo);
        engine.setText(row, QStringLiteral("desc"), l.desc);
        engine.setText(row, QStringLiteral("icode"), l.icode);
        engine.setText(row, QStringLiteral("rate"), plainNumber(l.rate));
        if (options.withRatePerPack) engine.setText(row, QStringLiteral("rpack"), plainNumber(l.rpack));
        if (options.withPacking) engine.setText(row, QStringLiteral("packing"), plainNumber(l.packing));
        engine.setText(row, QStringLiteral("expdt"),
                       l.expiryDate.isValid() ? billExpiryText(l.expiryDate.date(), options.monthYearExpiry)
                                              : QString());
        engine.setText(row, QStringLiteral("discp"), plainNumber(l.discPercent));
        engine.setText(row, QStringLiteral("taxp"), plainNumber(l.taxPercent));
        engine.setText(row, QStringLiteral("amt"), plainNumber(l.amt));
        engine.setText(row, QStringLiteral("qty"), plainNumber(l.qty));
        engine.setText(row, QStringLiteral("amtaftertax"), plainNumber(l.amtAfterTax));
        engine.setText(row, QStringLiteral("company"), l.companyCode);
        engine.setText(row, QStringLiteral("igrp"), l.igrp);
        engine.recalcRow(row);
        engine.insertRowAfter(row);
    }
    return static_cast<int>(lines.size());
}

bool checkBillDateRange(DateBox *box)
{
    const QDate d = box->value().date();
    if (!d.isValid() || (d >= QDate(1900, 1, 1) && d <= QDate(2099, 1, 1))) return true;
    msgBox(QStringLiteral("Date can be between ") + fmtDate(QDate(1900, 1, 1), QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" to ") + fmtDate(QDate(2099, 1, 1), QStringLiteral("dd/MM/yyyy")));
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void pickBillDescription(QWidget *owner, QLineEdit *editor)
{
    if (!editor) return;
    LookupRequest r;
    r.keyColumn = QStringLiteral("Name");
    r.table = QStringLiteral("DESCMAST");
    r.listQuery = QStringLiteral("select code,name from descmast");
    r.sortColumn = QStringLiteral("Name");
    r.orders = QStringLiteral("Code`Name");
    r.caption = QStringLiteral("Search form");
    r.callForm = owner;
    const LookupResult chosen = showLookup(r);
    if (!chosen.escaped && !chosen.code.isEmpty()) editor->setText(chosen.code);
}

bool typeDescriptionMacro(QLineEdit *editor, const QKeyEvent &key)
{
    if (!editor) return false;
    const QChar macroKey = vbMacroKey(key.key(), key.modifiers() & Qt::KeypadModifier);
    if (macroKey.isNull()) return false;
    const auto text = ctrlMacroText(macroKey);
    if (!text) return false;
    editor->insert(*text);
    return true;
}

} // namespace drav
