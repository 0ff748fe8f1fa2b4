#include "core/db/SchemaTypes.h"
#include "core/schema/CodeTags.h"
#include "core/schema/Schema.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace drav;

namespace {

QString pairText(const CodeReference &r)
{
    return QStringLiteral("%1.%2 -> %3.%4").arg(r.table, r.column, r.codeTable, r.codeColumn);
}

} // namespace

// Every column of ours that holds another table's code is as wide as that code: a narrower one would store
// two codes that differ past its width as one.
TEST(CodeWidths, NoColumnIsNarrowerThanTheCodeItHolds)
{
    const QList<CodeReference> refs = codeReferences();
    QStringList pairs;
    for (const CodeReference &r : refs)
        pairs << pairText(r);
    // The pairs the check compares, for the reader of the test's output.
    RecordProperty("pairs", pairs.join(QStringLiteral("; ")).toStdString());
    const QStringList narrow = narrowCodeReferences();
    EXPECT_TRUE(narrow.isEmpty()) << narrow.join(QLatin1Char('\n')).toStdString();
    // The case and the patient codes, each against the code it holds.
    for (const char *expected : {"PANELTR.pcode -> panel.Code", "panelitemrate.pcode -> panel.Code",
                                 "bill.patientcode -> PATIENT.CODE", "accounts.Patientcode -> PATIENT.CODE",
                                 "billtr_History.icode -> item.code", "billtr.acode -> CLIENT.code"})
        EXPECT_TRUE(pairs.contains(QString::fromLatin1(expected))) << expected;
}

// A column named like a code is either in the pairs or known to hold a code of its own, so a new code
// column of another table's code cannot be added without its width being checked.
TEST(CodeWidths, EveryColumnNamedLikeACodeIsAccountedFor)
{
    registerSchema();
    QSet<QString> referring;
    for (const CodeReference &r : codeReferences())
        referring.insert((r.table + QLatin1Char('.') + r.column).toLower());
    const QRegularExpression named(QStringLiteral("code$"), QRegularExpression::CaseInsensitiveOption);
    QStringList unplaced;
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Main))
        for (const ColumnDef &c : t->columns) {
            if (c.kind != ColumnKind::Text || !named.match(c.name).hasMatch()) continue;
            const QString key = (t->name + QLatin1Char('.') + c.name).toLower();
            const bool own = holdsOwnCode(t->name, c.name);
            EXPECT_FALSE(own && referring.contains(key)) << "both lists name " << key.toStdString();
            if (!own && !referring.contains(key)) unplaced << t->name + QLatin1Char('.') + c.name;
        }
    EXPECT_TRUE(unplaced.isEmpty()) << unplaced.join(QStringLiteral(", ")).toStdString();
}
