#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace drav {

// The date of the latest voucher as "dd/MMM/yyyy"; today when there is none.
QString getLastVchDate();

// False only for a date outside the dates the program accepts (01/01/1900 to 01/01/2099, both included);
// a value that is no date is not refused here.
bool chkDateRange(const QVariant &value);
// The message the date fields show for a date chkDateRange refuses.
QString dateRangeMessage();

// The tables a manager may export: those of the schema registry that hold no secret (no password column,
// not the users or the mail accounts), by name.
QStringList exportableTables();
// Writes one table, named as the registry spells it, to "<table>.xml" in the application folder and returns
// the file's path. Throws AppError for a user who is not a manager, a table the registry does not know or
// one that holds secrets; the earlier file stays when writing fails.
QString exportTableXml(const QString &table);

// The twelve header and footer lines a report code keeps for printing as a letter.
struct HeadFootLines {
    std::array<QString, 12> head{};
    std::array<QString, 12> foot{};
};
HeadFootLines loadHeadFoot(const QString &code);
// Saves the lines of the code: its one row is updated, or made when it has none.
void saveHeadFoot(const QString &code, const HeadFootLines &lines);

} // namespace drav
