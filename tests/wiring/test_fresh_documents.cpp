// A new document starts with only what the program proposes (its default, today, or nothing), never with
// what was typed into one the clerk gave up: each document window of the real program, opened by its menu, a
// head box typed into by the window's own keys, Cancel, then Add.
#include "QuestionTableFixture.h"

#include "core/settings/BillingDefaults.h"
#include "core/settings/SettingsStore.h"
#include "support/ClockDays.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    waitForButtonClicks();
}

// Tab, as often as it takes (within a bound), to the box of that name.
void tabTo(const char *box)
{
    for (int i = 0; i < 20; ++i) {
        if (QApplication::focusWidget()->objectName() == QLatin1String(box)) return;
        press(Qt::Key_Tab);
    }
    ADD_FAILURE() << "Tab never reached " << box;
}

QString boxText(QWidget *form, const char *name)
{
    if (auto *c = form->findChild<QComboBox *>(QString::fromLatin1(name))) return c->currentText();
    if (auto *e = form->findChild<QLineEdit *>(QString::fromLatin1(name))) return e->text();
    return QStringLiteral("<no box %1>").arg(QString::fromLatin1(name));
}

// A document window, what its clerk types into a head box once Add has been pressed, and what that box must
// show at the next Add after Cancel.
struct GivenUp {
    const char *what;
    const char *menu;
    std::function<void()> typeIntoHead; // from the box Add gives the keyboard to
    std::function<QString(QWidget *form)> shown;
    std::function<QString()> proposed;
};

} // namespace

class FreshDocuments : public QuestionTableTest {
protected:
    void SetUp() override
    {
        QuestionTableTest::SetUp();
        prepareDocuments();
        linkHospitalForIndoorBills();
        indoorBillDefaults();
        cashSaleDefaults();
        // The patient's type, the part payment and the credit twin's age and sex are asked.
        for (const char *code : {"syisPatTyp", "syspartpay", "sysCrBlNew"})
            setSettingValue(QString::fromLatin1(code), QStringLiteral("Y"), &conn());
        reloadTunVars(&conn());
        showActive(&window());
    }
    // The hospital's patient ID asked in the sale windows instead of the admitted patient's registration,
    // where the patient's type shows.
    void askPatientId()
    {
        setSettingValue(QStringLiteral("syISIPD"), QStringLiteral("N"), &conn());
        reloadTunVars(&conn());
    }
    QWidget *opened(const char *menu)
    {
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        EXPECT_TRUE(window().runCommand(QString::fromLatin1(menu))) << menu;
        settle();
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (!before.contains(sub)) return sub->widget();
        return nullptr;
    }
    void run(const GivenUp &c)
    {
        SCOPED_TRACE(c.what);
        QWidget *form = opened(c.menu);
        ASSERT_NE(form, nullptr);
        press(Qt::Key_A, Qt::AltModifier);
        c.typeIntoHead();
        ASSERT_NE(c.shown(form), c.proposed()) << "the keys reached the box";
        press(Qt::Key_C, Qt::AltModifier);
        press(Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(c.shown(form), c.proposed());
        EXPECT_TRUE(prompt.allAnswered());
        closeNewWindows({});
    }
};

TEST_P(FreshDocuments, ARefundGivenUpLeavesTheNextItsProposedSaleAccount)
{
    const auto typeSaleAccount = [](const char *account) {
        return [account] {
            tabTo("sac");
            typeKeys(nullptr, QString::fromLatin1(account));
        };
    };
    const auto saleAccount = [](QWidget *form) { return boxText(form, "sac"); };
    const auto none = [] { return QString(); };
    for (const GivenUp &c :
         {GivenUp{"Cash Sale Refund", "mnusalerefund", typeSaleAccount("SALE"), saleAccount, none},
          GivenUp{"Credit Sale & Refund", "mnucrsaleref", typeSaleAccount("SALE"), saleAccount, none},
          GivenUp{"IPD Sale Refund", "mnuIPDSaleRef", typeSaleAccount("SALE"), saleAccount, none}})
        run(c);
    // Where the shop names a new refund's sale account, that is what the next one starts with.
    QMap<QString, QString> defaults = loadBillingDefaults(&conn());
    defaults.insert(QStringLiteral("slrfndac"), QStringLiteral("SALE"));
    saveBillingDefaults(defaults, &conn());
    run({"Cash Sale Refund with its default", "mnusalerefund", typeSaleAccount("CASH"), saleAccount,
         [] { return QStringLiteral("SALE"); }});
}

TEST_P(FreshDocuments, ABillGivenUpLeavesTheNextNoneOfItsTypedHead)
{
    const auto nothing = [] { return QString(); };
    const ClockDays days;
    const QDate longAgo = QDate::currentDate().addDays(-40);
    run({"the indoor-patient issue's Against Form", "mnuIPD",
         [] {
             typeKeys(nullptr, QStringLiteral("P001\r"));
             press(Qt::Key_F12);
             tabTo("tagform");
             typeKeys(nullptr, QStringLiteral("C FORM"));
         },
         [](QWidget *form) { return boxText(form, "tagform"); }, nothing});
    run({"the credit sale's part payment and its mode", "mnucrdsal",
         [] {
             // F12 shows the other information at its payment's mode, F12 again goes to its amount.
             press(Qt::Key_F12);
             press(Qt::Key_Right);
             press(Qt::Key_F12);
             typeKeys(nullptr, QStringLiteral("50"));
         },
         [](QWidget *form) {
             const auto *cash = form->findChild<QRadioButton *>(QStringLiteral("optpartCash"));
             return boxText(form, "zqpartpayment") +
                    (cash && cash->isChecked() ? " in cash" : " not in cash");
         },
         [] { return QStringLiteral("0.00 in cash"); }});
    run({"the credit sale's patient sex", "mnucrdsal",
         [] {
             tabTo("cmbSex");
             press(Qt::Key_Down);
         },
         [](QWidget *form) { return boxText(form, "cmbSex"); }, [] { return QStringLiteral("None"); }});
    run({"the purchase's date", "mnupurchase",
         [longAgo] {
             tabTo("zqDate1");
             typeKeys(nullptr, longAgo.toString(QStringLiteral("dd/MM/yyyy")));
         },
         [&days](QWidget *form) {
             const auto *date = form->findChild<DateBox *>(QStringLiteral("zqDate1"));
             return days.hold(date->value().date()) ? QStringLiteral("today") : date->text();
         },
         [] { return QStringLiteral("today"); }});
    askPatientId();
    run({"the sale return's patient type", "mnuSaleReturn",
         [] {
             tabTo("cmbPatientType");
             typeKeys(nullptr, QStringLiteral("OPD"));
         },
         [](QWidget *form) { return boxText(form, "cmbPatientType"); }, nothing});
}

DRAV_DB_TEST_KINDS(FreshDocuments);
