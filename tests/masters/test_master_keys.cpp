#include "MastersFixture.h"
#include "core/util/SettingsCache.h"
#include "masters/forms/MasterGridView.h"
#include "masters/forms/MasterReportDesigner.h"
#include "masters/master/MasterOpeners.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>

using namespace drav;

class MasterKeys : public MastersTest {
protected:
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        test::settle();
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    bool focusInForm() const { return focused() && m_form && m_form->isAncestorOf(focused()); }
};

// The form's widgets a person reads or types in: captioned labels, entry controls and the visible buttons.
static QList<QWidget *> seenWidgets(MasterForm &form)
{
    QList<QWidget *> out;
    for (const QString &column : form.fieldColumns()) {
        auto *label = qobject_cast<QLabel *>(form.label(column));
        if (label && !label->text().trimmed().isEmpty()) out << label;
        out << form.control(column);
    }
    return out;
}

// The frame's work area at 1024x768, less the menu bar and a child window's own frame.
constexpr int kFormWidth = 1000, kFormHeight = 660;

TEST_P(MasterKeys, EveryMasterFitsTheScreenWithNothingOverAnother)
{
    // Every optional field of the ledger master on, "Tin No." and "LST No." on one row among them.
    for (const char *code : {"sylmcst", "sylmexcise", "sylmadjst", "sylmaskconb", "sylmcrvch", "sylmtrans",
                             "sydruglic", "SYUTTPNO"})
        app().tun.put(Syprop{QString::fromLatin1(code), {}, QStringLiteral("Y")});
    const std::vector<std::pair<const char *, std::function<MasterDef()>>> masters = {
        {"ledger", [] { return clientMasterDef(); }},
        {"generic", [] { return genericMasterDef(); }},
        {"item group", [] { return itemGroupMasterDef(); }},
        {"consultant", [] { return consultantMasterDef(); }},
        {"sale tax", [] { return saleTaxMasterDef(); }},
        {"tax form", [] { return taxFormMasterDef(); }},
        {"make", [] { return makeMasterDef(); }},
        {"panel", [] { return panelMasterDef(); }},
    };
    for (const auto &[name, def] : masters) {
        SCOPED_TRACE(name);
        MasterForm *form = open(def());
        ASSERT_TRUE(form);
        EXPECT_LE(form->width(), kFormWidth);
        EXPECT_LE(form->height(), kFormHeight);
        for (const char *b : {"New", "Exit", "OK", "Cancel"})
            EXPECT_TRUE(form->rect().contains(
                form->button(QString::fromLatin1(b))
                    ->geometry()
                    .translated(form->button(QString::fromLatin1(b))->parentWidget()->pos())))
                << b;
        const QList<QWidget *> seen = seenWidgets(*form);
        const QRect status = form->findChild<QLabel *>(QStringLiteral("STATUSLBL"))->geometry();
        for (int i = 0; i < seen.size(); ++i) {
            EXPECT_FALSE(seen[i]->geometry().intersects(status)) << seen[i]->objectName().toStdString();
            EXPECT_TRUE(form->rect().contains(seen[i]->geometry())) << seen[i]->objectName().toStdString();
            for (int j = i + 1; j < seen.size(); ++j)
                EXPECT_FALSE(seen[i]->geometry().intersects(seen[j]->geometry())) << qPrintable(
                    seen[i]->objectName() + QLatin1Char('/') + seen[i]->property("text").toString() +
                    QStringLiteral(" over ") + seen[j]->objectName() + QLatin1Char('/') +
                    seen[j]->property("text").toString());
        }
        delete m_form.data();
    }
}

// In a new shop the item master's Grp, Generic and Manufacturer meet tables with no row: a code typed there
// is told "Value not found", as a list with rows tells it, and stays in its box, selected, with the keyboard,
// so the clerk types the right one over it; nothing is rubbed out without a word.
TEST_P(MasterKeys, ACodeTypedOverAnEmptyTableIsToldAndKept)
{
    for (const char *table : {"igroup", "GenericMast", "DravMakeMaster"})
        ASSERT_EQ(scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0) << table;
    ASSERT_TRUE(open(itemMastScreenDef()));
    click("New");
    type("CODE", "I9");
    for (const char *column : {"grp", "Gencode", "itemMake"}) {
        SCOPED_TRACE(column);
        QWidget *box = m_form->control(QString::fromLatin1(column));
        ASSERT_TRUE(box);
        // Reached as the clerk reaches it: Tab from box to box.
        for (int i = 0; i < 40 && focused() != box; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(focused(), box);
        prompt.expectMessage(QStringLiteral("Value not found"));
        test::typeKeys(box, QStringLiteral("ZZ9\t"));
        EXPECT_TRUE(prompt.allAnswered());
        auto *line = qobject_cast<QLineEdit *>(box);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), QStringLiteral("ZZ9"));
        EXPECT_EQ(focused(), box) << "the keyboard stays for the clerk to mend it";
        EXPECT_EQ(line->selectedText(), QStringLiteral("ZZ9")) << "what is typed next replaces it";
        // Emptied, the box lets the clerk on.
        test::typeKeys(box, QStringLiteral("\b\t"));
        EXPECT_NE(focused(), box);
    }
}

// After OK, and after Cancel, the keyboard is back on Add or the list: Esc then closes the master.
TEST_P(MasterKeys, BackToBrowsingTheKeyboardIsOnAddOrTheList)
{
    ASSERT_TRUE(open(genericMasterDef()));
    EXPECT_TRUE(focusInForm());
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "OK" : "Cancel");
        click("New");
        type("CODE", save ? "G1" : "G2");
        type("NAME", "Generic");
        m_form->button(save ? QStringLiteral("OK") : QStringLiteral("Cancel"))->setFocus();
        if (!save) prompt.expectMessage("Do you want to save data ", Answer::No);
        press(Qt::Key_Return);
        EXPECT_FALSE(m_form->inEntry());
        ASSERT_TRUE(focusInForm());
        EXPECT_TRUE(focused() == m_form->button(QStringLiteral("New")) || focused() == m_form->listGrid())
            << focused()->objectName().toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from GenericMast"), 1);
    press(Qt::Key_Escape);
    EXPECT_FALSE(m_form);
}

// F3 in a field whose check is a pick list opens the list whatever the field holds, blank or a code the list
// has: the code chosen goes into the field and the keyboard on to the next field; Esc keeps the field as it
// was, with the keyboard. The code field, whose check has no list, is left as it is.
TEST_P(MasterKeys, F3InAFieldOpensItsPickList)
{
    ASSERT_TRUE(open(clientMasterDef()));
    click("New");
    type("CODE", "LG");
    QWidget *grp = m_form->control(QStringLiteral("grp"));
    grp->setFocus();
    test::settle();
    QString chosen;
    prompt.expectModal(QStringLiteral("lISTfORM"), [&chosen](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        test::typeKeys(list->grid(), QStringLiteral("s"));
        chosen = list->grid()->textMatrix(list->grid()->row(), 0).trimmed();
        test::typeKeys(list->grid(), QStringLiteral("\r"));
        return list->result();
    });
    press(Qt::Key_F3);
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(text(QStringLiteral("grp")), chosen);
    EXPECT_TRUE(focusInForm());
    EXPECT_NE(focused(), grp);

    grp->setFocus();
    test::settle();
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        QTest::keyClick(list->findText(), Qt::Key_Escape);
        return list->result();
    });
    press(Qt::Key_F3);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(text(QStringLiteral("grp")), chosen);
    EXPECT_EQ(focused(), grp);

    QWidget *code = m_form->control(QStringLiteral("CODE"));
    code->setFocus();
    test::settle();
    press(Qt::Key_F3);
    EXPECT_EQ(text(QStringLiteral("CODE")), QStringLiteral("LG"));
    EXPECT_EQ(focused(), code);
    EXPECT_TRUE(prompt.allAnswered());
}

// Esc in an entry: Cancel goes back to the field with the typing kept; No leaves without saving.
TEST_P(MasterKeys, EscInAnEntryOffersAWayBack)
{
    ASSERT_TRUE(open(genericMasterDef()));
    click("New");
    type("CODE", "G7");
    m_form->control(QStringLiteral("NAME"))->setFocus();
    QTest::keyClicks(m_form->control(QStringLiteral("NAME")), QStringLiteral("Para"));
    prompt.expectMessage("Do you want to save data ", Answer::Cancel);
    press(Qt::Key_Escape);
    ASSERT_TRUE(m_form);
    EXPECT_TRUE(m_form->inEntry());
    EXPECT_EQ(focused(), m_form->control(QStringLiteral("NAME")));
    EXPECT_EQ(text("NAME"), QStringLiteral("Para"));
    prompt.expectMessage("Do you want to save data ", Answer::No);
    press(Qt::Key_Escape);
    EXPECT_FALSE(m_form);
    EXPECT_EQ(scalar("select count(*) from GenericMast"), 0);
}

// The side list shows the record on screen as Next and Back move.
TEST_P(MasterKeys, TheSideListFollowsNextAndBack)
{
    for (const char *code : {"A1", "A2", "A3"})
        conn().execute(QStringLiteral("insert into GenericMast (code, name) values (?, ?)"),
                       {QString::fromLatin1(code), QString::fromLatin1(code)});
    ASSERT_TRUE(open(genericMasterDef()));
    for (const char *button : {"Next", "Next", "Back"}) {
        SCOPED_TRACE(button);
        click(button);
        const int row = m_form->listGrid()->row();
        EXPECT_EQ(m_form->listGrid()->textMatrix(row, 0).trimmed(), text("CODE"));
    }
}

class GridViewKeys : public MastersTest {};

// Typing over a cell replaces its value, first key included; Esc asks before the typing is lost.
TEST_P(GridViewKeys, TypingReplacesTheCellAndEscAsks)
{
    test::rows::client("AP").name("Apollo Distributors").grp("DEBTOR").insert(conn());
    MasterGridView view(clientMasterDef(), conn(), nullptr, QStringLiteral("NAME"));
    test::showActive(&view);
    Grid *grid = view.grid();
    int row = -1;
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, 0).trimmed() == QLatin1String("AP")) row = r;
    ASSERT_GT(row, 0);
    grid->setCurrent(row, view.columnOf(QStringLiteral("NAME")));
    grid->setFocus();
    test::settle();
    test::typeKeys(grid, QStringLiteral(" "));
    test::typeKeys(nullptr, QStringLiteral("Pvt Ltd\r"));
    EXPECT_EQ(grid->textMatrix(row, view.columnOf(QStringLiteral("NAME"))), QStringLiteral(" Pvt Ltd"));
    grid->setFocus();
    test::settle();
    prompt.expectMessage("Do you want to save data ", Answer::Cancel);
    QTest::keyClick(grid, Qt::Key_Escape);
    test::settle();
    EXPECT_TRUE(view.isVisible());
    prompt.expectMessage("Do you want to save data ", Answer::Yes);
    QTest::keyClick(grid, Qt::Key_Escape);
    test::settle();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(scalar("select count(*) from client where code = 'AP' and trim(name) = 'Pvt Ltd'"), 1);
}

// Alt+D asks before a master's row goes, and a stray Enter or Esc on the question keeps it: No is the
// default. Only Yes deletes.
TEST_P(MasterKeys, AltDThenEnterOrEscKeepsTheRecord)
{
    conn().execute(
        QStringLiteral("insert into GenericMast (code, name, Ish1) values ('PCM', 'Paracetamol', 0)"));
    conn().execute(QStringLiteral("insert into igroup (code, name) values ('TABS', 'Tablets')"));
    // Named to come first, where the ledger master opens.
    conn().execute(
        QStringLiteral("insert into client (code, name, grp) values ('L0', '0 Ledger', 'DEBTOR')"));
    const struct {
        const char *name;
        std::function<MasterDef()> def;
        const char *table;
        const char *code;
        const char *question;
    } cases[] = {
        {"generic", [] { return genericMasterDef(); }, "GenericMast", "PCM",
         "Are you sure you want to delete this record?"},
        {"item group", [] { return itemGroupMasterDef(); }, "igroup", "TABS",
         "Are you sure you want to delete TABS"},
        {"ledger", [] { return clientMasterDef(); }, "client", "L0", "Are you sure you want to delete L0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString count = QStringLiteral("select count(*) from %1 where code = '%2'")
                                  .arg(QLatin1String(c.table), QLatin1String(c.code));
        ASSERT_TRUE(open(c.def()));
        const int before = int(prompt.messages().size());
        prompt.expectEnter(QString::fromLatin1(c.question));
        press(Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(scalar(count), 1);
        prompt.expectEsc(QString::fromLatin1(c.question));
        press(Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(scalar(count), 1);
        EXPECT_TRUE(prompt.allAnswered());
        ASSERT_EQ(prompt.messages().size(), before + 2);
        for (int i = before; i < before + 2; ++i)
            EXPECT_EQ(prompt.messages().at(i).defaultAnswer, Answer::No);
        delete m_form.data();
    }
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete this record?"), Answer::Yes);
    ASSERT_TRUE(open(genericMasterDef()));
    press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(scalar("select count(*) from GenericMast"), 0);
}

DRAV_DB_TEST_KINDS(MasterKeys);
DRAV_DB_TEST_KINDS(GridViewKeys);

// A master's report designer worked from the keyboard: Alt+P opens it with the keyboard, Enter and Space
// choose the field under the cursor, F4, F5 and F6 lay their frames over the lists without growing the window
// (its print commands stay where they were), Esc leaves it, and Alt+X (its Exit) too; each time the master
// takes the keyboard back, as no window manager does for it.
TEST_P(MasterKeys, TheReportDesignerIsWorkedByKeysAndHandsTheKeyboardBack)
{
    const std::vector<std::pair<const char *, std::function<MasterDef()>>> masters = {
        {"sale tax", [] { return saleTaxMasterDef(); }}, {"item group", [] { return itemGroupMasterDef(); }}};
    for (const auto &[name, def] : masters) {
        SCOPED_TRACE(name);
        MasterForm *form = open(def());
        ASSERT_TRUE(form);
        for (const Qt::Key leave : {Qt::Key_Escape, Qt::Key_X}) {
            ASSERT_TRUE(focusInForm());
            press(Qt::Key_P, Qt::AltModifier);
            QPointer<MasterReportDesigner> d = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<MasterReportDesigner *>(w); found && found->isVisible())
                    d = found;
            ASSERT_TRUE(d);
            ASSERT_EQ(QApplication::activeWindow(), d.data());
            if (leave == Qt::Key_Escape) {
                d->fgmain->setFocus();
                d->fgmain->setCurrent(1, 1);
                press(Qt::Key_Return);
                d->fgmain->setCurrent(2, 1);
                press(Qt::Key_Space);
                EXPECT_EQ(d->selectedFields(),
                          (QStringList{d->fgmain->textMatrix(1, 0), d->fgmain->textMatrix(2, 0)}));
                const QRect window = d->geometry();
                const QRect print = d->printFrame()->geometry();
                for (const Qt::Key key : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F6})
                    press(key);
                for (QGroupBox *f : {d->orderFrame, d->groupFrame, d->rangeFrame}) {
                    EXPECT_TRUE(f->isVisible()) << f->title().toStdString();
                    EXPECT_TRUE(d->rect().contains(f->geometry())) << f->title().toStdString();
                }
                EXPECT_EQ(d->geometry(), window);
                EXPECT_EQ(d->printFrame()->geometry(), print);
                d->fgmain->setFocus();
                press(Qt::Key_Escape);
            } else {
                press(Qt::Key_X, Qt::AltModifier);
            }
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            test::settle();
            EXPECT_TRUE(!d || !d->isVisible());
            EXPECT_EQ(QApplication::activeWindow(), form->window());
            EXPECT_TRUE(focusInForm());
        }
        delete form; // the next master is a window of its own
    }
}
