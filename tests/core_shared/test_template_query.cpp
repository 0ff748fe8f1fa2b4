/*
 * Evaluates template formulas that run SQL through r_query and checks what they may read and that
 * they never change the client table. Each test starts with two clients; eval supplies a record
 * whose code field the formula can use, and hands the text to calcFormula. A refused query leaves
 * empty text in the result and its reason in fn, so tests look at both, and some also read the
 * error log or count the rows afterwards.
 */
#include "core/AppState.h"
#include "core/db/Recordset.h"
#include "core/db/TableBuilder.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"
#include "support/DbTest.h"
#include "support/Rows.h"

#include <QFile>

using namespace drav;
using namespace drav::test;

namespace {

class TemplateQueries : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addTable(QStringLiteral("client"), {QStringLiteral("code,code char(10) not null primary key"),
                                            QStringLiteral("name,name varchar(40) null")});
        rows::client("A1").name("Asha").insert(conn());
        rows::client("B2").name("Bela").insert(conn());
    }
    // Builds a one-record set in memory, so [.code] in a formula reads the given code. The field
    // is 80 wide, unlike the 10 of the table's column, to hold the long texts some tests pass.
    QString eval(const QString &text, const QString &code = {})
    {
        Recordset rs;
        rs.appendField(QStringLiteral("code"), ColumnKind::Text, 80);
        rs.addNew();
        rs.setValue(QStringLiteral("code"), code);
        rs.moveFirst();
        return calcFormula(text, &rs, fn, nullptr);
    }
    QString errorLog()
    {
        // A log that cannot be opened reads as empty text.
        QFile f(app().errLogPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The first count shows a row added or removed; the second is needed for a changed name, which
    // leaves the total at 2.
    void expectClientsUnchanged()
    {
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM client")), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM client WHERE name IN ('Asha', 'Bela')")), 2);
    }
    // Shared by the eval calls of one test, so lastQueryError can be asked after the formula has
    // returned.
    DynFunc fn;
};

TEST_P(TemplateQueries, SelectWithBoundValues)
{
    EXPECT_EQ(eval(QStringLiteral("{'select name from client where code = ?'@[.code]|r_query}"),
                   QStringLiteral("B2")),
              QStringLiteral("Bela"));
    // The formula's own literals use single quotes, so the SQL inside is written with double ones.
    // A single closing semicolon is accepted.
    EXPECT_EQ(eval(QStringLiteral("{'select name from client where code = \"A1\";'|r_query}")),
              QStringLiteral("Asha"));
    // A "?" inside a literal of the statement is no mark for a value.
    EXPECT_EQ(eval(QStringLiteral("{'select name || \"?\" from client where code = ?'@[.code]|r_query}"),
                   QStringLiteral("A1")),
              QStringLiteral("Asha?"));
    // The angle brackets are plain template text: they show that a query without a row gives
    // nothing while the text around it stays. It is no error either, as the last check confirms.
    EXPECT_EQ(eval(QStringLiteral("<{'select name from client where code = \"ZZ\"'|r_query}>")),
              QStringLiteral("<>"));
    EXPECT_TRUE(fn.lastQueryError().isEmpty());
}

TEST_P(TemplateQueries, UpdateIsRefusedAndLogged)
{
    EXPECT_EQ(eval(QStringLiteral("<{'update client set name = \"X\"'|r_query}>")), QStringLiteral("<>"));
    EXPECT_FALSE(fn.lastQueryError().isEmpty());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Query is update client")));
    // Here text follows the semicolon, so this is a second statement and the whole query is
    // refused.
    EXPECT_EQ(eval(QStringLiteral("{'select 1; delete from client'|r_query}")), QString());
    // This ends in a select and does not begin with delete, so looking at the first or last word
    // alone would not reveal the write.
    EXPECT_EQ(eval(QStringLiteral("{'with x as (delete from client returning *) select 1'|r_query}")),
              QString());
    expectClientsUnchanged();
}

TEST_P(TemplateQueries, QuoteSmuggledThroughAFieldChangesNothing)
{
    // Between the template's quotes this becomes code = 'A1'; update client set name = 'hacked',
    // two well-formed statements, so a syntax error is not what stops it.
    const QString evil = QStringLiteral("A1'; update client set name = 'hacked");
    // Spliced into the statement text by a template: refused, as it is no longer one select.
    EXPECT_EQ(
        eval(QStringLiteral("{'select name from client where code = \"'@[.code]#'\"'|r_concat|r_query}"),
             evil),
        QString());
    EXPECT_FALSE(fn.lastQueryError().isEmpty());
    // Bound as a value: it is only a code that no client has.
    EXPECT_EQ(eval(QStringLiteral("<{'select name from client where code = ?'@[.code]|r_query}>"), evil),
              QStringLiteral("<>"));
    // A select that would only read more than it should still writes nothing.
    EXPECT_EQ(
        eval(QStringLiteral(
                 "{'select name from client where code = \"'@[.code]#'\" order by code'|r_concat|r_query}"),
             QStringLiteral("x' or 'a' = 'a")),
        QStringLiteral("Asha"));
    // The last select above read code = 'x' or 'a' = 'a', which matches both clients; ordering by
    // code puts A1 first, hence Asha.
    expectClientsUnchanged();
}

TEST_P(TemplateQueries, TheQueryConnectionCannotWrite)
{
    // A select that calls a writing function is stopped by the read-only transaction.
    if (kind() == DbKind::Postgres) {
        conn().execute(QStringLiteral("CREATE SEQUENCE tq_seq"));
        EXPECT_EQ(eval(QStringLiteral("{'select nextval(\"tq_seq\")'|r_query}")), QString());
        EXPECT_FALSE(fn.lastQueryError().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT last_value FROM tq_seq")), 1);
        // A new sequence and one drawn from once both have last_value 1; only is_called tells them
        // apart. PostgreSQL does not roll nextval back, so a call that got through would show
        // here.
        EXPECT_EQ(scalar(QStringLiteral("SELECT is_called::int FROM tq_seq")), 0);
    }
    EXPECT_EQ(eval(QStringLiteral("{'select count(*) from client'|r_query}")), QStringLiteral("2"));
}

TEST_P(TemplateQueries, PasswordsAndUserAccountsCannotBeRead)
{
    addTable(QStringLiteral("systun"), {QStringLiteral("code,code varchar(12) not null"),
                                        QStringLiteral("value,[value] varchar(80) null")});
    TableDef users =
        tableFromSpecs(QStringLiteral("userrole"), {QStringLiteral("username,username varchar(10) null"),
                                                    QStringLiteral("lpass,lpass varchar(255) null")});
    users.columns[users.columnIndex(QStringLiteral("lpass"))].secret = true;
    SchemaRegistry::instance().addTable(users);
    ensureTable(conn(), users);
    // Both tables hold the same password text, so one search of the log further down covers both.
    conn().execute(QStringLiteral("INSERT INTO systun (code, value) VALUES ('symanpass', 'Hunter2Secret'), "
                                  "('syhead1', 'City Pharmacy')"));
    conn().execute(QStringLiteral("INSERT INTO userrole (username, lpass) VALUES ('ASHA', 'Hunter2Secret')"));

    // The cases vary the letter case, wrap the column in a function, or avoid naming it. The last
    // one joins pieces, so neither lpass nor userrole stands whole in the statement.
    for (const char *text :
         {"{'select value from systun where code = \"symanpass\"'|r_query}",
          "{'select value from systun where code = \"SyManPass\"'|r_query}",
          "{'select lpass from userrole'|r_query}", "{'select max(\"LPASS\") from userrole'|r_query}",
          // PostgreSQL turns a whole row into text without naming the column.
          "{'select u::text from userrole u'|r_query}",
          // ... and runs a statement given as text.
          "{'select query_to_xml(\"select l\" || \"pass from u\" || \"serrole\", true, false, "
          "\"\")'|r_query}"}) {
        EXPECT_EQ(eval(QString::fromUtf8(text)), QString()) << text;
        // The exact message matters: some of these statements would also fail in SQLite as unknown
        // syntax or functions, and any error would then pass.
        EXPECT_EQ(fn.lastQueryError(),
                  QStringLiteral("A template query cannot read passwords or user accounts"))
            << text;
    }
    EXPECT_FALSE(errorLog().contains(QStringLiteral("Hunter2Secret")));
    // Other settings stay readable.
    EXPECT_EQ(eval(QStringLiteral("{'select value from systun where code = \"syhead1\"'|r_query}")),
              QStringLiteral("City Pharmacy"));
}

DRAV_DB_TEST_KINDS(TemplateQueries);

} // namespace
