/*
 * Drives the bill setup forms by keyboard, as a user would, and checks what reaches the database.
 * The page setup tests cover the form as well as the load, check and save functions below it; the
 * others cover the bill heads in use and the shop settings. A typical test writes a layout, shows
 * the form, types, queues the expected message, saves, and then reads the tables rather than the
 * form. Refusals matter as much as saves here: after each one the stored rows must be as they were
 * and, where keys are typed, the keyboard must be in the box to mend.
 */
#include "BillTextFixture.h"
#include "UiTest.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/db/SchemaTypes.h"
#include "core/rights/Rights.h"
#include "core/rtf/RtfReader.h"
#include "core/settings/SettingsStore.h"
#include "reports/billpage/PageLayoutBillBuilder.h"
#include "reports/bills/BillLayoutStore.h"
#include "reports/forms/BillItemsForm.h"
#include "reports/forms/BillLayoutCommands.h"
#include "reports/forms/BillPageSetForm.h"
#include "reports/forms/ChemistSettingsForm.h"
#include "reports/forms/RichTextPanel.h"
#include "shell/forms/MainWindow.h"
#include "ui/richtext/RichTextForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace drav::test {
namespace {

class BillLayoutFormsTest : public BillTextTest {
protected:
    // Writes the master row alone. The head can then be offered in the form but is not in use
    // until a billhduse row names it.
    void addHeadMaster(const QString &code, const QString &name)
    {
        insertRow(conn(), QStringLiteral("billhdma"),
                  {{QStringLiteral("code"), code},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("drcr"), QStringLiteral("C")}});
    }
    // Lets the events that a key sets off run before returning, so the next line sees the new
    // focus and text.
    void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
        settle();
    }
};

TEST_P(BillLayoutFormsTest, PageSetupSavesTheLayoutAndItsColumnsByKeys)
{
    addLayout(QStringLiteral("01"), {{QStringLiteral("items"), 9}},
              {QStringLiteral("SNO"), QStringLiteral("AMOUNT")});
    BillPageSetForm form(QStringLiteral("01"));
    showActive(&form);
    ASSERT_EQ(QApplication::focusWidget(), form.findChild<QLineEdit *>(QStringLiteral("txtcode")));
    auto *items = form.findChild<QLineEdit *>(QStringLiteral("items"));
    ASSERT_EQ(items->text(), QStringLiteral("9"));
    items->setFocus();
    settle();
    // The backspace takes away the 9, then 5 and Enter make the new value.
    typeKeys(items, QStringLiteral("\b5\r"));
    auto *grid = form.findChild<QTableWidget *>(QStringLiteral("grdcolumns"));
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    press(grid, Qt::Key_Delete); // SNO goes
    press(grid, Qt::Key_Insert); // a row after AMOUNT's place
    // Typed straight after Insert without setting a cell, so the keys must land in the code of the
    // new row. The small letters come back as QTY once saved.
    typeKeys(nullptr, QStringLiteral("qty\r"));
    prompt.expectMessage(QStringLiteral("Bill layout saved."));
    // The prompt is queued before the button is pressed, because the message is asked for while
    // the save runs.
    auto *save = form.findChild<QPushButton *>(QStringLiteral("cmdsave"));
    save->setFocus();
    press(save, Qt::Key_Space);
    EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = '01'")), 5);
    // Still one row: the save replaced layout "01" and did not add a second.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pageset")), 1);
    // Read back in column order, so the comparison also proves that QTY was stored after AMOUNT.
    const PageLayout saved = loadPageLayout(QStringLiteral("01"), &conn());
    QStringList codes;
    for (const BillColumnRow &c : saved.columns)
        codes << c.code;
    EXPECT_EQ(codes, (QStringList{QStringLiteral("AMOUNT"), QStringLiteral("QTY")}));
    EXPECT_FALSE(form.dirty());
}

// Keyed from the Layout Code on: Enter shows the layout and goes to the page's first box, so each value typed
// with Enter lands in its own box; the tab bar and the scroll areas never take the keyboard; a value the save
// refuses is told with the keyboard in its box, so the value typed next mends it rather than going to Save.
TEST_P(BillLayoutFormsTest, PageSetupTakesEachValueInItsOwnBoxAndRefusesInTheBoxToMend)
{
    addLayout(QStringLiteral("01"), {{QStringLiteral("items"), 9}}, {QStringLiteral("QTY")});
    BillPageSetForm form(QStringLiteral("01"));
    showActive(&form);
    auto *code = form.findChild<QLineEdit *>(QStringLiteral("txtcode"));
    ASSERT_EQ(QApplication::focusWidget(), code);
    const auto box = [&form](const char *column) {
        return form.findChild<QLineEdit *>(QLatin1String(column));
    };
    // The first Enter leaves the code box, then 1, 2 and 70 each close with an Enter that moves on
    // one box. The fourth value box, the bottom margin, is therefore left with the keyboard and
    // nothing typed in it.
    typeKeys(nullptr, QStringLiteral("\r1\r2\r70\r"));
    EXPECT_EQ(box("tmargin")->text(), QStringLiteral("1"));
    EXPECT_EQ(box("lmargin")->text(), QStringLiteral("2"));
    EXPECT_EQ(box("PLENGTH")->text(), QStringLiteral("70"));
    EXPECT_EQ(QApplication::focusWidget(), box("bottommargin"));

    // Tab from box to box, round the whole window: never the tab bar or a scroll area.
    for (int i = 0; i < 200; ++i) {
        QWidget *at = QApplication::focusWidget();
        ASSERT_TRUE(at);
        // inherits also matches derived classes, so a specialised tab bar or scroll area is caught
        // too.
        EXPECT_FALSE(at->inherits("QTabBar") || at->inherits("QTabWidget") || at->inherits("QScrollArea"))
            << at->metaObject()->className();
        press(at, Qt::Key_Tab);
    }

    struct Case {
        const char *what;
        const char *field; // the box to mend; "txtcode" for the code
        const char *typed; // typed over it before the save
        const char *message;
    };
    const Case cases[] = {
        // A text that is no number is refused by the box in words; a number below 0 by the save, for a
        // measure.
        {"letters in a margin", "tmargin", "x-1", "\"Top Margin\" holds a number from "},
        {"the code empty", "txtcode", "\b", "Enter the layout code."},
        {"a margin below 0", "tmargin", "-1", "Top Margin: enter 0 or more."},
    };
    auto *save = form.findChild<QPushButton *>(QStringLiteral("cmdsave"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *mend = qobject_cast<QLineEdit *>(form.findChild<QLineEdit *>(QLatin1String(c.field)));
        ASSERT_TRUE(mend);
        // The value before the bad one, such as "1" in the top margin. It is typed back at the end
        // of the round, so each case has just one fault and the next starts from valid boxes.
        const QString kept = mend->text();
        // Qt selects the whole text of a line edit reached by Tab, so the typed text replaces it
        // and a single backspace empties the code.
        mend->setFocus(Qt::TabFocusReason);
        settle();
        typeKeys(nullptr, QString::fromLatin1(c.typed));
        prompt.expectMessage(QString::fromLatin1(c.message));
        // Alt+S goes to the box in hand, so the save starts without first moving the keyboard to
        // the button. The focus checks below would mean less if the test itself had moved it.
        press(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_NE(QApplication::focusWidget(), save);
        // An ASSERT and not an EXPECT, since the replacement below is typed to wherever the
        // keyboard is.
        ASSERT_EQ(QApplication::focusWidget(), mend) << "the keyboard is in the box to mend";
        // What is typed next replaces what was refused.
        typeKeys(nullptr, kept.isEmpty() ? QStringLiteral("01") : kept);
        EXPECT_EQ(mend->text(), kept.isEmpty() ? QStringLiteral("01") : kept);
    }
    EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = '01'")), 9)
        << "nothing was saved";
}

TEST_P(BillLayoutFormsTest, PageSetupSaveIsOneTransactionUnderTheBillSetupRight)
{
    addLayout(QStringLiteral("02"), {{QStringLiteral("items"), 9}}, {QStringLiteral("QTY")});
    // Loaded while billpos still exists, because the test drops that table next and the load needs
    // the columns.
    PageLayout layout = loadPageLayout(QStringLiteral("02"), &conn());
    layout.values.insert(QStringLiteral("items"), QStringLiteral("4"));
    // A failure after the row is replaced leaves the old layout whole.
    conn().execute(QStringLiteral("drop table billpos"));
    // The row in pageset and the columns in billpos are written as one unit. With billpos gone the
    // columns cannot be stored, and items still at 9 instead of 4 shows that the row was rolled
    // back with them.
    EXPECT_THROW(savePageLayout(layout, &conn()), std::exception);
    EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = '02'")), 9);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pageset")), 1);
    // Bad input is refused before anything is written; a user without the right is refused.
    layout.values.insert(QStringLiteral("items"), QStringLiteral("four"));
    EXPECT_THROW(savePageLayout(layout, &conn()), AppError);
    app().userLevel = UserLevel::User;
    app().userName = QStringLiteral("CLERK");
    saveMenuRights(conn(), QStringLiteral("CLERK"), {QStringLiteral("mnudosbillestup")});
    // Back to a valid number, so that the missing right is the only ground for refusal left.
    layout.values.insert(QStringLiteral("items"), QStringLiteral("4"));
    // Written out as a try block because the message is checked as well, and EXPECT_THROW looks at
    // the type alone.
    try {
        savePageLayout(layout, &conn());
        ADD_FAILURE() << "saved without the right";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("You are not allowed to use this option")));
    }
    EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = '02'")), 9);
}

TEST_P(BillLayoutFormsTest, LayoutValuesThatCannotBeStoredOrPrintedAreRefusedAtSave)
{
    addLayout(QStringLiteral("03"), {{QStringLiteral("items"), 9}}, {QStringLiteral("QTY")});
    const PageLayout stored = loadPageLayout(QStringLiteral("03"), &conn());
    struct Case {
        const char *column;
        const char *value;
        const char *message; // empty: saved
    };
    // Refused and accepted values sit side by side to pin each limit. For the head height, an inch
    // is 1440 twips: 22.75 inches are 32760, which fits below the signed 16-bit top of 32767,
    // while 23 inches are 33120 and do not.
    const Case cases[] = {
        {"items", "-2", "Items per Page: enter 0 or more."},
        {"items", "2.5", "Items per Page: enter a whole number."},
        {"tmargin", "-0.5", "Top Margin: enter 0 or more."},
        {"tmargin", "0.5", ""},
        {"psno", "12", "Serial No.: enter one digit (0 to 9)."},
        {"psno", "1", ""},
        {"reptype", "X", "Serial Order (S): enter S (serial order) or G (group order)."},
        {"reptype", "g", ""},
        {"invoiceAs", "A TITLE FAR LONGER THAN THIRTY CHARACTERS", "Invoice As: at most 30 characters."},
        // The page bill keeps heights in 16 bits of twips.
        {"HeadHT", "23", "Head Height (inches): at most 22.75 inches."},
        {"HeadHT", "0.25", ""},
        {"picfile", "../../etc/logo.png",
         "Logo File: enter the file name only; the picture is read from the logos folder."},
        {"picfile", "logo.png", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + "=" + c.value);
        // Each case starts from the stored layout again, so a bad value from one case cannot cause
        // the refusal in the next.
        PageLayout layout = stored;
        layout.values.insert(QLatin1String(c.column), QLatin1String(c.value));
        try {
            savePageLayout(layout, &conn());
            // Reached only when the save went through, so it fails for a case that should have
            // been refused. A refusal expected to save fails below in the same way, against its
            // empty message.
            EXPECT_EQ(QString::fromLatin1(c.message), QString());
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QLatin1String(c.message));
            // The accepted cases store the same 9 for items, so this holds whichever cases ran
            // before.
            EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = '03'")), 9);
        }
    }
    PageLayout layout = stored;
    // The same rule for a column: a width below 0 is refused.
    layout.columns.append({QStringLiteral("RATE"), -1});
    EXPECT_THROW(savePageLayout(layout, &conn()), AppError);
}

TEST_P(BillLayoutFormsTest, PageSetupWarnsWhenTheColumnsLeaveTheDescriptionTooNarrow)
{
    // With every optional column off the full-page description is 8450 twips; an AMOUNT of its own 7 inches
    // (10080 twips instead of 1300) leaves 8450 + 1300 - 10080 = -330, and the A5 bill 5477 + 930 - 10080.
    addLayout(QStringLiteral("CR"), {{QStringLiteral("MANLEN"), 1}}, {QStringLiteral("AMOUNT:7")});
    const PageLayout layout = loadPageLayout(QStringLiteral("CR"), &conn());
    // The same width as the stored column, handed over directly because the check takes the
    // columns as typed and not as saved.
    const QList<QPair<QString, double>> cols = {{QStringLiteral("AMOUNT"), 7}};
    const QList<NarrowDescription> narrow =
        narrowDescriptions(QStringLiteral("CR"), layout.values, cols, &conn());
    ASSERT_EQ(narrow.size(), 2);
    EXPECT_EQ(narrow[0].kind, BillPageKind::W);
    EXPECT_EQ(narrow[0].width, -330);
    EXPECT_EQ(narrow[1].kind, BillPageKind::A5);
    EXPECT_EQ(narrow[1].width, 5477 + 930 - 10080);
    // A text layout code and a roomy page layout give no warning.
    EXPECT_TRUE(narrowDescriptions(QStringLiteral("01"), layout.values, cols, &conn()).isEmpty());
    // Without a column of its own width AMOUNT keeps its standard 1300 twips, and the description
    // its full 8450.
    EXPECT_TRUE(narrowDescriptions(QStringLiteral("CR"), layout.values, {}, &conn()).isEmpty());

    BillPageSetForm form(QStringLiteral("CR"));
    showActive(&form);
    auto *items = form.findChild<QLineEdit *>(QStringLiteral("items"));
    items->setFocus();
    // A change to items gives the save something to store, and its null in the table tells later
    // whether anything was written.
    typeKeys(items, QStringLiteral("7"));
    auto *save = form.findChild<QPushButton *>(QStringLiteral("cmdsave"));
    // The two figures are the widths worked out above: 8450 + 1300 - 10080 = -330 and 5477 + 930 -
    // 10080 = -3673.
    prompt.expectMessage(QStringLiteral("The other columns leave the description only -330 twips on the "
                                        "full-page bill, -3673 twips on the A5 bill;"),
                         Answer::No);
    save->setFocus();
    press(save, Qt::Key_Space);
    // Answering No writes nothing: items is still null, and the form stays dirty so the typed 7 is
    // not lost.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pageset where code = 'CR' and items is null")), 1);
    EXPECT_TRUE(form.dirty());
    prompt.expectMessage(QStringLiteral("Save this layout anyway?"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Bill layout saved."));
    // The same save again, now with Yes, passes the warning and stores the 7.
    press(save, Qt::Key_Space);
    EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = 'CR'")), 7);
}

TEST_P(BillLayoutFormsTest, PageSetupReachesEveryLayoutColumnWithRichHeadsAndGridCaptions)
{
    // Every column of the table but its code has exactly one place on the form.
    const TableDef *table = SchemaRegistry::instance().table(QStringLiteral("pageset"));
    ASSERT_NE(table, nullptr);
    QSet<QString> offered;
    for (const LayoutField &f : editableLayoutFields()) {
        // Compared in small letters, since the form and the schema may spell a column in different
        // case.
        EXPECT_FALSE(offered.contains(f.column.toLower())) << f.column.toStdString();
        offered.insert(f.column.toLower());
    }
    for (const ColumnDef &c : table->columns) {
        if (c.name.compare(QLatin1String("code"), Qt::CaseInsensitive) != 0) {
            EXPECT_TRUE(offered.contains(c.name.toLower())) << c.name.toStdString();
        }
    }
    // No field came twice and every column but the code was found, so equal counts also prove that
    // the form offers nothing the table lacks.
    EXPECT_EQ(offered.size(), table->columns.size() - 1);

    addLayout(QStringLiteral("CR"), {{QStringLiteral("showcodeas"), QStringLiteral("Item")}},
              {QStringLiteral("ICODE:1.5"), QStringLiteral("SNO")});
    BillPageSetForm form(QStringLiteral("CR"));
    showActive(&form);
    auto *grid = form.findChild<QTableWidget *>(QStringLiteral("grdcolumns"));
    ASSERT_EQ(grid->rowCount(), 2);
    // The caption shown beside ICODE comes from showcodeas, which is why typing over it in the
    // grid must change that field.
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Item"));
    EXPECT_FALSE(grid->item(1, 1)->flags() & Qt::ItemIsEditable); // SNO has no caption of its own
    // The item code's caption typed in the grid is the caption field.
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    typeKeys(nullptr, QStringLiteral("Code No\r"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("showcodeas"))->text(), QStringLiteral("Code No"));
    // The rich head through the editor; a column of the last tab; the twelfth foot line.
    prompt.expectModal(QStringLiteral("frmRichtxt"), [](QObject *o) {
        // Runs in place of the user once the editor opens: it fills the text, accepts, and hands
        // back the form's own result. It is queued before the click below, which opens the editor.
        auto *editor = qobject_cast<RichTextForm *>(o);
        editor->findChild<QTextEdit *>(QStringLiteral("RTB1"))->setPlainText(QStringLiteral("CITY PHARMACY"));
        editor->ok();
        return editor->result();
    });
    form.findChild<RichTextPanel *>(QStringLiteral("CRYHEAD"))->updateButton()->click();
    form.findChild<QLineEdit *>(QStringLiteral("hideMake"))->setText(QStringLiteral("1"));
    form.findChild<QLineEdit *>(QStringLiteral("foot12"))->setText(QStringLiteral("Thank you"));
    EXPECT_TRUE(form.dirty());
    prompt.expectMessage(QStringLiteral("Bill layout saved."));
    auto *save = form.findChild<QPushButton *>(QStringLiteral("cmdsave"));
    save->setFocus();
    press(save, Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    // A column name cannot be bound as a parameter, so it is placed in the query text; the names
    // passed are literals of this test.
    const auto textOf = [this](const char *column) {
        return toText(
            Recordset::fromQuery(
                conn(), QStringLiteral("select %1 from pageset where code = 'CR'").arg(QLatin1String(column)))
                .valueAt(0, 0));
    };
    EXPECT_EQ(textOf("showcodeas"), QStringLiteral("Code No"));
    EXPECT_EQ(scalar(QStringLiteral("select hideMake from pageset where code = 'CR'")), 1);
    EXPECT_EQ(textOf("foot12"), QStringLiteral("Thank you"));
    // Read through the function that gives the page bill its layout, which shows that the saved
    // head and caption reach the print and not just the table.
    const BillLayout page = readBillLayout(QStringLiteral("CR"), &conn());
    EXPECT_EQ(rtfPlainText(page.head).trimmed(), QStringLiteral("CITY PHARMACY"));
    EXPECT_EQ(page.codeAs, QStringLiteral("Code No"));
    // The widths stay with their columns.
    EXPECT_EQ(scalar(QStringLiteral("select ln from billpos where tc = 'CR' and code = 'ICODE'")), 1.5);
}

TEST_P(BillLayoutFormsTest, SaleBillItemsAreManagerGatedAndToggleTheHeadsInUse)
{
    addHeadMaster(QStringLiteral("DEL"), QStringLiteral("Delivery"));
    addHeadMaster(QStringLiteral("PACK"), QStringLiteral("Packing"));
    addHeadMaster(QStringLiteral("RO"), QStringLiteral("Round Off"));
    // RO comes last by code but is the one head in use, so its place in the grid tells whether
    // heads in use are put first.
    insertRow(conn(), QStringLiteral("billhduse"),
              {{QStringLiteral("bcode"), QStringLiteral("RO")},
               {QStringLiteral("pos"), 1},
               {QStringLiteral("TC"), QStringLiteral("SA")}});
    MainWindow window;
    registerBillLayoutCommands(window);
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    window.runCommand(QStringLiteral("mnusalebill"));
    // The refusal comes before the form is made, so the window must hold none.
    EXPECT_EQ(window.findChild<BillItemsForm *>(), nullptr);
    app().userLevel = UserLevel::Manager;
    window.runCommand(QStringLiteral("mnusalebill"));
    auto *form = window.findChild<BillItemsForm *>();
    ASSERT_NE(form, nullptr);
    auto *grid = form->findChild<QTableWidget *>(QStringLiteral("grdheads"));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("RO")); // in use, first
    grid->setFocus();
    // The grid starts as RO, DEL, PACK. Space takes DEL into use, Ctrl+Up gives DEL, RO, PACK, and
    // Space on row 1 then drops RO, which leaves DEL as the one row to save.
    grid->setCurrentCell(1, 0); // DEL
    press(grid, Qt::Key_Space);
    press(grid, Qt::Key_Up, Qt::ControlModifier); // DEL prints before RO
    grid->setCurrentCell(1, 0);                   // RO
    press(grid, Qt::Key_Space);                   // no longer used
    // Saved by a direct call, so the result is known at once without pressing a button.
    ASSERT_TRUE(form->save());
    Recordset rs = Recordset::fromQuery(
        conn(), QStringLiteral("select bcode, pos from billhduse where tc = 'SA' order by pos"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(toText(rs.valueAt(0, 0)).trimmed(), QStringLiteral("DEL"));
    // Without the manager level the save is refused and nothing changes.
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    // Changes a head again, so there is something to save when the level is too low. The count of
    // 1 below shows it was not stored, and closing the form asks about it.
    press(grid, Qt::Key_Space);
    EXPECT_FALSE(form->save());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billhduse where tc = 'SA'")), 1);
    app().userLevel = UserLevel::Manager;
    // The refused change is still unsaved, so close asks first, and the answer has to be queued or
    // the form could not go.
    prompt.expectMessage(QStringLiteral("Discard the changes"), Answer::Yes);
    form->close();
}

TEST_P(BillLayoutFormsTest, ChemistShopSettingsChooseTheLayoutLetters)
{
    ChemistSettingsForm form;
    showActive(&form);
    auto *sale = form.findChild<QLineEdit *>(QStringLiteral("syisbilltype"));
    ASSERT_EQ(QApplication::focusWidget(), sale);
    // Q is not among the six letters, but the box takes it; the refusal comes at the save.
    typeKeys(sale, QStringLiteral("q\r"));
    // Save refuses the letter with the keyboard back in its box, and the letter typed next replaces it.
    prompt.expectMessage(QStringLiteral("enter one of S, M, C, D, A, W."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    // A button worked by its shortcut is released a moment after the key, so the prompt and the
    // focus are checked only after waiting for that click.
    waitForButtonClicks();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), sale);
    // Typed without selecting anything: the box must have its refused text selected already, or
    // this would read "qc".
    typeKeys(nullptr, QStringLiteral("c"));
    EXPECT_EQ(sale->text(), QStringLiteral("c"));
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    EXPECT_TRUE(form.save());
    // Typed as a small c and stored as a capital C.
    EXPECT_EQ(settingValue(QStringLiteral("syisbilltype")), QStringLiteral("C"));
    // The receipt settings sit beside them; one refused value stores none of the others.
    sale->setText(QStringLiteral("M"));
    form.findChild<QLineEdit *>(QStringLiteral("syrcpt"))->setText(QStringLiteral("c"));
    // X is the one bad value among three, set beside two good ones. Had the save written as it
    // went, the sale letter would already read M below.
    form.findChild<QLineEdit *>(QStringLiteral("sysrectype"))->setText(QStringLiteral("X"));
    prompt.expectMessage(QStringLiteral("Receipt Printing Style (W, S): enter one of W, S."));
    EXPECT_FALSE(form.save());
    EXPECT_EQ(settingValue(QStringLiteral("syisbilltype")), QStringLiteral("C"));
    form.findChild<QLineEdit *>(QStringLiteral("sysrectype"))->setText(QStringLiteral("s"));
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    // With the last value mended the same three boxes are stored together, the small letters as
    // capitals.
    EXPECT_TRUE(form.save());
    EXPECT_EQ(settingValue(QStringLiteral("syisbilltype")), QStringLiteral("M"));
    EXPECT_EQ(settingValue(QStringLiteral("syrcpt")), QStringLiteral("C"));
    EXPECT_EQ(settingValue(QStringLiteral("sysrectype")), QStringLiteral("S"));
}

DRAV_DB_TEST_KINDS(BillLayoutFormsTest);

} // namespace
} // namespace drav::test
