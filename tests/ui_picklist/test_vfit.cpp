/*
 * Tests pickVfit, which shows a code and a flag in one dialog and returns them joined by a
 * back-quote. The dialog reaches its list through the lookup door, so the fixture installs
 * showLookup there before each test and puts the former door back afterwards. The handlers call
 * checkCode themselves before pressing OK. What comes back depends on how the dialog was left and
 * on whether the code was found.
 */
#include "PickFixture.h"
#include "UiTest.h"

#include "ui/dialogs/VfitDialog.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace drav;
using drav::test::typeKeys;

// The tax category of a voucher line and its input-tax flag.
class VfitTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        // The call returns the door that was in place; it is kept so that TearDown can restore it.
        m_door = setLookupDoor(showLookup);
        for (const char *code : {"GST5", "GST12"})
            conn().execute(QStringLiteral("insert into stax (code, name) values (?, ?)"),
                           {QString::fromLatin1(code), QStringLiteral("Tax ") + QString::fromLatin1(code)});
    }
    void TearDown() override
    {
        setLookupDoor(m_door);
        PickTest::TearDown();
    }
    // Shortens the call to the two values that vary; table, caption, code column and query stay
    // the same.
    QString ask(const QString &code, const QString &flag)
    {
        return pickVfit(code, QStringLiteral("stax"), QStringLiteral("Tax Category"), QStringLiteral("code"),
                        QStringLiteral("select * from stax"), flag);
    }
    LookupDoor m_door;
};

TEST_P(VfitTest, OkGivesTheCodeAndFlagAndCancelGivesBackWhatCameIn)
{
    struct Case {
        const char *prvvalue, *prvvfit;
        bool ok;
        const char *flag; // typed into the flag box; null leaves it
        const char *expected;
    };
    // Cancel returns its input unchanged, even C001, which is not in the table. OK turns gst5 into
    // the stored GST5. An empty flag still leaves the back-quote, as in "GST12`", so the result
    // can always be split.
    const Case cases[] = {{"C001", "Y", false, nullptr, "C001`Y"},
                          {"gst5", "N", true, nullptr, "GST5`N"},
                          {"GST12", "", true, nullptr, "GST12`"},
                          {"GST12", "N", true, "Y", "GST12`Y"}};
    for (const Case &c : cases) {
        prompt.expectModal(QStringLiteral("FRMVFIT"), [&c](QObject *o) {
            auto *d = qobject_cast<VfitDialog *>(o);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Tax Category"));
            EXPECT_EQ(d->flagBox()->currentText(), QString::fromLatin1(c.prvvfit))
                << "the flag handed in is shown";
            // A null flag leaves the box alone, which shows that the flag handed in survives OK by
            // itself.
            if (c.flag) d->flagBox()->setCurrentText(QString::fromLatin1(c.flag));
            if (!c.ok) {
                d->cancelButton()->click();
                return d->result();
            }
            d->checkCode();
            d->okButton()->click();
            return d->result();
        });
        EXPECT_EQ(ask(QString::fromLatin1(c.prvvalue), QString::fromLatin1(c.prvvfit)),
                  QString::fromLatin1(c.expected))
            << c.prvvalue;
    }
}

TEST_P(VfitTest, AnUnknownCodeIsChosenFromTheListOrEmptied)
{
    for (const bool escape : {false, true}) {
        prompt.expectModal(QStringLiteral("FRMVFIT"), [&](QObject *o) {
            auto *d = qobject_cast<VfitDialog *>(o);
            // Queued inside the dialog's handler because the list opens on top of it, when
            // checkCode fails to find XX.
            prompt.expectModal(QStringLiteral("lISTfORM"), [escape](QObject *l) {
                auto *f = qobject_cast<ListForm *>(l);
                EXPECT_EQ(f->windowTitle(), QStringLiteral("Tax Category"));
                if (escape)
                    QTest::keyClick(f->findText(), Qt::Key_Escape);
                else
                    typeKeys(f->grid(), QStringLiteral("\b\bGST1\r")); // "XX" erased first
                return f->result();
            });
            // Returns only after the list has been answered, so OK then works on the chosen or
            // emptied code.
            d->checkCode();
            d->okButton()->click();
            return d->result();
        });
        // Escape in the list empties the code but not the flag, giving "`Y". Otherwise the typed
        // GST1 reaches GST12, since GST5 differs at the fourth character.
        EXPECT_EQ(ask(QStringLiteral("XX"), QStringLiteral("Y")),
                  escape ? QStringLiteral("`Y") : QStringLiteral("GST12`Y"));
    }
}

DRAV_DB_TEST_KINDS(VfitTest);
