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
    QRadioButton *postgresOption() const { return m_postgres; }
    QLineEdit *hostBox() const { return m_host; }
    QLineEdit *databaseBox() const { return m_database; }
    QLineEdit *userBox() const { return m_user; }
    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *saveButton() const { return m_save; }
    QString FILNM = QStringLiteral("DRAVCONN.txt"); // the file written in the application folder
    QString frmcap;                                 // caption; blank keeps "Connection to ZU Settings"
    bool saved() const { return m_saved; }

public Q_SLOTS:
    void save();

protected:
    void showEvent(QShowEvent *e) override;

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
    void chooseKind();
    void chooseFile();
    QGroupBox *m_sqliteFrame = nullptr;
    QGroupBox *m_postgresFrame = nullptr;
    QGroupBox *m_advanced = nullptr;
    bool m_saved = false;
};

} // namespace drav
