#include "core/formstate/ColumnReportSender.h"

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

Outcome sendColumnReport(int kind, ColumnReport &report, const QString &emptyMessage)
{
    if (!emptyMessage.isEmpty() && report.rows.isEmpty()) return Outcome::refused(emptyMessage);
    Outcome sent;
    if (!senderSlot()) return sent;
    report.rows.moveFirst();
    senderSlot()(kind, report);
    sent.done = true;
    return sent;
}

} // namespace drav
