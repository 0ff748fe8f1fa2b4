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
    m_label5 = new QLabel(this);
    m_label4 = new QLabel(this);
    m_lblMachineName = new QLabel(this);
    m_label1 = new QLabel(this);
    for (QLabel *l : {m_label5, m_label4, m_lblMachineName, m_label1})
        layout->addWidget(l);

    const QString exe = QStringLiteral("Executable File: ") + QCoreApplication::applicationDirPath() +
                        QLatin1Char('/') +
                        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    m_label5->setText(exe);
    m_label5->setToolTip(exe);
    if (app().conn) {
        const QString db = QStringLiteral("Database in use: (") + dbKindName(app().conn->kind()) +
                           QLatin1Char(')') + app().conn->database().databaseName();
        m_label4->setText(db);
        m_label4->setToolTip(db);
    }
    m_lblMachineName->setText(QStringLiteral("Machine Name : ") + QHostInfo::localHostName());
    m_label1->setText(QSysInfo::prettyProductName());
}

} // namespace drav
