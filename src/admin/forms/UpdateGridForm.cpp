#include "admin/forms/UpdateGridForm.h"

#include "admin/tools/RunCommand.h"
#include "core/Prompt.h"
#include "core/model/KeyedTableModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace drav {

namespace {

// Shows the beginning of a long value (shownCellText); its editor takes the value whole.
class ShownCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = shownCellText(option->text);
    }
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
    m_grid->setItemDelegate(new ShownCellDelegate(m_grid));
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
