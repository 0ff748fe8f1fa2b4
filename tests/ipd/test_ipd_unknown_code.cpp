// A code the shop has not linked to an item, typed with the Enter a clerk types next into the item cell of
// the issue to an admitted patient and of its return (whose list is of the patient's issued medicines): as in
// every other window with an item cell, the list takes no row and says the text was not found, and the line
// stays empty.
#include "IpdFixture.h"
#include "UiTest.h"

#include "billing/forms/IpdBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "core/picklist/LookupCore.h"
#include "support/UnknownItemCode.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class IpdUnknownCode : public IpdWindowTest {
protected:
    void SetUp() override
    {
        IpdWindowTest::SetUp();
        m_lookup = setLookupDoor(showLookup);
    }
    void TearDown() override
    {
        setLookupDoor(m_lookup);
        IpdWindowTest::TearDown();
    }

private:
    LookupDoor m_lookup;
};

} // namespace

TEST_P(IpdUnknownCode, AnUnknownCodeWithAnEnterTypedOnTakesNoItem)
{
    for (const char *kind : {"S", "R"}) {
        SCOPED_TRACE(kind);
        IpdBillForm *form = open(kind);
        ASSERT_NE(form, nullptr);
        QTest::keyClick(form, Qt::Key_F2);
        settle();
        ASSERT_TRUE(form->isEntryMode());
        ASSERT_EQ(QApplication::focusWidget(), form->regNoBox());
        typeKeys(nullptr, QStringLiteral("P1\r"));
        settle();
        const int col = form->engine().columnOf(QStringLiteral("icode"));
        if (*kind == 'S') {
            expectUnknownCodeTakesNothing(prompt, window.get(), form->grid(), col, "No Item Selected");
        } else {
            // A return looks for the code among the patient's issued medicines.
            QString said;
            prompt.expectModal("frmMedRet", [&said](QObject *o) {
                auto *list = qobject_cast<IssuedMedicineList *>(o);
                showActive(list);
                said = list->findChild<QLabel *>(QStringLiteral("Label2"))->text();
                QTest::keyClick(list->grid(), Qt::Key_Return);
                QTest::keyClick(list->grid(), Qt::Key_F5);
                return list->result();
            });
            prompt.expectMessage(QStringLiteral("Value not found"));
            form->grid()->setCurrent(1, col);
            form->grid()->setFocus();
            typeKeys(form->grid(), QStringLiteral("Q"));
            typeKeys(nullptr, QStringLiteral("Q9\r"));
            settle();
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(said, QStringLiteral("QQ9  Value not found"));
            EXPECT_EQ(form->grid()->textMatrix(1, col).trimmed(), QString());
        }
        form->cancelEdit();
        form->close();
        settle();
    }
}

DRAV_DB_TEST_KINDS(IpdUnknownCode);
