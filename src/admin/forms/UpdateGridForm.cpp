#include "admin/forms/UpdateGridForm.h"

#include "admin/tools/RunCommand.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/FittedValue.h"
#include "core/db/SchemaTypes.h"
#include "core/model/KeyedTableModel.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace drav {

namespace {

const char *const kGivenText = "drav_givenText";

// A number as a cell shows it and its number box takes it: plain, every digit it holds, no exponent.
QString plainNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return {};
    if (const std::optional<double> d = numberFromText(toText(value))) return numberShown(*d);
    return toText(value);
}

// Shows the beginning of a long value (shownCellText) and a number plain; its editor takes the value whole.
// A number column's editor is the program's number box, bound to its column (its places, its digits), so a
// cell holds what it shows and writes what it holds; a cell opened and left unchanged writes nothing.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const KeyedTableModel &model, QObject *parent) : QStyledItemDelegate(parent), m_model(model)
    {
    }

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return numberShown(value.toDouble());
        return QStyledItemDelegate::displayText(value, locale);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const ColumnDef *col = numberColumn(index);
        if (!col) return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new NumberBox(parent);
        box->setDecimalPlaces(col->kind == ColumnKind::Amount ? col->scale : col->integer ? 0 : -1);
        box->setAllowNegative(true);
        box->setFrame(false);
        fitToColumn(box, m_model.table(), col->name,
                    m_model.headerData(index.column(), Qt::Horizontal).toString());
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<NumberBox *>(editor);
        if (!box) return QStyledItemDelegate::setEditorData(editor, index);
        box->setText(plainNumber(index.data(Qt::EditRole)));
        box->setProperty(kGivenText, box->text());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<NumberBox *>(editor);
        if (!box) return QStyledItemDelegate::setModelData(editor, model, index);
        // What the box showed of the stored value, left as it was: the stored value stands, whatever the
        // box's places made of it.
        if (box->text() == box->property(kGivenText).toString()) return;
        model->setData(index, box->text(), Qt::EditRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = shownCellText(option->text);
    }

private:
    // The column of the table a cell edits, when it holds a number.
    const ColumnDef *numberColumn(const QModelIndex &index) const
    {
        const TableDef *def = SchemaRegistry::instance().table(m_model.table());
        const ColumnDef *col =
            def ? def->column(m_model.headerData(index.column(), Qt::Horizontal).toString()) : nullptr;
        return col && isNumType(col->kind) ? col : nullptr;
    }

    const KeyedTableModel &m_model;
};

} // namespace

UpdateGridForm::UpdateGridForm(KeyedTableModel &model, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcmdupdt"));
    setWindowTitle(QStringLiteral("Updating Data"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(&model);
    m_grid->setItemDelegate(new CellDelegate(model, m_grid));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    layout->addWidget(m_grid, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setAutoDefault(false);
    row->addWidget(m_ok);
    layout->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(&model, &KeyedTableModel::writeFailed, this,
            [](const QString &reason) { msgBox(reason, MsgButtons::Ok, MsgIcon::Critical); });
    resize(900, 560);
    m_grid->setFocus();
}

} // namespace drav
