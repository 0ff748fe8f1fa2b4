#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Grid;
class Shell;

// "Delete Bill": the administrator types a sale or purchase bill, Show lists its item rows, Delete removes
// the bill for good after the checks made at that moment, Reset starts again.
class DeleteBillForm : public QWidget {
    Q_OBJECT
public:
    explicit DeleteBillForm(QWidget *parent = nullptr);
    void showBill();
    void removeBill();
    void reset();

private:
    QString tc() const;

    QLineEdit *m_billNo = nullptr;
    QRadioButton *m_sale = nullptr;
    QRadioButton *m_purchase = nullptr;
    QPushButton *m_delete = nullptr;
    Grid *m_grid = nullptr;
};

// Binds "Delete Bills" for managers, on either database kind.
void installDeleteBillForm(Shell &window);

} // namespace drav
