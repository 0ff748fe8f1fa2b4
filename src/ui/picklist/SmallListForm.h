#pragma once

#include "core/db/Recordset.h"

#include <QDialog>
#include <QVariantList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class Connection;
class Grid;

// The small search list (objectName "listsmall"): a grid over a query, order buttons whose captions are the
// order expressions, typing to jump in the current order (not on a numeric column), and Find on a field,
// exact in case. Enter or "&Ok" closes it; the chosen row is the current one. It has no cancel.
class SmallListForm : public QDialog {
    Q_OBJECT
public:
    SmallListForm(const QString &query, const QVariantList &params, const QString &ordstr,
                  const QString &corder, Connection *conn = nullptr, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QComboBox *findField() const { return m_searchColumn; }
    QLineEdit *findText() const { return m_searchText; }
    QPushButton *orderButton(const QString &expression) const;
    QString typedKey() const { return m_typed; }
    QVariantMap chosenRow() const;
    bool find();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reopen(const QString &order);

    QString m_query;
    QVariantList m_params;
    Connection *m_conn;
    Recordset m_records;
    QString m_currentOrder;
    QString m_typed;
    Grid *m_grid = nullptr;
    QList<QPushButton *> m_buttons;
    QComboBox *m_searchColumn = nullptr;
    QLineEdit *m_searchText = nullptr;
    QLabel *m_typedLabel = nullptr;
    QLabel *m_orderLabel = nullptr;
};

} // namespace drav
