// A save command is one thing in every document window, whichever key or button gives it: over a value still
// being typed in a box or a cell it first finishes that box as Enter would, then saves what the screen shows
// or refuses in words. The next document typed on behind the command, at a scanner's and a quick clerk's
// pace, is a document of its own.
#include "QuestionTableFixture.h"

#include "masters/stock/OpeningBalance.h"
#include "support/Rows.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMdiArea>
#include <functional>
#include <vector>

using namespace drav;
using namespace drav::test;

namespace {

// A save key: Alt with a button's letter, or a function key alone.
struct SaveKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool prints = false; // Save & Print: what the print asks follows the save
};

void pressSaveKey(const SaveKey &k)
{
    const QString text = k.modifiers == Qt::AltModifier ? QString(QChar(k.key)).toLower() : QString();
    typeAheadChord(QApplication::focusWidget(), k.key, k.modifiers, text);
}

const SaveKey kAltO{"Alt+O", Qt::Key_O, Qt::AltModifier};
const SaveKey kAltP{"Alt+P (Save & Print)", Qt::Key_P, Qt::AltModifier, true};
const SaveKey kF4{"F4 (Save & Print)", Qt::Key_F4, Qt::NoModifier, true};
const SaveKey kF11{"F11", Qt::Key_F11, Qt::NoModifier};
// The sale's F11 is its Save & Print.
const SaveKey kSaleF11{"F11 (Save & Print)", Qt::Key_F11, Qt::NoModifier, true};

} // namespace

// The purchase and its return, and the cash sale, credit sale and sale return, keyed up to a quantity that is
// still in its cell's editor (no Enter after it): each save key saves the line with that quantity, asking
// nothing about a zero quantity; the next document, typed on behind the key, is saved by the same key with
// its own quantity.
TEST_P(QuestionTableTest, ASaveKeyOverAQuantityStillInItsCellSavesItAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    cashSaleDefaults();
    saveOpeningBalances({{.icode = QStringLiteral("P1"), .qty = 1000}}, conn());
    const QString twoYearsOn =
        QLocale::c().toString(QDate::currentDate().addYears(2), QStringLiteral("MM/yy"));

    QWidget *form = nullptr;
    const auto addPressed = [&](const char *menu) {
        EXPECT_TRUE(window().runCommand(QString::fromLatin1(menu))) << menu;
        settle();
        form = QApplication::focusWidget() ? formOf(QApplication::focusWidget()) : nullptr;
        ASSERT_NE(form, nullptr);
        pressButton(form, "CMDADD");
    };
    // The purchase's head as proposed, the vendor and its bill number, then a line of A1 in a new batch.
    const auto purchase = [&](const QString &invoice, const QString &batch, const QString &qty) {
        return QStringLiteral("\r\rCREDILED\r\r") + invoice + QStringLiteral("\r\rA1\r") + batch +
               QStringLiteral("\r") + twoYearsOn + QStringLiteral("\r\r\r") + qty;
    };
    // The purchase's print finds no layout set up and is not set up now; the sale's printer dialog is left.
    const auto noBillLayout = [&] {
        prompt.expectMessage(
            QStringLiteral("Sorry Settings for Bill not done.Please first Set the bill. Goto "
                           "Utilities->Bill Setup->Dos BillSetup. Do you want to set now"),
            Answer::No);
    };
    const auto noPrinter = [&] {
        prompt.expectModal(QStringLiteral("fileName"), [](QObject *) { return 0; });
    };
    struct Row {
        const char *what;
        const char *menu;
        const char *tc;
        std::vector<SaveKey> keys;
        // The document (the n-th keyed) up to its quantity, the first or the next quantity still in the
        // editor.
        std::function<QString(int n, bool first)> document;
        QString firstQty, nextQty;
        // What the print after the save asks, answered so that nothing is printed.
        std::function<void()> printing;
        std::function<void()> asked = {};
    };
    // A sale window's head boxes, the Enters over the rest of its head, then a line of P1.
    const auto saleRow = [&](const char *what, const char *menu, const char *tc, const QString &head,
                             int enters, std::function<void()> printing) {
        return Row{what,
                   menu,
                   tc,
                   {kAltO, kAltP, kSaleF11},
                   [=](int, bool first) {
                       return head + QString(enters, QLatin1Char('\r')) + QStringLiteral("P1\r") +
                              (first ? QStringLiteral("2") : QStringLiteral("3"));
                   },
                   QStringLiteral("2"),
                   QStringLiteral("3"),
                   std::move(printing)};
    };
    const Row rows[] = {
        {"purchase",
         "mnupurchase",
         "PU",
         {kF11, kF4, kAltO},
         [&](int n, bool first) {
             return purchase(QStringLiteral("INV%1").arg(n), QStringLiteral("NB%1").arg(n),
                             first ? QStringLiteral("12") : QStringLiteral("7"));
         },
         QStringLiteral("12"),
         QStringLiteral("7"),
         noBillLayout},
        {"purchase return",
         "mnupurchasereturn",
         "PR",
         {kF11, kF4, kAltO},
         [&](int n, bool first) {
             return QStringLiteral("\r\rCREDILED\r\rRET%1\r\rA1\r\r\r\r\r").arg(n) +
                    (first ? QStringLiteral("1") : QStringLiteral("2"));
         },
         QStringLiteral("1"),
         QStringLiteral("2"),
         noBillLayout,
         [&] { expectBatchB1Chosen(); }},
        saleRow("cash sale", "mnusale", "SA", QStringLiteral("Walk In"), 10, noPrinter),
        saleRow("credit sale", "mnucrdsal", "SA", QStringLiteral("Ravi\rCREDILED\rSALE"), 8, noPrinter),
        saleRow("sale return", "mnuSaleReturn", "SR", QStringLiteral("Ravi\rCASH\rSALE"), 9, noBillLayout),
    };
    // The quantities of the kind's lines, bill by bill in the order saved.
    const auto savedQuantities = [&](const char *tc) {
        QStringList out;
        SqlResult q = conn().run(QStringLiteral("select t.billno, sum(t.qty) from billtr t join bill b on "
                                                "b.billno = t.billno and b.tc = t.tc where t.tc = ? group by "
                                                "t.billno order by t.billno"),
                                 {QString::fromLatin1(tc)});
        while (q.next())
            out << QString::number(q.value(1).toDouble(), 'f', 0);
        return out;
    };
    int n = 0;
    for (const auto &row : rows)
        for (const SaveKey &key : row.keys)
            for (const int pace : {0, 20}) {
                SCOPED_TRACE(std::string(row.what) + ", " + key.name + ", the next document typed on at " +
                             std::to_string(pace) + " ms");
                const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
                const QStringList saved = savedQuantities(row.tc);
                ASSERT_NO_FATAL_FAILURE(addPressed(row.menu));
                if (row.asked) row.asked();
                typeKeys(nullptr, row.document(++n, true));
                EXPECT_TRUE(prompt.allAnswered()) << "keyed as scripted";
                if (key.prints) row.printing();
                if (row.asked) row.asked();
                // The save key, the next document's Add and keys typed on behind it.
                pressSaveKey(key);
                typeAheadAtPace(QApplication::focusWidget(), QStringLiteral("\r") + row.document(++n, false),
                                pace);
                settle();
                waitForButtonClicks();
                QStringList expected = saved;
                expected << row.firstQty;
                EXPECT_EQ(savedQuantities(row.tc), expected)
                    << "saved with the quantity typed, nothing asked";
                if (key.prints) row.printing();
                pressSaveKey(key);
                settle();
                waitForButtonClicks();
                EXPECT_TRUE(prompt.allAnswered());
                expected << row.nextQty;
                EXPECT_EQ(savedQuantities(row.tc), expected) << "the next document saved as typed";
                closeNewWindows(before);
                settle();
            }
}
