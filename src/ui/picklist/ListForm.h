#pragma once

#include "core/db/Recordset.h"
#include "core/picklist/PickOrders.h"
#include "ui/picklist/PickSetup.h"

#include <QDialog>
#include <QVariantMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Grid;

// The single-choice pick list (objectName "lISTfORM"): a grid over a query, order buttons, ascending or
// descending, typing to jump, Find and Next, the hide and consultant filters and Add New. Enter or a double
// click chooses the current row; Esc or the close box cancels, wherever the focus is.
class ListForm : public QDialog {
    Q_OBJECT
public:
    // `rs` is the query already open in the current order (empty: the form opens it).
    explicit ListForm(const PickSetup &setup, const Recordset &rs = {}, QWidget *parent = nullptr);

    bool escaped() const { return m_escaped; }
    bool added() const { return m_added; }
    QString newCode() const { return m_newCode; }
    // The chosen row, field to value; empty when the list is empty or cancelled.
    QVariantMap chosenRow() const { return m_chosen; }
    QString currentOrder() const { return m_corder; }
    // The ORDER BY expression of the current order.
    QString currentExpression() const;
    bool fromMasterForm() const { return m_setup.fromMasterForm; }
    QString direction() const { return m_ordtype; }
    QString typedKey() const { return m_prkey; }
    // The rows as last opened, on the chosen row after a choice (master mode hands them back).
    const Recordset &recordset() const { return m_rs; }

    Grid *grid() const { return m_grid; }
    QPushButton *orderButton(const QString &name) const;
    QLineEdit *findText() const { return m_text1; }
    QComboBox *findField() const { return m_list1; }
    QPushButton *findButton() const { return m_seek; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *addButton() const { return m_addNew; }
    QRadioButton *ascButton() const { return m_asc; }
    QRadioButton *descButton() const { return m_desc; }
    QCheckBox *hideBox() const { return m_hide; }

    // Reopens the query in the current order, direction and filters.
    void redrawGrid();
    // Find (from the first row) or Next (from the row after the current one).
    void findRecord(bool fromFirst);
    void choose();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildOrders();
    void loadRemembered();
    void saveRemembered();
    void setWidths();
    void afterRebind();
    void typeAhead(QChar ch);
    void backspace();
    void positionOn(const QString &value);
    void runAdd();
    void showHelp();

    PickSetup m_setup;
    Recordset m_rs;
    QList<PickOrder> m_orders;
    QString m_corder;
    QString m_ordtype;
    QString m_prkey;
    bool m_loading = false;
    bool m_escaped = false;
    bool m_added = false;
    bool m_closed = false;
    QString m_newCode;
    QVariantMap m_chosen;

    Grid *m_grid = nullptr;
    QHBoxLayout *m_orderRow = nullptr;
    QList<QPushButton *> m_orderButtons;
    QRadioButton *m_asc = nullptr;
    QRadioButton *m_desc = nullptr;
    QCheckBox *m_hide = nullptr;
    QComboBox *m_spl = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_list1 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QPushButton *m_seek = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_addNew = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace drav
