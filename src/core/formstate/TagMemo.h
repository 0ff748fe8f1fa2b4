#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// The remembered control values and grid column widths of forms, in table TAGMEMO of the shared database.
// Every user of a database sees the same rows. Each save is an upsert on the unique tag name.

// Saves one control value under its tag ("T" text, "D" date). A value wider than the tagval column is not
// stored cut: its earlier row is removed instead, so the next load keeps the control's design value.
void saveTagValue(const QString &tag, const QString &type, const QString &value, Connection *conn = nullptr);
// The saved value of the tag; nothing when there is no row.
std::optional<QString> loadTagValue(const QString &tag, Connection *conn = nullptr);

// The width rows of a grid tag are named tag + "`" + column (from 0); they match the tag exactly, so
// "FRMA_B" never takes the rows of "FRMAXB".
QString widthTagName(const QString &gridTag, int column);
// Saves the widths (twips) of columns 0.. in one transaction.
void saveGridWidths(const QString &gridTag, const QList<int> &widths, Connection *conn = nullptr);
// Saved widths by column number.
QMap<int, int> loadGridWidths(const QString &gridTag, Connection *conn = nullptr);
// True when at least one width row of the tag exists.
bool isTagSaved(const QString &gridTag, Connection *conn = nullptr);
// Removes the width rows of the tag (not a pick list's sort-order row under the bare tag); returns the count.
int removeGridWidths(const QString &gridTag, Connection *conn = nullptr);

} // namespace drav
