#include "core/formstate/LineReportSender.h"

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

bool sendLineReport(bool preview, const QStringList &lines)
{
    if (!senderSlot()) return false;
    senderSlot()(preview, lines);
    return true;
}

} // namespace drav
