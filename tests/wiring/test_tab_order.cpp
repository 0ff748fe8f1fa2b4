// The order Enter and Tab walk a window's boxes in, over every window the program opens: the order the
// boxes are shown in, so that Enter from one box reaches the next one the clerk reads, and none is skipped.
#include "UiTest.h"
#include "WiringFixture.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

using namespace drav;
using namespace drav::test;

namespace {

// A box the keyboard stops in to take what is typed: shown, enabled, reached by Tab, not read-only, and not a
// part of another control (a grid's cell editor, a combo box's own line).
bool takesTyping(const QWidget *w, const QWidget *form)
{
    if (!w->isVisibleTo(form) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        if (e->isReadOnly()) return false;
    } else if (auto *t = qobject_cast<const QTextEdit *>(w)) {
        if (t->isReadOnly()) return false;
    } else if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
        if (p->isReadOnly()) return false;
    } else if (!qobject_cast<const QComboBox *>(w) && !qobject_cast<const QAbstractSpinBox *>(w)) {
        return false;
    }
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p))
            return false;
    return true;
}

// The shown order: top to bottom, left to right within a row. Two boxes stand in one row when their heights
// overlap by half the lower one's height or more (a date box a few pixels taller than the line beside it).
bool shownBefore(const QRect &a, const QRect &b)
{
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (overlap * 2 >= std::min(a.height(), b.height())) return a.left() < b.left();
    return a.top() < b.top();
}

// Where the focus chain, walked from the window's first shown box, steps back in the shown order. The one
// step back allowed (the documented tolerance) is to a box wholly right of the one left: a form laid out in
// columns is read down one column, then down the next.
QStringList tabOrderFaults(QWidget *form)
{
    QList<QWidget *> boxes;
    for (QWidget *w : form->findChildren<QWidget *>())
        if (takesTyping(w, form)) boxes << w;
    if (boxes.size() < 2) return {};
    const auto placeOf = [form](const QWidget *w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
    QWidget *first = *std::min_element(boxes.cbegin(), boxes.cend(), [&](const QWidget *a, const QWidget *b) {
        return shownBefore(placeOf(a), placeOf(b));
    });
    QList<QWidget *> walked{first};
    for (QWidget *w = first->nextInFocusChain(); w && w != first; w = w->nextInFocusChain())
        if (boxes.contains(w) && !walked.contains(w)) walked << w;
    QStringList faults;
    for (int i = 1; i < walked.size(); ++i) {
        const QRect from = placeOf(walked[i - 1]);
        const QRect to = placeOf(walked[i]);
        if (!shownBefore(to, from) || to.left() > from.right()) continue;
        faults << QStringLiteral("%1 then %2 (shown before it)")
                      .arg(widgetName(walked[i - 1]), widgetName(walked[i]));
    }
    if (walked.size() < boxes.size())
        for (QWidget *w : boxes)
            if (!walked.contains(w)) faults << widgetName(w) + QStringLiteral(" is never reached");
    return faults;
}

} // namespace

// Every window the program's menus and the maintenance board open, as it opens and again after its Add:
// the boxes the keyboard walks, from the first one shown, come in the order they are shown.
TEST_P(WiringTest, EnterWalksEveryWindowsBoxesInTheOrderTheyAreShown)
{
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    showActive(&window());
    QStringList faults;
    const int looked = lookAtEveryWindow([&](const QString &where, QWidget *form) {
        for (const QString &f : tabOrderFaults(form))
            faults << where + QStringLiteral(": ") + f;
    });
    EXPECT_GT(looked, 50);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
