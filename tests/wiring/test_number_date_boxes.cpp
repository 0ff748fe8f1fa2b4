// Every box that holds a number or a date, over every window the program opens, is the program's number or
// date box. A box holds a number by what it is bound to: it is the program's number box, it is tied to a
// number column, or it sets a setting that holds a number. What is typed into a number box shows as typed;
// as the keyboard leaves it the text is read whole: the very figure typed, or refused in words naming the
// box, the text kept and selected. A date box takes no letters or twenty digits as a date.
#include "UiTest.h"
#include "WiringFixture.h"

#include "admin/forms/SettingsHubForm.h"
#include "core/Utility.h"
#include "core/db/FittedValue.h"
#include "core/settings/NumberSettings.h"
#include "reports/forms/ChequeSettingForm.h"
#include "reports/forms/ReportStyleForm.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/NamedFormWindow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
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

// A box that is not the program's number box and still holds a number: tied to a number column, or setting
// a setting that holds one.
bool boundToANumber(const QLineEdit *box)
{
    return tiedToNumberColumn(box) || settingNumber(box->property("tag").toString()).has_value();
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

// A figure past what the box holds: one past its highest, its bound, or the size a number keeps as shown.
QString pastItsBounds(const NumberBox *box)
{
    if (box->highest()) return numberShown(*box->highest() + 1);
    if (box->bound() > 0) return numberShown(box->bound());
    return QStringLiteral("1000000000000000");
}

// What a shown number box did with each text typed into it as the clerk types it, then left as the keyboard
// leaves it (the box's check and the form's): kept as typed, then read as the very figure typed, or refused
// in words naming the box and the text, which stays selected. The box is left as it was.
QStringList numberFaults(NumberBox *box, BackingOutPrompt &prompt)
{
    QStringList faults;
    const QString was = box->text();
    const QStringList texts{QStringLiteral("1.5"),
                            QStringLiteral("-3"),
                            QStringLiteral("1,5"),
                            QStringLiteral("12.345"),
                            QStringLiteral("12345678901234567890"),
                            pastItsBounds(box),
                            QStringLiteral("abcdefghijklmnopqrst")};
    for (const QString &typed : texts) {
        if (box->hasFocus()) box->clearFocus();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, typed);
        if (box->text() != typed) faults << QStringLiteral("shows \"%1\" for \"%2\"").arg(box->text(), typed);
        prompt.takeShown();
        const bool left = FieldCheck::run(box);
        const QStringList said = prompt.takeShown();
        const std::optional<double> read = box->number();
        if (read) {
            if (*read != numberFromText(typed).value_or(qQNaN()) || box->text() != typed)
                faults << QStringLiteral("reads \"%1\" as %2").arg(typed, numberShown(*read));
        } else if (left) {
            faults << QStringLiteral("lets \"%1\" go, which it does not hold").arg(typed);
        } else {
            const QString named = box->caption().isEmpty()
                                      ? QStringLiteral("This box holds ")
                                      : QStringLiteral("\"%1\" holds ").arg(box->caption());
            const bool told = said.size() == 1 && said.first().contains(named) &&
                              said.first().contains(QStringLiteral("\"%1\"").arg(typed));
            if (!told)
                faults << QStringLiteral("refuses \"%1\" saying %2").arg(typed, said.join(QLatin1Char('|')));
            if (box->selectedText() != typed) faults << QStringLiteral("leaves \"%1\" unselected").arg(typed);
        }
    }
    box->setText(was);
    return faults;
}

// What a shown date box did with letters, twenty digits and a stray letter: never a date of letters or a
// figure past what a date holds.
QStringList dateFaults(QLineEdit *box)
{
    QStringList faults;
    const QString letters = QStringLiteral("abcdefghijklmnopqrst");
    const QString digits = QStringLiteral("12345678901234567890");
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
    BackingOutPrompt *saying = nullptr;
    const auto look = [&](const QString &where, QWidget *form) {
        for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
            // A box the window hides for itself (one its kind does not use) is not the clerk's.
            if (!clerksLineEdit(e, form) || e->isHidden()) continue;
            auto *number = qobject_cast<NumberBox *>(e);
            const bool isNumber = number && number->isNumeric();
            if (isNumber || qobject_cast<DateBoxBase *>(e)) {
                ++typed;
                if (!e->isVisibleTo(form)) continue;
                const QStringList found = isNumber ? numberFaults(number, *saying) : dateFaults(e);
                for (const QString &f : found)
                    faults
                        << QStringLiteral("%1: %2 \"%3\" %4").arg(where, widgetName(e), shownCaption(e), f);
                continue;
            }
            if (boundToANumber(e))
                faults << QStringLiteral("%1: %2 \"%3\" holds a number in a %4")
                              .arg(where, widgetName(e), shownCaption(e),
                                   number ? QStringLiteral("text box") : QStringLiteral("plain line edit"));
        }
    };
    const int looked = lookAtEveryWindow([&](const QString &where, QWidget *form) {
        saying = lookingPrompt();
        look(where, form);
    });
    EXPECT_GT(looked, 50);
    EXPECT_GT(typed, 100);

    // The windows behind a prompt, which no menu opens by itself: the bill forms' settings hub and each
    // window its buttons open, a report window's style dialog, a bank's cheque setting.
    BackingOutPrompt behind;
    saying = &behind;
    QStringList lookedBehind;
    behind.onModal = [&](QWidget *form) {
        form->show();
        settle();
        lookedBehind << form->objectName();
        look(QStringLiteral("behind a prompt: ") + form->objectName(), form);
        form->hide();
    };
    PromptBackend *scripted = setPromptBackend(&behind);
    {
        OwnLoopCloser closer;
        const QList<QMdiSubWindow *> kept = window().mdiArea()->subWindowList();
        const auto lookAt = [&](const LeafRun &run) {
            for (QWidget *w : run.windows)
                lookedBehind << w->objectName();
            lookAsOpenedAndAfterAdd(run, QStringLiteral("behind a prompt: "), look);
        };
        const LeafRun hub = runOpening(
            QStringLiteral("settings hub"), [] { openNamedForm(QStringLiteral("frmbillsset")); }, behind);
        lookAt(hub);
        for (QWidget *w : hub.windows)
            if (auto *h = qobject_cast<SettingsHubForm *>(w))
                for (QPointer<QPushButton> b : h->findChildren<QPushButton *>())
                    if (b != h->backButton() && b->isVisible() && b->isEnabled())
                        lookAt(runOpening(
                            QStringLiteral("settings hub > ") + b->text(), [b] { b->click(); }, behind));
        closeNewWindows(kept);
        lookAt(runOpening(
            QStringLiteral("report style"), [] { ReportStyleForm::openOnce(); }, behind));
        closeNewWindows(kept);
        lookAt(runOpening(
            QStringLiteral("cheque setting"),
            [] {
                auto *cheque = new ChequeSettingForm(QStringLiteral("BANK1"));
                cheque->setAttribute(Qt::WA_DeleteOnClose);
                cheque->show();
            },
            behind));
        closeNewWindows(kept);
    }
    setPromptBackend(scripted);
    for (const char *name : {"frmbillsset", "frmtunsettings", "systune", "frmcustrep", "frmchqprint"})
        EXPECT_TRUE(lookedBehind.contains(QLatin1String(name))) << name << " was not reached";
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
