# The hospital link: a linked save's two transactions (`LinkedSave`), pharmacy bills and credit notes into the
# hospital bill, the hospital bill's recomputation, the item check, patient look-ups (`getPatientInfo`),
# balances and letters, room look-ups, the registration as the sale bill's patient boxes take it and the
# patient's balances on both sides (`HospitalPatient`); the linked accounting books (`LinkedBooksPoster`: year
# tables, vouchers of both accounting products, hospital money documents, cancellation; a credit note's voucher
# in the Brimlow year tables of our database stands only with Zu's part: when Zu's commit fails after ours it is
# taken out with the bill's Zu marks, in one transaction (`removeNewYearVoucher`, `hospitalBehindNotice`), so
# the bill sent again posts it once, under the link number Zu keeps; each answers an `Outcome` whose messages,
# such as the financial year counted from April, the saves carry to their forms); the linked products' records
# (`LinkedBooksLines`: voucher line, ledger map or company, hospital service line) and their tables in the
# external section of the registry (`registerHospitalLinkTables`, `registerLinkedBooksTables`).
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/links/HospitalLink.cpp
  src/billing/links/HospitalTables.cpp
  src/billing/links/PatientInfo.cpp
  src/billing/links/PatientRooms.cpp
  src/billing/links/HospitalPatient.cpp
)
# The linked accounting books: year tables and the postings into them.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/links/LinkedBooksLines.cpp
  src/billing/links/YearTables.cpp
  src/billing/links/LinkedBooksPoster.cpp
  src/billing/links/LinkedBooksHospital.cpp
)
