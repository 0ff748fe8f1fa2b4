/*
 * Asks before each attempt, so a failed send leads back to the question, and the loop ends only on
 * a successful send or an answer other than Yes.
 */
#include "billing/forms/HospitalResend.h"

#include "core/Prompt.h"

namespace drav {

bool offerHospitalResend(const QString &billNo, const std::function<bool()> &send)
{
    const QString no = billNo.trimmed();
    while (msgBox(QStringLiteral("Send bill ") + no + QStringLiteral(" to Zu again now?"), MsgButtons::YesNo,
                  Answer::Yes, MsgIcon::Question) == Answer::Yes) {
        if (send()) {
            msgBox(QStringLiteral("Bill ") + no + QStringLiteral(" is now saved in Zu"));
            return true;
        }
    }
    return false;
}

} // namespace drav
