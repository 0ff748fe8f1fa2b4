#pragma once

#include "reports/registers/TransactionRegister.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace drav {

class DateBox;
class Grid;

// The transaction register window ("salreg") of one transaction code: the parameters (dates or bill
// numbers, party and item ranges), the order, Show, the register in a grid with head, item and total rows,
// the settings (F7), the print columns kept per code and order (F6), the header and footer lines (F9) and the
// print frame. A double click on an item row opens its bill.
class TxRegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    using DocumentOpener = std::function<bool(const QString &tc, const QString &billNo)>;

    explicit TxRegisterForm(const QString &tc, QWidget *parent = nullptr);

    void showRegister();    // Show: locks the dates and runs
    void refreshRegister(); // Refresh: runs with the parameters as they stand
    void cancelParameters();
    void PrintReport(QList<int> &options) override;
    void saveColumnSettings();
    void loadDefaultColumns();
    void openCurrentRow();
    void setDocumentOpener(DocumentOpener opener) { m_opener = std::move(opener); }

    const QString &tc() const { return m_tc; }
    const std::optional<TxRegisterResult> &result() const { return m_result; }
    Grid *grid() const { return m_grid; }
    Grid *chooser() const { return m_chooser; }
    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QComboBox *orderBox() const { return m_order; }
    QCheckBox *includeReturns() const { return m_includeReturns; }
    QGroupBox *parameterFrame() const { return m_parameters; }
    QGroupBox *settingsFrame() const { return m_settings; }
    QGroupBox *columnFrame() const { return m_additional; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Commands;
    void buildParameters(QVBoxLayout *top, Commands &commands);
    void buildOrderRow(QVBoxLayout *top, Commands &commands);
    void buildSettings(QVBoxLayout *top, Commands &commands);
    void buildGridAndChooser(QVBoxLayout *top, Commands &commands);
    void buildTotals(QVBoxLayout *top);
    void fillChooser();
    void wireCommands(const Commands &commands);
    void wireGrids();
    TxRegisterOptions options() const;
    void run();
    void loadColumns();
    TxRegisterColumns chooserColumns() const;
    void showColumns(const TxRegisterColumns &columns);
    void fillGrid();
    void followChoices();
    void lookUp(QLineEdit *box);
    void toggleMark();
    void editWidth(int keyAscii);

    QString m_tc;
    QGroupBox *m_parameters = nullptr;
    QRadioButton *m_byDate = nullptr;
    QRadioButton *m_byBill = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_fromBill = nullptr;
    QLineEdit *m_toBill = nullptr;
    QCheckBox *m_allParties = nullptr;
    QLineEdit *m_fromParty = nullptr;
    QLineEdit *m_toParty = nullptr;
    QCheckBox *m_allItems = nullptr;
    QLineEdit *m_fromItem = nullptr;
    QLineEdit *m_toItem = nullptr;
    QComboBox *m_order = nullptr;
    QCheckBox *m_includeReturns = nullptr;
    QCheckBox *m_summary = nullptr;
    QGroupBox *m_settings = nullptr;
    QComboBox *m_decimals = nullptr;
    QComboBox *m_wrap = nullptr;
    QComboBox *m_format = nullptr;
    QComboBox *m_printSummary = nullptr;
    QComboBox *m_amountWords = nullptr;
    QRadioButton *m_unmarked = nullptr;
    QRadioButton *m_marked = nullptr;
    QRadioButton *m_allRows = nullptr;
    QGroupBox *m_additional = nullptr;
    Grid *m_chooser = nullptr;
    QLineEdit *m_edit = nullptr;
    Grid *m_grid = nullptr;
    QLineEdit *m_totalAmount = nullptr;
    QLineEdit *m_totalQty = nullptr;
    QLabel *m_rangeLabel = nullptr;
    QLabel *m_itemLabel = nullptr;
    QLabel *m_partyLabel = nullptr;
    VunPrintFrame *m_print = nullptr;
    std::optional<TxRegisterResult> m_result;
    DocumentOpener m_opener;
    bool m_looking = false;
};

} // namespace drav
