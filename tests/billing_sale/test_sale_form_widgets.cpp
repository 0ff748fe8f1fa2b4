// The sale bill form's widgets as it builds them: every widget in the order it is made, with its caption,
// states, layout cell and connected signals, the shortcuts and the focus chain, for the form as built and for
// the sale, credit sale and return windows as their menu items open them, shown and after F2. The dumps are
// kept in golden/, one file a window, and must stay line for line the same. With DRAV_UPDATE_GOLDEN set the
// files are written.
#include "UiTest.h"
#include "WidgetDump.h"

#include "billing/forms/ReturnCommands.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/db/DbAccess.h"
#include "core/settings/SettingsStore.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/DateBox.h"
#include "ui_picklist/PickFixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace drav;

namespace {

QString goldenPath(const char *name)
{
    return QStringLiteral(DRAV_SALE_GOLDEN_DIR "/") + QString::fromLatin1(name) + QStringLiteral(".txt");
}

// The dump against its file; with DRAV_UPDATE_GOLDEN set the file takes the dump.
void expectGolden(const char *name, const QString &dump)
{
    QFile f(goldenPath(name));
    if (qEnvironmentVariableIsSet("DRAV_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dump.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), dump.toStdString()) << name;
}

// A new bill's date box shows the database's day, which is the clock's: the test checks that day against the
// database's own and the dump writes it as a name, so that the files hold what any day shows.
constexpr auto kBillDay = "<the database's day>";
QString withBillDayNamed(SaleBillForm *form, const QDate &before, const QDate &after, const QString &dump)
{
    const auto *date = form->findChild<DateBox *>(QStringLiteral("zqDate1"));
    if (!date) {
        ADD_FAILURE() << "the form has no date box";
        return dump;
    }
    const QDate shown = date->value().date();
    // Two reads of the database's day around the F2, so a run across midnight still passes.
    EXPECT_TRUE(shown == before || shown == after) << date->text().toStdString();
    QString named = dump;
    named.replace(QLatin1Char('"') + date->text() + QLatin1Char('"'),
                  QLatin1Char('"') + QLatin1String(kBillDay) + QLatin1Char('"'));
    return named;
}

class SaleFormWidgets : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        window = std::make_unique<MainWindow>();
        window->askOnClose = false;
        installSaleBillOpeners(*window);
        registerSaleCommands(*window);
        registerReturnCommands(*window);
    }
    void TearDown() override
    {
        installBillFormOpener(kSaleBillForm, {});
        installBillFormOpener(kSaleBillNewForm, {});
        window.reset();
        PickTest::TearDown();
    }

    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_P(SaleFormWidgets, TheFormAsBuiltKeepsItsWidgets)
{
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin);
        SaleBillForm form({.creditTwin = twin});
        expectGolden(twin ? "built_credit_twin" : "built", test::dumpWidgets(&form));
    }
}

TEST_P(SaleFormWidgets, EachWindowKeepsItsWidgetsShownAndInEntry)
{
    struct Case {
        const char *name;
        const char *command;
        bool twin;
    } cases[] = {
        {"cash_sale", "mnusale", false},
        {"credit_sale", "mnucrdsal", false},
        {"credit_twin", "mnucrdsal", true},
        {"sale_return", "mnuSaleReturn", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSettingValue(QStringLiteral("sysCrBlNew"), c.twin ? QStringLiteral("Y") : QStringLiteral("N"),
                        &conn());
        ASSERT_TRUE(window->runCommand(QString::fromLatin1(c.command)));
        test::showActive(window.get());
        const auto all = window->findChildren<SaleBillForm *>();
        ASSERT_FALSE(all.isEmpty());
        SaleBillForm *form = all.last();
        expectGolden(c.name, test::dumpWidgets(form));
        const QDate before = getServerDate().date();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        test::settle();
        ASSERT_TRUE(form->isEntryMode());
        EXPECT_TRUE(prompt.allAnswered());
        const QDate after = getServerDate().date();
        expectGolden((QByteArray(c.name) + "_entry").constData(),
                     withBillDayNamed(form, before, after, test::dumpWidgets(form)));
        form->close();
        test::settle();
    }
}

DRAV_DB_TEST_KINDS(SaleFormWidgets);
