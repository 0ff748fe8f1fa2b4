#pragma once

#include <QList>
#include <QString>
#include <array>

namespace drav {

class Connection;

// One pinned department of a user: the code as typed and the name shown beside it when saved.
struct FastAccessSlot {
    QString code, name;
};
constexpr int kFastAccessSlots = 4;
using FastAccessSet = std::array<FastAccessSlot, kFastAccessSlots>;

// The user's saved row; empty slots when there is none.
FastAccessSet loadFastAccess(Connection &conn, const QString &userName);
// Replaces the user's row in one transaction; a failure rolls back and throws AppError.
void saveFastAccess(Connection &conn, const QString &userName, const FastAccessSet &pinned);

// A button for each slot whose code is filled and whose department is not discarded (a code that no
// department holds counts as in use); when `offered` is not empty, only for departments in it. A slot
// without a button stays at its place, blank.
struct FastAccessButton {
    int slot = 0; // 0 to 3
    QString code, caption;
};
QList<FastAccessButton> fastAccessButtons(Connection &conn, const FastAccessSet &pinned,
                                          const QStringList &offered = {});

// The name of a department, or blank when no department has the code.
QString departmentName(Connection &conn, const QString &code);
// The code as the department master spells it, or blank when it holds none such.
QString knownDepartment(Connection &conn, const QString &code);

} // namespace drav
