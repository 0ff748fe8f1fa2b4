#pragma once

#include <QDate>
#include <QString>

namespace drav {

class CompanyList;
struct TableDef;

// A new company's COMPANYINFO table, made in its database with the row of what was typed.
const TableDef &companyInfoTable();

// What the "COMPANY INFORMATION" window collects for a new company.
struct CompanyInfo {
    QString name;
    QString shortName;
    QString addr1;
    QString addr2;
    QString addr3;
    QString saleTaxNo;
    QString panNo;
    QString exciseNo;
    QDate from = QDate(2004, 4, 1);
    QDate to = QDate(2005, 3, 31);
    QString diskName;
};

// The checks before a creation, in the order they are told: a start after the end gives the date message
// first; then any missing mandatory field gives the mandatory-fields message. Empty when it may go on.
QStringList companyInfoMessages(const CompanyInfo &info);
// The disk name's check: letters, digits, blanks, "-" and "_" only, so the file stays in the folder.
// Empty when it may be used, else the message.
QString diskNameMessage(const QString &diskName);

// What a creation did.
struct CreatedCompany {
    QString path;        // the new database file
    bool listed = false; // false when the list already named that path (the file is made all the same)
};

// Makes the company database "<disk name>.db" in the list's folder with its COMPANYINFO row and six
// settings, then lists it. The file is built under a temporary name and takes its own name only once
// complete; a failure at any step removes it and throws AppError, so no half-made file stays. Refuses
// (throws) entries that fail the checks above and a disk name whose file exists.
CreatedCompany createCompany(CompanyList &list, const CompanyInfo &info);

} // namespace drav
