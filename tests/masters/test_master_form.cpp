/*
 * Works the master form as a user does, by buttons, keys and prompts, and compares what it shows
 * with what its table holds. Most tests use the generic master; others open the make, bill series,
 * counter and panel masters for rules of their own, and the last ones open masters from the main
 * window's menu. Expected messages and their answers are queued before the click or key that
 * raises them, in the order in which they appear. Some tests change or delete rows directly over
 * the connection, to bring about a state that the form has not seen.
 */
#include "MastersFixture.h"
#include "core/rights/Rights.h"
#include "masters/master/MasterOpeners.h"

#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QCheckBox>

using namespace drav;

class GenericMaster : public MastersTest {
protected:
    // Inserts past the form, so none of the form's checks run. The master is opened after this, so
    // that its count and first record include the rows.
    void addGeneric(const QString &code, const QString &name)
    {
        conn().execute(QStringLiteral("insert into GenericMast (code, name, Ish1) values (?, ?, 0)"),
                       {code, name});
    }
    // A table name cannot be a bound parameter and is put into the text; the code is bound.
    double count(const QString &table, const QString &code)
    {
        return scalar(QStringLiteral("select count(*) from %1 where code = ?").arg(table), {code});
    }
};

TEST_P(GenericMaster, BrowsesFromFirstToLastAndStopsAtBothEnds)
{
    // The rows go in as G2, G1, G3. In name order they are Alpha, Beta, Gamma, so browsing must
    // run G1, G2, G3.
    addGeneric("G2", "Beta");
    addGeneric("G1", "Alpha");
    addGeneric("G3", "Gamma");
    ASSERT_TRUE(open(genericMasterDef()));
    EXPECT_EQ(m_form->countText(), QStringLiteral("Total Entries: 3"));
    EXPECT_EQ(text("NAME"), QStringLiteral("Alpha")); // ordered by name
    // Already on the first record: Back shows its message and the record stays. The same rule is
    // checked at the other end, after two steps forward.
    prompt.expectMessage("This is First record");
    click("Back");
    EXPECT_EQ(text("CODE"), QStringLiteral("G1"));
    EXPECT_EQ(m_form->statusText(), QStringLiteral("This is first record. Cannot move previous"));
    click("Next");
    click("Next");
    EXPECT_EQ(text("CODE"), QStringLiteral("G3"));
    prompt.expectMessage("This is last record");
    click("Next");
    EXPECT_EQ(text("CODE"), QStringLiteral("G3"));
    EXPECT_EQ(m_form->statusText(), QStringLiteral(" Cannot move further . This is last record "));
    // List opens the pick list; Esc there leaves the record shown.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = static_cast<QWidget *>(o);
        // Esc goes to the list while it is open, and the handler's 0 stands for no choice made.
        QTest::keyClick(list, Qt::Key_Escape);
        return 0;
    });
    click("List");
    EXPECT_EQ(m_form->statusText(), QStringLiteral("Record displayed"));
    EXPECT_EQ(text("CODE"), QStringLiteral("G3"));
    EXPECT_TRUE(m_form->listGrid()->isVisible());
}

TEST_P(GenericMaster, AddsEditsAndDeletesAGeneric)
{
    ASSERT_TRUE(open(genericMasterDef()));
    click("New");
    EXPECT_TRUE(m_form->inEntry());
    type("CODE", "PCM");
    type("NAME", "Paracetamol");
    static_cast<QCheckBox *>(m_form->control("Ish1"))->setChecked(true);
    click("OK");
    EXPECT_FALSE(m_form->inEntry());
    EXPECT_EQ(m_form->statusText(), QStringLiteral("Record Added"));
    EXPECT_EQ(scalar("select Ish1 from GenericMast where code = 'PCM'"), 1);

    // The added record is still the one shown, so Edit works on it without a search. Its code is
    // locked, because the code names the row that is changed.
    click("Edit");
    EXPECT_FALSE(m_form->control("CODE")->isEnabled());
    type("NAME", "Paracetamol IP");
    click("OK");
    EXPECT_EQ(scalar("select count(*) from GenericMast where name = 'Paracetamol IP'"), 1);

    // The question is queued once for each click on Delete. No must leave the row and Yes must
    // remove it, so the count goes from 1 to 0 only at the second click.
    prompt.expectMessage("Are you sure you want to delete this record?", Answer::No);
    click("Delete");
    EXPECT_EQ(count("GenericMast", "PCM"), 1);
    prompt.expectMessage("Are you sure you want to delete this record?", Answer::Yes);
    click("Delete");
    EXPECT_EQ(count("GenericMast", "PCM"), 0);
    EXPECT_EQ(m_form->statusText(), QStringLiteral("Record Deleted"));
    EXPECT_EQ(m_form->countText(), QStringLiteral("Total Entries: 0"));
}

// A check that refuses without a word keeps the focus in its field, but a click on OK (or OK pressed by its
// key, which moves no focus) must not save past it either.
TEST_P(GenericMaster, OkRunsTheFieldChecksBeforeItSaves)
{
    // The check is registered under a name, and a field uses it by carrying that name. It gives
    // false for fewer than three characters after trimming and shows no message, so the focus is
    // the only sign of the refusal.
    HookRegistry::instance().addField(HookOwner::Globalfn, QStringLiteral("tstNameOfThree"),
                                      [](MasterContext &, const QString &, QString &value, const QString &) {
                                          return value.trimmed().size() >= 3;
                                      });
    // The definition is a local copy, so the check is added for this test alone and must be in
    // place before the form is opened.
    MasterDef def = genericMasterDef();
    for (FieldDef &f : def.fldcoll)
        if (f.fieldName.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
            f.validateHook = QStringLiteral("tstNameOfThree");
    ASSERT_TRUE(open(def));
    click("New");
    type("CODE", "PCM");
    QWidget *name = m_form->control("NAME");
    name->setFocus();
    test::settle();
    // Two characters, one short of what the check accepts.
    QTest::keyClicks(name, QStringLiteral("ab"));

    // A real mouse click can take the focus to the button, so the field is left and its check runs
    // on the way. The save must not follow, and the focus has to be back in the field.
    QTest::mouseClick(m_form->button("OK"), Qt::LeftButton);
    test::settle();
    EXPECT_EQ(count("GenericMast", "PCM"), 0) << "a click on OK saved past the refusing check";
    EXPECT_TRUE(m_form->inEntry());
    EXPECT_TRUE(name->hasFocus());

    click("OK"); // the button's key: the focus never left the field
    EXPECT_EQ(count("GenericMast", "PCM"), 0);
    EXPECT_TRUE(name->hasFocus());

    // The refused name is selected: the correction replaces it.
    QTest::keyClicks(name, QStringLiteral("abc"));
    // With three characters the check passes, and the same click now saves the row and ends the
    // entry.
    QTest::mouseClick(m_form->button("OK"), Qt::LeftButton);
    test::settle();
    EXPECT_EQ(count("GenericMast", "PCM"), 1);
    EXPECT_FALSE(m_form->inEntry());
}

TEST_P(GenericMaster, AGenericNamedByAnItemIsNotDeleted)
{
    addGeneric("ASP", "Aspirin");
    // The item refers to the generic by its code. That reference alone is what must stop the
    // deletion.
    test::rows::item("I1").name("Disprin").set("gencode", "ASP").insert(conn());
    ASSERT_TRUE(open(genericMasterDef()));
    prompt.expectMessage("because some related entries exit in Item Master.");
    prompt.expectMessage("Sorry there is some error, Pls try later");
    click("Delete");
    EXPECT_EQ(count("GenericMast", "ASP"), 1);
}

TEST_P(GenericMaster, ADuplicateCodeOffersTheExistingRecord)
{
    addGeneric("G1", "Alpha");
    addGeneric("G2", "Beta");
    ASSERT_TRUE(open(genericMasterDef()));
    click("New");
    // Leaving the code field runs the search for duplicates, so the question is queued before the
    // code is typed.
    prompt.expectMessage("This value G2 already exists. Do you want to view Details", Answer::No);
    type("CODE", "G2");
    EXPECT_TRUE(m_form->inEntry());
    // No keeps the entry and returns to the code, which is still G2. The Tab below therefore meets
    // the same question again.
    EXPECT_EQ(QApplication::focusWidget(), m_form->control("CODE"));
    prompt.expectMessage("This value G2 already exists. Do you want to view Details", Answer::Yes);
    QTest::keyClick(m_form->control("CODE"), Qt::Key_Tab);
    test::settle();
    EXPECT_FALSE(m_form->inEntry());
    // Yes gives up the new entry and shows the record that already has the code; the count of 1
    // shows that nothing was added.
    EXPECT_EQ(text("NAME"), QStringLiteral("Beta"));
    EXPECT_EQ(count("GenericMast", "G2"), 1);
}

// An edit whose row went away meanwhile writes nothing and keeps the entry for another try.
TEST_P(GenericMaster, AnEditThatFindsNoRowStaysInEntry)
{
    addGeneric("G1", "Alpha");
    ASSERT_TRUE(open(genericMasterDef()));
    click("Edit");
    type("NAME", "Changed");
    // The row disappears between Edit and OK, as when somebody else deletes it.
    conn().execute(QStringLiteral("delete from GenericMast where code = 'G1'"));
    prompt.expectMessage("was not found");
    click("OK");
    EXPECT_TRUE(m_form->inEntry());
    EXPECT_EQ(text("NAME"), QStringLiteral("Changed"));
    // The edit must not turn into an insert: the table stays empty while the typed name is still
    // in the form.
    EXPECT_EQ(scalar("select count(*) from GenericMast"), 0);
}

TEST_P(GenericMaster, EscAndYesClosesOnlyAfterASave)
{
    ASSERT_TRUE(open(genericMasterDef()));
    click("New");
    // A code typed and taken back: the entry was typed into, and its code is blank.
    QWidget *code = m_form->control("CODE");
    ASSERT_EQ(QApplication::focusWidget(), code);
    QTest::keyClicks(code, "X");
    QTest::keyClick(code, Qt::Key_Backspace);
    // Yes asks for a save, and the save is refused because the code is blank. The form may close
    // only after a save that succeeded, so it must still be open and in entry.
    prompt.expectMessage("Do you want to save data ", Answer::Yes);
    prompt.expectMessage("Cannot enter blank value here ");
    QTest::keyClick(m_form, Qt::Key_Escape);
    test::settle();
    ASSERT_TRUE(m_form);
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_TRUE(m_form->inEntry());
}

TEST_P(GenericMaster, MakeMasterAddsAndRefusesDelete)
{
    ASSERT_TRUE(open(makeMasterDef()));
    EXPECT_FALSE(m_form->button("cmdmulti")->isVisible());
    click("New");
    type("CODE", "CIPLA");
    type("NAME", "Cipla Ltd");
    click("OK");
    EXPECT_EQ(count("dravMakeMaster", "CIPLA"), 1);
    // The refusal comes after the question: even with Yes the row has to stay.
    prompt.expectMessage("Are you sure you want to delete this record", Answer::Yes);
    prompt.expectMessage("Sorry this entry cannot be deleted from here, Please contact vendor. ");
    click("Delete");
    EXPECT_EQ(count("dravMakeMaster", "CIPLA"), 1);
}

TEST_P(GenericMaster, AUserFromWhomTheMenuItemIsHiddenCannotOpenIt)
{
    app().userName = QStringLiteral("CLERK");
    app().userLevel = UserLevel::User;
    // The list names the items hidden from the user, not those allowed. The generic master is
    // listed and refused; the make master is not listed and opens.
    saveMenuRights(conn(), QStringLiteral("CLERK"), {QStringLiteral("mnuGenericMaster")});
    prompt.expectMessage("You are not allowed to use this option");
    EXPECT_FALSE(open(genericMasterDef()));
    EXPECT_TRUE(open(makeMasterDef()));
}

// Esc in an entry nothing was typed into leaves it without a question; one letter typed and it asks.
TEST_P(GenericMaster, EscAsksOnlyWhenSomethingWasTyped)
{
    // The flag serves as input and as expected result: the form that was typed into is the one
    // that must still be open after Esc.
    struct Case {
        const char *what;
        bool type;
    } cases[] = {{"untouched", false}, {"typed", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open(genericMasterDef()));
        click("New");
        ASSERT_TRUE(m_form->inEntry());
        if (c.type) {
            QTest::keyClicks(m_form->control("NAME"), "P");
            // Cancel goes back to the entry and neither saves nor drops it.
            prompt.expectMessage("Do you want to save data ", Answer::Cancel);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        test::settle();
        EXPECT_TRUE(prompt.allAnswered());
        // The pointer is tested first, since the form may be gone once it has closed.
        EXPECT_EQ(bool(m_form) && m_form->isVisible(), c.type);
        // Closing the entry kept asks again; No drops it.
        if (c.type) prompt.expectMessage("Do you want to save data ", Answer::No);
        if (m_form) m_form->close();
        test::settle();
    }
}

// The text field that has the keyboard shows in bold, and only it; a check box does not turn bold.
TEST_P(GenericMaster, TheTextFieldWithTheKeyboardIsBold)
{
    ASSERT_TRUE(open(genericMasterDef()));
    click("New");
    ASSERT_TRUE(m_form->inEntry());
    // Looks the control up at each call, so the font read is the one it has at that moment.
    const auto bold = [this](const char *column) { return m_form->control(column)->font().bold(); };
    // Types into the field with the keyboard and leaves it with Enter.
    const auto key = [](const char *text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        test::settle();
    };
    // A new entry starts in the code field. Each Return moves on by one field, and the bold must
    // move with it: CODE, then NAME, then the check box, where no field is bold.
    ASSERT_EQ(QApplication::focusWidget(), m_form->control("CODE"));
    EXPECT_TRUE(bold("CODE"));
    EXPECT_FALSE(bold("NAME"));
    key("PCM");
    ASSERT_EQ(QApplication::focusWidget(), m_form->control("NAME"));
    EXPECT_FALSE(bold("CODE"));
    EXPECT_TRUE(bold("NAME"));
    key("Paracetamol");
    ASSERT_EQ(QApplication::focusWidget(), m_form->control("Ish1"));
    EXPECT_FALSE(bold("NAME"));
    EXPECT_FALSE(bold("Ish1"));
    // Text was typed, so closing asks; No lets the form go without saving.
    prompt.expectMessage("Do you want to save data ", Answer::No);
    m_form->close();
    test::settle();
}

// GoogleTest joins tests and parameters when the program starts, so tests of this suite that are
// defined further down are run for them as well.
DRAV_DB_TEST_KINDS(GenericMaster);

// A bill series is named by its code and transaction code together: an edit changes that row alone.
TEST_P(GenericMaster, BillSeriesEditNamesTheRowByCodeAndTc)
{
    // Two series share the code A and differ only in tc. An update by code alone would rename
    // both.
    conn().execute(QStringLiteral("insert into BILLSERIES (code, name, tc) values ('A', 'Sales A', 'SA')"));
    conn().execute(QStringLiteral("insert into BILLSERIES (code, name, tc) values ('A', 'Returns A', 'SR')"));
    ASSERT_TRUE(open(billSeriesMasterDef(conn())));
    // The edit below acts on the record shown first, so the test makes sure that this is the SR
    // row.
    ASSERT_EQ(text("NAME"), QStringLiteral("Returns A"));
    click("Edit");
    type("NAME", "Returns B");
    click("OK");
    EXPECT_FALSE(m_form->inEntry());
    // Both rows are checked: the edited one has the new name and the other still has its old one.
    EXPECT_EQ(scalar("select count(*) from BILLSERIES where name = 'Returns B' and tc = 'SR'"), 1);
    EXPECT_EQ(scalar("select count(*) from BILLSERIES where name = 'Sales A' and tc = 'SA'"), 1);
}

TEST_P(GenericMaster, CounterMasterIsForManagersOnly)
{
    // The level is lowered before opening, because the refusal comes from the opening itself and
    // no form is made.
    app().userLevel = UserLevel::User;
    prompt.expectMessage("You need Manager password to access this option");
    EXPECT_FALSE(open(counterMasterDef()));
}

// A caller that asks for a new panel gets its code back and the form closes.
TEST_P(GenericMaster, NewEntryHandsTheCodeToTheCaller)
{
    QLineEdit caller;
    // Opened directly and not through the fixture's helper, so that the return box is set before
    // the new entry begins.
    m_form = MasterForm::openMaster(panelMasterDef(), conn());
    ASSERT_TRUE(m_form);
    m_form->setReturnBox(&caller);
    test::showActive(m_form);
    m_form->doNewEntry();
    test::settle();
    type("code", "P1");
    type("name", "Star Health");
    click("OK");
    // The save has to do three things: write the row, put its code into the caller's box and, once
    // events have settled, close the form.
    EXPECT_EQ(caller.text(), QStringLiteral("P1"));
    EXPECT_EQ(count("panel", "P1"), 1);
    test::settle();
    EXPECT_FALSE(m_form && m_form->isVisible());
}

class MasterMenuTest : public MastersTest {};

// The Masters menu opens the master form as a window of the frame, behind the master's right.
TEST_P(MasterMenuTest, TheMastersMenuOpensTheMasterForms)
{
    MainWindow window;
    // Turns off the frame's question on closing, as no answer to it is queued here.
    window.askOnClose = false;
    // The menu items must be registered before runCommand can find them by name.
    registerMasterCommands(window);
    window.show();
    for (const char *item : {"mnuGenericMaster", "mnumakeMaster", "mnuledgeraccount", "mnupanel"}) {
        // The windows opened for earlier items stay open, so the count is taken anew and each item
        // must add exactly one.
        const int before = int(window.mdiArea()->subWindowList().size());
        EXPECT_TRUE(window.runCommand(QString::fromLatin1(item))) << item;
        EXPECT_EQ(window.mdiArea()->subWindowList().size(), before + 1) << item;
        // QMdiArea lists its windows in order of creation by default, so the newest is the last.
        QMdiSubWindow *sub = window.mdiArea()->subWindowList().last();
        EXPECT_TRUE(qobject_cast<MasterForm *>(sub->widget())) << item;
        EXPECT_TRUE(sub->isVisible()) << item;
        EXPECT_EQ(window.mdiArea()->activeSubWindow(), sub) << item;
    }
}

DRAV_DB_TEST_KINDS(MasterMenuTest);

// A master opened from the menu closes from the keyboard alone (Alt+X), frame and all.
TEST_P(MasterMenuTest, AltXClosesAMasterOpenedInTheFrame)
{
    MainWindow window;
    window.askOnClose = false;
    registerMasterCommands(window);
    test::showActive(&window);
    // Counted before the command, so that the end of the test can show that the frame window went
    // away together with the form in it.
    const int before = int(window.mdiArea()->subWindowList().size());
    ASSERT_TRUE(window.runCommand(QStringLiteral("mnuGenericMaster")));
    test::settle();
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), before + 1);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    // The key goes to whatever has the focus. If that were outside the master, the test would say
    // nothing about closing it from the keyboard.
    EXPECT_TRUE(window.mdiArea()->subWindowList().last()->widget()->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_X, Qt::AltModifier);
    // The windows are counted only after this wait, so that a button pressed by its key has time
    // to act.
    test::waitForButtonClicks();
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), before);
}
