/*
 * Adds one row to table item from a NewItem, with the code and the batch flag normalised first.
 * The checks that need only the input run before the transaction opens, while the lookup for a
 * code already in use runs inside it, on the same connection as the insert.
 */
#include "masters/items/NewItem.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"

namespace drav {

QString newItemBatchFlag(const QString &typed)
{
    // " y " gives "Y", while "Yes" becomes "YES" and so gives an empty string, which saveNewItem
    // takes as a refusal.
    const QString flag = typed.trimmed().toUpper();
    return flag == QLatin1String("Y") || flag == QLatin1String("N") ? flag : QString();
}

QString saveNewItem(const NewItem &item, Connection &conn)
{
    const QString code = item.code.trimmed();
    if (code.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Please Enter a Valid Item Code"));
    const QString flag = newItemBatchFlag(item.batchopt);
    if (flag.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Batch Wise can obly be Y or N "));
    // Checked again here: another user may have taken the code since the code box was left.
    Transaction tx(conn);
    // A throw here leaves before tx.commit(), so the transaction ends with nothing kept.
    if (!isRecAbsent(KeyKind::Text, code, QStringLiteral("code"), QStringLiteral("item"), {}, &conn))
        throw AppError(ErrGeneral, QStringLiteral("The Code Already Exists"));
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), code);
    addUpdCol(cols, QStringLiteral("name"), item.name);
    addUpdCol(cols, QStringLiteral("grp"), item.grp);
    addUpdCol(cols, QStringLiteral("rate"), item.rate);
    addUpdCol(cols, QStringLiteral("prate"), item.prate);
    addUpdCol(cols, QStringLiteral("rpack"), item.rpack);
    addUpdCol(cols, QStringLiteral("gencode"), item.gencode);
    addUpdCol(cols, QStringLiteral("unit"), item.unit);
    addUpdCol(cols, QStringLiteral("shelf"), item.shelf);
    addUpdCol(cols, QStringLiteral("taxp"), item.taxp);
    addUpdCol(cols, QStringLiteral("itemmake"), item.itemmake);
    addUpdCol(cols, QStringLiteral("reorder"), item.reorder);
    // The normalised flag is stored, not item.batchopt, so the column gets a capital "Y" or "N"
    // whatever case was typed.
    addUpdCol(cols, QStringLiteral("batchopt"), flag);
    addUpdCol(cols, QStringLiteral("fixper"), item.fixper);
    writeTableRow(QStringLiteral("item"), WriteMode::Insert, cols, {}, &conn);
    tx.commit();
    // The trimmed code can differ from item.code; a caller finds the new row by this one.
    return code;
}

} // namespace drav
