#include "ui/controls/ColumnBox.h"

#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"

#include <QComboBox>
#include <QLineEdit>

namespace drav {

namespace {

int fitTo(QWidget *box, const ColumnDef *c)
{
    if (!c || c->kind != ColumnKind::Text || c->size <= 0) return 0;
    QLineEdit *edit = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box)) edit = combo->lineEdit();
    if (!edit) return 0;
    edit->setMaxLength(c->size);
    return c->size;
}

} // namespace

int fitToColumn(QWidget *box, const QString &table, const QString &column)
{
    registerSchema();
    return fitTo(box, SchemaRegistry::instance().column(table, column));
}

int fitToColumn(QWidget *box, const TableDef &table, const QString &column)
{
    return fitTo(box, table.column(column));
}

} // namespace drav
