# Here and in src/hospital/forms: the hospital patient search (typed criteria, one row per bill) and previous
# visits, the consultant search; the patient search window; the OPD visit and card searches (`OpdSearch`,
# whole-day periods), shown by the one search window `PatientSearchForm` (chosen by `PatientSearchKind`; the OPD
# kinds' blank row 1 that sorts, widths under "GRSEARCHPAT"); what the searches share in `PatientSearchParts`.
list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/patients/ConsultantSearch.cpp
  src/hospital/patients/OpdSearch.cpp
  src/hospital/patients/PatientSearch.cpp
)
