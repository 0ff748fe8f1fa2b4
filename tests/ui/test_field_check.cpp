#include "UiTest.h"
#include "core/AppError.h"
#include "support/DbTest.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace drav::test {

namespace {

// A form with a checked box, a second box and a Cancel button that asks for no check.
class FieldCheckTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(form.get());
        qty = new NumberBox(form.get());
        qty->setNumeric(true);
        next = new NumberBox(form.get());
        cancel = new QPushButton(QStringLiteral("Cancel"), form.get());
        FieldCheck::setCausesValidation(cancel, false);
        layout->addWidget(qty);
        layout->addWidget(next);
        layout->addWidget(cancel);
        new FormKeys(form.get());
        showActive(form.get());
        qty->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), qty);
    }
    void TearDown() override
    {
        form.reset();
        HomeTest::TearDown();
    }

    std::unique_ptr<QWidget> form;
    NumberBox *qty = nullptr;
    NumberBox *next = nullptr;
    QPushButton *cancel = nullptr;
};

TEST_F(FieldCheckTest, RefusalKeepsValueAndFocus)
{
    int checks = 0;
    qty->onValidate([&] {
        ++checks;
        return qty->value() <= 100;
    });
    typeKeys(nullptr, QStringLiteral("250\t"));
    EXPECT_EQ(QApplication::focusWidget(), qty);
    EXPECT_EQ(qty->text(), QStringLiteral("250"));
    typeKeys(nullptr, QStringLiteral("\r")); // Enter as Tab goes through the same check
    EXPECT_EQ(QApplication::focusWidget(), qty);
    EXPECT_EQ(checks, 2);

    typeKeys(nullptr, QStringLiteral("\b\b\r"));
    EXPECT_EQ(qty->text(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(checks, 3); // leaving after the accepted check does not ask again
}

// A number box judges its text as the keyboard leaves it, before the form's check: a text that is no number
// it holds is refused in words with the text kept and selected, and the form's check is not asked.
TEST_F(FieldCheckTest, ANumberBoxRefusesATextThatIsNoNumberBeforeTheFormsCheck)
{
    qty->setDecimalPlaces(0);
    qty->setCaption(QStringLiteral("Top Margin"));
    int checks = 0;
    qty->onValidate([&] {
        ++checks;
        return true;
    });
    for (const QString &typed : {QStringLiteral("1.5"), QStringLiteral("-3"), QStringLiteral("1,5")}) {
        SCOPED_TRACE(typed.toStdString());
        prompt.expectMessage(QStringLiteral("\"Top Margin\" holds a whole number from 0 to "));
        typeKeys(nullptr, typed + QStringLiteral("\t"));
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(QApplication::focusWidget(), qty);
        EXPECT_EQ(qty->text(), typed);
        EXPECT_EQ(qty->selectedText(), typed);
    }
    EXPECT_EQ(checks, 0);
    typeKeys(nullptr, QStringLiteral("15\t"));
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(qty->value(), 15);

    // A locked box shows what the window wrote there; leaving it asks nothing of the clerk.
    next->setDecimalPlaces(0);
    next->setText(QStringLiteral("n/a"));
    next->setReadOnly(true);
    typeKeys(nullptr, QStringLiteral("\t"));
    EXPECT_NE(QApplication::focusWidget(), next);
    EXPECT_EQ(firstUnreadNumberBox(form.get()), nullptr);
}

TEST_F(FieldCheckTest, ThrowingCheckRefusesAndShowsItsMessage)
{
    qty->onValidate([]() -> bool { throw AppError(ErrGeneral, QStringLiteral("Stock is not enough")); });
    prompt.expectMessage(QStringLiteral("Stock is not enough"));
    typeKeys(nullptr, QStringLiteral("9\t"));
    EXPECT_EQ(QApplication::focusWidget(), qty);
    EXPECT_EQ(qty->text(), QStringLiteral("9"));
}

TEST_F(FieldCheckTest, FocusTakenByCodeIsPutBackOnRefusal)
{
    qty->onValidate([] { return false; });
    typeKeys(nullptr, QStringLiteral("7"));
    next->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), qty);
    EXPECT_EQ(qty->text(), QStringLiteral("7"));

    cancel->setFocus(Qt::MouseFocusReason); // Cancel asks for no check
    settle();
    EXPECT_EQ(QApplication::focusWidget(), cancel);
}

} // namespace

} // namespace drav::test
