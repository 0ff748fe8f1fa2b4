#pragma once

#include "accounts/books/LedgerAnalysis.h"

#include <QSet>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// "Ledger Analysis" (frmledger): every ledger's opening balance, debits, credits and closing balance over a
// range, with filters, marks (F11) and figures in units, hundreds, thousands or lakhs. A double-click or
// Enter on a row opens that ledger's account for the same range.
class LedgerAnalysisForm : public QWidget {
    Q_OBJECT
public:
    explicit LedgerAnalysisForm(QWidget *parent = nullptr);

    enum Column { CodeCol, NameCol, OpeningCol, DebitCol, CreditCol, ClosingCol, MarkCol, ColumnCount };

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

private:
    void fillGrid();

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
    LedgerAnalysis m_analysis;
    QSet<QString> m_marked;
};

} // namespace drav
