/*
 * Gathers a stock count in a grid and hands it on as a list of TickLine. Codes enter through the
 * cell editor, whose validator calls lookUp to fill the row from the item. Saving, the file
 * transfer and the conversion all read the grid back through lines(), while both loads replace the
 * whole grid through fillLines. The grid text is the form's own copy of the count, and showTotals
 * works the two totals out from it anew. Work that can fail runs inside guarded, and a false
 * result ends the action before its success message.
 */
#include "masters/forms/StockTickingForm.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Captions and widths are both indexed by Col, and the constructor reads ColCount entries of each,
// so a new column needs an entry in both arrays at the same position.
const char *const kCaptions[] = {"Bar Code", "Icode", "Name", "Qty", "MRP"};
const int kWidths[] = {1500, 1500, 4000, 1000, 1000};

} // namespace

StockTickingForm::StockTickingForm(Connection &conn, QWidget *parent) : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmstick"));
    setWindowTitle(QStringLiteral("Stock Ticking"));
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqDate1"));
    m_date->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg2"));
    m_grid->setCols(ColCount);
    // One heading row and one blank row, so that row 1 exists for the first scan.
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kCaptions[c]));
        m_grid->setColWidth(c, kWidths[c]);
    }
    // The entries stand in Col order, because the validator compares the editor's column with
    // Barcode and Icode. Name and rate are disabled since lookUp fills them from the item.
    m_editor = new CellEditor(*m_grid,
                              {{.key = QStringLiteral("barcode")},
                               {.key = QStringLiteral("icode"), .stops = false},
                               {.key = QStringLiteral("name"), .enabled = false, .stops = false},
                               {.key = QStringLiteral("qty"), .type = u'N', .stops = false},
                               {.key = QStringLiteral("rate"), .enabled = false, .stops = false}},
                              this);
    m_editor->setSaleTidying(false);
    m_editor->setItemColumn(-1);
    // Enter passes a counted row left as it is; a scanned code still ends with its own Enter.
    m_editor->setEnterMovesOn(true);
    // Only the two code columns are looked up; a typed quantity passes here and is turned into a
    // number when the totals or lines() read it.
    m_editor->setValid([this](int row, int col, QString &text) {
        if (col == Barcode || col == Icode) return lookUp(row, col, text);
        return true;
    });
    // F6 empties the row the cursor stands on; the row stays, and the cursor keeps its column.
    m_editor->setLineRemover([this](int row) {
        // The column is read before the prompt, so the cursor can be put back where it stood. An
        // emptied row has no item code, so lines() leaves it out, and the rows below keep their
        // numbers.
        const int col = m_grid->col();
        const bool yes = msgBox(QStringLiteral("Do you Want to delete this Row"), MsgButtons::YesNo,
                                Answer::No) == Answer::Yes;
        m_grid->setFocus(Qt::OtherFocusReason);
        if (!yes) return;
        for (int c = 0; c < ColCount; ++c)
            m_grid->setTextMatrix(row, c, QString());
        m_grid->setCurrent(row, col);
    });
    // The row number is ignored because the totals are summed over the whole grid.
    connect(m_editor, &CellEditor::rowRefreshed, this, [this](int) { showTotals(); });
    // A scanner ends each code with Enter: the next scan goes into the next row.
    connect(m_editor, &CellEditor::rowDone, this, [this](int row) {
        // Grows the grid when the finished row is the last one, so that the next row exists before
        // the cursor moves there. With 2 rows, finishing row 1 gives 3 rows and the cursor goes to
        // row 2.
        if (row + 1 >= m_grid->rows()) m_grid->setRows(row + 2);
        // Someone typing item codes stays in that column; from elsewhere the cursor returns to the
        // bar code.
        m_grid->setCurrent(row + 1, m_grid->col() == Icode ? Icode : Barcode);
        m_grid->setFocus(Qt::OtherFocusReason);
    });

    m_totalQty = new QLabel(this);
    m_totalQty->setObjectName(QStringLiteral("tqty"));
    m_netWorth = new QLabel(this);
    m_netWorth->setObjectName(QStringLiteral("tamt"));
    // The action is captured by copy because the click comes long after this constructor has
    // returned.
    const auto button = [this](const char *caption, const char *name, std::function<void()> action) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [action] { action(); });
        return b;
    };
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button("Tr&ansfer", "Command1", [this] { transferToFile(); }));
    buttons->addWidget(button("&Save", "Command4", [this] { saveToDatabase(); }));
    buttons->addWidget(button("&Refresh Grid", "Command3", [this] { refreshGrid(); }));
    buttons->addWidget(button("&Convert to Opening balance", "Command2", [this] { convert(); }));
    buttons->addWidget(button("E&xit", "Command5", [this] { close(); }));
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Date"), this));
    head->addWidget(m_date);
    head->addStretch();
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total Quantity"), this));
    totals->addWidget(m_totalQty);
    totals->addWidget(new QLabel(QStringLiteral("Net Worth"), this));
    totals->addWidget(m_netWorth);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Stock Ticking"), this));
    layout->addLayout(head);
    layout->addWidget(m_grid);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(980, 600);
    new FormKeys(this);
    m_grid->setCurrent(1, Barcode);
    m_grid->setFocus(Qt::OtherFocusReason);
}

// A scanned bar code (or a typed item code) fills the row from the item, with quantity 1.
bool StockTickingForm::lookUp(int row, int col, QString &text)
{
    // A blank cell is accepted without a lookup, so an unused row can be left.
    if (text.trimmed().isEmpty()) return true;
    LookupRequest req;
    req.value = text.trimmed();
    req.keyColumn = col == Barcode ? QStringLiteral("barcode") : QStringLiteral("code");
    req.table = QStringLiteral("item");
    req.listQuery = QStringLiteral("select barcode, code, name, rate from item");
    req.sortColumn = req.keyColumn;
    req.orders = QStringLiteral("barcode`code`name");
    req.caption = QString();
    req.conn = &m_conn;
    LookupResult picked;
    // On failure the entry is refused and the row keeps what it had.
    if (!guarded([&] { picked = openLookup(req); })) return false;
    // No item was picked: the cell is blanked and accepted, and the other cells of the row are not
    // touched.
    if (picked.code.trimmed().isEmpty()) {
        text.clear();
        return true;
    }
    // The edited cell gets its value through this reference, so the picked code replaces whatever
    // was typed.
    text = picked.code.trimmed();
    // Finds a column of the picked item whatever the case of its name; a column that is not there
    // gives an empty text.
    const auto value = [&picked](const char *name) {
        for (auto it = picked.values.constBegin(); it != picked.values.constEnd(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return toText(it.value()).trimmed();
        return QString();
    };
    // Fills the other code cell: a scan in Barcode writes the item code to Icode, and a typed item
    // code writes the bar code. Without Icode the row would be missing from lines().
    m_grid->setTextMatrix(row, col == Barcode ? Icode : Barcode, value(col == Barcode ? "code" : "barcode"));
    m_grid->setTextMatrix(row, Name, value("name"));
    m_grid->setTextMatrix(row, Rate, plainNumber(toNumber(value("rate"))));
    // A new lookup in a row already counted sets its quantity back to 1.
    m_grid->setTextMatrix(row, Qty, QStringLiteral("1"));
    return true;
}

// Starts below the heading row. Skipping rows without an item code drops the blank row at the end,
// rows emptied by F6 and rows merged by refreshGrid.
QList<TickLine> StockTickingForm::lines() const
{
    QList<TickLine> out;
    for (int r = 1; r < m_grid->rows(); ++r) {
        if (m_grid->textMatrix(r, Icode).trimmed().isEmpty()) continue;
        out << TickLine{m_grid->textMatrix(r, Barcode).trimmed(), m_grid->textMatrix(r, Icode).trimmed(),
                        m_grid->textMatrix(r, Name).trimmed(), toNumber(m_grid->textMatrix(r, Qty)),
                        toNumber(m_grid->textMatrix(r, Rate))};
    }
    return out;
}

// Cuts the grid down to its heading, appends one row for each line with the cells in Col order,
// then adds a blank row for the next scan. Three lines end with 5 rows; an empty list ends with 2,
// so row 1 can be made current either way.
void StockTickingForm::fillLines(const QList<TickLine> &lines)
{
    m_grid->setRows(1);
    for (const TickLine &l : lines)
        m_grid->addItem({l.barcode, l.icode, l.name, plainNumber(l.qty), plainNumber(l.rate)});
    m_grid->setRows(m_grid->rows() + 1);
    m_grid->setCurrent(1, Barcode);
    showTotals();
}

QString StockTickingForm::totalQty() const
{
    return m_totalQty->text();
}

QString StockTickingForm::netWorth() const
{
    return m_netWorth->text();
}

// Sums every row below the heading, hidden ones included. Quantities 2 at rate 10 and 3 at rate 5
// give a quantity of 5 and a worth of 35.
void StockTickingForm::showTotals()
{
    double qty = 0, worth = 0;
    for (int r = 1; r < m_grid->rows(); ++r) {
        qty += toNumber(m_grid->textMatrix(r, Qty));
        worth += toNumber(m_grid->textMatrix(r, Qty)) * toNumber(m_grid->textMatrix(r, Rate));
    }
    m_totalQty->setText(plainNumber(qty));
    m_netWorth->setText(fmtMask(worth, u"#############0.#0"));
}

// Repeated items are summed into their first row; the later rows are emptied and hidden.
void StockTickingForm::refreshGrid()
{
    // Working from the top makes the first row of an item the one that keeps the sum. Rows A 1, B
    // 1, A 1 become A 2, B 1 and a hidden blank row, which the outer loop then skips for its empty
    // code.
    for (int i = 1; i < m_grid->rows(); ++i) {
        const QString code = m_grid->textMatrix(i, Icode).trimmed();
        if (code.isEmpty()) continue;
        for (int j = i + 1; j < m_grid->rows(); ++j) {
            // Codes differing only in case count as the same item.
            if (m_grid->textMatrix(j, Icode).trimmed().compare(code, Qt::CaseInsensitive) != 0) continue;
            m_grid->setTextMatrix(
                i, Qty,
                plainNumber(toNumber(m_grid->textMatrix(i, Qty)) + toNumber(m_grid->textMatrix(j, Qty))));
            // Hiding alone is not enough: lines() and showTotals also read hidden rows, so a row
            // left filled would be counted twice.
            for (int c = 0; c < ColCount; ++c)
                m_grid->setTextMatrix(j, c, {});
            m_grid->setRowHiddenAt(j, true);
        }
    }
    showTotals();
    msgBox(QStringLiteral("Done"));
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool StockTickingForm::saveToDatabase()
{
    if (!guarded([&] { saveTickLines(lines(), m_date->value(), m_conn); })) return false;
    msgBox(QStringLiteral("Record saved to current database"));
    return true;
}

// Reads into locals first, so a failed load leaves the grid and the date as they were. Without a
// valid stored date the date box keeps its value.
bool StockTickingForm::loadFromDatabase()
{
    QDateTime date;
    QList<TickLine> loaded;
    if (!guarded([&] { loaded = loadTickLines(m_conn, &date); })) return false;
    if (date.isValid()) m_date->setValue(date);
    fillLines(loaded);
    return true;
}

namespace {

// The count file, through the prompt service's file dialog; empty when the user cancels.
QString chooseCountFile(bool forSaving)
{
    FileRequest request;
    request.caption = QStringLiteral("Stock Ticking");
    request.filter = QStringLiteral("Count files (*.db *.sqlite)");
    request.save = forSaving;
    return askFileName(request).value_or(QString());
}

} // namespace

// A cancelled choice ends quietly with false, and nothing is written.
bool StockTickingForm::transferToFile()
{
    const QString path = chooseCountFile(true);
    if (path.isEmpty()) return false;
    if (!guarded([&] { saveTickFile(lines(), m_date->value(), path); })) return false;
    msgBox(QStringLiteral("STOCK SAVED TO SELECTED DATABASE"));
    return true;
}

// A cancelled choice gets a message and leaves the grid alone. A file with no lines is also
// reported, but it still replaces the grid with a blank one and returns true.
bool StockTickingForm::loadFromFile()
{
    const QString path = chooseCountFile(false);
    if (path.isEmpty()) {
        msgBox(QStringLiteral("Can't open the file,File not of valid Format Open some other file"));
        return false;
    }
    QDateTime date;
    QList<TickLine> loaded;
    if (!guarded([&] { loaded = loadTickFile(path, &date); })) return false;
    if (loaded.isEmpty()) msgBox(QStringLiteral("THERE IS NO RECORD SAVED IN THIS DATABASE"));
    if (date.isValid()) m_date->setValue(date);
    fillLines(loaded);
    return true;
}

// Converts the lines now in the grid, not a saved copy. Both questions default to No, so both need
// a deliberate Yes.
bool StockTickingForm::convert()
{
    if (msgBox(QStringLiteral("Do you want to make the stock above as your opening Balance"),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return false;
    if (msgBox(QStringLiteral("Are you sure"), MsgButtons::YesNo, Answer::No, MsgIcon::Question) !=
        Answer::Yes)
        return false;
    Outcome converted;
    if (!guarded([&] { converted = convertTickToOpening(lines(), m_conn); })) return false;
    // Notices are shown whether or not the conversion was done; an outcome that is not done
    // returns false without the closing message.
    showNotices(converted);
    if (!converted.done) return false;
    msgBox(QStringLiteral("Done"));
    return true;
}

// The form deletes itself when closed, so the caller must not delete it afterwards or keep the
// pointer. If a load fails or is cancelled, the form is still returned with its blank grid.
StockTickingForm *openStockTickingForm(Connection &conn, QWidget *parent)
{
    auto *form = new StockTickingForm(conn, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (msgBox(QStringLiteral("DO YOU WANT TO LOAD FRESH DATA"), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) == Answer::Yes)
        return form;
    if (msgBox(QStringLiteral("DO YOU WANT TO LOAD EXISTING DATA FROM CURRENT DATABASE "), MsgButtons::YesNo,
               Answer::Yes, MsgIcon::Question) == Answer::Yes)
        form->loadFromDatabase();
    else
        form->loadFromFile();
    return form;
}

} // namespace drav
