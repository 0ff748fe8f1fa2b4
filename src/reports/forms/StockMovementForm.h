#pragma once

#include "reports/stock/StockLists.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;

// "Stock Movement" (frmmovement): what all items received and issued over a range.
class StockMovementForm : public QWidget {
    Q_OBJECT
public:
    explicit StockMovementForm(QWidget *parent = nullptr);
    void preview();

    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }
    QPushButton *previewButton() const { return m_preview; }
    Grid *grid() const { return m_grid; }

private:
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_preview = nullptr;
    Grid *m_grid = nullptr;
};

// "Reorder Level Report" (frmreorrep): the items at or below their reorder level by the stock as on a day,
// printed through the print frame; F5 shows the print widths.
class ReorderLevelReportForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit ReorderLevelReportForm(QWidget *parent = nullptr);
    void showList();
    void PrintReport(QList<int> &options) override;

    DateBox *dateBox() const { return m_date; }
    QPushButton *showButton() const { return m_show; }
    Grid *grid() const { return m_grid; }
    const QList<ReorderLine> &lines() const { return m_lines; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    DateBox *m_date = nullptr;
    QPushButton *m_show = nullptr;
    Grid *m_grid = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    QList<ReorderLine> m_lines;
    QDate m_shownDate;
    VunPrintFrame *m_print = nullptr;
};

} // namespace drav
