/*
 * Keeps a bill form's columns as a list keyed by field name, and gathers amounts per ledger the
 * same way. Adding a column goes through the lookup callers use, so two names differing only in
 * case or outer blanks count as one.
 */
#include "billing/grid/BillGridColumn.h"

#include "core/AppError.h"

namespace drav {

const BillGridColumn *BillGridColumns::find(const QString &fieldName) const
{
    const QString key = fieldName.trimmed();
    for (const BillGridColumn &c : m_cols)
        if (c.fieldName.trimmed().compare(key, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

BillGridColumn &BillGridColumns::add(const BillGridColumn &col)
{
    if (find(col.fieldName))
        throw AppError(ErrCollection,
                       QStringLiteral("This key is already associated with an element of this collection"));
    BillGridColumn c = col;
    // With three columns already there, -1 becomes 3; any other index is stored as given.
    if (c.colIndex == -1) c.colIndex = count();
    m_cols << c;
    return m_cols.last();
}

BillGridColumn &addGridCol(BillGridColumns &cols, const BillGridColumn &col)
{
    return cols.add(col);
}

void addSaleAcAmount(QList<SaleAccountTotal> &totals, const QString &saleac, double amt)
{
    for (SaleAccountTotal &t : totals) {
        if (t.saleac.compare(saleac, Qt::CaseInsensitive) == 0) { // collection keys ignore case
            t.amt += amt;
            return;
        }
    }
    totals << SaleAccountTotal{saleac, amt};
}

} // namespace drav
