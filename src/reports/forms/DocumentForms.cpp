/*
 * Prints receipts and cheques, edits the stored print layout of a document code, and makes all
 * this reachable from the menu and from the voucher screens. registerDocumentCommands puts the
 * forms on the menu commands, while installDocumentForms hands over the functions that open the
 * cheque layout, print a cheque and show the receipt setting. The opener of the cheque layout is
 * shared state: until it has been set, asking for that layout only brings a message. A cheque goes
 * from reading its data, through the question of marks, to a measured plan, and only then to the
 * printer.
 */
#include "reports/forms/DocumentForms.h"

#include "accounts/forms/ChequeOptionsDialog.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/wiring/Doors.h"
#include "core/wiring/Shell.h"
#include "reports/documents/ChequePrint.h"
#include "reports/documents/ReceiptPrints.h"
#include "reports/forms/ChequeSettingForm.h"
#include "reports/forms/LabelPrintForm.h"
#include "reports/forms/MasterPrintForm.h"
#include "reports/forms/PageBounds.h"
#include "reports/forms/PagePainter.h"
#include "reports/forms/QtPrinterBackend.h"
#include "reports/forms/ReceiptSettingsForm.h"
#include "reports/forms/ReportButton.h"
#include "reports/printing/PrinterService.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SingleWindow.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveRoad.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// Held inside a function so that it is constructed on first use, whatever the order in which the
// program's static objects start. It returns a reference, so the setter and the callers work on
// the same opener.
std::function<void(const QString &)> &chequeSettingOpener()
{
    static std::function<void(const QString &)> opener;
    return opener;
}

// Both ways to the cheque layout, the missing layout and the Setting choice, pass through here, so
// the manager's right is tested in one place and before the opener is looked at.
void openChequeSetting(const QString &bankCode)
{
    if (!isManager(app().userLevel)) {
        msgBox(QStringLiteral("You are not allowed to change the cheque layout."));
        return;
    }
    if (chequeSettingOpener())
        chequeSettingOpener()(bankCode);
    else
        msgBox(QStringLiteral("The cheque layout cannot be changed here."));
}

} // namespace

// Reads the stored layout of the given code first and fills the widgets from it. m_loaded stays as
// the state that typed builds on and hasTypedChanges compares with.
ReceiptSettingForm::ReceiptSettingForm(const QString &code, const QString &tabCaption,
                                       const QString &formCaption, QWidget *parent)
    : QDialog(parent), m_code(code)
{
    setObjectName(QStringLiteral("frmreceiptsetting"));
    setWindowTitle(formCaption);
    m_loaded = readPrintLayout(code);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    auto *page = new QWidget(tabs);
    auto *grid = new QGridLayout(page);
    auto *top = new QFormLayout;
    m_type = new QComboBox(page);
    m_type->setObjectName(QStringLiteral("cmbptype"));
    m_type->addItem(QStringLiteral("D - Text printing"), QStringLiteral("D"));
    m_type->addItem(QStringLiteral("W - Page printing"), QStringLiteral("W"));
    // Any stored type other than "W", a blank one included, is shown as "D". hasTypedChanges reads
    // the stored type by the same rule, and the two must stay alike.
    m_type->setCurrentIndex(m_loaded.printType == QLatin1String("W") ? 1 : 0);
    top->addRow(QStringLiteral("Print Type"), m_type);
    // The code "PP" edits hideVoucher and every other code hideReceipt, through the same check
    // box. typed makes the same choice when it writes the value back.
    const bool voucher = code == QLatin1String("PP");
    m_hide =
        new QCheckBox(voucher ? QStringLiteral("&Hide Voucher No") : QStringLiteral("&Hide ReceiptNo"), page);
    m_hide->setObjectName(QStringLiteral("chkhide"));
    m_hide->setChecked((voucher ? m_loaded.hideVoucher : m_loaded.hideReceipt) == 1);
    top->addRow(QString(), m_hide);
    // The margin and the page length are counted in whole lines: the boxes take no letter, sign or point,
    // and no more than the layout keeps, so what is saved is what they show.
    m_top = new NumberBox(page);
    m_top->setObjectName(QStringLiteral("txttmargin"));
    m_top->setDecimalPlaces(0);
    fitToColumn(m_top, QStringLiteral("pageset"), QStringLiteral("tmargin"), QStringLiteral("Top Margin"));
    // A margin within the page: the layout prints it on every page.
    m_top->setLimits(0, kMostMargin);
    m_top->setValue(m_loaded.top);
    top->addRow(QStringLiteral("Top Margin"), m_top);
    m_pageLen = new NumberBox(page);
    m_pageLen->setObjectName(QStringLiteral("txtplength"));
    m_pageLen->setDecimalPlaces(0);
    fitToColumn(m_pageLen, QStringLiteral("pageset"), QStringLiteral("plength"),
                QStringLiteral("Page Length"));
    m_pageLen->setLimits(0, kMostPageSize);
    m_pageLen->setValue(m_loaded.pageLen);
    top->addRow(QStringLiteral("Page Length"), m_pageLen);
    grid->addLayout(top, 0, 0, 1, 2);
    for (size_t i = 0; i < 6; ++i) {
        // value() gives a blank text past the end of the list, so a layout stored with two headers
        // fills two boxes and leaves four empty. The object names and the database columns count
        // from 1: index 0 is txthead1 and head1.
        m_head[i] = new QLineEdit(m_loaded.heads.value(int(i)), page);
        m_head[i]->setObjectName(QStringLiteral("txthead%1").arg(i + 1));
        fitToColumn(m_head[i], QStringLiteral("pageset"), QStringLiteral("head%1").arg(i + 1));
        m_foot[i] = new QLineEdit(m_loaded.foots.value(int(i)), page);
        m_foot[i]->setObjectName(QStringLiteral("txtfoot%1").arg(i + 1));
        fitToColumn(m_foot[i], QStringLiteral("pageset"), QStringLiteral("foot%1").arg(i + 1));
    }
    auto *heads = new QFormLayout;
    auto *foots = new QFormLayout;
    // The rows are laid out in a second loop, after the boxes were created in pairs. Qt's default
    // Tab order follows creation, so it runs Header 1, Footer 1, Header 2 and so on.
    for (size_t i = 0; i < 6; ++i) {
        heads->addRow(QStringLiteral("Header %1").arg(i + 1), m_head[i]);
        foots->addRow(QStringLiteral("Footer %1").arg(i + 1), m_foot[i]);
    }
    grid->addLayout(heads, 1, 0);
    grid->addLayout(foots, 1, 1);
    tabs->addTab(page, tabCaption);
    layout->addWidget(tabs, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = reportButton("cmdsave", QStringLiteral("&Save"), this);
    auto *exit = reportButton("cmdexit", QStringLiteral("E&xit"), this);
    buttons->addWidget(m_save);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The dialog is accepted only after a save that went through; a refused one leaves it open
        // with the typed values.
        if (saveTypedChanges()) accept();
    });
    connect(exit, &QPushButton::clicked, this, [this] {
        if (mayCloseForm(this)) reject();
    });
    new FormKeys(this);
    resize(900, 460);
    m_type->setFocus();
}

// Starts from the loaded layout and overwrites only what this form edits. The hide flag of the
// other kind of document, and any field without a widget here, therefore goes back to the store
// unchanged.
PrintLayout ReceiptSettingForm::typed() const
{
    PrintLayout l = m_loaded;
    l.printType = m_type->currentData().toString();
    const int hide = m_hide->isChecked() ? 1 : 0;
    if (m_code == QLatin1String("PP"))
        l.hideVoucher = hide;
    else
        l.hideReceipt = hide;
    l.top = int(m_top->value());
    l.pageLen = int(m_pageLen->value());
    l.heads.clear();
    l.foots.clear();
    for (size_t i = 0; i < 6; ++i) {
        l.heads << m_head[i]->text();
        l.foots << m_foot[i]->text();
    }
    return l;
}

bool ReceiptSettingForm::hasTypedChanges() const
{
    const PrintLayout now = typed();
    const PrintLayout &was = m_loaded;
    // Pads both sides to six lines before comparing. A layout stored with the two headers "A" and
    // "B" is read back from the form as "A", "B" and four blanks, which would otherwise count as a
    // change although nobody typed.
    auto lines = [](const QStringList &l) {
        QStringList out = l;
        while (out.size() < 6)
            out << QString();
        return out;
    };
    return now.printType !=
               (was.printType == QLatin1String("W") ? QStringLiteral("W") : QStringLiteral("D")) ||
           now.hideVoucher != was.hideVoucher || now.hideReceipt != was.hideReceipt || now.top != was.top ||
           now.pageLen != was.pageLen || lines(now.heads) != lines(was.heads) ||
           lines(now.foots) != lines(was.foots);
}

// Returns true only when the layout has been stored. The checks run in order: edits still open are
// finished first, then a number box not yet read is judged, and only then are the values taken, as
// typed would otherwise pick up old numbers.
bool ReceiptSettingForm::saveTypedChanges()
{
    if (!finishOpenForSave(this)) return false;
    if (NumberBox *unread = firstUnreadNumberBox(this); unread && !unread->judge()) return false;
    const PrintLayout layout = typed();
    if (layout.top < 0 || layout.pageLen < 0) {
        msgBox(QStringLiteral("The margin and the page length cannot be negative."));
        return false;
    }
    // An error from the store is handled by guarded and ends the save with false, so m_loaded
    // still holds the former layout and the changes still count as unsaved.
    if (!guarded([&] { savePrintLayout(m_code, layout); })) return false;
    // Read back from the store rather than copied from the form, so later comparisons are made
    // with what was really kept.
    m_loaded = readPrintLayout(m_code);
    return true;
}

ReceiptPrintForm::ReceiptPrintForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmreceipt"));
    setWindowTitle(QStringLiteral("Receipt"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Receipt"), this);
    heading->setObjectName(QStringLiteral("lblheading"));
    layout->addWidget(heading);
    auto *form = new QFormLayout;
    m_receipt = new QLineEdit(this);
    m_receipt->setObjectName(QStringLiteral("txtreceipt"));
    fitToColumn(m_receipt, QStringLiteral("drav_Payment"), QStringLiteral("rectno"));
    form->addRow(QStringLiteral("Receipt No"), m_receipt);
    // Copies are read as the count of a run from 1 while not above them (2.5 prints two), within what a
    // printer is given at once; an empty box prints one.
    m_copies = namedNumberBox("txtncopy", this, -1, false, true);
    m_copies->setLimits(0, kMostCopies);
    m_copies->setValue(1);
    form->addRow(QStringLiteral("No. of Copies"), m_copies);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    m_print = reportButton("cmddos", QStringLiteral("Dos &Print"), this);
    m_preview = reportButton("cmdpreview", QStringLiteral("Pre&view"), this);
    auto *settings = reportButton("cmdsettings", QStringLiteral("&Settings"), this);
    auto *exit = reportButton("cmdexit", QStringLiteral("E&xit"), this);
    buttons->addWidget(m_print);
    buttons->addWidget(m_preview);
    buttons->addWidget(settings);
    buttons->addWidget(exit);
    // The form only announces the wish. registerDocumentCommands connects this signal to the
    // settings window, so the form needs to know nothing of the shell.
    connect(settings, &QPushButton::clicked, this, &ReceiptPrintForm::settingsRequested);
    layout->addLayout(buttons);
    // Looks the typed number up among the payments. The check returns true in each case, so it
    // never holds the keyboard in the box; an unknown receipt is dealt with through the list
    // instead.
    FieldCheck::install(m_receipt, [this] {
        if (m_receipt->text().trimmed().isEmpty()) return true;
        LookupRequest req;
        req.value = m_receipt->text();
        req.keyColumn = QStringLiteral("rectno");
        req.table = QStringLiteral("drav_Payment");
        req.listQuery =
            QStringLiteral("select Rectno,paydate,payclient,amt,paymode,chqno,chqdt from drav_payment");
        req.sortColumn = QStringLiteral("rectno");
        req.orders = QStringLiteral("paydate");
        req.caption = QStringLiteral("Search form");
        const LookupResult r = showLookup(req);
        // Escape empties the box, so a number that was not confirmed cannot be printed by mistake;
        // printCopies then asks for one.
        m_receipt->setText(r.escaped ? QString() : r.code.trimmed());
        return true;
    });
    connect(m_print, &QPushButton::clicked, this, [this] { guarded([this] { printCopies(false); }); });
    connect(m_preview, &QPushButton::clicked, this, [this] { guarded([this] { printCopies(true); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    new FormKeys(this);
    m_receipt->setFocus();
}

// Serves both buttons. A preview takes the same checks and the same number of rounds as a
// printout, and only the flag given to printPaymentReceipt differs.
void ReceiptPrintForm::printCopies(bool preview)
{
    // A refusal said already by this same key (the keyboard leaving the box for the button) is not said
    // twice.
    if (FieldCheck::refusedByThisInput(m_copies) || !m_copies->judge()) return;
    // An empty or zero count is put into the box as 1, so the form shows what is about to be
    // printed.
    if (m_copies->value() <= 0) m_copies->setValue(1);
    const QString receipt = m_receipt->text();
    if (receipt.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please Fill the Receipt No"));
        return;
    }
    // Read once before the loop, so a change to the box while a notice is open does not alter the
    // run. It stays a double, as the comparison with the fraction decides the last copy.
    const double copies = m_copies->value();
    for (int i = 1; i <= copies; ++i) {
        const Outcome printed = printPaymentReceipt(receipt, preview);
        showNotices(printed);
        // Cancel at a copy's printer question, or a receipt that cannot print, stops the copies after it.
        if (!printed.done) return;
    }
}

// Each step can end the run before the printer is touched: no debit line, no layout for the bank,
// a choice other than Print, or words that cannot be fitted.
void printChequeDocument(const QString &bankCode, const QString &vcode)
{
    const ChequeData data = readCheque(bankCode, vcode);
    if (!data.hasDebit) {
        msgBox(QStringLiteral("The voucher has no debit line: there is no cheque to print."));
        return;
    }
    if (data.layout.isEmpty()) {
        // A plain letter answers no question, so the text names the keys that do.
        if (msgBox(QStringLiteral("Cheque is not set ! Do you wants to set cheque pirnt setting or Exit "
                                  "(Alt+Y / Alt+N)"),
                   MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) == Answer::Yes)
            openChequeSetting(bankCode);
        // Returns even when a layout has just been set, because data was read before that and
        // still has none. The cheque has to be printed anew to pick the layout up.
        return;
    }
    ChequeOptionsDialog dialog;
    // The choice and the marks are read after the dialog has closed, so this call must come before
    // the switch.
    showModal(&dialog);
    switch (dialog.choice()) {
    case ChequeOptionsDialog::Choice::Print: {
        const ChequeMarks marks = dialog.marks();
        // Measured in the fonts the printer draws with, on its paper, before anything is sent to it.
        const Result<QList<ChequeText>> plan =
            fitChequeWords(chequePlan(data, {marks.crossed, marks.acPayee, marks.notHighValue}), data,
                           PagePainter::labelTextWidth, stationeryPaperTwips());
        // A plan that could not be made carries the reason as its error. It must not be
        // dereferenced then, and no page is sent.
        if (!plan) {
            msgBox(plan.error(), MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        printStationery({chequePage(*plan)}, QStringLiteral("cheque"));
        return;
    }
    case ChequeOptionsDialog::Choice::Setting:
        // Ends without printing, since the plan would have to be made from a layout that may just
        // have changed.
        openChequeSetting(bankCode);
        return;
    default:
        return; // Exit, Esc and the close box print nothing
    }
}

// Replaces any opener set before. Giving an empty function brings back the message that the layout
// cannot be changed here.
void setChequeSettingOpener(std::function<void(const QString &bankCode)> opener)
{
    chequeSettingOpener() = std::move(opener);
}

// The constant exists for its initialiser, which declares the door while the program starts; its
// value is not read, hence maybe_unused. The lambda looks at the opener when it is called and not
// now, when none is set yet.
[[maybe_unused]] const bool kChequeSettingOpenerDoor =
    declareDoor("ChequeSettingOpener", [] { return bool(chequeSettingOpener()); });

// The commands keep a reference to the window, so it must outlive them.
void registerDocumentCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnureceipt"), [&window] {
        auto *form = new ReceiptPrintForm;
        // The frame is the context of the connection, so Qt drops it when either the form or the
        // frame is destroyed. The window opened here is ReceiptSettingsForm, a different class
        // from the ReceiptSettingForm above, whose name lacks the "s".
        QObject::connect(form, &ReceiptPrintForm::settingsRequested, window.frame(), [&window] {
            // Each menu call makes a new receipt form, but the settings window is looked for by
            // its name and shown once, so several receipt forms share it.
            showChildOnce(window, QStringLiteral("frmreceiptsettings"),
                          [] { return new ReceiptSettingsForm; });
        });
        window.showChild(form);
    });
    registerReportDesignerCommand(window);
    window.setCommand(QStringLiteral("mnulabelprint"), [&window] { window.showChild(new LabelPrintForm); });
}

// Has to run before a voucher screen asks for one of these printers and before a cheque layout is
// opened.
void installDocumentForms()
{
    setChequeSettingOpener([](const QString &bankCode) {
        ChequeSettingForm form(bankCode);
        showModal(&form);
    });
    // The arguments come by position: bank code, then voucher code. value() gives an empty text
    // for a missing one instead of failing.
    setVoucherPrinter(QStringLiteral("printCheque"),
                      [](const QStringList &a) { printChequeDocument(a.value(0), a.value(1)); });
    // Here the three entries are the document code, the caption of the tab and the title of the
    // dialog, in the order of the constructor.
    setVoucherPrinter(QStringLiteral("frmreceiptsetting"), [](const QStringList &a) {
        ReceiptSettingForm form(a.value(0), a.value(1), a.value(2));
        showModal(&form);
    });
}

} // namespace drav
