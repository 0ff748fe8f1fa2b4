#pragma once

#include "ui/printframe/VunPrintFrame.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace drav {

class Grid;

// "Ledger Form" (frmsummaryledger): the stock register of the items marked in the item summary. It lists the
// items and offers the print: the column widths (F5), the header and footer lines kept under "SL" (F7),
// report or letter format (F8), a page break per item, an index of the items' pages and the first page
// number.
class StockRegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    // The marked items' codes and names, in the summary's order, and its period.
    StockRegisterForm(const QStringList &codes, const QStringList &names, const QDate &from, const QDate &to,
                      QWidget *parent = nullptr);

    void PrintReport(QList<int> &options) override;

    Grid *grid() const { return m_grid; }
    QGroupBox *widthFrame() const { return m_widths; }
    QLineEdit *widthBox(const QString &name) const { return m_widthBoxes.value(name); }
    QGroupBox *letterFrame() const { return m_letterFrame; }
    QComboBox *letterList() const { return m_letter; }
    QCheckBox *pageBreakBox() const { return m_pageBreak; }
    QCheckBox *indexBox() const { return m_index; }
    QLineEdit *firstPageBox() const { return m_firstPage; }
    VunPrintFrame *printFrame() const { return m_print; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QStringList m_codes;
    QDate m_from;
    QDate m_to;
    int m_qtyDecimals = 0;
    Grid *m_grid = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    QGroupBox *m_letterFrame = nullptr;
    QComboBox *m_letter = nullptr;
    QCheckBox *m_pageBreak = nullptr;
    QCheckBox *m_index = nullptr;
    QLineEdit *m_firstPage = nullptr;
    VunPrintFrame *m_print = nullptr;
};

} // namespace drav
