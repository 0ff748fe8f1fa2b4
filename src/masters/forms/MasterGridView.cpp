/*
 * Shows the rows of a master in one modal grid and writes the edited ones together when OK is
 * pressed. load() binds the rows and adds a hidden mark column; editGridCell() opens an editor
 * suited to the column, and commitCell() shows the result, marks the row and keeps the typed value
 * in m_changes. save() collects marks, codes and values through changedRows() and hands them on
 * together with the "OK" hook. Values are kept by grid row number, so rows must not be reordered
 * between an edit and its save. Fields and columns are matched by the heading text in row 0.
 */
#include "masters/forms/MasterGridView.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RecordsetSearch.h"
#include "masters/forms/HookPrompt.h"
#include "masters/master/MasterGridRows.h"
#include "ui/Guarded.h"
#include "ui/TypeOver.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

MasterGridView::MasterGridView(const MasterDef &def, Connection &conn, QWidget *parent,
                               const QString &currorder)
    : QWidget(parent, Qt::Window), m_def(def), m_conn(conn),
      m_currorder(currorder.trimmed().isEmpty() ? def.deforder.trimmed() : currorder.trimmed())
{
    setObjectName(QStringLiteral("frmMultiupdate"));
    setWindowTitle(QStringLiteral("Update"));
    setWindowModality(Qt::ApplicationModal);
    auto *box = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    box->addWidget(m_grid);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("cmdok"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdcancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    // Must come before load(), which fills the m_searchField made here.
    buildSearch(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (save()) close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &Grid::keyPress, this, &MasterGridView::editGridCell);
    // A double click is passed on as 13, the Enter key, so it opens the editor on the value
    // already in the cell or runs a read-only field's double-click hook.
    connect(m_grid, &Grid::dblClick, this, [this] { editGridCell(13); });
    m_grid->setCommitHandler([this](int r, int c, QWidget *e) { return commitCell(r, c, e); });
    load();
}

void MasterGridView::load()
{
    m_rs = masterGridRows(m_def, m_conn, m_currorder);
    m_grid->bind(m_rs);
    // The mark column is added just past the bound ones: with 5 bound columns (0 to 4) m_markCol
    // becomes 5 and the grid gets 6. Loops over fields stop before m_markCol, and the width of 0
    // keeps it out of sight.
    m_markCol = m_grid->cols();
    m_grid->setCols(m_markCol + 1);
    m_grid->setColWidth(m_markCol, 0);
    m_grid->setColWidth(0, 2000);
    if (m_markCol > 1) m_grid->setColWidth(1, 2500);
    // The keys are row numbers of the previous binding and mean nothing once new rows are bound.
    m_changes.clear();
    m_searchField->clear();
    for (int i = 0; i < m_rs.fieldCount(); ++i)
        m_searchField->addItem(m_rs.field(i).name);
}

void MasterGridView::buildSearch(QBoxLayout *box)
{
    m_searchField = new QComboBox(this);
    m_searchField->setObjectName(QStringLiteral("List1"));
    m_searchText = new QLineEdit(this);
    m_searchText->setObjectName(QStringLiteral("Text3"));
    m_seek = new QPushButton(QStringLiteral("&Find"), this);
    m_seek->setObjectName(QStringLiteral("seek"));
    m_next = new QPushButton(QStringLiteral("Ne&xt"), this);
    m_next->setObjectName(QStringLiteral("cmdnext"));
    auto *orderBy = new QLabel(QStringLiteral("Order By(") + m_currorder + QLatin1Char(')'), this);
    auto *searchFor = new QLabel(QStringLiteral("Search for(") + m_currorder + QLatin1Char(')'), this);
    m_orderText = new QLineEdit(this);
    m_orderText->setObjectName(QStringLiteral("Text2"));
    m_orderFind = new QPushButton(QStringLiteral("Find"), this);
    m_orderFind->setObjectName(QStringLiteral("Command1"));
    box->addSpacing(20);
    for (QWidget *w : QList<QWidget *>{m_searchField, m_searchText, m_seek, m_next, orderBy, searchFor,
                                       m_orderText, m_orderFind})
        box->addWidget(w);
    connect(m_seek, &QPushButton::clicked, this, [this] { findInColumn(true); });
    connect(m_next, &QPushButton::clicked, this, [this] { findInColumn(false); });
    connect(m_orderFind, &QPushButton::clicked, this, &MasterGridView::findInOrder);
}

// Row 0 holds the headings, so any row below 1 counts as not found. The focus goes to the grid in
// either case.
void MasterGridView::foundRow(int row)
{
    m_grid->setFocus();
    if (row < 1) {
        msgBox(QStringLiteral("Sorry not found"));
        return;
    }
    m_grid->setRow(row);
    m_grid->scrollTo(m_grid->currentIndex());
}

bool MasterGridView::findInColumn(bool fromFirst)
{
    const QString want = m_searchText->text();
    const QString wanted = want.trimmed().toUpper();
    int col = -1;
    for (int c = 0; c < m_markCol && col < 0; ++c)
        if (m_grid->textMatrix(0, c).trimmed().toUpper() == m_searchField->currentText().trimmed().toUpper())
            col = c;
    int found = -1;
    // Next starts one below the current row, but never on the heading row. The loop ends at the
    // first match and does not wrap round to the top.
    if (col >= 0)
        for (int r = fromFirst ? 1 : std::max(1, m_grid->row() + 1); r < m_grid->rows() && found < 0; ++r)
            if (m_grid->textMatrix(r, col).left(int(want.size())).trimmed().toUpper() == wanted) found = r;
    foundRow(found);
    return found > 0;
}

bool MasterGridView::findInOrder()
{
    // Drops a table prefix: "m.code" gives "code". Without a point indexOf() returns -1, so mid(0)
    // keeps the whole order.
    const QString column = m_currorder.mid(m_currorder.indexOf(QLatin1Char('.')) + 1).trimmed();
    QString typed = m_orderText->text().trimmed();
    // Goes into the search as the number of data rows and is read afterwards as the grid row to
    // show. With no rows, or an order that is not a field of the recordset, the search is not
    // tried and the not found message appears.
    int count = m_grid->rows() - 1;
    const bool found = !column.isEmpty() && m_rs.hasField(column) && count > 0 &&
                       findInRs2(column, typed, count, m_rs, QStringLiteral("ASC"));
    foundRow(found ? count : -1);
    return found;
}

// Null for the mark column and for a heading without a field definition; callers must test for it.
// The pointer leads into m_def's own list and is not the caller's to delete.
const FieldDef *MasterGridView::fieldAt(int col) const
{
    if (col < 0 || col >= m_markCol) return nullptr;
    const QString name = m_grid->textMatrix(0, col).trimmed();
    for (const FieldDef &f : m_def.fldcoll)
        if (f.fieldName.trimmed().compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

int MasterGridView::columnOf(const QString &field) const
{
    for (int c = 0; c < m_markCol; ++c)
        if (m_grid->textMatrix(0, c).trimmed().compare(field.trimmed(), Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void MasterGridView::editGridCell(int keyAscii)
{
    const FieldDef *f = fieldAt(m_grid->col());
    // Key fields are not edited here: save() identifies a row by its code, and the heading row has
    // no data.
    if (!f || f->key || m_grid->row() < 1) return;
    if (!f->isEditable) {
        if (keyAscii == 13 && !f->doubleClickHook.trimmed().isEmpty()) {
            QString value = m_grid->text();
            runFieldHook(*this, f->doubleClickHook, f->fieldName, value, true);
        }
        return;
    }
    const ColumnKind kind = columnKind(m_def.tabname, f->fieldName);
    QWidget *editor = nullptr;
    if (isNumType(kind)) {
        auto *n = new NumberBox(m_grid);
        n->setNumeric(true);
        // Amounts take three decimals, other numbers are whole.
        n->setDecimalPlaces(isAmtType(kind) ? 3 : 0);
        fitToColumn(n, m_def.tabname, f->fieldName, f->caption);
        editor = n;
    } else if (isDateType(kind)) {
        editor = new DateBox(m_grid);
    } else {
        auto *t = new QLineEdit(m_grid);
        fitToColumn(t, m_def.tabname, f->fieldName, f->caption);
        const QString check = f->validateHook;
        const QString column = f->fieldName;
        // The hook's name and the column are captured as copies, as the check runs long after this
        // method has returned. The hook may rewrite the text, which goes back into the box whether
        // or not it passes.
        FieldCheck::install(t, [this, t, check, column] {
            QString value = t->text();
            const bool ok = runFieldHook(*this, check, column, value);
            t->setText(value);
            return ok;
        });
        editor = t;
    }
    m_grid->startEdit(editor, keyAscii);
    // Typing over a cell replaces its value, starting with the key typed (a space too).
    if (auto *t = qobject_cast<QLineEdit *>(editor);
        t && keyAscii >= 32 && m_grid->activeEditor() == editor) {
        t->setText(QString(QChar(keyAscii)));
        TypeOver::keepTyped(t); // the key typed begins the value
    }
}

// An open editor counts as a change even if nothing has been typed in it yet.
bool MasterGridView::hasTypedChanges() const
{
    return m_grid->activeEditor() || !changedRows().isEmpty();
}

bool MasterGridView::saveTypedChanges()
{
    return save();
}

bool MasterGridView::commitCell(int row, int col, QWidget *editor)
{
    const FieldDef *f = fieldAt(col);
    if (!f) return true;
    QVariant typed;
    QString shown;
    // Special editors are tried before QLineEdit, since one that is itself a line edit would
    // otherwise be taken as plain text.
    if (auto *n = qobject_cast<NumberBox *>(editor)) {
        typed = n->value();
        shown = QString::number(n->value());
    } else if (auto *d = qobject_cast<DateBox *>(editor)) {
        // An invalid date is kept as a null value, while the cell shows whatever text the box
        // holds.
        typed = d->value().isValid() ? QVariant(d->value()) : QVariant();
        shown = d->text();
    } else if (auto *t = qobject_cast<QLineEdit *>(editor)) {
        typed = t->text();
        shown = t->text();
    }
    m_grid->setTextMatrix(row, col, shown);
    m_grid->setTextMatrix(row, m_markCol, QStringLiteral("Y"));
    // A second edit of the same cell replaces the first: 5 and then 7 leaves only 7 to be saved.
    m_changes[row].insert(f->fieldName.trimmed(), typed);
    return true;
}

QList<QPair<QString, QVariantMap>> MasterGridView::changedRows() const
{
    QList<QPair<QString, QVariantMap>> out;
    for (int r = 1; r < m_grid->rows(); ++r) {
        // Column 0 must hold the row's code; a marked row without one is passed over.
        const QString code = m_grid->textMatrix(r, 0).trimmed();
        if (m_grid->textMatrix(r, m_markCol) == QLatin1String("Y") && !code.isEmpty())
            out.append({code, m_changes.value(r)});
    }
    return out;
}

bool MasterGridView::save()
{
    // Commits the cell still being edited, so that changedRows() includes it; if that is refused,
    // nothing is written.
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return false;
    HookAnswer answer = HookAnswer::GoOn;
    if (!guarded([&] {
            answer = saveMasterGridRows(m_conn, m_def.tabname, changedRows(),
                                        [this] { return runMasterHook(*this, QStringLiteral("OK")); });
        }))
        return false;
    if (answer == HookAnswer::Failed) {
        msgBox(QStringLiteral("Sorry there is some error, Changes are not saved, Pls try later"));
        return false;
    }
    // The hook told why it refused; the window stays with the edits.
    return answer != HookAnswer::Reject;
}

QStringList MasterGridView::fieldColumns() const
{
    QStringList out;
    for (const FieldDef &f : m_def.fldcoll)
        out << f.fieldName;
    return out;
}

// A null value means the grid has no such column. Otherwise the result is the cell's text, so
// numbers and dates come back as strings too.
QVariant MasterGridView::fieldValue(const QString &column) const
{
    const int c = columnOf(column);
    return c < 0 ? QVariant() : QVariant(m_grid->textMatrix(m_grid->row(), c));
}

void MasterGridView::setFieldValue(const QString &column, const QVariant &value)
{
    const int c = columnOf(column);
    if (c >= 0 && m_grid->row() >= 1) m_grid->setTextMatrix(m_grid->row(), c, toText(value));
}

void MasterGridView::closeEvent(QCloseEvent *event)
{
    // Sent whichever way the window closes, by OK after a successful save or by Cancel; unsaved
    // edits are not asked about here.
    emit closed();
    QWidget::closeEvent(event);
}

QString MasterGridView::currentCode() const
{
    // Empty while the heading row is current, so callers can tell that no record is chosen.
    return m_grid->row() >= 1 ? m_grid->textMatrix(m_grid->row(), 0).trimmed() : QString();
}

} // namespace drav
