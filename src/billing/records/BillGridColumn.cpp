/*
 * Keeps a bill grid's columns in order under unique field names, and sums bill amounts per ledger.
 * Columns built by addGridCol pass through GridBillList::add, which uses find to refuse a
 * duplicate before it appends.
 */
#include "billing/records/GridBill.h"

#include "core/AppError.h"

namespace drav {

const GridBill *GridBillList::find(const QString &fname) const
{
    const QString key = fname.trimmed();
    for (const GridBill &c : m_cols)
        if (c.fname.trimmed().compare(key, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

GridBill &GridBillList::add(const GridBill &col)
{
    if (find(col.fname))
        throw AppError(ErrCollection,
                       QStringLiteral("This key is already associated with an element of this collection"));
    GridBill c = col;
    // Counted before the append, so the third column gets 2. Only the copy changes; the caller's
    // col keeps its -1.
    if (c.ColIndex == -1) c.ColIndex = count();
    m_cols << c;
    // This reference, like a pointer from find, points into the list's own storage and may dangle
    // after the next add.
    return m_cols.last();
}

GridBill &addGridCol(GridBillList &cols, const QString &CAP, const QString &fname, int Length,
                     const QString &cvalid, const QString &cwhen, const QString &typ, int ColIndex,
                     bool colenable, bool VISIBLE, const QString &itemfld, int colalignment, bool hasfocus)
{
    GridBill c;
    c.CAP = CAP;
    c.fname = fname;
    c.Length = Length;
    c.cvalid = cvalid;
    c.cwhen = cwhen;
    c.typ = typ;
    c.ColIndex = ColIndex;
    c.colenable = colenable;
    c.VISIBLE = VISIBLE;
    c.itemfld = itemfld;
    c.colalignment = colalignment;
    c.hasfocus = hasfocus;
    return cols.add(c);
}

void addSaleAcAmount(QList<itemsaleac> &totals, const QString &saleac, double amt)
{
    for (itemsaleac &t : totals) {
        if (t.saleac.compare(saleac, Qt::CaseInsensitive) == 0) { // collection keys ignore case
            t.amt += amt;
            return;
        }
    }
    // The first spelling of a ledger stays as its name for later rows.
    totals << itemsaleac{saleac, amt};
}

} // namespace drav
