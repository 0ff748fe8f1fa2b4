// The list of medicines issued to a patient, from which a sale return takes its lines.
#include "billing/forms/SaleBillReturnList.h"

#include "billing/grid/BillGridEngine.h"
#include "core/Prompt.h"
#include "core/format/NumberFormat.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

// A marked row is painted white on black and an unmarked one black on white, so markCurrent swaps
// these two.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

QString numberText(double v)
{
    return plainNumber(v);
}

} // namespace

IssuedMedicineList::IssuedMedicineList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMedRet"));
    setWindowTitle(QStringLiteral("List of Medicines Issued"));
    resize(960, 420);
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("Save=F5, Cancel=ESC"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    buttons->addWidget(hint);
    m_typedLabel = new QLabel(this);
    m_typedLabel->setObjectName(QStringLiteral("Label2"));
    buttons->addWidget(m_typedLabel);
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    // Qt makes a dialog's push buttons auto-default, so Enter could press one of them. Here Enter
    // has to reach the grid, where it marks a row.
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    new FormKeys(this);

    // Row 0 holds the captions, so the medicine at m_rows[i] stands in grid row i + 1. Marking,
    // searching and confirming all rely on that offset.
    m_grid->setCols(ColumnCount);
    m_grid->setFixedRows(1);
    m_grid->setRows(2);
    // Captions and widths are both read by column number up to ColumnCount. A column added to the
    // enum needs its entry at the same place in both lists.
    const QStringList captions = {"Item Code", "Item Name", "Batch No", "Expiry Date", "Rate", "Qty",
                                  "Disc",      "Tax%",      ""};
    const int widths[] = {1500, 4000, 1500, 1500, 1000, 1000, 1000, 1000, 500};
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }

    connect(m_ok, &QPushButton::clicked, this, &IssuedMedicineList::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &Grid::dblClick, this, [this] {
        markCurrent();
        m_grid->setCol(0);
    });
    connect(m_grid, &Grid::keyPress, this, [this](int key) { keyTyped(key); });
    // The cursor moved by the clerk: what is under it may be marked again.
    connect(m_grid, &Grid::enterCell, this, [this] {
        // Moves the list makes itself run under m_landing and are passed over. Dropping the missed
        // text lets the next key start a new search instead of lengthening text that found
        // nothing.
        if (m_landing || !m_typedMissed) return;
        m_typedMissed = false;
        m_typed.clear();
        m_typedLabel->clear();
    });
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key == Qt::Key_F5) {
            handled = true;
            confirm();
        }
    });
}

// The caller sets key, and typed if there is one, before this call, since both are used here.
void IssuedMedicineList::load()
{
    m_rows = issuedMedicines(key);
    // With no medicines one blank row still stands below the captions: 1 + max(1, 0) gives 2 rows.
    m_grid->setRows(1 + std::max<int>(1, int(m_rows.size())));
    for (int i = 0; i < m_rows.size(); ++i) {
        const IssuedMedicine &m = m_rows[i];
        const int r = i + 1;
        m_grid->setTextMatrix(r, Code, m.icode);
        m_grid->setTextMatrix(r, Name, m.name);
        m_grid->setTextMatrix(r, Batch, m.batch);
        // No sale of the batch: its figures stay empty.
        if (m.sold) {
            if (m.expiry) m_grid->setTextMatrix(r, Expiry, m.expiry->toString(QStringLiteral("dd/MMM/yyyy")));
            m_grid->setTextMatrix(r, Rate, numberText(m.rate));
            m_grid->setTextMatrix(r, Disc, numberText(m.discp));
            m_grid->setTextMatrix(r, Tax, numberText(m.taxp));
        }
        m_grid->setTextMatrix(r, Qty, numberText(m.balance));
    }
    if (m_grid->rows() > 1) m_grid->setCurrent(1, 0);
    if (typed.trimmed().isEmpty()) return;
    landTyped(typed.trimmed());
    // Enter is replayed only when the text found a row. After a miss it would raise the "Value not
    // found" box while the list is still loading.
    if (typedEntered && !m_typedMissed) keyTyped(13);
}

void IssuedMedicineList::keyTyped(int key)
{
    if (key == 13) {
        // On a miss the cursor still stands on some earlier row, so Enter reports the miss rather
        // than marking that row. The text stays for correction.
        if (m_typedMissed) {
            msgBox(QStringLiteral("Value not found"));
            return;
        }
        markCurrent();
        m_typed.clear();
        m_typedLabel->clear();
        // The flag returns to its former value when this branch ends. On the last row the cursor
        // stays: with 3 medicines the grid has 4 rows, and row 3 is not below 3.
        const QScopedValueRollback<bool> landing(m_landing, true);
        if (m_grid->row() < m_grid->rows() - 1) m_grid->setCurrent(m_grid->row() + 1, 0);
    } else if (key == 8) {
        // Text that missed is kept, so Backspace can recover it: if "PAX" finds nothing, "PA" is
        // searched afresh.
        if (!m_typed.isEmpty()) landTyped(m_typed.chopped(1));
    } else if (key > 32) {
        landTyped(m_typed + QChar(key));
    }
}

void IssuedMedicineList::landTyped(const QString &text)
{
    m_typed = text;
    m_typedMissed = false;
    if (text.isEmpty()) {
        m_typedLabel->clear();
        return;
    }
    // Gives the grid row of the first match, or -1. It reads only rows backed by m_rows, never the
    // blank row of an empty list.
    const auto begins = [&](int column) {
        for (int r = 1; r <= m_rows.size(); ++r)
            if (m_grid->textMatrix(r, column).trimmed().startsWith(text, Qt::CaseInsensitive)) return r;
        return -1;
    };
    int row = -1;
    // A whole code wins over an earlier row that merely begins with the text. With AB10 in row 1
    // and AB1 in row 2, typing "ab1" lands on row 2.
    for (int r = 1; r <= m_rows.size() && row < 0; ++r)
        if (m_grid->textMatrix(r, Code).trimmed().compare(text, Qt::CaseInsensitive) == 0) row = r;
    if (row < 0) row = begins(Code);
    if (row < 0) row = begins(Name);
    m_typedMissed = row < 0;
    m_typedLabel->setText(m_typedMissed ? text + QStringLiteral("  Value not found") : text);
    if (row < 0) return;
    const QScopedValueRollback<bool> landing(m_landing, true);
    m_grid->setCurrent(row, 0);
}

bool IssuedMedicineList::isMarked(int gridRow) const
{
    // The star in the Mark cell is the only record of a mark; the colours just show it.
    return gridRow >= 1 && gridRow < m_grid->rows() && m_grid->textMatrix(gridRow, Mark).trimmed() == "*";
}

void IssuedMedicineList::markCurrent()
{
    if (m_typedMissed) return;
    const int r = m_grid->row();
    // On an empty list the cursor can stand on blank row 1, where index 0 is not below size 0, so
    // nothing is marked.
    if (r < 1 || r - 1 >= m_rows.size() || m_grid->textMatrix(r, Code).trimmed().isEmpty()) return;
    const bool mark = !isMarked(r);
    m_grid->setTextMatrix(r, Mark, mark ? QStringLiteral("*") : QString());
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setCellBackColor(r, c, mark ? kBlack : kWhite);
        m_grid->setCellForeColor(r, c, mark ? kWhite : kBlack);
    }
}

void IssuedMedicineList::confirm()
{
    // Emptied first, so confirming again does not add the same rows twice.
    m_chosen.clear();
    // The records come from m_rows, not from the cells, so they keep the pack figures the grid
    // does not show. Stars in rows 2 and 5 give m_rows[1] and m_rows[4].
    for (int r = 1; r < m_grid->rows() && r - 1 < m_rows.size(); ++r)
        if (isMarked(r)) m_chosen.append(m_rows[r - 1]);
    accept();
}

void putIssuedMedicine(BillGridEngine &engine, int row, const IssuedMedicine &m, bool monthYearExpiry)
{
    engine.setText(row, QStringLiteral("codefld1"), m.batch);
    engine.setText(row, QStringLiteral("desc"), m.name);
    engine.setText(row, QStringLiteral("icode"), m.icode);
    // A batch the patient got by no sale bill has no figures: rate 0 and no expiry, and the line is kept.
    engine.setText(row, QStringLiteral("rate"), billRateText(m.rate));
    // A missing expiry is written as empty text rather than skipped, so a date already in the line
    // does not remain.
    engine.setText(row, QStringLiteral("EXPDT"),
                   m.expiry ? billExpiryText(*m.expiry, monthYearExpiry) : QString());
    engine.setText(row, QStringLiteral("discp"), plainNumber(m.discp));
    engine.setText(row, QStringLiteral("taxp"), plainNumber(m.taxp));
    // The pack the medicine was issued in, so the return is stored with it.
    engine.setText(row, QStringLiteral("rpack"), plainNumber(m.rpack));
    engine.setText(row, QStringLiteral("packing"), plainNumber(m.packing));
    // The balance shown in the list is not carried over as the quantity returned.
    engine.setText(row, QStringLiteral("amt"), QStringLiteral("0"));
    engine.setText(row, QStringLiteral("qty"), QStringLiteral("0"));
}

} // namespace drav
