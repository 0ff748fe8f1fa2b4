#pragma once

#include <QString>

namespace drav {

class Connection;

// Table mandatoryflds: for one transaction code and kind of sale, whether a bill's panel must be filled.
// A pair without a row, or with any panel value but 1, does not ask for the panel.
bool isPanelMandatory(const QString &tc, const QString &typeOfSale, Connection *conn = nullptr);
// Keeps one row for the pair, deleted and inserted in one transaction.
void savePanelMandatory(const QString &tc, const QString &typeOfSale, bool mandatory,
                        Connection *conn = nullptr);

} // namespace drav
