#pragma once

#include <QString>

namespace drav {

class Connection;

// An item made in one step from the middle of a bill: its main fields only.
struct NewItem {
    QString code, name, grp;
    double rate = 0, prate = 0, rpack = 0;
    QString gencode, unit, shelf;
    double taxp = 0;
    QString itemmake;
    double reorder = 0;
    QString batchopt;
    double fixper = 0;
};

// The batch flag as kept: trimmed and upper-cased; empty when it is neither "Y" nor "N".
QString newItemBatchFlag(const QString &typed);

// Writes the item's one row (no stock, accounts or history) in one transaction: the code trimmed and
// checked again inside it, the batch flag as above. Returns the code saved; throws AppError with the
// message to show when the code is blank or taken or the flag is not Y/N, with nothing written.
QString saveNewItem(const NewItem &item, Connection &conn);

} // namespace drav
