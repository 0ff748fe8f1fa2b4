#pragma once

#include "admin/tools/RunCommand.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Grid;

// "Run Command" (runcmd): a manager types one statement and sees its rows in the grid below; the fixed
// checks list duplicated values and child rows without a master, and the slow-statement log. Locked, only
// SELECT runs, read-only; F3 unlocks writing once the user's password is typed again.
class RunCommandForm : public QWidget {
    Q_OBJECT
public:
    explicit RunCommandForm(Connection &conn, QWidget *parent = nullptr);

    void run();
    void showDuplicates();
    void buildMissingMasters();
    void showLongStatements();
    void unlock();

    QPlainTextEdit *statement() const { return m_text; }
    QRadioButton *selectKind() const { return m_select; }
    QRadioButton *actionKind() const { return m_action; }
    QPushButton *runButton() const { return m_run; }
    QLineEdit *field(const QString &objectName) const;
    Grid *grid() const { return m_grid; }
    bool unlocked() const { return m_runner.unlocked(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void show(const CommandResult &result);

    Connection &m_conn;
    CommandRunner m_runner;
    QPlainTextEdit *m_text = nullptr;
    QRadioButton *m_select = nullptr;
    QRadioButton *m_action = nullptr;
    QRadioButton *m_selectUpdate = nullptr;
    QPushButton *m_run = nullptr;
    Grid *m_grid = nullptr;
};

} // namespace drav
