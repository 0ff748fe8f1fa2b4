#include "ui/picklist/MulSelForm.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/formstate/TagMemo.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/PickQuery.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/PickListShared.h"
#include "ui/picklist/ShortListForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace drav {

namespace {
const QColor kChosen(243, 133, 191);
const QColor kCurrent(196, 200, 227);
} // namespace

MulSelForm::MulSelForm(const PickSetup &setup, QStringList *chosen, const Recordset &rs, QWidget *parent)
    : PickListBase(setup, rs, parent), m_chosen(chosen)
{
    // Its own function keys: help, the search, the choice of all, the edit column.
    belongToTypingBox({Qt::Key_F1, Qt::Key_F3, Qt::Key_F5, Qt::Key_F6});
    static QStringList none;
    if (!m_chosen) m_chosen = &none;
    m_atOpening = *m_chosen;
    setObjectName(QStringLiteral("MULSEL"));
    setWindowTitle(setup.caption.isEmpty() ? QStringLiteral("Multiple Select ...") : setup.caption);
    m_loading = true;
    m_orders = parseOrders(setup.ordstr, true);
    // Rows handed over without an order are shown in the list's first order, the one its status line names.
    const bool unordered = m_currentOrder.isEmpty() && !m_orders.isEmpty();
    if (unordered) m_currentOrder = m_orders.first().expression;
    bool offered = false;
    for (const PickOrder &o : m_orders)
        offered = offered || o.expression.compare(m_currentOrder, Qt::CaseInsensitive) == 0 ||
                  o.name.compare(m_currentOrder, Qt::CaseInsensitive) == 0;
    if (!offered && !m_currentOrder.isEmpty()) m_orders << PickOrder{m_currentOrder, m_currentOrder};
    buildUi();
    if (m_records.fieldCount() == 0 || unordered)
        redrawGrid();
    else
        fillGrid();
    loadRemembered();
    for (const QString &code : setup.alreadySelected)
        if (!m_chosen->contains(code.trimmed())) {
            for (int r = 1; r < m_grid->rows(); ++r)
                if (codeAt(r).compare(code.trimmed(), Qt::CaseInsensitive) == 0) {
                    m_chosen->append(codeAt(r));
                    setMark(r, true);
                    m_grid->setRow(r);
                    break;
                }
        }
    m_grid->setCurrent(1, std::min(1, m_grid->cols() - 1));
    // What the clerk typed into the field goes on in the list: its row found, or nothing for Enter to mark.
    if (m_setup.valueTyped && !m_setup.prevValue.trimmed().isEmpty() && m_records.recordCount() > 0 &&
        !m_currentOrder.contains(QLatin1Char(',')) && m_records.hasField(searchColumnOf(m_currentOrder)))
        landTyped(m_setup.prevValue, searchColumnOf(m_currentOrder), true);
    installPickKeys(this, this);
    widenToTitle(this);
    m_loading = false;
}

void MulSelForm::buildUi()
{
    auto *top = new QVBoxLayout(this);
    createGrid(QStringLiteral("MSHFlexGrid1"));
    showWholeRows(m_grid);
    top->addWidget(m_grid);
    m_selected = new QLabel(this);
    m_selected->setObjectName(QStringLiteral("LBLSELECTED"));
    m_selectedText = new QTextEdit(this);
    m_selectedText->setObjectName(QStringLiteral("TXTLIST"));
    m_selectedText->setReadOnly(true);
    m_selectedText->hide();
    top->addWidget(m_selected);
    top->addWidget(m_selectedText);

    auto *orders = new QHBoxLayout;
    for (const PickOrder &o : m_orders) {
        auto *b = new QPushButton(QLatin1Char('&') + shortCaption(o.name), this);
        b->setObjectName(QStringLiteral("Command0"));
        b->setProperty("orderExpression", o.expression);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, e = o.expression] {
            m_currentOrder = e;
            redrawGrid();
        });
        m_orderButtons << b;
        orders->addWidget(b);
    }
    orders->addStretch();
    top->addLayout(orders);

    auto *row = new QHBoxLayout;
    addFilters(row, QStringLiteral("Hide not in Use"), QStringLiteral("chkhidenotinuse"));
    row->addWidget(new QLabel(QStringLiteral(" Search"), this));
    m_searchOn = new QComboBox(this);
    m_searchOn->setObjectName(QStringLiteral("cmbSearchon"));
    m_searchText = new QLineEdit(this);
    m_searchText->setObjectName(QStringLiteral("txtSearchText"));
    m_searchButton = new QPushButton(QStringLiteral("F3: Find"), this);
    row->addWidget(m_searchOn);
    row->addWidget(new QLabel(QStringLiteral("="), this));
    row->addWidget(m_searchText);
    row->addWidget(m_searchButton);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_selectAll = new QPushButton(QStringLiteral("&Select All"), this);
    m_unselectAll = new QPushButton(QStringLiteral("&Un Select All"), this);
    m_add = new QPushButton(QStringLiteral("&Add"), this);
    m_add->setVisible(!m_setup.addProc.trimmed().isEmpty());
    for (QPushButton *b : {m_searchButton, m_ok, m_selectAll, m_unselectAll, m_add}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    connect(m_searchButton, &QPushButton::clicked, this, &MulSelForm::find);
    connect(m_ok, &QPushButton::clicked, this, &MulSelForm::finish);
    connect(m_selectAll, &QPushButton::clicked, this, &MulSelForm::selectAll);
    connect(m_unselectAll, &QPushButton::clicked, this, &MulSelForm::unselectAll);
    connect(m_add, &QPushButton::clicked, this, &MulSelForm::runAdd);
    top->addLayout(row);

    auto *status = new QHBoxLayout;
    status->addWidget(m_typedLabel);
    status->addWidget(m_orderLabel);
    status->addStretch();
    status->addWidget(new QLabel(QStringLiteral("Press F5: when done"), this));
    status->addWidget(new QLabel(QStringLiteral("F1:Help     F6: Short List"), this));
    top->addLayout(status);
    connect(m_grid, &Grid::dblClick, this, [this] {
        if (m_grid->col() == editColumn() && editColumn() >= 0) {
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            editKey(&space);
        } else {
            toggleCurrent();
        }
    });
    connect(m_grid, &Grid::cellEdited, this, &MulSelForm::cellEdited);
    resize(800, 500);
}

QPushButton *MulSelForm::orderButton(const QString &caption) const
{
    for (QPushButton *b : m_orderButtons)
        if (b->text().remove(QLatin1Char('&')).compare(caption, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

int MulSelForm::markColumn() const
{
    return m_grid->cols() - 1;
}

int MulSelForm::editColumn() const
{
    return m_setup.editColumn ? m_grid->cols() - 2 : -1;
}

// A key on the edit column opens the cell editor instead of choosing: Enter, Space and the other control
// keys with the cell's value, a digit with that digit, any other character with the value unchanged.
bool MulSelForm::editKey(QKeyEvent *key)
{
    if (editColumn() < 0 || m_grid->col() != editColumn() || m_grid->row() < 1) return false;
    const QString t = key->text();
    if (t.size() != 1 || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const ushort ascii = t[0].unicode();
    if (ascii > 126) return false;
    if (!m_cellEditor) {
        m_cellEditor = new NumberBox(m_grid);
        m_cellEditor->setObjectName(QStringLiteral("ZQTEXT"));
        m_cellEditor->setNumeric(true);
        m_cellEditor->setDecimalPlaces(3);
        m_cellEditor->hide();
    }
    const bool digit = ascii >= '0' && ascii <= '9';
    m_grid->startEdit(m_cellEditor, ascii <= 32 || digit ? int(ascii) : 32);
    return true;
}

void MulSelForm::cellEdited(int row, int col)
{
    if (col != editColumn() || row < 1) return;
    const QString code = codeAt(row);
    const QString value = m_grid->textMatrix(row, col).trimmed();
    if (value.isEmpty())
        m_edits.remove(code);
    else
        m_edits.insert(code, value);
}

QString MulSelForm::codeAt(int row) const
{
    return m_grid->textMatrix(row, m_codeCol).trimmed();
}

bool MulSelForm::isMarked(int row) const
{
    return m_grid->textMatrix(row, markColumn()) == QLatin1String("*");
}

void MulSelForm::redrawGrid()
{
    if (!openRows(m_currentOrder)) return;
    fillGrid();
    m_grid->setFocus();
}

void MulSelForm::fillGrid()
{
    m_grid->bind(m_records);
    showQuantities(m_grid, m_records, m_setup.query);
    const int n = m_records.fieldCount();
    m_grid->setCols(n + (m_setup.editColumn ? 2 : 1));
    m_codeCol = 0;
    for (int c = 0; c < n; ++c)
        if (!m_setup.codeField.trimmed().isEmpty() &&
            m_records.field(c).name.trimmed().compare(m_setup.codeField.trimmed(), Qt::CaseInsensitive) == 0)
            m_codeCol = c;
    if (n > 1) m_grid->setColWidth(1, 3500);
    if (m_setup.editColumn) m_grid->setColWidth(editColumn(), 400);
    m_grid->setColWidth(markColumn(), 300);
    const auto lens = parseDefLens(m_setup.deflens, 1);
    for (auto it = lens.constBegin(); it != lens.constEnd(); ++it)
        if (it.key() < m_grid->cols()) m_grid->setColWidth(it.key(), it.value());
    m_grid->widenToHeadings();
    // The codes chosen before the rows were reopened show their marks again.
    for (int r = 1; r < m_grid->rows(); ++r) {
        setMark(r, m_chosen->contains(codeAt(r), Qt::CaseInsensitive));
        if (m_setup.editColumn) m_grid->setTextMatrix(r, editColumn(), m_edits.value(codeAt(r)));
    }
    m_searchOn->clear();
    for (int c = 0; c < m_grid->cols(); ++c)
        m_searchOn->addItem(m_grid->textMatrix(0, c));
    clearTyped();
    showOrder();
    if (m_grid->rows() > 1) m_grid->setCurrent(1, std::min(1, m_grid->cols() - 1));
}

void MulSelForm::setMark(int row, bool marked)
{
    m_grid->setTextMatrix(row, markColumn(), marked ? QStringLiteral("*") : QStringLiteral(" "));
    for (int c = 0; c < m_grid->cols(); ++c) {
        m_grid->setCellForeColor(row, c, marked ? kChosen : QColor(Qt::black));
        m_grid->setCellFontBold(row, c, marked);
    }
}

void MulSelForm::toggleCurrent()
{
    const int row = m_grid->row();
    if (row < 1 || row >= m_grid->rows()) return;
    const QString code = codeAt(row);
    if (!isMarked(row)) {
        if (m_chosen->contains(code, Qt::CaseInsensitive)) return; // a duplicate code further up
        m_chosen->append(code);
        if (!m_names.contains(code)) {
            m_names.insert(code, m_grid->textMatrix(row, std::min(1, m_grid->cols() - 1)));
            m_nameOrder << code;
        }
        setMark(row, true);
        clearTyped();
        if (row < m_grid->rows() - 1) m_grid->setRow(row + 1);
    } else {
        for (int i = m_chosen->size() - 1; i >= 0; --i)
            if (m_chosen->at(i).compare(code, Qt::CaseInsensitive) == 0) m_chosen->removeAt(i);
        m_names.remove(code);
        m_nameOrder.removeAll(code);
        setMark(row, false);
    }
    refreshNames();
}

QString MulSelForm::chosenNames() const
{
    QStringList parts;
    for (const QString &code : m_nameOrder) {
        const QString name = m_names.value(code).trimmed();
        if (!name.isEmpty()) parts << name;
    }
    return parts.join(QStringLiteral(" , "));
}

void MulSelForm::refreshNames()
{
    const QString line = chosenNames();
    m_selected->setText(line);
    m_selectedText->setPlainText(line);
    const bool longLine = line.trimmed().size() > 330;
    m_selected->setVisible(!longLine);
    m_selectedText->setVisible(longLine);
}

void MulSelForm::selectAll()
{
    m_grid->setRedraw(false);
    m_chosen->clear();
    for (int r = 1; r < m_grid->rows(); ++r) {
        const QString code = codeAt(r);
        if (code.isEmpty() || m_chosen->contains(code, Qt::CaseInsensitive)) continue;
        m_chosen->append(code);
        setMark(r, true);
    }
    m_grid->setRedraw(true);
}

void MulSelForm::unselectAll()
{
    m_grid->setRedraw(false);
    m_chosen->clear();
    for (int r = 1; r < m_grid->rows(); ++r)
        if (!codeAt(r).isEmpty()) setMark(r, false);
    m_grid->setRedraw(true);
}

void MulSelForm::find()
{
    const int col = m_searchOn->currentIndex();
    const QString text = m_searchText->text();
    if (col < 0 || m_grid->rows() < 2) return;
    const int last = m_grid->rows() - 1;
    const int current = std::max(1, m_grid->row());
    m_grid->setCellBackColor(current, col, Qt::white);
    int found = -1;
    for (int i = 1; i <= last && found < 0; ++i) {
        const int r = (current - 1 + i) % last + 1;
        if (m_grid->textMatrix(r, col).contains(text, Qt::CaseInsensitive)) found = r;
    }
    if (found < 0) {
        msgBox(QStringLiteral("Not found"));
        found = current;
    } else {
        m_grid->setCurrent(found, col);
        m_grid->setTopRow(found);
    }
    m_grid->setCellBackColor(found, col, kCurrent);
    m_grid->setFocus();
}

void MulSelForm::shortList()
{
    QStringList names;
    for (int i = 0; i < m_records.fieldCount(); ++i)
        names << m_records.field(i).name;
    ShortListForm form(names, this);
    showModal(&form);
    if (form.quit()) return;
    int col = -1;
    for (int c = 0; c < m_grid->cols(); ++c)
        if (m_grid->textMatrix(0, c).trimmed().compare(form.field()->currentText().trimmed(),
                                                       Qt::CaseInsensitive) == 0)
            col = c;
    if (col < 0) return;
    for (int r = 1; r < m_grid->rows(); ++r) {
        const QString code = codeAt(r);
        if (!shortListMatches(m_grid->textMatrix(r, col), form.op()->currentText(), form.value()->text()) ||
            m_chosen->contains(code, Qt::CaseInsensitive))
            continue;
        m_chosen->append(code);
        setMark(r, true);
    }
}

void MulSelForm::typeAhead(QChar ch)
{
    if (m_currentOrder.contains(QLatin1Char(','))) return;
    const QString col = searchColumnOf(m_currentOrder);
    if (!m_records.hasField(col)) {
        msgBox(QStringLiteral("Search criteria ") + m_currentOrder + QStringLiteral(" not found "));
        return;
    }
    if (m_records.recordCount() == 0) return;
    landTyped(m_typed + ch, col, true);
}

void MulSelForm::moveToTyped(int gridRow)
{
    m_grid->setCurrent(gridRow, std::min(1, m_grid->cols() - 1));
}

void MulSelForm::loadRemembered()
{
    loadGridLayout(this);
    if (m_setup.tagName.trimmed().isEmpty()) return;
    try {
        const auto stored = loadTagValue(m_setup.tagName, m_setup.conn);
        if (!stored || stored->trimmed().isEmpty()) return;
        // Only an order the caller still offers is taken back.
        for (const PickOrder &o : m_orders)
            if (o.expression.compare(stored->trimmed(), Qt::CaseInsensitive) == 0) {
                if (o.expression.compare(m_currentOrder, Qt::CaseInsensitive) != 0) {
                    m_currentOrder = o.expression;
                    redrawGrid();
                }
                return;
            }
    } catch (const AppError &e) {
        msgBox(e.message());
    }
}

void MulSelForm::saveRemembered()
{
    if (!firstClose()) return;
    try {
        saveGridLayout(this);
        if (!m_setup.tagName.trimmed().isEmpty())
            saveTagValue(m_setup.tagName, QStringLiteral("T"), m_currentOrder, m_setup.conn);
    } catch (const AppError &e) {
        msgBox(e.message());
    }
}

void MulSelForm::runAdd()
{
    if (m_setup.addProc.trimmed().isEmpty()) return;
    showNotices(callAddProc(m_setup.addProc, {this, nullptr, nullptr}).outcome);
    redrawGrid();
}

void MulSelForm::finish()
{
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return;
    saveRemembered();
    QDialog::accept();
}

void MulSelForm::reject()
{
    m_escaped = true;
    *m_chosen = m_atOpening;
    saveRemembered();
    QDialog::reject();
}

bool MulSelForm::formKey(QObject *watched, QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_F5:
        finish();
        return true;
    case Qt::Key_F3:
        find();
        return true;
    case Qt::Key_F1:
        msgBox(multiSelectHelpText());
        return true;
    case Qt::Key_F6:
        shortList();
        return true;
    default:
        break;
    }
    if (watched != m_grid) return false;
    if (editKey(key)) return true;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // What was typed names no row: nothing is marked, and the status line says so.
        if (typedLanded()) toggleCurrent();
        return true;
    }
    return false;
}

bool MulSelForm::typesAhead(QObject *watched) const
{
    return watched == m_grid;
}

// An order of several columns has no one column to type in.
void MulSelForm::backspace()
{
    if (m_currentOrder.contains(QLatin1Char(','))) return;
    const QString col = searchColumnOf(m_currentOrder);
    if (m_typed.size() <= 1 || !m_records.hasField(col))
        PickListBase::backspace();
    else
        landTyped(m_typed.chopped(1), col, true, true);
}

} // namespace drav
