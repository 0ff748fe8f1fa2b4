/*
 * Lets the user describe a database and writes that description to a connection file. The radio
 * buttons decide which frame shows, and chooseFile() can fill in the SQLite path. save() turns the
 * input into one ConnectionSpec, preferring a filled advanced line to the other fields, and hands
 * it to writeConnectionFile(). FILNM and frmcap are read at save and at show, so a caller can set
 * them after construction. saved() tells afterwards whether the file was written.
 */
#include "core/forms/ConnectionSettingsForm.h"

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
    optSqlite = new QRadioButton(QStringLiteral("SQLite (this PC)"), kind);
    optPostgres = new QRadioButton(QStringLiteral("PostgreSQL (server)"), kind);
    kindRow->addWidget(optSqlite);
    kindRow->addWidget(optPostgres);
    layout->addWidget(kind);

    m_sqliteFrame = new QGroupBox(QStringLiteral("Choose Database Location"), this);
    auto *sqliteRow = new QHBoxLayout(m_sqliteFrame);
    // The box starts with the text of the default connection, so saving an untouched form writes
    // that path.
    txtSqlitePath = new QLineEdit(defaultConnectionSpec().text, m_sqliteFrame);
    auto *choose = new QPushButton(QStringLiteral("&Choose Database"), m_sqliteFrame);
    sqliteRow->addWidget(txtSqlitePath);
    sqliteRow->addWidget(choose);
    layout->addWidget(m_sqliteFrame);

    m_pgFrame = new QGroupBox(QStringLiteral("PostgreSQL Settings"), this);
    auto *pgForm = new QFormLayout(m_pgFrame);
    txtHost = new QLineEdit(QStringLiteral("localhost"), m_pgFrame);
    txtPort = new QSpinBox(m_pgFrame);
    // The range must come before the value: a new spin box ends at 99 and would cut 5432 down to
    // that.
    txtPort->setRange(1, 65535);
    txtPort->setValue(5432);
    txtDatabase = new QLineEdit(m_pgFrame);
    txtUser = new QLineEdit(m_pgFrame);
    txtPassword = new QLineEdit(m_pgFrame);
    txtPassword->setEchoMode(QLineEdit::Password);
    pgForm->addRow(QStringLiteral("Server Name"), txtHost);
    pgForm->addRow(QStringLiteral("Port"), txtPort);
    pgForm->addRow(QStringLiteral("DataBase Name"), txtDatabase);
    pgForm->addRow(QStringLiteral("User Name"), txtUser);
    pgForm->addRow(QStringLiteral("Password (kept in the pgpass file)"), txtPassword);
    layout->addWidget(m_pgFrame);

    m_advanced = new QGroupBox(QStringLiteral("Advanced Settings"), this);
    auto *advLayout = new QVBoxLayout(m_advanced);
    advLayout->addWidget(new QLabel(QStringLiteral("Use this option only if you are well versed with database settings "
                                                   "and database connection strings"),
                                    m_advanced));
    txtconnstr = new QLineEdit(m_advanced);
    advLayout->addWidget(txtconnstr);
    m_advanced->hide();
    layout->addWidget(m_advanced);

    // The path and the host show whole: room for a long path, within a 1024x768 screen.
    const int room = fontMetrics().averageCharWidth() * 70;
    // The cap keeps wide fonts in bounds: an average character of 7 pixels gives 490, one of 10
    // gives 700, which is cut to 680.
    for (QLineEdit *box : {txtSqlitePath, txtHost, txtconnstr})
        box->setMinimumWidth(std::min(room, 680));

    auto *buttons = new QHBoxLayout;
    auto *advanced = new QPushButton(QStringLiteral("Advanced"), this);
    Command1 = new QPushButton(QStringLiteral("&Save"), this);
    Command1->setDefault(true);
    buttons->addWidget(advanced);
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    // One connection serves both buttons. They share a parent and so exclude each other: choosing
    // PostgreSQL unchecks SQLite, which fires this signal too.
    connect(optSqlite, &QRadioButton::toggled, this, [this] { chooseKind(); });
    connect(choose, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(advanced, &QPushButton::clicked, this, [this] { m_advanced->setVisible(!m_advanced->isVisible()); });
    connect(Command1, &QPushButton::clicked, this, &ConnectionSettingsForm::save);
    // Set after the connections, so the change already reaches chooseKind(). The direct call below
    // sets the frames without relying on the signal.
    optSqlite->setChecked(true);
    chooseKind();
}

void ConnectionSettingsForm::showEvent(QShowEvent *e)
{
    // The caption is applied here and not in the constructor, because the caller can only fill
    // frmcap once the object exists.
    if (!frmcap.trimmed().isEmpty()) setWindowTitle(frmcap);
    QDialog::showEvent(e);
    Command1->setFocus();
}

// Shows exactly one of the two frames. Only visibility changes, so what was typed in the hidden
// frame is still there after switching back.
void ConnectionSettingsForm::chooseKind()
{
    m_sqliteFrame->setVisible(optSqlite->isChecked());
    m_pgFrame->setVisible(!optSqlite->isChecked());
}

void ConnectionSettingsForm::chooseFile()
{
    FileRequest r;
    r.caption = QStringLiteral("Search Database File");
    r.directory = appFolder();
    r.filter = QStringLiteral("SQLite databases (*.db *.sqlite);;All files (*)");
    r.save = true;
    // Without a chosen name the path in the box stays as it was.
    if (const auto f = askFileName(r)) txtSqlitePath->setText(*f);
}

// Builds the specification from one of three sources, writes it and closes the dialog. An AppError
// on the way leaves the dialog open with its input, and m_saved unchanged.
void ConnectionSettingsForm::save()
{
    try {
        ConnectionSpec connSpec;
        // The text decides, not whether the advanced frame is visible: a line that was typed and
        // then hidden still takes precedence. Blanks alone count as empty.
        if (!txtconnstr->text().trimmed().isEmpty()) {
            if (msgBox(QStringLiteral("Are you sure you want to keep advanced setting as your database connection string"),
                       MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) {
                // Answering No does not fall back to the other fields. The advanced line has to be
                // emptied before they are used.
                msgBox(QStringLiteral("Please remove advanced settings to proceed"));
                return;
            }
            connSpec = ConnectionSpec::fromLine(txtconnstr->text());
        } else if (optSqlite->isChecked()) {
            connSpec = {DbKind::Sqlite, txtSqlitePath->text().trimmed()};
        } else {
            // Puts a value in single quotes for the PostgreSQL connection line, so blanks inside
            // it do not end it and an empty value still has a place.
            const auto quoted = [](const QString &v) {
                QString t = v.trimmed();
                // Backslashes are doubled before quotes are escaped. In the other order the
                // backslash added for a quote would be doubled as well, and the quote would end
                // the value. For example, a'b becomes 'a\'b'.
                t.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
                return QLatin1Char('\'') + t + QLatin1Char('\'');
            };
            // With localhost, 5432, shop and anna this gives host='localhost' port=5432
            // dbname='shop' user='anna'. The password is left out on purpose and stored separately
            // below.
            connSpec = {DbKind::Postgres, QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                          .arg(quoted(txtHost->text()))
                                          .arg(txtPort->value())
                                          .arg(quoted(txtDatabase->text()), quoted(txtUser->text()))};
            // An empty password box skips this call. Host, database and user are trimmed as in the
            // line above, so both describe the same connection; the password is passed untrimmed
            // because blanks can belong to it.
            if (!txtPassword->text().isEmpty())
                savePgPassword(txtHost->text().trimmed(), txtPort->value(), txtDatabase->text().trimmed(),
                               txtUser->text().trimmed(), txtPassword->text());
        }
        // Runs after the password is stored, so a failure there leaves the connection file
        // unwritten. The flag is set only once the write has returned.
        writeConnectionFile(connectionFilePath(FILNM), connSpec);
        m_saved = true;
        accept();
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

} // namespace drav
