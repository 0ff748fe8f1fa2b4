// A stored text longer than its column (an older release, a transfer, a settings import or a typed statement
// leaves one) is shown whole by its box in the real program's windows, and their save, by keys, refuses it in
// words naming the field and its width: nothing is cut, no row changes, and the keyboard is in that box.
#include "QuestionClerk.h"
#include "UiTest.h"
#include "WiringFixture.h"

#include "accounts/vouchers/CashBankVoucher.h"
#include "accounts/vouchers/DrCrNote.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "billing/refunds/RefundEngine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "purchase/orders/PurchaseOrder.h"
#include "ui/controls/ColumnBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class StoredTexts : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        conn().execute(QStringLiteral("insert into item (code, name, batchopt, rate, unit) values ('A1', "
                                      "'Amoxycillin 500', 'Y', 2.5, 'NOS')"));
        ASSERT_TRUE(savePurchaseOfOneLine(purchaseOfA1()));
        SaleBillDraft sale = cashSaleOfA1();
        ASSERT_TRUE(saveSaleBill(sale).saved);
        showActive(&window());
    }

    // Every row the query reads, each value as text, so that any change shows.
    QString rowsOf(const QString &sql)
    {
        const Recordset rs = openRecordset(sql);
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.fieldCount(); ++c)
                values << toText(rs.valueAt(r, c));
            rows << values.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

    QString rowsOfAll(const QString &queries)
    {
        QString out;
        for (const QString &q : queries.split(QStringLiteral("; ")))
            out += rowsOf(q) + QLatin1Char('\n');
        return out;
    }

    void run(const struct Case &c);
};

// A box by its name, ignoring case as the masters' field names do.
QWidget *boxNamed(QWidget *form, const char *name)
{
    for (QWidget *w : form->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) &&
            w->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void alt(Qt::Key letter)
{
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
    waitForButtonClicks();
}

// The day the voucher windows open on.
QDate workDay()
{
    return getWorkDate().isValid() ? getWorkDate() : QDate::currentDate();
}

Voucher voucherLine(const char *drCr, const char *acode, double amt)
{
    Voucher v;
    v.drCr = QString::fromLatin1(drCr);
    v.acode = QString::fromLatin1(acode);
    v.amt = amt;
    return v;
}

// One stored text, the window whose save meets it, and what the refusal names.
struct Case {
    const char *what;
    std::function<void()> store; // leaves the text as another release would have left it
    std::function<void()> open;  // the window's menu command or the door the program opens it by
    const char *road;     // the keys from the window's opening to its save: "+" and a letter is Alt with it
    const char *box;      // the box that shows it
    const char *keyboard; // where the keyboard is after the refusal: the box, or Cancel where it is greyed
    const char *words;    // what the refusal says
    QString rows;         // the rows that must stay as they were
    // A question the road meets first, answered Yes (the saved voucher shown for its number typed).
    const char *asked = "";
    // The window the refusal opens on the text, where `box` and the keyboard are; none: the window's own.
    const char *modal = "";
};

} // namespace

// Each case on its own: its own answers, so that one that fails leaves the next to show its own result.
void StoredTexts::run(const Case &c)
{
    closeNewWindows({});
    ScriptedPrompt asked;
    PromptBackend *fixturePrompt = setPromptBackend(&asked);
    const auto restore = qScopeGuard([&] { setPromptBackend(fixturePrompt); });
    // A fatal failure of an earlier case stays on the test: only one of this case's own storing stops it.
    const bool earlierFatal = HasFatalFailure();
    c.store();
    if (!earlierFatal && HasFatalFailure()) return;
    const QString before = rowsOfAll(c.rows);
    c.open();
    settle();
    QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    const QPointer<QWidget> form(sub->widget());
    if (*c.asked) asked.expectMessage(QString::fromLatin1(c.asked), Answer::Yes);
    asked.expectMessage(QString::fromLatin1(c.words));
    // Where the refusal hands the text over: the window's own box, or the one of the window it opens.
    const auto showsItWhole = [&c](QWidget *holder) {
        QWidget *box = boxNamed(holder, c.box);
        ASSERT_NE(box, nullptr);
        const auto *line = qobject_cast<QLineEdit *>(box);
        if (!line) line = qobject_cast<QComboBox *>(box)->lineEdit();
        EXPECT_GT(columnChars(line->text()), columnLimit(box)) << "the box shows it whole";
        QWidget *keyboard = boxNamed(holder, c.keyboard);
        if (!keyboard) keyboard = holder->findChild<QPushButton *>(QString::fromLatin1(c.keyboard));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), keyboard)
            << "the keyboard is in " << qPrintable(QApplication::focusWidget()->objectName());
    };
    bool handedOver = !*c.modal;
    if (*c.modal)
        asked.expectModal(QString::fromLatin1(c.modal), [&](QObject *o) {
            auto *holder = qobject_cast<QWidget *>(o);
            showActive(holder);
            showsItWhole(holder);
            handedOver = true;
            return int(QDialog::Rejected);
        });
    const QString road = QString::fromLatin1(c.road);
    for (qsizetype i = 0; i < road.size(); ++i) {
        if (road.at(i) == QLatin1Char('+') && i + 1 < road.size())
            alt(Qt::Key(road.at(++i).toUpper().unicode()));
        else
            typeKeys(nullptr, QString(road.at(i)));
    }
    EXPECT_TRUE(asked.allAnswered()) << "refused in words; shown: " << qPrintable(asked.shown().join(" | "));
    EXPECT_EQ(rowsOfAll(c.rows), before) << "nothing was cut or written";
    if (*c.modal)
        EXPECT_TRUE(handedOver) << "the refusal opens " << c.modal;
    else if (form)
        showsItWhole(form);
    else
        ADD_FAILURE() << "the window stays open on the text";
}

TEST_P(StoredTexts, ALongerStoredTextIsShownWholeAndItsSaveRefusedInWords)
{
    const QString name62 = QStringLiteral("Paracetamol 500 mg tablets in strips of ten, from the old shop");
    ASSERT_EQ(name62.size(), 62);
    // A voucher's narration one character longer than its column holds.
    const QString narration4001 =
        QStringLiteral("Paid against the old ledger ") + QString(3973, QLatin1Char('n'));
    ASSERT_EQ(narration4001.size(), 4001);
    // The program refuses to write such texts: each is stored by a statement, or by the program under a
    // code it takes and then lengthened by one, as the other release left it.
    const auto sql = [&](const QString &statement) {
        return [this, statement] { conn().execute(statement); };
    };
    const auto menu = [this](const char *command) {
        return [this, command] { ASSERT_TRUE(window().runCommand(QString::fromLatin1(command))); };
    };
    const auto lengthenNarration = [this, narration4001](const char *vcode) {
        conn().execute(QStringLiteral("update accounts set narr = ? where vcode = ?"),
                       {narration4001, QString::fromLatin1(vcode)});
    };
    const auto lineNarrations = [this](bool on) {
        setSettingValue(QStringLiteral("syvpinarr"), on ? QStringLiteral("Y") : QStringLiteral("N"), &conn());
    };
    const auto saveJournalOf = [&](const char *vcode) {
        JournalDraft d;
        d.vcode = QString::fromLatin1(vcode);
        d.date = workDay();
        d.narration = QStringLiteral("Paid against the old ledger");
        d.lines = {{voucherLine("D", "CREDILED", 10)}, {voucherLine("C", "CASH", 10)}};
        ASSERT_TRUE(saveJournal(d, workDay()).outcome.done);
        lengthenNarration(vcode);
    };
    // A cash payment, or a bank receipt, with the voucher's narration in one box.
    const auto saveCashBankOf = [&](const char *vcode, bool bank) {
        lineNarrations(false);
        CashBankDraft d;
        d.bank = bank;
        d.receipt = bank;
        d.vcode = QString::fromLatin1(vcode);
        d.date = workDay();
        d.account = bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
        d.narration = QStringLiteral("Settled with the old ledger");
        d.lineNarration = false;
        d.lines = {{voucherLine(bank ? "C" : "D", "CREDILED", 10)}};
        ASSERT_TRUE(saveCashBank(d, workDay()).outcome.done);
        lengthenNarration(vcode);
    };
    const QString voucherRows = QStringLiteral("select * from accounts order by vcode, drcr, acode, amt");
    const QString refundRows = QStringLiteral("select * from bill order by billno, tc; select * from billtr "
                                              "order by billno, tc, icode; ") +
                               voucherRows;
    const QString orderRows = QStringLiteral(
        "select * from orderm order by billno, tc; select * from ordertr order by billno, tc, icode");
    // A refund of one of the cash sale's strips.
    const auto saveRefundOfCS00001 = [this] {
        RefundDraft refund;
        refund.date = QDateTime(QDate::currentDate(), QTime(10, 0));
        refund.partyCode = QStringLiteral("CASH");
        refund.partyName = QStringLiteral("CASH A/C");
        refund.saleAccount = QStringLiteral("SALE");
        refund.againstBills << QStringLiteral("CS00001");
        refund.lines = loadSaleBillForRefund(QStringLiteral("CS00001"), RefundKind::Sale, {}, {}, {}).lines;
        ASSERT_EQ(refund.lines.size(), 1);
        refund.lines[0].qty = 1;
        refund.billNo = proposeRefundNo(conn(), QStringLiteral("R")).billNo;
        ASSERT_TRUE(saveRefund(refund).saved);
    };
    // Each named as the window names the box the clerk sees, not by its column and table.
    const char *narrationWords = "is 4001 characters long, but the field \"Narration\" holds at most 4000";
    const char *billNarrationWords = narrationWords;
    const Case cases[] = {
        {"Item Master: a name of 62 characters",
         sql(QStringLiteral("update item set name = '%1' where code = 'A1'").arg(name62)),
         menu("mnuitemmaster"), "+E\t\t+O", "name", "name",
         "is 62 characters long, but the field \"Name\" holds at most 50",
         QStringLiteral("select * from item order by code")},
        {"Item Master: a code of 9 characters with a purchase line and its batch",
         [this] {
             conn().execute(QStringLiteral("insert into item (code, name, batchopt, rate, unit) values "
                                           "('LONGCODE9', 'Zinc tablets', 'Y', 4, 'NOS')"));
             OneLinePurchase p = purchaseOfA1();
             p.billNo = QStringLiteral("PU00002");
             p.icode = QStringLiteral("LONGCODE9");
             ASSERT_TRUE(savePurchaseOfOneLine(p));
         },
         menu("mnuitemmaster"), "+N+E\t\t+O", "code", "Cancel",
         "is 9 characters long, but the field \"Code\" holds at most 8",
         QStringLiteral("select code, name, rate from item order by code; select billno, tc, icode, qty from "
                        "billtr order by billno, tc, icode; select icode, batchno from item_Batch_Detail "
                        "order by icode, batchno")},
        {"Client Master: a ledger's name of 62 characters",
         sql(QStringLiteral("insert into client (code, name, grp, sgrp) values ('0LEDGER', '%1', 'DEBTOR', "
                            "'DEBTOR')")
                 .arg(QStringLiteral("0") + QString(61, QLatin1Char('L')))),
         menu("mnuledgeraccount"), "+E\t\t+O", "NAME", "NAME",
         "is 62 characters long, but the field \"Name\" holds at most 50",
         QStringLiteral("select * from client order by code")},
        {"Client Master: a ledger's code of 11 characters",
         sql(QStringLiteral(
             "insert into client (code, name, grp, sgrp) values ('00LEDGER001', '00 Old ledger', "
             "'DEBTOR', 'DEBTOR')")),
         menu("mnuledgeraccount"), "+E\t\t+O", "CODE", "Cancel",
         "is 11 characters long, but the field \"Code\" holds at most 10",
         QStringLiteral("select * from client order by code")},
        {"Generic Master: a name of 101 characters",
         sql(QStringLiteral("insert into GenericMast (code, name) values ('G1', '%1')")
                 .arg(QString(101, QLatin1Char('g')))),
         menu("mnuGenericMaster"), "+E\t+O", "name", "name",
         "is 101 characters long, but the field \"Name\" holds at most 100",
         QStringLiteral("select * from GenericMast order by code")},
        {"Sale: a patient's name of 62 characters",
         sql(QStringLiteral("update bill set partyname = '%1' where billno = 'CS00001'").arg(name62)),
         menu("mnusale"), "+B+E+O", "txtpatname", "txtpatname",
         "is 62 characters long, but the field \"Patient Name\" holds at most 50",
         QStringLiteral("select * from bill order by billno, tc; select * from billtr order by billno, tc, "
                        "icode")},
        // The journal shows a saved voucher for its number typed; by default each line has its own
        // narration, asked for in a window of its own as the line's amount is taken.
        {"Journal: a line's narration of 4001 characters",
         [&] {
             lineNarrations(true);
             saveJournalOf("JVOLD1");
         },
         menu("mnuvouchers"), "\rJVOLD1\r+O", "tnarr", "tnarr", narrationWords, voucherRows,
         "This voucher already exist. Do you want to view voucher", "frmChequeDetails"},
        // Without them the voucher's narration is one box, which the journal shows at F9.
        {"Journal: a voucher's narration of 4001 characters",
         [&] {
             lineNarrations(false);
             saveJournalOf("JVOLD2");
         },
         menu("mnuvouchers"), "\rJVOLD2\r+O", "tvpnarr", "tvpnarr", narrationWords, voucherRows,
         "This voucher already exist. Do you want to view voucher"},
        {"Cash: a payment's narration of 4001 characters", [&] { saveCashBankOf("CPOLD1", false); },
         menu("mnucash"), "\r\rCPOLD1\r+O", "tvpnarr", "tvpnarr", narrationWords, voucherRows,
         "This voucher already exist. Do you want to view voucher"},
        {"Bank: a receipt's narration of 4001 characters", [&] { saveCashBankOf("BROLD1", true); },
         menu("mnubank"), "\r\rBROLD1\r+O", "tvpnarr", "tvpnarr", narrationWords, voucherRows,
         "This voucher already exist. Do you want to view voucher"},
        // A bank line's own narration is asked for with its cheque, in one window.
        {"Bank: a line's narration of 4001 characters",
         [&] {
             saveCashBankOf("BROLD2", true);
             lineNarrations(true);
         },
         menu("mnubank"), "\r\rBROLD2\r+O", "tnarr", "tnarr", narrationWords, voucherRows,
         "This voucher already exist. Do you want to view voucher", "frmChequeDetails"},
        // A note opens from the ledger's line of it, through the program's own door.
        {"Credit Note: a note's description of 4001 characters",
         [&] {
             NoteDraft d;
             d.number = QStringLiteral("CN0001");
             d.numberTyped = true;
             d.date = workDay();
             d.party = QStringLiteral("CREDILED");
             d.noteAccount = QStringLiteral("SALE");
             d.amount = 10;
             d.narration = QStringLiteral("Returned goods of the old shop");
             const VoucherSave saved = saveNote(d);
             ASSERT_TRUE(saved.outcome.done);
             ASSERT_TRUE(saved.vcode);
             conn().execute(QStringLiteral("update accounts set narr = ? where tc = 'CN'"), {narration4001});
         },
         [this] {
             const QString vcode = toText(
                 openRecordset(QStringLiteral("select vcode from accounts where tc = 'CN'")).valueAt(0, 0));
             ASSERT_TRUE(openSourceDoc(QStringLiteral("CN"), vcode).done);
         },
         "+O", "tvpnarr", "tvpnarr",
         "is 4001 characters long, but the field \"Description\" holds at most 4000", voucherRows},
        // A bill's narration is kept whole with the bill, and by each of its lines, which hold 4000: the
        // refusal opens the window's narration (F7) on it.
        {"Purchase: a bill's narration of 4001 characters",
         [&] {
             conn().execute(QStringLiteral("update bill set billdesc = ? where tc = 'PU'"), {narration4001});
         },
         menu("mnupurchase"), "+B+E+O", "Text1", "Text1", billNarrationWords,
         QStringLiteral("select * from bill order by billno, tc; select * from billtr order by billno, tc, "
                        "icode; ") +
             voucherRows,
         "", "frmbillnarr"},
        {"Cash Sale Refund: a refund's narration of 4001 characters",
         [&] {
             saveRefundOfCS00001();
             conn().execute(QStringLiteral("update bill set billdesc = ? where tc = ?"),
                            {narration4001, kRefundTc});
         },
         menu("mnusalerefund"), "+B+E+O", "Text1", "Text1", billNarrationWords, refundRows, "",
         "frmbillnarr"},
        {"Cash Sale Refund: a patient's name of 62 characters",
         [&] {
             conn().execute(
                 QStringLiteral("update bill set billdesc = 'Returned', partyname = ? where tc = ?"),
                 {name62, kRefundTc});
         },
         menu("mnusalerefund"), "+B+E+O", "txtpatname", "txtpatname",
         "is 62 characters long, but the field \"Patient Name\" holds at most 50", refundRows},
        {"Purchase Order: an order's narration of 4001 characters",
         [&] {
             PurchaseOrder o;
             o.name = QStringLiteral("CREDIT LEDGER A/C");
             o.acode = QStringLiteral("CREDILED");
             o.odate = workDay();
             o.lines = {{.icode = QStringLiteral("A1"),
                         .descr = QStringLiteral("Amoxycillin 500"),
                         .qty = 5,
                         .rate = 2,
                         .amt = 10}};
             ASSERT_TRUE(savePurchaseOrder(o, true).saved);
             // The order's narration column holds 4000; an older one kept its narration unbounded.
             conn().execute(QStringLiteral("update orderm set billdesc = ? where tc = 'PE'"),
                            {narration4001});
         },
         menu("mnupurchaseorder"), "+E+O", "Text1", "Text1", narrationWords, orderRows, "", "frmbillnarr"},
        // The vendor's name stands after its code, under the row's caption.
        {"Purchase Order: a vendor's name of 62 characters",
         [&] {
             conn().execute(
                 QStringLiteral("update orderm set billdesc = 'Old order', name = ? where tc = 'PE'"),
                 {name62});
         },
         menu("mnupurchaseorder"), "+E+O", "cname", "cname",
         "is 62 characters long, but the field \"Vendor Account\" holds at most 50", orderRows},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        run(c);
    }
}

// On the screen the refusal is a window of its own over the journal, which takes the keyboard from the
// narration a while: F8 there (the journal's save key) leaves the narration shown, and the keyboard comes
// back to it, not to the Cancel behind a hidden one; the next voucher typed on meanwhile is dropped.
TEST_P(StoredTexts, AJournalsNarrationRefusedOnTheScreenKeepsTheKeyboard)
{
    setSettingValue(QStringLiteral("syvpinarr"), QStringLiteral("N"), &conn());
    JournalDraft d;
    d.vcode = QStringLiteral("JVOLD1");
    d.date = workDay();
    d.narration = QStringLiteral("Paid against the old ledger");
    d.lines = {{voucherLine("D", "CREDILED", 10)}, {voucherLine("C", "CASH", 10)}};
    ASSERT_TRUE(saveJournal(d, workDay()).outcome.done);
    conn().execute(QStringLiteral("update accounts set narr = ? where vcode = 'JVOLD1'"),
                   {QString(4001, QLatin1Char('n'))});
    const QString before = rowsOf(QStringLiteral("select * from accounts order by drcr"));
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnuvouchers")));
    settle();
    QWidget *form = window().mdiArea()->activeSubWindow()->widget();
    auto *narration = qobject_cast<QLineEdit *>(boxNamed(form, "tvpnarr"));
    ASSERT_NE(narration, nullptr);
    prompt.expectMessage(QStringLiteral("This voucher already exist. Do you want to view voucher"),
                         Answer::Yes);
    typeKeys(nullptr, QStringLiteral("\rJVOLD1\r"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ASSERT_EQ(QApplication::focusWidget(), narration) << "F9 shows the narration";
    const RefusalSeen seen = refusalTypedOn(
        form, [form] { typeAheadStamped(form, Qt::Key_F8, Qt::NoModifier, {}, windowSystemStamp()); },
        QStringLiteral("47\r"), 0);
    EXPECT_TRUE(seen.answered) << "a refusal showed and the clerk's Enter closed it";
    EXPECT_TRUE(seen.text.contains(QStringLiteral("is 4001 characters long, but the field \"Narration\"")))
        << seen.text.toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("select * from accounts order by drcr")), before) << "nothing saved";
    EXPECT_TRUE(narration->isVisible());
    EXPECT_EQ(narration->text().size(), 4001);
    EXPECT_EQ(QApplication::focusWidget(), narration)
        << "the keyboard is in " << qPrintable(QApplication::focusWidget()->objectName());
}

DRAV_DB_TEST_KINDS(StoredTexts);
