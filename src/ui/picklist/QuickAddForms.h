#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class NumberBox;

// Shared frame of the two quick add forms: a code box checked when it is left, a name box, save and close
// buttons, Enter as Tab and Esc to close without saving. The new code goes into `retControl`'s text.
class QuickAddForm : public QDialog {
    Q_OBJECT
public:
    QuickAddForm(const QString &table, QWidget *parent = nullptr);
    void setReturnControl(QObject *control) { m_retControl = control; }
    // The code saved; empty until a save succeeded.
    QString savedCode() const { return m_saved; }
    // Puts what was typed where the list was asked for into the code box, when it can be a code.
    void proposeCode(const QString &typed);
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *closeButton() const { return m_close; }
    // The code box's checks: not blank, not in the table yet. False after the refusal's message.
    bool checkCode();
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Checks the form's own fields and writes the row; returns the code. Throws AppError on failure.
    virtual bool checkFields() { return true; }
    virtual QString writeRow() = 0;
    virtual QString blankCodeMessage() const = 0;
    virtual QString addedMessage() const = 0;
    void addRow(const QString &label, QWidget *field);

    QString m_table;
    QLabel *m_title = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;

private:
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;
    QWidget *m_lastField = nullptr;
    QPointer<QObject> m_retControl;
    QString m_saved;
};

// "Add Ledger Account" (frmaddledger): code, name and one of the account groups.
class AddLedgerForm : public QuickAddForm {
    Q_OBJECT
public:
    explicit AddLedgerForm(QWidget *parent = nullptr);
    QComboBox *groupBox() const { return m_group; }

protected:
    QString writeRow() override;
    QString blankCodeMessage() const override { return QStringLiteral("Please Enter a Valid Client Code"); }
    QString addedMessage() const override { return QStringLiteral("The Client Has Been added"); }

private:
    QComboBox *m_group = nullptr;
};

// "Add Item" (frmadditem): code, name, an item group, rate and purchase rate. The group may stay blank; a
// typed one the item groups lack is chosen from their list when the box is left, or refused.
class AddItemForm : public QuickAddForm {
    Q_OBJECT
public:
    explicit AddItemForm(QWidget *parent = nullptr);
    QLineEdit *groupBox() const { return m_group; }
    NumberBox *rateBox() const { return m_rate; }
    NumberBox *purchaseRateBox() const { return m_purchaseRate; }
    // Keeps a blank group or one that igroup has; else opens the item groups' list. False, with the box
    // emptied after "Please Enter Correct Item Group", when the list was left without a choice.
    bool checkGroup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool checkFields() override { return checkGroup(); }
    QString writeRow() override;
    QString blankCodeMessage() const override { return QStringLiteral("Please Enter a Valid Item Code"); }
    QString addedMessage() const override { return QStringLiteral("The item Has Been added"); }

private:
    QLineEdit *m_group = nullptr;
    NumberBox *m_rate = nullptr;
    NumberBox *m_purchaseRate = nullptr;
};

// Registers the Add procedures "addClient" and "addItem" with the master checks' registry. Each checks the
// user's right to its master, shows its form modally and returns the new code.
void registerQuickAddProcs();

} // namespace drav
