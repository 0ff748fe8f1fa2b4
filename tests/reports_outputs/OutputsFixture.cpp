/*
 * Prepares the sales table that report tests read, together with the page settings and printer
 * codes they print with. Rows go in through addSale, and request wraps a fresh query over them.
 * TearDown clears the application-wide settings again.
 */
#include "OutputsFixture.h"

#include "core/AppState.h"
#include "core/format/PrintCodes.h"

namespace drav::test {

ReportColumn reportColumn(const QString &varname, const QString &caption, int width, bool totals)
{
    ReportColumn c;
    c.varname = varname;
    c.caption = caption;
    c.length = width;
    c.extendbeyondlimit = width;
    c.gtotal = c.subtotal = totals ? QStringLiteral("Y") : QStringLiteral("N");
    c.showZero = true;
    c.showdecimal = true;
    c.decimalPlaces = -1;
    c.mastfldname = QStringLiteral("code");
    c.masteretcoll = QStringLiteral("name");
    return c;
}

void SalesReportTest::SetUp()
{
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    setPageTun();
    initPrinterCodes();
    addTable(QStringLiteral("rptsales"),
             {QStringLiteral("c,ward varchar(20) null"), QStringLiteral("c,doctor varchar(20) null"),
              QStringLiteral("c,patient varchar(40) null"), QStringLiteral("c,bdate timestamp null"),
              QStringLiteral("c,amt numeric(14,2) null")});
}

void SalesReportTest::TearDown()
{
    clearPrinterCodes();
    app().tun.clear();
    DbTest::TearDown();
}

void SalesReportTest::addSale(const QString &ward, const QString &doctor, const QString &patient,
                              const QDate &date, double amt)
{
    // An invalid date is stored as null, a valid one as midnight of that day.
    conn().execute(
        QStringLiteral("INSERT INTO rptsales (ward, doctor, patient, bdate, amt) VALUES (?, ?, ?, ?, ?)"),
        {ward, doctor, patient, date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant(), amt});
}

Recordset &SalesReportTest::rows()
{
    // Queries anew on each call, so sales added since are included. The result replaces m_rows,
    // and references handed out earlier then show the new rows.
    m_rows = Recordset::fromQuery(
        conn(), QStringLiteral(
                    "SELECT ward, doctor, patient, bdate, amt FROM rptsales ORDER BY ward, doctor, patient"));
    return m_rows;
}

ReportRequest SalesReportTest::request(const PrnColumns &columns)
{
    ReportRequest r;
    r.columns = columns;
    // Points into the fixture, so building a second request also changes the rows under the first
    // one.
    r.rs = &rows();
    r.headings[0] = QStringLiteral("WARD SALES");
    return r;
}

} // namespace drav::test
