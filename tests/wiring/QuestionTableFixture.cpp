/*
 * Fills the test database with the documents, files and links that the windows' questions need,
 * presses keys on those windows, and finds the windows that count as documents. prepareDocuments
 * saves through the program's own save functions and leaves the numbers and paths it got in
 * members for the tests to read. The two hospital links store their database's name in m_hospDb,
 * which TearDown hands back for unlinking. preparedDocumentWindows joins the parts in order:
 * documents, link, defaults, then documentWindows, which opens the menu leaves and the bill
 * openers and returns functions that open the chosen ones afresh.
 */
#include "QuestionTableFixture.h"

#include "core_rights/HospFixture.h"

#include "billing/forms/BatchPicker.h"
#include "billing/refunds/RefundEngine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/OutcomePrompt.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/db/TableBuilder.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "core/settings/BillingDefaults.h"
#include "core/settings/DefaultData.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SettingsStore.h"
#include "masters/stock/OpeningBalance.h"
#include "masters/stock/StockAdjustment.h"
#include "masters/stock/StockTicking.h"
#include "purchase/challans/Challan.h"
#include "support/Rows.h"
#include "ui/controls/FieldCheck.h"
#include "ui/dialogs/ReauthDialog.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace drav::test {

// The hospital goes first, while the base fixture still stands. m_hospDb is empty in a test that
// linked none.
void QuestionTableTest::TearDown()
{
    unlinkTestHospital(m_hospDb);
    WiringTest::TearDown();
}

// The order matters: item A1 comes before the purchases that buy it, and the sale before the
// refund that loads its lines. An ASSERT here leaves only this function, so a caller has to look
// at HasFatalFailure before going on, as preparedDocumentWindows does.
void QuestionTableTest::prepareDocuments()
{
    conn().execute(QStringLiteral("insert into item (code, name, batchopt, rate, unit, fixper) values ('A1', "
                                  "'Amoxycillin 500', 'Y', 2.5, 'NOS', 10)"));
    // Purchases for the bill cancel form and the purchase window; the cancel form's last question follows
    // a cancellation, of one bill for each key.
    for (const char *no : {"PU00001", "PU00002", "PU00003", "PU00004"}) {
        // Each pass starts from a fresh copy of the same purchase, 10 of A1 in batch B1 at 2, and
        // changes the number. Only PU00001 gets a supplier's number, so savePurchaseOfOneLine
        // marks that number as shown on this one bill alone.
        OneLinePurchase p = purchaseOfA1();
        p.billNo = QString::fromLatin1(no);
        if (p.billNo == QLatin1String("PU00001")) p.partyBillNo = QStringLiteral("INV77");
        ASSERT_TRUE(savePurchaseOfOneLine(p)) << no;
    }
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    AdjustmentDraft adjustment;
    adjustment.billNo = proposeAdjustmentNo(conn());
    adjustment.acode = QStringLiteral("CREDILED");
    adjustment.date = today;
    adjustment.lines = {
        {.icode = QStringLiteral("A1"), .batch = QStringLiteral("B1"), .ri = QStringLiteral("R"), .qty = 2}};
    ASSERT_TRUE(saveStockAdjustment(adjustment, conn()).saved);
    // Kept only once the save has been asserted, so a filled adjustmentNo names a saved document;
    // challanNo below follows the same rule.
    adjustmentNo = adjustment.billNo;
    ChallanDraft challan;
    challan.billNo = proposeChallanNo(conn());
    challan.acode = QStringLiteral("CREDILED");
    challan.partyName = QStringLiteral("CREDIT LEDGER A/C");
    challan.date = today;
    // The amount is written by hand and has to agree with the line: 5 at 2 makes 10.
    challan.lines = {{.icode = QStringLiteral("A1"),
                      .name = QStringLiteral("Amoxycillin 500"),
                      .batch = QStringLiteral("C1"),
                      .rate = 2,
                      .qty = 5,
                      .amt = 10}};
    ASSERT_TRUE(saveChallan(challan, conn()).saved);
    challanNo = challan.billNo;
    saveOpeningBalances({{.icode = QStringLiteral("A1"), .batch = QStringLiteral("OB1"), .qty = 3}}, conn());
    saveTickLines({{.icode = QStringLiteral("A1"), .name = QStringLiteral("Amoxycillin 500"), .qty = 7}},
                  today, conn());
    // A cash sale of 4 of A1 and a refund of 1 of them, as the sale and refund windows save them.
    SaleBillDraft sale = cashSaleOfA1();
    ASSERT_TRUE(saveSaleBill(sale).saved);
    RefundDraft refund;
    // An hour after the 9:00 that cashSaleOfA1 puts on the sale, so the refund follows its bill on
    // the same day.
    refund.date = QDateTime(QDate::currentDate(), QTime(10, 0));
    refund.partyCode = QStringLiteral("CASH");
    refund.partyName = QStringLiteral("CASH A/C");
    refund.saleAccount = QStringLiteral("SALE");
    refund.againstBills << sale.billNo;
    // The lines are read back from the saved bill rather than typed, so the refund carries what
    // the sale stored. The size is asserted next because the first line is then changed by index.
    refund.lines = loadSaleBillForRefund(sale.billNo, RefundKind::Sale, {}, {}, {}).lines;
    ASSERT_EQ(refund.lines.size(), 1);
    // Only the quantity is changed, leaving a part refund: 1 of the 4 sold.
    refund.lines[0].qty = 1;
    refund.billNo = proposeRefundNo(conn(), QStringLiteral("R")).billNo;
    const RefundSaveResult refunded = saveRefund(refund);
    ASSERT_TRUE(refunded.saved);
    // Taken from the save's result, not from the number proposed before it, so the member holds
    // what the save reported.
    refundNo = refunded.billNo;
    // The next year's database the year closing exports into.
    newYearDb = m_files.filePath(QStringLiteral("newyear.db"));
    {
        // The connection is held only inside this block, so it is let go before the export file
        // names the same database. The schema has to be there before the default data can be
        // written into it.
        auto fresh = Connection::open({DbKind::Sqlite, newYearDb});
        expectQuiet(upgradeSchema(*fresh));
        createDefaultData(fresh.get());
    }
    exportFile = connectionFilePath(QString::fromLatin1(kExportConnFileName));
    writeConnectionFile(exportFile, {DbKind::Sqlite, newYearDb});

    // An item code longer than the length the code tool is given, a line of an item no longer in the
    // master (as old data holds them), and a table file for the import.
    conn().execute(
        QStringLiteral("insert into item (code, name, batchopt, rate, unit) values ('AMOXY500TAB', "
                       "'Amoxycillin Tab', 'N', 3, 'NOS')"));
    // Written straight into the table, since no item Z9 is made here. No bill head is added beside
    // it.
    rows::billtr(QStringLiteral("OLD1"), QStringLiteral("PU"), QStringLiteral("Z9")).qty(1).insert(conn());
    conn().execute(QStringLiteral("insert into igroup (code, name) values ('G', 'Tablets')"));
    // Group G is inserted just above because this item names it.
    rows::item(QStringLiteral("P1"))
        .name(QStringLiteral("Paracetamol"))
        .grp(QStringLiteral("G"))
        .rate(10)
        .insert(conn());
    conn().execute(QStringLiteral("insert into panel (code, name) values ('P', 'Panel P')"));
    groupsFile = m_files.filePath(QStringLiteral("groups.txt"));
    {
        // The block closes the file, which writes out what is buffered before a test reads it by
        // name. Its rows are the groups 001 and 002, codes other than the G inserted above, so
        // groups() can tell imported rows from that one.
        QFile f(groupsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("108765447\r\nIGROUP}}\r\nCODE}}NAME}}\r\n001}}Tablets}}[[]]002}}Syrups}}[[]]");
    }
}

// Use either this or linkHospitalForIndoorBills in a test, not both: each overwrites m_hospDb, and
// TearDown unlinks only the name found there. This one creates just the patient tables.
void QuestionTableTest::linkHospital()
{
    m_hospDb = linkTestHospital(kind(), &createPatientTables);
    setSettingValue(QStringLiteral("sylinkzu"), QStringLiteral("Y"), &conn());
    setSettingValue(QStringLiteral("syISIPD"), QStringLiteral("Y"), &conn());
    // Comes after both settings are stored, so that the reload reads the new values.
    reloadTunVars(&conn());
    addTestPatient("P001", "Asha", 1, 0, "N");
}

// Creates each table registered with external scope, then fills the few rows the indoor bills look
// up: three counters, the admission and its patient.
void QuestionTableTest::linkHospitalForIndoorBills()
{
    m_hospDb = linkTestHospital(kind(), [](Connection &h) {
        for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::External))
            ensureTable(h, *t);
    });
    setSettingValue(QStringLiteral("sylinkzu"), QStringLiteral("Y"), &conn());
    setSettingValue(QStringLiteral("syISIPD"), QStringLiteral("Y"), &conn());
    reloadTunVars(&conn());
    Connection &h = hospConn();
    // Only the first entry spells out std::pair; the others take their type from it, two plain
    // character pointers.
    for (const auto &[name, value] : {std::pair{"TRI", "T0000"}, {"CRN", "CR0000"}, {"LNO", "L0000"}})
        h.execute(QStringLiteral("insert into counter (name, %1) values (?, ?)")
                      .arg(h.dialect().quoteIdent("value")),
                  {QString::fromLatin1(name), QString::fromLatin1(value)});
    // The admission's pcode PC1 is the code of the patient inserted next; the two have to stay the
    // same for the name and address to be found.
    h.execute(
        QStringLiteral("insert into bills (patno, typ, discharge, pcode) values ('P001', 'I', 'N', 'PC1')"));
    h.execute(QStringLiteral("insert into patient (code, name, addr1, addr2) values ('PC1', 'Asha Devi', "
                             "'12 Lake Road', 'Pune')"));
}

// Each kind but VCH gives two rights, its code followed by ADD and by MOD.
QSet<QString> QuestionTableTest::billRights()
{
    QSet<QString> out;
    for (const QString &kind : transKindCodes())
        if (kind != QLatin1String("VCH")) out << kind + QStringLiteral("ADD") << kind + QStringLiteral("MOD");
    return out;
}

// The whole set is loaded, changed and saved back, so the defaults not named here keep their
// values. That also lets this and indoorBillDefaults be called one after the other, as their keys
// differ.
void QuestionTableTest::cashSaleDefaults()
{
    QMap<QString, QString> defaults = loadBillingDefaults(&conn());
    defaults.insert(QStringLiteral("cashsalbl"), QStringLiteral("CS"));
    defaults.insert(QStringLiteral("ledac"), QStringLiteral("CASH"));
    defaults.insert(QStringLiteral("salac"), QStringLiteral("SALE"));
    saveBillingDefaults(defaults, &conn());
}

void QuestionTableTest::indoorBillDefaults()
{
    QMap<QString, QString> defaults = loadBillingDefaults(&conn());
    defaults.insert(QStringLiteral("crdac"), QStringLiteral("CREDILED"));
    defaults.insert(QStringLiteral("crdsal"), QStringLiteral("SALE"));
    defaults.insert(QStringLiteral("salprled"), QStringLiteral("CREDILED"));
    defaults.insert(QStringLiteral("salprac"), QStringLiteral("SALE"));
    saveBillingDefaults(defaults, &conn());
}

// Only builds the draft; the caller saves it. The four totals are typed in and must match the
// single line, 1 at 2.5, if either is changed.
SaleBillDraft QuestionTableTest::runningBillOfA1(const QString &billNo)
{
    SaleBillDraft running{.tc = TxCode::Sale,
                          .typeOfSale = SaleKind::Cash,
                          .payChoice = PayChoice::Cash,
                          .billNo = billNo,
                          .date = QDateTime(QDate::currentDate(), QTime(9, 30)),
                          .partyCode = QStringLiteral("CASH"),
                          .saleAccount = QStringLiteral("SALE"),
                          .patientName = QStringLiteral("Ravi"),
                          .runningBill = true,
                          .itemsTotal = 2.5,
                          .amountAfterDiscount = 2.5,
                          .net = 2.5,
                          .grossTotal = 2.5};
    running.lines = {itemLine(QStringLiteral("A1"), QStringLiteral("B1"), 1, 2.5)};
    return running;
}

// Tells a missing admission, "(none)", from one whose isstay is empty, which gives an empty
// string.
QString QuestionTableTest::patientHeld()
{
    SqlResult q = hospConn().run(QStringLiteral("select isstay from bills where patno = 'P001'"));
    return q.next() ? q.value(0).toString() : QStringLiteral("(none)");
}

void QuestionTableTest::openNamed(const char *formName)
{
    openNamedForm(QString::fromLatin1(formName));
    settle();
}

// A null form counts as a missing button and fails the assertion by name. The focus is moved first
// so that the field losing it can do its leaving work before the button acts.
void QuestionTableTest::pressButton(QWidget *form, const char *name)
{
    auto *b = form ? form->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
    ASSERT_NE(b, nullptr) << name;
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    settle();
}

void QuestionTableTest::pressKey(QWidget *target, Qt::Key key)
{
    QTest::keyClick(target, key);
    settle();
}

// The first column of the first row, without surrounding blanks, so padded codes compare equal to
// plain text. "(none)" means no row came back; a null or blank value gives an empty string.
QString QuestionTableTest::value(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("(none)");
}

QString QuestionTableTest::documentRows(const char *tc, const QString &billNo)
{
    const QVariantList params{QString::fromLatin1(tc), billNo};
    return QStringLiteral("bill %1, lines %2")
        .arg(value(QStringLiteral("select count(*) from bill where tc = ? and billno = ?"), params),
             value(QStringLiteral("select count(*) from billtr where tc = ? and billno = ?"), params));
}

// A null cancelbill reads as 0, so a bill that was not cancelled and a bill that does not exist,
// "(none)", stay apart.
QString QuestionTableTest::purchaseCancelled(const QString &billNo)
{
    return value(QStringLiteral("select coalesce(cancelbill, 0) from bill where billno = ? and tc = 'PU'"),
                 {billNo});
}

// The first column stands for the whole row. A missing grid gives a text no colour has, so the
// comparison fails instead of the test crashing.
QString QuestionTableTest::rowColour(Grid *grid, int row)
{
    return grid ? grid->cellBackColor(row, 0).name() : QStringLiteral("(no grid)");
}

// Call it before the step that opens the dialog: it only lays down what to do when passwdfrm comes
// up. The dialog's own result goes back to the tool that asked.
void QuestionTableTest::expectReauth()
{
    prompt.expectModal(QStringLiteral("passwdfrm"), [](QObject *o) {
        auto *d = qobject_cast<ReauthDialog *>(o);
        QTest::keyClicks(d->password(), InstallSettings::defaultManagerPassword());
        QTest::keyClick(d->password(), Qt::Key_Return);
        return d->result();
    });
}

void QuestionTableTest::expectBatchB1Chosen()
{
    prompt.expectModal(QStringLiteral("frmBATCHWISE"), [](QObject *o) {
        auto *picker = qobject_cast<BatchPicker *>(o);
        Grid *own = picker->ownGrid();
        // Starts at 1 to pass over the heading row. When B1 is not listed no key is pressed, the
        // picker has no result and 0 is returned.
        for (int r = 1; r < own->rows(); ++r)
            if (own->textMatrix(r, BatchPicker::OwnBatch) == QLatin1String("B1")) {
                own->setCurrent(r, 0);
                QTest::keyClick(own, Qt::Key_Return);
                break;
            }
        return picker->result().has_value() ? 1 : 0;
    });
}

// Groups G, 001 and 002 give "001,002,G".
QString QuestionTableTest::groups()
{
    QStringList out;
    SqlResult q = conn().run(QStringLiteral("select code from igroup order by code"));
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out.join(QLatin1Char(','));
}

// "(none)" means the file could not be opened; an empty file gives an empty string.
QString QuestionTableTest::fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(none)");
}

bool QuestionTableTest::isDocumentWindow(QWidget *w)
{
    if (saveRefusalOf(w)) return true;
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (FieldCheck::savesDocument(b)) return true;
    return false;
}

// Works in two passes, the menu leaves and then the installed bill openers. An opener is left out
// when a window it shows has the class of a document window already found.
QList<QuestionTableTest::DocumentWindow> QuestionTableTest::documentWindows()
{
    QList<DocumentWindow> documents;
    QSet<QString> kinds;
    const auto found = [&](const LeafRun &run, std::function<void()> open) {
        for (QWidget *w : run.windows)
            if (isDocumentWindow(w) && !kinds.contains(run.name)) {
                const QString kind = QString::fromLatin1(w->metaObject()->className());
                kinds << kind << run.name;
                documents << DocumentWindow{run.name, std::move(open)};
                return;
            }
    };
    BackingOutPrompt backing;
    runEveryLeaf(backing, [&](const LeafRun &run) {
        const QString name = run.name;
        // The name is copied because the run ends with this visit while the function is called
        // later. It also holds the fixture, so it can be used only within the same test.
        found(run, [this, name] { EXPECT_TRUE(window().runCommand(name)) << name.toStdString(); });
    });
    // runEveryLeaf has put the scripted prompt back by now, so the openers need the backing-out
    // one set again; it is restored after the loop.
    PromptBackend *scripted = setPromptBackend(&backing);
    for (const QString &opener : billFormOpeners()) {
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        const auto open = [opener] { showNotices(openBillForm({opener, {}})); };
        const LeafRun run = runOpening(QStringLiteral("opener ") + opener, open, backing);
        bool known = false;
        for (QWidget *w : run.windows)
            known = known || kinds.contains(QString::fromLatin1(w->metaObject()->className()));
        if (!known) found(run, open);
        // Last in the pass, because the class names above are read from windows this deletes.
        closeNewWindows(before);
    }
    setPromptBackend(scripted);
    return documents;
}

QList<QuestionTableTest::DocumentWindow> QuestionTableTest::preparedDocumentWindows()
{
    prepareDocuments();
    // Without this the windows would be opened over half-made documents.
    if (::testing::Test::HasFatalFailure()) return {};
    linkHospitalForIndoorBills();
    indoorBillDefaults();
    showActive(&window());
    cashSaleDefaults();
    // Comes last because it opens the windows, which should find the link and the defaults in
    // place.
    return documentWindows();
}

} // namespace drav::test
