#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace drav {

class KeyedTableModel;

// "Updating Data" (frmcmdupdt): the rows of one table in an editable grid; each edited cell is written to
// its row at once, and a refused write is shown with the cell keeping its old value. "&Ok" or Esc closes.
class UpdateGridForm : public QDialog {
    Q_OBJECT
public:
    explicit UpdateGridForm(KeyedTableModel &model, QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }

private:
    QTableView *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace drav
