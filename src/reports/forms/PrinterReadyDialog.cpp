/*
 * Asks how a report is to be printed and hands the answers back as a PrintChoice. Three of the
 * buttons take the same path: collect reads and checks the controls, the button's method adds its
 * own destination, and accept stores the result and closes the dialog. When collect returns
 * nothing the dialog stays open for correction. Set Printer works apart from this, straight on the
 * shared printer backend, and Cancel closes without storing a choice.
 */
#include "reports/forms/PrinterReadyDialog.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "reports/forms/ReportButton.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace drav {

namespace {

// Word wrap matters for the long draft printing text, which would otherwise force the dialog wide.
QLabel *label(const char *name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

} // namespace

// Of the proposal, the copies, the print-all flag and the twelve-inch flag are taken over; the
// page range starts empty and the page confirmation unchecked.
PrinterReadyDialog::PrinterReadyDialog(const PrintChoice &proposed, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fileName"));
    setWindowTitle(QStringLiteral("Make sure Printer is Ready"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label("Label6", QStringLiteral("START PRINTING  ?"), this));

    auto *options = new QGroupBox(QStringLiteral("Printing Options"), this);
    options->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(options);
    grid->addWidget(label("Label7", QStringLiteral("No. of Copies"), options), 0, 0);
    m_copies = new QComboBox(options);
    m_copies->setObjectName(QStringLiteral("Combo1"));
    for (int i = 1; i <= 9; ++i)
        m_copies->addItem(QString::number(i));
    // The list index is one less than the number of copies: 3 selects index 2, which reads "3". A
    // proposal outside 2 to 9, such as 0 or 12, falls back to index 0, one copy.
    m_copies->setCurrentIndex(proposed.copies > 1 && proposed.copies <= 9 ? proposed.copies - 1 : 0);
    grid->addWidget(m_copies, 0, 1);
    m_printAll = new QCheckBox(QStringLiteral("Print All Pages"), options);
    m_printAll->setObjectName(QStringLiteral("chkprinall"));
    m_printAll->setChecked(proposed.printAll);
    grid->addWidget(m_printAll, 1, 0, 1, 2);
    m_pages = new QGroupBox(QStringLiteral("Pages"), options);
    m_pages->setObjectName(QStringLiteral("Frame2"));
    auto *pageRow = new QHBoxLayout(m_pages);
    m_from = new QLineEdit(m_pages);
    m_from->setObjectName(QStringLiteral("tpagefrom"));
    // The validator keeps letters out while typing but allows an empty field, so collect checks
    // the range again.
    m_from->setValidator(new QIntValidator(1, 99999, m_from));
    m_to = new QLineEdit(m_pages);
    m_to->setObjectName(QStringLiteral("tpageto"));
    m_to->setValidator(new QIntValidator(1, 99999, m_to));
    pageRow->addWidget(new QLabel(QStringLiteral("from"), m_pages));
    pageRow->addWidget(m_from);
    pageRow->addWidget(new QLabel(QStringLiteral("to"), m_pages));
    pageRow->addWidget(m_to);
    // The toggled handler is connected further down and does not see the starting state, so the
    // range is shown or hidden here to match the proposal.
    m_pages->setVisible(!proposed.printAll);
    grid->addWidget(m_pages, 2, 0, 1, 2);
    m_confirm = new QCheckBox(QStringLiteral("Confirm after Each Page"), options);
    m_confirm->setObjectName(QStringLiteral("chkconfirmpage"));
    grid->addWidget(m_confirm, 3, 0, 1, 2);
    m_twelveInch = new QCheckBox(QStringLiteral("Enable PageLength to 12 inches"), options);
    m_twelveInch->setObjectName(QStringLiteral("chkenablepagelen"));
    m_twelveInch->setChecked(proposed.twelveInch);
    grid->addWidget(m_twelveInch, 4, 0, 1, 2);
    layout->addWidget(options);

    layout->addWidget(label("Label4", QStringLiteral("Draft Printing"), this));
    layout->addWidget(
        label("Label5",
              QStringLiteral("What This : This option will make printing speed faster on Dot Matrix "
                             "printer . This option is compatible with Dot matrix printer only."),
              this));
    auto *buttons = new QHBoxLayout;
    // The button captioned OK leads to chooseAlternateFile, so its choice carries the
    // alternateFile flag.
    m_alternate = reportButton("Command4", QStringLiteral("&OK"), this);
    m_save = reportButton("Command2", QStringLiteral("&Save to file"), this);
    m_window = reportButton("cmdReportWindow", QStringLiteral("REPORT &window"), this);
    m_cancel = reportButton("Command5", QStringLiteral("&Cancel"), this);
    for (QPushButton *b : {m_alternate, m_save, m_window, m_cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    auto *printerRow = new QHBoxLayout;
    m_printerLabel = label("Label8", QStringLiteral("Current Printer :"), this);
    m_setPrinter = reportButton("cmdSetPrinter", QStringLiteral("&Set Printer"), this);
    printerRow->addWidget(m_printerLabel, 1);
    printerRow->addWidget(m_setPrinter);
    layout->addLayout(printerRow);

    connect(m_printAll, &QCheckBox::toggled, this, [this](bool all) {
        if (!all) m_pages->setVisible(true); // once shown the range stays in view
    });
    connect(m_alternate, &QPushButton::clicked, this, &PrinterReadyDialog::chooseAlternateFile);
    connect(m_save, &QPushButton::clicked, this, &PrinterReadyDialog::chooseFile);
    connect(m_window, &QPushButton::clicked, this, &PrinterReadyDialog::chooseReportWindow);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_setPrinter, &QPushButton::clicked, this, [this] {
        // The printer is not part of the PrintChoice; it changes in the backend, and the label has
        // to be read from there again. Without a backend the click just refreshes the label.
        if (PrinterBackend *printer = printerBackend()) printer->choosePrinter();
        showPrinterLabel();
    });
    // "&Save to file" and "&Set Printer" share Alt+S: as with any letter two controls share, the key takes
    // the focus from one to the other and presses neither; Enter or Space then presses the one in focus.
    leaveCaptionKey(m_save);
    leaveCaptionKey(m_setPrinter);
    // With the caption keys still active Qt would find Alt+S ambiguous and not fire activated.
    // From another control the first press goes to Save, the second to Set Printer, the third back
    // to Save.
    auto *sharedKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(sharedKey, &QShortcut::activated, this,
            [this] { (focusWidget() == m_save ? m_setPrinter : m_save)->setFocus(Qt::ShortcutFocusReason); });
    new FormKeys(this);
    showPrinterLabel();
    setMaximumSize(1000, 740);
}

// Without a backend or a printer the name is empty and the caption stands alone.
void PrinterReadyDialog::showPrinterLabel()
{
    PrinterBackend *printer = printerBackend();
    const QString name = printer && printer->hasPrinter() ? printer->currentPrinter() : QString();
    m_printerLabel->setText(QStringLiteral("Current Printer :") + name);
}

// Starts from a fresh PrintChoice, not from the proposal. An empty result means the user has
// already been told what is wrong, so callers just return.
std::optional<PrintChoice> PrinterReadyDialog::collect()
{
    PrintChoice c;
    c.copies = m_copies->currentIndex() + 1;
    c.printAll = m_printAll->isChecked();
    c.confirmPage = m_confirm->isChecked();
    c.twelveInch = m_twelveInch->isChecked();
    // With all pages chosen the two fields are not read, so leftover text in them cannot block
    // printing.
    if (!c.printAll) {
        c.pageFrom = int(std::lround(toNumber(m_from->text())));
        c.pageTo = int(std::lround(toNumber(m_to->text())));
        // An empty or inverted range would print nothing and look like a success.
        if (c.pageFrom < 1 || c.pageTo < c.pageFrom) {
            msgBox(QStringLiteral(
                       "Please enter the pages to print: the first page and a last page not before it."),
                   MsgButtons::Ok, MsgIcon::Exclamation);
            m_pages->setVisible(true);
            m_from->setFocus();
            return std::nullopt;
        }
    }
    return c;
}

void PrinterReadyDialog::accept(const PrintChoice &choice)
{
    // Stored before closing, because QDialog::accept emits accepted and a slot on it may read the
    // choice at once.
    m_choice = choice;
    QDialog::accept();
}

// Sets its flag on the collected copy, so a refused range leaves m_choice untouched.
void PrinterReadyDialog::chooseAlternateFile()
{
    if (auto c = collect()) {
        c->alternateFile = true;
        accept(*c);
    }
}

// Same path as OK, with reportWindow as the destination; the page range has to be valid here too.
void PrinterReadyDialog::chooseReportWindow()
{
    if (auto c = collect()) {
        c->reportWindow = true;
        accept(*c);
    }
}

// The page range is checked before the file name is asked for. A refused path or an overwrite not
// confirmed asks for the name again; an abandoned or blank entry returns to the open dialog.
void PrinterReadyDialog::chooseFile()
{
    auto c = collect();
    if (!c) return;
    for (;;) {
        const std::optional<QString> typed =
            askFileName({.caption = QStringLiteral("Enter Filename :"),
                         .directory = reportFilePath(QStringLiteral("report.txt")),
                         .filter = QStringLiteral("Text files (*.txt);;All files (*)"),
                         .save = true,
                         .callerConfirmsOverwrite = true});
        if (!typed || typed->trimmed().isEmpty()) return; // back to the dialog
        // The checks and the stored output use this resolved path, not the typed text, so the file
        // asked about is the one written into the choice.
        const QString path = reportFilePath(*typed);
        const QString refusal = reportFileRefusal(path);
        if (!refusal.isEmpty()) {
            msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
            continue;
        }
        // Just a clear Yes goes on; No, the default, leads back to the file prompt.
        if (QFileInfo::exists(path) &&
            msgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
                   MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
            continue;
        c->output = path;
        accept(*c);
        return;
    }
}

} // namespace drav
