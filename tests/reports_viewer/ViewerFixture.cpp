/*
 * Builds what the viewer tests stand on: a database with a table of report rows, the firm's
 * heading and margins in the shared settings, and a printer that records its jobs. A test inserts
 * rows, opens a recordset over them, wraps it in a request and opens a viewer on that request. The
 * helpers at the end pick labels out of a finished page by their text.
 */
#include "ViewerFixture.h"

#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"

namespace drav::test {

// A failing call uses up one of failuresLeft and records nothing, so jobs holds just the pages
// that got through.
bool RecordingViewerPrinter::printPage(const Page &page)
{
    if (failuresLeft > 0) {
        --failuresLeft;
        return false;
    }
    // Orientation and paper are copied now, since the viewer may put the printer back before the
    // test looks.
    jobs.append(Job{page.pageNo, orient, paperCode});
    return true;
}

void ViewerDbTest::SetUp()
{
    DbTest::SetUp();
    // The schema has to be registered before the style table is looked up in it, because the
    // pointer found is used directly.
    registerSchema();
    ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("testfrm")));
    addTable(QStringLiteral("rvrows"),
             {QStringLiteral("code,code varchar(10) null"), QStringLiteral("name,name varchar(60) null"),
              QStringLiteral("grp,grp varchar(20) null"), QStringLiteral("sub,sub varchar(20) null"),
              QStringLiteral("amt,amt decimal(20,2) null"), QStringLiteral("qty,qty integer null"),
              QStringLiteral("vdate,vdate timestamp null"), QStringLiteral("note,note varchar(200) null")});
    auto put = [](const QString &code, const QString &value) { app().tun.put(Syprop{code, code, value}); };
    // The settings belong to the whole program, so what an earlier test left is cleared first.
    app().tun.clear();
    put(QStringLiteral("sytop"), QStringLiteral("0"));
    put(QStringLiteral("syleft"), QStringLiteral("0"));
    put(QStringLiteral("syhead1"), QStringLiteral("CITY HOSPITAL PHARMACY"));
    put(QStringLiteral("syhead2"), QStringLiteral("MAIN ROAD"));
    put(QStringLiteral("syhead3"), QStringLiteral("PHONE 123"));
    put(QStringLiteral("syreprtchr"), QStringLiteral("0"));
    app().userName = QStringLiteral("ANITA");
}

void ViewerDbTest::TearDown()
{
    app().tun.clear();
    DbTest::TearDown();
}

void ViewerDbTest::insertRow(const QString &code, const QVariant &name, const QString &grp,
                             const QString &sub, const QVariant &amt, const QVariant &qty,
                             const QVariant &vdate, const QVariant &note)
{
    conn().run(QStringLiteral("insert into rvrows (code, name, grp, sub, amt, qty, vdate, note) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {code, name, grp, sub, amt, qty, vdate, note});
}

void ViewerDbTest::insertNumbered(int n, const QString &grp)
{
    Transaction tx(conn());
    // Codes are padded to three digits so that ordering by text is ordering by number; unpadded,
    // R10 would come before R2. This holds up to 999 rows.
    for (int i = 1; i <= n; ++i)
        insertRow(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("NAME %1").arg(i),
                  grp, QString(), i);
    tx.commit();
}

Recordset ViewerDbTest::rows(const QString &orderBy)
{
    return openRecordset(QStringLiteral("select * from rvrows order by ") + orderBy);
}

ReportRequest ViewerDbTest::request(Recordset &rs, const PrnColumns &cols)
{
    ReportRequest q;
    q.columns = cols;
    // The request keeps a pointer, so the recordset must outlive the request and a viewer opened
    // on it.
    q.rs = &rs;
    q.headings[0] = QStringLiteral("STOCK REPORT");
    return q;
}

std::shared_ptr<PagedReportViewer> ViewerDbTest::open(ReportRequest &q, const ReportStyle &style)
{
    LabelColl totals = LabelColl::build(q.columns);
    // Starts the report at the first row even when the recordset was already read.
    q.rs->moveFirst();
    return std::make_shared<PagedReportViewer>(q, std::move(totals), style);
}

QList<PageLabel> labelsWith(const Page &page, const QString &text)
{
    QList<PageLabel> out;
    for (const PageLabel &l : page.labels)
        if (l.text.trimmed() == text) out << l;
    return out;
}

const PageLabel *labelStarting(const Page &page, const QString &text)
{
    // The pointer leads into the page's own list and is good only while that page stays unchanged.
    for (const PageLabel &l : page.labels)
        if (l.text.trimmed().startsWith(text)) return &l;
    ADD_FAILURE() << "no label begins with " << text.toStdString();
    return nullptr;
}

QStringList texts(const Page &page)
{
    QStringList out;
    for (const PageLabel &l : page.labels)
        out << l.text.trimmed();
    return out;
}

} // namespace drav::test
