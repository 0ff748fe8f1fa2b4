#pragma once

#include "core/db/DbKind.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;
class QGroupBox;
class QSpinBox;

namespace drav {

class Connection;

// frmConnectionStrSettings: writes a connection file of the application folder. SQLite (a database file)
// or PostgreSQL (host, port, database, user); a typed password goes to the pgpass file, never the file.
// The advanced line takes a whole connection line ("text||KIND"), or the bare text of the kind ticked.
// Asks the clerk whether to open a damaged log's file as SQLite reads it (No by default: the backup's way
// is told then).
bool askOpenDamagedLog(const QString &question);

class ConnectionSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionSettingsForm(QWidget *parent = nullptr);
    ~ConnectionSettingsForm() override;
    // The controls tests and the start routine work through; each keeps its objectName.
    QRadioButton *sqliteOption() const { return m_sqlite; }
    QRadioButton *postgresOption() const { return m_postgres; }
    QLineEdit *sqlitePathBox() const { return m_sqlitePath; }
    QLineEdit *hostBox() const { return m_host; }
    QSpinBox *portBox() const { return m_port; }
    QLineEdit *databaseBox() const { return m_database; }
    QLineEdit *userBox() const { return m_user; }
    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *advancedButton() const { return m_advancedButton; }
    QLineEdit *connectionLineBox() const { return m_connectionLine; }
    QString connectionFile = QStringLiteral("DRAVCONN.txt"); // the file written in the application folder
    QString frmcap; // caption; blank keeps "Connection to ZU Settings"
    bool saved() const { return m_saved; }

    // Save first opens the connection: the files are written only once it works and the database is the
    // program's (or new; a file missing past the first start is made only when the user says so), and
    // otherwise the failure is told and the form stays with the fields as typed. The open connection is the
    // caller's.
    void setConnectsBeforeSaving(bool on) { m_connectsFirst = on; }
    std::unique_ptr<Connection> takeConnection();
    // Shows the connection a file named: its kind, and its path or server fields (a conninfo the fields
    // cannot hold goes to the advanced line).
    void showSpec(const ConnectionSpec &connSpec);

public Q_SLOTS:
    void save();

protected:
    void showEvent(QShowEvent *e) override;
    // The form writes the hospital's connection file.
    bool forHospital() const;
    // The hospital's form proposes no database: the shop's kind, its server and user, and no database or
    // file named, the keyboard in the box that names it.
    void proposeHospital();
    // The box that names the database of the connection typed: the one a refusal hands the keyboard to.
    QWidget *nameBox() const;

private:
    QRadioButton *m_sqlite = nullptr;
    QRadioButton *m_postgres = nullptr;
    QLineEdit *m_sqlitePath = nullptr;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_connectionLine = nullptr; // advanced: a whole connection line
    QPushButton *m_save = nullptr;         // "&Save"
    QPushButton *m_advancedButton = nullptr;
    QLabel *m_purpose = nullptr; // which connection the form sets, for the hospital's
    bool m_proposed = false;
    std::unique_ptr<Connection> m_conn;
    bool m_connectsFirst = false;
    void chooseKind();
    void chooseFile();
    // The connection the fields name; throws AppError for an advanced line that cannot be read.
    ConnectionSpec typedSpec() const;
    QGroupBox *m_sqliteFrame = nullptr;
    QGroupBox *m_postgresFrame = nullptr;
    QGroupBox *m_advanced = nullptr;
    bool m_saved = false;
};

} // namespace drav
