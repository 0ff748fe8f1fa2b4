#pragma once

#include "reports/stock/ItemSummary.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace drav {

class DateBox;
class Grid;

// "Item summary" (frmSummary): the stock movement of each item, batch or group over a range with its
// valuation. OK runs it from the parameter frame; F11 marks rows (not group or grand totals); F6 opens the
// stock register window of the marked items; Enter on an item row opens its ledger.
class ItemSummaryForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit ItemSummaryForm(QWidget *parent = nullptr);

    void run();
    void toggleMark();
    // F6: the window of the stock register of the marked items.
    void openStockRegister();
    void openLedgerOfRow();
    void PrintReport(QList<int> &options) override;
    // Moves to the next row whose code (or group) begins with the character, round from the top.
    void jumpTo(QChar typed);

    const QList<ItemSummaryRow> &rows() const { return m_rows; }
    const ItemSummaryOptions &options() const { return m_options; }
    Grid *grid() const { return m_grid; }
    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }
    QLineEdit *groupBox() const { return m_group; }
    QLineEdit *fromItemBox() const { return m_fromItem; }
    QLineEdit *toItemBox() const { return m_toItem; }
    QComboBox *valuationList() const { return m_valuation; }
    QComboBox *displayList() const { return m_display; }
    QComboBox *affectedList() const { return m_affected; }
    QComboBox *groupWiseList() const { return m_groupWise; }
    QComboBox *batchWiseList() const { return m_batchWise; }
    QRadioButton *selectedLedger() const { return m_selLedger; }
    QLineEdit *ledgerBox() const { return m_ledger; }
    QPushButton *okButton() const { return m_ok; }
    QGroupBox *rangeFrame() const { return m_frame; }
    QGroupBox *widthFrame() const { return m_widths; }
    QGroupBox *letterFrame() const { return m_letterFrame; }
    QComboBox *letterList() const { return m_letter; }
    QLineEdit *widthBox(const QString &name) const { return m_widthBoxes.value(name); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Commands;
    void buildParameters(QVBoxLayout *top, Commands &commands);
    void addLedgerChoice(QGridLayout *g, Commands &commands);
    void buildGridRows(QVBoxLayout *top, Commands &commands);
    void buildWidthAndPrint(QVBoxLayout *top);
    void startValues(const Commands &commands);
    void wireCommands(const Commands &commands);
    void wireLookups();
    void wireGrid();
    void fillGrid();
    void paintMark(int row);
    void enableParams(bool on);

    ItemSummaryOptions m_options;
    QList<ItemSummaryRow> m_rows;
    bool m_shown = false;
    QGroupBox *m_frame = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_fromItem = nullptr;
    QLineEdit *m_toItem = nullptr;
    QLineEdit *m_group = nullptr;
    QComboBox *m_valuation = nullptr;
    QComboBox *m_display = nullptr;
    QComboBox *m_affected = nullptr;
    QCheckBox *m_itemWisePrint = nullptr;
    QComboBox *m_groupWise = nullptr;
    QComboBox *m_batchWise = nullptr;
    QRadioButton *m_allLedgers = nullptr;
    QRadioButton *m_selLedger = nullptr;
    QLineEdit *m_ledger = nullptr;
    QLabel *m_ledgerName = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    Grid *m_grid = nullptr;
    VunPrintFrame *m_print = nullptr;
    QGroupBox *m_widths = nullptr;
    QGroupBox *m_letterFrame = nullptr;
    QComboBox *m_letter = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
};

} // namespace drav
