#include "IndentsFixture.h"

#include "core/links/HospConn.h"
#include "core/picklist/LookupCore.h"
#include "hospital/forms/IndentForm.h"
#include "hospital/indents/IndentCancel.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;

namespace {

class IndentFormTest : public IndentTest {
protected:
    void SetUp() override
    {
        IndentTest::SetUp();
        // The pick list confirms a code its table holds (under its condition), as the real one does; a list
        // that would open answers the next scripted choice, or is left with Esc.
        m_door = setLookupDoor([this](const LookupRequest &req) {
            LookupResult r;
            Connection &c = req.conn ? *req.conn : conn();
            if (const auto stored = findStoredCode(req, c)) {
                r.code = *stored;
                return r;
            }
            listsOpened << req.table;
            if (!listAnswers.isEmpty()) r.code = listAnswers.takeFirst();
            r.escaped = r.code.isEmpty();
            return r;
        });
    }
    void TearDown() override
    {
        setLookupDoor(m_door);
        IndentTest::TearDown();
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void type(const QString &text)
    {
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    template <class T> static T *child(QWidget &form, const char *name)
    {
        return form.findChild<T *>(QString::fromLatin1(name));
    }
    void startAdding(IndentForm &form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        QTest::mouseClick(child<QPushButton>(form, "CMDADD"), Qt::LeftButton);
        ASSERT_TRUE(form.isEntering());
    }
    // Types the IPD number and leaves the field with Tab.
    void keyIpdNo(IndentForm &form, const QString &patno)
    {
        auto *box = child<QLineEdit>(form, "txtRegNo");
        box->setFocus();
        box->clear();
        type(patno);
        press(Qt::Key_Tab);
    }
    QStringList listsOpened;
    QStringList listAnswers;

private:
    LookupDoor m_door;
};

TEST_P(IndentFormTest, AnIndentKeyedThroughTheFormIsSavedAndShown)
{
    IndentForm form;
    startAdding(form);
    keyIpdNo(form, QStringLiteral("IP1"));
    EXPECT_EQ(child<QLabel>(form, "lblIPDno")->text(), QStringLiteral("RAM KUMAR"));
    child<QLineEdit>(form, "txtIndentBy")->setFocus();
    type(QStringLiteral("DR1"));
    press(Qt::Key_Tab);
    EXPECT_EQ(child<QLabel>(form, "lblname")->text(), QStringLiteral("Ward Sister"));

    Grid *grid = form.grid();
    grid->setFocus();
    grid->setCurrent(1, 0);
    type(QStringLiteral("A1"));
    press(Qt::Key_Return); // the item checked and named, on to the quantity
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("Item A1"));
    type(QStringLiteral("2"));
    press(Qt::Key_Return); // on to the next line
    type(QStringLiteral("B1"));
    press(Qt::Key_Return);
    type(QStringLiteral("3.5"));
    press(Qt::Key_Return);
    EXPECT_TRUE(listsOpened.isEmpty()) << listsOpened.join(',').toStdString();
    // A quantity left as it is is passed with one Enter.
    grid->setCurrent(1, 2);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 0);

    prompt.expectMessage(QStringLiteral("Saved successfully"));
    QTest::mouseClick(child<QPushButton>(form, "CMDOK"), Qt::LeftButton);
    EXPECT_FALSE(form.isEntering());
    EXPECT_EQ(child<QLineEdit>(form, "txtIndentNo")->text(), QStringLiteral("SO00000001"));
    const auto saved = loadIndent(QStringLiteral("SO00000001"), &conn());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->patName, QStringLiteral("RAM KUMAR"));
    ASSERT_EQ(saved->lines.size(), 2);
    EXPECT_EQ(saved->lines[1].qty, 3.5);
    EXPECT_EQ(saved->lines[1].sno, 2);
}

TEST_P(IndentFormTest, TheIpdNumberIsCheckedInTheHospital)
{
    addRegistration(QStringLiteral("IP2"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("ASHA"),
                    QStringLiteral("P1"));
    addRegistration(QStringLiteral("IP3"), QStringLiteral("I"), QStringLiteral("Y"), {},
                    QStringLiteral("P1"));
    IndentForm form;
    startAdding(form);
    auto *box = child<QLineEdit>(form, "txtRegNo");

    prompt.expectMessage(QStringLiteral("Sorry this bill is currently edited by user ASHA"));
    keyIpdNo(form, QStringLiteral("IP2"));
    EXPECT_EQ(QApplication::focusWidget(), box);

    // A discharged patient is not taken as typed: the list of admitted patients opens.
    keyIpdNo(form, QStringLiteral("IP3"));
    EXPECT_EQ(listsOpened, QStringList{QStringLiteral("bills")});
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), box);
    listAnswers << QStringLiteral("IP1");
    keyIpdNo(form, QStringLiteral("IP3"));
    EXPECT_EQ(box->text(), QStringLiteral("IP1"));
    EXPECT_EQ(child<QLabel>(form, "lblIPDno")->text(), QStringLiteral("RAM KUMAR"));

    // The hospital out of reach: said so, and the typed number stays for another try.
    closeHospConn();
    QFile f(QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QDir(home()).filePath(QStringLiteral("missing/dir/zu.db")).toUtf8() + "||SQLITE\n");
    f.close();
    prompt.expectMessage(QStringLiteral("No connection can be made"));
    prompt.expectMessage(QStringLiteral("CONNECTION WITH zu FAILED"));
    keyIpdNo(form, QStringLiteral("IP9"));
    EXPECT_EQ(box->text(), QStringLiteral("IP9"));
    EXPECT_EQ(QApplication::focusWidget(), box);

    // Leaving the field for OK tries the hospital once more.
    prompt.expectMessage(QStringLiteral("No connection can be made"));
    prompt.expectMessage(QStringLiteral("CONNECTION WITH zu FAILED"));
    prompt.expectMessage(QStringLiteral("Please enter Indented By"));
    QTest::mouseClick(child<QPushButton>(form, "CMDOK"), Qt::LeftButton);
    EXPECT_TRUE(form.isEntering());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM orderm")), 0);
}

// Enter or Esc on the cancel question keeps the indent: No is its default.
TEST_P(IndentFormTest, EnterOrEscOnTheCancelQuestionKeepsTheIndent)
{
    const QString no = saveNew(indent({{1, "A1", {}, 2}}));
    IndentForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    auto *cancelButton = child<QPushButton>(form, "CMDcancelInd");
    prompt.expectEnter(QStringLiteral("Are you sure you want to cancel the Indent ") + no)
        .expectEsc(QStringLiteral("Are you sure you want to cancel the Indent ") + no);
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(text(QStringLiteral("SELECT Indentcancel FROM orderm")).isEmpty());
    ASSERT_EQ(prompt.messages().size(), 2);
    for (const auto &m : prompt.messages())
        EXPECT_EQ(m.defaultAnswer, Answer::No);
}

TEST_P(IndentFormTest, CancelIndentAsksTheReasonAndTheCancelledIndentIsRefusedEditAndCancel)
{
    const QString no = saveNew(indent({{1, "A1", {}, 2}}));
    IndentForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(child<QLineEdit>(form, "txtIndentNo")->text(), no);
    auto *cancelButton = child<QPushButton>(form, "CMDcancelInd");

    // Answered No: nothing changes.
    prompt.expectMessage(QStringLiteral("Are you sure you want to cancel the Indent ") + no, Answer::No);
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    // The reason asked and left: nothing changes either.
    prompt.expectMessage(QStringLiteral("Are you sure you want to cancel the Indent"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Please specify reason to cancel the Indent"), std::nullopt);
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    EXPECT_TRUE(text(QStringLiteral("SELECT Indentcancel FROM orderm")).isEmpty());

    prompt.expectMessage(QStringLiteral("Are you sure you want to cancel the Indent"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Please specify reason to cancel the Indent"),
                       QStringLiteral("not needed"));
    prompt.expectMessage(QStringLiteral("Indent is canceled successfully"));
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    EXPECT_TRUE(child<QLabel>(form, "lblbillcancel")->isVisibleTo(&form));
    EXPECT_EQ(form.grid()->textMatrix(1, 2), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT cancelreason FROM orderm")), QStringLiteral("not needed"));

    prompt.expectMessage(QStringLiteral("This Indent has been canceled, so it can't be edit"));
    QTest::mouseClick(child<QPushButton>(form, "CMDEdit"), Qt::LeftButton);
    EXPECT_FALSE(form.isEntering());
    prompt.expectMessage(QStringLiteral("This Indent no is already canceled"));
    QTest::mouseClick(cancelButton, Qt::LeftButton);

    prompt.expectMessage(QStringLiteral("This is the last record"));
    QTest::mouseClick(child<QPushButton>(form, "CMDNext"), Qt::LeftButton);
    EXPECT_TRUE(prompt.allAnswered());
}

// Esc while an indent is being entered asks first: Cancel keeps the window and the entry.
TEST_P(IndentFormTest, EscAsksBeforeAnIndentBeingEnteredIsLost)
{
    IndentForm form;
    startAdding(form);
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Cancel);
    press(Qt::Key_Escape);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isEntering());
}

} // namespace

DRAV_DB_TEST_KINDS(IndentFormTest);

// F6 "Delete Item Entry", with the keyboard where a clerk's keys put it: Add, Tab on to the IPD number, the
// admitted patient typed, Tab on until the lines, an item line keyed, and back up to it with the arrow
// key. No is asked first and keeps the line; Yes clears it.
TEST_P(IndentFormTest, F6DeletesTheItemEntryTheKeysReach)
{
    IndentForm form;
    startAdding(form);
    auto *regNo = child<QLineEdit>(form, "txtRegNo");
    for (int i = 0; i < 5 && QApplication::focusWidget() != regNo; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), regNo);
    type(QStringLiteral("IP1"));
    Grid *grid = form.grid();
    for (int i = 0; i < 10 && QApplication::focusWidget() != grid; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    ASSERT_EQ(grid->row(), 1);
    type(QStringLiteral("A1"));
    press(Qt::Key_Return);
    type(QStringLiteral("2"));
    press(Qt::Key_Return);
    ASSERT_EQ(grid->textMatrix(1, 1), QStringLiteral("Item A1"));
    press(Qt::Key_Up);
    ASSERT_EQ(grid->row(), 1);
    // Enter and Esc keep the line; Yes clears it. The question is the form's own, with No as its default.
    const QString question = QStringLiteral("Do you want to delete this row?");
    for (const int key : {0, 1, 2}) {
        key == 0   ? prompt.expectEnter(question)
        : key == 1 ? prompt.expectEsc(question)
                   : prompt.expectMessage(question, Answer::Yes);
        press(Qt::Key_F6);
        EXPECT_TRUE(prompt.allAnswered());
        ASSERT_FALSE(prompt.messages().isEmpty());
        EXPECT_EQ(prompt.messages().last().text, question);
        EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
        EXPECT_EQ(grid->textMatrix(1, 0).isEmpty(), key == 2);
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}
