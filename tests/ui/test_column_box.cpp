// A box tied to its column takes no more characters than the column holds from the keyboard (its context
// menu's Paste too), but shows a longer text the program sets into it (a stored value another release left)
// whole, never cut, and the form's save finds it.
#include "UiTest.h"
#include "support/DbTest.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace drav::test {

namespace {

class ColumnBox : public HomeTest {};

// A character outside the Basic Multilingual Plane (MATHEMATICAL BOLD CAPITAL A): two UTF-16 units.
const QString kWide = QString::fromUcs4(U"\U0001D400");

// One key whose text is `text`, as the window system sends a character (a wide one is one key).
void typeChar(QWidget *box, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

// Text an input method commits at the caret.
void compose(QLineEdit *box, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// The box's context menu opened by the Menu key (the context menu event the window system sends for it), and
// its Paste chosen: whether the menu's Paste could be chosen (it is not greyed).
bool pasteFromContextMenu(QLineEdit &box)
{
    const QPoint at = box.rect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, box.mapToGlobal(at));
    QApplication::sendEvent(&box, &menuKey);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) {
        ADD_FAILURE() << "no context menu";
        return false;
    }
    QAction *paste = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLatin1String("&Paste"))) paste = a;
    EXPECT_NE(paste, nullptr);
    const bool enabled = paste && paste->isEnabled();
    // Chosen whether greyed or not: a greyed one does nothing.
    if (paste) paste->trigger();
    menu->close();
    return enabled;
}

} // namespace

// item.code holds 8 characters. Each case starts from what the program set into the box, then the clerk's
// keys (after a caret key, which edits in place: a box reached anew has its text selected, to type over),
// and reads what the box holds afterwards.
TEST_F(ColumnBox, TakesNoKeyPastTheWidthButKeepsALongerStoredTextWhole)
{
    struct Case {
        const char *what;
        QString set;
        std::function<void(QLineEdit &)> keys;
        QString held;
    };
    const Case cases[] = {
        {"typed past the width",
         {},
         [](QLineEdit &b) { typeKeys(&b, QStringLiteral("ABCDEFGHIJ")); },
         QStringLiteral("ABCDEFGH")},
        {"a stored code one longer, shown whole", QStringLiteral("LONGCODE9"), [](QLineEdit &) {},
         QStringLiteral("LONGCODE9")},
        {"a key at its end takes nothing", QStringLiteral("LONGCODE9"),
         [](QLineEdit &b) {
             QTest::keyClick(&b, Qt::Key_End);
             typeKeys(&b, QStringLiteral("X"));
         },
         QStringLiteral("LONGCODE9")},
        {"Backspace shortens it, and the next key is still refused", QStringLiteral("LONGCODE9"),
         [](QLineEdit &b) {
             QTest::keyClick(&b, Qt::Key_End);
             typeKeys(&b, QStringLiteral("\bX"));
         },
         QStringLiteral("LONGCODE")},
        {"a key over one selected character keeps its length", QStringLiteral("LONGCODE9"),
         [](QLineEdit &b) {
             QTest::keyClick(&b, Qt::Key_Home);
             QTest::keyClick(&b, Qt::Key_Right, Qt::ShiftModifier);
             typeKeys(&b, QStringLiteral("S"));
         },
         QStringLiteral("SONGCODE9")},
        {"typed over the whole text", QStringLiteral("LONGCODE9"),
         [](QLineEdit &b) {
             QTest::keyClick(&b, Qt::Key_A, Qt::ControlModifier);
             typeKeys(&b, QStringLiteral("NEW1"));
         },
         QStringLiteral("NEW1")},
        {"a paste that would pass the width takes nothing", QStringLiteral("ABCDEF"),
         [](QLineEdit &b) {
             QApplication::clipboard()->setText(QStringLiteral("XYZ"));
             QTest::keyClick(&b, Qt::Key_End);
             QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier);
         },
         QStringLiteral("ABCDEF")},
        {"a paste within it is taken", QStringLiteral("ABCDEF"),
         [](QLineEdit &b) {
             QApplication::clipboard()->setText(QStringLiteral("XY"));
             QTest::keyClick(&b, Qt::Key_End);
             QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier);
         },
         QStringLiteral("ABCDEFXY")},
        {"the context menu's Paste is greyed while the clipboard would pass the width",
         QStringLiteral("ABCDEF"),
         [](QLineEdit &b) {
             QApplication::clipboard()->setText(QStringLiteral("XYZ"));
             QTest::keyClick(&b, Qt::Key_End);
             EXPECT_FALSE(pasteFromContextMenu(b));
         },
         QStringLiteral("ABCDEF")},
        {"the context menu's Paste within it is taken", QStringLiteral("ABCDEF"),
         [](QLineEdit &b) {
             QApplication::clipboard()->setText(QStringLiteral("XY"));
             QTest::keyClick(&b, Qt::Key_End);
             EXPECT_TRUE(pasteFromContextMenu(b));
         },
         QStringLiteral("ABCDEFXY")},
        {"the context menu's Paste over the selection keeps within it", QStringLiteral("ABCDEFGH"),
         [](QLineEdit &b) {
             QApplication::clipboard()->setText(QStringLiteral("XY"));
             QTest::keyClick(&b, Qt::Key_End);
             QTest::keyClick(&b, Qt::Key_Left, Qt::ShiftModifier);
             QTest::keyClick(&b, Qt::Key_Left, Qt::ShiftModifier);
             EXPECT_TRUE(pasteFromContextMenu(b));
         },
         QStringLiteral("ABCDEFXY")},
        {"an input method's text that would pass the width is not taken", QStringLiteral("ABCDEF"),
         [](QLineEdit &b) {
             QTest::keyClick(&b, Qt::Key_End);
             compose(&b, QStringLiteral("XYZ"));
         },
         QStringLiteral("ABCDEF")},
        {"an input method's text within it is taken", QStringLiteral("ABCDEF"),
         [](QLineEdit &b) {
             QTest::keyClick(&b, Qt::Key_End);
             compose(&b, QStringLiteral("XY"));
         },
         QStringLiteral("ABCDEFXY")},
        {"characters, not UTF-16 units: eight wide ones fill it",
         {},
         [](QLineEdit &b) {
             for (int i = 0; i < 9; ++i)
                 typeChar(&b, kWide);
         },
         kWide.repeated(8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        EXPECT_EQ(fitToColumn(&box, QStringLiteral("item"), QStringLiteral("code")), 8);
        EXPECT_EQ(columnLimit(&box), 8);
        showActive(&box);
        box.setText(c.set);
        c.keys(box);
        EXPECT_EQ(box.text(), c.held);
    }
}

// The save's check finds the first shown box holding more than its column, in the row writer's words,
// counting characters; a combo's line edit is found as its combo.
TEST_F(ColumnBox, TheSaveFindsAShownBoxLongerThanItsColumn)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *code = new QLineEdit(&form);
    auto *hidden = new QLineEdit(&form);
    auto *combo = new QComboBox(&form);
    combo->setEditable(true);
    for (QWidget *w :
         {static_cast<QWidget *>(code), static_cast<QWidget *>(hidden), static_cast<QWidget *>(combo)})
        layout->addWidget(w);
    fitToColumn(code, QStringLiteral("item"), QStringLiteral("code"));
    fitToColumn(hidden, QStringLiteral("item"), QStringLiteral("code"));
    fitToColumn(combo, QStringLiteral("item"), QStringLiteral("name"));
    EXPECT_EQ(columnLimit(combo), 50);
    hidden->hide();
    showActive(&form);

    code->setText(kWide.repeated(8) + QStringLiteral("   "));
    hidden->setText(QStringLiteral("LONGCODE9"));
    EXPECT_EQ(findOverlongBox(&form).box, nullptr) << "eight characters fit; blanks past them are dropped";

    combo->setEditText(QString(62, QLatin1Char('N')));
    const OverlongBox name = findOverlongBox(&form);
    EXPECT_EQ(name.box, combo);
    EXPECT_EQ(combo->currentText().size(), 62) << "shown whole";
    EXPECT_TRUE(name.why.contains(
        QStringLiteral("is 62 characters long, but the field name of item holds at most 50")))
        << name.why.toStdString();

    code->setText(kWide.repeated(9));
    const OverlongBox wide = findOverlongBox(&form);
    EXPECT_EQ(wide.box, code);
    EXPECT_TRUE(
        wide.why.contains(QStringLiteral("is 9 characters long, but the field code of item holds at most 8")))
        << wide.why.toStdString();
}

// The save's words name a box as the clerk sees it: by the caption the form gave, the label whose buddy it
// is, or the caption it stands beside in its layout (a grid row, a form row, the item above it); only a box
// beside no caption of its own (another box's buddy) is named by its column and table.
TEST_F(ColumnBox, TheWordsNameTheBoxByItsCaption)
{
    QWidget form;
    auto *top = new QVBoxLayout(&form);
    auto *grid = new QGridLayout;
    auto *rows = new QFormLayout;
    top->addLayout(grid);
    top->addLayout(rows);
    const auto box = [&form] { return new QLineEdit(&form); };
    const auto caption = [&form](const char *text) { return new QLabel(QString::fromLatin1(text), &form); };

    QLineEdit *patient = box();
    grid->addWidget(caption("Patient &Name:"), 0, 0);
    grid->addWidget(patient, 0, 1, 1, 3);
    QLineEdit *address = box(); // beside an empty mark, then a caption
    grid->addWidget(caption("Address"), 1, 0);
    grid->addWidget(caption(""), 1, 1);
    grid->addWidget(address, 1, 2);
    QLineEdit *code = box();
    QLineEdit *name = box(); // after the code on the caption's row: named by it too
    grid->addWidget(caption("Party Code"), 2, 0);
    grid->addWidget(code, 2, 1);
    grid->addWidget(name, 2, 2);
    QLineEdit *room = box(); // a label names it by its Alt letter, from elsewhere in the window
    QLabel *roomCaption = caption("&Room No");
    roomCaption->setBuddy(room);
    grid->addWidget(roomCaption, 3, 3);
    grid->addWidget(room, 4, 1);
    QLineEdit *mobile = box(); // beside a caption that is another box's buddy
    QLineEdit *other = box();
    QLabel *otherCaption = caption("Age");
    otherCaption->setBuddy(other);
    grid->addWidget(otherCaption, 5, 0);
    grid->addWidget(mobile, 5, 1);
    grid->addWidget(other, 6, 1);
    QLineEdit *reason = box();
    rows->addRow(QStringLiteral("Reason"), reason);
    QLineEdit *narration = box(); // a caption above it
    top->addWidget(caption("Narration"));
    top->addWidget(narration);
    QLineEdit *below = box(); // under a box in a column: not named by the caption above that box
    top->addWidget(below);
    auto *combo = new QComboBox(&form);
    combo->setEditable(true);
    auto *comboRow = new QHBoxLayout;
    comboRow->addWidget(caption("Patient Type"));
    comboRow->addWidget(combo);
    top->addLayout(comboRow);
    QLineEdit *given = box(); // the form's own caption comes first
    top->addWidget(caption("Beside"));
    top->addWidget(given);

    const struct {
        QWidget *box;
        const char *column;
        const char *named;
    } cases[] = {
        {patient, "partyname", "the field \"Patient Name\" holds at most 50"},
        {address, "pataddress1", "the field \"Address\" holds at most"},
        {name, "partyname", "the field \"Party Code\" holds at most 50"},
        {room, "roomno", "the field \"Room No\" holds at most"},
        {mobile, "mobile", "the field mobile of bill holds at most"},
        {reason, "Reason", "the field \"Reason\" holds at most"},
        {narration, "pataddress2", "the field \"Narration\" holds at most"},
        {below, "roomno", "the field roomno of bill holds at most"},
        {combo, "patType", "the field \"Patient Type\" holds at most"},
        {given, "name", "the field \"Ledger\" holds at most"},
    };
    for (const auto &c : cases)
        fitToColumn(c.box, QStringLiteral("bill"), QString::fromLatin1(c.column),
                    c.box == given ? QStringLiteral("Ledger") : QString());
    showActive(&form);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        QLineEdit *edit = c.box == combo ? combo->lineEdit() : static_cast<QLineEdit *>(c.box);
        edit->setText(QString(4001, QLatin1Char('x')));
        const OverlongBox found = findOverlongBox(&form);
        EXPECT_EQ(found.box, c.box);
        EXPECT_TRUE(found.why.contains(QString::fromLatin1(c.named))) << found.why.toStdString();
        EXPECT_EQ(overlongWhy(c.box), found.why);
        edit->clear();
    }
}

// A number box tied to a number column shows what is typed and holds no more than the column holds
// (numeric(20,3) less than 10^17 and fifteen significant digits, which a number keeps as shown; an integer
// column the server's range): past it the text is refused as the keyboard leaves; a number the program sets
// past it is kept, and the save finds that one, naming the field by its caption.
TEST_F(ColumnBox, ANumberBoxHoldsNoMoreThanItsColumnHolds)
{
    const struct {
        const char *column;
        const char *keys;
        bool held;
    } cases[] = {
        {"rpack", "99999999999999999999", false}, {"rpack", "-12345678901234.56", false},
        {"rpack", "-1234567890123.56", true},     {"rpack", "0.0000000000000012", false},
        {"packing", "3000000000", false},         {"packing", "2147483647", true},
        {"packing", "21474836489", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        NumberBox box;
        box.setDecimalPlaces(QLatin1String(c.column) == QLatin1String("rpack") ? 2 : 0);
        box.setAllowNegative(true);
        EXPECT_EQ(fitToColumn(&box, QStringLiteral("item"), QLatin1String(c.column)), 0);
        showActive(&box);
        typeKeys(&box, QString::fromLatin1(c.keys));
        EXPECT_EQ(box.text().toStdString(), c.keys);
        EXPECT_EQ(box.number().has_value(), c.held);
        EXPECT_EQ(findOverlongBox(&box).box, nullptr);
    }

    // Set by the program past the column: kept as it is, refused by the save in words naming the caption.
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *rpack = new NumberBox(&form);
    rpack->setDecimalPlaces(2);
    layout->addWidget(rpack);
    fitToColumn(rpack, QStringLiteral("item"), QStringLiteral("rpack"), QStringLiteral("Sale Rate/ Pack"));
    showActive(&form);
    rpack->setValue(1e20);
    EXPECT_EQ(rpack->value(), 1e20);
    const OverlongBox big = findOverlongBox(&form);
    EXPECT_EQ(big.box, rpack);
    EXPECT_EQ(
        big.why.toStdString(),
        "The number 100000000000000000000 does not fit the field \"Sale Rate/ Pack\": it is not a number of "
        "at most 17 digits before the point. Nothing was cut or rounded and this was not saved: please "
        "correct the number.");
    EXPECT_EQ(overlongWhy(rpack), big.why);
}

} // namespace drav::test
