#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace drav {

// One column of a bill's item grid: caption, field, width, hooks and cell kind. Built with designated
// initialisers: `addGridCol(cols, {.caption = "Qty", .fieldName = "qty", .width = 8, ...})`.
struct BillGridColumn {
    QString caption;
    QString fieldName; // the billtr column key the cell fills
    int width = 0;     // in hundreds of twips
    QString validHook; // run when the cell is left
    QString whenHook;  // run before the cell is edited
    QString type;      // "C" text, "N" number, "D" date
    int colIndex = 0;  // -1: placed after the columns already added
    bool enabled = false;
    bool visible = false;
    QString itemField; // item-master column that fills the cell when an item is chosen
    int alignment = 0;
    bool takesFocus = true; // takes part in cursor movement
};

// A bill form's columns in grid order, found by field name ignoring case.
class BillGridColumns {
public:
    int count() const { return int(m_cols.size()); }
    const BillGridColumn &at(int i) const { return m_cols.at(i); }
    BillGridColumn &at(int i) { return m_cols[i]; }
    // The column of that field, or null.
    const BillGridColumn *find(const QString &fieldName) const;
    // Appends a column; a colIndex of -1 becomes the number of columns already there. A field name
    // that is already a column is refused with AppError 1025, as a keyed collection refuses it.
    BillGridColumn &add(const BillGridColumn &col);
    const QList<BillGridColumn> &items() const { return m_cols; }

private:
    QList<BillGridColumn> m_cols;
};

// Adds the column to the list under its field name.
BillGridColumn &addGridCol(BillGridColumns &cols, const BillGridColumn &col);

// A slot that holds a plain value or a reference to a form control, and knows which.
class VariantSlot {
public:
    void let(const QVariant &value)
    {
        m_object.clear();
        m_isObject = false;
        m_value = value;
    }
    void set(QObject *object)
    {
        m_value.clear();
        m_object = object;
        m_isObject = true;
    }
    bool isObject() const { return m_isObject; }
    QObject *object() const { return m_isObject ? m_object.data() : nullptr; }
    // The stored value; a control's reference when the slot holds one.
    QVariant get() const { return m_isObject ? QVariant::fromValue(m_object.data()) : m_value; }

private:
    QVariant m_value;
    QPointer<QObject> m_object;
    bool m_isObject = false;
};

// One bill head (charge, discount, tax, round-off or text line) of a bill form.
struct BillHead {
    bool required = false;
    QString whenHook;
    bool roundOff = false;
    QString formula;
    QString percentMark = QStringLiteral("N"); // "Y": entered as a percentage
    QString drCr;                              // "C" adds to the net amount, "D" takes from it
    QString name;
    QString validHook;
    QString voucherCode; // ledger the head's amount is posted to
    QString code;        // trimmed, in capitals
    QString type;        // "N" numeric, "C" text
    VariantSlot amountSlot;
    VariantSlot percentSlot;
    QPointer<QObject> valueControl; // the control that shows and takes the value
};

// The bill amount gathered for one sale or purchase ledger.
struct SaleAccountTotal {
    QString saleac;
    double amt = 0;
};

// Adds an amount to its ledger's total, creating the total on the ledger's first row.
void addSaleAcAmount(QList<SaleAccountTotal> &totals, const QString &saleac, double amt);

} // namespace drav
