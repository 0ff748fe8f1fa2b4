#include "ui/picklist/PickListBase.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/model/GridModel.h"
#include "core/model/TypeAheadModel.h"
#include "core/picklist/PickQuery.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/PickListShared.h"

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
}

void PickListBase::createGrid(const QString &objectName)
{
    m_grid = new Grid(this);
    m_grid->setObjectName(objectName);
    m_grid->setTag(m_setup.tagName);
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

void PickListBase::showTyped()
{
    m_typedLabel->setText(m_typed);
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
