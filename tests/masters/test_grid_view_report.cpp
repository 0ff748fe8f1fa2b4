/*
 * Drives the master grid view and the report designer through their own widgets, then checks the
 * outcome in the tables, in the preview or on the laid-out pages. The grid tests type into cells
 * by keyboard and save once, so several edited rows stand or fall together; one test calls the row
 * saver directly to try each answer of its hook. The report tests choose fields in a designer, run
 * or print the report, and compare the columns, rows and order that come out. A message or
 * question is announced on the prompt before the step that raises it.
 */
#include "MastersFixture.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/formstate/ColumnReportSender.h"
#include "masters/forms/MasterGridView.h"
#include "masters/forms/MasterReportDesigner.h"
#include "masters/master/MasterGridRows.h"
#include "masters/master/MasterOpeners.h"
#include "reports/engine/ReportRequest.h"
#include "reports/ledger/LedgerReport.h"
#include "reports/viewers/PagedReportViewer.h"
#include "support/Rows.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>

using namespace drav;

class GridViewReport : public MastersTest {
protected:
    // Each client starts in the group DEBTOR with a zero opening balance on the D side. The save
    // test builds on that: GV1 must end without an OP voucher, and GV2's 250 must appear as a D
    // entry.
    void addClient(const QString &code, const QString &name)
    {
        test::rows::client(code)
            .name(name)
            .grp("DEBTOR")
            .set({{"opbal", 0}, {"opbaldc", "D"}})
            .insert(conn());
    }
    // Types a new name into the row of a code, through the grid's own editor.
    void editName(MasterGridView &view, const QString &code, const QString &name)
    {
        editCell(view, code, "NAME", name);
    }
    // Looks the code up in column 0, makes the wanted cell of that row current and goes through
    // the editor as a user would. The code must be in the grid: without a match the current cell
    // stays where it was, and the typing would go there.
    void editCell(MasterGridView &view, const QString &code, const QString &column, const QString &name)
    {
        Grid *g = view.grid();
        // Row 0 holds the captions, so the search begins at row 1. The cell is trimmed because a
        // fixed-width code may come back padded with blanks.
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, 0).trimmed() == code) g->setCurrent(r, view.columnOf(column));
        g->setFocus();
        // Return opens the editor on the current cell, and events must settle before the grid can
        // be asked for that editor. The second Return, sent to the editor itself, ends the edit.
        QTest::keyClick(g, Qt::Key_Return);
        test::settle();
        QWidget *editor = g->activeEditor();
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        test::settle();
    }
    // Reads the table and not the grid, so it shows what was really saved. A code without a row
    // gives an empty string.
    QString nameOf(const QString &code)
    {
        SqlResult q = conn().run(QStringLiteral("select name from client where code = ?"), {code});
        return q.next() ? q.value(0).toString() : QString();
    }
};

TEST_P(GridViewReport, GridViewSavesTheEditedRowsTogether)
{
    addClient("GV1", "First");
    addClient("GV2", "Second");
    ASSERT_TRUE(open(clientMasterDef()));
    MasterGridView view(m_form->model().def(), conn());
    test::showActive(&view);
    editName(view, "GV1", "First new");
    editName(view, "GV2", "Second new");
    // A second edit in a row that is already changed: the new name and the new balance of GV2 must
    // both arrive with the one save.
    editCell(view, "GV2", "OPBAL", "250");
    EXPECT_TRUE(view.save());
    EXPECT_EQ(nameOf("GV1"), QStringLiteral("First new"));
    EXPECT_EQ(nameOf("GV2"), QStringLiteral("Second new"));
    // The ledger rules follow each changed row: its opening balance becomes its voucher.
    EXPECT_EQ(scalar("select amt from accounts where acode = 'GV2' and tc = 'OP' and drcr = 'D'"), 250);
    // Only the name of GV1 changed and its opening balance is still 0, so the save must not make a
    // voucher for it.
    EXPECT_EQ(scalar("select count(*) from accounts where acode = 'GV1' and tc = 'OP'"), 0);
}

TEST_P(GridViewReport, GridViewCommandOpensTheViewOfTheMaster)
{
    ASSERT_TRUE(open(panelMasterDef()));
    ASSERT_TRUE(m_form->button("cmdmulti")->isVisible());
    click("cmdmulti");
    // The view is looked up among the children of the form, so this also proves that the command
    // made it the form's own.
    auto *view = m_form->findChild<MasterGridView *>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    // Row 0 is the caption row and column 0 holds the code, which makes the name the second
    // column.
    EXPECT_EQ(view->grid()->textMatrix(0, 1).toLower(), QStringLiteral("name"));
    view->close();
}

TEST_P(GridViewReport, AFailureOnTheSecondRowLeavesTheFirstUnchanged)
{
    addClient("GV1", "First");
    addClient("GV2", "Second");
    ASSERT_TRUE(open(panelMasterDef()));
    // The view is built from the client definition itself, so it works on clients although the
    // master opened before it is the panel master.
    MasterGridView client(clientMasterDef(), conn());
    test::showActive(&client);
    editName(client, "GV1", "First new");
    editName(client, "GV2", "Second new");
    // The row goes away behind the view's back. The update of GV2 then has no row to change, and
    // the update of GV1, good by itself, must be undone with it.
    conn().execute(QStringLiteral("delete from client where code = 'GV2'"));
    prompt.expectMessage("");
    prompt.expectMessage("Changes are not saved");
    EXPECT_FALSE(client.save());
    EXPECT_EQ(nameOf("GV1"), QStringLiteral("First"));
}

// The OK hook runs inside the save's transaction: a failure or a refusal takes back what it wrote too, and a
// hook that did the writing itself leaves the edited rows to it.
TEST_P(GridViewReport, TheOkHookDecidesWhetherTheEditedRowsAreWritten)
{
    // One answer of the hook, with the names both rows must carry once the save has ended.
    struct Case {
        HookAnswer::Step step;
        const char *hookName;  // GV1's name after the save
        const char *otherName; // GV2's name after the save
    };
    // The hook writes GV1 and the saver writes GV2, so the two names tell the writes apart. GoOn
    // keeps both, Done keeps the hook's write and skips the edited row, and Failed and Reject undo
    // the hook's write and leave the edited row unwritten.
    const Case cases[] = {
        {HookAnswer::GoOn, "By hook", "Second new"},
        {HookAnswer::Done, "By hook", "Second"},
        {HookAnswer::Failed, "First", "Second"},
        {HookAnswer::Reject, "First", "Second"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.step));
        // An earlier case may have kept its changes, so both rows are made afresh and every case
        // starts from First and Second.
        conn().execute(QStringLiteral("delete from client where code in ('GV1', 'GV2')"));
        addClient("GV1", "First");
        addClient("GV2", "Second");
        // Only GV2 is handed over as an edited row. GV1 is touched by nothing but the hook, over
        // the same connection, which is what puts its write inside the save's transaction.
        const HookAnswer answer = saveMasterGridRows(
            conn(), QStringLiteral("client"),
            {{QStringLiteral("GV2"), {{"name", QStringLiteral("Second new")}}}}, [&] {
                conn().execute(QStringLiteral("update client set name = 'By hook' where code = 'GV1'"));
                return HookAnswer(c.step);
            });
        EXPECT_EQ(answer.step, c.step);
        EXPECT_EQ(nameOf("GV1"), QString::fromLatin1(c.hookName));
        EXPECT_EQ(nameOf("GV2"), QString::fromLatin1(c.otherName));
    }
}

// The preview shows the chosen fields only, in the order they were chosen; Esc closes the designer.
TEST_P(GridViewReport, ThePreviewShowsTheChosenFieldsInTheirOrder)
{
    addClient("AB", "Zeta");
    const MasterDef def = clientMasterDef();
    MasterModel model(def, conn());
    MasterReportDesigner designer(def, model.selectQuery(), conn());
    test::showActive(&designer);
    auto *fields = designer.findChild<Grid *>(QStringLiteral("fgmain"));
    ASSERT_TRUE(fields);
    QStringList expected;
    for (const char *field : {"NAME", "grp", "CODE"}) {
        // Row 0 is the caption row of the field list, so a listed field has a row above 0.
        const int row = designer.fieldRow(QString::fromLatin1(field));
        ASSERT_GT(row, 0) << field;
        // The caption is taken from the list before the field is chosen, and both sides are
        // trimmed and put in upper case, so only wording and order are compared.
        expected << fields->textMatrix(row, 1).trimmed().toUpper();
        designer.selectField(row);
    }
    designer.runReport();
    Grid *preview = designer.preview();
    QStringList shown;
    // Hidden columns are passed over: the comparison is with what the user sees, not with
    // everything the grid holds.
    for (int c = 0; c < preview->cols(); ++c)
        if (!preview->isColHidden(c)) shown << preview->textMatrix(0, c).trimmed().toUpper();
    EXPECT_EQ(shown, expected);
    auto *selectAll = designer.findChild<QPushButton *>(QStringLiteral("selectall"));
    ASSERT_TRUE(selectAll);
    // Esc is sent to a button inside the designer, so the key has to work while a child has the
    // focus.
    selectAll->setFocus();
    QTest::keyClick(selectAll, Qt::Key_Escape);
    test::settle();
    EXPECT_FALSE(designer.isVisible());
}

TEST_P(GridViewReport, ReportOverClientsKeepsTheRangeAndOrder)
{
    addClient("AB", "Zeta");
    addClient("CD", "Alpha");
    addClient("MZ", "Beta");
    // The apostrophe in both code and name is there for the condition further down, where the
    // value must reach the query as plain text.
    addClient("O'B", "O'Brien");
    const MasterDef def = clientMasterDef();
    MasterModel model(def, conn());
    MasterReportDesigner designer(def, model.selectQuery(), conn());
    designer.selectField(designer.fieldRow("CODE"));
    designer.selectField(designer.fieldRow("NAME"));
    // The entry is found by the field name stored as its data, so the test does not depend on the
    // caption shown in the box.
    designer.orderBox()->setCurrentIndex(designer.orderBox()->findData("NAME"));
    designer.rangeBox()->setCurrentIndex(designer.rangeBox()->findData("CODE"));
    designer.fromBox()->setText("A");
    // The upper bound is compared as a whole string: AB and CD lie between A and M, while MZ is
    // longer than M and sorts after it, so it falls outside.
    designer.toBox()->setText("M");
    Recordset rs = designer.runReport();
    QStringList seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen << rtrim(rs.text("code"));
    QStringList want;
    // The expected list is worked out from the whole table and not written down, so any other
    // client in the database is counted on both sides.
    Recordset all = Recordset::fromQuery(conn(), QStringLiteral("select code, name from client"));
    QList<QPair<QString, QString>> rows;
    for (all.moveFirst(); !all.eof(); all.moveNext()) {
        const QString code = rtrim(all.text("code"));
        if (code.compare("A", Qt::CaseInsensitive) >= 0 && code.compare("M", Qt::CaseInsensitive) <= 0)
            rows.append({all.text("name").toLower(), code});
    }
    // Pairs sort by the lower-case name first and by code for equal names. Of the clients added
    // here, CD (Alpha Medicals' place is not used here, its name is Alpha) comes before AB, whose
    // name is Zeta.
    std::sort(rows.begin(), rows.end());
    for (const auto &r : rows)
        want << r.second;
    EXPECT_EQ(seen, want);
    EXPECT_TRUE(seen.contains("CD"));
    EXPECT_FALSE(seen.contains("MZ"));

    // The range has to go before the condition is tried: O'B sorts after M and would be shut out
    // by it.
    designer.rangeBox()->setCurrentIndex(0);
    designer.fromBox()->clear();
    designer.toBox()->clear();
    designer.addCondition("NAME", "=", "O'Brien");
    rs = designer.runReport();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rtrim(rs.text("code")), QStringLiteral("O'B"));

    // A bound is typed while the range box is back at its first entry. The report says that it
    // leaves the range out and still runs, and the condition on the name still holds, so one row
    // remains.
    designer.fromBox()->setText("A");
    prompt.expectMessage("the range is left out");
    EXPECT_EQ(designer.runReport().recordCount(), 1);
}

// "&Print" hands the report to the column report engine, which lays it out for the page window: the heading
// of the master, the chosen fields' captions in their order and every row of the master; a field given a
// print width of 0 is left out.
TEST_P(GridViewReport, PrintSendsTheChosenFieldsThroughTheReportEngineToThePages)
{
    addClient("AB", "Zeta Stores");
    addClient("CD", "Alpha Medicals");
    // The program's sender and viewer entry; the viewer's window hands its pages to the test.
    const ColumnReportSender previousSender = setColumnReportSender(
        [](int kind, ColumnReport &report) { showNotices(sendColumnReportToOutputs(kind, report)); });
    // The entries in use are copied and only the viewer is exchanged, so the others stay as they
    // were.
    ReportEntries entries = reportEntries();
    entries.viewer = showTestReport;
    const ReportEntries previousEntries = setReportEntries(std::move(entries));
    std::shared_ptr<PagedReportViewer> viewer;
    // The lambda keeps a reference to the local viewer, so the former window function must be back
    // in place before this test ends.
    const PagedViewerWindow previousWindow =
        setPagedViewerWindow([&viewer](std::shared_ptr<PagedReportViewer> v) { viewer = std::move(v); });

    const MasterDef def = clientMasterDef();
    MasterModel model(def, conn());
    MasterReportDesigner designer(def, model.selectQuery(), conn());
    test::showActive(&designer);
    // Space presses the focused button, which chooses all the fields at once.
    designer.selectall->setFocus();
    QTest::keyClick(designer.selectall, Qt::Key_Space);
    // The group of every ledger is the same: its print width set to 0 leaves it out.
    const QStringList fields = designer.selectedFields();
    // Rows of the chosen list count from 1 below the captions and the string list counts from 0,
    // hence the added 1. A missing field gives -1 + 1 = 0, which the next check refuses.
    const int grpRow = int(fields.indexOf(QStringLiteral("grp"))) + 1;
    ASSERT_GT(grpRow, 0);
    Grid *chosen = designer.fgmaintr;
    chosen->setFocus();
    chosen->setCurrent(grpRow, 2);
    // Typing a digit in the width column opens the edit box with the focus in it, so the Return
    // that ends the edit goes to the focus widget and not to the grid.
    QTest::keyClick(chosen, Qt::Key_0);
    ASSERT_TRUE(designer.zqtxtedit->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    test::settle();
    // The widths count from 0 again, so the row number is taken back by 1.
    EXPECT_EQ(designer.printWidths().at(grpRow - 1), 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    test::settle();
    // The replacements are undone here, ahead of the check on the viewer, because a failing ASSERT
    // returns at once and would skip them.
    setPagedViewerWindow(previousWindow);
    setReportEntries(previousEntries);
    setColumnReportSender(previousSender);
    ASSERT_TRUE(viewer);
    viewer->layoutAll();
    // The labels of all pages are gathered in page order, so a text's place in this list can stand
    // for its place in the report.
    QStringList texts;
    for (const Page &page : viewer->report().pages())
        for (const PageLabel &label : page.labels)
            texts << label.text.trimmed();
    viewer->close();
    EXPECT_TRUE(texts.contains(QStringLiteral("Report on ") + def.formcaption.trimmed()))
        << texts.join('|').toStdString();
    for (const char *shown : {"AB", "Zeta Stores", "CD", "Alpha Medicals"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(shown))) << shown;
    // Both clients are in this group, so the word would turn up if the column were printed in
    // spite of its width of 0.
    EXPECT_FALSE(texts.contains(QStringLiteral("DEBTOR")));
    // The captions in the order the fields were chosen.
    const qsizetype code = texts.indexOf(designer.fgmain->textMatrix(designer.fieldRow("CODE"), 1).trimmed());
    const qsizetype name = texts.indexOf(designer.fgmain->textMatrix(designer.fieldRow("NAME"), 1).trimmed());
    // A caption that is not found has index -1. Once the code's index is known to be 0 or more, a
    // greater index for the name proves both that it is there and that it comes later.
    ASSERT_GE(code, 0);
    EXPECT_GT(name, code);
}

DRAV_DB_TEST_KINDS(GridViewReport);
