// The counter patient's Patient ID box of the sale bill and of its credit twin, left by the clerk's keys: a
// stored code fills the patient's boxes, another opens the patient search; a saved twin bill shows its
// patient's age, sex and previous balance again.
#include "SaleFormFixture.h"
#include "UiTest.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/settings/SettingsStore.h"
#include "support/Rows.h"
#include "ui/controls/FieldCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class CounterPatientBox : public SaleFormTest {
protected:
    void SetUp() override
    {
        SaleFormTest::SetUp();
        setSettingValue(QStringLiteral("sygnpdcsh"), QStringLiteral("Y"), &conn());
        setSettingValue(QStringLiteral("sysCrBlNew"), QStringLiteral("Y"), &conn());
        // The twin's bills go to the default credit account.
        conn().execute(QStringLiteral("update dravsetvars set crdtsalbl = 'CR', crdsal = 'SALE'"));
        addLedger(QStringLiteral("DEBT"), QStringLiteral("Credit Party"));
        setSettingValue(QStringLiteral("syisdclient"), QStringLiteral("CASH"), &conn());
        setSettingValue(QStringLiteral("syiscredita"), QStringLiteral("DEBT"), &conn());
        reloadTunVars(&conn());
        // The sex as an older release left it: a small letter and a blank.
        rows::of(QStringLiteral("Patient"))
            .set({{"code", "P00003"}, {"name", "Asha"}, {"age", 30}, {"sex", "m "}})
            .insertAsGiven(conn());
        // Her credit bill of 120 with 20 received against it.
        rows::bill(QStringLiteral("CR1"), QStringLiteral("SA"))
            .acode("DEBT")
            .partyName("Asha")
            .set({{"ramt", 120}, {"billtype", "R"}, {"DravPCode", "P00003"}, {"CancelBill", 0}})
            .insert(conn());
        rows::of(QStringLiteral("paymenttr"))
            .set({{"rectno", "R1"}, {"billno", "CR1"}, {"pcode", "P00003"}, {"amount", 20}})
            .insert(conn());
    }

    SaleBillForm *openTwin(const QString &billNo = {})
    {
        EXPECT_TRUE(openSaleBillForm({}, false, billNo, {}, QStringLiteral("CREDIT")).done);
        SaleBillForm *f = latestForm();
        EXPECT_TRUE(f && f->isCreditTwin());
        return f;
    }

    // Add, then Tab along the head's road until the keyboard stands in the Patient ID box.
    void reachPatientId(SaleBillForm *f)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && f->isAncestorOf(focus) ? focus : f, Qt::Key_F2);
        settle();
        ASSERT_TRUE(f->isEntryMode());
        for (int i = 0; i < 20 && QApplication::focusWidget() != f->counterPatientBox(); ++i)
            typeKeys(nullptr, QStringLiteral("\t"));
        ASSERT_EQ(QApplication::focusWidget(), f->counterPatientBox());
    }
};

} // namespace

TEST_P(CounterPatientBox, AStoredCodeFillsThePatientAndAnotherOpensTheSearch)
{
    struct Case {
        const char *name;
        bool twin;
        const char *typed;
        const char *leaveBy;
        bool searched;         // the code is not stored: the patient search opens, closed with no choice
        const char *code;      // the box afterwards
        const char *patient;   // the patient's name afterwards
        const char *age, *sex; // the twin's
        const char *balance;   // the twin's previous balance; empty: hidden
    } cases[] = {
        {"plain sale, Tab", false, "P00003", "\t", false, "P00003", "Asha", "", "", ""},
        {"plain sale, Enter", false, "P00003", "\r", false, "P00003", "Asha", "", "", ""},
        {"plain sale, a code not stored keeps the code", false, "P00009", "\r", true, "P00009", "", "", "",
         ""},
        {"twin, Tab", true, "P00003", "\t", false, "P00003", "Asha", "30", "Male", "100.00"},
        {"twin, Enter", true, "P00003", "\r", false, "P00003", "Asha", "30", "Male", "100.00"},
        {"twin, a code not stored is emptied", true, "P00009", "\t", true, "", "", "", "None", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaleBillForm *f = c.twin ? openTwin() : openForm();
        ASSERT_NE(f, nullptr);
        ASSERT_NO_FATAL_FAILURE(reachPatientId(f));
        f->patientNameBox()->clear();
        if (c.searched) prompt.expectModal(QStringLiteral("frmSearchPatient"), [](QObject *) { return 0; });
        typeKeys(nullptr, QString::fromLatin1(c.typed) + QString::fromLatin1(c.leaveBy));
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(f->counterPatientBox()->text(), c.code);
        EXPECT_EQ(f->patientNameBox()->text(), c.patient);
        // The keyboard goes on along the road.
        EXPECT_NE(QApplication::focusWidget(), f->counterPatientBox());
        if (c.twin) {
            EXPECT_EQ(f->ageBox()->text(), c.age);
            EXPECT_EQ(f->sexBox()->currentText(), c.sex);
            EXPECT_EQ(f->previousBalanceLabel()->isHidden(), QString::fromLatin1(c.balance).isEmpty());
            EXPECT_EQ(f->previousBalanceLabel()->text(), c.balance);
        }
        prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
        f->close();
        settle();
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// A saved twin bill names its patient by code: loading it shows her age, sex and previous balance, beside
// the name the bill was saved with.
TEST_P(CounterPatientBox, ASavedTwinBillShowsItsPatient)
{
    SaleBillForm *f = openTwin(QStringLiteral("CR1"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->counterPatientBox()->text(), "P00003");
    EXPECT_EQ(f->ageBox()->text(), "30");
    EXPECT_EQ(f->sexBox()->currentText(), "Male");
    EXPECT_FALSE(f->previousBalanceLabel()->isHidden());
    EXPECT_EQ(f->previousBalanceLabel()->text(), "100.00");
    EXPECT_TRUE(prompt.allAnswered());
}

// The box left for a save (its check as the save road runs it) opens no search: the plain sale keeps the
// typed code as the new patient's, the twin, which names only stored patients, refuses it in words.
TEST_P(CounterPatientBox, LeftForASaveTheBoxOpensNoSearch)
{
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "twin" : "plain sale");
        SaleBillForm *f = twin ? openTwin() : openForm();
        ASSERT_NE(f, nullptr);
        ASSERT_NO_FATAL_FAILURE(reachPatientId(f));
        typeKeys(nullptr, QStringLiteral("P00009"));
        if (twin) prompt.expectMessage(QStringLiteral("Value not found"));
        EXPECT_EQ(FieldCheck::mayLeaveForSave(f->counterPatientBox()), !twin);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(f->counterPatientBox()->text(), "P00009");
        prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
        f->close();
        settle();
    }
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(CounterPatientBox);
