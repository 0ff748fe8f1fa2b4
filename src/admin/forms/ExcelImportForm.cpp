/*
 * Loads a worksheet into a grid, lets the user map its columns to fields, and checks or imports
 * its rows. loadSheet() fills m_sheet and the grid, and run() refuses to work until it has. run()
 * reads the mapping from grid row 1, passes m_sheet to runExcelImport and paints the results;
 * validate() and import() differ only in its insert flag. showErrors() copies the failed rows into
 * a second grid, and saveToExcel() writes the corrections back into m_sheet and out to a workbook.
 * Both rely on the m_mapping left by the last run, and grid row r stands for sheet row r - 1
 * throughout.
 */
#include "admin/forms/ExcelImportForm.h"

#include "admin/forms/FormButtons.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace drav {

namespace {

// Text colours of a row after a run: passed the check, failed, and passed in a run that inserts.
const QColor kGood(0, 255, 0), kBad(255, 0, 0), kImported(0, 0, 255);

// The incorrect-records grid's captions, each naming the field it shows.
QStringList errorCaptions(const ExcelImportTarget &target)
{
    // The order here fixes the columns of the error grid for both showErrors() and saveToExcel().
    // The two trim a caption before looking it up as a field, so "Unit " finds the field "Unit".
    // Column 0 is no field but the row's number in the main grid.
    if (target.kind == ExcelImportTarget::Kind::Items)
        return {QStringLiteral("S.No."),        QStringLiteral("Code"),  QStringLiteral("Name"),
                QStringLiteral("GRP"),          QStringLiteral("Unit "), QStringLiteral("Packing"),
                QStringLiteral("ItemMakeCode"), QStringLiteral("Rate")};
    return {QStringLiteral("S.No."), QStringLiteral("Code"), QStringLiteral("Name"),
            QStringLiteral("IsMain")};
}

} // namespace

ExcelImportForm::ExcelImportForm(Connection &conn, const ExcelImportTarget &target, QWidget *parent)
    : QWidget(parent), m_conn(conn), m_target(target)
{
    const bool items = target.kind == ExcelImportTarget::Kind::Items;
    setObjectName(items ? QStringLiteral("frmexcellink") : QStringLiteral("frmexceligroup"));
    setWindowTitle(items ? QStringLiteral("Import From Excel") : QStringLiteral(" Import ") + target.table);
    auto *top = new QVBoxLayout(this);
    auto *rows = new QHBoxLayout;
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("startingrow"));
    m_end = new QLineEdit(this);
    m_end->setObjectName(QStringLiteral("endingrow"));
    rows->addWidget(new QLabel(QStringLiteral("S.No. Start From"), this));
    rows->addWidget(m_start);
    rows->addWidget(new QLabel(QStringLiteral("UPTO"), this));
    rows->addWidget(m_end);
    rows->addWidget(new QLabel(QStringLiteral("Blank For Last Of The File Or Row"), this));
    top->addLayout(rows);
    m_sheetGrid = new Grid(this);
    m_sheetGrid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_sheetGrid, 1);
    m_errors = new QGroupBox(QStringLiteral("Incorrect Records"), this);
    auto *errorBox = new QVBoxLayout(m_errors);
    m_errorGrid = new Grid(m_errors);
    m_errorGrid->setObjectName(QStringLiteral("fg2"));
    errorBox->addWidget(m_errorGrid);
    auto *errorButtons = new QHBoxLayout;
    QPushButton *save = namedButton(QStringLiteral("excel_save"), QStringLiteral("Save To Excel"), m_errors);
    QPushButton *cancel = namedButton(QStringLiteral("cmdcancel"), QStringLiteral("Cancel"), m_errors);
    errorButtons->addWidget(save);
    errorButtons->addWidget(cancel);
    errorBox->addLayout(errorButtons);
    top->addWidget(m_errors, 1);
    m_errors->hide();
    auto *legend = new QGroupBox(QStringLiteral("Row Status"), this);
    auto *legendBox = new QHBoxLayout(legend);
    legendBox->addWidget(new QLabel(
        QStringLiteral("Red color Indicates Invalid Record And Green Means Correct Records"), legend));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblrecordcount"));
    legendBox->addWidget(m_count);
    top->addWidget(legend);
    auto *buttons = new QHBoxLayout;
    QPushButton *fill =
        namedButton(QStringLiteral("fillgrid"), QStringLiteral("Open/Reload Excel Sheet "), this);
    QPushButton *check = namedButton(QStringLiteral("cmdvalidate"), QStringLiteral("Validate"), this);
    QPushButton *import =
        namedButton(QStringLiteral("cmdimport"), QStringLiteral("Import Data Into Data Base"), this);
    m_showErrors = namedButton(QStringLiteral("showinvalidrecord"), QStringLiteral("Show Errors"), this);
    QPushButton *blank = namedButton(QStringLiteral("Command1"),
                                     QStringLiteral("Create Blank ExcelSheet for General Services"), this);
    QPushButton *exit = namedButton(QStringLiteral("cmdexit"), QStringLiteral("Exit"), this);
    blank->setEnabled(false); // it never had an action
    for (QPushButton *b : {fill, check, import, m_showErrors, blank, exit})
        buttons->addWidget(b);
    top->addLayout(buttons);
    m_showErrors->setEnabled(false);

    // One hidden combo box serves as the editor for the whole mapping row. Its empty first entry
    // lets the user take a mapping away again.
    m_chooser = new QComboBox(this);
    m_chooser->setObjectName(QStringLiteral("cmbFldName"));
    m_chooser->addItem(QString());
    m_chooser->addItems(m_target.fieldNames());
    m_chooser->hide();
    m_cellText = new QLineEdit(this);
    m_cellText->setObjectName(QStringLiteral("txtname"));
    m_cellText->hide();
    // Only the chooser edits this grid, so the handler can read it directly and ignore the widget
    // passed in.
    m_sheetGrid->setCommitHandler([this](int row, int col, QWidget *) {
        m_sheetGrid->setTextMatrix(row, col, m_chooser->currentText());
        return true;
    });
    // Row 1 is the mapping row and the only one that can be edited here; the sheet's own rows are
    // corrected in the error grid. Key 27 is Esc, which must not open an editor.
    connect(m_sheetGrid, &Grid::keyPress, this, [this](int key) {
        if (m_sheetGrid->row() == 1 && m_sheetGrid->col() > 0 && key != 27) {
            m_chooser->setCurrentText(m_sheetGrid->text());
            m_sheetGrid->startEdit(m_chooser, key);
        }
    });
    // Column 0 stays closed to editing because saveToExcel() uses its number to find the sheet row
    // to write to.
    connect(m_errorGrid, &Grid::keyPress, this, [this](int key) {
        if (m_errorGrid->row() > 0 && m_errorGrid->col() > 0 && key != 27)
            m_errorGrid->startEdit(m_cellText, key);
    });

    connect(fill, &QPushButton::clicked, this, [this] { guarded([this] { loadSheet(); }); });
    connect(check, &QPushButton::clicked, this, [this] { guarded([this] { validate(); }); });
    // The local button named import hides the method of that name, hence the explicit this.
    connect(import, &QPushButton::clicked, this, [this] { guarded([this] { this->import(); }); });
    connect(m_showErrors, &QPushButton::clicked, this, [this] { guarded([this] { showErrors(); }); });
    connect(save, &QPushButton::clicked, this, [this] { guarded([this] { saveToExcel(); }); });
    connect(cancel, &QPushButton::clicked, m_errors, &QWidget::hide);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 700);
    new FormKeys(this);
    fill->setFocus();
}

// A cancelled choice or an .xls file leaves the loaded sheet, its path and the grid as they were,
// although the error list is already hidden and its button disabled by then.
void ExcelImportForm::loadSheet()
{
    m_showErrors->setEnabled(false);
    m_errors->hide();
    const std::optional<QString> chosen = askFileName(
        {QStringLiteral("Open Excel Sheet"), QString(), QStringLiteral("Excel workbooks (*.xlsx *.xls)")});
    if (!chosen || chosen->trimmed().isEmpty()) return;
    if (QFileInfo(*chosen).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0) {
        msgBox(
            QStringLiteral("This is an old Excel file (.xls). Please save it in Excel as an Excel Workbook "
                           "(.xlsx) and open that file."));
        return;
    }
    // The path is set only after the read has succeeded; if reading throws, m_sheet, m_path and
    // the grid still belong together.
    m_sheet = readXlsxSheet(*chosen);
    m_path = *chosen;
    // The used range is read afresh on every load; the mapping row stays once rows were checked.
    QStringList mapping;
    // Saves the mapping row before layoutGrid() clears it. The loop stops short of the last grid
    // column, the hidden flag, so it takes columns 1 to m_width. Until a run has got past the
    // mapping check, nothing is kept and the row starts empty.
    if (!m_layoutPending)
        for (int c = 1; c < m_sheetGrid->cols() - 1; ++c)
            mapping.append(m_sheetGrid->textMatrix(1, c));
    // One column more than the sheet has, so there is a free one at the right to map. A sheet of 5
    // columns gives 6; if a mapping of 8 columns was kept, the width stays 8 so that none of it
    // falls off the grid.
    m_width = std::max(m_sheet.columnCount() + 1, int(mapping.size()));
    layoutGrid();
    for (int c = 0; c < mapping.size(); ++c)
        m_sheetGrid->setTextMatrix(1, c + 1, mapping.at(c));
    m_count->setText(QStringLiteral("Total Records:") + QString::number(m_sheet.rowCount()));
}

// Redraws the grid from m_sheet and m_width, which must both be set before. Row 0 holds captions,
// row 1 the mapping and the sheet follows from row 2, so 10 sheet rows make 12 grid rows. The rows
// are numbered by grid row, and those are the numbers the user types as start and end.
void ExcelImportForm::layoutGrid()
{
    m_sheetGrid->setRedraw(false);
    m_sheetGrid->clearCells();
    m_sheetGrid->setFixedRows(0);
    m_sheetGrid->setFixedCols(0);
    m_sheetGrid->setRows(gridRows());
    m_sheetGrid->setCols(m_width + 2);
    m_sheetGrid->setFixedRows(1);
    m_sheetGrid->setTextMatrix(0, 0, QStringLiteral("S.No."));
    for (int r = 1; r < gridRows(); ++r)
        m_sheetGrid->setTextMatrix(r, 0, QString::number(r));
    for (int r = 1; r <= m_sheet.rowCount(); ++r)
        for (int c = 1; c <= m_width; ++c)
            m_sheetGrid->setTextMatrix(r + 1, c, m_sheet.cell(r, c).trimmed());
    // The last column is a hidden flag that run() sets to 1 for a good row and 0 for a bad one. It
    // lies outside columns 1 to m_width, so it can never be mapped or taken for sheet data.
    m_sheetGrid->setTextMatrix(0, m_width + 1, QStringLiteral("Row Status"));
    m_sheetGrid->setColHidden(m_width + 1, true);
    m_sheetGrid->setRedraw(true);
    // Puts the cursor on the first mapping cell, where the user has to begin.
    m_sheetGrid->setCurrent(1, std::min(1, m_width));
}

// Messages are shown whether or not the mapping is accepted, so one may appear and the run still
// go on. Only an accepted mapping puts captions over the columns, and a field without a caption
// leaves its heading alone.
ExcelMapping ExcelImportForm::checkMapping()
{
    QStringList row;
    for (int c = 1; c <= m_width; ++c)
        row.append(m_sheetGrid->textMatrix(1, c));
    ExcelMapping mapping = checkExcelMapping(m_target, row);
    for (const QString &message : std::as_const(mapping.messages))
        msgBox(message);
    if (mapping.ok)
        for (auto it = mapping.columns.cbegin(); it != mapping.columns.cend(); ++it)
            if (const QString caption = m_target.caption(it.key()); !caption.isEmpty())
                m_sheetGrid->setTextMatrix(0, it.value(), caption);
    return mapping;
}

// Checks the entries in the order sheet, start row, mapping, and stops at the first that fails
// before runExcelImport is called. A missing start row or a rejected mapping still enables the
// error list.
void ExcelImportForm::run(bool insert)
{
    const int start = int(toNumber(m_start->text()));
    if (m_path.isEmpty()) {
        msgBox(QStringLiteral("Open the Excel sheet first"));
        return;
    }
    if (start == 0) {
        msgBox(QStringLiteral(" enter the row number from where data is started including field name"));
        m_showErrors->setEnabled(true);
        return;
    }
    const int endNumber = int(toNumber(m_end->text()));
    // Blank or 0 means up to the end, and a number past the grid is cut to it. With 10 sheet rows
    // gridRows() is 12: start 2 and a blank end give sheet rows 1 to 10, while an end of 8 gives 1
    // to 6, that is grid rows 2 to 7. A start of 1 is raised to 2, since row 1 is the mapping.
    const int end = std::min(endNumber != 0 ? endNumber : gridRows(), gridRows());
    m_mapping = checkMapping();
    if (!m_mapping.ok) {
        m_showErrors->setEnabled(true);
        return;
    }
    // Grid row i holds sheet row i - 1; "UPTO" names the first row not processed.
    const QList<ExcelRowResult> results =
        runExcelImport(m_conn, m_target, m_sheet, m_mapping, std::max(start, 2) - 1, end - 2, insert);
    const int statusCol = m_mapping.column(QStringLiteral("Status"));
    for (const ExcelRowResult &r : results) {
        // Back from sheet rows to grid rows, the reverse of the shift made for the call.
        const int gridRow = r.sheetRow + 1;
        m_sheetGrid->setTextMatrix(gridRow, statusCol, r.status);
        m_sheetGrid->setTextMatrix(gridRow, m_width + 1, r.good ? QStringLiteral("1") : QStringLiteral("0"));
        const QColor colour = !r.good ? kBad : insert ? kImported : kGood;
        for (int c = 0; c < m_sheetGrid->cols(); ++c)
            m_sheetGrid->setCellForeColor(gridRow, c, colour);
    }
    // From now on loadSheet() carries the mapping row over to the next sheet.
    m_layoutPending = false;
    if (insert) saveStatusWorkbook();
    m_showErrors->setEnabled(true);
}

// Writes all of m_sheet, not just the rows of the last run, under a path derived from the chosen
// workbook. The record count on the label gives way to the name of the file written.
void ExcelImportForm::saveStatusWorkbook()
{
    const QString path = excelStatusPath(m_path);
    writeXlsxSheet(path, m_sheet);
    m_count->setText(QStringLiteral("Statuses saved in ") + QFileInfo(path).fileName());
}

void ExcelImportForm::showErrors()
{
    m_errors->show();
    const QStringList captions = errorCaptions(m_target);
    m_errorGrid->clearCells();
    m_errorGrid->setFixedRows(0);
    // The heading and three spare rows, then one more per record: two records make 6 rows, filled
    // in rows 1 and 2. The blank rows left at the end have no row number, so saveToExcel() passes
    // over them.
    m_errorGrid->setRows(4);
    m_errorGrid->setCols(11);
    m_errorGrid->setFixedRows(1);
    for (int c = 0; c < captions.size(); ++c)
        m_errorGrid->setTextMatrix(0, c, captions.at(c));
    const int start = std::max(2, int(toNumber(m_start->text())));
    int next = 1;
    for (int r = start; r < gridRows(); ++r) {
        // A row that run() flagged 1 is good and is left out.
        if (toNumber(m_sheetGrid->textMatrix(r, m_width + 1)) != 0) continue;
        m_errorGrid->setRows(m_errorGrid->rows() + 1);
        // The main grid's row number is kept with the record, as its place in this shorter list
        // says nothing of where it came from.
        m_errorGrid->setTextMatrix(next, 0, QString::number(r));
        for (int c = 1; c < captions.size(); ++c) {
            const QString field = captions.at(c).trimmed();
            // A field with no mapped column stays blank here, and saveToExcel() skips it by the
            // same test, so the blank never overwrites a sheet cell.
            if (const int col = m_mapping.column(field); col > 0)
                m_errorGrid->setTextMatrix(next, c, m_sheetGrid->textMatrix(r, col));
        }
        ++next;
    }
    m_errorGrid->setFocus();
}

// Puts the edited records back by the row number in column 0: number 7 goes to sheet row 6. The
// changes land in m_sheet, which the next validate() or import() reads, so corrected rows can be
// run again without loading a file.
void ExcelImportForm::saveToExcel()
{
    const QStringList captions = errorCaptions(m_target);
    for (int r = 1; r < m_errorGrid->rows(); ++r) {
        const int gridRow = int(toNumber(m_errorGrid->textMatrix(r, 0)));
        if (gridRow < 2) continue; // the mapping row is no sheet row
        for (int c = 1; c < captions.size(); ++c)
            if (const int col = m_mapping.column(captions.at(c).trimmed()); col > 0)
                m_sheet.setCell(gridRow - 1, col, m_errorGrid->textMatrix(r, c));
    }
    saveStatusWorkbook();
    msgBox(QStringLiteral("succefully iinserted"));
    m_errors->hide();
}

} // namespace drav
