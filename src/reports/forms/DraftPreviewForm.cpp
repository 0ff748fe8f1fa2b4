/*
 * Shows a draft report on screen and sends it on from there. The constructor keeps two texts: the
 * source with its printer codes, and a cleaned copy for reading. Paging cuts its views out of the
 * cleaned copy and moves a start position counted from 1. Printing, saving and the HTML page start
 * from the source instead, so the marks put in for the screen do not reach them. Both file writers
 * record the path once the file is complete, for lastFile() to report.
 */
#include "reports/forms/DraftPreviewForm.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/startup/PrivateFiles.h"
#include "reports/forms/ReportButton.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"
#include "ui/keyboard/Keyboard.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace drav {

// Latin-1 turns each byte into one character with the same value, so m_source keeps the printer
// codes and toLatin1() later gives back exactly the bytes received. UTF-8 here would change bytes
// above 127.
DraftPreviewForm::DraftPreviewForm(const QByteArray &text, bool tearOff, QWidget *parent)
    : QDialog(parent), m_source(QString::fromLatin1(text)), m_tearOff(tearOff)
{
    setObjectName(QStringLiteral("frmDosEDit"));
    setWindowTitle(QStringLiteral("Draft Preview..."));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Report Preview"), this);
    title->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(title);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    // Report columns are lined up with spaces, so they hold only with unwrapped lines and a
    // fixed-width font.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_text, 1);
    auto *bar = new QHBoxLayout;
    m_print = reportButton("cmdPrint", QStringLiteral("&Print"), this);
    m_back = reportButton("cmdback", QStringLiteral("Back"), this);
    m_next = reportButton("cmdnext", QStringLiteral("Next"), this);
    m_save = reportButton("Command2", QStringLiteral("&Save To File"), this);
    m_html = reportButton("cmdHTML", QStringLiteral("&HTML"), this);
    m_exit = reportButton("Command1", QStringLiteral("&Exit"), this);
    for (QPushButton *b : {m_print, m_back, m_next, m_save, m_html, m_exit})
        bar->addWidget(b);
    layout->addLayout(bar);
    connect(m_print, &QPushButton::clicked, this, &DraftPreviewForm::print);
    connect(m_back, &QPushButton::clicked, this, &DraftPreviewForm::back);
    connect(m_next, &QPushButton::clicked, this, &DraftPreviewForm::next);
    connect(m_save, &QPushButton::clicked, this, &DraftPreviewForm::saveToFile);
    connect(m_html, &QPushButton::clicked, this, &DraftPreviewForm::saveHtml);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);

    m_shown = cleanText(m_source);
    // The length is that of the cleaned text, which can differ from the source because codes go
    // out and page-break marks come in. With 31999 characters both buttons stay off for the life
    // of the dialog; from 32000 they are on.
    const bool paged = m_shown.size() >= kPageSize;
    m_back->setEnabled(paged);
    m_next->setEnabled(paged);
    showFrom(1);
    resize(1000, 700);
}

// The form feed is turned into its visible mark before the codes are removed, so the mark does not
// depend on how removePrinterCodes treats that character.
QString DraftPreviewForm::cleanText(const QString &text)
{
    QString out = text;
    out.replace(QChar(12), QStringLiteral("<---- PAGE BREAK ---->"));
    return removePrinterCodes(out);
}

QString DraftPreviewForm::htmlText(const QString &text)
{
    // The order of the replacements matters. The ampersand goes first: "a<b" becomes "a&lt;b",
    // whereas escaping it last would give "a&amp;lt;b" and show the entity as text.
    QString body = text;
    // Markup characters of the report text are shown as they are, never read as HTML.
    body.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    body.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    body.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    body.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    body.remove(QChar(12));
    // The tags go in after the escaping, or their own angle brackets would be escaped too. They
    // also go in before removePrinterCodes, while the escape sequences they replace are still in
    // the text.
    body.replace(QString(QChar(27)) + QLatin1Char('G'), QStringLiteral("<STRONG>"));
    body.replace(QString(QChar(27)) + QLatin1Char('H'), QStringLiteral("</STRONG>"));
    body.replace(QString(QChar(27)) + QStringLiteral("-1"), QStringLiteral("<U>"));
    body.replace(QString(QChar(27)) + QStringLiteral("-0"), QStringLiteral("</U>"));
    body = removePrinterCodes(body);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n<br>"));
    // The charset is named, as the report exports name it: a reader never guesses the report's "µ" or "°".
    return QStringLiteral(
               "<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
               "</HEAD><BODY><FONT face='Courier New'>") +
           body + QStringLiteral("</Font></BODY></HTML>");
}

void DraftPreviewForm::showFrom(int start)
{
    m_start = start;
    // The position counts from 1 and mid() from 0. A view may end between the two characters of a
    // line end; the lone carriage return left there is dropped below, after the whole pairs have
    // become newlines.
    QString view = m_shown.mid(start - 1, kPageSize);
    view.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    view.remove(QLatin1Char('\r'));
    m_text->setPlainText(view);
}

void DraftPreviewForm::next()
{
    // The step is 31000, less than a view, which gives the overlap: from 1 the next view starts at
    // 31001 and repeats the last 1000 characters of the one before.
    const int step = kPageSize - 1000;
    if (m_start + step < m_shown.size())
        showFrom(m_start + step);
    else
        m_start = int(m_shown.size());
}

void DraftPreviewForm::back()
{
    // Goes back a whole view rather than the shorter step of next(), and stops at the start: from
    // 62001 to 30001, from 31001 to -999, which becomes 1.
    int start = m_start - kPageSize;
    if (start < 1) start = 1;
    showFrom(start);
}

void DraftPreviewForm::print()
{
    // The source is sent, not the cleaned text, since the printer needs its codes.
    showNotices(printRawText(m_source.toLatin1(), 1, m_tearOff));
}

void DraftPreviewForm::saveToFile()
{
    const std::optional<QString> typed =
        askFileName({.caption = QStringLiteral("Save To File"),
                     .directory = reportFilePath(QStringLiteral("copyReport.txt")),
                     .filter = QStringLiteral("Text files (*.txt);;All files (*)"),
                     .save = true,
                     .callerConfirmsOverwrite = true});
    // A cancelled dialog and a blank name both end here without a message.
    if (!typed || typed->trimmed().isEmpty()) return;
    const QString path = reportFilePath(*typed);
    const QString refusal = reportFileRefusal(path);
    if (!refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // The question comes after the refusal check, so nobody confirms replacing a file that will
    // then be refused. No is the default, and any answer but Yes leaves the old file alone.
    if (QFileInfo::exists(path) &&
        msgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path), MsgButtons::YesNo,
               Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    if (const FileMade made = writePrivateFile(path, m_source.toLatin1()); !made) {
        msgBox(QStringLiteral("The file %1 could not be written: %2").arg(path, made.why), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    // Set after the write has succeeded, so a refused, declined or failed save keeps the previous
    // path.
    m_lastFile = path;
    msgBox(QStringLiteral("File saved Path Is : ") + path);
}

void DraftPreviewForm::saveHtml()
{
    // A file of this report alone, readable by its owner only; the viewer may still read it after we close.
    QTemporaryFile file(QDir(appFolder()).absoluteFilePath(QStringLiteral("Report-XXXXXX.html")));
    // Without this the file would be deleted when the local object goes out of scope at the end of
    // this method, possibly before the viewer has read it.
    file.setAutoRemove(false);
    if (!file.open()) {
        msgBox(QStringLiteral("The file %1 could not be written.").arg(file.fileName()), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    // UTF-8 matches the charset named in the page head; the two must change together.
    const QByteArray html = htmlText(m_source).toUtf8();
    // A write cut short (a full disk) shows as a short count (a page larger than the buffer) or only once
    // the buffer is flushed: no cut page is opened.
    if (file.write(html) != html.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        // Auto-removal is off, so the incomplete file has to be deleted by hand.
        file.remove();
        msgBox(fileDiskFullText(file.fileName()), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.close();
    m_lastFile = file.fileName();
    msgBox(QStringLiteral("File saved Path Is : ") + m_lastFile);
    if (PrinterBackend *printer = printerBackend()) printer->openFile(m_lastFile);
}

} // namespace drav
