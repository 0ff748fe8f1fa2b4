/*
 * Turns a test's detail texts into captioned rows and answers the small decisions taken when the
 * comment is accepted. Blankness of a detail is judged on its plain text, so rich text holding
 * nothing but formatting counts as blank, while the row still receives the text as given. Captions
 * come from `testlib`, whose layout is registered before the table is looked up.
 */
#include "hospital/indents/LabComments.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/rtf/RtfReader.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

QString detailPlainText(const QString &detail)
{
    return isRtfText(detail) ? rtfPlainText(detail) : detail;
}

// Uses the same blankness test as labDetailRows, so true means that list has at least one numbered
// row.
bool hasNumberedDetails(const std::array<QString, 10> &details)
{
    for (const QString &d : details)
        if (!detailPlainText(d).trimmed().isEmpty()) return true;
    return false;
}

QList<LabDetailRow> labDetailRows(const QString &testCode, const std::array<QString, 10> &details,
                                  const std::optional<QList<CaptionedDetail>> &further, Connection *conn)
{
    Connection &c = connOrMain(conn);
    registerLabTables();
    // Unset when the table or the test's row is absent. A row whose names are all blank still sets
    // it, which keeps the further details out of the list.
    std::optional<QStringList> captions;
    if (chkTableExists(QStringLiteral("testlib"), &c)) {
        QString sql = QStringLiteral("SELECT name1");
        for (int i = 2; i <= 10; ++i)
            sql += QStringLiteral(", name%1").arg(i);
        SqlResult q = c.run(sql + QStringLiteral(" FROM testlib WHERE code = ?"), {testCode});
        if (q.next()) {
            captions = QStringList();
            for (int i = 0; i < 10; ++i)
                captions->append(toText(q.value(i)));
        }
    }
    // The list grows by one row per detail while the row written lags one behind, as the grid it fills does.
    QList<LabDetailRow> rows{LabDetailRow{}};
    // Index of the row to write next. Each append comes before the write, so the index stays
    // inside the list: details 1 and 3 fill rows 0 and 1 and leave row 2 blank.
    int current = 0;
    for (int i = 1; i <= 10; ++i) {
        const QString &d = details[size_t(i - 1)];
        if (detailPlainText(d).trimmed().isEmpty()) continue;
        rows.append(LabDetailRow{});
        const QString named = captions ? captions->at(i - 1) : QString();
        rows[current] = {named.trimmed().isEmpty() ? QString::number(i) : named, d};
        // Detail 10 does not advance the index, and the loop below advances before it writes.
        // After detail 1 alone, a further detail lands in row 2 and row 1 stays blank; after
        // detail 10 alone, it lands in row 1 directly below.
        if (i <= 9) ++current;
    }
    if (!captions && further) {
        for (const CaptionedDetail &f : *further) {
            if (detailPlainText(f.det).trimmed().isEmpty()) continue;
            rows.append(LabDetailRow{});
            ++current;
            rows[current] = {f.detCap.trimmed().isEmpty() ? QStringLiteral("12") : f.detCap.trimmed(), f.det};
        }
    }
    return rows;
}

bool consultantNoteMissing(bool showTestRemarks, const QString &note)
{
    return showTestRemarks && settingOn(QStringLiteral("syconsnote")) && note.trimmed().isEmpty();
}

QString commentResult(const QString &typed)
{
    return typed.trimmed().isEmpty() ? QString() : typed;
}

void registerLabTables()
{
    // The static initialiser runs once per process, so later calls register nothing again.
    static const bool done = [] {
        QStringList specs{QStringLiteral("code,code varchar(20) null")};
        for (int i = 1; i <= 10; ++i)
            specs << QStringLiteral("name%1,name%1 varchar(100) null").arg(i);
        SchemaRegistry::instance().addTable(
            tableFromSpecs(QStringLiteral("testlib"), specs, TableScope::External));
        return true;
    }();
    (void)done;
}

} // namespace drav
