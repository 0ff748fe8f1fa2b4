#include "ItemRepsFixture.h"

#include "core/db/Recordset.h"
#include "core/schema/Schema.h"
#include "reports/outputs/HtmlReportWriter.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/outputs/TextReportRenderer.h"
#include "reports/printing/TextLinePrinter.h"

namespace drav::test {

namespace {

QVariant orNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

void ItemRepsTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    upgradeSchema(conn());
    conn().execute("INSERT INTO igroup (code, name) VALUES ('TAB', 'Tablets')");
    conn().execute("INSERT INTO igroup (code, name) VALUES ('SYR', 'Syrups')");
}

void ItemRepsTest::addItem(const QString &code, const QString &name, const QString &grp, double prate,
                           double rate)
{
    conn().execute("INSERT INTO item (code, name, grp, prate, rate) VALUES (?, ?, ?, ?, ?)",
                   {code, name, orNull(grp), prate, rate});
}

void ItemRepsTest::addClient(const QString &code, const QString &name, const QString &grp, const QString &p1,
                             const QString &p2, const QString &p3)
{
    conn().execute("INSERT INTO client (code, name, grp, phone1, phone2, phone3) VALUES (?, ?, ?, ?, ?, ?)",
                   {code, name, grp, orNull(p1), orNull(p2), orNull(p3)});
}

void ItemRepsTest::addLine(const Line &l)
{
    const double rate = l.rate != 0 ? l.rate : (l.qty != 0 ? l.amt / l.qty : 0);
    conn().execute(
        "INSERT INTO billtr (billno, tc, icode, acode, \"date\", qty, rate, amt, ri, \"cancel\", "
        "codefld1, expdt, MRP, taxp, amtaftertax, sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?)",
        {l.billNo, l.tc, l.icode, orNull(l.acode), l.date, l.qty, rate, l.amt, l.ri, orNull(l.cancel),
         orNull(l.batch), l.expiry, l.mrp, l.taxp, l.amtAfterTax, l.sno});
}

void ItemRepsTest::addBill(const Bill &b)
{
    conn().execute("INSERT INTO bill (billno, tc, partyname, \"date\", ramt, patno, acode, ccode, mrdno, "
                   "patientcode, pbillno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {b.billNo, b.tc, b.party, b.date, b.ramt, orNull(b.patno), orNull(b.acode),
                    orNull(b.ccode), orNull(b.mrdno), orNull(b.patientCode), orNull(b.pbillno)});
}

QString ItemRepsTest::renderText(ReportRequest &request)
{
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
    return QString::fromUtf8(writer.bytes());
}

} // namespace drav::test
