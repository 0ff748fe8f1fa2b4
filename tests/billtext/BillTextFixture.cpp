/*
 * Builds the database state that the bill tests print from and turns the printed result into text
 * they can compare. SetUp brings the schema up, registers the settings and loads them into memory,
 * and the add helpers then write layouts, bills, items and heads through the test's connection.
 * render prints over that same connection, and visible and pages decode the lines that come back.
 * readGolden and writeGolden share one section format, so what one writes the other reads back.
 */
#include "BillTextFixture.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "support/Rows.h"

#include <QFile>

namespace drav::test {

// The three lists grow in one pass, so each mark stays in step with its column and its value. Two
// values, code and items, give two quoted names and "?,?". Values are bound, but the table name
// goes into the text as given. A column that is not in the map is left to the table's default.
void insertRow(Connection &conn, const QString &table, const QVariantMap &values)
{
    QStringList names, marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << conn.dialect().quoteIdent(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    conn.execute(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(','), marks.join(',')),
        params);
}

// A file that cannot be opened gives an empty map, the same result as an empty file. Lines before
// the first heading are dropped.
QMap<QString, QString> readGolden(const QString &path)
{
    QMap<QString, QString> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QString name;
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // after the file's last line end
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(QLatin1String("== "))) {
            name = line.mid(3);
            // A heading that comes twice starts its section again from empty, so the later one
            // stands.
            out.insert(name, QString());
        } else if (!name.isEmpty()) {
            // Puts back the line end that split took away: "== A", "x" reads as section A holding
            // "x" and a line end, just as writeGolden was given it.
            out[name] += line + QLatin1Char('\n');
        }
    }
    return out;
}

// Sections come out in key order, since QMap is sorted. Each body is written as it is, so it must
// end with a line end, or the next heading would join its last line and not be found by
// readGolden. A failed open returns from this function only; the caller carries on.
void writeGolden(const QString &path, const QMap<QString, QString> &sections)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        f.write((QStringLiteral("== ") + it.key() + QLatin1Char('\n') + it.value()).toUtf8());
}

// The order matters: the schema is registered before the upgrade that applies it, the settings
// follow once their tables stand, and setTun comes after the reload because it changes the values
// held in memory.
void BillTextTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    ASSERT_TRUE(registerSettings(&conn()).done);
    reloadTunVars(&conn());
    setTun(QStringLiteral("syispaymd"), QStringLiteral("N"));
    app().userName = QStringLiteral("BOSS");
    app().userLevel = UserLevel::Manager;
}

void BillTextTest::TearDown()
{
    // The application state outlives a test, so one that lowered the level to User must not leave
    // it so.
    app().userLevel = UserLevel::Manager;
    DbTest::TearDown();
}

// Changes the value held in memory only; this function writes no settings row.
void BillTextTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, QString(), value});
}

void BillTextTest::addLayout(const QString &code, const QVariantMap &values, const QStringList &columns)
{
    QVariantMap row = values;
    // Put in after the caller's values, so the code argument wins over a "code" among them.
    row.insert(QStringLiteral("code"), code);
    insertRow(conn(), QStringLiteral("pageset"), row);
    int pos = 0;
    // Positions start at 1. "ICODE:1.5" is stored as ICODE with ln 1.5, and plain "SNO" with ln 0.
    for (const QString &col : columns) {
        const QStringList parts = col.split(QLatin1Char(':'));
        insertRow(conn(), QStringLiteral("billpos"),
                  {{QStringLiteral("tc"), code},
                   {QStringLiteral("code"), parts.value(0)},
                   {QStringLiteral("pos"), ++pos},
                   {QStringLiteral("ln"), parts.value(1, QStringLiteral("0")).toDouble()}});
    }
}

void BillTextTest::addBill(const QString &billNo, const QString &tc, const QVariantMap &values)
{
    // A fixed date and time keep the printed text the same on whatever day the tests run.
    RowBuilder row = rows::bill(billNo, tc).date(QDateTime(QDate(2026, 3, 12), QTime(10, 30)));
    row.set(values).insert(conn());
}

void BillTextTest::addItem(const QString &billNo, const QString &tc, const QVariantMap &values)
{
    rows::of(QStringLiteral("billtr"))
        .set(values)
        .set(QStringLiteral("billno"), billNo)
        .set(QStringLiteral("tc"), tc)
        .insert(conn());
}

// The master row is written only for the first use of a head code, so a later call with another
// name leaves the first name standing. With pos at 0 the head is on the bill but gets no billhduse
// row.
void BillTextTest::addHead(const QString &billNo, const QString &tc, const QString &hcode,
                           const QString &name, double amount, const QString &drcr, int pos)
{
    if (scalar(QStringLiteral("select count(*) from billhdma where code = ?"), {hcode}) == 0)
        insertRow(conn(), QStringLiteral("billhdma"),
                  {{QStringLiteral("code"), hcode},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("drcr"), drcr},
                   {QStringLiteral("type"), QStringLiteral("N")}});
    insertRow(conn(), QStringLiteral("billhd"),
              {{QStringLiteral("billno"), billNo},
               {QStringLiteral("tc"), tc},
               {QStringLiteral("hcode"), hcode},
               {QStringLiteral("amtval"), amount},
               {QStringLiteral("drcr"), drcr}});
    if (pos > 0)
        insertRow(
            conn(), QStringLiteral("billhduse"),
            {{QStringLiteral("bcode"), hcode}, {QStringLiteral("pos"), pos}, {QStringLiteral("TC"), tc}});
}

TextBillResult BillTextTest::render(TextBillLayout layout, const QString &billNo, const QString &tc,
                                    const QString &format)
{
    TextBillJob job;
    job.billNo = billNo;
    job.tc = tc;
    job.billFormat = format;
    return renderTextBill(layout, job, &conn());
}

// Works on a copy of each line, so the bill keeps its codes. Character 27 with G, then TOTAL, then
// 27 with H reads as <b>TOTAL</b>. Character 12 is left alone because pages looks for it.
QStringList BillTextTest::visible(const RenderedBill &bill)
{
    QStringList out;
    for (QString line : bill.lines) {
        line.replace(QString(QChar(27)) + QLatin1Char('G'), QStringLiteral("<b>"));
        line.replace(QString(QChar(27)) + QLatin1Char('H'), QStringLiteral("</b>"));
        line.replace(QString(QChar(27)) + QLatin1Char('M'), QStringLiteral("<esc-M>"));
        line.replace(QChar(14), QStringLiteral("<w>"));
        line.replace(QChar(20), QStringLiteral("</w>"));
        line.replace(QChar(15), QStringLiteral("<c>"));
        line.replace(QChar(18), QStringLiteral("</c>"));
        out << line;
    }
    return out;
}

QList<QStringList> BillTextTest::pages(const RenderedBill &bill)
{
    // Starts with one empty page so that last() is valid from the first line on. An empty bill
    // therefore gives one page without lines, and a form feed at the very end gives an empty last
    // page.
    QList<QStringList> out{{}};
    for (const QString &line : visible(bill)) {
        if (line == QString(QChar(12))) {
            out.append(QStringList());
            continue;
        }
        out.last() << line;
    }
    return out;
}

QStringList BillTextTest::oracleColumns()
{
    return {QStringLiteral("SNO"),   QStringLiteral("ICODE"), QStringLiteral("DESCRIPTION"),
            QStringLiteral("UNIT"),  QStringLiteral("BATCH"), QStringLiteral("EXPIRY DATE"),
            QStringLiteral("TAX%"),  QStringLiteral("QTY"),   QStringLiteral("RATE"),
            QStringLiteral("AMOUNT")};
}

QVariantMap BillTextTest::oracleLayout()
{
    return {{QStringLiteral("printstyle"), 1},
            {QStringLiteral("vline"), QStringLiteral("1")},
            {QStringLiteral("psno"), QStringLiteral("1")},
            {QStringLiteral("picode"), QStringLiteral("1")},
            {QStringLiteral("punit"), QStringLiteral("1")},
            {QStringLiteral("batchno"), QStringLiteral("1")},
            {QStringLiteral("expirydt"), QStringLiteral("1")},
            {QStringLiteral("showtaxp"), 1},
            {QStringLiteral("invoiceAs"), QStringLiteral("Bill No.")},
            {QStringLiteral("head1"), QStringLiteral("CITY PHARMACY")}};
}

} // namespace drav::test
