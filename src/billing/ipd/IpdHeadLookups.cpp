/*
 * Builds the LookupRequest values for the form's pick lists; no query runs here. The file-local
 * searchForm fills what the lists share, and each function then adds its own order list, caption,
 * extra condition, wanted columns or connection. The two lists read from the hospital set the
 * connection themselves, while the others leave that member as LookupRequest has it.
 */
#include "billing/ipd/IpdHeadLookups.h"

namespace drav {

namespace {

LookupRequest searchForm(const QString &typed, const char *table, const char *keyColumn,
                         const char *listQuery, const char *sortColumn)
{
    LookupRequest r;
    r.value = typed.trimmed();
    r.keyColumn = QString::fromLatin1(keyColumn);
    r.table = QString::fromLatin1(table);
    r.listQuery = QString::fromLatin1(listQuery);
    r.sortColumn = QString::fromLatin1(sortColumn);
    r.caption = QStringLiteral("Search form");
    return r;
}

} // namespace

LookupRequest admissionLookup(const QString &typed, Connection &hosp)
{
    LookupRequest r =
        searchForm(typed, "bills", "Patno",
                   "select b.patno, b.pcode, p.name, b.panel, b.admission from bills b left join "
                   "patient p on p.code = b.pcode where b.typ = 'I' and b.discharge = 'N'",
                   "patno");
    // The list query already limits its rows by discharge; the condition is given again as a
    // member of its own, so a change to one must be made in the other.
    r.extraCondition = QStringLiteral("discharge = 'N'");
    r.orders = QStringLiteral("PATNO`NAME`PANEL`ADMISSION");
    // The request keeps only the address of the connection, so hosp must outlive it.
    r.conn = &hosp;
    return r;
}

LookupRequest panelLookup(const QString &typed)
{
    LookupRequest r = searchForm(typed, "panel", "Code", "select code, name from panel", "code");
    r.orders = QStringLiteral("CODE`NAME");
    return r;
}

LookupRequest consultantLookup(const QString &typed)
{
    return searchForm(typed, "consmast", "code", "select code, name, addr1 from consmast", "code");
}

LookupRequest ipdIssueLookup(const QString &typed)
{
    LookupRequest r =
        searchForm(typed, "bill", "billno",
                   "select billno, ramt, acode from bill where tc = 'SA' and hospsale = 'S'", "billno");
    // Same two tests as in the list query above; keep both in step.
    r.extraCondition = QStringLiteral("tc = 'SA' AND hospsale = 'S'");
    r.orders = QStringLiteral("BILLNO");
    r.caption = QStringLiteral("Select sale bill no. ");
    return r;
}

LookupRequest ipdTaxCategoryLookup(const QString &typed)
{
    // Sorted by name although the key is the code.
    LookupRequest r = searchForm(typed, "stax", "code", "select code, name, tax from stax", "name");
    r.caption = QStringLiteral("Choose Sale Tax Type ");
    return r;
}

LookupRequest hospitalPatientLookup(const QString &typed, Connection &hosp)
{
    LookupRequest r =
        searchForm(typed, "PATIENT", "CODE", "Select CODE,Name,addR1,ADDR2 from Patient", "NAME");
    r.orders = QStringLiteral("CODE`Name");
    r.wanted = {QStringLiteral("NAME"), QStringLiteral("ADDR1"), QStringLiteral("ADDR2")};
    r.conn = &hosp;
    return r;
}

} // namespace drav
