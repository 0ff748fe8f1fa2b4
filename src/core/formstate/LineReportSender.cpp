#include "core/formstate/LineReportSender.h"

#include "core/wiring/Doors.h"

#include <utility>

namespace drav {

namespace {

LineReportSender &senderSlot()
{
    static LineReportSender sender;
    return sender;
}

} // namespace

LineReportSender setLineReportSender(LineReportSender sender)
{
    return std::exchange(senderSlot(), std::move(sender));
}

[[maybe_unused]] const bool kLineReportSenderDoor =
    declareDoor("LineReportSender", [] { return bool(senderSlot()); });

bool sendLineReport(bool preview, const QStringList &lines)
{
    if (!senderSlot()) return false;
    senderSlot()(preview, lines);
    return true;
}

} // namespace drav
