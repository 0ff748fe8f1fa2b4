#include "hospital/forms/ServiceSelectCommands.h"

#include "core/Prompt.h"
#include "core/links/HospConn.h"
#include "core/wiring/Shell.h"
#include "hospital/forms/OpdSearchForm.h"
#include "hospital/forms/ServiceSelectForm.h"
#include "hospital/services/ServiceTables.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"

namespace drav {

namespace {

void showOpdSearch(OpdSearchKind kind)
{
    if (!connectHospDb()) return;
    OpdSearchForm form(hospConn(), kind);
    showModal(&form);
}

} // namespace

void registerServicePickerCommands(Shell &window)
{
    registerHospitalServiceTables();
    window.setCommand(QStringLiteral("mnuservselect"), [] {
        guarded([] {
            if (connectHospDb()) runServiceRateInquiry(hospConn());
        });
    });
    window.setCommand(QStringLiteral("mnuopdsearch"),
                      [] { guarded([] { showOpdSearch(OpdSearchKind::Visits); }); });
    window.setCommand(QStringLiteral("mnuopdcardsearch"),
                      [] { guarded([] { showOpdSearch(OpdSearchKind::Cards); }); });
}

} // namespace drav
