/*
 * Keeps the H1 marks on items and generics, and lists the sales of marked goods for a period.
 * Marks are loaded with a copy of their stored state, edited by the caller, and saved by comparing
 * the two. The register query reads the same Ish1 columns, so a saved mark changes what later runs
 * list, past sales included. Its lines come back already sorted for the chosen grouping, and
 * h1RegisterReport relies on that order.
 */
#include "reports/registers/ScheduleH1.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/ReportColumns.h"
#include "core/rights/Rights.h"

namespace drav {

namespace {

// Without a time, so that all lines of one day get the same group text.
const QString kDay = QStringLiteral("dd/MMM/yyyy");

// Columns are taken by position: the query must select code, name and mark in that order.
QList<H1MarkRow> readMarks(Connection &c, const QString &sql)
{
    QList<H1MarkRow> out;
    SqlResult rs = c.run(sql);
    while (rs.next()) {
        H1MarkRow r;
        r.code = toText(rs.value(0)).trimmed();
        r.name = toText(rs.value(1)).trimmed();
        // Only 1 counts as marked. A stored 2 loads as unmarked in both fields, so it is not
        // rewritten unless the user marks the row.
        r.marked = r.loadedMark = toNumber(rs.value(2)) == 1;
        out << r;
    }
    return out;
}

} // namespace

// The answer depends on the user logged in to the application, not on the connection's own login.
bool mayMarkH1(Connection *conn)
{
    return mayUseMenuItem(connOrMain(conn), app().userName, app().userLevel, QStringLiteral("mnuh1"));
}

H1Marks loadH1Marks(Connection *conn)
{
    Connection &c = connOrMain(conn);
    H1Marks m;
    m.items = readMarks(c, QStringLiteral("select code, name, Ish1 from item order by name, code"));
    m.generics = readMarks(c, QStringLiteral("select code, name, Ish1 from GenericMast order by name, code"));
    return m;
}

// Returns the number of updates issued, 0 when nothing changed. `marks` is const and its
// loadedMark values stay as they were, so saving the same object again repeats the updates; load
// afresh after a save.
int saveH1Marks(const H1Marks &marks, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Checked here as well as wherever the caller asks, and before the transaction opens, so a
    // refusal writes nothing.
    if (!mayMarkH1(&c)) throw AppError(ErrGeneral, menuRightRefusal());
    int written = 0;
    // One transaction spans both tables: an exception in the second leaves before the commit, so
    // the item marks are not kept alone.
    Transaction tr(c);
    const auto write = [&](const QList<H1MarkRow> &rows, const QString &table) {
        for (const H1MarkRow &r : rows) {
            // An untouched row keeps whatever another user has set meanwhile.
            if (r.code.trimmed().isEmpty() || r.marked == r.loadedMark) continue;
            // A table name cannot be a bound parameter, so it is put into the text; it comes only
            // from the two literals below. The values are bound.
            c.execute(QStringLiteral("update %1 set Ish1 = ? where code = ?").arg(table),
                      {r.marked ? 1 : 0, r.code});
            ++written;
        }
    };
    write(marks.items, QStringLiteral("item"));
    write(marks.generics, QStringLiteral("GenericMast"));
    tr.commit();
    return written;
}

QVector<H1Line> runH1Register(const H1RegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Quoted in the connection's dialect because the column's name is also an SQL type name.
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    const RegisterPeriod period = RegisterPeriod::of(o.from.startOfDay(), o.to.startOfDay(), false);
    // An item is listed when it or its generic is marked. The outer joins keep items without a
    // generic, and lines without a bill, whose patient fields then come back null. The bill is
    // matched on number and code together, so an equal number under another code is not picked up.
    // The period includes its start and excludes `before`. Sorting starts with the grouping key,
    // which keeps each group's lines together.
    const QString sql =
        QStringLiteral(
            "select tr.icode, i.name, tr.%1 as ldate, tr.billno, tr.qty, tr.codefld1, b.partyname, "
            "b.consname, "
            "b.patno from billtr tr inner join item i on tr.icode = i.code "
            "left outer join bill b on tr.billno = b.billno and tr.tc = b.tc "
            "left outer join GenericMast g on i.gencode = g.code "
            "where tr.tc = 'SA' and (i.Ish1 = 1 or g.Ish1 = 1) and tr.%1 >= ? and tr.%1 < ? order by %2")
            .arg(date, o.grouping == H1Grouping::Date ? QStringLiteral("tr.%1, tr.billno, tr.sno").arg(date)
                                                      : QStringLiteral("i.name, tr.%1, tr.billno").arg(date));
    // Read as the rows come, by position: a year's lines are not held twice.
    SqlResult rs = c.run(sql, {period.from, period.before});
    QVector<H1Line> out;
    while (rs.next()) {
        // Filled in place: a year's lines are too many to copy each once more.
        H1Line &l = out.emplaceBack();
        // The indexes follow the select list, so a column inserted there shifts those after it.
        // `l` is valid for this pass only, as the next emplaceBack may move the storage.
        l.icode = toText(rs.value(0)).trimmed();
        l.itemName = toText(rs.value(1)).trimmed();
        l.date = toDateTime(rs.value(2));
        l.billNo = toText(rs.value(3)).trimmed();
        l.qty = toNumber(rs.value(4));
        l.batch = toText(rs.value(5)).trimmed();
        l.patient = toText(rs.value(6)).trimmed();
        l.consultant = toText(rs.value(7)).trimmed();
        l.regNo = toText(rs.value(8)).trimmed();
    }
    return out;
}

// Expects lines run with the same grouping as `o`; the lines are not sorted again here.
RegisterReport h1RegisterReport(const QVector<H1Line> &lines, const H1RegisterOptions &o, const H1Widths &w)
{
    RegisterReport rep;
    Recordset &rs = rep.rows;
    for (const char *f : {"Grp", "IDate", "Patno", "PName", "CName", "ICode", "IName", "Batch", "Billno"})
        rs.appendField(QString::fromLatin1(f), ColumnKind::Text, 200);
    rs.appendField(QStringLiteral("Qty"), ColumnKind::Number);
    const bool byDate = o.grouping == H1Grouping::Date;
    for (const H1Line &l : lines) {
        rs.addNew();
        // The item group goes by name, not code: two items with one name share a group and a
        // subtotal.
        rs.setValue(QStringLiteral("Grp"), byDate ? fmtDate(l.date.date(), kDay) : l.itemName);
        rs.setValue(QStringLiteral("IDate"), fmtDate(l.date, QStringLiteral("dd/MMM/yyyy hh:mm AP")));
        rs.setValue(QStringLiteral("Patno"), l.regNo);
        rs.setValue(QStringLiteral("PName"), l.patient);
        rs.setValue(QStringLiteral("CName"), l.consultant);
        rs.setValue(QStringLiteral("ICode"), l.icode);
        rs.setValue(QStringLiteral("IName"), l.itemName);
        rs.setValue(QStringLiteral("Batch"), l.batch);
        rs.setValue(QStringLiteral("Billno"), l.billNo);
        rs.setValue(QStringLiteral("Qty"), l.qty);
    }
    const QString g = QStringLiteral("Grp");
    const PrnColOptions plain{.grpfl = g};
    const PrnColOptions summed{.grpfl = g, .totals = true};
    PrnColumns &cols = rep.request.columns;
    // The column that equals the group key is left out: Date here, Item Name further down. The
    // item code is printed in both forms.
    if (!byDate) addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("IDate"), w.date, plain);
    addPrnCol(cols, QStringLiteral("Registration No."), QStringLiteral("Patno"), w.regNo, plain);
    addPrnCol(cols, QStringLiteral("Patient Name"), QStringLiteral("PName"), w.patient, plain);
    addPrnCol(cols, QStringLiteral("Consultant Name"), QStringLiteral("CName"), w.consultant, plain);
    addPrnCol(cols, QStringLiteral("Item Code"), QStringLiteral("ICode"), w.icode, plain);
    if (byDate) addPrnCol(cols, QStringLiteral("Item Name"), QStringLiteral("IName"), w.itemName, plain);
    addPrnCol(cols, QStringLiteral("Batch No."), QStringLiteral("Batch"), w.batch, plain);
    addPrnCol(cols, QStringLiteral("Bill No."), QStringLiteral("Billno"), w.billNo, plain);
    // The quantity is the one column summed, per group and in the grand total.
    addPrnCol(cols, QStringLiteral("Qty"), QStringLiteral("Qty"), w.qty, summed);
    ReportRequest &q = rep.request;
    q.headings[0] = QStringLiteral("H1 Schedule Report");
    q.headings[1] = QStringLiteral("From Date ") + fmtDate(o.from, kDay) + QStringLiteral(" To Date ") +
                    fmtDate(o.to, kDay);
    q.headings[2] = byDate ? QStringLiteral("Date Wise") : QStringLiteral("Item Wise");
    q.printPageNo = true;
    q.wrapReport = true;
    q.showGt = true;
    // Filling leaves the last added row current, so the set is rewound for reading from the first
    // line.
    rs.moveFirst();
    return rep;
}

} // namespace drav
