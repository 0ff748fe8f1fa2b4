/*
 * Shows the list of items and, for the item chosen there, a dialog with its discount percentage
 * and rate for each panel. ItemListForm fills its grid from panelItemList(), moves through it as
 * the user types, and hands the current row's code, name and rate to a PanelDiscountForm. That
 * dialog has to be given loadData() before it is run, since its constructor leaves the grid empty.
 * Edits stay in the dialog's grid until Save, which reads the rows back and gives them to
 * savePanelDiscounts(). Database work that a user starts is wrapped in guarded(), whose result
 * decides whether the dialog may close.
 */
#include "hospital/forms/PanelDiscountForms.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/AmountWords.h"
#include "ui/Guarded.h"
#include "ui/KeyRoad.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Grid columns of the discount dialog. The order must stay the same as the captions and widths
// passed to layOut() in PanelDiscountForm::loadData().
enum DiscCol : int { ColCode = 0, ColName = 1, ColPerc = 2, ColRate = 3 };

// Clears the grid and sets it up with one caption row. Widths needs an entry for each caption,
// because both lists are read with the same index.
void layOut(Grid *grid, const QStringList &captions, const QList<int> &widths, int rows)
{
    grid->clearCells();
    grid->setCols(int(captions.size()));
    grid->setFixedRows(1);
    // One row for the captions and one blank row at the end: 3 data rows give 5 grid rows, with
    // data in 1 to 3 and row 4 blank. Code that walks the grid therefore meets a row without a
    // code.
    grid->setRows(rows + 2);
    for (int c = 0; c < captions.size(); ++c) {
        grid->setTextMatrix(0, c, captions.at(c));
        grid->setColWidth(c, widths.at(c));
    }
}

} // namespace

// The code is trimmed once here, and the same trimmed value is used for both loading and saving.
// The rate is kept as the base from which a typed percentage is turned into a rate.
PanelDiscountForm::PanelDiscountForm(const QString &code, const QString &name, double rate, QWidget *parent)
    : QDialog(parent), m_code(code.trimmed()), m_rate(rate)
{
    setObjectName(QStringLiteral("frmpanelwiseitemratewithdiscount"));
    setWindowTitle(QStringLiteral("Panel Wise Service Rate With Discount"));
    auto *top = new QVBoxLayout(this);
    auto *label = new QLabel(m_code + QStringLiteral(" ( ") + name + QStringLiteral(" )   ") +
                                 getCurrSymbol() + QStringLiteral(". ") + QString::number(rate, 'g', 15),
                             this);
    label->setObjectName(QStringLiteral("Label2"));
    top->addWidget(label);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    // The cell editor is a child of the grid and stays hidden until passKeyToControl() puts it to
    // use.
    m_editor = new QLineEdit(m_grid);
    m_editor->setObjectName(QStringLiteral("zqText1"));
    m_editor->hide();
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("savebt"));
    save->setAutoDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancbt"));
    cancel->setAutoDefault(true);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    resize(800, 600);
    new FormKeys(this);

    // The dialog closes only after a successful save, so a failed one leaves the typed values on
    // screen.
    connect(save, &QPushButton::clicked, this, [this] {
        if (saveData()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Typing starts an edit in the percentage and rate columns only. Escape (27) and Enter (13)
    // are left out so that they don't open the editor as if they were text.
    connect(m_grid, &Grid::keyPress, this, [this](int keyAscii) {
        if ((m_grid->col() == ColPerc || m_grid->col() == ColRate) && m_grid->row() >= 1 && keyAscii != 27 &&
            keyAscii != 13)
            passKeyToControl(m_grid, m_editor, keyAscii);
    });
    // A double click has no character of its own, so a space (32) stands in for the key.
    connect(m_grid, &Grid::dblClick, this, [this] {
        if (m_grid->col() == ColPerc && m_grid->row() >= 1) passKeyToControl(m_grid, m_editor, 32);
    });
    // A new percentage overwrites the rate of its row, worked out from the item's base rate. A
    // rate typed directly leaves the percentage as it was.
    connect(m_grid, &Grid::cellEdited, this, [this](int r, int c) {
        if (c == ColPerc)
            m_grid->setTextMatrix(r, ColRate, discountedRate(m_rate, m_grid->textMatrix(r, ColPerc)));
    });
}

// Rebuilds the grid from the stored rows, so edits not yet saved are lost if it is called again.
void PanelDiscountForm::loadData()
{
    const QList<PanelDiscountRow> list = loadPanelDiscounts(m_code);
    layOut(m_grid,
           {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Perc"), QStringLiteral("Rate")},
           {2000, 4000, 2000, 2000}, int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        m_grid->setTextMatrix(i + 1, ColCode, list.at(i).code);
        m_grid->setTextMatrix(i + 1, ColName, list.at(i).name);
        m_grid->setTextMatrix(i + 1, ColPerc, list.at(i).perc);
        m_grid->setTextMatrix(i + 1, ColRate, list.at(i).rate);
    }
    // Starting on the first percentage lets the user type at once. With no rows there is nothing
    // to edit, and the current cell is left alone.
    if (!list.isEmpty()) m_grid->setCurrent(1, ColPerc);
    m_grid->setFocus();
}

// Reads the grid back in display order. The blank last row comes along as an entry with empty
// fields, so the result is one longer than the list that was loaded.
QList<PanelDiscountRow> PanelDiscountForm::rows() const
{
    // A value still being typed is in the editor and not yet in the cell; without this commit,
    // Save would take the old text.
    if (m_grid->activeEditor()) m_grid->commitEdit();
    QList<PanelDiscountRow> out;
    for (int r = 1; r < m_grid->rows(); ++r)
        out << PanelDiscountRow{m_grid->textMatrix(r, ColCode), m_grid->textMatrix(r, ColName),
                                m_grid->textMatrix(r, ColPerc), m_grid->textMatrix(r, ColRate)};
    return out;
}

bool PanelDiscountForm::saveData()
{
    // rows() is called inside the guard too, so an error while committing the open editor is
    // handled like a failed save.
    return guarded([this] { savePanelDiscounts(m_code, rows()); });
}

ItemListForm::ItemListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmitemlist"));
    setWindowTitle(QStringLiteral("Item List"));
    auto *top = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Search By"), this);
    auto *fl = new QHBoxLayout(frame);
    auto *byCode = new QRadioButton(QStringLiteral("Code"), frame);
    byCode->setObjectName(QStringLiteral("Option1"));
    // Checked before the toggled signal is connected, so this doesn't trigger a load; the
    // constructor loads the list itself at its end. It must agree with the initial m_order,
    // "code".
    byCode->setChecked(true);
    auto *byName = new QRadioButton(QStringLiteral("Name"), frame);
    byName->setObjectName(QStringLiteral("Option2"));
    fl->addWidget(byCode);
    fl->addWidget(byName);
    m_label = new QLabel(frame);
    m_label->setObjectName(QStringLiteral("Label1"));
    fl->addWidget(m_label, 1);
    top->addWidget(frame);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // Keys pressed in the grid go through eventFilter() first, which turns them into searching,
    // opening and closing.
    m_grid->installEventFilter(this);
    top->addWidget(m_grid, 1);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okbt"));
    ok->setAutoDefault(true);
    top->addWidget(ok, 0, Qt::AlignRight);
    resize(800, 600);

    // The two options exclude each other, so this one signal covers both directions: when Code
    // goes off, Name has just come on.
    connect(byCode, &QRadioButton::toggled, this, [this](bool on) {
        m_order = on ? QStringLiteral("code") : QStringLiteral("name");
        guarded([this] { loadData(); });
        m_grid->setFocus();
    });
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { openDiscounts(); }); });
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    guarded([this] { loadData(); });
    m_grid->setFocus();
}

// Reads the items in the chosen order and fills the grid from row 1. The columns are code 0, name
// 1 and rate 2, which typeKey() and openDiscounts() rely on by number.
void ItemListForm::loadData()
{
    const QList<PanelItem> items =
        panelItemList(m_order == QLatin1String("name") ? PanelItemOrder::ByName : PanelItemOrder::ByCode);
    layOut(m_grid, {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Rate")},
           {2000, 4000, 2000}, int(items.size()));
    int r = 1;
    for (const PanelItem &item : items) {
        m_grid->setTextMatrix(r, 0, item.code);
        m_grid->setTextMatrix(r, 1, item.name);
        // Up to 15 digits are kept because openDiscounts() turns this text back into a number. The
        // default of 6 would show 1234567.5 as 1.23457e+06 and pass on a rounded rate.
        m_grid->setTextMatrix(r, 2, QString::number(item.rate, 'g', 15));
        ++r;
    }
    if (!items.isEmpty()) m_grid->setCurrent(1, 0);
}

// Incremental search on the column the list is ordered by. A character is kept only if some row
// starts with the longer text, ignoring case. With codes A10 and B20, "b" goes to B20, and a
// following "x" is dropped because nothing starts with "bx", so the typed text stays "b".
void ItemListForm::typeKey(int keyAscii)
{
    if (keyAscii >= 32 && keyAscii <= 126) {
        // Trimming lets a space inside a name through: after "ab", a space still matches as "ab"
        // and is kept, so a following "c" looks for "ab c". A leading space gives an empty
        // candidate, which is refused below because every text starts with an empty one.
        const QString candidate = (m_typed + QChar(keyAscii)).trimmed();
        const int col = m_order == QLatin1String("name") ? 1 : 0;
        for (int r = 1; r < m_grid->rows(); ++r) {
            if (m_grid->textMatrix(r, col).startsWith(candidate, Qt::CaseInsensitive) &&
                !candidate.isEmpty()) {
                m_typed += QChar(keyAscii);
                m_grid->setCurrent(r, 1);
                break;
            }
        }
    } else if (keyAscii == 8 && !m_typed.isEmpty()) {
        // Backspace shortens the typed text but leaves the current row where it is; the next
        // character searches again from row 1.
        m_typed.chop(1);
    }
    m_label->setText(m_typed);
}

// Opens the discounts of the current row. The caption row and the blank last row have no item, so
// they are ignored.
void ItemListForm::openDiscounts()
{
    const int r = m_grid->row();
    if (r < 1 || m_grid->textMatrix(r, 0).trimmed().isEmpty()) return;
    PanelDiscountForm form(m_grid->textMatrix(r, 0), m_grid->textMatrix(r, 1),
                           toNumber(m_grid->textMatrix(r, 2)), this);
    // Loaded before the dialog is shown; an exception here reaches the caller's guarded() and the
    // dialog never opens.
    form.loadData();
    runKeyTaker(&form);
}

// Returning true keeps a key from the grid. Anything not handled here, such as the arrow keys,
// goes on to it as usual.
bool ItemListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            guarded([this] { openDiscounts(); });
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        const QString t = k->text();
        // Backspace is tested by key because its text is a control character outside 32 to 126;
        // typeKey() expects it as 8.
        if (k->key() == Qt::Key_Backspace ||
            (t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).unicode() <= 126)) {
            typeKey(k->key() == Qt::Key_Backspace ? 8 : t.at(0).unicode());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
