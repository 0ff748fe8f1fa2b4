#include "TxRegsFixture.h"

namespace drav::test {

void TxRegsTest::SetUp()
{
    RegistersTest::SetUp();
}

void TxRegsTest::addItemLine(const Line &l)
{
    conn().execute(
        QStringLiteral(
            "insert into billtr (billno, tc, %1, icode, qty, amt, rate, acode, codefld1, active, expdt, "
            "qty2, sno, unit, username, ItemTaxableAmt, ItemTaxAmt, ItemTaxperInclude) values (?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'NOS', 'CLERK', ?, ?, ?)")
            .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
        {l.billNo, l.tc, l.date, l.icode, l.qty, l.amt, l.rate, l.acode, l.batch, l.active, l.expiry, l.qty2,
         l.sno, l.taxableAmt, l.taxAmt, l.taxRate});
}

void TxRegsTest::addItem(const QString &code, const QString &name, const QString &group, double prate,
                         const QString &generic, const QVariant &h1)
{
    conn().execute(
        QStringLiteral("insert into item (code, name, grp, prate, gencode, Ish1) values (?, ?, ?, ?, ?, ?)"),
        {code, name, group, prate, generic, h1});
}

void TxRegsTest::addGroup(const QString &code, const QString &name)
{
    conn().execute(QStringLiteral("insert into igroup (code, name) values (?, ?)"), {code, name});
}

void TxRegsTest::addGeneric(const QString &code, const QString &name, const QVariant &h1)
{
    conn().execute(QStringLiteral("insert into GenericMast (code, name, Ish1) values (?, ?, ?)"),
                   {code, name, h1});
}

void TxRegsTest::refuseInsertsInto(const QString &table)
{
    if (kind() == DbKind::Sqlite) {
        conn().execute(
            QStringLiteral(
                "CREATE TRIGGER refuse_ins BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table));
        return;
    }
    conn().execute(QStringLiteral("CREATE FUNCTION refuse_ins() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'refused'; END $$ LANGUAGE plpgsql"));
    conn().execute(
        QStringLiteral(
            "CREATE TRIGGER refuse_ins BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_ins()")
            .arg(table));
}

} // namespace drav::test
