/*
 * Sends real key events to small forms and checks the text, the focus and the button presses that
 * come of them. Each fixture builds its form in SetUp, hangs a FormKeys on it and shows it; a test
 * then focuses one box, sends keys and reads the widgets back. The first fixture has no macro
 * table and covers Enter on each kind of box, while the second fills macrotable first, because its
 * tests look for the macro texts in the boxes.
 */
#include "UiTest.h"
#include "support/DbTest.h"
#include "ui/controls/DateBox.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace drav::test {

namespace {

// The boxes stand in the order name, notes, ok, combo, last, and the tests lean on it: Enter in
// name must land on notes, and Enter in combo on last.
class EnterAsTab : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(form.get());
        name = new QLineEdit(form.get());
        notes = new QPlainTextEdit(form.get());
        ok = new QPushButton(QStringLiteral("OK"), form.get());
        combo = new QComboBox(form.get());
        // Editable, so that the combo takes the typed x before the Enter that has to move on.
        combo->setEditable(true);
        last = new QLineEdit(form.get());
        for (QWidget *w : std::initializer_list<QWidget *>{name, notes, ok, combo, last})
            layout->addWidget(w);
        // Counted rather than flagged, so that one Enter pressing the button twice would show as
        // 2.
        QObject::connect(ok, &QPushButton::clicked, [this] { ++clicks; });
        new FormKeys(form.get());
        showActive(form.get());
    }
    void TearDown() override
    {
        // The form deletes its child widgets, so the raw pointers are dead from here on; it goes
        // before the base fixture takes down what it set up.
        form.reset();
        HomeTest::TearDown();
    }
    // A failed ASSERT_TRUE leaves this helper only, not the test that called it.
    void focusOn(QWidget *w)
    {
        w->setFocus();
        settle();
        ASSERT_TRUE(w->hasFocus());
    }

    std::unique_ptr<QWidget> form;
    QLineEdit *name = nullptr, *last = nullptr;
    QPlainTextEdit *notes = nullptr;
    QPushButton *ok = nullptr;
    QComboBox *combo = nullptr;
    int clicks = 0;
};

TEST_F(EnterAsTab, OneLineBoxMovesOn)
{
    focusOn(name);
    typeKeys(nullptr, QStringLiteral("Crocin\r"));
    EXPECT_TRUE(notes->hasFocus());
    EXPECT_EQ(name->text(), QStringLiteral("Crocin"));
}

TEST_F(EnterAsTab, MultiLineBoxKeepsEnter)
{
    focusOn(notes);
    // The b after the Enter proves that the box kept the keyboard: had the focus moved on, the
    // text would lack it.
    typeKeys(nullptr, QStringLiteral("a\rb"));
    EXPECT_TRUE(notes->hasFocus());
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("a\nb"));
}

// Enter on a button presses it, once, and the focus stays there.
TEST_F(EnterAsTab, EnterPressesAFocusedButtonOnce)
{
    focusOn(ok);
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EnterAsTab, MacroKeyWithoutDatabaseTypesOn)
{
    focusOn(name);
    typeKeys(nullptr, QStringLiteral("ab"));
    QTest::keyClick(name, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("ab"));
    EXPECT_TRUE(name->hasFocus());
}

TEST_F(EnterAsTab, ComboBoxMovesOn)
{
    focusOn(combo);
    typeKeys(nullptr, QStringLiteral("x\r"));
    EXPECT_TRUE(last->hasFocus());
}

// Keyboard macros come from macrotable; Ctrl takes a CTRL row before an ALT row of the same key.
class KeyboardMacros : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function; without this check
        // the table would be made on a connection that may not be there.
        if (HasFatalFailure()) return;
        addTable(QStringLiteral("macrotable"),
                 {QStringLiteral("c,cntrl char(10) not null"), QStringLiteral("c,mkey char(1) not null"),
                  QStringLiteral("c,descr memo")});
        const QString ins = QStringLiteral("INSERT INTO macrotable (cntrl, mkey, descr) VALUES (?, ?, ?)");
        // K has a row of each kind with different texts, so the result tells which row was read; 7
        // has an ALT row only, which makes Ctrl+7 fall back to it.
        conn().execute(ins, {QStringLiteral("ALT"), QStringLiteral("K"), QStringLiteral("alt text")});
        conn().execute(ins, {QStringLiteral("CTRL"), QStringLiteral("K"), QStringLiteral("ctrl text")});
        conn().execute(ins, {QStringLiteral("ALT"), QStringLiteral("7"), QStringLiteral("Doctor's note")});
        form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(form.get());
        box = new QLineEdit(form.get());
        date = new DateBox(form.get());
        layout->addWidget(box);
        layout->addWidget(date);
        new FormKeys(form.get());
        showActive(form.get());
        box->setFocus();
        settle();
    }
    void TearDown() override
    {
        form.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<QWidget> form;
    QLineEdit *box = nullptr;
    DateBox *date = nullptr;
};

TEST_P(KeyboardMacros, InsertAtTheCaret)
{
    // With the caret between the brackets, an insert gives "[ctrl text]"; replacing the text or
    // adding at its end would lose or misplace a bracket.
    box->setText(QStringLiteral("[]"));
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("[ctrl text]"));

    box->setText(QStringLiteral("[]"));
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(box->text(), QStringLiteral("[alt text]"));

    box->clear();
    QTest::keyClick(box, Qt::Key_7, Qt::ControlModifier); // Ctrl reads the ALT macros too
    EXPECT_EQ(box->text(), QStringLiteral("Doctor's note"));

    box->clear();
    QTest::keyClick(box, Qt::Key_F1, Qt::ControlModifier); // a function key is no letter
    QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);  // no macro
    EXPECT_EQ(box->text(), QString());
}

TEST_P(KeyboardMacros, DateBoxTakesShortcutsNotMacros)
{
    date->setValue(QDateTime(QDate(2024, 2, 10), QTime(8, 0)));
    date->setFocus();
    settle();
    // Alt+6 takes 10 February 2024 08:00 to the last minute of that month, the 29th as 2024 is a
    // leap year.
    QTest::keyClick(date, Qt::Key_6, Qt::AltModifier);
    EXPECT_EQ(date->value(), QDateTime(QDate(2024, 2, 29), QTime(23, 59)));
    // K has a CTRL row in the table, so an unchanged date shows that the date box passes macros
    // by.
    QTest::keyClick(date, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(date->value().date(), QDate(2024, 2, 29));
}

DRAV_DB_TEST_KINDS(KeyboardMacros);

} // namespace

} // namespace drav::test
