/*
 * Fills the test database with the rows a bill page is built from and searches the labels of a
 * finished page. Layouts and heads go through insertRow, while bills and item rows go through the
 * row helpers. The rows meet through billno, tc and the layout code, so a test must repeat the
 * same keys across its calls.
 */
#include "BillPageFixture.h"
#include "support/Rows.h"

namespace drav::test {

void BillPageTest::insertRow(const QString &table, const QVariantMap &values)
{
    QStringList cols;
    QStringList marks;
    QVariantList params;
    // The map is walked in key order and the three lists grow together, so the nth mark binds the
    // nth column's value. Table and column names enter the SQL as plain text.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    conn().execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')),
        params);
}

void BillPageTest::layout(const QString &code, const QVariantMap &fields)
{
    QVariantMap row = fields;
    // Set after the copy, so the argument replaces a code among the fields.
    row.insert(QStringLiteral("code"), code);
    insertRow(QStringLiteral("pageset"), row);
}

void BillPageTest::columns(const QString &code, const QList<std::pair<QString, QVariant>> &codeLengths)
{
    // Positions restart at 1 on each call: three columns get 1, 2 and 3.
    int pos = 0;
    for (const auto &[column, ln] : codeLengths)
        insertRow(QStringLiteral("billpos"), {{QStringLiteral("tc"), code},
                                              {QStringLiteral("code"), column},
                                              {QStringLiteral("pos"), ++pos},
                                              {QStringLiteral("ln"), ln}});
}

void BillPageTest::bill(const QString &billNo, const QString &tc, const QVariantMap &fields)
{
    rows::bill(billNo, tc)
        .date(QStringLiteral("2024-04-10 10:30:00"))
        .acode(QStringLiteral("PARTY"))
        .set(QStringLiteral("partyname"), QStringLiteral("Ravi"))
        .set(fields)
        .insert(conn());
}

void BillPageTest::itemRow(const QString &billNo, const QString &tc, const QVariantMap &fields)
{
    rows::of(QStringLiteral("billtr"))
        .set(fields)
        .set(QStringLiteral("billno"), billNo)
        .set(QStringLiteral("tc"), tc)
        .insert(conn());
}

void BillPageTest::head(const QString &billNo, const QString &tc, const QString &code, const QString &name,
                        const QString &drcr, double amtp, double amtval, int pos)
{
    insertRow(QStringLiteral("billhd"), {{QStringLiteral("billno"), billNo},
                                         {QStringLiteral("tc"), tc},
                                         {QStringLiteral("hcode"), code},
                                         {QStringLiteral("drcr"), drcr},
                                         {QStringLiteral("amtp"), amtp},
                                         {QStringLiteral("amtval"), amtval}});
    // A code used by a second bill keeps the name it got first; the billhduse row below is
    // inserted without such a check.
    if (scalar(QStringLiteral("select count(*) from billhdma where code = ?"), {code}) == 0)
        insertRow(QStringLiteral("billhdma"),
                  {{QStringLiteral("code"), code}, {QStringLiteral("name"), name}});
    insertRow(QStringLiteral("billhduse"),
              {{QStringLiteral("bcode"), code}, {QStringLiteral("tc"), tc}, {QStringLiteral("pos"), pos}});
}

QStringList pageTexts(const Page &page)
{
    QStringList out;
    for (const PageLabel &l : page.labels)
        out << l.text;
    return out;
}

const PageLabel *findLabel(const Page &page, const QString &text)
{
    // The pointer leads into the page's own label list, so it must not outlive the page or a
    // change to that list.
    for (const PageLabel &l : page.labels)
        if (l.text == text) return &l;
    return nullptr;
}

} // namespace drav::test
