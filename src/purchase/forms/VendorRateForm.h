#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class CellEditor;
class Grid;

// "Vendor Wise Item Rates": a vendor's own rates for items, shown, changed and saved as a whole list.
class VendorRateForm : public QWidget {
    Q_OBJECT
public:
    explicit VendorRateForm(QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }

private:
    bool checkVendor();
    bool checkItem(int row, QString &text);
    void showRates();
    void save();
    void cancel();
    void resetGrid();
    void newLine();

    QLineEdit *m_vendor = nullptr;
    QLabel *m_vendorName = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_save = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_cells = nullptr;
};

} // namespace drav
