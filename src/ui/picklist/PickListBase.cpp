#include "ui/picklist/PickListBase.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/model/GridModel.h"
#include "core/model/TypeAheadModel.h"
#include "core/picklist/PickQuery.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/PickListShared.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace drav {

PickListBase::PickListBase(const PickSetup &setup, const Recordset &rs, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_records(rs), m_currentOrder(setup.corder.trimmed())
{
    m_typedLabel = new QLabel(this);
    m_orderLabel = new QLabel(this);
    belongToTypingBox({Qt::Key_F1});
}

void PickListBase::belongToTypingBox(const QList<int> &ownFunctionKeys)
{
    // Made as its box asks for it, before it takes the keyboard: the box with it now is its opener. A list
    // opened on nothing typed (a menu command's, an F3 list) belongs to no box.
    if (!m_setup.valueTyped || m_setup.prevValue.trimmed().isEmpty()) return;
    belongToBox(this, QApplication::focusWidget(), m_setup.prevValue, ownFunctionKeys);
}

void PickListBase::createGrid(const QString &objectName)
{
    m_grid = new Grid(this);
    m_grid->setObjectName(objectName);
    m_grid->setTag(m_setup.tagName);
    // A row the user moves to is the row chosen, whatever was typed before.
    connect(m_grid, &Grid::enterCell, this, [this] {
        if (!m_movingToTyped && !m_typed.isEmpty()) clearTyped();
    });
}

void PickListBase::addFilters(QBoxLayout *row, const QString &hideCaption, const QString &hideName)
{
    m_hide = new QCheckBox(hideCaption, this);
    m_hide->setObjectName(hideName);
    m_hide->setVisible(!m_setup.hideNotInUse.trimmed().isEmpty());
    connect(m_hide, &QCheckBox::clicked, this, [this] {
        if (!m_loading && !m_setup.hideNotInUse.trimmed().isEmpty()) redrawGrid();
    });
    row->addWidget(m_hide);
    m_speciality = new QComboBox(this);
    m_speciality->setObjectName(QStringLiteral("cmbspl"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbtype"));
    if (m_setup.consultants) {
        addConsultantFilters(this, row, m_speciality, m_type, m_setup.conn, [this] {
            if (!m_loading) redrawGrid();
        });
    } else {
        m_speciality->hide();
        m_type->hide();
    }
}

PickFilters PickListBase::filters() const
{
    PickFilters f;
    f.hideNotInUse = m_setup.hideNotInUse;
    f.hideTicked = m_hide && m_hide->isChecked();
    f.consultants = m_setup.consultants;
    if (m_speciality) f.speciality = m_speciality->currentText();
    if (m_type) f.type = m_type->currentText();
    return f;
}

bool PickListBase::openRows(const QString &orderExpression, const QString &direction)
{
    const SqlPart q = buildPickQuery(m_setup.query, m_setup.params, filters(), orderExpression, direction);
    try {
        OpenOptions o;
        o.conn = m_setup.conn;
        m_records = openRecordset(q.sql, q.params, o);
    } catch (const AppError &e) {
        msgBox(e.message());
        return false;
    }
    return true;
}

int PickListBase::landingRow(const QString &field, const QString &typed, bool ascending)
{
    const int col = m_records.fieldIndex(field);
    if (col < 0 || m_records.recordCount() == 0) return -1;
    const int line = TypeAheadModel::find(m_grid->gridModel(), col, typed, ascending);
    if (line < 0 || line >= m_records.recordCount()) return -1;
    m_records.setAbsolutePosition(line + 1);
    return line + m_grid->fixedRows();
}

QString PickListBase::codeColumn() const
{
    return (m_setup.keyColumn.trimmed().isEmpty() ? m_setup.codeField : m_setup.keyColumn).trimmed();
}

int PickListBase::codeRow(const QString &typed)
{
    const int col = codeColumn().isEmpty() ? -1 : m_records.fieldIndex(codeColumn());
    if (col < 0) return -1;
    const QString code = typed.trimmed();
    for (int r = 0; r < m_records.recordCount(); ++r) {
        if (toText(m_records.valueAt(r, col)).trimmed().compare(code, Qt::CaseInsensitive) != 0) continue;
        m_records.setAbsolutePosition(r + 1);
        return r + m_grid->fixedRows();
    }
    return -1;
}

bool PickListBase::currentRowFits(const QString &typed, const QString &field) const
{
    const int record = m_grid->row() - m_grid->fixedRows();
    if (record < 0 || record >= m_records.recordCount()) return false;
    const int col = m_records.fieldIndex(field);
    if (col >= 0 && toText(m_records.valueAt(record, col)).trimmed().startsWith(typed, Qt::CaseInsensitive))
        return true;
    const int code = codeColumn().isEmpty() ? -1 : m_records.fieldIndex(codeColumn());
    return code >= 0 &&
           toText(m_records.valueAt(record, code)).trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) ==
               0;
}

bool PickListBase::landTyped(const QString &typed, const QString &field, bool ascending, bool stayWhereItFits)
{
    m_typed = typed;
    // A whole code typed is that code's row before any name that begins with it (a scanner's code, a short
    // code that begins a name or a longer code).
    int row = m_typed.isEmpty() ? -1 : codeRow(m_typed);
    if (row < 0 && stayWhereItFits && !m_typed.isEmpty() && currentRowFits(m_typed, field)) {
        m_records.setAbsolutePosition(m_grid->row() - m_grid->fixedRows() + 1);
        m_typedMissed = false;
        showTyped();
        return true;
    }
    if (row < 0 && !m_typed.isEmpty()) row = landingRow(field, m_typed, ascending);
    m_typedMissed = !m_typed.isEmpty() && row < 0;
    if (row >= 0) {
        m_movingToTyped = true;
        moveToTyped(row);
        m_movingToTyped = false;
    }
    showTyped();
    return row >= 0;
}

void PickListBase::clearTyped()
{
    m_typed.clear();
    m_typedMissed = false;
    showTyped();
}

void PickListBase::showTyped()
{
    m_typedLabel->setText(m_typedMissed ? m_typed + QStringLiteral("  Value not found") : m_typed);
}

void PickListBase::showOrder()
{
    m_orderLabel->setText(QStringLiteral("Current Order  ") + m_currentOrder);
}

bool PickListBase::firstClose()
{
    if (m_closed) return false;
    m_closed = true;
    return true;
}

void PickListBase::backspace()
{
    m_typed.chop(1);
    if (m_typed.isEmpty()) m_typedMissed = false;
    showTyped();
}

bool PickListBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (formKey(watched, key)) return true;
    if (!typesAhead(watched)) return QDialog::eventFilter(watched, event);
    if (key->key() == Qt::Key_Backspace) {
        backspace();
        return true;
    }
    const QString t = key->text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() <= 126 &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        typeAhead(t[0]);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace drav
