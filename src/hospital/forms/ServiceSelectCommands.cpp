/*
 * Binds three menu commands to the hospital pickers; each handler runs inside guarded and opens
 * the hospital connection before it touches a form, so registering them needs no database.
 */
#include "hospital/forms/ServiceSelectCommands.h"

#include "core/Prompt.h"
#include "core/links/HospConn.h"
#include "core/wiring/Shell.h"
#include "hospital/forms/PatientSearchForm.h"
#include "hospital/forms/ServiceSelectForm.h"
#include "hospital/services/ServiceTables.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"

namespace drav {

namespace {

void showOpdSearch(PatientSearchKind kind)
{
    // hospConn() is used only after the connection has succeeded; a failed one ends the command
    // with no form.
    if (!connectHospDb()) return;
    PatientSearchForm form(hospConn(), kind);
    showModal(&form);
}

} // namespace

void registerServicePickerCommands(Shell &window)
{
    // Done ahead of the bindings, so the service tables are registered before a command can run.
    registerHospitalServiceTables();
    window.setCommand(QStringLiteral("mnuservselect"), [] {
        guarded([] {
            if (connectHospDb()) runServiceRateInquiry(hospConn());
        });
    });
    window.setCommand(QStringLiteral("mnuopdsearch"),
                      [] { guarded([] { showOpdSearch(PatientSearchKind::OpdVisits); }); });
    window.setCommand(QStringLiteral("mnuopdcardsearch"),
                      [] { guarded([] { showOpdSearch(PatientSearchKind::OpdCards); }); });
}

} // namespace drav
