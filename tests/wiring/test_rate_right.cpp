// "Disable Rate Change" on every sale grid of the real program, opened by its menu: the cells that set a
// line's price (the rate, and the MRP per pack and packing it is derived from) open on a line that holds a
// price only for a user who may change rates (a manager always may), on a rate of 0 for anyone; the line's
// Tax % opens only for a user who may change rates, whatever the rate; and a price or tax moved by any of
// them by a user whose right was taken away before OK is refused in words at the save, nothing saved.
#include "QuestionTableFixture.h"

#include "billing/forms/IpdBillForm.h"
#include "billing/forms/RunningBillForm.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/grid/BillGridEngine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "core/startup/Users.h"
#include "masters/stock/OpeningBalance.h"
#include "shell/forms/UsersForm.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <type_traits>
#include <utility>

using namespace drav;
using namespace drav::test;

namespace {

// The clerk as the users form saves them, "Disable Rate Change" ticked or not.
void saveClerk(Connection &c, bool noRateChange)
{
    UserRecord clerk;
    clerk.userName = QStringLiteral("CLERK");
    clerk.password = clerk.retyped = QStringLiteral("clerk123");
    clerk.noRateChange = noRateChange;
    saveUser(c, clerk, !userExists(c, clerk.userName));
}

// The grid's cell clicked, as the clerk reaches a rate the cursor passed over (scrolled to first, as the
// clerk scrolls to a column past the window's edge).
void clickCell(Grid *grid, int row, int col)
{
    grid->scrollTo(grid->model()->index(row - 1, col));
    const QRect at = grid->visualRect(grid->model()->index(row - 1, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
}

} // namespace

TEST_P(QuestionTableTest, TheRateRightHoldsOnEverySaleGrid)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    cashSaleDefaults();
    rows::item(QStringLiteral("Z0"))
        .name(QStringLiteral("Zinc"))
        .grp(QStringLiteral("G"))
        .rate(0)
        .insert(conn());
    // Sold by the unit at 10.00 out of a pack of 10 at 100.00: a packing of 20 derives 5.00.
    rows::item(QStringLiteral("K1"))
        .name(QStringLiteral("Kit"))
        .grp(QStringLiteral("G"))
        .rate(10)
        .set(QStringLiteral("rpack"), 100)
        .set(QStringLiteral("packing"), 10)
        .insert(conn());
    // Taxed at 5 % by the item master, which the lines take from it, with a Tax % column on the sale.
    rows::item(QStringLiteral("T1"))
        .name(QStringLiteral("Tonic"))
        .grp(QStringLiteral("G"))
        .rate(10)
        .set(QStringLiteral("taxp"), 5)
        .insert(conn());
    // The tax posted to the category's ledger, the category every new bill takes.
    RowBuilder(QStringLiteral("stax"))
        .set(QStringLiteral("code"), QStringLiteral("VAT5"))
        .name(QStringLiteral("VAT Local"))
        .set(QStringLiteral("tax"), 5)
        .set(QStringLiteral("SLCODE"), QStringLiteral("LST"))
        .insert(conn());
    // Set by the manager on this PC, through the settings' own save.
    saveTunEdits({{QStringLiteral("syistaxmast"), QStringLiteral("Y")},
                  {QStringLiteral("sysrShowtax"), QStringLiteral("Y")},
                  {QStringLiteral("syisstaxcat"), QStringLiteral("VAT5")},
                  {QStringLiteral("sysrstaxcat"), QStringLiteral("VAT5")}},
                 &conn());
    saveTransRights(conn(), QStringLiteral("CLERK"), billRights());
    saveOpeningBalances({{.icode = QStringLiteral("P1"), .qty = 100},
                         {.icode = QStringLiteral("Z0"), .qty = 100},
                         {.icode = QStringLiteral("K1"), .qty = 100},
                         {.icode = QStringLiteral("T1"), .qty = 100}},
                        conn());
    const QString manager = app().userName;

    QWidget *form = nullptr;
    Grid *grid = nullptr;
    BillGridEngine *engine = nullptr;
    const auto opened = [&](auto *f) {
        ASSERT_NE(f, nullptr);
        form = f;
        grid = f->grid();
        engine = &f->engine();
    };
    // A running bill of its own for each case, so that no line of an earlier case is met again.
    int runningBills = 0;
    QString runningBill;
    bool hospitalLinked = false;
    const struct {
        const char *what;
        std::function<void()> prepare; // as the manager, before the case's user logs on
        std::function<void()> open;    // the window by its menu, a new line begun
        std::function<QString()> head; // typed before the line's item
        QString told;                  // what a save says
        bool asksMaster = true;        // a sale's typed price may go into the item; a return's does not
        bool packingPrices = true;     // a typed packing derives the line's rate from its MRP per pack
    } grids[] = {
        {"cash sale", [] {},
         [&] {
             auto *f = openByMenu<SaleBillForm>("mnusale");
             ASSERT_NO_FATAL_FAILURE(opened(f));
             pressKey(QApplication::focusWidget(), Qt::Key_F2);
         },
         [] { return QStringLiteral("Ravi") + QString(10, QLatin1Char('\r')); }, QString()},
        {"credit sale", [] {},
         [&] {
             auto *f = openByMenu<SaleBillForm>("mnucrdsal");
             ASSERT_NO_FATAL_FAILURE(opened(f));
             pressButton(f, "CMDADD");
         },
         [] { return QStringLiteral("Ravi\rCREDILED\rSALE") + QString(8, QLatin1Char('\r')); }, QString()},
        {"sale return", [] {},
         [&] {
             auto *f = openByMenu<SaleBillForm>("mnuSaleReturn");
             ASSERT_NO_FATAL_FAILURE(opened(f));
             pressButton(f, "CMDADD");
         },
         [] { return QStringLiteral("Ravi\rCASH\rSALE") + QString(9, QLatin1Char('\r')); }, QString(), false},
        {"counter sale",
         [&] {
             runningBill = QStringLiteral("CS%1").arg(90 + runningBills++, 5, 10, QLatin1Char('0'));
             SaleBillDraft running = runningBillOfA1(runningBill);
             running.taxCategory = QStringLiteral("VAT5"); // as the new bill took it
             ASSERT_TRUE(saveSaleBill(running).saved);
         },
         [&] { ASSERT_NO_FATAL_FAILURE(opened(openByMenu<RunningBillForm>("MnurunningBill"))); },
         [&] { return runningBill + QLatin1Char('\r'); }, QStringLiteral("Item Add in Running Bill")},
        // Last: the hospital's link changes what the sale windows do.
        {"indoor-patient issue",
         [&] {
             if (std::exchange(hospitalLinked, true)) return;
             linkHospitalForIndoorBills();
             indoorBillDefaults();
         },
         [&] {
             auto *f = openByMenu<IpdBillForm>("mnuIPD");
             ASSERT_NO_FATAL_FAILURE(opened(f));
             pressButton(f, "CMDADD");
         },
         [] { return QStringLiteral("P001\r"); }, QStringLiteral("BILL ADDED WITH TRANSACTION ID")},
        // Any item may come back here (not only what was issued), keyed as on the issue; its MRP per pack and
        // packing are kept as typed and price nothing.
        {"indoor-patient return",
         [&] { setSettingValue(QStringLiteral("sysronsamed"), QStringLiteral("N"), &conn()); },
         [&] {
             auto *f = openByMenu<IpdBillForm>("mnuSRFH");
             ASSERT_NO_FATAL_FAILURE(opened(f));
             pressButton(f, "CMDADD");
         },
         // The registration hands the keyboard to the line's Add, and Enter there to a new line.
         [] { return QStringLiteral("P001\r\r"); }, QString(), false, false},
    };
    const auto refusal = [](const char *item) {
        return QStringLiteral("Sorry you are not allowed to change the rate of %1 from 10.00 to 5.00")
            .arg(QLatin1String(item));
    };
    const QString taxRefusal =
        QStringLiteral("Sorry you are not allowed to change the Tax % of T1 from 5 to 12");
    const struct {
        const char *what;
        bool manager;
        bool ticked;      // "Disable Rate Change" when the line is keyed
        bool tickedAfter; // ticked by the manager once the cell is typed, before OK
        const char *item; // P1 at 10.00, Z0 at 0, K1 at 10.00 from 100.00 a pack of 10, T1 at 10.00 taxed 5 %
        const char *cell; // the cell typed
        QString typed;
        QString shown;                 // the typed cell afterwards
        QString rate;                  // the rate cell afterwards
        QString refused;               // empty: saved at that rate
        Answer master = Answer::No;    // to the question that carries the typed figure into the item
        bool itemMasterHidden = false; // the item master hidden from the clerk in the rights form
    } cases[] = {
        // clang-format off
        {"a clerk with the rate right, a priced rate", false, false, false, "P1", "rate", "5", "5.00", "5.00", {}},
        {"a clerk without it, a priced rate", false, true, false, "P1", "rate", "5", "10.00", "10.00", {}},
        {"a clerk without it, a rate of 0", false, true, false, "Z0", "rate", "5", "5.00", "5.00", {}},
        {"a manager whose box is ticked, a priced rate", true, true, false, "P1", "rate", "5", "5.00", "5.00", {}},
        {"a clerk whose rate right is taken away after typing the price", false, false, true, "P1", "rate", "5",
         "5.00", "5.00", refusal("P1")},
        {"a clerk with the rate right, the packing", false, false, false, "K1", "packing", "20", "20", "5.00", {}},
        {"a clerk without it, the packing", false, true, false, "K1", "packing", "20", "10", "10.00", {}},
        {"a manager whose box is ticked, the packing", true, true, false, "K1", "packing", "20", "20", "5.00", {}},
        {"a clerk whose rate right is taken away after typing the packing", false, false, true, "K1", "packing",
         "20", "20", "5.00", refusal("K1")},
        {"a clerk with the rate right, the MRP per pack", false, false, false, "K1", "rpack", "50", "50", "10.00",
         {}},
        {"a clerk without it, the MRP per pack", false, true, false, "K1", "rpack", "50", "100", "10.00", {}},
        // The MRP per pack alone leaves the price where it was: nothing to refuse.
        {"a clerk whose rate right is taken away after typing the MRP per pack", false, false, true, "K1", "rpack",
         "50", "50", "10.00", {}},
        // Yes to the question: the item takes what it names with the saved bill, and only then.
        {"a clerk with the rate right who carries the packing into the item", false, false, false, "K1", "packing",
         "20", "20", "5.00", {}, Answer::Yes},
        {"a clerk with the rate right who carries the MRP per pack into the item", false, false, false, "K1",
         "rpack", "50", "50", "10.00", {}, Answer::Yes},
        {"a clerk who carries the packing into the item and loses the rate right before OK", false, false, true,
         "K1", "packing", "20", "20", "5.00", refusal("K1"), Answer::Yes},
        // The Tax % changes what the patient pays on any line: closed without the right even at a rate of 0.
        {"a clerk with the rate right, the Tax %", false, false, false, "T1", "taxp", "12", "12", "10.00", {}},
        {"a clerk without it, the Tax %", false, true, false, "T1", "taxp", "12", "5", "10.00", {}},
        {"a clerk without it, the Tax % of a line at a rate of 0", false, true, false, "Z0", "taxp", "12", "0",
         "0.00", {}},
        {"a manager whose box is ticked, the Tax %", true, true, false, "T1", "taxp", "12", "12", "10.00", {}},
        {"a clerk whose rate right is taken away after typing the Tax %", false, false, true, "T1", "taxp", "12",
         "12", "10.00", taxRefusal},
        {"a clerk whose rate right is taken away after typing the item's own Tax %", false, false, true, "T1",
         "taxp", "5", "5", "10.00", {}},
        {"a clerk with the rate right who carries the Tax % into the item", false, false, false, "T1", "taxp",
         "12", "12", "10.00", {}, Answer::Yes},
        {"a clerk who carries the Tax % into the item and loses the rate right before OK", false, false, true,
         "T1", "taxp", "12", "12", "10.00", taxRefusal, Answer::Yes},
        // The item's tax moves from a bill only with the item master's right too: nothing is asked.
        {"a clerk with the rate right and not the item master's, the Tax %", false, false, false, "T1", "taxp",
         "12", "12", "10.00", {}, Answer::Yes, true},
        // clang-format on
    };
    // The question a sale asks of a user who may change rates, by the cell typed: it names every value it
    // writes, and the packing's, which writes a rate the clerk did not type, has No for its default.
    const auto masterQuestion = [](const QString &cell) -> std::pair<QString, Answer> {
        if (cell == QLatin1String("taxp"))
            return {QStringLiteral("Do you want to update tax percentage in Master\nTax % 12"), Answer::Yes};
        if (cell == QLatin1String("packing"))
            return {
                QStringLiteral("Do you want to update Packing in Master\nPacking 20, Sale Rate/Unit 5.00"),
                Answer::No};
        if (cell == QLatin1String("rpack"))
            return {QStringLiteral("Do you want to update MRP/Pack in Master\nMRP/Pack 50.00"), Answer::Yes};
        return {QStringLiteral("Do you want to update sale rate in Master\nSale Rate/Unit 5.00"),
                Answer::Yes};
    };
    // The item's rate, packing, MRP per pack and Tax % as stored.
    const auto stored = [this](const QString &item) {
        QStringList figures;
        for (const char *column : {"rate", "packing", "rpack", "taxp"})
            figures << QString::number(
                value(QStringLiteral("select %1 from item where code = ?").arg(QLatin1String(column)), {item})
                    .toDouble());
        return figures.join(QLatin1Char(' '));
    };
    for (const auto &g : grids)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(g.what) + ": " + c.what);
            const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
            ASSERT_NO_FATAL_FAILURE(g.prepare());
            saveClerk(conn(), c.ticked);
            saveMenuRights(conn(), QStringLiteral("CLERK"),
                           c.itemMasterHidden ? QStringList{QStringLiteral("mnuitemmaster")} : QStringList{});
            if (!c.manager) logOnAs(QStringLiteral("CLERK"), UserLevel::User);
            const QString item = QString::fromLatin1(c.item);
            const QString cell = QString::fromLatin1(c.cell);
            // Where a packing prices nothing, the line keeps the item's price and there is nothing to refuse.
            const bool priced = g.packingPrices || cell != QLatin1String("packing");
            const QString rate = priced ? c.rate : QStringLiteral("10.00");
            const QString refused = priced ? c.refused : QString();
            // As the item master left it before the case.
            conn().execute(
                QStringLiteral("update item set rate = 10, packing = 10, rpack = 100 where code = 'K1'"));
            conn().execute(QStringLiteral("update item set taxp = 5 where code = 'T1'"));
            // The line's tax as saved: the item's, or the typed one where the cell took it.
            const QString tax = cell == QLatin1String("taxp") ? c.shown
                                : item == QLatin1String("T1") ? "5"
                                                              : "0";
            const QString storedBefore = stored(item);
            const auto count = [&](const QString &sql, const QVariantList &params) {
                return value(QStringLiteral("select count(*) from billtr where icode = ?") + sql,
                             QVariantList{item} + params)
                    .toInt();
            };
            const int lines = count({}, {});
            const QString atRateAndTax = QStringLiteral(" and rate = ? and taxp = ?");
            const int atRate = count(atRateAndTax, {rate.toDouble(), tax.toDouble()});
            ASSERT_NO_FATAL_FAILURE(g.open());
            typeKeys(nullptr, g.head());
            ASSERT_EQ(QApplication::focusWidget(), grid)
                << "the head typed, the keyboard on a new line: "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : std::string("none"));
            const int line = grid->row();
            typeKeys(nullptr, item + QStringLiteral("\r2\r"));
            ASSERT_EQ(engine->text(line, QStringLiteral("icode")).trimmed(), item);
            const int rateCol = engine->columnOf(QStringLiteral("rate"));
            const int typedCol = engine->columnOf(cell);
            ASSERT_GE(typedCol, 0) << "the grid shows the cell";
            clickCell(grid, line, typedCol);
            ASSERT_EQ(grid->col(), typedCol);
            // The typed figure goes into the item only for a user who may change rates (and after the
            // question).
            const bool asked = g.asksMaster && (c.manager || !c.ticked) && !c.itemMasterHidden &&
                               !(cell == QLatin1String("taxp") && c.typed == "5");
            if (asked) prompt.expectMessage(masterQuestion(cell).first, c.master);
            typeKeys(nullptr, c.typed + QLatin1Char('\r'));
            EXPECT_TRUE(prompt.allAnswered());
            if (asked) {
                ASSERT_FALSE(prompt.messages().isEmpty());
                EXPECT_EQ(prompt.messages().last().text, masterQuestion(cell).first) << "every value named";
                EXPECT_EQ(prompt.messages().last().defaultAnswer, masterQuestion(cell).second);
            }
            EXPECT_EQ(stored(item), storedBefore) << "nothing reaches the item before the bill is saved";
            EXPECT_EQ(grid->textMatrix(line, typedCol).trimmed(), c.shown) << "the cell refused or taken";
            EXPECT_EQ(grid->textMatrix(line, rateCol).trimmed(), rate) << "the line's price";
            if (c.tickedAfter) saveClerk(conn(), true);
            if (!refused.isEmpty())
                prompt.expectMessage(refused);
            else if (!g.told.isEmpty())
                prompt.expectMessage(g.told);
            typeAheadChord(form, Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
            settle();
            waitForButtonClicks();
            EXPECT_TRUE(prompt.allAnswered());
            if (refused.isEmpty()) {
                EXPECT_EQ(count({}, {}), lines + 1) << "saved";
                EXPECT_EQ(count(atRateAndTax, {rate.toDouble(), tax.toDouble()}), atRate + 1)
                    << "at the rate and tax the cells show";
            } else {
                EXPECT_EQ(count({}, {}), lines) << "nothing saved";
            }
            QString storedAfter = storedBefore;
            if (asked && c.master == Answer::Yes && refused.isEmpty()) {
                QStringList figures = storedBefore.split(QLatin1Char(' '));
                if (cell == QLatin1String("packing")) figures = {"5", "20", "100", "0"};
                if (cell == QLatin1String("rpack")) figures = {"10", "10", "50", "0"};
                if (cell == QLatin1String("taxp")) figures[3] = c.typed;
                storedAfter = figures.join(QLatin1Char(' '));
            }
            EXPECT_EQ(stored(item), storedAfter) << "the item as the saved bill left it";
            closeNewWindows(before);
            settle();
            logOnAs(manager, UserLevel::Manager);
        }
}

// The clerk's walk by keys: the manager ticks "Disable Rate Change" for CLERK in the users form; CLERK opens
// the sale by Ctrl+S, sells 2 of P1 at 10.00, goes to the rate and types 5 and Enter: the cell stays, no
// question offers to write 5 into the item, and the bill is saved at 2 x 10.00.
TEST_P(QuestionTableTest, AClerkWithoutTheRateRightSellsAtTheItemsRate)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    cashSaleDefaults();
    saveOpeningBalances({{.icode = QStringLiteral("P1"), .qty = 10}}, conn());
    prompt.expectModal(QStringLiteral("frmuserroletrans"), [](QObject *o) {
        auto *users = qobject_cast<UsersForm *>(o);
        showActive(users);
        const auto alt = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            waitForButtonClicks();
        };
        alt(Qt::Key_A);
        typeKeys(nullptr, QStringLiteral("CLERK\r\rclerk1\rclerk1\r\r"));
        EXPECT_EQ(QApplication::focusWidget(), users->rateChangeBox());
        typeKeys(nullptr, QStringLiteral(" "));
        alt(Qt::Key_O);
        alt(Qt::Key_X);
        return 0;
    });
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnuusermaster")));
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(value(QStringLiteral("select ratechange from userrole where username = 'CLERK'")), "1");
    saveTransRights(conn(), QStringLiteral("CLERK"), billRights());
    logOnAs(QStringLiteral("CLERK"), UserLevel::User);

    showActive(&window());
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    auto *form = shown<SaleBillForm>();
    ASSERT_NE(form, nullptr);
    pressKey(QApplication::focusWidget(), Qt::Key_F2);
    typeKeys(nullptr, QStringLiteral("Ravi") + QString(10, QLatin1Char('\r')) + QStringLiteral("P1\r2\r"));
    const int rateCol = form->engine().columnOf(QStringLiteral("rate"));
    clickCell(form->grid(), 1, rateCol);
    typeKeys(nullptr, QStringLiteral("5\r"));
    EXPECT_EQ(form->grid()->textMatrix(1, rateCol).trimmed(), QStringLiteral("10.00"));
    typeAheadChord(form, Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    settle();
    waitForButtonClicks();
    EXPECT_TRUE(prompt.allAnswered()) << "nothing asked";
    EXPECT_EQ(value(QStringLiteral("select count(*) from billtr where tc = 'SA' and icode = 'P1' and qty = 2 "
                                   "and rate = 10 and amt = 20")),
              "1");
    EXPECT_EQ(value(QStringLiteral("select rate from item where code = 'P1'")).toDouble(), 10.0);
}
