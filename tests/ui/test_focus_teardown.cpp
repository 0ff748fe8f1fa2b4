// A window destroyed while it is shown, with the keyboard in one of its boxes, runs none of its boxes'
// leaving handlers on itself half destroyed: the handlers read the form's members, which are gone by then.
// A window hidden first still has them run while it is whole.
#include "UiTest.h"
#include "support/DbTest.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace drav::test {

namespace {

// Counts the leaving handlers that ran while the form was being destroyed.
int g_onDying = 0;
const QWidget *g_dying = nullptr;

// The boxes of a form that work out something of the form as they are left: a number box's total, a checked
// text box, and a number box on a page of a tab. `left` counts, and tells apart a form being destroyed.
struct TotalsBoxes {
    NumberBox *discount = nullptr;
    QLineEdit *checked = nullptr;
    NumberBox *onPage = nullptr;
    int leftWhole = 0;

    void build(QWidget *form)
    {
        auto *layout = new QVBoxLayout(form);
        discount = new NumberBox(form);
        discount->setNumeric(true);
        checked = new QLineEdit(form);
        auto *tabs = new QTabWidget(form);
        auto *page = new QWidget(tabs);
        auto *pageLayout = new QVBoxLayout(page);
        onPage = new NumberBox(page);
        onPage->setNumeric(true);
        pageLayout->addWidget(onPage);
        tabs->addTab(page, QStringLiteral("Other Information"));
        layout->addWidget(discount);
        layout->addWidget(checked);
        layout->addWidget(tabs);
        for (NumberBox *box : {discount, onPage}) {
            QObject::connect(box, &QLineEdit::editingFinished, form, [this, form] { left(form); });
            QObject::connect(box, &NumberBox::lostFocus, form, [this, form] { left(form); });
        }
        FieldCheck::install(checked, [this, form] {
            left(form);
            return true;
        });
    }
    void left(const QWidget *form)
    {
        if (g_dying == form) ++g_onDying;
        ++leftWhole;
    }
};

// A form of no class of its own to Qt, and a dialog of its own class (a dialog hides itself as it goes).
class TotalsForm : public QWidget, public TotalsBoxes {
public:
    TotalsForm() { build(this); }
    ~TotalsForm() override { g_dying = this; }
};

class TotalsDialog : public QDialog, public TotalsBoxes {
    Q_OBJECT
public:
    TotalsDialog() { build(this); }
    ~TotalsDialog() override { g_dying = this; }
};

class FocusTeardownTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        g_onDying = 0;
        g_dying = nullptr;
    }
};

} // namespace

TEST_F(FocusTeardownTest, AFormDestroyedWhileShownRunsNoLeavingHandlerOnItself)
{
    using Box = QWidget *(*)(TotalsBoxes &);
    const struct {
        const char *what;
        Box box;
    } boxes[] = {
        {"a number box", [](TotalsBoxes &f) -> QWidget * { return f.discount; }},
        {"a checked box", [](TotalsBoxes &f) -> QWidget * { return f.checked; }},
        {"a number box on a tab's page", [](TotalsBoxes &f) -> QWidget * { return f.onPage; }},
    };
    enum class Host { OwnWindow, FrameChild, OwnDialog };
    const std::pair<Host, const char *> hosts[] = {{Host::OwnWindow, "a window of its own, "},
                                                   {Host::FrameChild, "a frame child, "},
                                                   {Host::OwnDialog, "a dialog of its own, "}};
    for (const auto &[host, hostName] : hosts) {
        for (const auto &b : boxes) {
            SCOPED_TRACE(std::string(hostName) + b.what);
            g_onDying = 0;
            QMdiArea frame;
            QWidget *form = nullptr;
            TotalsBoxes *totals = nullptr;
            if (host == Host::OwnDialog) {
                auto *d = new TotalsDialog;
                form = d;
                totals = d;
            } else {
                auto *f = new TotalsForm;
                form = f;
                totals = f;
            }
            QMdiSubWindow *child = nullptr;
            if (host == Host::FrameChild) {
                frame.resize(800, 600);
                showActive(&frame);
                child = frame.addSubWindow(form);
                child->show();
            } else {
                showActive(form);
            }
            QWidget *box = b.box(*totals);
            box->setFocus();
            settle();
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClicks(box, QStringLiteral("12"));
            if (child)
                delete child;
            else
                delete form;
            settle();
            EXPECT_EQ(g_onDying, 0);
        }
    }
}

// Hidden first, as the program closes a window, the form is whole when its box is left: the handler runs.
TEST_F(FocusTeardownTest, AFormHiddenFirstHasItsBoxLeftWhileWhole)
{
    TotalsForm form;
    showActive(&form);
    form.discount->setFocus();
    settle();
    QTest::keyClicks(form.discount, QStringLiteral("12"));
    form.hide();
    settle();
    EXPECT_GE(form.leftWhole, 1);
    EXPECT_EQ(g_onDying, 0);
}

} // namespace drav::test

#include "test_focus_teardown.moc"
