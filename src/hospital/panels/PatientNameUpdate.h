#pragma once

#include <QString>

namespace drav {

class Connection;

// The name the hospital holds for a registration number (its first visit row), empty when none.
QString hospitalPatientName(Connection &hosp, const QString &patNo);

struct NameUpdateResult {
    int bills = 0;   // bills whose patient name was rewritten
    int lookups = 0; // registration numbers asked of the hospital
};

// Gives every bill posted into the hospital (a non-blank trid) whose registration number lies from `from`
// to `to` (compared as text) the hospital's name for that number, where the hospital has a name and it
// differs from the bill's (trimmed, ignoring case). Names are stored as the hospital holds them. The
// hospital is asked once per number. Managers only ("You need Manager password to access this option");
// blank ends are refused with their messages. All bills change in one transaction or none does.
NameUpdateResult updatePatientNames(Connection &main, Connection &hosp, const QString &from,
                                    const QString &to);

} // namespace drav
