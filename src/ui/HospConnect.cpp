/*
 * Turns a failed reach of the hospital database into a notice and a plain false.
 */
#include "ui/HospConnect.h"

#include "core/OutcomePrompt.h"

namespace drav {

bool connectHospDb()
{
    HospReach reach = reachHospDb();
    if (!reach.open) showNotices(Outcome{false, std::move(reach.why), std::nullopt});
    return reach.open;
}

} // namespace drav
