#include "admin/forms/UpdateGridForm.h"

#include "admin/tools/RunCommand.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/FittedValue.h"
#include "core/db/SchemaTypes.h"
#include "core/model/KeyedTableModel.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"

#include <QHBoxLayout>
#include <QLabel>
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
// A number column's editor is the program's number box, bound to its column (its places, its digits): it
// shows what is typed, and Enter, Tab or leaving with a text that is no number the column holds is refused
// in words (said, and told under the grid), the editor kept open with the text selected and nothing written;
// a cell opened and left unchanged writes nothing.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const KeyedTableModel &model, QLabel *note, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model), m_note(note)
    {
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (auto *box = qobject_cast<NumberBox *>(object); box && refusedLeaving(box, event)) {
            m_note->setText(box->refusal());
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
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
        // The list judges its editor (eventFilter); the box's own check would also judge it as Esc closes it.
        FieldCheck::setSuspended(box, true);
        fitToColumn(box, m_model.table(), col->name,
                    m_model.headerData(index.column(), Qt::Horizontal).toString());
        m_note->clear();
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
        // box's places made of it (an empty cell shows 0). A number typed over it is written, the same one
        // too; a text that is no number the column holds never is.
        if (!box->isModified() && box->text() == box->property(kGivenText).toString()) return;
        if (!box->refusal().isEmpty()) return;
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
    QLabel *m_note;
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
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblNote"));
    m_note->setWordWrap(true);
    m_grid->setItemDelegate(new CellDelegate(model, m_note, m_grid));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    layout->addWidget(m_grid, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(m_note, 1);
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
