#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// The text of the keyboard macro for a letter or digit key, from table macrotable. With Ctrl both kinds of
// macro answer, a CTRL row before an ALT row; with Alt only the ALT rows. Nothing when no row (or no table).
std::optional<QString> macroText(bool ctrl, QChar key, Connection *conn = nullptr);

// The file named by the CTRL macro of the key (trimmed), for the bill comments; nothing when the key has no
// such macro.
std::optional<QString> ctrlMacroFile(QChar key, Connection *conn = nullptr);

// The date shortcuts Alt+1 to Alt+6 of a date box, applied to its value d:
// 1 today, 2 now, 3 the next day, 4 the previous day (time kept), 5 the first of d's month,
// 6 the last day of d's month at 23:59. Nothing for any other digit.
std::optional<QDateTime> dateShortcut(int digit, const QDateTime &d, const QDateTime &now);

// How many bold-on printer codes (Escape "G") the text holds.
int countEscCodes(const QString &text);

// The decimal places of the stock reports: setting "syimdecimal" (0 when not set or not a number).
int stockReportDecimals();

} // namespace drav
