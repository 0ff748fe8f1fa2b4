#pragma once

#include "ui/picklist/PickListBase.h"

#include <QVariantMap>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

// The single-choice pick list (objectName "lISTfORM"): a grid over a query, order buttons, ascending or
// descending, typing to jump, Find and Next, the hide and consultant filters and Add New. Enter or a double
// click chooses the current row, but not while what was typed names no row; Esc or the close box cancels,
// wherever the focus is.
class ListForm : public PickListBase {
    Q_OBJECT
public:
    // `rs` is the query already open in the current order (empty: the form opens it).
    explicit ListForm(const PickSetup &setup, const Recordset &rs = {}, QWidget *parent = nullptr);

    bool added() const { return m_added; }
    QString newCode() const { return m_newCode; }
    // The chosen row, field to value; empty when the list is empty or cancelled.
    QVariantMap chosenRow() const { return m_chosen; }
    // The ORDER BY expression of the current order.
    QString currentExpression() const;
    bool fromMasterForm() const { return m_setup.fromMasterForm; }
    QString direction() const { return m_orderDirection; }
    // The rows as last opened, on the chosen row after a choice (master mode hands them back).
    const Recordset &recordset() const { return m_records; }

    QPushButton *orderButton(const QString &name) const;
    QLineEdit *findText() const { return m_searchText; }
    QComboBox *findField() const { return m_searchColumn; }
    QPushButton *findButton() const { return m_seek; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *addButton() const { return m_addNew; }
    QRadioButton *ascButton() const { return m_asc; }
    QRadioButton *descButton() const { return m_desc; }

    // Reopens the query in the current order, direction and filters.
    void redrawGrid() override;
    // Find (from the first row) or Next (from the row after the current one).
    void findRecord(bool fromFirst);
    void choose();

public slots:
    void reject() override;

protected:
    bool formKey(QObject *watched, QKeyEvent *key) override;
    bool typesAhead(QObject *watched) const override;
    void typeAhead(QChar ch) override;
    void backspace() override;
    void moveToTyped(int gridRow) override;

private:
    void buildUi();
    void buildOrders();
    void loadRemembered();
    void saveRemembered();
    void setWidths();
    void afterRebind();
    void positionOn(const QString &value);
    void showMissed();
    void runAdd();
    void showHelp();
    bool ascending() const { return m_orderDirection == QLatin1String("ASC"); }

    QString m_orderDirection;
    bool m_added = false;
    QString m_newCode;
    QVariantMap m_chosen;

    QHBoxLayout *m_orderRow = nullptr;
    QRadioButton *m_asc = nullptr;
    QRadioButton *m_desc = nullptr;
    QComboBox *m_searchColumn = nullptr;
    QLineEdit *m_searchText = nullptr;
    QPushButton *m_seek = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_addNew = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace drav
