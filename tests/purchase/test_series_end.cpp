// Number series at their end, through the windows that propose their numbers.
#include "PurchaseFixture.h"

#include "UiTest.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/vouchers/DrCrNote.h"
#include "core/numbering/TxCode.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "purchase/forms/ChallanForm.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "support/Rows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

using namespace drav;
using namespace drav::test;

namespace {

// Fills a number series by saving its first and last number, opens the window that would propose
// the next one, and expects the series' message and an empty number box. A table pairs the saved
// numbers with the message and with a function that drives the window and hands back its box text.
// One loop clears the books, saves the numbers, queues the message and then runs that function,
// because the message appears while the window is proposing.
class SeriesEndTest : public PurchaseTest {
protected:
    // A window on screen, as its menu opens it.
    template <typename Form> std::unique_ptr<Form> shown(std::unique_ptr<Form> form)
    {
        // The caller's unique_ptr owns the window. If closing it also deleted it, the pointer
        // would delete it a second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(form.get());
        return form;
    }
};

// A series whose last number is saved gives no new one: the window says so when it would propose one, and
// never proposes the series' first number, which a saved document holds (Enter on it would show that one).
TEST_P(SeriesEndTest, ASeriesAtItsEndIsRefusedWithItsMessageNeverWrapped)
{
    plainColumns();
    rows::ledger(QStringLiteral("RENT"), QStringLiteral("GEN")).insert(conn());
    rows::ledger(QStringLiteral("SALES"), QStringLiteral("GEN")).insert(conn());
    // Returns a function for the table. `ftype` is captured by value because the returned function
    // runs long after this call has ended.
    const auto purchase = [this](const char *ftype) {
        return [this, ftype](QString &box) {
            auto f = std::make_unique<PurchaseBillForm>();
            f->setRequest({{"ftype", QString::fromLatin1(ftype)}, {"chkrec", true}});
            EXPECT_TRUE(f->load());
            f = shown(std::move(f));
            QTest::keyClick(f.get(), Qt::Key_A, Qt::AltModifier);
            waitForButtonClicks();
            // Read before Enter is keyed, so the box shows what the window proposed and not what
            // Enter made of it.
            box = f->billNoBox()->text();
            typeKeys(nullptr, "\r");
            EXPECT_TRUE(f->isAddMode()) << "no saved bill is shown";
        };
    };
    const auto note = [this](TxCode tc) {
        return [this, tc](QString &box) {
            auto f = shown(std::make_unique<DrCrNoteForm>(tc));
            settle();
            box = f->numberBox()->text();
        };
    };
    const struct {
        const char *what;
        QStringList saved; // "number tc", the first and the last of the series
        // The wording differs by window: challan and adjustment name the prefix (CH, SZ), the
        // notes name the whole last number (CN9999, DN9999).
        const char *message;
        std::function<void(QString &)> propose; // what the window's number box shows
    } cases[] = {
        {"purchase",
         {"PU00001 PU", "PU99999 PU"},
         "Sorry No unique Billno can be generated. Plase set the series",
         purchase("PURC")},
        {"purchase return",
         {"PR00001 PR", "PR99999 PR"},
         "Sorry No unique Billno can be generated. Plase set the series",
         purchase("PURCRETU")},
        {"challan",
         {"CH0001 PC", "CH9999 PC"},
         "No new number can be generated in series CH",
         [this](QString &box) {
             auto f = shown(std::make_unique<ChallanForm>(conn()));
             f->add();
             box = f->numberBox()->text();
         }},
        {"stock adjustment",
         {"SZ0001 SZ", "SZ9999 SZ"},
         "No new number can be generated in series SZ",
         [this](QString &box) {
             auto f = shown(std::make_unique<StockAdjustmentForm>(conn()));
             f->add();
             box = f->numberBox()->text();
         }},
        {"credit note",
         {"CN0001 CN", "CN9999 CN"},
         "No new number can be generated in series CN9999",
         note(TxCode::CreditNote)},
        {"debit note",
         {"DN0001 DN", "DN9999 DN"},
         "No new number can be generated in series DN9999",
         note(TxCode::DebitNote)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that documents of the case before cannot count towards this
        // one's series.
        conn().execute(QStringLiteral("DELETE FROM bill"));
        conn().execute(QStringLiteral("DELETE FROM accounts"));
        for (const QString &row : c.saved) {
            // "CN9999 CN" gives parts[0] = "CN9999", the number, and parts[1] = "CN", the code.
            const QStringList parts = row.split(u' ');
            if (parts[1] == QLatin1String("CN") || parts[1] == QLatin1String("DN")) {
                // Notes are saved through saveNote, with the two ledgers inserted at the top of
                // the test; the other kinds need just a row in the bill table.
                NoteDraft d;
                d.tc = parts[1] == QLatin1String("CN") ? TxCode::CreditNote : TxCode::DebitNote;
                d.number = parts[0];
                d.numberTyped = true;
                d.date = QDate(2026, 2, 3);
                d.party = QStringLiteral("RENT");
                d.noteAccount = QStringLiteral("SALES");
                d.amount = 10;
                // A failed save ends the test, since a series without its last number would still
                // have numbers to give.
                ASSERT_TRUE(saveNote(d, &conn()).outcome.done);
            } else
                rows::bill(parts[0], parts[1]).acode("V1").insert(conn());
        }
        prompt.expectMessage(QString::fromLatin1(c.message));
        QString box;
        // The window lives inside this call and is gone when it returns, so its text is handed out
        // through `box`.
        c.propose(box);
        EXPECT_TRUE(prompt.allAnswered());
        // An empty box rules out a wrapped number such as PU00001 as well as one past the end.
        EXPECT_TRUE(box.isEmpty()) << box.toStdString();
    }
}

} // namespace

DRAV_DB_TEST_KINDS(SeriesEndTest);
