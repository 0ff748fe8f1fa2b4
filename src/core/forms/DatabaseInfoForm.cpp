/*
 * Fills four labels once, in the constructor, with the program path, the database, the machine
 * name and the operating system. Nothing is refreshed later, so a new form is needed to show a
 * changed connection.
 */
#include "core/forms/DatabaseInfoForm.h"

#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostInfo>
#include <QLabel>
#include <QSysInfo>
#include <QVBoxLayout>

namespace drav {

DatabaseInfoForm::DatabaseInfoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdatabaseinfo"));
    setWindowTitle(QStringLiteral("Connection Infomation"));
    auto *layout = new QVBoxLayout(this);
    Label5 = new QLabel(this);
    Label4 = new QLabel(this);
    lblMachineName = new QLabel(this);
    Label1 = new QLabel(this);
    for (QLabel *l : {Label5, Label4, lblMachineName, Label1}) layout->addWidget(l);

    // completeBaseName() drops only the last suffix: prog.exe shows as prog, and prog.v2.exe as
    // prog.v2.
    const QString exe = QStringLiteral("Executable File: ") + QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    Label5->setText(exe);
    // The tooltip repeats the text, so a path too long for the label can still be read.
    Label5->setToolTip(exe);
    // The connection pointer can be null; Label4 then stays blank.
    if (app().conn) {
        const QString db = QStringLiteral("Database in use: (") + dbKindName(app().conn->kind()) + QLatin1Char(')') +
                           app().conn->database().databaseName();
        Label4->setText(db);
        Label4->setToolTip(db);
    }
    lblMachineName->setText(QStringLiteral("Machine Name : ") + QHostInfo::localHostName());
    Label1->setText(QSysInfo::prettyProductName());
}

} // namespace drav
