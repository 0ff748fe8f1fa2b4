#pragma once

#include "masters/checks/MasterHooks.h"

#include <QString>

namespace drav {

class Connection;
class HookRegistry;
class MasterContext;

// Installs the value checks of the master fields (uniqueness of codes and names, fixed lists of values).
void registerValueCheckHooks(HookRegistry &registry);

// The code field of most masters: while adding, a code not blank and not already in column "CODE" of the
// form's table; an existing code may be shown instead (asked; the Yes answer).
FieldAnswer checkUnique(MasterContext &ctx, const QString &column, QString &value, const QString &arg,
                        const Answers &answers);

} // namespace drav
