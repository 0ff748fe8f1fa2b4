#pragma once

#include "reports/stock/FastSlowItems.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// " Fast/Slow Moving Items" (frmSlowFastMovingItems): the items whose sales in a week, month, year or
// range are at least or at most a quantity, with their stock as on a day; Show locks the inputs until
// Reset; F5 shows the print widths.
class FastSlowForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit FastSlowForm(QWidget *parent = nullptr);
    void showItems();
    void reset();
    void PrintReport(QList<int> &options) override;

    QRadioButton *periodOption(SalePeriod period) const { return m_periods.value(int(period)); }
    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }
    DateBox *asOnBox() const { return m_asOn; }
    QComboBox *compareList() const { return m_compare; }
    QLineEdit *qtyBox() const { return m_qty; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *resetButton() const { return m_reset; }
    Grid *grid() const { return m_grid; }
    const QList<FastSlowLine> &lines() const { return m_lines; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setInputsEnabled(bool on);
    FastSlowRequest request() const;

    QHash<int, QRadioButton *> m_periods;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    DateBox *m_asOn = nullptr;
    QComboBox *m_compare = nullptr;
    QLineEdit *m_qty = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_reset = nullptr;
    Grid *m_grid = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    VunPrintFrame *m_print = nullptr;
    QList<FastSlowLine> m_lines;
    FastSlowRequest m_shown;
    SaleWindow m_window;
};

} // namespace drav
