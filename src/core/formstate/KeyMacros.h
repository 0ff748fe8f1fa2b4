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

// The Windows virtual-key code of a Qt key (letters and digits their capitals' codes, F1 112, Left 37, the
// keypad's digits 96 to 105); 0 for a key without one. Stored macros name their key by the character of
// this code, so Ctrl+F1 is the macro "P" and Ctrl+Right the macro "'".
int vbKeyCode(int qtKey, bool keypad = false);
// The macro key of a Qt key: the character of its virtual-key code in capitals; null when it has none.
QChar vbMacroKey(int qtKey, bool keypad = false);

// The text of the CTRL macro of the key, as stored (not trimmed); nothing when there is no such row.
std::optional<QString> ctrlMacroText(QChar key, Connection *conn = nullptr);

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
