#pragma once

#include "masters/stock/StockValuation.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QWidget>

class QCheckBox;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// "Stock  Valuation" (sinvalue): the valuation of every item as on a date under a rate basis, one row per
// item with its quantity, rate, value and the "*" of a rate taken from the item master; the total value and
// quantity below. Under "Ask Rate" a rate is typed over its cell and stored as the item's ask rate.
class StockValuationForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    StockValuationForm(const QDate &asOn, const QString &basis, const QString &group,
                       QWidget *parent = nullptr);
    ~StockValuationForm() override;

    void refresh();
    void changeDate();
    // The code search frame: shown by "Want To Search, Click Here" (or F7), the code confirmed from the item
    // list, "Search" marks the row of that code and makes it current, "Hide" clears and hides the frame.
    void showSearchFrame();
    void searchCode();
    void hideSearchFrame();
    // Typing in the grid looks for the next item whose name begins with the typed text; Backspace takes
    // the last character off. The text grows only while a name matches.
    void nameSearchKey(int keyAscii);
    void PrintReport(QList<int> &options) override;

    Grid *grid() const { return m_grid; }
    QLineEdit *totalValueBox() const { return m_total; }
    QLineEdit *totalQtyBox() const { return m_totalQty; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QCheckBox *zeroCheck() const { return m_zero; }
    QPushButton *changeDateButton() const { return m_changeDate; }
    QGroupBox *widthPanel() const { return m_widths; }
    QLineEdit *widthBox(const QString &name) const { return m_widthBoxes.value(name); }
    NumberBox *rateEditor() const { return m_editor; }
    QGroupBox *searchFrame() const { return m_searchFrame; }
    QLineEdit *searchCodeBox() const { return m_searchCode; }
    QLabel *searchItemName() const { return m_searchName; }
    QLabel *searchLink() const { return m_searchLink; }
    QLabel *nameSearchText() const { return m_nameSearch; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *hideButton() const { return m_hideButton; }
    const StockValuationResult &result() const { return m_result; }
    QDate asOn() const { return m_asOn; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillRow(int row);
    void showTotals();
    void paintRow(int row, const QColor &color);
    bool commitRate(int row, int col);

    QDate m_asOn;
    QString m_basisText;
    std::optional<ValuationBasis> m_basis;
    QString m_group;
    StockValuationResult m_result;
    QLabel *m_dateLabel = nullptr;
    Grid *m_grid = nullptr;
    QCheckBox *m_zero = nullptr;
    QLineEdit *m_total = nullptr;
    QLineEdit *m_totalQty = nullptr;
    QPushButton *m_changeDate = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    NumberBox *m_editor = nullptr;
    QLabel *m_searchLink = nullptr;
    QLabel *m_nameSearch = nullptr;
    QGroupBox *m_searchFrame = nullptr;
    QLineEdit *m_searchCode = nullptr;
    QLabel *m_searchName = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_hideButton = nullptr;
    VunPrintFrame *m_print = nullptr;
};

// "Stock Valuation" (sinformval): the as-on date, an item group and the rate basis; Preview opens the
// valuation, and stays open for another.
class StockValuationOptionsForm : public QWidget {
    Q_OBJECT
public:
    explicit StockValuationOptionsForm(QWidget *parent = nullptr);
    void preview();

    DateBox *dateBox() const { return m_date; }
    QLineEdit *groupBox() const { return m_group; }
    QComboBox *basisList() const { return m_basis; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    DateBox *m_date = nullptr;
    QLineEdit *m_group = nullptr;
    QComboBox *m_basis = nullptr;
};

// Opens the valuation window (where the stock windows open).
StockValuationForm *showStockValue(const QDate &asOn, const QString &basis, const QString &group);

} // namespace drav
