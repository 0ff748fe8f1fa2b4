#pragma once

#include "masters/checks/MasterHooks.h"

#include <QString>

namespace drav {

class HookRegistry;
class MasterContext;

// Delete of an account: after the question, an account that any voucher names stays ("E").
HookAnswer checkClientDelete(MasterContext &ctx, const MasterRecord &record);

// The account group master's rules.
// OK: the code and the sub-group must be filled; the form then writes the row ("C").
HookAnswer checkPartyGroupOk(MasterContext &ctx, const MasterRecord &record);
// Delete: after the question, a group that an account names, or a fixed group, stays ("E").
HookAnswer checkPartyGroupDelete(MasterContext &ctx, const MasterRecord &record);

} // namespace drav
