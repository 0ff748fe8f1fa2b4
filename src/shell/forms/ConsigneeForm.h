#pragma once

#include <QWidget>

class QLineEdit;

namespace drav {

class Grid;

// FRMCONSIGNE: the lines of one consignment voucher ("CE"), opened from a ledger line that points at it.
class ConsigneeForm : public QWidget {
    Q_OBJECT
public:
    explicit ConsigneeForm(QWidget *parent = nullptr);
    QLineEdit *txtvno = nullptr;
    Grid *grid = nullptr;
    // Shows the voucher named in txtvno: date, ledger, side, amount and narration of each line.
    void loadConsignees();
};

// Opens the consignee form for the voucher, modeless; the form closes itself.
ConsigneeForm *openConsignee(const QString &voucherNo, QWidget *parent = nullptr);

} // namespace drav
