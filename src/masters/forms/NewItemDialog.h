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
    QLineEdit *field(const char *objectName) const;
    NumberBox *number(const char *objectName) const;
    bool checkBatchFlag();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool checkFields() override { return checkBatchFlag(); }
    QString writeRow() override;
    QString blankCodeMessage() const override { return QStringLiteral("Please Enter a Valid Item Code"); }
    QString addedMessage() const override { return QStringLiteral("The item Has Been added"); }

private:
    void lookUp(QLineEdit *box);
    QLineEdit *text(const char *objectName, const QString &label);
    NumberBox *amount(const char *objectName, const QString &label);
    QList<QLineEdit *> m_lookups;
    QLineEdit *m_batch = nullptr;
    bool m_checking = false;
};

// Registers the pick lists' Add procedure "newaddItem": the item master's right, then the dialog.
void registerNewItemProc();

} // namespace drav
