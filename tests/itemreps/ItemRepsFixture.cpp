/*
 * Puts item, client, bill and stock rows into the test database and turns a finished report
 * request into text that a test can search. SetUp must run first, since it brings the tables up to
 * date and adds the item groups. Bill heads and their lines are written apart, and nothing here
 * checks that they agree.
 */
#include "ItemRepsFixture.h"

#include "core/db/Recordset.h"
#include "core/schema/Schema.h"
#include "reports/outputs/HtmlReportWriter.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/outputs/TextReportRenderer.h"
#include "reports/printing/TextLinePrinter.h"
#include "support/Rows.h"

namespace drav::test {

void ItemRepsTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    conn().execute("INSERT INTO igroup (code, name) VALUES ('TAB', 'Tablets')");
    conn().execute("INSERT INTO igroup (code, name) VALUES ('SYR', 'Syrups')");
}

void ItemRepsTest::addItem(const QString &code, const QString &name, const QString &grp, double prate,
                           double rate)
{
    // As given: some names are longer than the column, as older data has them.
    rows::item(code).name(name).grp(orNull(grp)).prate(prate).rate(rate).insertAsGiven(conn());
}

void ItemRepsTest::addClient(const QString &code, const QString &name, const QString &grp, const QString &p1,
                             const QString &p2, const QString &p3)
{
    rows::client(code)
        .name(name)
        .grp(grp)
        .set({{"phone1", orNull(p1)}, {"phone2", orNull(p2)}, {"phone3", orNull(p3)}})
        .insert(conn());
}

void ItemRepsTest::addLine(const Line &l)
{
    // A rate of 0 means it is worked out from the amount: 100 for 10 gives 10. A line with neither
    // rate nor quantity is stored at rate 0, so nothing is divided by zero.
    const double rate = l.rate != 0 ? l.rate : (l.qty != 0 ? l.amt / l.qty : 0);
    rows::billtr(l.billNo, l.tc, l.icode)
        .acode(orNull(l.acode))
        .date(l.date)
        .qty(l.qty)
        .rate(rate)
        .amt(l.amt)
        .stockMark(l.ri)
        .cancel(orNull(l.cancel))
        .batch(orNull(l.batch))
        .set({{"expdt", l.expiry}, {"MRP", l.mrp}, {"amtaftertax", l.amtAfterTax}, {"sno", l.sno}})
        .tax(l.taxp)
        .insert(conn());
}

void ItemRepsTest::addBill(const Bill &b)
{
    rows::bill(b.billNo, b.tc)
        .date(b.date)
        .acode(orNull(b.acode))
        .set({{"partyname", b.party},
              {"ramt", b.ramt},
              {"patno", orNull(b.patno)},
              {"ccode", orNull(b.ccode)},
              {"mrdno", orNull(b.mrdno)},
              {"patientcode", orNull(b.patientCode)},
              {"pbillno", orNull(b.pbillno)}})
        .insert(conn());
}

QString ItemRepsTest::renderText(ReportRequest &request)
{
    // The request's own recordset is read, so it must be set, and a test may have left it on any
    // row. Going back to the first lets one request be rendered more than once.
    request.rs->moveFirst();
    LabelColl totals = LabelColl::build(request.columns);
    TextLinePrinter printer;
    EXPECT_TRUE(printer.startReport(false, true));
    renderTextReport(request, totals, printer);
    return QString::fromLatin1(printer.bytes());
}

QString ItemRepsTest::renderHtml(ReportRequest &request)
{
    request.rs->moveFirst();
    LabelColl totals = LabelColl::build(request.columns);
    HtmlReportWriter writer;
    writeReportTable(request, totals, writer, false);
    // The export's bytes are read as UTF-8, the text printer's as Latin-1.
    return QString::fromUtf8(writer.bytes());
}

} // namespace drav::test
