#include "core/CodeText.h"
#include "core/db/Connection.h"
#include "support/DbTest.h"

#include <QStringList>

using namespace drav;
using namespace drav::test;

namespace {

class CodeRuleTest : public DbTest {};

// The program's many trimmed() texts of codes and the rule drop the same characters: a blank of the rule is
// exactly what QChar::isSpace() calls one, over the whole basic plane.
TEST(CodeRule, BlanksAreWhatTrimmedDrops)
{
    QStringList differ;
    for (char32_t u = 0; u <= 0xffff; ++u)
        if (const QChar c{char16_t(u)}; isCodeBlank(c) != c.isSpace())
            differ << QStringLiteral("U+%1").arg(int(u), 4, 16, QLatin1Char('0'));
    EXPECT_EQ(differ.join(QLatin1Char(' ')).toStdString(), "");
}

// The SQL of both kinds drops exactly what the program drops from a code, at either end and nowhere else,
// and compares what is left ignoring case: every blank, and characters that are none (a zero-width space, a
// soft hyphen, a NUL, a letter).
TEST_P(CodeRuleTest, SqlTrimsACodeAsTheProgramDoes)
{
    QList<QChar> chars;
    for (const char16_t c : codeBlanks())
        chars << QChar(c);
    chars << QChar(0x200b) << QChar(0xad) << QLatin1Char('x');
    if (kind() == DbKind::Sqlite) chars << QChar(0); // a server's text holds none
    for (const QChar c : chars) {
        SCOPED_TRACE(QStringLiteral("U+%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).toStdString());
        const QString code = QString(c) + QStringLiteral("A") + c + QStringLiteral("b") + c + c;
        // A NUL cannot be bound: SQLite's own expression of the same texts.
        const auto nul = [](const char *a) {
            return QStringLiteral("char(0) || '%1' || char(0) || 'b' || char(0) || char(0)")
                .arg(QLatin1String(a));
        };
        const QVariantList bound = c.isNull() ? QVariantList{} : QVariantList{codeText(code).toLower(), code};
        SqlResult q = conn().run(
            QStringLiteral("SELECT %1, CASE WHEN %1 = %2 THEN 1 ELSE 0 END FROM (SELECT %3 AS v) t")
                .arg(conn().dialect().codeText(QStringLiteral("t.v")),
                     c.isNull() ? nul("a") : QStringLiteral("?"),
                     c.isNull() ? nul("A") : QStringLiteral("?")),
            bound);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), codeText(code));
        EXPECT_EQ(q.value(1).toInt(), 1) << "compared ignoring case";
    }
}

} // namespace

DRAV_DB_TEST_KINDS(CodeRuleTest);
