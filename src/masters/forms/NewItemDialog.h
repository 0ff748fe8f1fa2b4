#pragma once

#include "ui/picklist/QuickAddForms.h"

#include <QList>

namespace drav {

// "Add Item" (frmnewadditem): an item with its main fields, made from a bill's item pick list. Leaving the
// group, generic or maker box confirms a stored code or opens its pick list; the batch flag must be Y or N.
class NewItemDialog : public QuickAddForm {
    Q_OBJECT
public:
    explicit NewItemDialog(QWidget *parent = nullptr);
    bool checkBatchFlag();

    // The pick list a box's code is confirmed against as it is left.
    struct LookupSpec {
        const char *keyColumn, *table, *query, *order, *columns, *caption;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool checkFields() override { return checkBatchFlag(); }
    QString writeRow() override;
    QString blankCodeMessage() const override { return QStringLiteral("Please Enter a Valid Item Code"); }
    QString addedMessage() const override { return QStringLiteral("The item Has Been added"); }

private:
    // False when the typed code was told "Value not found" and stays in its box.
    bool lookUp(QLineEdit *box, const LookupSpec &list);
    QLineEdit *text(const char *objectName, const QString &label);
    NumberBox *amount(const char *objectName, const QString &label);
    QLineEdit *m_group = nullptr;
    NumberBox *m_rate = nullptr;
    NumberBox *m_purchaseRate = nullptr;
    NumberBox *m_packRate = nullptr;
    QLineEdit *m_generic = nullptr;
    QLineEdit *m_unit = nullptr;
    QLineEdit *m_shelf = nullptr;
    NumberBox *m_taxPercent = nullptr;
    QLineEdit *m_maker = nullptr;
    NumberBox *m_reorder = nullptr;
    NumberBox *m_margin = nullptr;
    QList<std::pair<QLineEdit *, const LookupSpec *>> m_lookups;
    QLineEdit *m_batch = nullptr;
    bool m_checking = false;
};

// Registers the pick lists' Add procedure "newaddItem": the item master's right, then the dialog.
void registerNewItemProc();

} // namespace drav
