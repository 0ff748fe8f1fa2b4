#pragma once

#include <QString>
#include <functional>

namespace drav {

// Saved here but not in Zu: asks whether to send bill `billNo` to Zu again now and, while the answer is Yes,
// runs `send` (which shows what it met and answers whether Zu now has the bill) until Zu has it. True then;
// false when the user says No.
bool offerHospitalResend(const QString &billNo, const std::function<bool()> &send);

} // namespace drav
