/*
 * Joins the declared doors and the frame's commands into one list, doors first, and filters it for
 * entries with nothing installed; both sources are read again on each call.
 */
#include "core/wiring/Shell.h"

namespace drav {

QList<WiringEntry> programWiring(const Shell &shell)
{
    QList<WiringEntry> out;
    for (const DoorState &d : declaredDoors())
        out.append({.kind = WiringEntry::Kind::Door, .name = d.name, .installed = d.installed});
    for (const DoorState &c : shell.commands())
        out.append({.kind = WiringEntry::Kind::Command, .name = c.name, .installed = c.installed});
    return out;
}

QList<WiringEntry> unsetWiring(const Shell &shell)
{
    QList<WiringEntry> out;
    for (const WiringEntry &e : programWiring(shell))
        if (!e.installed) out.append(e);
    return out;
}

} // namespace drav
