// "Convert From Dos" in the real program, opened by its form name and keyed: the old text-mode version's
// item and item-group files, read through an ODBC data source named VURADOD that each test sets up for
// itself (its own odbcinst.ini and odbc.ini, over an SQLite file, through the SQLite ODBC driver), replace
// ours file by file, or change nothing when a file cannot come over whole.
#include "UiTest.h"
#include "WiringFixture.h"

#include "admin/forms/DosConversionForm.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "support/Rows.h"
#include "ui/formstate/NamedFormWindow.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

const char *const kItemFile = "Do you want to convert Item File";
const char *const kGroupFile = "Do you want to convert Item group File";
const char *const kMakeSure = "Please make sure that DSN exist with name VURADOD";

class DosConversionTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        ASSERT_TRUE(m_odbc.isValid());
        m_oldFile = m_odbc.filePath(QStringLiteral("dravdos.db"));
        writeDataSources(true);
        // The machine's own data sources are never read.
        m_previousSysIni = qgetenv("ODBCSYSINI");
        m_previousIni = qgetenv("ODBCINI");
        qputenv("ODBCSYSINI", QFile::encodeName(m_odbc.path()));
        qputenv("ODBCINI", QFile::encodeName(m_odbc.filePath(QStringLiteral("odbc.ini"))));
        {
            QSqlDatabase old =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dravdos"));
            old.setDatabaseName(m_oldFile);
            ASSERT_TRUE(old.open());
        }
        oldExec(
            "create table item (code text, Name text, \"group\" text, rate real, prate real, taxrate real, "
            "reolvl real, shelf text, batchyn text, TARRIFNO text, unit text)");
        oldExec("create table igroup (code text, Name text, Main text, sgroup text)");
        // What the shop has now.
        rows::item(QStringLiteral("OURS1")).name("Our item").insert(conn());
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('OURG', 'Our group')"));
    }
    void TearDown() override
    {
        QSqlDatabase::removeDatabase(QStringLiteral("dravdos"));
        restore("ODBCSYSINI", m_previousSysIni);
        restore("ODBCINI", m_previousIni);
        WiringTest::TearDown();
    }
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // The SQLite ODBC driver, and the data source VURADOD over the old file unless `withSource` is false.
    void writeDataSources(bool withSource)
    {
        QFile drivers(m_odbc.filePath(QStringLiteral("odbcinst.ini")));
        ASSERT_TRUE(drivers.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The driver stays loaded until the process ends (DontDLClose), so a leak checker can name the
        // library whatever it keeps belongs to.
        drivers.write(
            "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\nDontDLClose=1\n");
        drivers.close();
        QFile sources(m_odbc.filePath(QStringLiteral("odbc.ini")));
        ASSERT_TRUE(sources.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (withSource)
            sources.write("[VURADOD]\nDriver=SQLite3\nDatabase=" + QFile::encodeName(m_oldFile) + "\n");
        sources.close();
    }
    void oldExec(const char *sql, const QVariantList &values = {})
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("dravdos")));
        ASSERT_TRUE(q.prepare(QString::fromLatin1(sql))) << q.lastError().text().toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void oldItem(const QVariantList &values)
    {
        oldExec("insert into item values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", values);
    }
    // The window as the program opens it by its name.
    DosConversionForm *open()
    {
        openNamedForm(QStringLiteral("frmconvertdos"));
        settle();
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (auto *form = qobject_cast<DosConversionForm *>(sub->widget())) return form;
        return nullptr;
    }
    void pressConvert(DosConversionForm *form)
    {
        form->convertButton()->setFocus();
        QTest::keyClick(form->convertButton(), Qt::Key_Return);
        settle();
    }
    QStringList codes(const char *table)
    {
        QStringList out;
        SqlResult q =
            conn().run(QStringLiteral("select code from %1 order by code").arg(QLatin1String(table)));
        while (q.next())
            out << rtrim(q.value(0).toString());
        return out;
    }

    QTemporaryDir m_odbc;
    QString m_oldFile;
    QByteArray m_previousSysIni, m_previousIni;
};

} // namespace

// Without the data source nothing is asked and nothing changes.
TEST_P(DosConversionTest, WithoutTheDataSourceNothingIsAsked)
{
    writeDataSources(false);
    DosConversionForm *form = open();
    ASSERT_NE(form, nullptr);
    prompt.expectMessage(kMakeSure);
    prompt.expectMessage("The data source VURADOD could not be opened.");
    pressConvert(form);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(codes("item"), QStringList{"OURS1"});
    EXPECT_EQ(codes("igroup"), QStringList{"OURG"});
}

// A data source set up after the window said it was missing is found at the next try, in the same run of
// the program: the missing one was told without asking the driver manager, which would keep the miss.
TEST_P(DosConversionTest, ADataSourceSetUpAfterOneWasMissingIsFoundWithoutARestart)
{
    oldItem({"A1", "Amoxycillin", "G1", 1, 2.5, 5, 10, "S1", "Y", "T-1", "NOS"});
    writeDataSources(false);
    DosConversionForm *form = open();
    ASSERT_NE(form, nullptr);
    prompt.expectMessage(kMakeSure);
    prompt.expectMessage("The data source VURADOD could not be opened.");
    pressConvert(form);
    ASSERT_TRUE(prompt.allAnswered());

    writeDataSources(true);
    prompt.expectMessage(kMakeSure);
    prompt.expectMessage(kItemFile, Answer::Yes);
    prompt.expectMessage("Item File has been Converted Successfully");
    prompt.expectMessage(kGroupFile, Answer::No);
    pressConvert(form);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(codes("item"), QStringList{"A1"});
    EXPECT_EQ(codes("igroup"), QStringList{"OURG"});
}

// Both files asked for: ours go, the old rows come in the order read with their values as read (a missing
// rate 0, a missing name empty), the window naming each row as it is copied.
TEST_P(DosConversionTest, BothFilesReplaceOursWithTheOldRowsAsRead)
{
    oldItem({"A1", "Amoxycillin", "G1", QVariant(), 2.5, 5, 10, "S1", "Y", "T-1", "NOS"});
    oldItem({"B2", QVariant(), "G2", 7.25, 6, 12, 0, "", "N", "", "STRIP"});
    oldExec("insert into igroup values ('G1', 'Tablets', 'Y', 'M1'), ('G2', 'Strips', 'N', 'M1')");
    DosConversionForm *form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Convert From Dos");
    prompt.expectMessage(kMakeSure);
    prompt.expectMessage(kItemFile, Answer::Yes);
    prompt.expectMessage("Item File has been Converted Successfully");
    prompt.expectMessage(kGroupFile, Answer::Yes);
    prompt.expectMessage("Item group File has been Converted Successfully");
    pressConvert(form);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(form->progressShown(), (QStringList{"Converting Item File A1", "Converting Item File B2",
                                                  "Converting ls File G1", "Converting ls File G2"}));

    EXPECT_EQ(codes("item"), (QStringList{"A1", "B2"}));
    SqlResult q =
        conn().run(QStringLiteral("select code, name, grp, rate, prate, taxp, reorder, shelf, batchopt, "
                                  "unit from item order by code"));
    const QList<QStringList> expected = {{"A1", "Amoxycillin", "G1", "0", "2.5", "5", "10", "S1", "Y", "NOS"},
                                         {"B2", "", "G2", "7.25", "6", "12", "0", "", "N", "STRIP"}};
    for (const QStringList &want : expected) {
        ASSERT_TRUE(q.next());
        QStringList got;
        for (int i = 0; i < 10; ++i)
            got << (i >= 3 && i <= 6 ? plainNumber(toNumber(q.value(i))) : rtrim(q.value(i).toString()));
        EXPECT_EQ(got, want);
    }
    // A missing old text is the empty text, not NULL (reports and look-ups compare it as text).
    for (const char *column : {"name", "grp", "shelf", "batchopt", "unit"})
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where %1 is null").arg(column)), 0)
            << column;
    EXPECT_EQ(codes("igroup"), (QStringList{"G1", "G2"}));
    SqlResult g = conn().run(QStringLiteral("select name, ismain, sgrp from igroup where code = 'G1'"));
    ASSERT_TRUE(g.next());
    EXPECT_EQ(rtrim(g.value(0).toString()) + "/" + rtrim(g.value(1).toString()) + "/" +
                  rtrim(g.value(2).toString()),
              "Tablets/Y/M1");
}

// Each file on its own: a No leaves that table as it is and still asks for the other; an empty old file
// empties ours and says so.
TEST_P(DosConversionTest, EachFileIsAskedForOnItsOwn)
{
    struct Case {
        const char *name;
        Answer items, groups;
        bool emptyOldItems;
        QStringList itemsAfter, groupsAfter;
    };
    const Case cases[] = {
        {"neither", Answer::No, Answer::No, false, {"OURS1"}, {"OURG"}},
        {"groups alone", Answer::No, Answer::Yes, false, {"OURS1"}, {"G1"}},
        {"an empty item file", Answer::Yes, Answer::No, true, {}, {"OURG"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("delete from item"));
        conn().execute(QStringLiteral("delete from igroup"));
        rows::item(QStringLiteral("OURS1")).name("Our item").insert(conn());
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('OURG', 'Our group')"));
        oldExec("delete from item");
        oldExec("delete from igroup");
        if (!c.emptyOldItems) oldItem({"A1", "Amoxycillin", "G1", 10, 8, 5, 0, "", "Y", "", "NOS"});
        oldExec("insert into igroup values ('G1', 'Tablets', 'Y', '')");
        DosConversionForm *form = open();
        ASSERT_NE(form, nullptr);
        prompt.expectMessage(kMakeSure);
        prompt.expectMessage(kItemFile, c.items);
        if (c.items == Answer::Yes) prompt.expectMessage("Item File has been Converted Successfully");
        prompt.expectMessage(kGroupFile, c.groups);
        if (c.groups == Answer::Yes) prompt.expectMessage("Item group File has been Converted Successfully");
        pressConvert(form);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(codes("item"), c.itemsAfter);
        EXPECT_EQ(codes("igroup"), c.groupsAfter);
        form->close();
        settle();
    }
}

// A file that cannot come over whole changes nothing and says why: no data source of that name, an old
// table without a column the conversion reads, or a row that cannot be written (two items of one code).
TEST_P(DosConversionTest, WhatCannotComeOverWholeIsToldAndChangesNothing)
{
    oldItem({"A1", "Amoxycillin", "G1", 10, 8, 5, 0, "", "Y", "", "NOS"});
    oldItem({"A1", "Amoxycillin again", "G1", 10, 8, 5, 0, "", "Y", "", "NOS"});
    oldExec("drop table igroup");
    oldExec("create table igroup (code text, Name text, sgroup text)");
    oldExec("insert into igroup values ('G1', 'Tablets', '')");
    DosConversionForm *form = open();
    ASSERT_NE(form, nullptr);
    prompt.expectMessage(kMakeSure);
    prompt.expectMessage(kItemFile, Answer::Yes);
    prompt.expectMessage("The Item File was not converted; nothing has been changed.");
    prompt.expectMessage(kGroupFile, Answer::Yes);
    prompt.expectMessage("The table igroup of the data source VURADOD has no column Main.");
    pressConvert(form);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(codes("item"), QStringList{"OURS1"});
    EXPECT_EQ(codes("igroup"), QStringList{"OURG"});
}

// The window is the manager's: it empties the item master.
TEST_P(DosConversionTest, OnlyAManagerOpensTheWindow)
{
    logOnAs(QStringLiteral("CLERK"), UserLevel::User);
    prompt.expectMessage(QString());
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(DosConversionTest);
