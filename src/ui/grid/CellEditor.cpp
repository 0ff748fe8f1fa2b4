// Keying a grid line cell by cell.
#include "ui/grid/CellEditor.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/PromptCounts.h"
#include "ui/TypeOver.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridCells.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace drav {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// Empties the editor and types the key into it, through the editor's own key rules.
void typeInto(QLineEdit *editor, QChar key)
{
    editor->clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(editor, &press);
}

bool isKey(const CellColumn &c, const char *key)
{
    return c.key.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
}

} // namespace

CellEditor::CellEditor(Grid &grid, QList<CellColumn> columns, QObject *parent)
    : QObject(parent), m_grid(grid), m_columns(std::move(columns))
{
    QWidget *host = grid.viewport();
    m_text = new QLineEdit(host);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_number = new NumberBox(host);
    m_number->setObjectName(QStringLiteral("zqTextBox1"));
    m_number->setNumeric(true);
    m_number->setAllowNegative(true);
    m_date = new DateBox(host);
    m_date->setObjectName(QStringLiteral("zqDate2"));
    m_month = new MonthBox(host);
    m_month->setObjectName(QStringLiteral("zqmonth1"));
    for (QWidget *w : {static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_number),
                       static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_month)})
        w->hide();

    m_text->installEventFilter(this);
    grid.setCommitHandler([this](int row, int col, QWidget *editor) { return commit(row, col, editor); });
    connect(&grid, &Grid::cellEdited, this, &CellEditor::afterCommit);
    connect(&grid, &Grid::keyPress, this, [this](int key) {
        if (key == 27) return;
        if (!open(key) || key != 13 || !m_enterMovesOn) return;
        // Enter on a cell takes what it holds, as Enter in its editor would, and moves on.
        if (QWidget *editor = m_grid.activeEditor(); editor && FieldCheck::run(editor)) m_grid.commitEdit();
    });
    connect(&grid, &Grid::dblClick, this, [this] { open(32); });
    connect(&grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers mods, bool &handled) {
        if (key == Qt::Key_F6 && mods == Qt::NoModifier) {
            handled = true;
            removeLine();
        }
    });
}

int CellEditor::columnOf(const QString &key) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString CellEditor::cell(int row, const QString &key) const
{
    const int c = columnOf(key);
    return c < 0 ? QString() : m_grid.textMatrix(row, c);
}

QWidget *CellEditor::openEditor() const
{
    return m_grid.activeEditor();
}

bool CellEditor::open(int keyAscii)
{
    const int row = m_grid.row(), col = m_grid.col();
    if (m_locked || row < 1 || col < 0 || col >= m_columns.size()) return false;
    const CellColumn &c = m_columns[col];
    if (!c.enabled || c.hidden || isKey(c, "unit")) return false;
    // No cell of a line is edited before its item.
    if (m_itemColumn >= 0 && col != m_itemColumn && m_grid.textMatrix(row, m_itemColumn).trimmed().isEmpty())
        return false;
    if (m_openCheck && !m_openCheck(row, col)) return false;

    const QString cellText = m_grid.textMatrix(row, col);
    const bool typed = keyAscii > 32;
    QWidget *editor = nullptr;
    if (c.type == u'N') {
        const bool three =
            std::any_of(m_threeDecimalKeys.cbegin(), m_threeDecimalKeys.cend(),
                        [&](const QString &k) { return c.key.compare(k, Qt::CaseInsensitive) == 0; });
        m_number->setDecimalPlaces(three ? 3 : 2);
        const QChar ch(keyAscii);
        // A key that starts a number replaces the value; a letter, which no number takes, leaves it.
        const bool starts = typed && (ch.isDigit() || ch == u'.' || ch == u'-');
        m_grid.startEdit(m_number, 13);
        if (starts) {
            typeInto(m_number, ch);
        } else {
            m_number->setText(cellText.trimmed());
            m_number->selectAll(); // what is typed replaces the value
        }
        editor = m_number;
    } else if (c.type == u'D') {
        DateBoxBase *box =
            m_monthYear ? static_cast<DateBoxBase *>(m_month) : static_cast<DateBoxBase *>(m_date);
        m_grid.startEdit(box, 13);
        if (typed) {
            // The typed key starts the date afresh.
            typeInto(box, QChar(keyAscii));
        } else {
            if (const auto d = box->parse(cellText.trimmed()))
                box->setValue(*d);
            else // an empty expiry starts on the first of this month
                box->setValue(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
            box->selectAll();
        }
        editor = box;
    } else {
        m_grid.startEdit(m_text, 13);
        if (typed) {
            m_text->setText(QString(QChar(keyAscii)));
            TypeOver::keepTyped(m_text);
        } else {
            m_text->setText(cellText);
            // All of it selected, its start in view: what is typed replaces it.
            m_text->setSelection(int(cellText.size()), -int(cellText.size()));
        }
        editor = m_text;
    }
    if (m_grid.activeEditor() != editor) return false;
    if (m_when) {
        QString text = GridCellDelegate::editorText(editor);
        m_when(row, col, text);
    }
    return true;
}

bool CellEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+F8 and Alt+F8 are other keys, left to the form.
    if (watched == m_text && event->type() == QEvent::KeyPress && m_f8 &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8 &&
        !(static_cast<QKeyEvent *>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        m_grid.activeEditor() == m_text) {
        QString text = m_text->text();
        m_f8(m_grid.row(), m_grid.col(), text);
        m_text->setText(text);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool CellEditor::commit(int row, int col, QWidget *editor)
{
    QString text = GridCellDelegate::editorText(editor);
    if (m_valid) {
        const QString before = text;
        const int asked = messagesShown() + modalsShown();
        const bool ok = m_valid(row, col, text);
        if (!ok) {
            // The editor stays open with what the check left in it; the cell keeps its text.
            if (text != before) {
                if (auto *l = qobject_cast<QLineEdit *>(editor)) l->setText(text);
            }
            editor->setFocus(Qt::OtherFocusReason);
            // Refused in words, the correction replaces what was refused, whether or not the question took
            // Qt's focus meanwhile; a silent refusal leaves the text to go on with.
            if (messagesShown() + modalsShown() != asked)
                if (QLineEdit *line = TypeOver::typedLine(editor)) line->selectAll();
            return false;
        }
    }
    m_grid.setTextMatrix(row, col, text);
    return true;
}

bool CellEditor::takesCursor(int row, int col) const
{
    const CellColumn &c = m_columns[col];
    if (!c.enabled || c.hidden || !c.stops) return false;
    if (m_passedOver && m_passedOver(row, col)) return false;
    // A rate already found is passed over; a zero rate waits for entry.
    if (m_saleTidying && isKey(c, "rate") && toNumber(m_grid.textMatrix(row, col)) != 0) return false;
    const bool passedWhenFilled =
        std::any_of(m_passedWhenFilled.cbegin(), m_passedWhenFilled.cend(),
                    [&c](const QString &k) { return c.key.compare(k, Qt::CaseInsensitive) == 0; });
    if (passedWhenFilled) {
        const QString text = m_grid.textMatrix(row, col).trimmed();
        if (c.type == u'N' ? toNumber(text) != 0 : !text.isEmpty()) return false;
    }
    return true;
}

void CellEditor::afterCommit(int row, int col)
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].type == u'N' && m_grid.textMatrix(row, c).trimmed().isEmpty())
            m_grid.setTextMatrix(row, c, QStringLiteral("0"));
    if (const int rate = columnOf(QStringLiteral("rate")); m_saleTidying && rate >= 0)
        m_grid.setTextMatrix(row, rate,
                             QString::number(roundTo(toNumber(m_grid.textMatrix(row, rate)), 2), 'f', 2));
    if (col == 0)
        for (int c = 0; c < m_columns.size(); ++c)
            m_grid.setCellBackColor(row, c, kWhite);
    if (const int exp = columnOf(QStringLiteral("expdt")); m_saleTidying && exp >= 0) {
        // Counted from the database server's date, as every PC of the shop sees the same warning.
        const QString t = m_grid.textMatrix(row, exp);
        if (!t.trimmed().isEmpty() && expiryWarns(t, serverDateOrLocal()))
            m_grid.setCellBackColor(row, exp, kYellow);
    }
    emit rowRefreshed(row);
    for (int c = col + 1; c < m_columns.size(); ++c) {
        if (takesCursor(row, c)) {
            m_grid.setCurrent(row, c);
            m_grid.setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    emit rowDone(row);
}

void CellEditor::removeLine()
{
    if (!m_lineRemover) return removeCurrentLine();
    if (!m_locked && m_grid.row() >= 1) m_lineRemover(m_grid.row());
}

void CellEditor::removeCurrentLine()
{
    const int row = m_grid.row();
    if (m_locked || row < 1) return;
    if (msgBox(QStringLiteral("Are you sure you want to delete the entry ") +
                   cell(row, QStringLiteral("desc")),
               MsgButtons::YesNo, Answer::No) != Answer::Yes)
        return;
    for (int c = 0; c < m_columns.size(); ++c) {
        m_grid.setTextMatrix(row, c, m_columns[c].type == u'N' ? QStringLiteral("0") : QString());
        m_grid.setCellBackColor(row, c, kRed);
    }
    emit lineRemoved(row);
    if (row < m_grid.rows() - 1) m_grid.setCurrent(row + 1, 0);
    m_grid.setFocus(Qt::OtherFocusReason);
}

} // namespace drav
