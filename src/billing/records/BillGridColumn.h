#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace drav {

// One column of a bill's item grid: caption, field, width, hooks and cell kind.
struct GridBill {
    bool hasfocus = true; // takes part in cursor movement
    int colalignment = 0;
    QString itemfld; // item-master column that fills the cell when an item is chosen
    bool VISIBLE = false;
    bool colenable = false;
    int ColIndex = 0;
    QString typ;    // "C" text, "N" number, "D" date
    QString cwhen;  // hook run before the cell is edited
    QString cvalid; // hook run when the cell is left
    int Length = 0; // width in hundreds of twips
    QString fname;  // the itemtr member the column fills
    QString CAP;    // header caption
};

// A bill form's columns in grid order, found by field name ignoring case.
class GridBillList {
public:
    int count() const { return int(m_cols.size()); }
    const GridBill &at(int i) const { return m_cols.at(i); }
    GridBill &at(int i) { return m_cols[i]; }
    // The column of that field, or null.
    const GridBill *find(const QString &fname) const;
    // Appends a column; a ColIndex of -1 becomes the number of columns already there. A field name
    // that is already a column is refused with AppError 1025, as a keyed collection refuses it.
    GridBill &add(const GridBill &col);
    const QList<GridBill> &items() const { return m_cols; }

private:
    QList<GridBill> m_cols;
};

// Creates a column with the values given and adds it to the list under its field name.
GridBill &addGridCol(GridBillList &cols, const QString &CAP, const QString &fname, int Length,
                     const QString &cvalid, const QString &cwhen, const QString &typ, int ColIndex,
                     bool colenable, bool VISIBLE, const QString &itemfld = {}, int colalignment = 0,
                     bool hasfocus = true);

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
struct billhd {
    bool isReqd = false;
    QString whenfunc;
    bool roundoff = false;
    QString FORMULA;
    QString perc = QStringLiteral("N"); // "Y": entered as a percentage
    QString drcr;                       // "C" adds to the net amount, "D" takes from it
    QString nam;
    QString validfunc;
    QString VCODE; // ledger the head's amount is posted to
    QString code;  // trimmed, in capitals
    QString typ;   // "N" numeric, "C" text
    VariantSlot cntAmt;
    VariantSlot cntPerc;
    QPointer<QObject> cntVal; // the control that shows and takes the value
};

// The bill amount gathered for one sale or purchase ledger.
struct itemsaleac {
    QString saleac;
    double amt = 0;
};

// Adds an amount to its ledger's total, creating the total on the ledger's first row.
void addSaleAcAmount(QList<itemsaleac> &totals, const QString &saleac, double amt);

} // namespace drav
