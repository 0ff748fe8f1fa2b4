#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QGroupBox;
class QSpinBox;

namespace drav {

// frmConnectionStrSettings: writes a connection file of the application folder. SQLite (a database file)
// or PostgreSQL (host, port, database, user); a typed password goes to the pgpass file, never the file.
class ConnectionSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionSettingsForm(QWidget *parent = nullptr);
    // The controls tests and the start routine work through; each keeps its objectName.
    QRadioButton *postgresOption() const { return m_optPostgres; }
    QLineEdit *hostBox() const { return m_txtHost; }
    QLineEdit *databaseBox() const { return m_txtDatabase; }
    QLineEdit *userBox() const { return m_txtUser; }
    QLineEdit *passwordBox() const { return m_txtPassword; }
    QPushButton *saveButton() const { return m_command1; }
    QString FILNM = QStringLiteral("DRAVCONN.txt"); // the file written in the application folder
    QString frmcap;                                 // caption; blank keeps "Connection to ZU Settings"
    bool saved() const { return m_saved; }

public Q_SLOTS:
    void save();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QRadioButton *m_optSqlite = nullptr;
    QRadioButton *m_optPostgres = nullptr;
    QLineEdit *m_txtSqlitePath = nullptr;
    QLineEdit *m_txtHost = nullptr;
    QSpinBox *m_txtPort = nullptr;
    QLineEdit *m_txtDatabase = nullptr;
    QLineEdit *m_txtUser = nullptr;
    QLineEdit *m_txtPassword = nullptr;
    QLineEdit *m_txtconnstr = nullptr; // advanced: a whole connection line
    QPushButton *m_command1 = nullptr; // "&Save"
    void chooseKind();
    void chooseFile();
    QGroupBox *m_sqliteFrame = nullptr;
    QGroupBox *m_pgFrame = nullptr;
    QGroupBox *m_advanced = nullptr;
    bool m_saved = false;
};

} // namespace drav
