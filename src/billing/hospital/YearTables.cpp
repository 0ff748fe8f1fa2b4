/*
 * Turns a voucher date into the yearly tables of the linked accounting products. getFyCode gives
 * the index of the financial year, from the start day and month settings or from a table of years.
 * yearTableName joins a family's base name to the year part of that index, and yearTable checks
 * that the table exists and registers its columns before handing out the name. One set of column
 * lists serves both that registration and yearTableDef. The tables that are not split by year are
 * registered separately, once in the process.
 */
#include "billing/hospital/YearTables.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace drav {

namespace {

// A name that ends in an underscore carries its own separator, because yearTableName appends the
// year part directly: index 1 gives ERP_Accounts_Doc_0405 but ERP_Accounts0405. The two
// cancellation families differ from the posting ones in capitals alone, which matters where a
// database tells table names apart by case.
const char *baseName(YearFamily f)
{
    switch (f) {
    case YearFamily::Accounts:
        return "Accounts";
    case YearFamily::AccountsMast:
        return "AccountsMast";
    case YearFamily::ErpAccounts:
        return "ERP_Accounts";
    case YearFamily::ErpAccountsDoc:
        return "ERP_Accounts_Doc_";
    case YearFamily::ErpAccountsMast:
        return "ERP_Accounts_Mast_";
    case YearFamily::ErpAccountsDocMast:
        return "ERP_Accounts_DocMast_";
    case YearFamily::ErpCostCenterRef:
        return "ERP_CostCenterRef";
    case YearFamily::ErpCostCenterDocRef:
        return "ERP_CostCenterDocRef";
    case YearFamily::ErpBillByBill:
        return "ERP_BillbyBill";
    case YearFamily::ErpBillByBillDoc:
        return "ERP_BillbyBill_Doc_";
    case YearFamily::ErpBillByBillCancel:
        return "ERP_BillByBill";
    case YearFamily::ErpBillByBillDocCancel:
        return "ERP_BILLBYBILL_DOC_";
    }
    // The switch covers the whole enum, so this serves only a value cast from elsewhere. A new
    // family needs a case here and one in familyColumns.
    return "";
}

// Specs of the form "check,definition" from plain definitions.
QStringList specs(std::initializer_list<const char *> defs)
{
    QStringList out;
    for (const char *d : defs) {
        const QString def = QString::fromLatin1(d);
        // The check part is the first word, which is the column's name: "amt double null" becomes
        // "amt,amt double null". A definition must therefore start with the name, with no blank
        // before it.
        out << def.section(QLatin1Char(' '), 0, 0) + QLatin1Char(',') + def;
    }
    return out;
}

// The columns the links write into each family (the products own the tables and may have more).
QStringList familyColumns(YearFamily f)
{
    switch (f) {
    case YearFamily::Accounts:
        return specs({"vcode varchar(30) null",   "drcr varchar(1) null",      "acode varchar(30) null",
                      "amt double null",          "vdate datetime null",       "narr varchar(255) null",
                      "tc varchar(5) null",       "active varchar(1) null",    "billno varchar(30) null",
                      "chqno varchar(30) null",   "chqdt datetime null",       "bank varchar(100) null",
                      "RECTNO varchar(30) null",  "tabno double null",         "CACODE varchar(30) null",
                      "narr2 varchar(255) null",  "Username varchar(50) null", "REFNO varchar(30) null",
                      "ccentre varchar(30) null", "patno varchar(30) null",    "LINKNO varchar(30) null",
                      "ispat varchar(1) null",    "ismod varchar(1) null",     "sessionId varchar(30) null"});
    case YearFamily::AccountsMast:
        return specs({"code varchar(30) null", "createSession varchar(30) null", "lastmod datetime null"});
    // The plain and the Doc tables share one list, so a column added for one is registered for the
    // other too.
    case YearFamily::ErpAccounts:
    case YearFamily::ErpAccountsDoc:
        return specs({"code varchar(30) null",
                      "vchrtype varchar(20) null",
                      "vcode varchar(30) null",
                      "vdate datetime null",
                      "tc varchar(5) null",
                      "drcr varchar(1) null",
                      "acode varchar(30) null",
                      "amt double null",
                      "ver integer null",
                      "company varchar(30) null",
                      "ISVALIDINPUT varchar(5) null",
                      "billno varchar(30) null",
                      "CHEQUENO varchar(30) null",
                      "CHEQUEdate datetime null",
                      "BRANCH varchar(100) null",
                      "RECTNO varchar(30) null",
                      "CACODE varchar(30) null",
                      "narrto varchar(255) null",
                      "DESCR varchar(255) null",
                      "patno varchar(30) null",
                      "moduser varchar(30) null",
                      "CreateUser varchar(30) null",
                      "DeptCode varchar(30) null"});
    case YearFamily::ErpAccountsMast:
    case YearFamily::ErpAccountsDocMast:
        return specs({"code varchar(30) null", "moduser varchar(30) null", "CreateUser varchar(30) null",
                      "vdate datetime null", "TC varchar(5) null", "ver integer null",
                      "lastmod datetime null", "ISRECONCILLED integer null", "externalentry integer null",
                      "usercode varchar(50) null", "approved varchar(1) null", "canceldate datetime null"});
    case YearFamily::ErpCostCenterRef:
    case YearFamily::ErpCostCenterDocRef:
        return specs({"Code varchar(30) null", "VCode varchar(30) null", "ACode varchar(30) null",
                      "VDATE datetime null", "AccountCode varchar(30) null", "CostCode varchar(30) null",
                      "DrCr varchar(1) null", "Amt double null", "TC varchar(5) null",
                      "Company varchar(30) null"});
    // Both spellings of the name, posting and cancellation, take this list; otherwise the same
    // table could be registered with different columns depending on which of them asked.
    case YearFamily::ErpBillByBill:
    case YearFamily::ErpBillByBillDoc:
    case YearFamily::ErpBillByBillCancel:
    case YearFamily::ErpBillByBillDocCancel:
        return specs({"Code varchar(30) null", "VCode varchar(30) null", "ACode varchar(30) null",
                      "VDATE datetime null", "AccountCode varchar(30) null", "DrCr varchar(1) null",
                      "Amt double null", "TC varchar(5) null", "Company varchar(30) null",
                      "isnew varchar(1) null", "vchrrefno varchar(30) null", "BillNo varchar(30) null",
                      "clientRefno varchar(30) null", "CLIENTINVOICEDATE datetime null"});
    }
    return {};
}

} // namespace

QString yearPart(int index)
{
    // Both years are cut to two digits and padded with a zero: index 1 gives 04 and 05, so "0405",
    // and index 96 gives 99 and 00, so "9900".
    const int first = (2003 + index) % 100;
    const int second = (2004 + index) % 100;
    return QStringLiteral("%1%2").arg(first, 2, 10, QLatin1Char('0')).arg(second, 2, 10, QLatin1Char('0'));
}

QString yearTableName(YearFamily family, int index)
{
    // A date before the first year ends up here: with an April start, May 2003 gives index 0. The
    // empty name is what yearTable turns into its error.
    if (index < 1) return {};
    const QString base = QString::fromLatin1(baseName(family));
    // Has to come before the year part is added. Index 2 would otherwise give Accounts0506, while
    // these two families keep that year in the table without a suffix.
    if (index == 2 && (family == YearFamily::Accounts || family == YearFamily::AccountsMast)) return base;
    return base + yearPart(index);
}

QString yearTable(YearFamily family, int index, Connection &conn)
{
    const QString name = yearTableName(family, index);
    // The caller's guard shows the error once.
    if (name.isEmpty() || !chkTableExists(name, &conn)) {
        throw AppError(ErrGeneral, QStringLiteral("Wrong Financial Year Selected. ") +
                                       QString::fromLatin1(baseName(family)) + QStringLiteral(" index ") +
                                       QString::number(index));
    }
    // Registered only after the table was found, so a wrong year raises the error and leaves the
    // registry as it was.
    SchemaRegistry::instance().addTable(yearTableDef(family, index));
    return name;
}

TableDef yearTableDef(YearFamily family, int index)
{
    // Asks no database and raises nothing itself; with an index below 1 the table name passed on
    // is empty.
    return tableFromSpecs(yearTableName(family, index), familyColumns(family), TableScope::External);
}

FyStartMonth getFyStartMonth()
{
    // With sychkmonth off the month setting is not read at all, so a wrong month left in it gives
    // no warning.
    if (!settingOn(QStringLiteral("sychkmonth"))) return {QStringLiteral("Apr"), std::nullopt};
    const QString month = settingText(QStringLiteral("sysfMonth")).trimmed();
    static const QStringList names{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Only the three-letter names match, in capitals or not: "apr" is taken, "April" falls through
    // to the warning. The month goes back in the letters of the setting, so whoever looks it up
    // must raise it to capitals first, as getFyCode does.
    if (names.contains(month.toUpper())) return {month, std::nullopt};
    return {
        QStringLiteral("Apr"),
        Notice{QStringLiteral("Wrong Month selected in Financial year Date. Using April as start month")}};
}

int getFyStartDay()
{
    if (!settingOn(QStringLiteral("sychkdayfn"))) return 1;
    // Rounded to a whole number but not held to the days of a month; getFyCode tests whether day
    // and month make a date.
    return int(std::lround(toNumber(settingText(QStringLiteral("sysFdayfn")))));
}

bool isFyFromTable()
{
    return settingOn(QStringLiteral("syfdatabse"));
}

FyIndex getFyCode(const QDateTime &date)
{
    static const QStringList names{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const FyStartMonth start = getFyStartMonth();
    // getFyStartMonth answers a name from the same list or Apr, so indexOf finds it and the month
    // is 1 to 12.
    const int month = int(names.indexOf(start.month.toUpper())) + 1;
    const int day = getFyStartDay();
    if (!isFyFromTable()) {
        // A start day and month that make no date count every date as on or after the start.
        const QDate first(date.date().year(), month, day);
        const bool onOrAfter = !first.isValid() || date >= QDateTime(first, QTime(0, 0));
        // With a start of 1 April, 31 March 2024 gives 2024 - 2004 + 0 = 20, year part "2324"; a
        // day later the extra 1 makes it 21, year part "2425".
        return {date.date().year() - 2004 + (onOrAfter ? 1 : 0), start.warning};
    }
    Connection &c = mainConn();
    SqlResult q =
        c.run(QStringLiteral("select sdate, edate, FYCode from ERP_Financial_Year_Setting order by ") +
              c.dialect().orderBy(QStringLiteral("sdate")));
    const QDate day0 = date.date();
    while (q.next()) {
        // Whole days are compared, so a time stored in edate does not cut the last day of the year
        // short.
        const QDate s = toDateTime(q.value(0)).date();
        const QDate e = toDateTime(q.value(1)).date();
        // A bound that is no date becomes 30 December 1899. A row without a start thus reaches
        // back to that day, and a row without an end covers no date after it.
        const QDate from = s.isValid() ? s : QDate(1899, 12, 30);
        const QDate to = e.isValid() ? e : QDate(1899, 12, 30);
        // The first covering row in sdate order wins, so where years overlap the earlier start is
        // taken. The index is FYCode less 3: a code of 24 gives 21, the same index the settings
        // give for April 2024.
        if (day0 >= from && day0 <= to) return {int(std::lround(toNumber(q.value(2)))) - 3, start.warning};
    }
    // There is no fall back to the start day and month: while the table is in use, a date outside
    // its rows stops the caller.
    throw AppError(ErrGeneral, QStringLiteral("No Financial year defined for date ") +
                                   QLocale::c().toString(day0, QStringLiteral("dd/MMM/yyyy")));
}

QString voucherLinesText(const BookLines &lines)
{
    QString out;
    for (const BookLine &l : lines) {
        QString when = l.vdate.date().toString(QStringLiteral("dd/MM/yyyy"));
        // A time of midnight counts as no time, and the line then shows the date alone.
        if (l.vdate.time() != QTime(0, 0))
            when += QLatin1Char(' ') + l.vdate.time().toString(QStringLiteral("HH:mm:ss"));
        // Up to 15 significant digits without padding, so 1250.50 reads 1250.5. The five values go
        // in with one arg call, so a percent sign with a digit in an account code is not taken for
        // a place to fill.
        out += QStringLiteral("\r\n%1 %2 %3 %4 TC=%5")
                   .arg(l.acode, when, QString::number(l.amt, 'g', 15), l.drcr, l.tc);
    }
    return out;
}

void registerLinkedBooksTables()
{
    // The static makes the body run on the first call only, even when threads call together; later
    // calls cost a test. If a registration throws, the next call tries again from the start.
    static const bool done = [] {
        registerSchema();
        auto &reg = SchemaRegistry::instance();
        auto add = [&](const char *name, std::initializer_list<const char *> cols) {
            reg.addTable(tableFromSpecs(QString::fromLatin1(name), specs(cols), TableScope::External));
        };
        add("ERP_LEDGERS",
            {"code varchar(30) null", "Name varchar(100) null", "billwiseadjustment integer null"});
        add("ERP_Store_CompanyMaster", {"code varchar(30) null", "Name varchar(100) null"});
        add("ERP_Financial_Year_Setting",
            {"sdate datetime null", "edate datetime null", "FYCode integer null"});
        add("orvik_ledgerforzu",
            {"cash varchar(30) null", "bank varchar(30) null", "creditcard varchar(30) null",
             "creditnotes varchar(30) null", "debitnotes varchar(30) null", "RegularOPD varchar(30) null",
             "RegularIPD varchar(30) null", "DefaultCompany varchar(30) null", "emerOPDAC varchar(30) null",
             "openac varchar(30) null", "isoncollagency integer null"});
        // The hospital tables the postings read, with the columns they use (bills and panel are the schema's
        // own external section).
        add("Dmast", {"Code varchar(10) null", "BrimlowCode varchar(30) null", "ORVIKCODE varchar(30) null"});
        add("PAYMENT",
            {"RECTNO varchar(20) null", "isforopenpayment integer null", "openfyyear varchar(10) null",
             "Adjustledcode varchar(30) null", "Adjustcostcode varchar(30) null",
             "creditcrbank varchar(20) null", "PTYPE varchar(5) null"});
        add("ZU_HOSPUNITMAST", {"Code varchar(20) null", "companycode varchar(30) null"});
        add("Zu_EmployeeMast", {"Code varchar(20) null", "ledaccount varchar(30) null"});
        add("bills_additional", {"code varchar(20) null", "CollAgency varchar(20) null"});
        add("ZU_Coll_Agency", {"code varchar(20) null", "OrvikCode varchar(30) null"});
        add("creditcardbank", {"code varchar(20) null", "ORVIKCODE varchar(30) null"});
        return true;
    }();
    (void)done;
}

} // namespace drav
