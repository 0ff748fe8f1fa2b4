// A code the shop has not linked to an item, typed with the Enter a clerk types next into the item cell of
// the issue to an admitted patient and of its return: as in every other window with an item cell, the list
// takes no row and says the text was not found, and the line stays empty.
#include "IpdFixture.h"
#include "UiTest.h"

#include "billing/forms/IpdBillForm.h"
#include "core/picklist/LookupCore.h"
#include "support/UnknownItemCode.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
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
        expectUnknownCodeTakesNothing(prompt, window.get(), form->grid(),
                                      form->engine().columnOf(QStringLiteral("icode")), "No Item Selected");
        form->cancelEdit();
        form->close();
        settle();
    }
}

DRAV_DB_TEST_KINDS(IpdUnknownCode);
