# The menu tree (`MenuTree`:
# the names every menu right is kept and asked by; a gate given any other text raises, and
# `tests/scripts/test_menu_gate_names.py` walks every gate's names against it); menu, transaction and hospital
# role rights, the lock of old entries as the database holds it (`OldEntryLock`, managers pass), the one judge
# of whether a stored document may be saved now (`SaveJudge`: its refusal kinds, the lock dates), the one list
# of the users and rights tables (`RightsTables`); `ToolUnlock` (a maintenance tool's stronger mode: manager
# level and the password typed again, three tries, each in vunToolAudit).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/rights/HospPatients.cpp
  src/core/rights/HospRoleRights.cpp
  src/core/rights/MenuTree.cpp
  src/core/rights/OldEntryLock.cpp
  src/core/rights/Rights.cpp
  src/core/rights/RightsTables.cpp
  src/core/rights/SaveJudge.cpp
  src/core/rights/ToolUnlock.cpp
)
