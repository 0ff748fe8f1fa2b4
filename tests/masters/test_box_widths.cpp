#include "MastersFixture.h"
#include "masters/master/MasterOpeners.h"

#include <QApplication>
#include <QComboBox>

using namespace drav;
using namespace drav::test;

namespace {

class BoxWidths : public MastersTest {};

QLineEdit *editOf(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) return combo->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

} // namespace

// A master's box, its combo boxes too, takes no more characters than its column holds: the keys past the
// width are not taken, so what the clerk sees is what is saved (the row writer refuses a longer text).
TEST_P(BoxWidths, MasterBoxesTakeNoMoreThanTheirColumns)
{
    ASSERT_TRUE(open(clientMasterDef()));
    click("New");
    struct Box {
        const char *column;
        int width;
    };
    for (const Box &b : {Box{"CODE", 10}, Box{"NAME", 50}, Box{"Pre", 10}}) {
        SCOPED_TRACE(b.column);
        QWidget *control = m_form->control(QString::fromLatin1(b.column));
        QLineEdit *edit = editOf(control);
        ASSERT_NE(edit, nullptr);
        // Reached by Tab from the box before, as the clerk goes (an editable combo holds the keyboard
        // itself).
        const auto reached = [&] {
            return QApplication::focusWidget() == edit || QApplication::focusWidget() == control;
        };
        for (int tabs = 0; !reached() && tabs < 8; ++tabs)
            typeKeys(QApplication::focusWidget(), QStringLiteral("\t"));
        ASSERT_TRUE(reached());
        const QString typed = QStringLiteral("L%1").arg(QString(b.width + 4, QLatin1Char('X')));
        typeAheadAtPace(edit, typed, 20);
        ASSERT_TRUE(runUntil([&] { return edit->text().size() >= b.width; }));
        settle();
        EXPECT_EQ(edit->text(), typed.left(b.width));
    }
}

DRAV_DB_TEST_KINDS(BoxWidths);
