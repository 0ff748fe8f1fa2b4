// The sale bill form's item lines: keying them cell by cell with the sale checks, and the items tab's Add.
#include "billing/forms/SaleBillForm.h"

#include "billing/forms/CellCheckRun.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/salebill/ItemChecks.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "masters/forms/ZeroQtyAsk.h"
#include "masters/stock/ZeroQuantity.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace drav {

CellHookTable saleBillCellHooks(const CellHookTable &overrides)
{
    CellHookTable hooks;
    addSaleCellHooks(hooks);
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        hooks.insert(it.key().toLower(), it.value());
    return hooks;
}

void SaleBillForm::setUpCellEditor()
{
    delete m_cellEditor;
    // The editor's columns stand in the grid's order.
    const QList<CellColumn> cols = billCellColumns(m_engine->columns());
    m_cellEditor = new CellEditor(*m_grid, cols, this);
    m_cellEditor->setMonthYearDates(m_monthYearExpiry);
    m_cellEditor->setEnterMovesOn(true);
    // A return's sold batch brings its expiry, MRP and packing: the cursor goes on to the quantity at once,
    // as a sale's does; a cell left empty still waits for entry.
    if (m_tc == TxCode::SaleReturn) {
        m_cellEditor->setPassedWhenFilled({QStringLiteral("codefld1"), QStringLiteral("EXPDT"),
                                           QStringLiteral("rpack"), QStringLiteral("packing")});
        // An item not kept by batch goes from its code to its quantity, as on a sale: a key typed after the
        // code is never taken as a batch.
        m_cellEditor->setPassedOver([this](int row, int col) {
            return m_cellEditor->columns().value(col).key.compare(QLatin1String("codefld1"),
                                                                  Qt::CaseInsensitive) == 0 &&
                   batchCellUnused(*m_engine, row);
        });
    }
    m_cellEditor->textEditor()->installEventFilter(this);
    m_cellEditor->setLocked(true);
    const auto keyAt = [this](int col) { return m_cellEditor->columns().value(col).key; };
    m_zeroYes = bindCellChecks(*m_cellEditor, *m_engine, [this](int row) { syncLineHeader(row); });
    // F8 in the batch cell runs the batch check at once, whether or not the column checks on leaving.
    m_cellEditor->setF8([this, keyAt](int row, int col, QString &text) {
        if (keyAt(col).compare(QLatin1String("codefld1"), Qt::CaseInsensitive) == 0)
            guarded([&] { checkBatchCell(row, text); });
        return true;
    });
    // Past the last column of a line the cursor goes on to the items tab's Add.
    connectBillRows(
        *m_cellEditor, this, [this](int row) { refreshLine(row); },
        [this] {
            m_engine->recalcTotals();
            showTotals();
        },
        m_addLine);
}

bool SaleBillForm::zeroLinesConfirmed()
{
    return !m_zeroYes || askZeroQtyLines(*m_zeroYes, *m_grid, m_engine->columnOf(QStringLiteral("qty")));
}

void SaleBillForm::syncLineHeader(int row)
{
    setLineHeader(*m_engine, row,
                  {m_tc, m_billNo->text(), m_date->value().date(), m_partyCode->text(), m_panel->text()});
}

void SaleBillForm::checkBatchCell(int row, QString &text)
{
    syncLineHeader(row);
    CellCall call{*m_engine, row, QStringLiteral("codefld1"), text};
    const auto check = [this](CellCall &c) {
        return m_engine->runHook(QStringLiteral("chkcodefld1valid"), c);
    };
    if (runCellCheck(check, call) == CellAnswer::Refuse) {
        // Nothing chosen: the line's batch is emptied and the editor stays for another try.
        text.clear();
        return;
    }
    text = call.editorText;
    if (text.trimmed().isEmpty()) return;
    // The batch found or chosen goes into the cell and the cursor moves on.
    m_cellEditor->textEditor()->setText(text);
    m_grid->commitEdit();
    refreshLine(row);
}

void SaleBillForm::refreshLine(int row)
{
    m_engine->recalcRow(row);
    showTotals();
}

std::optional<IssuedMedicinesKey> SaleBillForm::returnListKey() const
{
    // Only a sale return of a known patient of the hospital takes its lines from what was issued.
    if (m_tc != TxCode::SaleReturn || !m_linkedHospital) return std::nullopt;
    if (!settingOn(QStringLiteral("sysronsamed"))) return std::nullopt;
    IssuedMedicinesKey key{.admitted = m_admittedPatients,
                           .patNo = m_regNo->text(),
                           .patientCode = m_patientCode->text(),
                           .billNo = m_billNo->text(),
                           .tc = m_tc};
    if ((m_admittedPatients ? key.patNo : key.patientCode).trimmed().isEmpty()) return std::nullopt;
    if (!m_admittedPatients && !tryHospDb()) return std::nullopt;
    return key;
}

void SaleBillForm::putIssuedLine(int row, const IssuedMedicine &m)
{
    putIssuedMedicine(*m_engine, row, m, m_monthYearExpiry);
    m_engine->setText(row, QStringLiteral("Company"), QString());
    m_engine->setText(row, QStringLiteral("igrp"), QString());
    m_engine->recalcRow(row);
}

void SaleBillForm::addLine()
{
    if (!m_entryMode || m_locked) return;
    // The last line still empty is the new line: Add never leaves an empty line behind.
    int row = m_engine->rowCount();
    if (row < 1 || !m_engine->text(row, QStringLiteral("icode")).trimmed().isEmpty())
        row = m_engine->insertRowAfter(m_engine->rowCount());
    m_grid->setCurrent(row, 0);
    m_grid->scrollTo(m_grid->currentIndex());

    // A sale return of a known patient: the marked medicines become lines, their quantities still to enter.
    if (const std::optional<IssuedMedicinesKey> key = returnListKey()) {
        setFocusIfEnabled(m_addLine);
        IssuedMedicineList list(this);
        list.key = *key;
        list.load();
        showModal(&list);
        int first = -1;
        for (const IssuedMedicine &m : list.chosen()) {
            const int line = m_engine->rowCount(); // the empty last line
            putIssuedLine(line, m);
            if (first < 0) first = line;
            m_engine->insertRowAfter(line);
        }
        showTotals();
        setFocusIfEnabled(m_grid);
        // On to the quantity of the first line taken (the first line when none was).
        m_grid->setCurrent(first > 0 ? first : 1, std::max(0, m_engine->columnOf(QStringLiteral("qty"))));
        return;
    }

    // An item still waiting from a multiple-choice list is checked as if typed into the new line.
    if (!enterWaitingPick(*m_engine, m_grid, m_cellEditor)) setFocusIfEnabled(m_grid);
}

} // namespace drav
