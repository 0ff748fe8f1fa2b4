#pragma once

#include "accounts/books/AnalysisReports.h"
#include "accounts/books/LedgerAnalysis.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QSet>
#include <QWidget>

class QCheckBox;
class QCloseEvent;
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

// "Ledger Analysis" (frmledger): every ledger's opening balance, debits, credits and closing balance over a
// range, with filters, marks (F11) and figures in units, hundreds, thousands or lakhs. A double-click or
// Enter on a row opens that ledger's account for the same range. The print frames print the balance listing,
// or the ledger accounts of the marked rows while their options ("Print") are open.
class LedgerAnalysisForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit LedgerAnalysisForm(QWidget *parent = nullptr);

    enum Column { CodeCol, NameCol, OpeningCol, DebitCol, CreditCol, ClosingCol, MarkCol, ColumnCount };
    // The panels over the grid, in the order of their keys F2 to F7: the range, the filter, the units,
    // the listing's widths, the ledger print options and the listing's output frame.
    enum Panel { RangePanel, FilterPanel, UnitPanel, LayoutPanel, PrintPanel, OutputPanel, PanelCount };
    void togglePanel(Panel panel);
    void setPanelVisible(Panel panel, bool on);
    bool panelVisible(Panel panel) const;
    // "Mark" and "Unmark": every row of the listing.
    void setAllMarks(bool on);

    // What the controls ask for.
    LedgerAnalysisQuery query() const;
    void setPeriod(const QDate &from, const QDate &to);
    // Reads the rows and shows them in the chosen unit.
    void showAnalysis();
    FigureUnit unit() const;
    void openRow(int row);
    void toggleMark(int row);
    // The codes of the marked rows, in the grid's order.
    QStringList markedCodes() const;

    const LedgerAnalysis &analysis() const { return m_analysis; }
    Grid *grid() const { return m_grid; }
    QLabel *totalLabel(int column) const;

    // The balance listing of the last Show with the width boxes.
    ColumnReport balanceReport() const;
    // The ledger details of the marked rows with the options of the "Print" frame.
    LedgerDetailsRequest detailsRequest() const;
    // Ledger details while their options are open, else the balance listing, to the output kind.
    void PrintReport(QList<int> &options) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Commands;
    void buildRangePanel(QVBoxLayout *top);
    void buildFilterPanel(QVBoxLayout *top);
    void addFilterChoices(QGroupBox *filter, QGridLayout *fg);
    void buildUnitPanel(QVBoxLayout *top, Commands &commands);
    void buildWidthPanel(QVBoxLayout *top);
    void buildGridAndTotals(QVBoxLayout *top);
    void buildCommandRow(QVBoxLayout *top, Commands &commands);
    void buildOutputRow(QVBoxLayout *top, Commands &commands);
    void buildLedgerPrintPanel(QVBoxLayout *top, Commands &commands);
    void wirePanels(const Commands &commands);
    void wireCommands(const Commands &commands);
    void fillGrid();
    Panel panelOf(const QWidget *w) const;

    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_fromLedger = nullptr;
    QLineEdit *m_toLedger = nullptr;
    QCheckBox *m_all = nullptr;
    QCheckBox *m_filterChecks[4] = {};
    QLineEdit *m_filterCodes[4] = {};
    QRadioButton *m_marks[3] = {};
    QRadioButton *m_shows[5] = {};
    QRadioButton *m_units[4] = {};
    QCheckBox *m_hideIdle = nullptr;
    QCheckBox *m_debtors = nullptr;
    QLabel *m_titles[4] = {};
    QLabel *m_totals[4] = {};
    Grid *m_grid = nullptr;
    QLineEdit *m_listWidths[5] = {};
    QGroupBox *m_ledgerFrame = nullptr;
    QWidget *m_panels[PanelCount] = {};
    QPushButton *m_outputHide = nullptr; // "cmdnhi": hides the output panel, shown with it
    QCheckBox *m_pageBreak = nullptr;
    QCheckBox *m_index = nullptr;
    QCheckBox *m_multiple = nullptr;
    QLineEdit *m_firstPage = nullptr;
    QRadioButton *m_voucherMarks[3] = {};
    QLineEdit *m_detailWidths[6] = {};
    LedgerAnalysis m_analysis;
    QSet<QString> m_marked;
};

} // namespace drav
