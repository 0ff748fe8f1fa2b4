#pragma once

#include "billing/hospital/IssuedMedicines.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace drav {

class BillGridEngine;
class Grid;

// "List of Medicines Issued" (frmMedRet): what a patient received, one row per item and batch with the
// quantity still held and the figures of the patient's sales of it. Enter or a double click marks or unmarks
// a row; OK (F5) hands the marked rows back, Cancel (Esc) none. The caller names the patient, the bill being
// entered and its code; the list reads the rows itself.
class IssuedMedicineList : public QDialog {
    Q_OBJECT
public:
    enum Column { Code, Name, Batch, Expiry, Rate, Qty, Disc, Tax, Mark, ColumnCount };

    explicit IssuedMedicineList(QWidget *parent = nullptr);

    IssuedMedicinesKey key;
    // A code typed before the list opened: the list opens on its row, as on a code typed into it.
    QString typed;
    // The Enter that opened the list followed the code (typed into an item cell): it is the list's Enter too,
    // so the row the code found comes marked, as the code and Enter typed into the list mark it.
    bool typedEntered = false;
    // Reads the rows for `key` and fills the list.
    void load();

    Grid *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    // Marks or unmarks the current row; a row without an item is never marked.
    void markCurrent();
    bool isMarked(int gridRow) const;
    // The marked rows, in list order; empty after Cancel.
    const QList<IssuedMedicine> &chosen() const { return m_chosen; }
    void confirm();
    // What was typed to find a row, and whether it found none (the list then marks nothing until the text
    // or the cursor changes).
    QString typedKey() const { return m_typed; }
    bool typedMissed() const { return m_typedMissed; }

private:
    // The cursor goes to the row whose code is the whole text (any case), else to the first whose code or
    // name begins with it; on none it stays and nothing is marked until the text or the cursor changes.
    void landTyped(const QString &typed);
    void keyTyped(int keyAscii);

    QString m_typed;
    bool m_typedMissed = false;
    bool m_landing = false;
    QLabel *m_typedLabel = nullptr;
    QList<IssuedMedicine> m_rows;
    QList<IssuedMedicine> m_chosen;
    Grid *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// A chosen row as the bill's line `row`: its batch, name, item, rate, expiry (month and year only when
// `monthYearExpiry`), discount and tax, with the amount and quantity 0 for the user to enter. The caller
// fills its own cells, then works the line out.
void putIssuedMedicine(BillGridEngine &engine, int row, const IssuedMedicine &medicine, bool monthYearExpiry);

} // namespace drav
