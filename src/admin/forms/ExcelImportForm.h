#pragma once

#include "admin/maintenance/ExcelImport.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class Connection;
class Grid;

// "frmexcellink" (items) and "frmexceligroup" (a code-and-name master): an .xlsx sheet loaded into a grid,
// a mapping row naming the field above each sheet column, rows checked and imported, the statuses written
// to a new workbook beside the chosen one.
class ExcelImportForm : public QWidget {
    Q_OBJECT
public:
    ExcelImportForm(Connection &conn, const ExcelImportTarget &target, QWidget *parent = nullptr);

    Grid *grid() const { return m_sheetGrid; }
    Grid *errorGrid() const { return m_errorGrid; }
    QLineEdit *startRow() const { return m_start; }
    QLineEdit *endRow() const { return m_end; }
    const QString &workbookPath() const { return m_path; }

    void loadSheet();
    void validate() { run(false); }
    void import() { run(true); }
    void showErrors();
    void saveToExcel();

private:
    void layoutGrid();
    void run(bool insert);
    ExcelMapping checkMapping();
    int gridRows() const { return m_sheet.rowCount() + 2; }
    void saveStatusWorkbook();

    Connection &m_conn;
    ExcelImportTarget m_target;
    SheetCells m_sheet;
    QString m_path;
    int m_width = 0;
    bool m_layoutPending = true;
    ExcelMapping m_mapping;
    Grid *m_sheetGrid = nullptr;
    Grid *m_errorGrid = nullptr;
    QComboBox *m_chooser = nullptr;
    QLineEdit *m_cellText = nullptr;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QLabel *m_count = nullptr;
    QGroupBox *m_errors = nullptr;
    QPushButton *m_showErrors = nullptr;
};

} // namespace drav
