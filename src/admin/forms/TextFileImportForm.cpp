#include "admin/forms/TextFileImportForm.h"

#include "admin/forms/FormButtons.h"
#include "admin/maintenance/TextTableLoader.h"
#include "core/Prompt.h"
#include "ui/Guarded.h"
#include "ui/keyboard/Keyboard.h"

#include <QFile>
#include <QVBoxLayout>

namespace drav {

TextFileImportForm::TextFileImportForm(Connection &conn, const QString &fileToOpen, QWidget *parent)
    : QWidget(parent), fnametoopen(fileToOpen), m_conn(conn)
{
    setObjectName(QStringLiteral("frmCovertTextfile"));
    setWindowTitle(QStringLiteral("Convert Text File to Database Table"));
    auto *top = new QVBoxLayout(this);
    QPushButton *convertButton = enterButton("cmdConvert", "Covert Text File To Database Table", this);
    top->addWidget(convertButton);
    connect(convertButton, &QPushButton::clicked, this, [this] { guarded([this] { convert(); }); });
    new FormKeys(this);
    convertButton->setFocus();
}

void TextFileImportForm::convert()
{
    QString path = fnametoopen.trimmed();
    if (path.isEmpty()) {
        const std::optional<QString> chosen = askFileName(
            {QStringLiteral("Open"), QString(), QStringLiteral("Text files (*.txt);;All files (*)")});
        if (!chosen || chosen->isEmpty()) {
            msgBox(QStringLiteral("No File Selected"));
            return;
        }
        path = *chosen;
    }
    const QString refused =
        QStringLiteral("Sorry this file can not be used. because our software does not recognise it");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        msgBox(refused);
        return;
    }
    const std::optional<TableTextFile> parsed = parseTableText(file.readAll());
    if (!parsed || tableTextTarget(*parsed).isEmpty()) {
        msgBox(refused);
        return;
    }
    if (const QString why = tableTextRefusal(*parsed); !why.isEmpty()) {
        msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (msgBox(QStringLiteral("Data of ") + parsed->table +
                   QStringLiteral(" will be overwritten. Are you sure"),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    loadTableText(m_conn, *parsed);
}

} // namespace drav
