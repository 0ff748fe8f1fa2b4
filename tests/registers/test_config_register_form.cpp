/*
 * Drives the register's options form with key presses and checks the grid, the stored choice and
 * the report that is sent out. SetUp puts a recording function in place of the report viewer, so a
 * print ends in sentHeading and sentCaptions. Marks and widths reach SregGrid only through the
 * Save button, which is why the tests look at the screen and the stored row separately.
 */
#include "RegistersFixture.h"

#include "UiTest.h"
#include "core/AppState.h"
#include "reports/forms/ConfigRegisterForm.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class ConfigRegisterFormTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        app().userLevel = UserLevel::Manager;
        addBill({.billNo = "S1", .date = march(1, 9), .ramt = 105, .amt = 100, .staxamt = 5, .party = "RAM"});
        m_previous = setReportEntries({.viewer = [this](ReportRequest &req, LabelColl &, bool) {
            sentHeading = req.headings[0];
            for (const auto &c : req.columns)
                sentCaptions << c.caption;
        }});
    }
    void TearDown() override
    {
        // The QPointer turns null if the form is already gone, and deleting null does nothing. The
        // form goes first, while the database and the recording viewer are still in place.
        delete m_form.data();
        // The recording function captures this fixture, so it must not stay installed after the
        // test.
        setReportEntries(m_previous);
        RegistersTest::TearDown();
    }
    // Finds marked rows only: -1 means that the name is either not stored or stored without a
    // mark.
    double savedSize(const QString &name)
    {
        SqlResult rs = conn().run(
            QStringLiteral(
                "select printsize from SregGrid where tc = 'SA' and colname = ? and printans = '*'"),
            {name});
        return rs.next() ? rs.value(0).toDouble() : -1;
    }
    QPointer<ConfigRegisterForm> m_form;
    ReportEntries m_previous;
    QString sentHeading;
    QStringList sentCaptions;
};

TEST_P(ConfigRegisterFormTest, MarkWidthSaveAndPrint)
{
    auto *f = new ConfigRegisterForm(TxCode::Sale, QStringLiteral("Sale Register"));
    m_form = f;
    showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f->fromDate());
    Grid *g = f->chooser();
    ASSERT_EQ(g->textMatrix(3, 0), QStringLiteral("Sales Tax"));
    // This fixture puts no heads in use, so the 15 fixed rows fill grid rows 1 to 15 and row 16 is
    // the empty one.
    EXPECT_TRUE(g->textMatrix(16, 0).isEmpty()); // one empty row closes the list

    g->setFocus();
    g->setCurrent(3, 3);
    QTest::keyClick(g, Qt::Key_8); // an unmarked row's width is not edited
    EXPECT_EQ(g->activeEditor(), nullptr);
    g->setCurrent(3, 1);
    // F12 switches the mark on and, pressed again, off; Return on the unmarked row sets it too.
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_EQ(g->textMatrix(3, 1), QStringLiteral("*"));
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_TRUE(g->textMatrix(3, 1).isEmpty());
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->textMatrix(3, 1), QStringLiteral("*"));
    g->setCurrent(3, 3);
    // The key typed on the width replaces it.
    QTest::keyClick(g, Qt::Key_9);
    auto *edit = qobject_cast<QLineEdit *>(g->activeEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("9"));
    // Return ends the edit and puts the 9 into the cell.
    typeKeys(edit, QStringLiteral("\r"));
    EXPECT_EQ(g->textMatrix(3, 3), QStringLiteral("9"));

    // The message has to be announced before the key press, because it appears while the save
    // runs.
    prompt.expectMessage(QStringLiteral("Settings has been saved...."));
    auto *save = f->findChild<QPushButton *>(QStringLiteral("cmdSave"));
    save->setFocus();
    // Space presses the focused button, as a user would do it.
    typeKeys(save, QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(savedSize(QStringLiteral("Sales Tax")), 9);

    f->fromDate()->setValue(QDate(2019, 3, 1));
    f->toDate()->setValue(QDate(2019, 3, 31));
    QList<int> kind{2};
    f->PrintReport(kind);
    EXPECT_EQ(sentHeading, QStringLiteral("Sale Register from 01/Mar/2019 to 31/Mar/2019"));
    EXPECT_TRUE(sentCaptions.contains(QStringLiteral("Sales Tax")));

    // Deselect All with the box ticked clears every mark on screen only.
    f->findChild<QCheckBox *>(QStringLiteral("chkSelected"))->setChecked(true);
    f->deselectAll();
    EXPECT_TRUE(g->textMatrix(3, 1).isEmpty());
    // Clearing the mark also sets the width to 0, while the stored row keeps its 9.
    EXPECT_EQ(g->textMatrix(3, 3), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(savedSize(QStringLiteral("Sales Tax")), 9);
    // Unticked, it goes back to the saved choice.
    f->findChild<QCheckBox *>(QStringLiteral("chkSelected"))->setChecked(false);
    f->deselectAll();
    EXPECT_EQ(g->textMatrix(3, 1), QStringLiteral("*"));

    QTest::keyClick(f, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
}

TEST_P(ConfigRegisterFormTest, ATypedAccountIsConfirmedAsStoredAndLimitsThePrint)
{
    addLedger(QStringLiteral("SA'1"), QStringLiteral("COUNTER SALES"));
    // S2 lies in the same month as S1 from SetUp but uses the new account, so only the account can
    // tell them apart.
    addBill({.billNo = "S2", .date = march(2, 9), .ramt = 10, .amt = 10, .saleac = "SA'1"});
    auto *f = new ConfigRegisterForm(TxCode::Sale, QStringLiteral("Sale Register"));
    m_form = f;
    showActive(f);
    f->fromDate()->setValue(QDate(2019, 3, 1));
    f->toDate()->setValue(QDate(2019, 3, 31));
    auto *account = f->findChild<QLineEdit *>(QStringLiteral("txtAccount"));
    account->setFocus();
    // Return confirms the entry. The code must come back exactly as stored, with its single quote
    // neither doubled nor removed.
    typeKeys(account, QStringLiteral("SA'1\r"));
    EXPECT_EQ(account->text(), QStringLiteral("SA'1"));
    EXPECT_EQ(f->options().account, QStringLiteral("SA'1"));
    // Only S2 is left; S1 has the default account SALE.
    EXPECT_EQ(configRegisterReport(f->options(), &conn()).rows.recordCount(), 1);
}

DRAV_DB_TEST_KINDS(ConfigRegisterFormTest);

} // namespace
