#pragma once

#include "reports/registers/ConfigRegister.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace drav {

class DateBox;
class Grid;

// The configurable register of one transaction code: its period and account, the print widths and options,
// and the chooser of the further columns to print, kept per code. The print frame prints it.
class ConfigRegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    ConfigRegisterForm(TxCode tc, const QString &caption, QWidget *parent = nullptr);

    void PrintReport(QList<int> &options) override;
    ConfigRegisterOptions options() const;

    // The chooser: rebuilt from the saved choice; the marks and widths as they stand.
    void loadColumnGrid();
    QList<ChooserRow> chooserRows() const;
    void toggleMark();
    void saveSettings();
    void loadDefaults();
    void deselectAll();

    Grid *chooser() const { return m_grid; }
    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Commands;
    void buildPeriodRow(QVBoxLayout *top);
    void buildLengths(QHBoxLayout *middle);
    void buildCriteria(QHBoxLayout *middle);
    void buildColumnChooser(QVBoxLayout *top, Commands &commands);
    void wireCommands(const Commands &commands);
    void setRows(const QList<ChooserRow> &rows);
    void editLength(int keyAscii);
    // A typed account is confirmed as stored, or chosen from the ledger list.
    void lookupAccount();

    TxCode m_tc;
    QString m_caption;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_account = nullptr;
    QGroupBox *m_lengths = nullptr;
    QGroupBox *m_criteria = nullptr;
    QGroupBox *m_columns = nullptr;
    QLineEdit *m_date = nullptr, *m_amount = nullptr, *m_billNo = nullptr, *m_party = nullptr,
              *m_partyBillNo = nullptr, *m_qty = nullptr, *m_taxCategory = nullptr, *m_taxAmount = nullptr,
              *m_saleAc = nullptr, *m_extra = nullptr, *m_basicCaption = nullptr, *m_basic = nullptr,
              *m_netCaption = nullptr;
    QComboBox *m_decimals = nullptr;
    QComboBox *m_wrap = nullptr;
    QComboBox *m_grouping = nullptr;
    QComboBox *m_summary = nullptr;
    QCheckBox *m_taxWise = nullptr;
    QCheckBox *m_noneSelected = nullptr;
    Grid *m_grid = nullptr;
    QLineEdit *m_edit = nullptr;
    QList<bool> m_billHead; // per chooser row
    VunPrintFrame *m_print = nullptr;
};

} // namespace drav
