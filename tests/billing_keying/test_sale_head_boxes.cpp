// The sale bill's head at Add and in its ledger box: a setting that changes what a bill does, changed on
// another PC, holds from this PC's next Add; the ledger boxes are bold while typed, and Esc in the ledger
// list leaves no typed text and no other ledger's name in them.
#include "SaleFormLinesFixture.h"

#include "billing/forms/SaleBillForm.h"
#include "core/db/Connection.h"
#include "core/settings/TypedSettings.h"
#include "ui/UiTest.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class SaleHeadBoxesTest : public SaleFormLinesTest {};

} // namespace

TEST_P(SaleHeadBoxesTest, ADocumentSettingChangedOnAnotherPcHoldsFromTheNextAdd)
{
    for (const char *code : {"syslifodate", "sylmadjst"}) {
        SCOPED_TRACE(code);
        setting(QString::fromLatin1(code), QStringLiteral("N"));
        delete form;
        form = new SaleBillForm({.screen = QSize(1024, 768)});
        form->setRequest({{"ftype", "SALE"}, {"typeofsale", "CASH"}});
        form->load();
        showActive(form);

        // The other PC changes it as its System Tuning writes it: the row only; this PC's copy is its own.
        const std::unique_ptr<Connection> other = openSecond();
        other->execute(QStringLiteral("UPDATE systun SET value = 'Y' WHERE code = ?"),
                       {QString::fromLatin1(code)});
        EXPECT_FALSE(settingOn(QString::fromLatin1(code)));
        form->addButton()->click();
        settle();
        ASSERT_TRUE(form->isEntryMode());
        EXPECT_TRUE(settingOn(QString::fromLatin1(code)));
    }
}

TEST_P(SaleHeadBoxesTest, TheLedgerBoxIsBoldWhileTypedAndEscInItsListEmptiesIt)
{
    insertRow("client", {{"code", "LED1"}, {"name", "Ledger one"}, {"sgrp", "DEBTOR"}});
    openNewBill();
    ASSERT_TRUE(form->isEntryMode());
    QLineEdit *code = form->partyCodeBox();
    code->setText(QStringLiteral("LED1"));
    form->partyNameBox()->setText(QStringLiteral("Ledger one"));
    EXPECT_FALSE(code->font().bold());
    code->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(code->font().bold());
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *l = qobject_cast<ListForm *>(o);
        showActive(l);
        QTest::keyClick(l->findText(), Qt::Key_Escape);
        return l->result();
    });
    QTest::keyClicks(code, QStringLiteral("ZZ"));
    QTest::keyClick(code, Qt::Key_Tab);
    showActive(form);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(code->text(), QString()) << "the typed ZZ is not left standing";
    EXPECT_EQ(form->partyNameBox()->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_TRUE(code->font().bold());
    // A ledger's code typed again: Tab takes it and the keyboard goes on, the box plain again.
    QTest::keyClicks(code, QStringLiteral("LED1"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    EXPECT_NE(QApplication::focusWidget(), code);
    EXPECT_FALSE(code->font().bold());
}

DRAV_DB_TEST_KINDS(SaleHeadBoxesTest);
