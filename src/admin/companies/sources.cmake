# The company list (its own SQLite file) and the making of a new company database.
# Here and in src/admin/olderimport and the windows in src/admin/forms: the company list (`CompanyList`: table
# `COMPANYS` in its own SQLite file "ADMIN.db" in the application folder; a company is an SQLite file or a
# PostgreSQL service, no login kept; codes "001"… refused past "999") and a new company (`createCompany`: "<disk
# name>.db" built under a temporary name with its `COMPANYINFO` row and six settings, renamed and listed only
# when complete; the disk name checked); the import of an older database into a blank one (`OlderImport` over
# the source-rows interface `OlderSource`: `ConnectionSource` for a database of this program, `MdbSource`
# running mdbtools' programs without a shell; the 21 tables in one transaction, passwords kept as hashes and the
# users asked for a new one at their next log-on, `drav_password_reset`); their windows "Form3" ("Company List",
# with "COMPANY INFORMATION" and "DSN Information") and "Import Data from Access Based Dravolin", bound by
# `registerCompanyCommands` (managers, then `ReauthDialog`); a chosen company is written to `DRAVCONN.txt` for
# the next start; the conversion of the text-mode version's items and item groups read through the ODBC data
# source VURADOD (`OdbcSource`, `convertDosFile`), its window "frmconvertdos" (`DosConversionForm`, opened by
# its form name only, managers).
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/companies/CompanyCreate.cpp
  src/admin/companies/CompanyList.cpp
)
