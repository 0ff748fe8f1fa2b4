#pragma once

#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class CellEditor;
class Grid;

// "Vendor Wise Item Rates": a vendor's own rates for items, shown, changed and saved as a whole list, and
// the saved list printed through the print frame in the widths of "Adjust Widths" (F5).
class VendorRateForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit VendorRateForm(QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    // Prints the vendor's saved rates; refused while an edit is not saved.
    void PrintReport(QList<int> &options) override;
    VunPrintFrame *printFrame() const { return m_print; }
    QGroupBox *widthFrame() const { return m_widthFrame; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    QGroupBox *m_widthFrame = nullptr;
    QLineEdit *m_widths[4] = {};
    VunPrintFrame *m_print = nullptr;
    bool m_unsaved = false; // a line was changed since the rates were shown or saved
};

} // namespace drav
