// The Alt letters of every window the program opens, and the letters two controls of one window claim.
#include "UiTest.h"
#include "WiringFixture.h"

#include "ui/keyboard/AccessKeys.h"

#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <iostream>
#include <utility>

using namespace drav;
using namespace drav::test;

namespace {

// "Sale (SaleBillForm): A &Add | B &Back | L &List" — each letter with the captions that claim it.
QString altLetters(const QString &where, QWidget *form)
{
    QMap<QChar, QStringList> byLetter;
    for (const AccessKey &k : accessKeys(form))
        byLetter[k.letter] << k.caption;
    QStringList letters;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        letters << QString(it.key()) + QLatin1Char(' ') + it.value().join(QStringLiteral(", "));
    return where + QStringLiteral(": ") + letters.join(QStringLiteral(" | "));
}

QString nameOf(QWidget *form)
{
    return form->objectName() + QStringLiteral(" (") + QString::fromLatin1(form->metaObject()->className()) +
           QLatin1Char(')');
}

} // namespace

// Every window of the real program as its menu opens it (frame children, windows of their own and the modal
// forms they ask with), and every document again after its Add: no Alt letter is claimed by two controls
// unless one command button owns it. The listing of every window's letters is printed.
TEST_P(WiringTest, EveryWindowGivesEachAltLetterToOneControl)
{
    // An item, so the windows that start with a pick list of items have one to offer.
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    // Shown as the program shows it, so that each document's Add can be pressed.
    showActive(&window());
    BackingOutPrompt backing;
    QStringList listing, clashes;
    int windows = 0;
    // Each window as "where it came from: its letters"; a modal form is gone once its leaf has run, so it is
    // looked at as it comes up and named after the step that asked it.
    QStringList pending, pendingClashes;
    const auto look = [&](const QString &where, QWidget *form, QStringList &into, QStringList &clashInto) {
        ++windows;
        into << altLetters(where, form);
        for (const QString &clash : accessKeyClashes(form))
            clashInto << where + QStringLiteral(": ") + clash;
    };
    const auto flush = [&](const QString &step) {
        for (const QString &line : std::exchange(pending, {}))
            listing << step + QStringLiteral(" > ") + line;
        for (const QString &line : std::exchange(pendingClashes, {}))
            clashes << step + QStringLiteral(" > ") + line;
    };
    backing.onModal = [&](QWidget *form) { look(nameOf(form), form, pending, pendingClashes); };
    runEveryLeaf(backing, [&](const LeafRun &run) {
        flush(run.name);
        for (QWidget *w : run.windows) {
            const QString where = run.name + QStringLiteral(" > ") + nameOf(w);
            look(where, w, listing, clashes);
            // A document's entry mode shows its other buttons.
            QPointer<QPushButton> add = w->findChild<QPushButton *>(QStringLiteral("CMDADD"));
            if (!add || !add->isVisible() || !add->isEnabled()) continue;
            QPointer<QWidget> form(w);
            add->click();
            settle();
            const QString afterAdd = where + QStringLiteral(" after Add");
            flush(afterAdd);
            if (form && form->isVisible()) look(afterAdd, form, listing, clashes);
        }
    });
    std::cout << "Alt letters of " << windows << " windows:\n"
              << listing.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_GT(windows, 50);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}
