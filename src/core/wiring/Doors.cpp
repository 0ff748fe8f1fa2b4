/*
 * Keeps a table of named doors and runs each door's test anew whenever the doors are listed.
 */
#include "core/wiring/Doors.h"

#include <QMap>

namespace drav {

namespace {

// Filled while the program loads, before anything reads it.
QMap<QString, std::function<bool()>> &doors()
{
    // Built on first use, so a declareDoor run from a namespace-scope constant finds the table
    // ready whatever order the files are initialised in.
    static QMap<QString, std::function<bool()>> table;
    return table;
}

} // namespace

bool declareDoor(const char *name, std::function<bool()> installed)
{
    doors().insert(QString::fromLatin1(name), std::move(installed));
    return true;
}

QList<DoorState> declaredDoors()
{
    QList<DoorState> out;
    for (auto it = doors().cbegin(); it != doors().cend(); ++it)
        out.append({it.key(), it.value() && it.value()()});
    return out;
}

QStringList unsetDoors()
{
    QStringList out;
    for (const DoorState &d : declaredDoors())
        if (!d.installed) out << d.name;
    return out;
}

} // namespace drav
