/*
 * Drives the purchase register form by keyboard against a small seeded database and checks what it
 * prints, what it keeps between openings and how it treats bad input. The fixture stores four
 * parties with one bill apiece; the helpers send keys to whichever widget has the focus, so each
 * step depends on where the previous one left it. Printed output is read by swapping the report
 * engine's grid entry for a collector.
 */
#include "OrdersFixture.h"

#include "reports/engine/ReportRequest.h"
#include "reports/forms/PurchaseRegisterForm.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace drav;

namespace {

class PurchaseRegisterFormTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The codes probe the edges of a text range: from A to B, AZZ sorts inside and B1 just
        // after the end.
        for (const char *code : {"A", "AZZ", "B", "B1"})
            addVendor(QString::fromLatin1(code), QStringLiteral("Party ") + QString::fromLatin1(code));
        // No test keys a date, so the bills are dated today to fall within the range the form
        // opens with.
        const QDateTime when(QDate::currentDate(), QTime(10, 0));
        int n = 0;
        for (const char *party : {"A", "AZZ", "B", "B1"}) {
            const QString billno = QStringLiteral("P%1").arg(++n);
            test::rows::bill(billno, "PU").date(when).amt(10).set("ramt", 10).acode(party).insert(conn());
            test::rows::billtr(billno, "PU", "A1")
                .sno(1)
                .acode(party)
                .qty(1)
                .rate(10)
                .amt(10)
                .date(when)
                .insert(conn());
        }
    }
    static void press(Qt::Key key)
    {
        // The focus is looked up anew for each key, since Return may have moved it. Some widget
        // must hold the focus here.
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    static QString focused()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    static void type(const QString &text)
    {
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    // The parties the register lists, through the grid output.
    QStringList printedParties(PurchaseRegisterForm &form)
    {
        QStringList parties;
        ReportEntries entries;
        // The lambda fills the local list by reference while print() runs, so it must not stay
        // installed after this method returns.
        entries.grid = [&](ReportRequest &req, LabelColl &) {
            for (req.rs->moveFirst(); !req.rs->eof(); req.rs->moveNext())
                parties << req.rs->value(QStringLiteral("acode")).toString();
        };
        // setReportEntries() hands back the entries it replaces; they are put back below so that
        // later prints don't reach the collector.
        const ReportEntries previous = setReportEntries(entries);
        form.printFrame()->print(int(ReportKind::Grid));
        setReportEntries(previous);
        return parties;
    }
};

TEST_P(PurchaseRegisterFormTest, TheRangeKeyedInPrintsAndIsKeptWhenThePrintFrameCloses)
{
    {
        // The blocks destroy each form before the next is built, so a value seen in a later form
        // can only have come from what was kept.
        PurchaseRegisterForm form(PurchaseRegisterArrangement::Party);
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Purchase Register(Party Wise)"));
        EXPECT_FALSE(form.additionalFields()->isVisible());
        EXPECT_FALSE(form.widthFields()->isVisible());
        EXPECT_EQ(form.box(QStringLiteral("partxt"))->text(), QStringLiteral("20"));
        EXPECT_EQ(form.box(QStringLiteral("serialtxt"))->text(), QStringLiteral("6"));
        ASSERT_EQ(QApplication::focusWidget(), form.box(QStringLiteral("pstartcode")));
        type(QStringLiteral("a"));
        press(Qt::Key_Return);
        // The stored code comes back as stored.
        EXPECT_EQ(form.box(QStringLiteral("pstartcode"))->text(), QStringLiteral("A"));
        ASSERT_EQ(focused(), QStringLiteral("pendcode"));
        type(QStringLiteral("B"));
        press(Qt::Key_Return);
        EXPECT_TRUE(prompt.allAnswered()); // stored codes open no list
        // Both ends are included and codes compare as text: "AZZ" < "B" is listed, "B1" > "B" is
        // not.
        EXPECT_EQ(printedParties(form), (QStringList{"A", "AZZ", "B"}));

        // F5 and F6 show and hide their frames.
        press(Qt::Key_F5);
        EXPECT_TRUE(form.widthFields()->isVisible());
        press(Qt::Key_F6);
        EXPECT_TRUE(form.additionalFields()->isVisible());
        press(Qt::Key_F5);
        EXPECT_FALSE(form.widthFields()->isVisible());
        form.box(QStringLiteral("partxt"))->clear();
        // This way of closing keeps the range A to B, which the next form must show.
        emit form.printFrame()->Event9();
    }
    {
        PurchaseRegisterForm form(PurchaseRegisterArrangement::Party);
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(form.box(QStringLiteral("pstartcode"))->text(), QStringLiteral("A"));
        EXPECT_EQ(form.box(QStringLiteral("pendcode"))->text(), QStringLiteral("B"));
        // A width left empty shows its default again.
        EXPECT_EQ(form.box(QStringLiteral("partxt"))->text(), QStringLiteral("20"));
        form.box(QStringLiteral("pendcode"))->setText(QStringLiteral("A"));
        // Esc closes at once and keeps nothing.
        press(Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    // Never shown, so the kept values must already be loaded by the constructor. B, not the A set
    // before Esc, proves nothing was stored.
    PurchaseRegisterForm form(PurchaseRegisterArrangement::Party);
    EXPECT_EQ(form.box(QStringLiteral("pendcode"))->text(), QStringLiteral("B"));
}

TEST_P(PurchaseRegisterFormTest, TheDateWiseRegisterAsksForYesOrNoAndAnUnknownCodeEmptiesItsBox)
{
    PurchaseRegisterForm form(PurchaseRegisterArrangement::Date);
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.objectName(), QStringLiteral("purcdate"));
    EXPECT_EQ(form.box(QStringLiteral("pstartcode")), nullptr);
    // A date box may pass its focus to an inner widget, in which case that proxy is what
    // focusWidget() reports.
    ASSERT_EQ(QApplication::focusWidget(),
              form.fromDate()->focusProxy() ? form.fromDate()->focusProxy() : form.fromDate());
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("dtotal"));
    type(QStringLiteral("x"));
    // Expected before the key press, because the message comes up while Return is being handled.
    prompt.expectMessage(QStringLiteral("Enter [Y/N]"));
    press(Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());
    // The refused "x" stays in the box but counts as no.
    EXPECT_EQ(form.box(QStringLiteral("dtotal"))->text(), QStringLiteral("x"));
    EXPECT_FALSE(form.options().dailyTotals);
    form.box(QStringLiteral("dtotal"))->setText(QStringLiteral("y"));
    EXPECT_TRUE(form.options().dailyTotals);
    // An unknown purchase account opens the purchase ledgers' list; left with Esc, the box is emptied.
    test::rows::client("PUR").name("Purchases").sgrp("PURC").insert(conn());
    // Shows the additional fields first: a hidden box would not take the focus, and type() would
    // send its keys elsewhere.
    press(Qt::Key_F6);
    QLineEdit *account = form.box(QStringLiteral("Patext"));
    account->setFocus();
    type(QStringLiteral("NOSUCH"));
    QString caption;
    // Runs inside the Return press below, so the caption is filled by the time it is checked.
    prompt.expectModal(QStringLiteral("lISTfORM"), [&caption](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        caption = f->windowTitle();
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    press(Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(caption, QStringLiteral("Choose Purchase Account"));
    EXPECT_EQ(account->text(), QString());
    // With the account box emptied, no filter remains and all four bills print.
    EXPECT_EQ(printedParties(form).size(), 4);
}

DRAV_DB_TEST_KINDS(PurchaseRegisterFormTest);

} // namespace
