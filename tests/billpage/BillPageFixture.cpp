#include "BillPageFixture.h"

namespace drav::test {

void BillPageTest::insertRow(const QString &table, const QVariantMap &values)
{
    QStringList cols;
    QStringList marks;
    QVariantList params;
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
    row.insert(QStringLiteral("code"), code);
    insertRow(QStringLiteral("pageset"), row);
}

void BillPageTest::columns(const QString &code, const QList<std::pair<QString, QVariant>> &codeLengths)
{
    int pos = 0;
    for (const auto &[column, ln] : codeLengths)
        insertRow(QStringLiteral("billpos"), {{QStringLiteral("tc"), code},
                                              {QStringLiteral("code"), column},
                                              {QStringLiteral("pos"), ++pos},
                                              {QStringLiteral("ln"), ln}});
}

void BillPageTest::bill(const QString &billNo, const QString &tc, const QVariantMap &fields)
{
    QVariantMap row = fields;
    row.insert(QStringLiteral("billno"), billNo);
    row.insert(QStringLiteral("tc"), tc);
    if (!row.contains(QStringLiteral("date")))
        row.insert(QStringLiteral("date"), QStringLiteral("2024-04-10 10:30:00"));
    if (!row.contains(QStringLiteral("acode"))) row.insert(QStringLiteral("acode"), QStringLiteral("PARTY"));
    if (!row.contains(QStringLiteral("partyname")))
        row.insert(QStringLiteral("partyname"), QStringLiteral("Ravi"));
    insertRow(QStringLiteral("bill"), row);
}

void BillPageTest::itemRow(const QString &billNo, const QString &tc, const QVariantMap &fields)
{
    QVariantMap row = fields;
    row.insert(QStringLiteral("billno"), billNo);
    row.insert(QStringLiteral("tc"), tc);
    insertRow(QStringLiteral("billtr"), row);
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
    for (const PageLabel &l : page.labels)
        if (l.text == text) return &l;
    return nullptr;
}

} // namespace drav::test
