#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace drav {

class Connection;

// "Trial", the table browser of a manager: "Show tables" lists the database's tables in capitals (work
// tables left out); Enter or a double click on one lists its columns with their kinds, sizes and attribute
// numbers, which "Preview" (or Enter on the columns) shows as a report; "Find Table" finds a name in the
// list; "Export Table To File" writes a listed table as XML;
// "&CHK PRIMERY KEY" tells the primary key of the table named in the box. Esc closes.
class TableBrowserForm : public QDialog {
    Q_OBJECT
public:
    explicit TableBrowserForm(Connection &conn, QWidget *parent = nullptr);

    void showTables();
    void chooseTable(int row);
    void findTable();
    void exportTable();
    void checkPrimaryKey();
    // "Preview": the chosen table's structure as a report; nothing without a chosen table.
    void preview();

    QTableWidget *tableList() const { return m_tables; }
    QTableWidget *columnList() const { return m_columns; }
    QLineEdit *tableNameBox() const { return m_tabName; }
    const QString &chosenTable() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Connection &m_conn;
    QString m_chosen;
    QTableWidget *m_tables = nullptr;
    QTableWidget *m_columns = nullptr;
    QLineEdit *m_tabName = nullptr;
};

} // namespace drav
