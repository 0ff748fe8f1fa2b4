// The grid's keys and its editor laid over the current cell.
#include "ui/grid/Grid.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>

namespace drav {

namespace {

const char *kEditing = "drav_cellEditor";
const char *kWatched = "drav_gridWatched";

QString editorText(QWidget *editor)
{
    if (auto *m = qobject_cast<MonthBox *>(editor))
        return m->value().isValid() ? m->value().toString(QStringLiteral("MMM/yyyy")) : QString();
    if (auto *d = qobject_cast<DateBoxBase *>(editor))
        return d->value().isValid() ? d->value().toString(QStringLiteral("dd/MMM/yyyy")) : QString();
    if (auto *p = qobject_cast<QDateTimeEdit *>(editor))
        return p->dateTime().toString(QStringLiteral("dd/MMM/yyyy"));
    if (auto *c = qobject_cast<QComboBox *>(editor)) return c->currentText();
    if (auto *l = qobject_cast<QLineEdit *>(editor)) return l->text();
    return {};
}

// The server's clock, or this machine's when no database is open.
QDateTime today()
{
    try {
        return getServerDate();
    } catch (const AppError &) {
        return QDateTime::currentDateTime();
    }
}

// The date a cell shows, or today when it is blank or no date.
QDateTime cellDate(DateBoxBase *box, const QString &cellText)
{
    if (const auto d = box->parse(cellText.trimmed())) return QDateTime(*d, QTime(0, 0));
    return today();
}

void fillEditor(QWidget *editor, const QString &cellText, int key, int col)
{
    const bool printable = key > 32;
    const QChar typed = printable ? QChar(key) : QChar();
    if (auto *z = qobject_cast<NumberBox *>(editor); z && z->isNumeric()) {
        z->setText(printable ? QString(typed) : cellText.trimmed());
        if (printable)
            z->setCursorPosition(int(z->text().size()));
        else
            z->selectAll();
        z->setTag(QString::number(col));
    } else if (auto *d = qobject_cast<DateBoxBase *>(editor)) {
        d->setValue(cellDate(d, cellText));
        d->setTag(QString::number(col));
    } else if (auto *l = qobject_cast<QLineEdit *>(editor)) {
        l->setText(cellText.trimmed() + (printable ? QString(typed) : QString()));
        l->setCursorPosition(int(l->text().size()));
        if (auto *t = qobject_cast<NumberBox *>(editor))
            t->setTag(QString::number(col));
        else
            l->setProperty("tag", QString::number(col));
    } else if (auto *p = qobject_cast<QDateTimeEdit *>(editor)) {
        const QDateTime dt = parseDateTime(cellText.trimmed());
        p->setDateTime(dt.isValid() ? dt : today());
        p->setProperty("tag", QString::number(col));
    } else if (auto *c = qobject_cast<QComboBox *>(editor)) {
        if (c->isEditable())
            c->setCurrentText(cellText);
        else
            c->setCurrentIndex(c->findText(cellText));
        c->setProperty("tag", QString::number(col));
    } else {
        editor->setProperty("tag", QString::number(col));
    }
}

} // namespace

void Grid::startEdit(QWidget *editor, int keyAscii)
{
    if (!editor || currentRow() < 0 || currentColumn() < 0) return;
    if (m_editor && m_editor != editor && !commitEdit()) return;
    const int r = row(), c = col();
    fillEditor(editor, textMatrix(r, c), keyAscii, c);

    if (editor->parentWidget() != viewport()) editor->setParent(viewport());
    if (!editor->property(kWatched).toBool()) {
        editor->setProperty(kWatched, true);
        editor->installEventFilter(this);
        connect(FieldCheck::of(editor), &FieldCheck::left, this, [this, editor] {
            if (m_editor == editor) commitEdit();
        });
    }
    QRect rect = visualRect(model()->index(currentRow(), currentColumn()));
    rect.setHeight(qMax(rect.height(), editor->minimumSizeHint().height()));
    editor->setGeometry(rect);
    editor->setProperty(kEditing, true);
    m_editor = editor;
    m_editRow = r;
    m_editCol = c;
    editor->show();
    editor->raise();
    if (editor->isEnabled()) editor->setFocus(Qt::OtherFocusReason);
}

bool Grid::commitEdit()
{
    if (!m_editor) return true;
    QWidget *editor = m_editor;
    const int r = m_editRow, c = m_editCol;
    if (m_commit) {
        if (!m_commit(r, c, editor)) return false;
    } else {
        setTextMatrix(r, c, editorText(editor));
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
    return QTableWidget::eventFilter(watched, event);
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
        ascii = 27;
        break;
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
    QTableWidget::keyPressEvent(event);
}

void Grid::focusInEvent(QFocusEvent *event)
{
    if (m_editor) commitEdit();
    QTableWidget::focusInEvent(event);
    emit gotFocus();
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit dblClick();
}

} // namespace drav
