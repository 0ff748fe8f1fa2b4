#pragma once

#include "ReportTestSupport.h"

#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "support/DbTest.h"

namespace drav::test {

// A report column as report forms make them.
ReportColumn reportColumn(const QString &varname, const QString &caption, int width, bool totals = false);

// Sales rows on either database: ward (group), doctor (sub-group), patient, a bill date and an amount.
class SalesReportTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Inserts one row.
    void addSale(const QString &ward, const QString &doctor, const QString &patient, const QDate &date,
                 double amt);
    // The rows, ordered by ward, doctor and patient.
    Recordset &rows();
    // A request over the rows with the columns given.
    ReportRequest request(const PrnColumns &columns);

    Recordset m_rows;
    PrinterScope printers;
};

} // namespace drav::test
