// The grid's keys and its editor laid over the current cell.
#include "ui/grid/Grid.h"

#include "ui/TypeOver.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/GridCells.h"

#include <QApplication>
#include <QKeyEvent>

namespace drav {

namespace {

const char *kEditing = "drav_cellEditor";
const char *kWatched = "drav_gridWatched";

} // namespace

void Grid::startEdit(QWidget *editor, int keyAscii)
{
    const QModelIndex cell = currentIndex();
    if (!editor || !cell.isValid()) return;
    if (m_editor && m_editor != editor && !commitEdit()) return;
    const int r = row(), c = col();
    m_delegate->setStartKey(keyAscii);
    m_delegate->setEditorData(editor, cell);

    if (editor->parentWidget() != viewport()) editor->setParent(viewport());
    if (!editor->property(kWatched).toBool()) {
        editor->setProperty(kWatched, true);
        editor->installEventFilter(this);
        // Left for a control that checks nothing (a window's Cancel), the cell is not taken: its check, which
        // may open a list, does not run.
        connect(FieldCheck::of(editor), &FieldCheck::left, this, [this, editor] {
            if (m_editor != editor) return;
            QWidget *next = QApplication::focusWidget();
            if (next && !FieldCheck::causesValidation(next))
                cancelEdit();
            else
                commitEdit();
        });
    }
    QStyleOptionViewItem option;
    option.rect = visualRect(cell);
    m_delegate->updateEditorGeometry(editor, option, cell);
    editor->setProperty(kEditing, true);
    m_editor = editor;
    m_editRow = r;
    m_editCol = c;
    editor->show();
    editor->raise();
    if (editor->isEnabled()) editor->setFocus(Qt::OtherFocusReason);
    // A cell opened by a key other than Enter or Space begins with that key (a date box keeps the cell's
    // date, which the next key replaces): typing goes on after it.
    if (keyAscii > 32 && !qobject_cast<DateBoxBase *>(editor)) TypeOver::keepTyped(editor);
}

bool Grid::commitEdit()
{
    if (!m_editor) return true;
    QWidget *editor = m_editor;
    const int r = m_editRow, c = m_editCol;
    if (m_commit) {
        if (!m_commit(r, c, editor)) return false;
    } else if (const int line = lineOf(r); line >= 0) {
        m_delegate->setModelData(editor, model(), model()->index(line, c));
        if (m_merge && m_mergeCol.value(c)) scheduleMerge();
    }
    finishEdit();
    emit cellEdited(r, c);
    return true;
}

void Grid::cancelEdit()
{
    finishEdit();
}

void Grid::finishEdit()
{
    QWidget *editor = m_editor;
    m_editor = nullptr;
    if (!editor) return;
    editor->setProperty(kEditing, false);
    // Closing the editor is no leaving of a field: nothing is checked on the way back to the grid.
    FieldCheck::setSuspended(editor, true);
    if (editor->hasFocus()) setFocus(Qt::OtherFocusReason);
    editor->hide();
    FieldCheck::setSuspended(editor, false);
}

bool Grid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape) {
            cancelEdit();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (FieldCheck::run(m_editor)) commitEdit();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    emit keyDown(event->key(), event->modifiers(), handled);
    if (handled) return;
    int ascii = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ascii = 13;
        break;
    case Qt::Key_Escape:
        // With no cell editor open Esc is the window's, as in any other box: it asks and closes.
        if (!m_editor) return event->ignore();
        cancelEdit();
        return;
    case Qt::Key_Backspace:
        ascii = 8;
        break;
    default:
        if (event->text().size() == 1 && event->text()[0].isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            ascii = event->text()[0].unicode();
    }
    if (ascii) {
        emit keyPress(ascii); // the grid itself never types into a cell
        return;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return event->ignore();
    QTableView::keyPressEvent(event);
}

void Grid::focusInEvent(QFocusEvent *event)
{
    if (m_editor) commitEdit();
    QTableView::focusInEvent(event);
    emit gotFocus();
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

} // namespace drav
