#pragma once

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>

namespace drav {

// The grid model as a view paints it: its ARGB colours, bold and family become brushes and fonts, fixed
// columns are shaded.
class GridStyleModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

// The grid's cell editor: fills a form's editor from the cell and the key that started the edit, lays it over
// the cell and writes its value back into the model.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The key that starts the next edit (a printable key, or 13 / 32 / 0 to keep the cell's text).
    void setStartKey(int keyAscii) { m_startKey = keyAscii; }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The editor's value as the cell's text.
    static QString editorText(QWidget *editor);

private:
    int m_startKey = 0;
};

} // namespace drav
