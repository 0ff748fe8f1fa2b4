#include "core/formstate/ColumnReportSender.h"

#include "core/Prompt.h"
#include "core/wiring/Doors.h"

#include <utility>

namespace drav {

namespace {

ColumnReportSender &senderSlot()
{
    static ColumnReportSender sender;
    return sender;
}

} // namespace

ColumnReportSender setColumnReportSender(ColumnReportSender sender)
{
    return std::exchange(senderSlot(), std::move(sender));
}

[[maybe_unused]] const bool kColumnReportSenderDoor =
    declareDoor("ColumnReportSender", [] { return bool(senderSlot()); });

bool sendColumnReport(int kind, ColumnReport &report, const QString &emptyMessage)
{
    if (!emptyMessage.isEmpty() && report.rows.isEmpty()) {
        msgBox(emptyMessage, MsgButtons::Ok);
        return false;
    }
    if (!senderSlot()) return false;
    report.rows.moveFirst();
    senderSlot()(kind, report);
    return true;
}

} // namespace drav
