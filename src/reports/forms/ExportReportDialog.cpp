/*
 * Asks for the kind and name of an export file, and shows a finished HTML report. One table of
 * choices supplies the radio buttons, the object names and the save dialog filters, and the kind
 * is the key that ties a button to its row. Clicking a kind replaces the file name with that
 * kind's proposal. Nothing is written here: Ok checks the name, stores kind and name as the answer
 * and accepts, and the caller reads the answer afterwards. The HTML view is independent of that
 * dialog and loads the path it is given.
 */
#include "reports/forms/ExportReportDialog.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "reports/forms/ReportButton.h"
#include "reports/printing/PrinterService.h"
#include "ui/keyboard/Keyboard.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace drav {

namespace {

// One row of the table: name becomes the radio button's object name, caption its label, and filter
// goes to the save dialog in browse().
struct ExportChoice {
    ExportKind kind;
    const char *name;
    QString caption;
    QString filter;
};

// Built on the first call and shared from then on, so the returned reference stays valid. The
// order of the rows is the order of the buttons. Mail has the PDF filter because it is handled as
// a PDF file.
const QList<ExportChoice> &exportChoices()
{
    static const QList<ExportChoice> choices = {
        {ExportKind::Html, "optHtml", QStringLiteral("HTML"),
         QStringLiteral("HTML Files (*.html);;AllFiles (*)")},
        {ExportKind::Word, "optWord", QStringLiteral("Word"),
         QStringLiteral("Word Files (*.doc *.rtf);;AllFiles (*)")},
        {ExportKind::Excel, "optExcel", QStringLiteral("Excel"),
         QStringLiteral("Excel Files (*.xlsx);;AllFiles (*)")},
        {ExportKind::Pdf, "optPdf", QStringLiteral("Acrobat PDF"),
         QStringLiteral("PDF Files (*.pdf);;AllFiles (*)")},
        {ExportKind::Mail, "optMail", QStringLiteral("Mail"),
         QStringLiteral("PDF Files (*.pdf);;AllFiles (*)")},
        {ExportKind::Rtf, "optRtf", QStringLiteral("RTF"), QStringLiteral("RTF Files (*.rtf);;AllFiles (*)")},
    };
    return choices;
}

// Used by both browse() and ok(), so the two agree on which kinds have their replace question
// asked by Ok.
bool writesPdf(ExportKind kind)
{
    return kind == ExportKind::Pdf || kind == ExportKind::Mail;
}

} // namespace

ExportReportDialog::ExportReportDialog(const QString &proposed, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmhtmlfile"));
    setWindowTitle(QStringLiteral("Export Report"));
    auto *layout = new QVBoxLayout(this);
    auto *kinds = new QGroupBox(this);
    auto *kindRow = new QHBoxLayout(kinds);
    for (const ExportChoice &choice : exportChoices()) {
        auto *option = new QRadioButton(choice.caption, kinds);
        option->setObjectName(QString::fromLatin1(choice.name));
        kindRow->addWidget(option);
        m_options.insert(int(choice.kind), option);
        // The handler keeps its own copy of the kind, as it runs long after this loop. It reads
        // m_file when clicked, so it does not matter that the box is created further down.
        const ExportKind kind = choice.kind;
        connect(option, &QRadioButton::clicked, this,
                [this, kind] { m_file->setText(exportFileName(kind)); });
    }
    // The handlers listen to clicked, which setChecked does not emit. With toggled, this line
    // would call setText on a box that does not exist yet; as it is, the proposed name also
    // survives until the user clicks a kind.
    m_options.value(int(ExportKind::Html))->setChecked(true);
    layout->addWidget(kinds);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Save As:"), this));
    m_file = new QLineEdit(proposed, this);
    m_file->setObjectName(QStringLiteral("txtfile"));
    fileRow->addWidget(m_file, 1);
    m_browse = reportButton("cmdBrowse", QStringLiteral("..."), this);
    fileRow->addWidget(m_browse);
    layout->addLayout(fileRow);
    auto *path = new QLabel(QStringLiteral("Current Path ") + appFolder(), this);
    path->setObjectName(QStringLiteral("lblpath"));
    layout->addWidget(path);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = reportButton("cmdOk", QStringLiteral("&Ok"), this);
    m_exit = reportButton("cmdExit", QStringLiteral("Exit"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    connect(m_browse, &QPushButton::clicked, this, &ExportReportDialog::browse);
    connect(m_ok, &QPushButton::clicked, this, &ExportReportDialog::ok);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);
    resize(620, 170);
    m_options.value(int(ExportKind::Html))->setFocus();
}

ExportKind ExportReportDialog::chosenKind() const
{
    // The buttons share one parent, so Qt keeps at most one of them checked and the first match is
    // the choice. HTML is the fallback, as it is the initial choice.
    for (auto it = m_options.begin(); it != m_options.end(); ++it)
        if (it.value()->isChecked()) return ExportKind(it.key());
    return ExportKind::Html;
}

void ExportReportDialog::browse()
{
    QString filter;
    for (const ExportChoice &choice : exportChoices())
        if (choice.kind == chosenKind()) filter = choice.filter;
    // The dialog starts from the name now in the box, so typed text is carried over as the
    // proposal.
    const QFileInfo current(m_file->text().trimmed());
    // The replacing of a PDF file is asked by Ok, once.
    const std::optional<QString> chosen = askFileName({.caption = QStringLiteral("Save File"),
                                                       .directory = current.filePath(),
                                                       .filter = filter,
                                                       .save = true,
                                                       .callerConfirmsOverwrite = writesPdf(chosenKind())});
    // After a cancel the name in the box is left as it was.
    if (!chosen) {
        msgBox(QStringLiteral("Cancelled"));
        return;
    }
    m_file->setText(*chosen);
}

void ExportReportDialog::ok()
{
    // A name of spaces counts as blank. The box gets a usable name and the dialog stays open, so a
    // second Ok can go through.
    if (m_file->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please specify file name"));
        m_file->setText(QStringLiteral("report.html"));
        m_file->setFocus();
        return;
    }
    const ExportKind kind = chosenKind();
    // A PDF file replaces an older one only after a question, as a print to the PDF output does; No keeps
    // the dialog open on the name.
    const QString path = reportFilePath(m_file->text());
    // The resolved path serves for this check and the question; the answer below carries the
    // trimmed text of the box instead. isFile() is false for a folder, so a folder of that name
    // does not raise the question.
    if (writesPdf(kind) && QFileInfo(path).isFile() &&
        msgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path), MsgButtons::YesNo,
               Answer::No, MsgIcon::Question) != Answer::Yes) {
        m_file->setFocus();
        return;
    }
    // Stored before accept(), which closes the dialog and lets the caller go on to read answer().
    // Leaving any other way keeps the default answer.
    m_answer = {kind, m_file->text().trimmed()};
    accept();
}

HtmlViewForm::HtmlViewForm(const QString &caption, const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmViewHTML"));
    setWindowTitle(QStringLiteral("View Report"));
    auto *layout = new QVBoxLayout(this);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("lblcap"));
    layout->addWidget(m_caption);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    // Clicking a link in the report then does not make the browser leave the page.
    m_browser->setOpenLinks(false);
    // fromLocalFile builds a proper file URL from a plain path, including characters such as "#"
    // that would otherwise be read as part of URL syntax.
    m_browser->setSource(QUrl::fromLocalFile(path));
    layout->addWidget(m_browser, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    auto *back = reportButton("cmdBack", QStringLiteral("&Back"), this);
    bar->addWidget(back);
    layout->addLayout(bar);
    connect(back, &QPushButton::clicked, this, &QDialog::close);
    new FormKeys(this);
    resize(1000, 700);
}

} // namespace drav
