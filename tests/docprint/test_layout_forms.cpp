/*
 * Drives the receipt, cheque, report designer and adjustment forms with keys and clicks, then
 * checks what they show, store or refuse. Dialogs and messages are answered by expectations queued
 * on the shared prompt, so each one is queued before the action that raises it, and allAnswered()
 * then shows that none was left over. Saved results are read back through the load functions or by
 * SQL, not from the form's own widgets. Several tests lower the user level only as their last
 * step, because the steps before it need the manager's rights.
 */
#include "DocFixture.h"

#include "UiTest.h"
#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/rtf/RtfReader.h"
#include "core/settings/SettingsStore.h"
#include "reports/documents/ChequePrint.h"
#include "reports/documents/ReceiptSettings.h"
#include "reports/forms/ChequeSettingForm.h"
#include "reports/forms/DocumentForms.h"
#include "reports/forms/MasterPrintForm.h"
#include "reports/forms/ReceiptSettingsForm.h"
#include "reports/forms/RichTextPanel.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/richtext/RichTextForm.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace drav;
using namespace drav::test;

namespace {

class LayoutFormsTest : public ManagerDocTest {
protected:
    // The rich-text editor, answered with a new text.
    void expectEditor(const QString &text)
    {
        // The text is captured by value because the handler runs later, when the click opens the
        // editor; by then the temporary string passed to expectEditor() is gone.
        prompt.expectModal(QStringLiteral("frmRichtxt"), [text](QObject *o) {
            auto *editor = qobject_cast<RichTextForm *>(o);
            editor->findChild<QTextEdit *>(QStringLiteral("RTB1"))->setPlainText(text);
            editor->ok();
            return editor->result();
        });
    }
};

// Two forms follow each other over one settings row: the first inserts it, and the second has to
// start from it and leave it alone when cancelled.
TEST_P(LayoutFormsTest, ReceiptSettingsAreInsertedThenRewrittenAndTheStyleAppliesAtOnce)
{
    setTun(QStringLiteral("sysrectype"), QStringLiteral(" w "));
    ReceiptSettingsForm form;
    showActive(&form);
    // No row: nothing filled; the stored style read trimmed and upper-cased.
    auto *windows = form.findChild<QRadioButton *>(QStringLiteral("optwindows"));
    auto *standard = form.findChild<QRadioButton *>(QStringLiteral("optstandard"));
    EXPECT_TRUE(windows->isChecked());
    EXPECT_TRUE(windows->hasFocus());
    standard->setFocus();
    // Space checks a focused radio button, so the style is changed from the keyboard rather than
    // by setChecked().
    QTest::keyClick(standard, Qt::Key_Space);
    EXPECT_TRUE(standard->isChecked());
    auto *height = form.findChild<NumberBox *>(QStringLiteral("zqhheight"));
    height->setFocus();
    // 1.25 is exact in binary, so the saved height can be compared below with plain equality.
    typeKeys(height, QStringLiteral("1.25"));
    auto *width = form.findChild<NumberBox *>(QStringLiteral("zqpagewidth"));
    width->setFocus();
    typeKeys(width, QStringLiteral("8"));
    auto *side = form.findChild<QLineEdit *>(QStringLiteral("txthead2"));
    side->setFocus();
    // Three blanks are typed to show that a side heading is stored exactly as entered: the
    // read-back expects all three, not an empty text.
    typeKeys(side, QStringLiteral("   "));
    // Must be queued before the click, which opens the editor and returns only after it has
    // closed.
    expectEditor(QStringLiteral("CITY PHARMACY"));
    form.headerPanel()->updateButton()->click();
    EXPECT_TRUE(form.hasTypedChanges());
    prompt.expectMessage(QStringLiteral("Data saved"));
    form.saveButton()->setFocus();
    QTest::keyClick(form.saveButton(), Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());

    const ReceiptSettings saved = loadReceiptSettings();
    EXPECT_FALSE(saved.windows);
    // The style is kept as a setting of its own besides the receipt row, so both are checked: " w
    // " has become "S".
    EXPECT_EQ(settingValue(QStringLiteral("sysrectype")), QStringLiteral("S"));
    EXPECT_EQ(saved.headerHeight, 1.25);
    EXPECT_EQ(saved.pageWidth, 8); // kept though neither receipt uses it
    EXPECT_EQ(saved.sideHeads[1], QStringLiteral("   "));
    // The header is stored as rich text, so its words are compared after conversion to plain text,
    // trimmed of surrounding white space.
    EXPECT_EQ(rtfPlainText(saved.head).trimmed(), QStringLiteral("CITY PHARMACY"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Drav_Receiptsettings")), 1);

    // Changing the style alone rewrites the row; the next form starts from what was saved. Cancel after an
    // update leaves the stored header as it was.
    ReceiptSettingsForm again;
    showActive(&again);
    EXPECT_TRUE(again.findChild<QRadioButton *>(QStringLiteral("optstandard"))->isChecked());
    EXPECT_EQ(again.headerPanel()->richText(), saved.head);
    expectEditor(QStringLiteral("OTHER NAME"));
    again.headerPanel()->updateButton()->click();
    auto *cancel = again.findChild<QPushButton *>(QStringLiteral("Cmdcancel"));
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());
    // The editor was confirmed with OTHER NAME, but that changed only the panel; the stored header
    // changes on Save, not on Update.
    EXPECT_EQ(loadReceiptSettings().head, saved.head);
}

// One element has the same index everywhere: grid row, frameLabel() and the loaded layout. Row 1,
// for instance, is the date both in the grid and in data.layout[1].
TEST_P(LayoutFormsTest, TheChequeLayoutFormStartsNewBanksWithTheDefaultAndSavesEveryElement)
{
    addLedger(QStringLiteral("BANK1"), QStringLiteral("State Bank"), QStringLiteral("GEN"),
              QStringLiteral("BANK"));
    ChequeSettingForm form(QStringLiteral("BANK1"));
    showActive(&form);
    EXPECT_TRUE(form.bankBox()->hasFocus());
    QTableWidget *grid = form.grid();
    const QStringList defaults = {QStringLiteral("Name"),        QStringLiteral("Date"),
                                  QStringLiteral("Amount"),      QStringLiteral("Amount in words"),
                                  QStringLiteral("a/c Payee"),   QString(22, QLatin1Char('_')),
                                  QString(22, QLatin1Char('_')), QStringLiteral("Not Over Rupees"),
                                  QStringLiteral("new label1"),  QStringLiteral("new label 2")};
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(grid->item(r, 0)->text(), defaults.at(r));
    EXPECT_EQ(form.frameLabel(3)->text(), QStringLiteral("Amount in words"));
    // A drag places the payee; the date is typed in the grid; the margins go to every row.
    form.moveElement(0, 1440, 600);
    // Column 1 holds the top position and column 7 the bold flag, as the values read back for row
    // 1 show: top 720 and bold true.
    grid->item(1, 1)->setText(QStringLiteral("720"));
    grid->item(1, 7)->setText(QStringLiteral("Y"));
    form.findChild<NumberBox *>(QStringLiteral("txttop"))->setValue(200);
    form.findChild<NumberBox *>(QStringLiteral("txtleft"))->setValue(100);
    // Positions are stored in twips and drawn at 15 twips a pixel: 1440 / 15 = 96 and 600 / 15 =
    // 40. The margins of 100 and 200 set just before do not shift the label in the frame.
    EXPECT_EQ(form.frameLabel(0)->pos(), QPoint(96, 40));
    prompt.expectMessage(QStringLiteral("Cheque layout saved."));
    form.saveButton()->setFocus();
    QTest::keyClick(form.saveButton(), Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());

    const ChequeData data = readCheque(QStringLiteral("BANK1"), QString());
    ASSERT_EQ(data.layout.size(), 10);
    EXPECT_EQ(data.layout[0].left, 1440);
    EXPECT_EQ(data.layout[0].top, 600);
    EXPECT_EQ(data.layout[1].top, 720);
    EXPECT_TRUE(data.layout[1].bold);
    for (const ChequeLayoutRow &row : data.layout) {
        EXPECT_EQ(row.pageTop, 200);
        EXPECT_EQ(row.pageLeft, 100);
    }
    // Saving again replaces the rows rather than adding to them.
    saveChequeLayout(QStringLiteral("BANK1"), loadChequeLayout(QStringLiteral("BANK1")), 0, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BankSetting where bcode = 'BANK1'")), 10);
    // The first save wrote a top margin of 200 to all ten rows, so a maximum of 0 proves that none
    // of them survived.
    EXPECT_EQ(scalar(QStringLiteral("select max(ptop) from BankSetting")), 0);

    // Refused before anything is written: no bank account, a negative place, no manager.
    const QList<ChequeLayoutRow> rows = loadChequeLayout(QStringLiteral("BANK1"));
    // P1 is no bank account, unlike BANK1, which was added above as one.
    EXPECT_THROW(saveChequeLayout(QStringLiteral("P1"), rows, 0, 0), AppError);
    QList<ChequeLayoutRow> negative = rows;
    negative[2].left = -5;
    EXPECT_THROW(saveChequeLayout(QStringLiteral("BANK1"), negative, 0, 0), AppError);
    // Lowered last: earlier, the missing right alone could make the two refusals above pass,
    // whatever the account or the position.
    app().userLevel = UserLevel::User;
    // The margins of 9 differ from the stored 0, so a write before the refusal would show in the
    // maximum checked next.
    EXPECT_THROW(saveChequeLayout(QStringLiteral("BANK1"), rows, 9, 9), AppError);
    EXPECT_EQ(scalar(QStringLiteral("select max(ptop) from BankSetting")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BankSetting where bcode = 'P1'")), 0);
}

// Covers the whole detour in one call: the question, the layout form on the voucher's bank, and
// the save inside it.
TEST_P(LayoutFormsTest, ABankWithoutLayoutOpensTheLayoutFormFromChequePrinting)
{
    addLedger(QStringLiteral("BANK1"), QStringLiteral("State Bank"), QStringLiteral("GEN"),
              QStringLiteral("BANK"));
    addLine(QStringLiteral("BP1"), QStringLiteral("D"), QStringLiteral("P1"), 500, {}, {},
            QStringLiteral("BP"));
    // The answer Yes is what leads on to the layout form expected next.
    prompt.expectMessage(QStringLiteral("Cheque is not set !"), Answer::Yes);
    prompt.expectModal(QStringLiteral("frmchqprint"), [this](QObject *o) {
        auto *form = qobject_cast<ChequeSettingForm *>(o);
        EXPECT_EQ(form->bankBox()->text(), QStringLiteral("BANK1"));
        // Queued inside the handler because this message appears while the layout form is still
        // open, during the click on Save.
        prompt.expectMessage(QStringLiteral("Cheque layout saved."));
        form->saveButton()->click();
        return form->result();
    });
    printChequeDocument(QStringLiteral("BANK1"), QStringLiteral("BP1"));
    EXPECT_TRUE(prompt.allAnswered());
    // Nothing was edited in the form, so these ten rows are the default layout.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BankSetting where bcode = 'BANK1'")), 10);
}

TEST_P(LayoutFormsTest, TheReportDesignerOpensOnTheChosenMaster)
{
    QList<QWidget *> opened;
    // The form hands the designer window to this callback instead of showing it itself, which lets
    // the test inspect the window and makes the test delete it.
    MasterPrintForm form([&opened](QWidget *designer) { opened << designer; });
    showActive(&form);
    EXPECT_TRUE(form.masters()->hasFocus());
    EXPECT_EQ(form.masters()->currentItem()->text(), QStringLiteral("Ledger Accounts"));
    auto *open = form.findChild<QPushButton *>(QStringLiteral("cmdopen"));
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Return);
    // An assertion that stops the test, since first() on an empty list is invalid.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->objectName(), QStringLiteral("frmdbformPrint"));
    delete opened.first();
}

// F11 and F12 open a note against the reference of the current row, in a window that names it; on the blank
// last row there is no reference, and the note is an ordinary one, as F8 and F9 issue.
TEST_P(LayoutFormsTest, F11AndF12InTheAdjustmentGridOpenANoteAgainstTheReference)
{
    // A debit of 100 on P1 with reference B1: it fills grid row 1 and leaves row 2 as the blank
    // last row.
    conn().execute(QStringLiteral("insert into accounts (vcode, acode, amt, drcr, tc, vdate, refno) "
                                  "values ('S1', 'P1', 100, 'D', 'SA', ?, 'B1')"),
                   {QDate(2026, 4, 1)});
    BillAdjustmentForm form({.acode = QStringLiteral("P1"), .total = 100, .kind = AdjustKind::Receipt});
    showActive(&form);
    struct Case {
        Qt::Key key;
        int row;
        const char *window;
        const char *title;
        const char *reference; // the label naming it; empty: none shown
    } cases[] = {
        {Qt::Key_F11, 1, "frmNewDrCr", "Adjust Debit Note", "Against reference: B1"},
        {Qt::Key_F12, 1, "frmNewDrCr", "Adjust Credit Note", "Against reference: B1"},
        {Qt::Key_F12, 2, "frmdrcrnote", "Credit Note", ""},
    };
    for (const Case &c : cases) {
        form.grid()->setCurrent(c.row, 1);
        // Capturing the case by reference is sound here because the handler runs within the key
        // click of the same loop pass.
        prompt.expectModal(QString::fromLatin1(c.window), [&c](QObject *o) {
            auto *holder = qobject_cast<QDialog *>(o);
            EXPECT_EQ(holder->windowTitle(), QString::fromLatin1(c.title));
            auto *label = holder->findChild<QLabel *>(QStringLiteral("lblnoterefno"));
            // A missing label counts as an empty text, so the ordinary note passes with "" whether
            // the label is absent or blank.
            EXPECT_EQ(label ? label->text() : QString(), QString::fromLatin1(c.reference));
            auto *note = holder->findChild<DrCrNoteForm *>();
            // ASSERT_NE cannot be used in a lambda that returns a value, so the check is followed
            // by an explicit null test.
            EXPECT_NE(note, nullptr);
            if (note) {
                EXPECT_EQ(note->partyBox()->text().trimmed(), QStringLiteral("P1"));
            }
            return int(QDialog::Rejected);
        });
        QTest::keyClick(form.grid(), c.key);
        EXPECT_TRUE(prompt.allAnswered()) << c.title;
    }
    // Without the right to create vouchers the note does not open.
    app().userLevel = UserLevel::User;
    // Only a message is queued and no window, so the refusal has to come before any note form
    // opens.
    prompt.expectMessage(QStringLiteral("Sorry you are not allowed this Transaction"));
    QTest::keyClick(form.grid(), Qt::Key_F11);
    EXPECT_TRUE(prompt.allAnswered());
}

// GoogleTest runs TEST_P bodies only for a suite that is instantiated with parameters, so this
// line has to stay with the tests.
DRAV_DB_TEST_KINDS(LayoutFormsTest);

} // namespace
