#include "RegistersFixture.h"

#include "core/format/NumberFormat.h"
#include "reports/registers/PurchaseRegister.h"
#include "reports/registers/RegisterCore.h"
#include "reports/registers/SaleRegister.h"
#include "reports/registers/TaxRegister.h"

using namespace drav;
using namespace drav::test;

namespace {

// How the bill registers read their bills and item rows: in the order the database itself gives their
// numbers and codes, each bill once with its rows added up, whichever order the rows are stored in.
class RegisterRowsTest : public RegistersTest {
protected:
    static QDateTime at(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2019, 3, day), QTime(hour, minute));
    }
    static QString key(const QString &billNo, const QString &tc) { return tc + QLatin1Char('/') + billNo; }

    // The bills of the register in their order, as "tc/billno".
    QStringList listed(const RegisterTable &t, int billNoColumn) const
    {
        QStringList out;
        for (const RegisterRow &r : t.rows())
            if (r.kind == RegisterRowKind::Bill) {
                const QString no = t.text(r, billNoColumn);
                out << key(no, tcOf.value(no));
            }
        return out;
    }
    QHash<QString, QString> tcOf; // the code of each bill made
    // The same bills as the database orders them: by day, then code and number (or number and code).
    QStringList databaseOrder(const QStringList &tcs, bool byBillNo)
    {
        const Dialect &d = conn().dialect();
        const QString date = QStringLiteral("bill.") + d.quoteIdent(QStringLiteral("date"));
        // The calendar day: the day part of the stored text on SQLite, the date on PostgreSQL.
        const QString day = d.isPostgres() ? QStringLiteral("cast(%1 as date)").arg(date)
                                           : QStringLiteral("substr(%1, 1, 10)").arg(date);
        SqlResult rs =
            conn().run(QStringLiteral("select billno, tc from bill where tc in (%1) order by %2, %3")
                           .arg(placeholders(int(tcs.size())), day,
                                byBillNo ? QStringLiteral("billno, tc") : QStringLiteral("tc, billno")),
                       QVariantList(tcs.begin(), tcs.end()));
        QStringList out;
        while (rs.next())
            out << key(rs.value(0).toString(), rs.value(1).toString());
        return out;
    }
};

// Numbers that sort apart as text ignoring case ("_" between "Z" and "a"), beyond ASCII, of one date and
// time, stored out of order: each register lists them as the database orders them, on both kinds.
TEST_P(RegisterRowsTest, BillsOfADayStandInTheDatabasesOrder)
{
    const struct {
        const char *billNo;
        const char *tc;
        int day, hour, minute;
    } bills[] = {
        {"b10", "SA", 1, 9, 0},  {"_7", "SA", 1, 9, 0},   {"A2", "SR", 1, 9, 0},   {"Z1", "SA", 1, 9, 0},
        {"a10", "SA", 1, 10, 0}, {"éB2", "SA", 1, 11, 0}, {"éa1", "SA", 1, 11, 0}, {"É3", "ST", 1, 11, 0},
        {"10", "SA", 1, 12, 30}, {"9", "SA", 1, 12, 30},  {"B1", "SR", 2, 8, 0},   {"a1", "SA", 2, 8, 0},
        {"P_2", "PU", 1, 9, 0},  {"p1", "PU", 1, 9, 0},   {"P3", "PR", 1, 9, 0},   {"é9", "PU", 2, 10, 0},
    };
    for (const auto &b : bills) {
        const QString no = QString::fromUtf8(b.billNo);
        tcOf.insert(no, QString::fromLatin1(b.tc));
        addBill({.billNo = no,
                 .tc = QString::fromLatin1(b.tc),
                 .date = at(b.day, b.hour, b.minute),
                 .ramt = 10,
                 .gtot = 10,
                 .amt = 10,
                 .party = QStringLiteral("PARTY")});
        // Two rates a bill, stored the higher first.
        addLine(no, QString::fromLatin1(b.tc), 6, 12, 6);
        addLine(no, QString::fromLatin1(b.tc), 4, 5, 4);
    }
    const QStringList saleCodes{"SA", "SR", "ST"};
    for (bool byBillNo : {false, true}) {
        SCOPED_TRACE(byBillNo ? "by number" : "by code");
        const QStringList expected = databaseOrder(saleCodes, byBillNo);
        ASSERT_EQ(expected.size(), 12);

        SaleRegisterOptions so;
        so.from = at(1, 0);
        so.to = at(2, 0);
        so.withTime = false;
        so.orderByBillNo = byBillNo;
        const std::optional<SaleRegisterResult> sale = runSaleRegister(so);
        ASSERT_TRUE(sale.has_value());
        EXPECT_EQ(listed(sale->table, salecol::BillNo), expected);
        // Each bill's rates open their columns lowest first.
        EXPECT_EQ(sale->table.column(salecol::FirstTax).heading, QStringLiteral("tamt(5%)"));

        TaxRegisterOptions to;
        to.from = at(1, 0);
        to.to = at(2, 0);
        to.orderByBillNo = byBillNo;
        EXPECT_EQ(listed(runTaxRegister(to), taxcol::BillNo), expected);
    }
    PurchaseRegisterOptions po;
    po.from = at(1, 0);
    po.to = at(2, 0);
    EXPECT_EQ(listed(runPurchaseRegister(po), purcol::BillNo), databaseOrder({"PU", "PR"}, false));
}

// A bill's rows of one rate (or, in the tax register, one item, its code in any case) make one group; a bill
// without item rows is not listed.
TEST_P(RegisterRowsTest, ABillsRowsAddUpPerRateOrItemAndABillWithoutRowsIsLeftOut)
{
    conn().execute(QStringLiteral("insert into item (code, name, taxp, surchtaxp, issatetax) values ('I5', "
                                  "'FIVE', 5, 0, 0), ('B12', 'TWELVE', 12, 0, 0)"));
    addBill({.billNo = "S1", .date = at(1, 9), .ramt = 80, .gtot = 80, .amt = 80, .party = "RAM"});
    addLine("S1", "SA", 30, 0, 30, 1, 0, "B12");
    addLine("S1", "SA", 20, 5, 20, 1, 0, "I5");
    addLine("S1", "SA", 30, 5, 30, 1, 0, "i5");
    addBill({.billNo = "S2", .date = at(1, 10), .ramt = 55, .gtot = 55, .amt = 55, .party = "SITA"});
    addBill({.billNo = "P1", .tc = "PU", .date = at(1, 9), .ramt = 50, .amt = 50});
    addLine("P1", "PU", 20, 5, 10, 2);
    addLine("P1", "PU", 30, 5, 10, 3);
    addBill({.billNo = "P2", .tc = "PU", .date = at(1, 10), .ramt = 5, .amt = 5});

    SaleRegisterOptions so;
    so.from = at(1, 0);
    so.to = at(1, 0);
    so.withTime = false;
    const std::optional<SaleRegisterResult> sale = runSaleRegister(so);
    ASSERT_TRUE(sale.has_value());
    const RegisterTable &st = sale->table;
    ASSERT_EQ(st.rows().size(), 3); // the bill, its day, the total
    EXPECT_EQ(st.text(st.rows().at(0), salecol::BillNo), QStringLiteral("S1"));
    EXPECT_EQ(st.column(salecol::FirstTax).heading, QStringLiteral("tamt(0%)"));
    EXPECT_DOUBLE_EQ(st.amount(st.rows().at(0), salecol::FirstTax + 2), 50);
    EXPECT_DOUBLE_EQ(st.amount(st.rows().at(0), salecol::FirstTax + 3), 2.5);

    TaxRegisterOptions to;
    to.from = at(1, 0);
    to.to = at(1, 0);
    const RegisterTable tax = runTaxRegister(to);
    ASSERT_EQ(tax.rows().size(), 3);
    // Items in the order of their codes: B12 (its tax from the item, 12 %) before I5 and i5 (one item, 5 %).
    EXPECT_EQ(tax.column(taxcol::FirstTax).heading, QStringLiteral("tamt(12%)"));
    EXPECT_DOUBLE_EQ(tax.amount(tax.rows().at(0), taxcol::FirstTax), 26.79);
    EXPECT_DOUBLE_EQ(tax.amount(tax.rows().at(0), taxcol::FirstTax + 3), 50);
    EXPECT_DOUBLE_EQ(tax.amount(tax.rows().at(0), taxcol::FirstTax + 4), 2.5);

    PurchaseRegisterOptions po;
    po.from = at(1, 0);
    po.to = at(1, 0);
    const RegisterTable purchases = runPurchaseRegister(po);
    ASSERT_EQ(purchases.rows().size(), 3);
    EXPECT_DOUBLE_EQ(purchases.amount(purchases.rows().at(0), purcol::Qty), 5);
    EXPECT_DOUBLE_EQ(purchases.amount(purchases.rows().at(0), purcol::FirstTax), 50);
    EXPECT_DOUBLE_EQ(purchases.amount(purchases.rows().at(0), purcol::FirstTax + 1), 2.5);
}

// A row without a tax rate counts at 0 %, in the group of the rows at 0 %, and that group comes first on
// both kinds, as empty values sort first; the purchase register adds both rows' amounts.
TEST_P(RegisterRowsTest, RowsWithoutARateCountAtZeroPercentFirst)
{
    const auto noRate = [this](const char *billNo, const char *tc, double amt) {
        plantStock([&] {
            conn().execute(
                QStringLiteral("insert into billtr (billno, tc, icode, amt, taxp, rate, qty, discp) values "
                               "(?, ?, 'ITEM', ?, null, ?, 1, 0)"),
                {QString::fromLatin1(billNo), QString::fromLatin1(tc), amt, amt});
        });
    };
    addBill({.billNo = "S1", .date = at(1, 9), .ramt = 50, .gtot = 50, .amt = 50, .party = "RAM"});
    addLine("S1", "SA", 40, 5, 40);
    noRate("S1", "SA", 10);
    addBill({.billNo = "P1", .tc = "PU", .date = at(1, 9), .ramt = 90, .amt = 90});
    addLine("P1", "PU", 40, 5, 40);
    addLine("P1", "PU", 20, 0, 20);
    noRate("P1", "PU", 30);

    SaleRegisterOptions so;
    so.from = at(1, 0);
    so.to = at(1, 0);
    so.withTime = false;
    const std::optional<SaleRegisterResult> sale = runSaleRegister(so);
    ASSERT_TRUE(sale.has_value());
    const RegisterTable &st = sale->table;
    QStringList headings;
    for (int c = st.firstGroupColumn(); c < st.columnCount(); ++c)
        headings << st.column(c).heading;
    EXPECT_EQ(headings, (QStringList{"tamt(0%)", "Tax", "tamt(5%)", "Tax"}));
    EXPECT_DOUBLE_EQ(st.amount(st.rows().at(0), salecol::FirstTax), 10);
    EXPECT_DOUBLE_EQ(st.amount(st.rows().at(0), salecol::FirstTax + 2), 40);

    PurchaseRegisterOptions po;
    po.from = at(1, 0);
    po.to = at(1, 0);
    const RegisterTable purchases = runPurchaseRegister(po);
    headings.clear();
    for (int c = purchases.firstGroupColumn(); c < purchases.columnCount(); ++c)
        headings << purchases.column(c).heading;
    EXPECT_EQ(headings, (QStringList{"tamt(0%)", "Tax", "tamt(5%)", "Tax"}));
    EXPECT_DOUBLE_EQ(purchases.amount(purchases.rows().at(0), purcol::FirstTax), 50);
    EXPECT_DOUBLE_EQ(purchases.amount(purchases.rows().at(0), purcol::FirstTax + 2), 40);
    EXPECT_DOUBLE_EQ(purchases.amount(*purchases.grandTotal(), purcol::FirstTax), 50);
}

// Bills of a few rows are read row by row; once the bills are long (as the server's statistics count them)
// PostgreSQL adds up each bill's rows per rate itself. The sale and purchase registers show the same
// figures either way: each bill's taxable amount per rate, its tax, its amount before concession and its
// concession, a row without a rate at 0 %.
TEST_P(RegisterRowsTest, LongBillsAddUpTheSameWhenTheServerGroupsTheirRows)
{
    struct Bill {
        const char *billNo, *tc;
        int day, hour;
    };
    const Bill bills[] = {{"S1", "SA", 1, 9}, {"S2", "SA", 1, 10}, {"S3", "SA", 2, 9}, {"P1", "PU", 1, 11}};
    struct Sums {
        double amount = 0, gross = 0, concession = 0;
    };
    QHash<QString, QMap<double, Sums>> expected; // bill -> rate -> its rows added up
    const double rates[] = {18, 5, 12};
    int serial = 0;
    const auto addLines = [&](const Bill &b, int count) {
        for (int i = 0; i < count; ++i, ++serial) {
            const double amt = 10 + serial % 7, price = 7.5, qty = 1 + serial % 3,
                         discp = serial % 2 ? 10 : 0;
            const double rate = rates[serial % 3];
            addLine(QString::fromLatin1(b.billNo), QString::fromLatin1(b.tc), amt, rate, price, qty, discp);
            Sums &sum = expected[QString::fromLatin1(b.billNo)][rate];
            sum.amount += amt;
            sum.gross += price * qty;
            sum.concession += price * qty * discp / 100;
        }
    };
    for (const Bill &b : bills) {
        addBill({.billNo = QString::fromLatin1(b.billNo),
                 .tc = QString::fromLatin1(b.tc),
                 .date = at(b.day, b.hour),
                 .ramt = 100,
                 .gtot = 100,
                 .amt = 100,
                 .party = QStringLiteral("PARTY")});
        plantStock([&] {
            conn().execute(
                QStringLiteral("insert into billtr (billno, tc, icode, amt, taxp, rate, qty, discp) "
                               "values (?, ?, 'ITEM', 4, null, 4, 1, 0)"),
                {QString::fromLatin1(b.billNo), QString::fromLatin1(b.tc)});
        });
        expected[QString::fromLatin1(b.billNo)][0].amount += 4;
        expected[QString::fromLatin1(b.billNo)][0].gross += 4;
        addLines(b, 3);
    }
    const auto check = [&](const RegisterTable &t, int billNo, int before, int concession, int bills) {
        int seen = 0;
        for (const RegisterRow &r : t.rows()) {
            if (r.kind != RegisterRowKind::Bill) continue;
            ++seen;
            const QString no = t.text(r, billNo);
            SCOPED_TRACE(no.toStdString());
            double gross = 0, conc = 0;
            for (auto it = expected[no].cbegin(); it != expected[no].cend(); ++it) {
                const int c = t.firstGroupColumn() + int(t.rates().indexOf(it.key())) * t.groupWidth();
                ASSERT_GE(c, t.firstGroupColumn()) << it.key();
                EXPECT_NEAR(t.amount(r, c), it->amount, 0.005) << it.key();
                EXPECT_NEAR(t.amount(r, c + 1), roundTo(it.key() * roundTo(it->amount, 2) / 100, 2), 0.005);
                gross += it->gross;
                conc += it->concession;
            }
            EXPECT_NEAR(t.amount(r, before), gross, 0.005);
            EXPECT_NEAR(t.amount(r, concession), conc, 0.005);
        }
        EXPECT_EQ(seen, bills);
    };
    // Both days' registers, whole days.
    const auto registers = [&] {
        const std::optional<SaleRegisterResult> sale =
            runSaleRegister({.from = at(1, 0), .to = at(2, 0), .withTime = false});
        ASSERT_TRUE(sale.has_value());
        check(sale->table, salecol::BillNo, salecol::AmtBfrConc, salecol::Concession, 3);
        check(runPurchaseRegister({.from = at(1, 0), .to = at(2, 0)}), purcol::BillNo, purcol::AmtBefore,
              purcol::Concession, 1);
    };
    const auto analyse = [this] {
        conn().execute(QStringLiteral("ANALYZE billtr"));
        conn().execute(QStringLiteral("ANALYZE bill"));
    };
    analyse();
    EXPECT_FALSE(registerLinesGrouped(conn()));
    registers();
    for (const Bill &b : bills)
        addLines(b, 9);
    analyse();
    EXPECT_EQ(registerLinesGrouped(conn()), kind() == DbKind::Postgres);
    registers();
}

DRAV_DB_TEST_KINDS(RegisterRowsTest);

} // namespace
