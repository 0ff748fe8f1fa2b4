#pragma once

#include <QGroupBox>

class QLabel;
class QTableWidget;

namespace drav {

// Frame1, "Item Expiry": the batches in stock that expire within `syexpdays` days, filled once per start.
class ExpiryPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ExpiryPanel(QWidget *parent = nullptr);
    QTableWidget *MsgFgExpiry = nullptr;
    QLabel *Label7 = nullptr;   // "Go For Item Expiry Report"
    QLabel *lblClose = nullptr; // "[x]Close"

    // Fills the grid; false (after "No Data Found") when no batch is in the window.
    bool LoadExpiry(int days);

signals:
    void closed();
};

} // namespace drav
