// The indoor-patient window's head as the ward clerk keys it: the registration straight to the items with
// what the hospital filled kept, the issued medicines found by the code typed, the hospital's consultant the
// pharmacy does not know, and Cancel reached from a box without its list.
#include "IpdFixture.h"
#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/grid/BatchPick.h"
#include "billing/ipd/IpdBill.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/picklist/LookupCore.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace drav;
using namespace drav::test;

namespace {

class IpdHeaderKeys : public IpdWindowTest {
protected:
    void SetUp() override
    {
        IpdWindowTest::SetUp();
        installBatchPicker();
        m_lookup = setLookupDoor(showLookup);
        // The admission's room, as the hospital's bill lines keep it.
        hospExec(
            "INSERT INTO billtr (patno, icode, power, fromdate, adate) VALUES ('P1', 'R14', 'R14', ?, 'N')",
            {QDateTime(QDate::currentDate().addDays(-2), QTime(8, 0))});
    }
    void TearDown() override
    {
        setBatchPickDoor({});
        setLookupDoor(m_lookup);
        IpdWindowTest::TearDown();
    }
    IpdBillForm *started(const char *kind)
    {
        IpdBillForm *form = open(kind);
        if (!form) return nullptr;
        QTest::keyClick(form, Qt::Key_F2);
        settle();
        return form->isEntryMode() ? form : nullptr;
    }
    static QString cell(IpdBillForm *form, int row, const char *key)
    {
        return form->grid()->textMatrix(row, form->engine().columnOf(QString::fromLatin1(key)));
    }
    QLineEdit *box(IpdBillForm *form, const char *name)
    {
        return form->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    void closeForm(IpdBillForm *form)
    {
        form->cancelEdit();
        form->close();
        settle();
    }

private:
    LookupDoor m_lookup;
};

} // namespace

// Leaving the registration gives the keyboard to the items however fast the keys come, and the item lands on
// line 1 with the room and consultant as the hospital filled them. Enters typed on from the head open the
// empty line's item cell and then its list, which takes the code typed after them.
TEST_P(IpdHeaderKeys, TheRegistrationGoesStraightToTheItems)
{
    for (const bool enterOn : {false, true}) {
        for (const int pace : {-1, 0, 20, 60}) {
            SCOPED_TRACE(testing::Message() << (enterOn ? "Enters typed on, " : "") << "pace " << pace);
            IpdBillForm *form = started("S");
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(QApplication::focusWidget(), form->regNoBox());
            const QString head = enterOn ? QStringLiteral("P1\r\r\r") : QStringLiteral("P1\r");
            const QString item = QStringLiteral("B2\r");
            if (enterOn)
                prompt.expectModal("lISTfORM", [pace, item](QObject *o) {
                    if (pace >= 0) return runForReal(o);
                    auto *list = qobject_cast<ListForm *>(o);
                    showActive(list);
                    typeKeys(list->grid(), item);
                    return list->result();
                });
            expectBatchL1();
            if (pace < 0) {
                typeKeys(nullptr, head);
                if (!enterOn) typeKeys(nullptr, item);
            } else {
                typeAheadAtPace(form->regNoBox(), head + item, pace);
            }
            EXPECT_TRUE(runUntil([&] { return cell(form, 1, "codefld1") == QLatin1String("L1"); }));
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(cell(form, 1, "icode"), "B2");
            EXPECT_EQ(form->roomBox()->text(), "R14");
            EXPECT_EQ(box(form, "Txtcons")->text(), "C1");
            EXPECT_EQ(box(form, "txtconsname")->text(), "Dr Mehta");
            closeForm(form);
        }
    }
}

// The consultant box left by Enter gives the keyboard to the items as well; Shift+Tab goes back where the
// clerk sent it.
TEST_P(IpdHeaderKeys, TheConsultantGoesOnToTheItemsAndShiftTabGoesBack)
{
    IpdBillForm *form = started("S");
    ASSERT_NE(form, nullptr);
    typeKeys(nullptr, QStringLiteral("P1\r"));
    ASSERT_EQ(QApplication::focusWidget(), form->grid());
    QLineEdit *consultant = box(form, "Txtcons");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Backtab}) {
        SCOPED_TRACE(key);
        QTest::keyClick(form->grid(), Qt::Key_N, Qt::AltModifier);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), consultant);
        QTest::keyClick(consultant, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        EXPECT_EQ(consultant->text(), "C1");
        if (key == Qt::Key_Return)
            EXPECT_EQ(QApplication::focusWidget(), form->grid());
        else
            EXPECT_NE(QApplication::focusWidget(), form->grid());
    }
    closeForm(form);
}

// A return held to what the patient was issued: the code typed on Add, or into the item cell, reaches "List
// of Medicines Issued" however fast it comes, and the list stands on that item's row (not its first, A1's),
// which the Enter after the code marks on either road and F5 takes; a code the patient was not issued marks
// nothing and is told.
TEST_P(IpdHeaderKeys, AReturnsListOfIssuedMedicinesOpensOnTheCodeTyped)
{
    ASSERT_TRUE(issueSaved(QStringLiteral("IP00001"), {{"A1", "L1", 3, 10}, {"B2", "L1", 2, 12}}));
    struct Case {
        const char *what;
        bool inItemCell; // typed into the return grid's item cell, else on Add
        const char *typed;
        QStringList taken; // the items on the lines from line 1
        int enters = 1;    // Enters on the list, each marking the row it stands on and moving down
    };
    const Case cases[] = {{"on Add", false, "B2", {"B2"}},
                          {"part of the code, on Add", false, "b", {"B2"}},
                          {"into the item cell", true, "b2", {"B2"}},
                          {"two marked, into the item cell", true, "A1", {"A1", "B2"}, 2},
                          {"not issued, on Add", false, "ZZ", {}},
                          // The list opened on a code it lacks says so at its own Enter.
                          {"not issued, into the item cell", true, "ZZ", {}, 2}};
    for (const Case &c : cases) {
        for (const int pace : {0, 20}) {
            SCOPED_TRACE(testing::Message() << c.what << ", pace " << pace);
            IpdBillForm *form = started("R");
            ASSERT_NE(form, nullptr);
            typeKeys(nullptr, QStringLiteral("P1\r"));
            ASSERT_EQ(QApplication::focusWidget(), form->addLineButton());
            QWidget *at = form->addLineButton();
            if (c.inItemCell) {
                QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
                settle();
                ASSERT_EQ(QApplication::focusWidget(), form->grid());
                ASSERT_EQ(form->grid()->col(), form->engine().columnOf(QStringLiteral("icode")));
                at = form->grid();
            }
            QStringList marked;
            prompt.expectModal("frmMedRet", [&marked](QObject *o) {
                auto *list = qobject_cast<IssuedMedicineList *>(o);
                const int r = runForReal(o);
                for (int row = 1; row < list->grid()->rows(); ++row)
                    if (list->isMarked(row))
                        marked << list->grid()->textMatrix(row, IssuedMedicineList::Code);
                return r;
            });
            if (c.taken.isEmpty()) prompt.expectMessage(QStringLiteral("Value not found"));
            // In the item cell the Enter that leaves it opens the list and marks the row the code found, as
            // the Enter typed into the list after the code does.
            typeAheadAtPace(at, QString::fromLatin1(c.typed) + QString(c.enters, u'\r'), pace);
            typeAheadChord(at, Qt::Key_F5, Qt::NoModifier);
            EXPECT_TRUE(runUntil([&] { return prompt.allAnswered() && !QApplication::activeModalWidget(); }));
            settle();
            EXPECT_EQ(marked, c.taken);
            for (int line = 1; line <= c.taken.size() + 1; ++line) {
                EXPECT_EQ(cell(form, line, "icode"), c.taken.value(line - 1)) << line;
                if (line <= c.taken.size()) {
                    EXPECT_EQ(cell(form, line, "codefld1"), "L1") << line;
                }
            }
            if (!c.taken.isEmpty()) {
                EXPECT_EQ(form->grid()->col(), form->engine().columnOf(QStringLiteral("qty")));
            }
            closeForm(form);
        }
    }
}

// The hospital's consultant that the pharmacy's Consultant Master lacks: the registration fills it and the
// issue keeps it as the hospital gave it, saying so when the clerk passes through its box; another code the
// master lacks is refused in words and stays in the box, where an empty master leaves no list to choose from.
TEST_P(IpdHeaderKeys, AConsultantNotInTheMasterIsToldAndNeverDropped)
{
    conn().execute(QStringLiteral("DELETE FROM consmast"));
    IpdBillForm *form = started("S");
    ASSERT_NE(form, nullptr);
    typeKeys(nullptr, QStringLiteral("P1\r"));
    QLineEdit *consultant = box(form, "Txtcons");
    EXPECT_EQ(consultant->text(), "C1");
    struct Case {
        const char *typed; // over the box's text; empty: the admission's consultant as it stands
        const char *told;
        QWidget *keyboard;
    };
    const Case cases[] = {
        {"", "The consultant code C1 is not in the Consultant Master: the hospital's consultant is kept.",
         form->grid()},
        {"C9", "The consultant code C9 is not in the Consultant Master.", consultant},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), consultant);
        if (*c.typed) typeKeys(consultant, QString::fromLatin1(c.typed));
        prompt.expectMessage(QString::fromLatin1(c.told));
        QTest::keyClick(consultant, Qt::Key_Return);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(consultant->text(), *c.typed ? QString::fromLatin1(c.typed) : QStringLiteral("C1"));
        EXPECT_EQ(box(form, "txtconsname")->text(), "Dr Mehta");
        EXPECT_EQ(QApplication::focusWidget(), c.keyboard);
    }
    closeForm(form);
}

// An issue edited keeps the admission's consultant that the pharmacy's master lacks, as Add kept it: Enter
// through its box says so and goes on, Esc from a code the master lacks keeps the code in the box, and the
// bill is saved with it again. The patient's name, the admission's, stays closed as on Add.
TEST_P(IpdHeaderKeys, AnEditedIssueKeepsTheHospitalsConsultant)
{
    conn().execute(QStringLiteral("DELETE FROM consmast"));
    // Kept out of the hospital's bill, the issue may be edited.
    setTun("syzucrdtent", "N");
    IpdBillForm *form = started("S");
    ASSERT_NE(form, nullptr);
    typeKeys(nullptr, QStringLiteral("P1\r"));
    expectBatchL1();
    typeKeys(nullptr, QStringLiteral("B2\r"));
    showActive(window.get());
    typeKeys(nullptr, QStringLiteral("1\r"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    waitForButtonClicks();
    ASSERT_TRUE(prompt.allAnswered());
    const auto consultantSaved = [this] {
        SqlResult q = conn().run(QStringLiteral("select ccode from bill where tc = 'SA'"));
        return q.next() ? toText(q.value(0)).trimmed() : QStringLiteral("(no bill)");
    };
    ASSERT_EQ(consultantSaved(), "C1");

    // Another consultant joins the master: its list opens for a code it lacks.
    conn().execute(QStringLiteral("INSERT INTO consmast (code, name) VALUES ('C5', 'Dr Rao')"));
    form = latestForm();
    ASSERT_NE(form, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    waitForButtonClicks();
    form = latestForm();
    ASSERT_EQ(box(form, "Txtcons")->text(), "C1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    waitForButtonClicks();
    ASSERT_TRUE(form->isEntryMode());
    EXPECT_FALSE(form->patientNameBox()->isEnabled());
    QLineEdit *consultant = box(form, "Txtcons");
    ASSERT_EQ(QApplication::focusWidget(), consultant);
    prompt.expectMessage(QStringLiteral(
        "The consultant code C1 is not in the Consultant Master: the hospital's consultant is kept."));
    typeKeys(consultant, QStringLiteral("\r"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), form->grid());
    // A code the master lacks typed over it: its list left by Esc keeps what was typed, and the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), consultant);
    prompt.expectModal("lISTfORM", [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        QTest::keyClick(list->findText(), Qt::Key_Escape);
        return list->result();
    });
    typeKeys(consultant, QStringLiteral("C9\r"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(consultant->text(), "C9");
    EXPECT_EQ(QApplication::focusWidget(), consultant);
    prompt.expectMessage(QStringLiteral("the hospital's consultant is kept."));
    typeKeys(consultant, QStringLiteral("C1\r"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(consultant->text(), "C1");
    // The save may close this window for the next bill's: it is watched, not read after it is gone.
    const QPointer<IpdBillForm> edited(form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    waitForButtonClicks();
    EXPECT_FALSE(edited && edited->isVisible() && edited->isEntryMode());
    EXPECT_EQ(consultantSaved(), "C1");
}

// Cancel, by Alt+C or a click, is reached from a box whose check would open its list: the empty registration,
// the empty item cell, the Ledger Account emptied and refused at OK. No list opens and the bill is dropped.
TEST_P(IpdHeaderKeys, CancelFromABoxOpensNoList)
{
    enum class From { Registration, ItemCell, RefusedLedger };
    for (const From from : {From::Registration, From::ItemCell, From::RefusedLedger}) {
        for (const bool click : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(from) << (click ? " click" : " Alt+C"));
            IpdBillForm *form = started("S");
            ASSERT_NE(form, nullptr);
            if (from != From::Registration) typeKeys(nullptr, QStringLiteral("P1\r"));
            if (from == From::ItemCell) {
                QTest::keyClick(form->grid(), Qt::Key_Return);
                settle();
                ASSERT_NE(form->grid()->activeEditor(), nullptr);
            }
            if (from == From::RefusedLedger) {
                expectBatchL1();
                typeKeys(nullptr, QStringLiteral("A1\r"));
                showActive(window.get());
                typeKeys(nullptr, QStringLiteral("1\r"));
                ASSERT_EQ(cell(form, 1, "icode"), "A1");
                form->ledgerBox()->clear();
                prompt.expectMessage(QStringLiteral("Cannot leave the client field blank"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
                waitForButtonClicks();
                ASSERT_TRUE(prompt.allAnswered());
                ASSERT_EQ(QApplication::focusWidget(), form->ledgerBox());
            }
            auto *cancel = form->findChild<QPushButton *>(QStringLiteral("CMDCancel"));
            if (click)
                QTest::mouseClick(cancel, Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
            waitForButtonClicks();
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_FALSE(form->isEntryMode());
            EXPECT_EQ(number(QStringLiteral("select count(*) from bill")), 0);
            form->close();
            settle();
        }
    }
}

// A save key over a registration or a sale bill number half typed refuses it in words, and the box keeps
// what was typed, with the keyboard, for the clerk to finish it.
TEST_P(IpdHeaderKeys, ASaveKeyOverAHalfTypedNumberKeepsItInItsBox)
{
    const struct {
        const char *kind;
        const char *box;
        const char *typed;
    } cases[] = {{"S", "TPatno", "IP000"}, {"R", "TPatno", "IP000"}, {"R", "tsalebill", "CR000"}};
    for (const auto &c : cases)
        for (const Qt::Key key : {Qt::Key_O, Qt::Key_F11}) {
            SCOPED_TRACE(testing::Message() << c.kind << " " << c.box << " " << key);
            IpdBillForm *form = started(c.kind);
            ASSERT_NE(form, nullptr);
            QLineEdit *target = box(form, c.box);
            // The sale bill box is the clerk's click away once the admission's registration is taken.
            if (target != form->regNoBox()) {
                typeKeys(nullptr, QStringLiteral("P1\r"));
                QTest::mouseClick(target, Qt::LeftButton);
            }
            ASSERT_EQ(QApplication::focusWidget(), target);
            typeKeys(nullptr, QString::fromLatin1(c.typed));
            prompt.expectMessage(QStringLiteral("Value not found"));
            QTest::keyClick(target, key, key == Qt::Key_O ? Qt::AltModifier : Qt::NoModifier);
            waitForButtonClicks();
            EXPECT_TRUE(prompt.allAnswered()) << "refused in words";
            EXPECT_EQ(QApplication::focusWidget(), target);
            EXPECT_EQ(target->text().toStdString(), c.typed);
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 0);
            closeForm(form);
        }
}

DRAV_DB_TEST_KINDS(IpdHeaderKeys);
