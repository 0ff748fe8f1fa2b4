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
    // The controls tests and the start routine work through; each keeps its objectName.
    QTableWidget *grid() const { return m_grid; }

    // Fills the grid; false (after "No Data Found") when no batch is in the window.
    bool LoadExpiry(int days);

    QLabel *reportLink() const { return m_reportLink; }

signals:
    void closed();
    // "Go For Item Expiry Report": the main window opens the expired-items report.
    void reportAsked();

private:
    QTableWidget *m_grid = nullptr;
    QLabel *m_reportLink = nullptr; // "Go For Item Expiry Report"
    QLabel *m_closeLink = nullptr;  // "[x]Close"
};

} // namespace drav
