#include "ui/controls/ColumnBox.h"

#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"

#include <QComboBox>
#include <QLineEdit>

namespace drav {

int fitToColumn(QWidget *box, const QString &table, const QString &column)
{
    registerSchema();
    const ColumnDef *c = SchemaRegistry::instance().column(table, column);
    if (!c || c->kind != ColumnKind::Text || c->size <= 0) return 0;
    QLineEdit *edit = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box)) edit = combo->lineEdit();
    if (!edit) return 0;
    edit->setMaxLength(c->size);
    return c->size;
}

} // namespace drav
