#include "admin/forms/ConnectionSettingsForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/startup/ConnectionFile.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace drav {

ConnectionSettingsForm::ConnectionSettingsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConnectionStrSettings"));
    setWindowTitle(QStringLiteral("Connection to ZU Settings"));
    auto *layout = new QVBoxLayout(this);

    auto *kind = new QGroupBox(QStringLiteral("Choose Type of Database"), this);
    auto *kindRow = new QHBoxLayout(kind);
    m_optSqlite = new QRadioButton(QStringLiteral("SQLite (this PC)"), kind);
    m_optPostgres = new QRadioButton(QStringLiteral("PostgreSQL (server)"), kind);
    kindRow->addWidget(m_optSqlite);
    kindRow->addWidget(m_optPostgres);
    layout->addWidget(kind);

    m_sqliteFrame = new QGroupBox(QStringLiteral("Choose Database Location"), this);
    auto *sqliteRow = new QHBoxLayout(m_sqliteFrame);
    m_txtSqlitePath = new QLineEdit(defaultConnectionSpec().text, m_sqliteFrame);
    auto *choose = new QPushButton(QStringLiteral("&Choose Database"), m_sqliteFrame);
    sqliteRow->addWidget(m_txtSqlitePath);
    sqliteRow->addWidget(choose);
    layout->addWidget(m_sqliteFrame);

    m_pgFrame = new QGroupBox(QStringLiteral("PostgreSQL Settings"), this);
    auto *pgForm = new QFormLayout(m_pgFrame);
    m_txtHost = new QLineEdit(QStringLiteral("localhost"), m_pgFrame);
    m_txtPort = new QSpinBox(m_pgFrame);
    m_txtPort->setRange(1, 65535);
    m_txtPort->setValue(5432);
    m_txtDatabase = new QLineEdit(m_pgFrame);
    m_txtUser = new QLineEdit(m_pgFrame);
    m_txtPassword = new QLineEdit(m_pgFrame);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    pgForm->addRow(QStringLiteral("Server Name"), m_txtHost);
    pgForm->addRow(QStringLiteral("Port"), m_txtPort);
    pgForm->addRow(QStringLiteral("DataBase Name"), m_txtDatabase);
    pgForm->addRow(QStringLiteral("User Name"), m_txtUser);
    pgForm->addRow(QStringLiteral("Password (kept in the pgpass file)"), m_txtPassword);
    layout->addWidget(m_pgFrame);

    m_advanced = new QGroupBox(QStringLiteral("Advanced Settings"), this);
    auto *advLayout = new QVBoxLayout(m_advanced);
    advLayout->addWidget(
        new QLabel(QStringLiteral("Use this option only if you are well versed with database settings "
                                  "and database connection strings"),
                   m_advanced));
    m_txtconnstr = new QLineEdit(m_advanced);
    advLayout->addWidget(m_txtconnstr);
    m_advanced->hide();
    layout->addWidget(m_advanced);

    // The path and the host show whole: room for a long path, within a 1024x768 screen.
    const int room = fontMetrics().averageCharWidth() * 70;
    for (QLineEdit *box : {m_txtSqlitePath, m_txtHost, m_txtconnstr})
        box->setMinimumWidth(std::min(room, 680));

    auto *buttons = new QHBoxLayout;
    auto *advanced = new QPushButton(QStringLiteral("Advanced"), this);
    m_command1 = new QPushButton(QStringLiteral("&Save"), this);
    m_command1->setDefault(true);
    buttons->addWidget(advanced);
    buttons->addStretch();
    buttons->addWidget(m_command1);
    layout->addLayout(buttons);

    connect(m_optSqlite, &QRadioButton::toggled, this, [this] { chooseKind(); });
    connect(choose, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(advanced, &QPushButton::clicked, this,
            [this] { m_advanced->setVisible(!m_advanced->isVisible()); });
    connect(m_command1, &QPushButton::clicked, this, &ConnectionSettingsForm::save);
    m_optSqlite->setChecked(true);
    chooseKind();
}

void ConnectionSettingsForm::showEvent(QShowEvent *e)
{
    if (!frmcap.trimmed().isEmpty()) setWindowTitle(frmcap);
    QDialog::showEvent(e);
    m_command1->setFocus();
}

void ConnectionSettingsForm::chooseKind()
{
    m_sqliteFrame->setVisible(m_optSqlite->isChecked());
    m_pgFrame->setVisible(!m_optSqlite->isChecked());
}

void ConnectionSettingsForm::chooseFile()
{
    FileRequest r;
    r.caption = QStringLiteral("Search Database File");
    r.directory = appFolder();
    r.filter = QStringLiteral("SQLite databases (*.db *.sqlite);;All files (*)");
    r.save = true;
    if (const auto f = askFileName(r)) m_txtSqlitePath->setText(*f);
}

void ConnectionSettingsForm::save()
{
    try {
        ConnectionSpec connSpec;
        if (!m_txtconnstr->text().trimmed().isEmpty()) {
            if (msgBox(
                    QStringLiteral(
                        "Are you sure you want to keep advanced setting as your database connection string"),
                    MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) {
                msgBox(QStringLiteral("Please remove advanced settings to proceed"));
                return;
            }
            connSpec = ConnectionSpec::fromLine(m_txtconnstr->text());
        } else if (m_optSqlite->isChecked()) {
            connSpec = {DbKind::Sqlite, m_txtSqlitePath->text().trimmed()};
        } else {
            const auto quoted = [](const QString &v) {
                QString t = v.trimmed();
                t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                    .replace(QLatin1Char('\''), QLatin1String("\\'"));
                return QLatin1Char('\'') + t + QLatin1Char('\'');
            };
            connSpec = {DbKind::Postgres, QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                              .arg(quoted(m_txtHost->text()))
                                              .arg(m_txtPort->value())
                                              .arg(quoted(m_txtDatabase->text()), quoted(m_txtUser->text()))};
            if (!m_txtPassword->text().isEmpty())
                savePgPassword(m_txtHost->text().trimmed(), m_txtPort->value(),
                               m_txtDatabase->text().trimmed(), m_txtUser->text().trimmed(),
                               m_txtPassword->text());
        }
        writeConnectionFile(connectionFilePath(FILNM), connSpec);
        m_saved = true;
        accept();
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

} // namespace drav
