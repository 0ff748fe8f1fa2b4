#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace drav {

class KeyedTableModel;

// "Updating Data" (frmcmdupdt): the rows of one table in an editable grid; each edited cell is written to
// its row at once, and a refused write is shown with the cell keeping its old value. A number cell is edited
// in the program's number box bound to its column, and a key it does not take is told under the grid. "&Ok"
// or Esc closes.
class UpdateGridForm : public QDialog {
    Q_OBJECT
public:
    explicit UpdateGridForm(KeyedTableModel &model, QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    // Under the grid: the keys a number cell's box did not take, and why.
    QLabel *note() const { return m_note; }

private:
    QTableView *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace drav
