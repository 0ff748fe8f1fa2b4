#include "admin/forms/ConnectionSettingsForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Conninfo.h"
#include "core/links/HospConn.h"
#include "core/startup/ShopDatabase.h"

#include <QDir>
#include <QFile>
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

bool askOpenDamagedLog(const QString &question)
{
    return msgBox(question, MsgButtons::YesNo, Answer::No, MsgIcon::Question) == Answer::Yes;
}

ConnectionSettingsForm::ConnectionSettingsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConnectionStrSettings"));
    setWindowTitle(QStringLiteral("Connection to ZU Settings"));
    auto *layout = new QVBoxLayout(this);
    m_purpose = new QLabel(this);
    m_purpose->setWordWrap(true);
    m_purpose->hide();
    layout->addWidget(m_purpose);

    auto *kind = new QGroupBox(QStringLiteral("Choose Type of Database"), this);
    auto *kindRow = new QHBoxLayout(kind);
    m_sqlite = new QRadioButton(QStringLiteral("SQLite (this PC)"), kind);
    m_postgres = new QRadioButton(QStringLiteral("PostgreSQL (server)"), kind);
    kindRow->addWidget(m_sqlite);
    kindRow->addWidget(m_postgres);
    layout->addWidget(kind);

    m_sqliteFrame = new QGroupBox(QStringLiteral("Choose Database Location"), this);
    auto *sqliteRow = new QHBoxLayout(m_sqliteFrame);
    m_sqlitePath = new QLineEdit(defaultConnectionSpec().text, m_sqliteFrame);
    auto *choose = new QPushButton(QStringLiteral("&Choose Database"), m_sqliteFrame);
    sqliteRow->addWidget(m_sqlitePath);
    sqliteRow->addWidget(choose);
    layout->addWidget(m_sqliteFrame);

    m_postgresFrame = new QGroupBox(QStringLiteral("PostgreSQL Settings"), this);
    auto *pgForm = new QFormLayout(m_postgresFrame);
    m_host = new QLineEdit(QStringLiteral("localhost"), m_postgresFrame);
    m_port = new QSpinBox(m_postgresFrame);
    m_port->setRange(1, 65535);
    m_port->setValue(5432);
    m_database = new QLineEdit(m_postgresFrame);
    m_user = new QLineEdit(m_postgresFrame);
    m_password = new QLineEdit(m_postgresFrame);
    m_password->setEchoMode(QLineEdit::Password);
    pgForm->addRow(QStringLiteral("Server Name"), m_host);
    pgForm->addRow(QStringLiteral("Port"), m_port);
    pgForm->addRow(QStringLiteral("DataBase Name"), m_database);
    pgForm->addRow(QStringLiteral("User Name"), m_user);
    pgForm->addRow(QStringLiteral("Password (kept in the pgpass file)"), m_password);
    layout->addWidget(m_postgresFrame);

    m_advanced = new QGroupBox(QStringLiteral("Advanced Settings"), this);
    auto *advLayout = new QVBoxLayout(m_advanced);
    advLayout->addWidget(
        new QLabel(QStringLiteral("Use this option only if you are well versed with database settings "
                                  "and database connection strings"),
                   m_advanced));
    m_connectionLine = new QLineEdit(m_advanced);
    advLayout->addWidget(m_connectionLine);
    m_advanced->hide();
    layout->addWidget(m_advanced);

    // The path and the host show whole: room for a long path, within a 1024x768 screen.
    const int room = fontMetrics().averageCharWidth() * 70;
    for (QLineEdit *box : {m_sqlitePath, m_host, m_connectionLine})
        box->setMinimumWidth(std::min(room, 680));

    auto *buttons = new QHBoxLayout;
    auto *advanced = new QPushButton(QStringLiteral("Advanced"), this);
    m_advancedButton = advanced;
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setDefault(true);
    buttons->addWidget(advanced);
    buttons->addStretch();
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    // Enter from the database's path, or from the password (or the advanced line, when open), goes on to
    // Save; "Advanced" and "Choose Database" come last.
    setTabOrder(m_sqlitePath, m_host);
    setTabOrder(m_password, m_connectionLine);
    setTabOrder(m_connectionLine, m_save);
    setTabOrder(m_save, advanced);
    setTabOrder(advanced, choose);

    connect(m_sqlite, &QRadioButton::toggled, this, [this] { chooseKind(); });
    connect(choose, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(advanced, &QPushButton::clicked, this,
            [this] { m_advanced->setVisible(!m_advanced->isVisible()); });
    connect(m_save, &QPushButton::clicked, this, &ConnectionSettingsForm::save);
    m_sqlite->setChecked(true);
    chooseKind();
}

ConnectionSettingsForm::~ConnectionSettingsForm() = default;

std::unique_ptr<Connection> ConnectionSettingsForm::takeConnection()
{
    return std::move(m_conn);
}

void ConnectionSettingsForm::showSpec(const ConnectionSpec &connSpec)
{
    m_connectionLine->clear();
    if (connSpec.kind == DbKind::Sqlite) {
        m_sqlite->setChecked(true);
        m_sqlitePath->setText(connSpec.text);
        return;
    }
    m_postgres->setChecked(true);
    const QHash<QString, QString> opts = parseConninfo(connSpec.text);
    const QStringList fields{QStringLiteral("host"), QStringLiteral("port"), QStringLiteral("dbname"),
                             QStringLiteral("user")};
    bool plain = true;
    for (auto it = opts.cbegin(); it != opts.cend(); ++it)
        plain = plain && fields.contains(it.key());
    if (!plain) {
        m_connectionLine->setText(connSpec.text);
        m_advanced->show();
        return;
    }
    m_host->setText(opts.value(QStringLiteral("host"), QStringLiteral("localhost")));
    m_port->setValue(opts.value(QStringLiteral("port"), QStringLiteral("5432")).toInt());
    m_database->setText(opts.value(QStringLiteral("dbname")));
    m_user->setText(opts.value(QStringLiteral("user")));
}

bool ConnectionSettingsForm::forHospital() const
{
    return connectionFile.compare(QString::fromLatin1(kHospConnFile), Qt::CaseInsensitive) == 0;
}

void ConnectionSettingsForm::showEvent(QShowEvent *e)
{
    if (!frmcap.trimmed().isEmpty()) setWindowTitle(frmcap);
    const bool propose = forHospital() && !m_proposed;
    if (propose) {
        proposeHospital();
        // The server's frame may have taken the file's place: the window takes its size before it is on the
        // screen, so that it never shows cut while it grows.
        layout()->activate();
        adjustSize();
    }
    QDialog::showEvent(e);
    if (propose)
        nameBox()->setFocus();
    else if (!forHospital())
        m_save->setFocus();
}

void ConnectionSettingsForm::proposeHospital()
{
    m_proposed = true;
    m_purpose->setText(QStringLiteral("This sets the hospital's database (VEZERE.txt), which the hospital "
                                      "link reads and writes: never this shop's own database."));
    m_purpose->show();
    // The hospital's database is never this shop's own, nor a file of the shop's name: none is proposed.
    m_sqlitePath->clear();
    m_database->clear();
    const Connection *shop = app().conn;
    if (!shop || shop->isSqliteDb()) {
        m_sqlite->setChecked(true);
        return;
    }
    // On a server the hospital's database is most often beside the shop's: its server and user stand.
    const QHash<QString, QString> opts = parseConninfo(shop->connSpec().text);
    m_postgres->setChecked(true);
    m_host->setText(opts.value(QStringLiteral("host"), QStringLiteral("localhost")));
    m_port->setValue(opts.value(QStringLiteral("port"), QStringLiteral("5432")).toInt());
    m_user->setText(opts.value(QStringLiteral("user")));
}

QWidget *ConnectionSettingsForm::nameBox() const
{
    if (!m_connectionLine->text().trimmed().isEmpty()) return m_connectionLine;
    return m_sqlite->isChecked() ? static_cast<QWidget *>(m_sqlitePath) : m_database;
}

void ConnectionSettingsForm::chooseKind()
{
    m_sqliteFrame->setVisible(m_sqlite->isChecked());
    m_postgresFrame->setVisible(!m_sqlite->isChecked());
}

void ConnectionSettingsForm::chooseFile()
{
    FileRequest r;
    r.caption = QStringLiteral("Search Database File");
    r.directory = appFolder();
    r.filter = QStringLiteral("SQLite databases (*.db *.sqlite);;All files (*)");
    r.save = true;
    if (const auto f = askFileName(r)) m_sqlitePath->setText(*f);
}

ConnectionSpec ConnectionSettingsForm::typedSpec() const
{
    const QString line = m_connectionLine->text().trimmed();
    if (!line.isEmpty()) {
        // A whole line names its kind; a bare text is of the kind ticked.
        if (line.contains(QStringLiteral("||"))) return ConnectionSpec::fromLine(line);
        return {m_sqlite->isChecked() ? DbKind::Sqlite : DbKind::Postgres, line};
    }
    if (m_sqlite->isChecked()) return {DbKind::Sqlite, m_sqlitePath->text().trimmed()};
    const auto quoted = [](const QString &v) {
        QString t = v.trimmed();
        t.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    };
    return {DbKind::Postgres, QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                  .arg(quoted(m_host->text()))
                                  .arg(m_port->value())
                                  .arg(quoted(m_database->text()), quoted(m_user->text()))};
}

void ConnectionSettingsForm::save()
{
    try {
        const bool advanced = !m_connectionLine->text().trimmed().isEmpty();
        if (advanced &&
            msgBox(QStringLiteral(
                       "Are you sure you want to keep advanced setting as your database connection string"),
                   MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes) {
            msgBox(QStringLiteral("Please remove advanced settings to proceed"));
            return;
        }
        const ConnectionSpec connSpec = typedSpec();
        if (holdsPassword(connSpec)) throw AppError(ErrGeneral, passwordInConnectionText());
        const bool server = !advanced && connSpec.kind == DbKind::Postgres;
        const QString password = server ? m_password->text() : QString();
        // The hospital's database is read before its file is written: one that is not there is never made.
        if (forHospital()) {
            if (const QString refused = hospitalDatabaseRefusal(connSpec, password); !refused.isEmpty()) {
                msgBox(refused, MsgButtons::Ok, MsgIcon::Critical);
                // The name refused is selected, so what is typed next replaces it.
                QWidget *box = nameBox();
                box->setFocus();
                if (auto *line = qobject_cast<QLineEdit *>(box)) line->selectAll();
                return;
            }
        }
        // Nothing is written for a connection that does not work, nor for a database the program cannot use
        // (damaged, another program's): the fields stay as typed for another try.
        if (m_connectsFirst) {
            // Past the first start a missing file is more often a moved one than a new shop: a stray Enter
            // (the refusal's OK, then Save) must not start the shop's books afresh.
            if (holdsNoDatabase(connSpec) && QFile::exists(connectionFilePath(connectionFile)) &&
                msgBox(QStringLiteral("There is no database at %1. Make a new, empty database there?")
                           .arg(QDir::toNativeSeparators(connSpec.text.trimmed())),
                       MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
                return;
            m_conn = openCheckedShopDatabase(connSpec, password, NewDatabase::Made, askOpenDamagedLog);
        }
        if (!password.isEmpty())
            savePgPassword(m_host->text().trimmed(), m_port->value(), m_database->text().trimmed(),
                           m_user->text().trimmed(), password);
        writeConnectionFile(connectionFilePath(connectionFile), connSpec);
        m_saved = true;
        accept();
    } catch (const AppError &e) {
        m_conn.reset();
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

} // namespace drav
