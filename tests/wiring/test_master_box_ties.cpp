// Every window the clerk opens by the menus, in the real program: each of its text boxes that writes a
// column, or finds a row by one, takes no more characters than the schema says the column holds, so none
// takes a code or a text its table cannot keep (New Ledger For Patient's code box took 39 where the ledger's
// code holds 10). A box that finds a row by a name as well as a code (a party, an account, a search) takes a
// name longer than the code.
#include "QuestionTableFixture.h"
#include "UiTest.h"
#include "WiringFixture.h"

#include "accounts/vouchers/DrCrNote.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/db/SchemaTypes.h"
#include "core/format/NumberFormat.h"
#include "core/rights/MenuTree.h"
#include "core/schema/Schema.h"
#include "masters/forms/MasterForm.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>

using namespace drav;
using namespace drav::test;

namespace {

class MasterBoxTies : public WiringTest {};

const ColumnDef *columnOf(const QString &table, const QString &column)
{
    registerSchema();
    return SchemaRegistry::instance().column(table, column);
}

int columnWidth(const QString &table, const QString &column)
{
    const ColumnDef *c = columnOf(table, column);
    return c && c->kind == ColumnKind::Text ? c->size : 0;
}

// A box of a window that is not the generic master form, and the column it fills or finds a row by. A box
// bound to no column names no table and says in `column` why it is free: a look-up that takes a name too, a
// search text, a number, a choice.
struct Bound {
    const char *box; // its name; empty: the window's one box without a name
    const char *table;
    const char *column;
};

// A window's boxes: those named, and a rule for the rest where the window makes one box for each column of a
// table, named after the column, or for each setting, named after its code.
struct Ties {
    QList<Bound> boxes;
    const char *namedAfterColumnsOf = nullptr; // the boxes named after this table's columns fill them
    const char *otherwiseTable = nullptr;      // every other box fills this column
    const char *otherwiseColumn = nullptr;
    bool searchOnly = false; // every other box is a search's criterion
};

// The Masters menu's own windows, by form name: every shown box that takes typing is named here.
const std::map<QString, Ties> &masterWindows()
{
    static const std::map<QString, Ties> windows = {
        {QStringLiteral("frmNewLedgerPat"),
         {{{"txtCode", "CLIENT", "code"},
           {"txtName", "CLIENT", "name"},
           {"txtadd1", "CLIENT", "addr1"},
           {"txtadd2", "CLIENT", "addr2"},
           {"txtadd3", "CLIENT", "addr3"},
           {"txtPhnNo", "CLIENT", "phone1"}}}},
        {QStringLiteral("frmmanagerservice"), {{{"titem", "igroup", "code"}, {"tpanel", "panel", "code"}}}},
        {QStringLiteral("frmScheduleH1"), {}},
    };
    return windows;
}

const char *const kLookUp = "a look-up that finds the row by a name as well";
const char *const kNumber = "a number";

// The document, settings and hospital windows, by form name.
const std::map<QString, Ties> &otherWindows()
{
    // The sale, return and counter windows share their head; the voucher windows their number and narration.
    static const QList<Bound> saleHead = {{"bno", "bill", "billno"},
                                          {"cno", nullptr, kLookUp},
                                          {"txtpatname", "bill", "partyname"},
                                          {"sac", nullptr, kLookUp},
                                          {"TPatno", "bill", "PATno"},
                                          {"Text2", "bill", "Patientcode"},
                                          {"txtDravPatientID", "bill", "DravPCode"},
                                          {"txtgname", "bill", "gname"},
                                          {"txtpanel", "bill", "Panelcode"},
                                          {"Txtcons", "bill", "CCODE"},
                                          {"cmbPatientType", "bill", "patType"},
                                          {"txtaddress1", "bill", "pataddress1"},
                                          {"txtaddress2", "bill", "pataddress2"},
                                          {"txtmobile", "bill", "mobile"},
                                          {"Txtroomno", "bill", "roomno"},
                                          {"Txtmrdno", "bill", "MrdNo"},
                                          {"txtAge", nullptr, kNumber},
                                          {"tsaletaxcatg", nullptr, kLookUp},
                                          {"tstaxperc", nullptr, kNumber},
                                          {"tsalebill", "bill", "billno"}};
    // The indoor patient's bill finds the admission, panel and consultant in the hospital's lists.
    static const QList<Bound> ipdHead = {{"bno", "bill", "billno"},      {"TPatno", nullptr, kLookUp},
                                         {"Text2", nullptr, kLookUp},    {"txtpatname", "bill", "partyname"},
                                         {"Txtcons", nullptr, kLookUp},  {"Txtroomno", "bill", "roomno"},
                                         {"txtpanel", nullptr, kLookUp}, {"tsalebill", "bill", "billno"},
                                         {"cno", nullptr, kLookUp},      {"sac", nullptr, kLookUp}};
    static const QList<Bound> refundHead = {
        {"tsalebill", "bill", "billno"},     {"cno", nullptr, kLookUp},
        {"cname", "bill", "name"},           {"sac", nullptr, kLookUp},
        {"txtpatname", "bill", "partyname"}, {"Txtroomno", "bill", "roomno"},
        {"tsaletaxcatg", nullptr, kLookUp}};
    static const QList<Bound> purchaseHead = {
        {"bno", "bill", "billno"},           {"cno", nullptr, kLookUp},
        {"sac", nullptr, kLookUp},           {"tpbillno", "bill", "pbillno"},
        {"tsaletaxcatg", "bill", "taxhead"}, {"tpurcbillno", "bill", "purcbill"},
        {"tstaxperc", nullptr, kNumber}};
    static const std::map<QString, Ties> windows = {
        {QStringLiteral("vouchr"),
         {{{"tvcode", "accounts", "vcode"},
           {"tvpnarr", "accounts", "narr"},
           {"txtrefno", "accounts", "billno"},
           {"txedit", nullptr, kLookUp}}}},
        {QStringLiteral("cbvchr"),
         {{{"tvcode", "accounts", "vcode"},
           {"tvpnarr", "accounts", "narr"},
           {"trcpt", "accounts", "RECTNO"},
           {"TxtSupp", nullptr, kLookUp},
           {"tbccode", nullptr, kLookUp},
           {"txedit", nullptr, kLookUp}}}},
        {QStringLiteral("frmdrcrnote"),
         {{{"tbillno", "accounts", "billno"},
           {"tvpnarr", "accounts", "narr"},
           {"tacode", nullptr, kLookUp},
           {"tcrac", nullptr, kLookUp},
           {"TxtSupp", nullptr, kLookUp}}}},
        {QStringLiteral("frmPurOrd"),
         {{{"bno", "orderm", "billno"},
           {"cno", nullptr, kLookUp},
           {"cname", "orderm", "name"},
           {"tsaletaxcatg", nullptr, kLookUp}}}},
        {QStringLiteral("DravBills"), {saleHead}},
        {QStringLiteral("DravIPDBills"), {ipdHead}},
        {QStringLiteral("frmaddrunningbillitem"), {{{"txtbillno", "bill", "billno"}}}},
        {QStringLiteral("frmBalpayment"),
         {{{"TPatno", nullptr, kLookUp},
           {"txtpatient", nullptr, kLookUp},
           {"txtedpayled", nullptr, kLookUp}}}},
        {QStringLiteral("PURBILL"), {purchaseHead}},
        {QStringLiteral("frmreorder"), {{{"txtitemgrp", nullptr, kLookUp}}}},
        {QStringLiteral("frmchallanpur"),
         {{{"txtsno", "bill", "billno"},
           {"txtclient", nullptr, kLookUp},
           {"txtpartysno", "bill", "pbillno"}}}},
        {QStringLiteral("frmstockadjust"),
         {{{"txtrefno", "bill", "billno"}, {"TXTPARTY", nullptr, kLookUp}}}},
        {QStringLiteral("frmSaleRefund"), {refundHead}},
        {QStringLiteral("frmCreditSaleRefZU"), {refundHead}},
        {QStringLiteral("frmdravolinIndent"),
         {{{"txtIndentNo", "orderm", "billno"},
           {"txtRefNo", "orderm", "pbillno"},
           {"txtRegNo", nullptr, kLookUp},
           {"txtIndentBy", nullptr, kLookUp}}}},
        {QStringLiteral("frmItemOpenBal"), {}},
        {QStringLiteral("frmVendorWiseItemRate"), {{{"txtVendorCode", nullptr, kLookUp}}}},
        {QStringLiteral("frmpaymentbill"),
         {{{"Cmbtimerange", nullptr, "a choice of the time the bills came"}}}},
        // The settings windows.
        {QStringLiteral("systune"), {{{"txtFind", nullptr, "a search of the settings' captions"}}}},
        {QStringLiteral("frmsysdravolin"), {}},
        {QStringLiteral("frmuserroletrans"), {{{"", "USERROLE", "username"}}}},
        {QStringLiteral("Frmright"), {{{"Text1", "USERROLE", "username"}}}},
        {QStringLiteral("frmSecurityRights"), {{{"Text1", "USERROLE", "username"}}}},
        {QStringLiteral("billpageset"), {{{"txtcode", "pageset", "code"}}, "pageset"}},
        {QStringLiteral("bitems"), {}},
        {QStringLiteral("frmmiscleneous"), {}},
        {QStringLiteral("frmCancelBills"),
         {{{"txtBillNo", "bill", "billno"},
           {"txtReason", "bill", "Reason"},
           {"txtBillClient", nullptr, "shown from the bill, not written"},
           {"txtPatNo", nullptr, "shown from the bill, not written"}}}},
        {QStringLiteral("frmSettings"), {{}, "dravsetvars", "systun", "value"}},
        {QStringLiteral("frmRegionalSettings"),
         {{{"cmbCurrencyName", "systun", "value"},
           {"cmbcurrencyCent", "systun", "value"},
           {"cmbCurrencySymb", "systun", "value"},
           {"cmbCommaStyle", nullptr, "a choice of two styles"}}}},
        {QStringLiteral("frmdeletebill"), {{{"txtbill", "bill", "billno"}}}},
        {QStringLiteral("frmmailsettings"),
         {{{"txthost", "MAILSEND", "SmtpHost"},
           {"txtclientaddress", "MAILSEND", "SmtpClAdd"},
           {"txtusername", "MAILSEND", "username"}}}},
        {QStringLiteral("frmcurrdate"), {}},
        {QStringLiteral("frmsetmargininitemmaster"), {}},
        {QStringLiteral("frmstick"), {}},
        {QStringLiteral("frmpatientbalance"), {}},
        {QStringLiteral("frmMAsterPrint"), {}},
        {QStringLiteral("Impvouch"), {}},
        // A tool that names tables and columns, and the gates that ask for a password.
        {QStringLiteral("runcmd"), {{}, nullptr, nullptr, nullptr, true}},
        {QStringLiteral("frmchangepassword"), {}},
        {QStringLiteral("FRMCHKRUN"), {}},
        {QStringLiteral("passwdfrm"), {}},
        // The hospital's windows: the patient searches and masters.
        {QStringLiteral("frmSrchOPDPatient"), {{}, nullptr, nullptr, nullptr, true}},
        {QStringLiteral("frmopdcardsearchform"), {{}, nullptr, nullptr, nullptr, true}},
        {QStringLiteral("frmupdateDravZuName"),
         {{{"txtpatnofrom", nullptr, kLookUp}, {"txtPatNoTo", nullptr, kLookUp}}}},
        {QStringLiteral("frmSearchPatient"), {{}, nullptr, nullptr, nullptr, true}},
        {QStringLiteral("frmNewPatient"),
         {{{"txtCode", "Patient", "code"},
           {"txtName", "Patient", "name"},
           {"txtAdd1", "Patient", "addr1"},
           {"txtAdd2", "Patient", "addr2"},
           {"txtAdd3", "Patient", "addr3"},
           {"txtPhone", "Patient", "phone1"},
           {"txtPnone1", "Patient", "Mobile"},
           {"txtCity", "Patient", "City"},
           {"txtState", "Patient", "State"},
           {"txtAge", nullptr, kNumber},
           {"cmbSex", nullptr, "a choice of Male or Female"}}}},
    };
    return windows;
}

// The boxes of a window that take typing and are shown: line edits and editable combos (their line edit
// stands for them), but not number or date boxes, nor a password's, which is kept as its hash.
QList<QWidget *> textBoxes(QWidget *form)
{
    QList<QWidget *> out;
    for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
        if (e->isReadOnly() || !e->isVisibleTo(form) || e->focusPolicy() == Qt::NoFocus ||
            e->echoMode() != QLineEdit::Normal || qobject_cast<NumberBox *>(e) || qobject_cast<DateBox *>(e))
            continue;
        auto *combo = qobject_cast<QComboBox *>(e->parentWidget());
        out << (combo && combo->lineEdit() == e ? static_cast<QWidget *>(combo) : e);
    }
    return out;
}

// The generic master: each field's box is named after its column of the master's table.
void checkMaster(MasterForm *master, const QList<QWidget *> &boxes)
{
    const QString table = master->model().def().tabname;
    for (const FieldDef &f : master->model().def().fldcoll) {
        QWidget *box = master->control(f.fieldName);
        if (!boxes.contains(box)) continue;
        EXPECT_EQ(columnLimit(box), columnWidth(table, f.fieldName))
            << qPrintable(table) << '.' << qPrintable(f.fieldName);
    }
}

void checkBound(QWidget *box, const Bound &b)
{
    if (!b.table) {
        EXPECT_EQ(columnLimit(box), 0) << b.box << " is free: " << b.column;
        return;
    }
    const int width = columnWidth(QString::fromLatin1(b.table), QString::fromLatin1(b.column));
    EXPECT_GT(width, 0) << b.table << '.' << b.column << " is a text column";
    EXPECT_EQ(columnLimit(box), width) << b.box << " fills " << b.table << '.' << b.column;
}

// Each shown box as the window's ties say; a named box hidden at the opening (the journal's narration until
// F9) is held to its column all the same.
void checkWindow(QWidget *form, const Ties &ties)
{
    for (const Bound &b : ties.boxes)
        if (QWidget *box = *b.box ? form->findChild<QWidget *>(QString::fromLatin1(b.box)) : nullptr;
            box && (qobject_cast<QLineEdit *>(box) || qobject_cast<QComboBox *>(box)))
            checkBound(box, b);
    for (QWidget *box : textBoxes(form)) {
        const QString name = box->objectName();
        const auto bound = std::find_if(ties.boxes.begin(), ties.boxes.end(),
                                        [&](const Bound &b) { return name == QLatin1String(b.box); });
        if (bound != ties.boxes.end()) {
            if (!*bound->box) checkBound(box, *bound);
            continue;
        }
        const ColumnDef *own = ties.namedAfterColumnsOf
                                   ? columnOf(QString::fromLatin1(ties.namedAfterColumnsOf), name)
                                   : nullptr;
        if (own) {
            // A text of more than one character is held to its width; a number or a switch is a number box's.
            if (own->kind == ColumnKind::Text && own->size > 1) {
                EXPECT_EQ(columnLimit(box), own->size) << qPrintable(name);
            }
        } else if (ties.otherwiseTable) {
            EXPECT_EQ(columnLimit(box), columnWidth(QString::fromLatin1(ties.otherwiseTable),
                                                    QString::fromLatin1(ties.otherwiseColumn)))
                << qPrintable(name);
        } else if (ties.searchOnly) {
            EXPECT_EQ(columnLimit(box), 0) << qPrintable(name) << " is a search's criterion";
        } else {
            ADD_FAILURE() << "a box the table does not name: " << qPrintable(name);
        }
    }
}

// A window as the tables name it, the generic master by its fields; false when no table names it.
bool checkShown(QWidget *form, const std::map<QString, Ties> &windows)
{
    SCOPED_TRACE(qPrintable(form->objectName()));
    const QList<QWidget *> boxes = textBoxes(form);
    if (auto *master = qobject_cast<MasterForm *>(form)) {
        checkMaster(master, boxes);
        return true;
    }
    const auto known = windows.find(form->objectName());
    if (known == windows.end()) return false;
    checkWindow(form, known->second);
    return true;
}

} // namespace

TEST_P(MasterBoxTies, EveryMasterBoxTakesNoMoreThanItsColumn)
{
    showActive(&window());
    QStringList opened;
    bool inMasters = false;
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        if (e->level == 0) inMasters = QLatin1String(e->name) == QLatin1String("mnuMaster");
        if (!inMasters || !isMenuLeaf(*e) || QLatin1String(e->name) == QLatin1String("mnuexit")) continue;
        SCOPED_TRACE(e->name);
        closeNewWindows({});
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(e->name)));
        settle();
        QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << "a window of the frame";
        QWidget *form = sub->widget();
        opened << form->objectName();
        EXPECT_TRUE(checkShown(form, masterWindows()))
            << "a window the table names: " << qPrintable(form->objectName());
    }
    EXPECT_TRUE(opened.contains(QStringLiteral("frmNewLedgerPat")))
        << qPrintable(opened.join(QLatin1Char(' ')));
}

DRAV_DB_TEST_KINDS(MasterBoxTies);

namespace {

// Over the documents and a linked hospital, so that the windows open as a shop with both shows them.
class DocumentBoxTies : public QuestionTableTest {
protected:
    void SetUp() override
    {
        QuestionTableTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(prepareDocuments());
        ASSERT_NO_FATAL_FAILURE(linkHospital());
    }
};

// The menus whose windows are the documents, the settings, and the hospital's.
bool inSweep(const MenuEntry &leaf, const QString &topMenu)
{
    static const QStringList hospital = {QStringLiteral("mnuservselect"), QStringLiteral("mnuopdsearch"),
                                         QStringLiteral("mnuopdcardsearch"), QStringLiteral("mnuRoomStatus"),
                                         QStringLiteral("mnuSearchReceiptNo")};
    return topMenu == QLatin1String("mnutransactions") || topMenu == QLatin1String("mnuutil") ||
           hospital.contains(QString::fromLatin1(leaf.name));
}

} // namespace

// Every window of the Transactions and Utilities menus and the hospital's searches, opened by its menu
// command as a manager who backs out of what it asks (a modal window is looked at as it shows); a note,
// opened from its ledger line; New Patient, reached by the counter-patient search of the sale report.
TEST_P(DocumentBoxTies, EveryDocumentSettingAndHospitalBoxTakesNoMoreThanItsColumn)
{
    NoteDraft note;
    note.number = QStringLiteral("CN0001");
    note.numberTyped = true;
    note.date = getWorkDate().isValid() ? getWorkDate() : QDate::currentDate();
    note.party = QStringLiteral("CREDILED");
    note.noteAccount = QStringLiteral("SALE");
    note.amount = 10;
    ASSERT_TRUE(saveNote(note).outcome.done);
    showActive(&window());
    QStringList opened;
    const auto look = [&](QWidget *form) {
        opened << form->objectName();
        EXPECT_TRUE(checkShown(form, otherWindows()))
            << "a window the table names: " << qPrintable(form->objectName());
    };
    BackingOutPrompt backing;
    // New Patient is the search's Add New.
    backing.onModal = [&](QWidget *form) {
        look(form);
        if (form->objectName() == QLatin1String("frmSearchPatient")) {
            showActive(form);
            pressButton(form, "cmdAddNew");
        }
    };
    PromptBackend *scripted = setPromptBackend(&backing);
    QString topMenu;
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        if (e->level == 0) topMenu = QString::fromLatin1(e->name);
        if (!leavesToRun().contains(e) || !inSweep(*e, topMenu)) continue;
        SCOPED_TRACE(e->name);
        const QList<QMdiSubWindow *> children = window().mdiArea()->subWindowList();
        const LeafRun run = runLeaf(*e, backing);
        for (QWidget *w : run.windows)
            look(w);
        closeNewWindows(children);
    }
    const QString vcode = value(QStringLiteral("select vcode from accounts where tc = 'CN'"));
    const LeafRun noteRun = runOpening(
        QStringLiteral("the note's ledger line"),
        [&] { EXPECT_TRUE(openSourceDoc(QStringLiteral("CN"), vcode).done); }, backing);
    for (QWidget *w : noteRun.windows)
        look(w);
    closeNewWindows({});
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnuSaleReport")));
    settle();
    pressButton(window().mdiArea()->activeSubWindow()->widget(), "prevcommand");
    closeNewWindows({});
    setPromptBackend(scripted);
    for (const char *form : {"vouchr", "cbvchr", "frmdrcrnote", "DravBills", "DravIPDBills", "PURBILL",
                             "frmSaleRefund", "frmRegionalSettings", "frmSettings", "billpageset",
                             "frmSrchOPDPatient", "frmSearchPatient", "frmNewPatient"})
        EXPECT_TRUE(opened.contains(QString::fromLatin1(form)))
            << form << " among " << qPrintable(opened.join(QLatin1Char(' ')));
}

DRAV_DB_TEST_KINDS(DocumentBoxTies);
