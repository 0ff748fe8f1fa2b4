#include "core/AppError.h"
#include "masters/MastersFixture.h"
#include "masters/checks/MasterHooks.h"
#include "masters/master/MasterOpeners.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

using namespace drav;

class EntryHooks : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('SYRUP', 'Syrups')"));
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('TABS', 'Tablets')"));
    }
    // Answers the item group list as the user does: the list is a window of its own, the keys go to it.
    void expectGroupList(const QString &keys)
    {
        prompt.expectModal(QStringLiteral("lISTfORM"), [this, keys](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            ++lists;
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Choose Item Group..."));
            test::showActive(list);
            test::typeKeys(list->grid(), keys);
            return list->result();
        });
    }
    // The master window active again after the list has closed: the focus comes back to its field.
    void backToForm() { test::showActive(m_form); }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        test::settle();
    }
    QWidget *focused() const { return QApplication::focusWidget(); }

    int lists = 0;
};

TEST_P(EntryHooks, EnteringTheMainGroupOffersTheListOnce)
{
    ASSERT_TRUE(open(itemGroupMasterDef()));
    click("New");
    type("CODE", "G1");
    type("NAME", "Group one");
    // Tab out of "Is Main" enters "Main Grp": the list opens; Escape there leaves the field empty.
    expectGroupList(QStringLiteral("\x1b"));
    type("ismain", "N");
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(text("sgrp"), QString());
    backToForm();
    EXPECT_EQ(focused(), m_form->control("sgrp"));
    EXPECT_EQ(lists, 1);

    // Leaving the field and coming back offers the list again; the group chosen fills the field and the
    // keyboard moves on, so the next key is not added to the group's code.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), m_form->control("ordno"));
    expectGroupList(QStringLiteral("SY\r"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(text("sgrp"), QStringLiteral("SYRUP"));
    backToForm();
    EXPECT_EQ(focused(), m_form->control("ordno"));
    press(Qt::Key_2);
    EXPECT_EQ(text("sgrp"), QStringLiteral("SYRUP"));
    EXPECT_EQ(lists, 2);

    // A stored group in the field is kept without the list.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), m_form->control("sgrp"));
    EXPECT_EQ(lists, 2);
    EXPECT_TRUE(prompt.allAnswered());
    click("OK");
    EXPECT_FALSE(m_form->inEntry());
    EXPECT_EQ(scalar("select count(*) from igroup where code = 'G1' and sgrp = 'SYRUP'"), 1);
}

// A main group typed past the list ("ZZZ") is refused at OK; a group of the master, or the group itself, is
// taken.
TEST_P(EntryHooks, AMainGroupThatIsNoGroupIsRefusedAtOk)
{
    ASSERT_TRUE(open(itemGroupMasterDef()));
    click("New");
    type("CODE", "G2");
    type("NAME", "Group two");
    const struct {
        const char *main;
        bool saved;
    } cases[] = {{"ZZZ", false}, {"syrup", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.main);
        if (!m_form->inEntry()) click("Edit");
        m_form->setFieldValue(QStringLiteral("sgrp"), QString::fromLatin1(c.main));
        if (!c.saved) prompt.expectMessage(QStringLiteral("is not an item group"));
        click("OK");
        EXPECT_EQ(m_form->inEntry(), !c.saved);
        EXPECT_EQ(scalar("select count(*) from igroup where code = 'G2'"), c.saved ? 1 : 0);
    }
    EXPECT_TRUE(prompt.allAnswered());
}

namespace {

int g_commCalls = 0;

void registerTestHooks()
{
    HookRegistry &reg = HookRegistry::instance();
    reg.addField(HookOwner::commfunc, QStringLiteral("testEntryComm"),
                 [](MasterContext &, const QString &, QString &value, const QString &) {
                     ++g_commCalls;
                     value = QStringLiteral("7");
                     return true;
                 });
    reg.addField(HookOwner::Globalfn, QStringLiteral("testEntryGlobal"),
                 [](MasterContext &, const QString &, QString &value, const QString &) {
                     value = QStringLiteral("42");
                     return false; // an entry hook's answer keeps nobody out
                 });
    reg.addField(HookOwner::Globalfn, QStringLiteral("testEntryFails"),
                 [](MasterContext &, const QString &, QString &, const QString &) -> bool {
                     throw AppError(ErrGeneral, QStringLiteral("No entry today"));
                 });
}

struct EntryCase {
    const char *column;
    const char *hook;
    const char *after; // the field's text once entered
    int commCalls;     // calls that reached commfunc
    const char *message = "";
};

// A text field falls back to commfunc; number fields ask Globalfn alone; a failing hook is shown and the
// focus stays in the field.
const EntryCase kEntryCases[] = {
    {"NAME", "testEntryComm", "7", 1},  {"NAME", "testEntryGlobal", "42", 0},
    {"ordno", "testEntryComm", "0", 0}, {"ordno", "testEntryGlobal", "42", 0},
    {"NAME", "noSuchEntryHook", "", 0}, {"NAME", "testEntryFails", "", 0, "No entry today"},
};

} // namespace

TEST_P(EntryHooks, EachKindFindsItsHookAndShowsItsError)
{
    registerTestHooks();
    for (const EntryCase &c : kEntryCases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.hook);
        MasterDef def = itemGroupMasterDef();
        for (FieldDef &f : def.fldcoll) {
            f.whenHook.clear();
            if (f.fieldName.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
                f.whenHook = QString::fromLatin1(c.hook);
        }
        delete m_form.data();
        ASSERT_TRUE(open(def));
        click("New");
        g_commCalls = 0;
        if (*c.message) prompt.expectMessage(QString::fromLatin1(c.message));
        // Tab from the code enters the name; the number field is entered by a click.
        type("CODE", "G9");
        QWidget *field = m_form->control(QString::fromLatin1(c.column));
        field->setFocus();
        test::settle();
        EXPECT_EQ(text(QString::fromLatin1(c.column)), QString::fromLatin1(c.after));
        EXPECT_EQ(g_commCalls, c.commCalls);
        EXPECT_EQ(focused(), field);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

DRAV_DB_TEST_KINDS(EntryHooks);
