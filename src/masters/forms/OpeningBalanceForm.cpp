/*
 * Edits opening stock lines in a grid and writes them all in one save. A typed item code goes
 * through checkItem, which fills the row's name and batch flag and can spread the item's saved
 * lines down the grid through fillLines; the batch entry dialog feeds that same method. lines()
 * reads the grid back and takes a filled code cell as the sign that a row is in use; saving and
 * the test for typed changes both build on it. The connection is held by reference, so it must
 * outlive the form.
 */
#include "masters/forms/OpeningBalanceForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "masters/forms/BatchWiseEntryDialog.h"
#include "masters/forms/DocumentCommands.h"
#include "ui/Guarded.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Captions, widths and the CellColumn list in the constructor all follow the order of the Col
// enum. The constructor indexes the two arrays up to ColCount, so a new column needs an entry in
// each of the three.
const char *const kCaptions[] = {"Item Code", "Item Name",     "Batch No.", "Expiry Date", "Rate per Packet",
                                 "Packet",    "Rate per Unit", "Qty.",      "Batch"};
// The last width, 0, belongs to BatchFlag, which the editor's column list also marks as hidden.
const int kWidths[] = {1000, 2200, 1000, 1300, 1000, 800, 1000, 900, 0};

QString numberText(double x)
{
    return plainNumber(x);
}

} // namespace

OpeningBalanceForm::OpeningBalanceForm(Connection &conn, QWidget *parent) : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmItemOpenBal"));
    setWindowTitle(QStringLiteral("Item Opening Balance"));
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("grid1"));
    m_grid->setCols(ColCount);
    // Row 0 holds the headings and row 1 is the first entry row, which is why loops over the lines
    // start at 1.
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kCaptions[c]));
        m_grid->setColWidth(c, kWidths[c]);
    }
    // The rates' headings are wider than the widths the columns were drawn with.
    m_grid->widenToHeadings();
    // The name and the batch flag are filled by checkItem, so they are neither enabled nor a stop
    // for the cursor.
    const QList<CellColumn> cols{
        {.key = QStringLiteral("icode")},
        {.key = QStringLiteral("name"), .enabled = false, .stops = false},
        {.key = QStringLiteral("batch")},
        {.key = QStringLiteral("expiry"), .type = u'D'},
        {.key = QStringLiteral("rpack"), .type = u'N'},
        {.key = QStringLiteral("packing"), .type = u'N'},
        {.key = QStringLiteral("rateunit"), .type = u'N'},
        {.key = QStringLiteral("qty"), .type = u'N'},
        {.key = QStringLiteral("batchopt"), .enabled = false, .stops = false, .hidden = true},
    };
    m_editor = new CellEditor(*m_grid, cols, this);
    m_editor->setSaleTidying(false);
    m_editor->setMonthYearDates(false);
    // Enter passes a cell left as it is, as in the bill grids.
    m_editor->setEnterMovesOn(true);
    m_editor->setThreeDecimalKeys({QStringLiteral("rpack"), QStringLiteral("packing"),
                                   QStringLiteral("rateunit"), QStringLiteral("qty")});
    // The text is taken by reference so that checkItem can replace what was typed with the picked
    // code. For a rate or packing cell the new value is in text and its partner is read from the
    // grid: with 50 in Rate per Packet, typing 10 in Packet gives rpack 50 and packing 10. When
    // ratePerUnit returns no value, the rate per unit keeps what it had. Other columns are
    // accepted as typed.
    m_editor->setValid([this](int row, int col, QString &text) {
        if (col == Code) return checkItem(row, text);
        if (col == RatePack || col == Packing) {
            const double rpack = toNumber(col == RatePack ? text : m_grid->textMatrix(row, RatePack));
            const double packing = toNumber(col == Packing ? text : m_grid->textMatrix(row, Packing));
            if (const std::optional<double> unit = ratePerUnit(rpack, packing))
                m_grid->setTextMatrix(row, RateUnit, numberText(*unit));
        }
        return true;
    });
    connect(m_editor, &CellEditor::rowDone, this, [this](int row) { moveOn(row); });

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("CMDOK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CMDCancel"));
    // The result of save is dropped here, as the form stays open either way; saveTypedChanges
    // hands it on to its caller.
    connect(m_ok, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    m_batches = new QPushButton(QStringLiteral("&Batch Wise Entry"), this);
    m_batches->setObjectName(QStringLiteral("cmdbatchwise"));
    // The row is read at the moment of the click, so the entry is for the row that is current
    // then.
    connect(m_batches, &QPushButton::clicked, this, [this] { enterBatchesOfRow(m_grid->row()); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_batches);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(900, 520);
    new FormKeys(this);
    m_grid->setCurrent(1, Code);
    m_grid->setFocus(Qt::OtherFocusReason);
}

// The typed code through the pick list: the item's name and batch flag fill the row; an item with saved
// batch openings offers them to be keyed again.
bool OpeningBalanceForm::checkItem(int row, QString &text)
{
    // Clearing the code empties the rest of the row, the hidden flag included, and lines() then
    // skips it. The blank is accepted so that a row can be given up.
    if (text.trimmed().isEmpty()) {
        for (int c = Name; c < ColCount; ++c)
            m_grid->setTextMatrix(row, c, {});
        return true;
    }
    const std::optional<QString> picked = pickItemCode(
        m_conn, text, QStringLiteral("select code,name,rate,Shelf,balance,opbal,batchopt,packing from item"),
        QStringLiteral("Name"), QStringLiteral("Name`code"));
    // No pick, or an empty one, refuses the code before any other cell of the row has been
    // changed.
    if (!picked || picked->isEmpty()) return false;
    text = *picked;
    m_grid->setTextMatrix(row, Name,
                          getCodeField(text, QStringLiteral("item"), QStringLiteral("Name"), &m_conn));
    const QString flag = toText(lookupValue(QStringLiteral("code"), text, QStringLiteral("item"),
                                            QStringLiteral("batchopt"), {}, {}, &m_conn))
                             .trimmed()
                             .toUpper();
    // Only Y is kept: " y " is stored as "Y", while "N" or other text leaves the cell empty.
    m_grid->setTextMatrix(row, BatchFlag, flag == QLatin1String("Y") ? flag : QString());
    QList<OpeningBalanceLine> saved;
    // A failed read is treated like an item without saved lines: the code is accepted and the row
    // keeps its name and flag.
    if (!guarded([&] { saved = loadOpeningBalance(text, m_conn); }) || saved.isEmpty()) return true;
    // Answers other than Yes keep the code with just its name and flag, ready for new figures.
    if (msgBox(QStringLiteral(
                   "This item's opening balance has already been saved. Do you want to save it again ?"),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return true;
    fillLines(row, saved);
    return true;
}

void OpeningBalanceForm::fillLines(int row, const QList<OpeningBalanceLine> &lines)
{
    int r = row;
    for (const OpeningBalanceLine &l : lines) {
        // Growing is needed only if the starting row lies past the end, since each pass adds a row
        // below. With 3 rows, two lines from row 2 fill rows 2 and 3 and leave 5 rows, so row 4 is
        // there for the next entry.
        if (r >= m_grid->rows()) m_grid->setRows(r + 1);
        m_grid->setTextMatrix(r, Code, l.icode);
        m_grid->setTextMatrix(r, Name,
                              getCodeField(l.icode, QStringLiteral("item"), QStringLiteral("Name"), &m_conn));
        m_grid->setTextMatrix(r, Batch, l.batch);
        m_grid->setTextMatrix(r, Expiry, l.expiry);
        m_grid->setTextMatrix(r, RatePack, numberText(l.rpack));
        m_grid->setTextMatrix(r, Packing, numberText(l.packing));
        m_grid->setTextMatrix(r, RateUnit, numberText(l.rateUnit));
        m_grid->setTextMatrix(r, Qty, numberText(l.qty));
        m_grid->setRows(m_grid->rows() + 1);
        ++r;
    }
}

// The batches typed in the batch-wise entry for the row's item become its lines, from the row down.
void OpeningBalanceForm::enterBatchesOfRow(int row)
{
    // Row 0 is the heading, so a current row below 1 counts as having no item.
    const QString icode = row >= 1 ? m_grid->textMatrix(row, Code).trimmed() : QString();
    if (icode.isEmpty()) {
        msgBox(QStringLiteral("Please enter the Item Code first"));
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    QList<OpeningBalanceLine> lines;
    for (const BatchEntry &b : enterBatches(m_conn, icode, this)) {
        // Only item, batch, expiry and quantity come from the dialog. The rates and the packing
        // keep a new line's initial values, and fillLines writes those into the rows too.
        OpeningBalanceLine l;
        l.icode = icode;
        l.batch = b.batch.trimmed();
        const QDateTime expiry = b.expiry();
        // An invalid expiry becomes an empty cell.
        l.expiry = expiry.isValid() ? expiry.toString(QStringLiteral("dd/MMM/yyyy")) : QString();
        l.qty = b.qty;
        lines << l;
    }
    // When the dialog returns no batches the grid is left untouched.
    if (!lines.isEmpty()) fillLines(row, lines);
    m_grid->setFocus(Qt::OtherFocusReason);
}

// Past the quantity: the next row, at its batch when it already holds an item, else at its code.
void OpeningBalanceForm::moveOn(int row)
{
    // Row numbers start at 0, so reaching row + 1 takes row + 2 rows: leaving row 1 of a 2-row
    // grid makes it 3 rows, and row 2 can become current.
    if (row + 1 >= m_grid->rows()) m_grid->setRows(row + 2);
    const bool hasItem = !m_grid->textMatrix(row + 1, Code).trimmed().isEmpty();
    m_grid->setCurrent(row + 1, hasItem ? Batch : Code);
    m_grid->setFocus(Qt::OtherFocusReason);
}

QList<OpeningBalanceLine> OpeningBalanceForm::lines() const
{
    QList<OpeningBalanceLine> out;
    for (int r = 1; r < m_grid->rows(); ++r) {
        OpeningBalanceLine l;
        l.icode = m_grid->textMatrix(r, Code).trimmed();
        // A row without a code is skipped even if its other cells are filled, and gaps between
        // lines do no harm.
        if (l.icode.isEmpty()) continue;
        l.batch = m_grid->textMatrix(r, Batch);
        l.expiry = m_grid->textMatrix(r, Expiry);
        l.rpack = toNumber(m_grid->textMatrix(r, RatePack));
        l.packing = toNumber(m_grid->textMatrix(r, Packing));
        l.rateUnit = toNumber(m_grid->textMatrix(r, RateUnit));
        l.qty = toNumber(m_grid->textMatrix(r, Qty));
        out << l;
    }
    return out;
}

bool OpeningBalanceForm::hasTypedChanges() const
{
    // A row with an item code counts as a change, including rows that fillLines loaded from a
    // saved opening.
    return !lines().isEmpty();
}

bool OpeningBalanceForm::saveTypedChanges()
{
    return save();
}

bool OpeningBalanceForm::save()
{
    // The cell still being edited must be committed first, because lines() reads only the grid. If
    // the commit is refused, the save stops before anything is written.
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return false;
    const QList<OpeningBalanceLine> toSave = lines();
    // The grid keeps its lines until the save has committed, so a failure loses nothing typed.
    if (!guarded([&] { saveOpeningBalances(toSave, m_conn); })) return false;
    // The test is the one lines() uses, so the rows emptied are exactly those handed to the save.
    // Rows are blanked and not removed, so the grid keeps its size.
    for (int r = 1; r < m_grid->rows(); ++r)
        if (!m_grid->textMatrix(r, Code).trimmed().isEmpty())
            for (int c = 0; c < ColCount; ++c)
                m_grid->setTextMatrix(r, c, {});
    msgBox(QStringLiteral("Saved successfully"));
    m_grid->setCurrent(1, Code);
    m_grid->setFocus(Qt::OtherFocusReason);
    return true;
}

// Returns null when the right is missing, so the caller must test the result. The form is created
// but not shown here.
OpeningBalanceForm *openOpeningBalanceForm(Connection &conn, QWidget *parent)
{
    if (!hasMasterRight(QStringLiteral("mnuitemopbal"), &conn)) {
        msgBox(menuRightRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
        return nullptr;
    }
    auto *form = new OpeningBalanceForm(conn, parent);
    // Closing deletes the form, by Cancel as well, so a pointer to it must not be used after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

} // namespace drav
