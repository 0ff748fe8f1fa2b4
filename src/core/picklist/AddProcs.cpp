/*
 * Keeps two process-wide tables of Add procedures and runs the one that is named. Registering,
 * removing and finding a procedure all turn the name into a key in the same way, so case and outer
 * blanks never matter. A call's result separates a name neither table knows from a procedure that
 * ran without giving a code.
 */
#include "core/picklist/AddProcs.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/rights/Rights.h"

#include <QHash>

namespace drav {

namespace {

QHash<QString, AddProc> &registryOf(ProcRegistry r)
{
    static QHash<QString, AddProc> globalfn;
    static QHash<QString, AddProc> commfunc;
    return r == ProcRegistry::Globalfn ? globalfn : commfunc;
}

QString keyOf(const QString &name)
{
    return name.trimmed().toLower();
}

} // namespace

void registerAddProc(ProcRegistry registry, const QString &name, AddProc proc)
{
    // A second registration under the same key replaces the first.
    registryOf(registry).insert(keyOf(name), std::move(proc));
}

void unregisterAddProc(ProcRegistry registry, const QString &name)
{
    registryOf(registry).remove(keyOf(name));
}

std::optional<AddProc> findAddProc(const QString &name)
{
    const QString key = keyOf(name);
    if (key.isEmpty()) return std::nullopt;
    for (ProcRegistry r : {ProcRegistry::Globalfn, ProcRegistry::Commfunc}) {
        const auto &reg = registryOf(r);
        const auto it = reg.constFind(key);
        // The procedure is handed out as a copy, so a running one may unregister itself.
        if (it != reg.constEnd()) return it.value();
    }
    return std::nullopt;
}

AddOutcome callAddProc(const QString &name, const AddProcArgs &args)
{
    AddOutcome out;
    const auto proc = findAddProc(name);
    if (!proc) {
        out.outcome.tell(QStringLiteral("\"%1\" is not an Add procedure of this program").arg(name.trimmed()),
                         MsgIcon::Critical);
        return out;
    }
    out.known = true;
    out.code = (*proc)(args);
    // A blank code counts as giving up, so known stays true while code is empty.
    if (out.code && out.code->trimmed().isEmpty()) out.code.reset();
    return out;
}

bool hasMasterRight(const QString &menuItem, Connection *conn)
{
    return mayUseMenuItem(connOrMain(conn), app().userName, app().userLevel, menuItem);
}

} // namespace drav
