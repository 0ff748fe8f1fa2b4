#pragma once

#include "core/Outcome.h"

#include <QString>
#include <functional>

namespace drav {

class Connection;
class OdbcSource;

// The data source that presents the older text-mode version's files as tables.
inline const QString kDosDataSource = QStringLiteral("VURADOD");

// The two files of the text-mode version that come over: its items and its item groups.
enum class DosFile { Items, ItemGroups };

// Replaces our item master (or our item groups) with the old file's rows. The old table is read whole and
// its columns checked first; then, in one transaction on `conn`, every row of ours goes and each old row is
// inserted in the order read, its values as read: no trimming or case change, a missing text empty, a
// missing or unreadable number 0. `progress` hears the caption for each row before it is written. Done
// with the file's success message; refused, with nothing changed, when the old table is missing, lacks a
// column, or one of its rows cannot be written.
Outcome convertDosFile(const OdbcSource &old, DosFile file, Connection &conn,
                       const std::function<void(const QString &caption)> &progress = {});

} // namespace drav
