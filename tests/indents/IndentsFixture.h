/*
 * Prepares the two databases that the indent and picker tests run on, and gives those tests short
 * helpers for saving an indent and reading values back. SetUp creates the tables before it inserts
 * any row, since each row needs its table. The pharmacy is reached through conn() and the hospital
 * through hosp(). The logged-in user sits in the application state rather than in the fixture, so
 * TearDown lowers its level again.
 */
#pragma once

#include "HospitalFixture.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "core/startup/Users.h"
#include "hospital/indents/Indent.h"
#include "hospital/indents/ReceiptSearch.h"
#include "support/Rows.h"

// The pharmacy's database upgraded, a manager logged in, an account that raises indents, two items, and in
// the hospital's database the admitted patient IP1 (RAM KUMAR).
class IndentTest : public drav::test::HospitalTest {
protected:
    bool startsUpgraded() const override { return true; }
    void SetUp() override
    {
        HospitalTest::SetUp();
        // The hospital's tables with the columns the indents' pickers read.
        drav::registerIndentHospitalTables();
        // Finds the indents' tables because they were registered just above; tables of other
        // scopes are not created here.
        for (const drav::TableDef *t : drav::SchemaRegistry::instance().tables(drav::TableScope::External))
            drav::ensureTable(hosp(), *t);
        drav::test::expectQuiet(drav::upgradeSchema(conn()));
        drav::test::expectQuiet(drav::registerSettings(&conn()));
        // Runs after registerSettings so that the reload meets settings that are already
        // registered.
        drav::reloadTunVars(&conn());
        drav::ensureManagerAccount(conn(), drav::InstallSettings::defaultManagerName(),
                                   drav::InstallSettings::defaultManagerPassword());
        drav::app().userName = QStringLiteral("MANAGER");
        drav::app().userLevel = drav::UserLevel::Manager;
        drav::test::rows::client(QStringLiteral("DR1")).name(QStringLiteral("Ward Sister")).insert(conn());
        for (const char *code : {"A1", "B1", "C1"})
            drav::test::rows::item(QString::fromLatin1(code))
                .name(QStringLiteral("Item ") + QString::fromLatin1(code))
                .rate(0)
                .prate(0)
                .insert(conn());
        hospExec(QStringLiteral("INSERT INTO patient (code, name) VALUES ('P1', 'RAM KUMAR')"));
        addRegistration(QStringLiteral("IP1"), QStringLiteral("I"), QStringLiteral("N"), {},
                        QStringLiteral("P1"));
    }
    void TearDown() override
    {
        drav::app().userLevel = drav::UserLevel::User;
        HospitalTest::TearDown();
    }
    // The client and patient match the rows SetUp inserts, so a test need only supply the lines.
    static drav::Indent indent(QList<drav::IndentLine> lines, const QString &patno = QStringLiteral("IP1"))
    {
        drav::Indent in;
        in.odate = QDate(2026, 5, 4);
        in.acode = QStringLiteral("DR1");
        in.patno = patno;
        in.patName = QStringLiteral("RAM KUMAR");
        in.refNo = QStringLiteral("REF7");
        in.narr = QStringLiteral("urgent");
        in.lines = std::move(lines);
        return in;
    }
    // A refusal is a non-fatal failure: the test goes on with whatever bill number the outcome
    // holds.
    QString saveNew(const drav::Indent &in, drav::Connection *c = nullptr)
    {
        const drav::IndentSaveOutcome out = drav::saveIndent(in, true, c ? c : &conn());
        EXPECT_TRUE(out.saved) << out.refusal.toStdString();
        return out.billno;
    }
    // Gives -1 when the query returns no row, so a stored -1 looks the same.
    double num(const QString &sql, const QVariantList &params = {})
    {
        drav::SqlResult q = conn().run(sql, params);
        return q.next() ? drav::toNumber(q.value(0)) : -1;
    }
    QString text(const QString &sql, const QVariantList &params = {})
    {
        drav::SqlResult q = conn().run(sql, params);
        return q.next() ? drav::toText(q.value(0)).trimmed() : QStringLiteral("<none>");
    }
};
