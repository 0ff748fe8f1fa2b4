#pragma once

#include "accounts/ledger/LedgerLines.h"
#include "accounts/ledger/LedgerServices.h"
#include "accounts/ledger/PeriodSummary.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QMap>
#include <QWidget>
#include <functional>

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

// "Ledger" (ledger): the ledger account of one account over a period: the opening balance, the entries
// with a running balance, the totals, the net and the closing balance, the lock caption. The entries are
// loaded once when the window opens and again only when the user asks (Recalculate, the multiple-entries
// choice, a type selection). A double-click or Enter on an entry opens its document; the graph, the daily,
// weekly and monthly ledgers, the print, the options (F6), the unit (F8), the print widths (F5), the settings
// (F7) and the type selection (F3) are on the window.
class LedgerForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit LedgerForm(QWidget *parent = nullptr);

    enum Column {
        DateCol,
        DebitCol,
        CreditCol,
        BalanceCol,
        ParticularsCol,
        BillNoShownCol,
        DescriptionCol,
        VcodeCol,
        TcCol,
        CounterCol,
        ChequeCol,
        BillNoCol,
        ActualCol,
        DrCrCol,
        ColumnCount
    };

    // What an opener sets before load(): the account, the period (an invalid from date starts at the
    // financial-year start, an invalid to date is today), the opener's condition, its marks.
    void setAccount(const QString &code, const QString &name);
    void setPeriod(const QDate &from, const QDate &to);
    void setFilter(const RowFilter &filter);
    void setActive(bool active) { m_active = active; }
    void setCaptionText(const QString &caption) { m_captionText = caption; }
    void setClientTable(const QString &table) { m_clientTable = table; }
    void setShowMultiple(bool on);
    // Reads the options, names the account and loads the entries: once.
    void load();

    void recalculate();
    void reload();
    void showIn(int divisor);
    void openEntry(int row);
    void openPeriods(PeriodKind kind);
    // "Show Graph": the entries of the period read afresh, as a chart; "Data Not Found" when there are none.
    void showGraph();
    void selectTypes();
    void toggleFrame(QGroupBox *frame);
    void showSettings();
    void saveSettings();
    void PrintReport(QList<int> &options) override;

    const LedgerAccount &ledger() const { return m_ledger; }
    int divisor() const { return m_divisor; }
    Grid *grid() const { return m_grid; }
    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }
    QLabel *accountLabel() const { return m_accountName; }
    QLabel *openingLabel() const { return m_openingBalance; }
    QLabel *closingLabel() const { return m_closingBalance; }
    QLabel *debitTotalLabel() const { return m_debitTotal; }
    QLabel *creditTotalLabel() const { return m_creditTotal; }
    QLabel *netLabel() const { return m_netInPeriod; }
    QLabel *lockLabel() const { return m_lock; }
    QLabel *periodLabel() const { return m_period; }
    QComboBox *multipleBox() const { return m_multipleEntries; }
    QGroupBox *rangeFrame() const { return m_periodFrame; }
    QGroupBox *optionsFrame() const { return m_additional; }
    QGroupBox *showInFrame() const { return m_showIn; }
    QGroupBox *widthsFrame() const { return m_widths; }
    QGroupBox *settingsFrame() const { return m_settings; }
    QWidget *settingControl(const QString &code) const { return m_settingControls.value(code.toLower()); }
    VunPrintFrame *printFrame() const { return m_print; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Commands;
    void buildHead(QVBoxLayout *top, Commands &commands);
    void buildPeriodFrame(QVBoxLayout *top, Commands &commands);
    void buildTotals(QVBoxLayout *top);
    void buildButtonRow(QVBoxLayout *top, Commands &commands);
    void buildOptionsFrame(QVBoxLayout *top, Commands &commands);
    void buildShowInFrame(QVBoxLayout *top, Commands &commands);
    void buildWidthsFrame(QVBoxLayout *top);
    void buildSettingsFrame(QVBoxLayout *top, Commands &commands);
    void wireCommands(const Commands &commands);
    void buildGrid();
    void showFigures();
    void fillSettings();
    LedgerPrintSetup printSetup(int outputKind) const;

    QString m_code;
    QString m_name;
    QDate m_fromDate;
    QDate m_toDate;
    RowFilter m_originalFilter;
    RowFilter m_filter;
    bool m_active = false;
    QString m_captionText;
    QString m_clientTable = QStringLiteral("CLIENT");
    bool m_showMultiple = true;
    int m_divisor = 1;
    LedgerAccount m_ledger;
    LedgerGrid m_rows; // what the grid shows of m_ledger

    QLabel *m_accountName = nullptr;
    QLabel *m_openingBalance = nullptr;
    QLabel *m_closingBalance = nullptr;
    QLabel *m_debitTotal = nullptr;
    QLabel *m_creditTotal = nullptr;
    QLabel *m_netInPeriod = nullptr;
    QLabel *m_lock = nullptr;
    QLabel *m_period = nullptr;
    QGroupBox *m_periodFrame = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    Grid *m_grid = nullptr;
    QGroupBox *m_additional = nullptr;
    QComboBox *m_multipleEntries = nullptr;
    QComboBox *m_showTelephone = nullptr;
    QComboBox *m_showAddress = nullptr;
    QRadioButton *m_letter = nullptr;
    QGroupBox *m_showIn = nullptr;
    QMap<int, QRadioButton *> m_units;
    QGroupBox *m_widths = nullptr;
    QMap<QString, QLineEdit *> m_widthBoxes;
    QGroupBox *m_settings = nullptr;
    QMap<QString, QWidget *> m_settingControls; // by setting code in small letters
    VunPrintFrame *m_print = nullptr;
};

// Opens a new ledger window for the request, in the main window when there is one.
void openLedgerWindow(const LedgerOpenRequest &request);

} // namespace drav

namespace drav {

// Where the ledger's windows open (the main window's area when the program installs it; else a window of its
// own over the opener).
void setLedgerWindowShower(std::function<void(QWidget *window, QWidget *opener)> shower);
void showLedgerWindow(QWidget *window, QWidget *opener);

} // namespace drav
