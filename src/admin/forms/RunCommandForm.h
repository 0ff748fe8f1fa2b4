#pragma once

#include "admin/tools/RunCommand.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Grid;
class TableBrowserForm;

// "Run Command" (runcmd): a manager types one statement and sees its rows in the grid below; the fixed
// checks list duplicated values and child rows without a master, and the slow-statement log. Locked, only
// SELECT runs, read-only; F3 unlocks writing and "Select with Update" once the user's password is typed
// again. F11 shows a second statement box, F12 imports settings after the password is typed again; "Check
// Tables" opens the table browser and "Export Settings" writes the system tables to ExpSetting.xml. The
// print frame prints or exports the rows shown. The rows stand in this window's own grid rather than in a
// "Command Result" window over it: the statement stays in sight beside what it gave, and a second statement
// replaces the rows instead of opening another window.
class RunCommandForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit RunCommandForm(Connection &conn, QWidget *parent = nullptr);

    void run();
    void showDuplicates();
    void buildMissingMasters();
    void showLongStatements();
    void unlock();
    // "Check Tables": the table browser, one instance per window, modal.
    void checkTables();
    // F12: the settings import, after the password is typed again.
    void importSettings();

    QPlainTextEdit *statement() const { return m_text; }
    QRadioButton *selectKind() const { return m_select; }
    QRadioButton *actionKind() const { return m_action; }
    QRadioButton *selectUpdateKind() const { return m_selectUpdate; }
    QPlainTextEdit *secondStatement() const { return m_command; }
    QGroupBox *commandFrame() const { return m_commandFrame; }
    QPushButton *runButton() const { return m_run; }
    Grid *grid() const { return m_grid; }
    // "Check for Duplicate Values": the table and the field whose duplicates Show lists.
    QLineEdit *duplicateTable() const { return m_dupTable; }
    QLineEdit *duplicateField() const { return m_dupField; }
    bool unlocked() const { return m_runner.unlocked(); }
    // The print frame under the grid prints or exports the rows shown.
    VunPrintFrame *printFrame() const { return m_print; }
    void PrintReport(QList<int> &options) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void show(const CommandResult &result);
    // The second box's statement when it holds text, else the first box's.
    QString statementText() const;
    // "Select with Update": the rows in the update grid, each edited cell written at once.
    void editRows(const QString &text);

    Connection &m_conn;
    CommandRunner m_runner;
    QPlainTextEdit *m_text = nullptr;
    QGroupBox *m_commandFrame = nullptr;
    QPlainTextEdit *m_command = nullptr;
    TableBrowserForm *m_tableBrowser = nullptr;
    QRadioButton *m_select = nullptr;
    QRadioButton *m_action = nullptr;
    QRadioButton *m_selectUpdate = nullptr;
    QPushButton *m_run = nullptr;
    // The table and field checked for duplicates, and the child and master whose missing rows are built.
    QLineEdit *m_dupTable = nullptr;
    QLineEdit *m_dupField = nullptr;
    QLineEdit *m_childTable = nullptr;
    QLineEdit *m_childField = nullptr;
    QLineEdit *m_masterTable = nullptr;
    QLineEdit *m_masterField = nullptr;
    Grid *m_grid = nullptr;
    VunPrintFrame *m_print = nullptr;
    CommandResult m_shown;
};

} // namespace drav
