/*
 * Declares three report windows built on one pattern: a show method runs a register, stores its
 * result in an optional and fills a grid, and PrintReport prints from that stored result. The
 * optional is empty until the first successful Show, and the windows with a reset or cancel method
 * empty it again there. The widget pointers refer to children that Qt deletes together with the
 * form, so callers of the accessors must not delete them or keep them longer than the form.
 */
#pragma once

#include "reports/registers/SaleAnalysis.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// "Sale Report": item lines ("Detailed") or bills ("Summerized") of sales, returns and refunds. Show locks
// the options until Reset; the print uses the lines and options of that Show.
class SaleReportForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit SaleReportForm(QWidget *parent = nullptr);

    void showReport();
    void resetReport();
    void pickPatient();
    // Prints only after a Show that found lines. The first entry of options is passed on to the
    // report output.
    void PrintReport(QList<int> &options) override;

    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QLineEdit *nameLike() const { return m_nameLike; }
    QLineEdit *taxPercent() const { return m_taxPercent; }
    QLineEdit *patientCode() const { return m_patient; }
    QComboBox *kind() const { return m_kind; }
    Grid *grid() const { return m_grid; }
    QLabel *netTaxLabel() const { return m_netTax; }
    QPushButton *showButton() const { return m_show; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Reads the controls afresh at each call; showReport calls it once per run.
    SaleReportOptions options() const;
    void setLocked(bool locked);
    // Requires a value in m_result.
    void fillGrid();

    QComboBox *m_kind = nullptr;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_taxPercent = nullptr;
    QList<QRadioButton *> m_include;
    QList<QRadioButton *> m_type;
    QList<QRadioButton *> m_patType;
    // The box around m_patType; while it is hidden, no patient type goes into the options.
    QGroupBox *m_patFrame = nullptr;
    QLineEdit *m_nameLike = nullptr;
    QLineEdit *m_patient = nullptr;
    QCheckBox *m_orderByBill = nullptr;
    QCheckBox *m_inclusive = nullptr;
    QLabel *m_netTax = nullptr;
    QPushButton *m_show = nullptr;
    Grid *m_grid = nullptr;
    QGroupBox *m_widthFrame = nullptr;
    // Boxes 0 to 7 belong to the summarised report and 8 to 14 to the detailed one; the print
    // reads them by position.
    QList<QLineEdit *> m_widths;
    VunPrintFrame *m_print = nullptr;
    std::optional<SaleReportResult> m_result;
};

// "Tax Wise Breakup": taxable amount and tax per rate of each bill or day.
class TaxBreakupForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit TaxBreakupForm(QWidget *parent = nullptr);

    void showBreakup();
    void PrintReport(QList<int> &options) override;

    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QCheckBox *daily() const { return m_daily; }
    Grid *grid() const { return m_grid; }

private:
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QList<QRadioButton *> m_type;
    QList<QRadioButton *> m_patType;
    QCheckBox *m_daily = nullptr;
    Grid *m_grid = nullptr;
    VunPrintFrame *m_print = nullptr;
    // Replaced at each Show, even by a result without lines.
    std::optional<TaxBreakupResult> m_result;
};

// "Concession Register": sale bills with an item-wise concession or an amount in chosen bill heads.
class ConcessionRegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit ConcessionRegisterForm(QWidget *parent = nullptr);

    void showRegister();
    void cancelRegister();
    void PrintReport(QList<int> &options) override;

    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    // i runs from 0 to 3, and at() does no clamping.
    QLineEdit *headBox(int i) const { return m_heads.at(i); }
    Grid *grid() const { return m_grid; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ConcessionWidths widths() const;
    // May overwrite or clear the text of the box it is given.
    void lookUpHead(QLineEdit *box);

    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QList<QRadioButton *> m_type;
    // The four boxes for additional bill heads, in the order of their columns in the grid.
    QList<QLineEdit *> m_heads;
    QList<QLineEdit *> m_widths;
    QGroupBox *m_widthFrame = nullptr;
    Grid *m_grid = nullptr;
    VunPrintFrame *m_print = nullptr;
    std::optional<ConcessionResult> m_result;
    // Used only in eventFilter, which hands it to checkOnLeave at each call.
    bool m_looking = false;
};

} // namespace drav
