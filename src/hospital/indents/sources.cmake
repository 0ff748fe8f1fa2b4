# Here and in src/hospital/forms: indents for admitted patients ("SO" in `orderm`/`ordertr`): the save in one
# transaction with the number taken inside under the series lock (`saveIndent`, the sale rights at Add, Edit and
# Cancel Indent), loading and browsing, the cancellation of an open indent only (`saveIndentCancel`: `org*`
# copies, zeroes, user, date, reason, rows affected checked) and the printed indent through the line-report door
# (`printIndent`); the patient's pending indent lines less what the sale bills drew (`pendingIndentLines`, bill
# rows found by number and code, cancelled indents and lines with nothing left not offered) and the picker
# "Choose Order to Adjust" installed as the named window "frmPending" the sale and indoor-patient bills open
# with Ctrl+F3; the window "Indent for IPD Patient" (IPD number checked on the hospital connection: lock,
# discharge, out of reach); the lab test field record and the comments dialog "Comments " (`LabComments`, no
# caller); on the hospital connection, every value bound: the room board (`RoomBoard`, "Room Status", a
# scrolling board), the receipt search (`ReceiptSearch`, "Search Receipt No") and the store batch picker
# (`StoreBatches`, "Medicine Batch No"; `LinkedStoreBatches`, the same list from the linked accounting product's
# store bills or kept batch balances where the pharmacy stocks through it), on the report menus
# (`registerHospitalPickerCommands`); tests in `tests/indents`.
list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/indents/Indent.cpp
  src/hospital/indents/IndentCancel.cpp
  src/hospital/indents/LabComments.cpp
  src/hospital/indents/LinkedStoreBatches.cpp
  src/hospital/indents/PendingIndents.cpp
  src/hospital/indents/ReceiptSearch.cpp
  src/hospital/indents/RoomBoard.cpp
  src/hospital/indents/StoreBatches.cpp
)
