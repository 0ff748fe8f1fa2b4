#pragma once

#include <QStringList>
#include <functional>

namespace drav {

// Hands a report made of text lines below the report area to the page window (preview) or the text
// printer. The program installs it, as the report area stands above the areas that make these reports.
using LineReportSender = std::function<void(bool preview, const QStringList &lines)>;
LineReportSender setLineReportSender(LineReportSender sender);
// False when no sender is installed.
bool sendLineReport(bool preview, const QStringList &lines);

} // namespace drav
