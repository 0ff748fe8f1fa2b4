#include "shell/forms/DatabaseInfoForm.h"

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
    m_program = new QLabel(this);
    m_database = new QLabel(this);
    m_machineName = new QLabel(this);
    m_operatingSystem = new QLabel(this);
    for (QLabel *l : {m_program, m_database, m_machineName, m_operatingSystem})
        layout->addWidget(l);

    const QString exe = QStringLiteral("Executable File: ") + QCoreApplication::applicationDirPath() +
                        QLatin1Char('/') +
                        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    m_program->setText(exe);
    m_program->setToolTip(exe);
    if (app().conn) {
        const QString db = QStringLiteral("Database in use: (") + dbKindName(app().conn->kind()) +
                           QLatin1Char(')') + app().conn->database().databaseName();
        m_database->setText(db);
        m_database->setToolTip(db);
    }
    m_machineName->setText(QStringLiteral("Machine Name : ") + QHostInfo::localHostName());
    m_operatingSystem->setText(QSysInfo::prettyProductName());
}

} // namespace drav
