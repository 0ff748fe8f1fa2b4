#pragma once

#include "admin/yearend/TableCopy.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace drav {

class Connection;

// "Data Transfer" (export to the database named in "fromdb.txt") and "Import Data" (import from it): "..."
// chooses the other database, Enter or a double click on "All Tables" adds a table to "Selected Tables", F6
// takes it out, the run button copies the chosen tables after the question. Esc closes.
class DataTransferForm : public QDialog {
    Q_OBJECT
public:
    DataTransferForm(Connection &main, TableCopy::Direction direction, QWidget *parent = nullptr);
    ~DataTransferForm() override;

    // Opens the database named in "fromdb.txt" (on import, lists its tables); false (after the message) when
    // it cannot.
    bool openOther();
    void addTable(int row);
    void removeCurrent();
    void run();

    QTableWidget *allTables() const { return m_all; }
    QTableWidget *selectedTables() const { return m_selected; }
    QPushButton *runButton() const { return m_run; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseDatabase();
    void listTables();
    QStringList chosen() const;

    Connection &m_main;
    TableCopy::Direction m_direction;
    std::unique_ptr<Connection> m_other;
    std::unique_ptr<TableCopy> m_copy;
    QTableWidget *m_all = nullptr;
    QTableWidget *m_selected = nullptr;
    QLabel *m_progress = nullptr;
    QPushButton *m_run = nullptr;
};

} // namespace drav
