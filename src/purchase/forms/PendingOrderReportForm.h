#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// "Pending Order Report": what is still pending on purchase orders (or indents) of a period, under party or
// item headings, listed on screen.
class PendingOrderReportForm : public QWidget {
    Q_OBJECT
public:
    explicit PendingOrderReportForm(QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    void showReport();

private:
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_fromItem = nullptr;
    QLineEdit *m_toItem = nullptr;
    QLineEdit *m_fromParty = nullptr;
    QLineEdit *m_toParty = nullptr;
    QCheckBox *m_allItems = nullptr;
    QCheckBox *m_allParties = nullptr;
    QRadioButton *m_byParty = nullptr;
    QRadioButton *m_saleOrders = nullptr;
    QLabel *m_titles[3] = {};
    Grid *m_grid = nullptr;
};

} // namespace drav
