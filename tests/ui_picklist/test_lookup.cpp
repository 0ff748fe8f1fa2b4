/*
 * Runs showLookup through both of its ways to a code: confirming a typed value straight from the
 * table, and opening a list when that value does not stand. Each test fills a LookupRequest from
 * clientLookup, queues on prompt the answers to the windows and messages it expects, and then
 * calls showLookup. The queueing must come first, because the windows are driven and closed before
 * the call returns. The handlers work the real form with keys and clicks and hand back its result.
 * The later tests add multiple choice and the Add button with its procedures and rights.
 */
#include "PickFixture.h"
#include "UiTest.h"

#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"
#include "ui/picklist/MulSelForm.h"
#include "ui/picklist/QuickAddForms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace drav;
using drav::test::typeKeys;

namespace {

// Gives the request the tests share. No wanted columns, conditions or add procedure are set here,
// so each test adds just the parts it is about.
LookupRequest clientLookup(const QString &value)
{
    LookupRequest r;
    r.value = value;
    r.keyColumn = QStringLiteral("CODE");
    r.table = QStringLiteral("client");
    r.listQuery = QStringLiteral("select code, name, grp from client ");
    r.sortColumn = QStringLiteral("NAME");
    r.caption = QStringLiteral("Choose The Client Code");
    return r;
}

} // namespace

class LookupTest : public PickTest {};

TEST_P(LookupTest, StoredCodeIsConfirmedWithoutAList)
{
    addLedger(QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    addLedger(QStringLiteral("O'NEIL"), QStringLiteral("O'Neil Stores"));
    // Typed in small letters while the ledger is stored as ABC: the result must carry the stored
    // spelling, not the typed one.
    LookupRequest r = clientLookup(QStringLiteral("abc"));
    r.wanted = QStringList{QStringLiteral("name"), QStringLiteral("grp")};
    const LookupResult res = showLookup(r);
    EXPECT_EQ(res.code, QStringLiteral("ABC"));
    // With two wanted columns each value is led by a back-quote, name first and then grp. With a
    // single wanted column, as in the next request, the value comes bare.
    EXPECT_EQ(res.description, QStringLiteral("`ABC Traders`DEBTOR"));
    EXPECT_FALSE(res.escaped);
    // The quote is a plain character of a bound value.
    r.value = QStringLiteral("O'NEIL");
    r.wanted = QStringList{QStringLiteral("name")};
    EXPECT_EQ(showLookup(r).description, QStringLiteral("O'Neil Stores"));
    // No prompt was queued and none may have been shown: both codes were settled without a window.
    EXPECT_EQ(prompt.shown().size(), 0);
}

TEST_P(LookupTest, UnknownCodeOpensTheListAndReturnsTheChosenRow)
{
    LookupRequest r = clientLookup(QStringLiteral("xx"));
    r.wanted = QStringList{QStringLiteral("name")};
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Choose The Client Code"));
        // The list opens with the typed xx already in its search text, so two backspaces clear it
        // before "ch" is typed; Enter then takes the row reached.
        typeKeys(f->grid(), QStringLiteral("\b\bch\r")); // "xx" finds nothing: erased first
        return f->result();
    });
    const LookupResult res = showLookup(r);
    EXPECT_EQ(res.code, QStringLiteral("CHALSALE"));
    EXPECT_EQ(res.description, QStringLiteral("Challan Issue A/C"));
    // Only name was wanted, yet grp is there too: values carries columns of the chosen row beyond
    // those that build the description.
    EXPECT_EQ(res.values.value(QStringLiteral("grp")).toString().trimmed(), QStringLiteral("CHALSALE"));
}

TEST_P(LookupTest, EscReturnsNothingWithTheFlag)
{
    // An empty value cannot be confirmed, so the list opens at once.
    LookupRequest r = clientLookup(QString());
    r.wanted = QStringList{QStringLiteral("name")};
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    const LookupResult res = showLookup(r);
    EXPECT_TRUE(res.escaped);
    EXPECT_TRUE(res.code.isEmpty());
    EXPECT_TRUE(res.description.isEmpty());
}

TEST_P(LookupTest, ExtraConditionAndEmptyListWithoutAddProcedure)
{
    LookupRequest r = clientLookup(QStringLiteral("CASH"));
    r.listQuery = QStringLiteral("select code, name from client where grp = ?");
    // The two parameter lists are separate: listParams fills the mark in listQuery, extraParams
    // the one in extraCondition.
    r.listParams = {QStringLiteral("NOSUCH")};
    r.extraCondition = QStringLiteral("grp = ?");
    r.extraParams = {QStringLiteral("BANK")};
    // CASH exists but fails the condition; the list query has no rows: no window, nothing chosen, and the
    // typed value is told "Value not found" as a list with rows tells it; an opener with words of its own for
    // it hears nothing.
    prompt.expectMessage(QStringLiteral("Value not found"));
    const LookupResult told = showLookup(r);
    EXPECT_TRUE(told.code.isEmpty());
    EXPECT_TRUE(told.notFound);
    EXPECT_FALSE(told.escaped);
    EXPECT_TRUE(prompt.allAnswered());
    // Nothing is queued for this second call, as the opener has taken the wording on itself. The
    // notFound flag stays false as well, so such an opener has to go by the empty code.
    r.ownNotFoundWords = true;
    const LookupResult quiet = showLookup(r);
    EXPECT_TRUE(quiet.code.isEmpty());
    EXPECT_FALSE(quiet.notFound);
    r.ownNotFoundWords = false;
    // Now CASH meets the extra condition and is confirmed, although the list query would still
    // give no rows: the list plays no part once the value stands.
    r.extraParams = {QStringLiteral("CASH")};
    EXPECT_EQ(showLookup(r).code, QStringLiteral("CASH"));
}

TEST_P(LookupTest, MultipleChoiceHandsTheCodesOutOneAtATime)
{
    QStringList chosen;
    LookupRequest r = clientLookup(QStringLiteral("xx"));
    r.multiple = true;
    // The request holds a pointer to the caller's list, which therefore has to outlive the whole
    // run of calls. The codes still to be handed out wait there.
    r.chosen = &chosen;
    r.sortColumn = QStringLiteral("code");
    r.orders = QStringLiteral("code`name");
    prompt.expectModal(QStringLiteral("MULSEL"), [](QObject *o) {
        auto *f = qobject_cast<MulSelForm *>(o);
        // Rows are marked out of grid order to show which order counts. In code order rows 1, 2
        // and 3 are BANK, CASH and CCARD, so marking 3, 1, 2 must give CCARD, BANK, CASH.
        for (int row : {3, 1, 2}) {
            f->grid()->setRow(row);
            typeKeys(f->grid(), QStringLiteral("\r"));
        }
        QTest::keyClick(f->grid(), Qt::Key_F5);
        return f->result();
    });
    // One window was queued for three calls. The first opens it and returns the first code; the
    // next two take theirs from chosen without asking again, until it is empty.
    EXPECT_EQ(showLookup(r).code, QStringLiteral("CCARD"));
    EXPECT_EQ(showLookup(r).code, QStringLiteral("BANK"));
    EXPECT_EQ(showLookup(r).code, QStringLiteral("CASH"));
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_P(LookupTest, AddNewAddsALedgerWithItsGroupsSubgroup)
{
    registerQuickAddProcs();
    conn().execute(
        QStringLiteral("insert into pgroup (code, name, subgrp) values ('SUNDRY', 'Sundry', 'DEBTOR')"));
    LookupRequest r = clientLookup(QStringLiteral("zz"));
    // Written in capitals although the procedure is unregistered below as addClient: the name is
    // found whatever its case.
    r.addProc = QStringLiteral("ADDCLIENT");
    r.wanted = QStringList{QStringLiteral("name")};
    prompt.expectModal(QStringLiteral("lISTfORM"), [this](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_TRUE(f->addButton()->isVisibleTo(f));
        // Queued from inside the list's handler, since the add form opens on top of the list while
        // that is still running.
        prompt.expectModal(QStringLiteral("frmaddledger"), [this](QObject *a) {
            auto *form = qobject_cast<AddLedgerForm *>(a);
            // A code already in use is refused and the form stays open, so the same form can be
            // corrected and saved again.
            form->codeBox()->setText(QStringLiteral("CASH"));
            prompt.expectMessage(QStringLiteral("The Code Already Exists"));
            form->saveButton()->click();
            form->codeBox()->setText(QStringLiteral("NEWPARTY"));
            form->nameBox()->setText(QStringLiteral("New Party"));
            form->groupBox()->setCurrentText(QStringLiteral("SUNDRY"));
            prompt.expectMessage(QStringLiteral("The Client Has Been added"));
            form->saveButton()->click();
            return form->result();
        });
        // The click returns only after the add form has closed. No row is picked afterwards: the
        // added ledger itself becomes the list's choice.
        f->addButton()->click();
        return f->result();
    });
    const LookupResult res = showLookup(r);
    EXPECT_EQ(res.code, QStringLiteral("NEWPARTY"));
    EXPECT_EQ(res.description, QStringLiteral("New Party"));
    // The form was given only the group SUNDRY; sgrp has to come from that group's subgrp in
    // pgroup, which is DEBTOR.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from client where code = 'NEWPARTY' and sgrp = 'DEBTOR' "
                                    "and grp = 'SUNDRY'")),
              1);
    unregisterAddProc(ProcRegistry::Commfunc, QStringLiteral("addClient"));
}

TEST_P(LookupTest, AddIsRefusedWithoutTheRightOrAKnownProcedure)
{
    registerQuickAddProcs();
    // Makes the current user an ordinary one named CLERK. The rights saved below go under that
    // same name.
    app().userLevel = UserLevel::User;
    app().userName = QStringLiteral("CLERK");
    saveMenuRights(conn(), QStringLiteral("CLERK"), {QStringLiteral("mnuledgeraccount")});
    LookupRequest r = clientLookup(QStringLiteral("zz"));
    r.addProc = QStringLiteral("addClient");
    prompt.expectModal(QStringLiteral("lISTfORM"), [this](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        prompt.expectMessage(QStringLiteral("no right to add a new Ledger Account"));
        f->addButton()->click();
        // A refusal leaves the list open with nothing added, so the handler still has to leave it
        // with Escape.
        EXPECT_FALSE(f->added());
        typeKeys(f->grid(), QStringLiteral("\x1b"));
        return f->result();
    });
    EXPECT_TRUE(showLookup(r).escaped);

    // An unknown procedure name is reported when the button is clicked, not when the list opens.
    r.addProc = QStringLiteral("noSuchProc");
    prompt.expectModal(QStringLiteral("lISTfORM"), [this](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        prompt.expectMessage(QStringLiteral("is not an Add procedure"));
        f->addButton()->click();
        EXPECT_FALSE(f->added());
        typeKeys(f->grid(), QStringLiteral("\x1b"));
        return f->result();
    });
    EXPECT_TRUE(showLookup(r).code.isEmpty());
    // The count of ledgers the test started with: neither refused attempt left a row behind.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from client")), 18);
    unregisterAddProc(ProcRegistry::Commfunc, QStringLiteral("addItem"));
    unregisterAddProc(ProcRegistry::Commfunc, QStringLiteral("addClient"));
}

// A TEST_P body runs only through an instantiation of its suite, which this line supplies.
DRAV_DB_TEST_KINDS(LookupTest);
