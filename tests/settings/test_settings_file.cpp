// The settings file: written by "Export Settings", read back by "Import Settings".
#include "UiTest.h"
#include "ui_picklist/PickFixture.h"

#include "admin/forms/SettingsCommands.h"
#include "admin/forms/SettingsFileForms.h"
#include "admin/forms/SettingsForm.h"
#include "admin/settings/SettingsXml.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "ui/grid/Grid.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>

using namespace drav;
using namespace drav::test;

namespace {

// Drives the settings export and import against a test database: rows are put in with SQL, written
// out as XML or laid down as a hand-made file, then read back through ImportSettingsForm or
// importXmlTable. Success and refusal are both judged by comparing whole tables as text, taken
// before and after. The form tests keep one order: set the path, call loadTables, register the
// expected messages on the shared prompt, then call importMarked. A message has to be registered
// before the call that shows it, and in the order in which it will appear.
class SettingsFile : public PickTest {
protected:
    // The exporter is expected to write into this same folder: a test compares the path it returns
    // with file("ExpSetting.xml").
    QString file(const char *name) const { return QDir(home()).filePath(QLatin1String(name)); }
    // Every row of a table as text, nulls marked, sorted.
    QStringList rows(const QString &table)
    {
        QStringList out;
        // A table name cannot be a bound parameter, so it is joined into the statement; the
        // callers here pass fixed names.
        SqlResult q = conn().run(QStringLiteral("select * from ") + table);
        while (q.next()) {
            QStringList cells;
            // The mark keeps a null apart from an empty text, which toString() would turn into the
            // same cell.
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        // A select without "order by" promises no order, and an import may store the rows in
        // another one. Duplicates stay in the list, so a doubled row still shows as a difference.
        out.sort();
        return out;
    }
    void putText(const QString &code, const QVariant &value, const QVariant &remarks = {})
    {
        // This only updates, so the code must already be in systun; an unknown one changes no row
        // and raises nothing here. The remarks are written on every call, so leaving that argument
        // out replaces what was there.
        conn().execute(QStringLiteral("update systun set value = ?, remarks = ? where code = ?"),
                       {Connection::bindValue(value), Connection::bindValue(remarks), code});
    }
    void writeFile(const QString &path, const QByteArray &text)
    {
        // WriteOnly empties an existing file, so a loop can reuse one name without leftovers from
        // the round before. The file is flushed and closed as f goes out of scope, hence complete
        // when the caller reads it. The helper has to return void because ASSERT_TRUE leaves it
        // with a bare return.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

} // namespace

// A full round trip: awkward values are stored, the rows noted, the file exported, the tables
// spoiled, and the import must bring back equal rows.
TEST_P(SettingsFile, AnExportImportsBackIntoEqualRows)
{
    // "]]>" ends a CDATA section and may not stand bare in XML text, and the umlaut and sharp s
    // show whether writer and reader agree on the encoding.
    putText(QStringLiteral("syhead1"), QStringLiteral("Apotheke ]]> Größe"), QVariant());
    // An XML parser turns a bare CR LF into a single LF, so the carriage return survives only if
    // the writer escapes it. The line end at the close would be lost to any trimming.
    putText(QStringLiteral("syhead2"), QStringLiteral("line one\r\nline two\n"), QStringLiteral("& <tag>"));
    // A null value beside filled remarks: the null must come back as null, not as an empty text.
    putText(QStringLiteral("syhead3"), QVariant(), QStringLiteral("'quoted' \"twice\""));
    conn().execute(
        QStringLiteral("insert into TAGMEMO (tagname, tagtype, tagval) values ('T1', 'S', 'x\ty')"));
    // Not const, unlike the two lists below: the password rows in it are adjusted before the
    // comparison.
    QStringList systun = rows(QStringLiteral("systun"));
    const QStringList pageset = rows(QStringLiteral("pageset"));
    const QStringList tagmemo = rows(QStringLiteral("TAGMEMO"));

    prompt.expectMessage(QStringLiteral("Data exported to ") + file("ExpSetting.xml"));
    const QString path = exportSystemSettings();
    ASSERT_EQ(path, file("ExpSetting.xml"));
    // In Qt's permission bits 0x0070 is the group and 0x0007 everybody else, so a zero result
    // means that only the owner may read or write the file. Owner read and write, 0x6600, gives
    // 0x6600 & 0x0077 = 0.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // The other database: the tables emptied and changed, then the file imported.
    conn().execute(QStringLiteral("delete from TAGMEMO"));
    // The secret settings are never exported, and an import leaves them as they are.
    conn().execute(
        QStringLiteral("update systun set value = 'changed' where code not in ('sypass', 'symanpass')"));
    // A value found neither in the export nor in the snapshot above, so finding it after the
    // import proves that the import did not touch these two rows.
    conn().execute(QStringLiteral("update systun set value = 'kept' where code in ('sypass', 'symanpass')"));
    // Only one row goes; the others stay, so the import has to bring CR back without doubling the
    // rest.
    conn().execute(QStringLiteral("delete from pageset where code = 'CR'"));
    ImportSettingsForm form;
    form.pathBox()->setText(path);
    ASSERT_TRUE(form.loadTables());
    // Column 1 holds the table's name and column 0 its mark. The table is already marked after
    // loading, so importMarked() below needs no click in the grid first.
    EXPECT_EQ(form.tables()->textMatrix(1, 1), "systun");
    EXPECT_EQ(form.tables()->textMatrix(1, 0), "*");
    prompt.expectMessage(QStringLiteral("Importing data will overwrite"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Imported Table systun"));
    form.importMarked();
    EXPECT_TRUE(prompt.allAnswered());
    // The snapshot was taken before 'kept' was written, so the expected rows are changed to match:
    // "Password| |" becomes "Password|kept|". The list is not sorted again, so this change must
    // leave the order of the rows as it is.
    systun.replaceInStrings(QStringLiteral("Password| |"), QStringLiteral("Password|kept|"));
    // Compared as one text with a row on each line, for which GoogleTest prints a line-by-line
    // difference on failure.
    EXPECT_EQ(rows(QStringLiteral("systun")).join(QLatin1Char('\n')).toStdString(),
              systun.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(rows(QStringLiteral("pageset")).join(QLatin1Char('\n')).toStdString(),
              pageset.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(rows(QStringLiteral("TAGMEMO")), tagmemo);
    EXPECT_EQ(scalar(QStringLiteral(
                  "select count(*) from systun where code in ('sypass', 'symanpass') and value = 'kept'")),
              2);
    // The cache was read again.
    EXPECT_EQ(settingValue(QStringLiteral("syhead1")), "Apotheke ]]> Größe");
}

// Numbers at their ends go out as plain decimals, never with an exponent, in the fewest digits that read
// back as the same number, and come back as they were.
TEST_P(SettingsFile, NumbersAtTheirEndsAreWrittenAsPlainDecimalsAndImportBack)
{
    // numeric(20,3) leaves 17 digits before the point and 3 after it. 1e16 has 17 digits and fits,
    // 1e18 has 19 and does not, and 1e-6 would be rounded to 0.000.
    const struct {
        double value;
        const char *text;
        bool serverHolds; // numeric(20,3) on the server holds it as it is
    } cases[] = {
        {1e15, "1000000000000000", true},
        {-1e15, "-1000000000000000", true},
        {1e16, "10000000000000000", true},
        {12345678901234.5, "12345678901234.5", true},
        {0.001, "0.001", true},
        {0.5, "0.5", true},
        {1e18, "1000000000000000000", false},
        {1e20, "100000000000000000000", false},
        {1e-6, "0.000001", false},
        {-2.5e-10, "-0.00000000025", false},
        // Past fifteen significant digits: the shortest digits that read back as the same number (...000.25
        // is held exactly and ...000.2 reads back as it; the number nearest 99999999999999.99 is
        // ...99.984375, which ...98 reads back as too).
        {1000000000000000.25, "1000000000000000.2", true},
        {99999999999999.99, "99999999999999.98", true},
        {0.1 + 0.2, "0.30000000000000004", false},
        {1.0 / 3, "0.3333333333333333", false},
    };
    // Emptied so that the exported rows are exactly the ones inserted below; the comparison of got
    // with want allows no others.
    conn().execute(QStringLiteral("delete from billpos"));
    QHash<QString, QString> want;
    QHash<QString, double> values;
    int n = 0;
    for (const auto &c : cases) {
        if (kind() == DbKind::Postgres && !c.serverHolds) continue;
        // The number advances only for cases that are used, so a code means different cases on the
        // two kinds: N7 is 1e18 on SQLite but 1000000000000000.25 on PostgreSQL. Everything later
        // is therefore looked up by code and not by place in the list.
        const QString code = QStringLiteral("N%1").arg(++n);
        conn().execute(QStringLiteral("insert into billpos (code, pos, cwidth) values (?, ?, ?)"),
                       {code, n, c.value});
        want.insert(code, QString::fromLatin1(c.text));
        values.insert(code, c.value);
    }
    const QString path = file("numbers.xml");
    exportSettingsXml(conn(), {QStringLiteral("billpos")}, path);
    // Read whole by an XML reader of its own: every row's width as written.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QHash<QString, QString> got;
    QString code;
    // atEnd() is also true once the reader meets an error, so the loop stops on a damaged file
    // too; hasError() afterwards tells the two endings apart.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Fld")) continue;
        const QString name = xml.attributes().value(QStringLiteral("Name")).toString();
        const QString text = xml.readElementText();
        // A width is filed under the code read last, so the code field has to come before cwidth
        // in each row. The code is trimmed to match the plain keys of want, while the width is
        // compared exactly as written.
        if (name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0) code = text.trimmed();
        if (name.compare(QLatin1String("cwidth"), Qt::CaseInsensitive) == 0) got.insert(code, text);
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(got, want);

    // What an older release left past the column (SQLite held 1e18) is exported as it is, but refused by the
    // import (AnAmountPastItsColumnIsRefusedInWords); the rest imports back.
    for (auto it = values.begin(); it != values.end();)
        it = std::abs(it.value()) >= 1e17 ? values.erase(it) : std::next(it);
    // The same limit as for values above, so table and hash keep the same codes: 1e18 and 1e20 go,
    // 1e16 stays. No abs() is needed here because no case lies below -1e17. SQLite is left with 12
    // rows; PostgreSQL loses none of its 8.
    conn().execute(QStringLiteral("delete from billpos where cwidth >= 1e17"));
    exportSettingsXml(conn(), {QStringLiteral("billpos")}, path);
    // Emptied after the export, so rows found later can only have come from the file.
    conn().execute(QStringLiteral("delete from billpos"));
    ImportSettingsForm form;
    form.pathBox()->setText(path);
    ASSERT_TRUE(form.loadTables());
    prompt.expectMessage(QStringLiteral("Importing data will overwrite"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Imported Table billpos"));
    form.importMarked();
    EXPECT_TRUE(prompt.allAnswered());
    SqlResult q = conn().run(QStringLiteral("select code, cwidth from billpos"));
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString c = q.value(0).toString().trimmed();
        // Exact equality is meant, with no tolerance. Doubles near 1e15 lie 0.125 apart, so the
        // exported 1000000000000000.2 is nearest to ...000.25 and reads back as that very number.
        EXPECT_EQ(q.value(1).toDouble(), values.value(c)) << c.toStdString();
    }
    // The loop above checks only rows that exist; the count catches any that the import lost.
    EXPECT_EQ(rows, values.size());
}

// The permitted table stands first in the file, so the refusal has to come from looking at all the
// tables before work starts on the first one. No overwrite question is expected either.
TEST_P(SettingsFile, AFileNamingAForbiddenTableIsRefusedBeforeAnythingIsDeleted)
{
    const QString path = file("evil.xml");
    writeFile(path,
              "<Tables><Table Name='systun'><Row id='1'><Fld Name='code' Type='202'>zz</Fld></Row></Table>"
              "<Table Name='userrole'><Row id='1'><Fld Name='username' Type='202'>X</Fld></Row></Table>"
              "</Tables>");
    const QStringList before = rows(QStringLiteral("systun"));
    ImportSettingsForm form;
    form.pathBox()->setText(path);
    ASSERT_TRUE(form.loadTables());
    prompt.expectMessage(QStringLiteral("The table userrole cannot be imported"));
    form.importMarked();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(rows(QStringLiteral("systun")), before);
    // Index 1 is userrole, the second table. Called without the form, the import function must
    // refuse it by itself, so the rule does not hang on the window's check.
    EXPECT_THROW(importXmlTable(conn(), readSettingsXml(path).at(1)), AppError);
}

TEST_P(SettingsFile, ATableThatFailsMidwayIsLeftAsItWas)
{
    // The second row repeats the first one's key.
    conn().execute(
        QStringLiteral("insert into TAGMEMO (tagname, tagtype, tagval) values ('T0', 'S', 'kept')"));
    const QString path = file("twice.xml");
    writeFile(path, "<Tables><Table Name='TAGMEMO'>"
                    "<Row id='1'><Fld Name='tagname' Type='202'>Z1</Fld></Row>"
                    "<Row id='2'><Fld Name='tagname' Type='202'>Z1</Fld></Row>"
                    "</Table></Tables>");
    const QStringList before = rows(QStringLiteral("TAGMEMO"));
    // The first row is good and the second fails on the key, so the failure comes with work
    // already begun. Afterwards T0 must still be there and Z1 must not.
    EXPECT_THROW(importXmlTable(conn(), readSettingsXml(path).first()), AppError);
    EXPECT_EQ(rows(QStringLiteral("TAGMEMO")), before);
}

// A value the receiving column cannot hold as it is, in the last table of the file, is refused in words
// naming the table, the column and the row, and nothing of the import is kept: not even the tables before it.
TEST_P(SettingsFile, WhatDoesNotFitIsRefusedInWordsAndNothingIsImported)
{
    // TAGMEMO comes first in the file and its row is good. T0 still present and NEW absent show
    // that its import was undone when systun failed after it.
    conn().execute(
        QStringLiteral("insert into TAGMEMO (tagname, tagtype, tagval) values ('T0', 'S', 'kept')"));
    const QString eighty(80, QLatin1Char('v'));
    // Each case spoils one field of row 2 and gives the other a value that fits ("Y" or "3"), so
    // the message can only be about the spoiled one. The message names the row by its place in the
    // file and by its code.
    const struct {
        const char *what;
        QString pos;
        QString value;
        QString told;
    } cases[] = {
        {"a position that is not a number", QStringLiteral("abc"), QStringLiteral("Y"),
         QStringLiteral("Table systun, column pos, row 2 (syhead2) holds \"abc\", which is not a number.")},
        {"a value longer than its column", QStringLiteral("3"), eighty,
         QStringLiteral("Table systun, column value, row 2 (syhead2) holds 80 characters, more than the 50 "
                        "the column holds.")},
        // A whole-number column is not rounded into (PostgreSQL stored 13) nor kept past its kind (SQLite
        // kept 12.5), nor past the range the server holds.
        {"a fraction in a whole-number column", QStringLiteral("12.5"), QStringLiteral("Y"),
         QStringLiteral(
             "Table systun, column pos, row 2 (syhead2) holds \"12.5\", which is not a whole number.")},
        {"a whole number past the column's range", QStringLiteral("3000000000"), QStringLiteral("Y"),
         QStringLiteral(
             "Table systun, column pos, row 2 (syhead2) holds \"3000000000\", which is not a whole "
             "number from -2147483648 to 2147483647.")},
        // Counted as the row writer counts them: one each, not the two UTF-16 units each is held in.
        {"a value of 51 characters outside the first plane", QStringLiteral("3"),
         QStringLiteral("\U0001F48A").repeated(51),
         QStringLiteral("Table systun, column value, row 2 (syhead2) holds 51 characters, more than the 50 "
                        "the column holds.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file("unfit.xml");
        // Declared UTF-8, as the program writes its files (one without a declaration is an older
        // program's, read as Latin-1).
        writeFile(path,
                  (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tables><Table Name='TAGMEMO'>"
                                  "<Row id='1'><Fld Name='tagname' Type='202'>NEW</Fld></Row></Table>"
                                  "<Table Name='systun'>"
                                  "<Row id='1'><Fld Name='code' Type='202'>syhead1</Fld>"
                                  "<Fld Name='value' Type='202'>A</Fld><Fld Name='pos' Type='3'>1</Fld></Row>"
                                  "<Row id='2'><Fld Name='code' Type='202'>syhead2</Fld>"
                                  "<Fld Name='value' Type='202'>%1</Fld><Fld Name='pos' Type='3'>%2</Fld>"
                                  "</Row></Table></Tables>")
                       .arg(c.value, c.pos))
                      .toUtf8());
        // Noted anew in each round. A refused import leaves both tables unchanged, so the cases do
        // not build on one another.
        const QStringList systun = rows(QStringLiteral("systun"));
        const QStringList tagmemo = rows(QStringLiteral("TAGMEMO"));
        ImportSettingsForm form;
        form.pathBox()->setText(path);
        ASSERT_TRUE(form.loadTables());
        prompt.expectMessage(QStringLiteral("Importing data will overwrite"), Answer::Yes);
        // Only the refusal follows the Yes; no "Imported Table TAGMEMO" is expected, although that
        // table stood first and was good.
        prompt.expectMessage(c.told + QStringLiteral(" Nothing was imported."));
        form.importMarked();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(rows(QStringLiteral("systun")), systun);
        EXPECT_EQ(rows(QStringLiteral("TAGMEMO")), tagmemo);
    }
}

// An amount of 17 whole digits is past numeric(20,3) on both kinds: refused in words naming the row, where
// the server refused it in its own and SQLite kept it.
TEST_P(SettingsFile, AnAmountPastItsColumnIsRefusedInWords)
{
    conn().execute(QStringLiteral("delete from billpos"));
    // A row that is not in the file: it must outlast each refused import.
    conn().execute(QStringLiteral("insert into billpos (code, pos, cwidth) values ('KEPT', 1, 2)"));
    // The limit goes by the number and not by its spelling: 1e17 is the same 18-digit amount as
    // the first case. The third has only 17 digits before the point, but rounded to three decimals
    // it becomes -100000000000000000.000, which has 18. The last has 13 digits before the point
    // and exactly three after it, so it is stored unchanged.
    const struct {
        const char *cwidth;
        const char *told; // empty: imported
    } cases[] = {
        {"100000000000000000", "holds \"100000000000000000\", which is not a number of at most 17 digits "
                               "before the point."},
        {"1e17", "holds \"1e17\", which is not a number of at most 17 digits before the point."},
        {"-99999999999999999.9999", "holds \"-99999999999999999.9999\", which is not a number of at most 17 "
                                    "digits before the point."},
        {"9999999999999.999", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cwidth);
        const QString path = file("amount.xml");
        writeFile(path, QStringLiteral("<Tables><Table Name='billpos'>"
                                       "<Row id='1'><Fld Name='code' Type='202'>W1</Fld>"
                                       "<Fld Name='cwidth' Type='131'>%1</Fld></Row></Table></Tables>")
                            .arg(QLatin1String(c.cwidth))
                            .toUtf8());
        const QStringList before = rows(QStringLiteral("billpos"));
        ImportSettingsForm form;
        form.pathBox()->setText(path);
        ASSERT_TRUE(form.loadTables());
        prompt.expectMessage(QStringLiteral("Importing data will overwrite"), Answer::Yes);
        // An empty text starts with its terminating zero, so this is false only for the case that
        // is to be imported.
        if (*c.told)
            prompt.expectMessage(QStringLiteral("Table billpos, column cwidth, row 1 (W1) ") +
                                 QLatin1String(c.told) + QStringLiteral(" Nothing was imported."));
        else
            prompt.expectMessage(QStringLiteral("Imported Table billpos"));
        form.importMarked();
        EXPECT_TRUE(prompt.allAnswered());
        if (*c.told) {
            EXPECT_EQ(rows(QStringLiteral("billpos")), before);
        } else {
            EXPECT_EQ(scalar(QStringLiteral("select cwidth from billpos where code = 'W1'")),
                      9999999999999.999);
        }
    }
}

// The same import is run twice on one form, answered first with No and then with Yes.
TEST_P(SettingsFile, FieldsTheTableLacksAreAskedFirstAndLeftOut)
{
    const QString path = file("extra.xml");
    writeFile(path,
              "<Tables><Table Name='TAGMEMO'>"
              "<Row id='1'><Fld Name='tagname' Type='202'>F</Fld><Fld Name='colour' Type='202'>red</Fld>"
              "<Fld Name='tagval' Type='202'>T</Fld></Row></Table></Tables>");
    ImportSettingsForm form;
    form.pathBox()->setText(path);
    ASSERT_TRUE(form.loadTables());
    prompt.expectMessage(QStringLiteral("Importing data will overwrite"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Following field colour doesnot exist in target table TAGMEMO"),
                         Answer::No);
    form.importMarked();
    // No to the field question gives up the row as a whole, not just its unknown field.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAGMEMO where tagname = 'F'")), 0);

    // The path is not loaded again: the tables read before and their marks outlast the declined
    // import, and both questions are asked afresh.
    prompt.expectMessage(QStringLiteral("Importing data will overwrite"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Following field colour"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Imported Table TAGMEMO"));
    form.importMarked();
    // tagval follows the unknown field in the file, so finding 'T' in it shows that leaving out
    // colour did not shift the later values into wrong columns.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAGMEMO where tagname = 'F' and tagval = 'T'")), 1);
}

TEST_P(SettingsFile, AValueXmlCannotCarryIsRefusedAndNoFileIsWritten)
{
    // XML 1.0 forbids character 7 even as a character reference, so no escaping could carry it.
    // The literal has to end right after \x07, because a hex escape takes in every hex digit that
    // follows.
    putText(QStringLiteral("syhead1"), QStringLiteral("bell\x07"));
    const QString path = file("ExpSetting.xml");
    prompt.expectMessage(QStringLiteral("Table systun, column value holds a character (code 7)"));
    // An empty path is how the export reports failure to its caller; the message has told the user
    // by then.
    EXPECT_TRUE(exportSystemSettings().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(SettingsFile, AFileThatIsNoXmlIsToldAndListsNothing)
{
    const QString path = file("broken.xml");
    // Both elements are left open, so the fault shows only at the end of the file, after a table's
    // name has already been read.
    writeFile(path, "<Tables><Table Name='systun'>");
    ImportSettingsForm form;
    form.pathBox()->setText(path);
    prompt.expectMessage(QStringLiteral("XML not in correct format"));
    EXPECT_FALSE(form.loadTables());
    // The same form goes on after the failed load. A file that is not there gets a message of its
    // own, different from that for broken XML.
    form.pathBox()->setText(file("missing.xml"));
    prompt.expectMessage(QStringLiteral("Please select the correct file"));
    EXPECT_FALSE(form.loadTables());
}

// The settings grid's "Export" writes the settings table to its file once the program has installed it.
TEST_P(SettingsFile, TheSettingsGridExportsTheSettingsTable)
{
    // The exporter is static and so shared by all settings forms in the program. It is cleared
    // here to start from a known state, and again at the end so that later tests do not inherit
    // it.
    SettingsForm::setExporter({});
    {
        SettingsForm form;
        // The form is never shown, so isVisible() would be false in any case; isVisibleTo() tells
        // whether the button would appear along with the form.
        EXPECT_FALSE(form.exportButton()->isVisibleTo(&form));
    }
    installSettingsForms();
    // Passwords an older release kept among the settings.
    conn().execute(
        QStringLiteral("update systun set value = 'hunter2' where code in ('sypass', 'symanpass')"));
    SettingsForm form;
    showActive(&form);
    prompt.expectMessage(QStringLiteral("Data exported to "));
    form.exportButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    // This export goes to the program's folder and not to home(), and it writes elements named
    // after the columns, such as <code>, where the import file uses Fld elements.
    QFile file(QDir(appFolder()).filePath(QStringLiteral("systun.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("<code>syhead1</code>"));
    // The password rows themselves are exported; only their value is held back, which the next
    // check shows.
    EXPECT_TRUE(xml.contains("<code>sypass</code>"));
    EXPECT_FALSE(xml.contains("hunter2")) << "a password never leaves in the export";
    // Anybody else is refused, and told so once.
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    // The form was opened before the level changed, so the refusal shows that the level is looked
    // up at the click and not when the window opens.
    form.exportButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    SettingsForm::setExporter({});
}

DRAV_DB_TEST_KINDS(SettingsFile);
