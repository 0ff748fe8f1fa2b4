/*
 * Calls the add procedures by name, as a pick list would, and checks that a group entered in the
 * modal master comes back as its code and is in its table. The modal handler is lined up before
 * each call, because the call returns only after the handler has filled the form and pressed a
 * button.
 */
#include "MastersFixture.h"
#include "core/picklist/AddProcs.h"

using namespace drav;

namespace {

// Fills the group master the add procedure opened, as the user does, and presses one of its buttons.
std::function<int(QObject *)> fillGroup(QStringList fields, const char *button)
{
    // The list is captured by value, since the handler runs later, inside the add procedure, when
    // the arguments of this function are gone.
    return [fields, button](QObject *o) {
        auto *host = static_cast<QWidget *>(o);
        test::showActive(host);
        auto *form = host->findChild<MasterForm *>();
        // The ASSERT macros return void and cannot be used in a lambda that returns int, so a
        // missing form is recorded here and left by hand on the next line.
        EXPECT_TRUE(form && form->inEntry());
        if (!form) return 0;
        // The list holds field and value in turn: six strings fill three fields, and a last name
        // without a value is ignored.
        for (int i = 0; i + 1 < fields.size(); i += 2) {
            QWidget *c = form->control(fields[i]);
            c->setFocus();
            test::settle();
            QTest::keyClicks(c, fields[i + 1]);
            // Tab leaves the field as a user does, so whatever runs on leaving it is over before
            // the next one is filled.
            QTest::keyClick(c, Qt::Key_Tab);
            test::settle();
        }
        form->button(QString::fromLatin1(button))->click();
        test::settle();
        return 1;
    };
}

} // namespace

class MasterAddProcs : public MastersTest {};

TEST_P(MasterAddProcs, AGroupAddedFromAListComesBackAsItsCode)
{
    registerMasterAddProcs();
    prompt.expectModal(QStringLiteral("dbformgrid"),
                       fillGroup({"CODE", "NEWG", "NAME", "New group", "subgrp", "CREDITOR"}, "OK"));
    AddOutcome out = callAddProc(QStringLiteral("addGrpClient"), {});
    ASSERT_TRUE(out.known && out.code);
    EXPECT_EQ(*out.code, QStringLiteral("NEWG"));
    EXPECT_EQ(scalar("select count(*) from pgroup where code = 'NEWG' and subgrp = 'CREDITOR'"), 1);

    prompt.expectModal(QStringLiteral("dbformgrid"), fillGroup({"CODE", "IG1", "NAME", "Injections"}, "OK"));
    out = callAddProc(QStringLiteral("addGrpITEM"), {});
    ASSERT_TRUE(out.code);
    EXPECT_EQ(*out.code, QStringLiteral("IG1"));
    EXPECT_EQ(scalar("select count(*) from igroup where code = 'IG1'"), 1);

    // Cancel, its question answered No, adds nothing and hands back no code.
    prompt.expectModal(QStringLiteral("dbformgrid"), fillGroup({"CODE", "IG2"}, "Cancel"));
    prompt.expectMessage(QStringLiteral("Do you want to save data "), Answer::No);
    out = callAddProc(QStringLiteral("addGrpITEM"), {});
    // The procedure was found but gave no code. The two members keep a cancelled entry apart from
    // a name that is not registered.
    EXPECT_TRUE(out.known);
    EXPECT_FALSE(out.code);
    EXPECT_EQ(scalar("select count(*) from igroup where code = 'IG2'"), 0);
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(MasterAddProcs);
