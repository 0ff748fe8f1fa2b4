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
    QString FILNM = QStringLiteral("DRAVCONN.txt"); // the file written in the application folder
    QString frmcap;                                 // caption; blank keeps "Connection to ZU Settings"
    bool saved() const { return m_saved; }

    QRadioButton *optSqlite = nullptr;
    QRadioButton *optPostgres = nullptr;
    QLineEdit *txtSqlitePath = nullptr;
    QLineEdit *txtHost = nullptr;
    QSpinBox *txtPort = nullptr;
    QLineEdit *txtDatabase = nullptr;
    QLineEdit *txtUser = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtconnstr = nullptr; // advanced: a whole connection line
    QPushButton *Command1 = nullptr; // "&Save"

public Q_SLOTS:
    void save();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void chooseKind();
    void chooseFile();
    QGroupBox *m_sqliteFrame = nullptr;
    QGroupBox *m_pgFrame = nullptr;
    QGroupBox *m_advanced = nullptr;
    bool m_saved = false;
};

} // namespace drav
