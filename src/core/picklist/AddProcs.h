#pragma once

#include "core/Outcome.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace drav {

class Connection;

// What an Add procedure of a pick list receives: the list (none when no list is shown), the calling form,
// the control that is to receive the new code and what the user had typed when the list was asked for.
struct AddProcArgs {
    QObject *list = nullptr;
    QObject *callForm = nullptr;
    QObject *retControl = nullptr;
    QString value;
};
// An Add procedure creates a record and returns its code; nothing when the user gave up.
using AddProc = std::function<std::optional<QString>(const AddProcArgs &)>;

// The two name registries that pick lists call Add procedures from: the field rules ("Globalfn") are asked
// first, then the master checks ("commfunc"). Names match ignoring case.
enum class ProcRegistry { Globalfn, Commfunc };
void registerAddProc(ProcRegistry registry, const QString &name, AddProc proc);
void unregisterAddProc(ProcRegistry registry, const QString &name);
// The procedure of that name, Globalfn before commfunc; nothing when neither knows it.
std::optional<AddProc> findAddProc(const QString &name);

struct AddOutcome {
    bool known = false;          // a registry had the procedure
    std::optional<QString> code; // the new code, when one was added
    Outcome outcome;             // the refusal of an unknown name, for the pick list to show
};
// Calls the named procedure. An unknown name is refused ("... is not an Add procedure") and adds nothing.
AddOutcome callAddProc(const QString &name, const AddProcArgs &args);

// Whether the logged-in user may use a master: managers always; others unless the master's menu item is
// hidden from them (a row of Menuitem with their name and the item's name).
bool hasMasterRight(const QString &menuItem, Connection *conn = nullptr);
// The menu items of the masters that the quick add forms write to.
inline const char *ledgerMasterMenu()
{
    return "mnuledgeraccount";
}
inline const char *itemMasterMenu()
{
    return "mnuitemmaster";
}

} // namespace drav
