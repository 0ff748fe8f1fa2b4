#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

// What a setting that holds a number holds: its decimal places and the lowest and highest number a shop can
// mean by it (a margin within the page, a day's hour, a percentage), both held. Wherever such a setting is
// set (the settings screens, System Tuning's grid) its box holds that and refuses any other text.
struct SettingNumber {
    int places = 0;
    double lowest = 0;
    double highest = 0;
};

// The number the setting holds, found ignoring case; none for a setting that holds a text or a flag.
std::optional<SettingNumber> settingNumber(const QString &code);
// The codes of the settings that hold a number, as the program reads them.
const QStringList &numberSettingCodes();

} // namespace drav
