#pragma once

#include "core/db/Recordset.h"
#include "masters/master/ReportFilter.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace drav {

class Grid;

// The master report designer: the fields to print, group, order, a range and conditions chosen from lists;
// Print shows the rows.
class MasterReportDesigner : public QWidget {
    Q_OBJECT
public:
    MasterReportDesigner(const MasterDef &def, const QString &selquery, Connection &conn,
                         QWidget *parent = nullptr);

    QListWidget *fieldList() const { return m_fields; }
    QComboBox *orderBox() const { return m_order; }
    QComboBox *groupBox() const { return m_group; }
    QComboBox *rangeBox() const { return m_range; }
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    Grid *preview() const { return m_preview; }
    // Adds one condition: field, operator, value.
    void addCondition(const QString &field, const QString &op, const QString &value);
    MasterReportRequest request() const;
    // Builds and runs the report; its rows, also shown in the preview.
    Recordset runReport();

private:
    QComboBox *fieldCombo(bool withBlank);

    MasterDef m_def;
    QString m_selquery;
    Connection &m_conn;
    QListWidget *m_fields = nullptr;
    QStringList m_chosen; // the ticked fields, in the order ticked
    QComboBox *m_order = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_range = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QComboBox *m_condField = nullptr;
    QComboBox *m_condOp = nullptr;
    QLineEdit *m_condValue = nullptr;
    QListWidget *m_conditions = nullptr;
    QList<FilterRow> m_filters;
    Grid *m_preview = nullptr;
};

} // namespace drav
