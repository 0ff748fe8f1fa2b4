// Every box that holds a number or a date, over every window the program opens, is the program's number or
// date box: letters, twenty digits and a negative typed into it are kept as typed or not taken, so the box
// never holds a figure it does not show. A box holds a number or a date when it is one of the program's
// number or date boxes, or when what the clerk reads beside it (its caption) or its name says so.
#include "UiTest.h"
#include "WiringFixture.h"

#include "core/Utility.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// A line edit the clerk types into: enabled, not read-only, and not a part of another control (a grid's cell
// editor, a combo box's own line, a spin box's).
bool clerksLineEdit(const QLineEdit *e, const QWidget *form)
{
    if (!e->isEnabled() || e->isReadOnly() || !(e->focusPolicy() & Qt::TabFocus)) return false;
    for (const QWidget *p = e->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p))
            return false;
    return true;
}

enum class Holds { Text, Number, Date };

// What a box that is not the program's number or date box holds, by what the clerk reads: a box showing a
// word (a caption to print, a Y or N) holds a text; else its caption says it holds a date or a number, unless
// the caption names a caption, a category or a choice.
Holds boxHolds(const QLineEdit *box)
{
    // Tied to a text column (a code, a caption) or showing a word (a caption to print, a Y or N): a text.
    if (columnLimit(box) > 0) return Holds::Text;
    const QString shown = box->text().trimmed();
    if (!shown.isEmpty() && !parseAmount(shown)) return Holds::Text;
    const QString caption = shownCaption(box);
    static const QRegularExpression text(QStringLiteral("caption|category|\\[y/n\\]|\\bas$|\\bshow\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (text.match(caption).hasMatch()) return Holds::Text;
    static const QRegularExpression date(QStringLiteral("\\b(date|dt)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(
        QStringLiteral("\\b(amount|amt|qty|quantity|rate|margin|height|width|length|valuation|copies|days|"
                       "percent|price|value|disc|discount|mrp|cess)\\b|%"),
        QRegularExpression::CaseInsensitiveOption);
    if (date.match(caption).hasMatch()) return Holds::Date;
    if (number.match(caption).hasMatch()) return Holds::Number;
    return Holds::Text;
}

// Types `keys` into the box as the clerk does once the keyboard has reached it by Tab, and gives back what
// the box then shows; the box is left as it was.
QString typedInto(QLineEdit *box, const QString &keys)
{
    const QString was = box->text();
    // Reached afresh, as Tab reaches it from the box before.
    if (box->hasFocus()) box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, keys);
    const QString shown = box->text();
    box->setText(was);
    return shown;
}

int countOf(const QString &text, bool (QChar::*kind)() const)
{
    int n = 0;
    for (const QChar c : text)
        n += (c.*kind)() ? 1 : 0;
    return n;
}

// What a shown number or date box did with letters, twenty digits and a negative: each taken as typed, or
// not taken; never a letter in a number, a figure past what the box holds as shown, or a date of letters.
QStringList typingFaults(QLineEdit *box)
{
    QStringList faults;
    const QString letters = QStringLiteral("abcdefghijklmnopqrst");
    const QString digits = QStringLiteral("12345678901234567890");
    if (auto *number = qobject_cast<NumberBox *>(box)) {
        if (countOf(typedInto(box, letters), &QChar::isLetter) > 0) faults << QStringLiteral("takes letters");
        const QString shown = typedInto(box, digits);
        if (countOf(shown, &QChar::isDigit) > NumberBox::kHeldDigits)
            faults << QStringLiteral("takes twenty digits (\"%1\")").arg(shown);
        const QString negative = typedInto(box, QStringLiteral("-5"));
        if (negative != QLatin1String("-5") && negative.contains(QLatin1Char('-')))
            faults << QStringLiteral("keeps a sign it does not take (\"%1\")").arg(negative);
        if (box->hasFocus()) box->clearFocus();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("7x"));
        const auto read = parseAmount(box->text());
        if (!read || *read != number->value())
            faults << QStringLiteral("holds %1 and shows \"%2\"").arg(number->value()).arg(box->text());
        return faults;
    }
    if (countOf(typedInto(box, letters), &QChar::isLetter) > 3) faults << QStringLiteral("takes letters");
    // A date and a time of day hold twelve digits at most.
    if (const QString shown = typedInto(box, digits); countOf(shown, &QChar::isDigit) > 12)
        faults << QStringLiteral("takes twenty digits (\"%1\")").arg(shown);
    // A stray letter before a short date: the letter is not taken and the date is read, or the box holds no
    // more than a month's first letter (the rest not taken), which it refuses in words as the keyboard
    // leaves.
    const QString stray = typedInto(box, QStringLiteral("N2301"));
    if (!static_cast<DateBoxBase *>(box)->parse(stray) && countOf(stray, &QChar::isDigit) > 0)
        faults << QStringLiteral("takes a letter before a date (\"%1\")").arg(stray);
    return faults;
}

} // namespace

TEST_P(WiringTest, EveryNumberAndDateBoxIsTheProgramsOwn)
{
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    showActive(&window());
    QStringList faults;
    int typed = 0;
    const int looked = lookAtEveryWindow([&](const QString &where, QWidget *form) {
        for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
            // A box the window hides for itself (one its kind does not use) is not the clerk's.
            if (!clerksLineEdit(e, form) || e->isHidden()) continue;
            const auto *number = qobject_cast<NumberBox *>(e);
            if ((number && number->isNumeric()) || qobject_cast<DateBoxBase *>(e)) {
                ++typed;
                if (e->isVisibleTo(form))
                    for (const QString &f : typingFaults(e))
                        faults << QStringLiteral("%1: %2 \"%3\" %4")
                                      .arg(where, widgetName(e), shownCaption(e), f);
                continue;
            }
            const Holds holds = boxHolds(e);
            if (holds == Holds::Text) continue;
            faults << QStringLiteral("%1: %2 \"%3\" holds a %4 in a %5")
                          .arg(where, widgetName(e), shownCaption(e),
                               holds == Holds::Date ? QStringLiteral("date") : QStringLiteral("number"),
                               number ? QStringLiteral("text box") : QStringLiteral("plain line edit"));
        }
    });
    EXPECT_GT(looked, 50);
    EXPECT_GT(typed, 100);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
