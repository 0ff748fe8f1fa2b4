#include "masters/forms/MasterReportDesigner.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

MasterReportDesigner::MasterReportDesigner(const MasterDef &def, const QString &selquery, Connection &conn,
                                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_def(def), m_selquery(selquery), m_conn(conn)
{
    setObjectName(QStringLiteral("frmdbformPrint"));
    setWindowTitle(QStringLiteral("VUN Master Report Designer"));
    auto *box = new QVBoxLayout(this);
    if (!def.formcaption.trimmed().isEmpty())
        box->addWidget(new QLabel(QStringLiteral(" Report Generation On ") + def.formcaption, this));
    box->addWidget(new QLabel(QStringLiteral("Please Select the Fields to Print"), this));
    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("fgmain"));
    for (const FieldDef &f : def.fldcoll) {
        auto *item = new QListWidgetItem(f.caption.trimmed().isEmpty() ? f.fieldName : f.caption, m_fields);
        item->setData(Qt::UserRole, f.fieldName);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    box->addWidget(m_fields);
    auto *form = new QFormLayout;
    m_group = fieldCombo(true);
    m_order = fieldCombo(true);
    m_range = fieldCombo(true);
    m_from = new QLineEdit(this);
    m_to = new QLineEdit(this);
    form->addRow(QStringLiteral("Grouping On"), m_group);
    form->addRow(QStringLiteral("Ordering On"), m_order);
    form->addRow(QStringLiteral("Select Range"), m_range);
    form->addRow(QStringLiteral("From"), m_from);
    form->addRow(QStringLiteral("To"), m_to);
    const int pre = m_order->findText(def.deforder, Qt::MatchExactly);
    if (pre >= 0) m_order->setCurrentIndex(pre);
    box->addLayout(form);
    auto *cond = new QHBoxLayout;
    m_condField = fieldCombo(false);
    m_condOp = new QComboBox(this);
    m_condOp->addItems(filterOperators());
    m_condValue = new QLineEdit(this);
    auto *add = new QPushButton(QStringLiteral("Additional Filter"), this);
    cond->addWidget(m_condField);
    cond->addWidget(m_condOp);
    cond->addWidget(m_condValue);
    cond->addWidget(add);
    box->addLayout(cond);
    m_conditions = new QListWidget(this);
    box->addWidget(m_conditions);
    connect(add, &QPushButton::clicked, this, [this] {
        addCondition(m_condField->currentData().toString(), m_condOp->currentText(), m_condValue->text());
    });
    auto *print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    box->addWidget(print);
    connect(print, &QPushButton::clicked, this, [this] {
        try {
            runReport();
        } catch (const AppError &e) {
            msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        }
    });
    m_preview = new Grid(this);
    box->addWidget(m_preview);
}

QComboBox *MasterReportDesigner::fieldCombo(bool withBlank)
{
    auto *c = new QComboBox(this);
    if (withBlank) c->addItem(QString(), QString());
    for (const FieldDef &f : m_def.fldcoll)
        c->addItem(f.caption.trimmed().isEmpty() ? f.fieldName : f.caption, f.fieldName);
    return c;
}

void MasterReportDesigner::addCondition(const QString &field, const QString &op, const QString &value)
{
    m_filters.append({field, op, value});
    m_conditions->addItem(field + QLatin1Char(' ') + op + QLatin1Char(' ') + value);
}

MasterReportRequest MasterReportDesigner::request() const
{
    MasterReportRequest r;
    for (int i = 0; i < m_fields->count(); ++i)
        if (m_fields->item(i)->checkState() == Qt::Checked)
            r.printFields << m_fields->item(i)->data(Qt::UserRole).toString();
    r.groupField = m_group->currentData().toString();
    r.orderField = m_order->currentData().toString();
    r.rangeField = m_range->currentData().toString();
    r.rangeFrom = m_from->text();
    r.rangeTo = m_to->text();
    r.filters = m_filters;
    return r;
}

Recordset MasterReportDesigner::runReport()
{
    Recordset rs = openMasterReport(m_def, m_selquery, request(), m_conn);
    m_preview->bind(rs);
    return rs;
}

} // namespace drav
