/*
 * Drives the code dialog behind pickCode through scripted modal handlers and checks the code it
 * returns. The fixture stores one tax code, GST5, and installs showLookup as the lookup door, so
 * an unknown code opens the real list form. Handlers must be queued before the call that opens
 * their window.
 */
#include "VoucherFixture.h"

#include "UiTest.h"
#include "ui/dialogs/VfitDialog.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class CodeDialog : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        conn().execute(QStringLiteral("insert into stax (code, name) values ('GST5', 'Five')"));
        // Setting the door returns the previous one, which is kept so that TearDown can restore it
        // for later tests.
        m_door = setLookupDoor(showLookup);
    }
    void TearDown() override
    {
        setLookupDoor(m_door);
        VoucherTest::TearDown();
    }
    LookupDoor m_door;
    static QString ask(const QString &prev)
    {
        return pickCode(prev, QStringLiteral("stax"), QStringLiteral("Tax Category"), QStringLiteral("code"),
                        QStringLiteral("select * from stax"));
    }
};

// The plain code dialog asks no flag: OK gives the checked code, Cancel the previous one, and an unknown code
// left in the list with Escape is emptied.
TEST_P(CodeDialog, OkGivesTheCheckedCodeAndCancelThePreviousOne)
{
    struct Case {
        const char *name;
        const char *typed;
        bool ok;
        bool listOpens;
        const char *expected;
    };
    const Case cases[] = {
        {"a stored code", "GST5", true, false, "GST5"},
        {"cancel", "GST5", false, false, "OLD"},
        {"unknown, list left", "NOPE", true, true, ""},
    };
    for (const Case &c : cases) {
        prompt.expectModal("frmstax", [&c, this](QObject *o) {
            auto *d = qobject_cast<VfitDialog *>(o);
            EXPECT_FALSE(d->flagBox()->isVisibleTo(d)) << c.name;
            auto *code = d->findChild<QLineEdit *>("Text1");
            code->setText(QString::fromLatin1(c.typed));
            // The list opens from within checkCode, so its handler is queued first; Escape then
            // closes it without a choice.
            if (c.listOpens)
                prompt.expectModal("lISTfORM", [](QObject *l) {
                    auto *list = qobject_cast<ListForm *>(l);
                    typeKeys(list->grid(), "\x1b");
                    return list->result();
                });
            if (c.ok) {
                d->checkCode();
                d->okButton()->click();
            } else {
                d->cancelButton()->click();
            }
            return d->result();
        });
        // The handler above runs inside this call, while the dialog is open, so its reference to
        // the case stays valid.
        EXPECT_EQ(ask("OLD"), QString::fromLatin1(c.expected)) << c.name;
    }
}

} // namespace

DRAV_DB_TEST_KINDS(CodeDialog);
