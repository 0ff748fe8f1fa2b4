#pragma once

#include "core/formstate/ColumnReportSender.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace drav {

class DateBox;

// The books printed from "Books Printing": "Cash Book" (cashbook), "Bank Book" (bkbook) and "Journal Book"
// (journal). Each asks for the range and its options and sends the book, built afresh from the postings,
// to the output the print frame asks for. F5 shows the widths of the printed columns (0 leaves a column
// out); the bank book's frame also holds the captions of its two amount columns.
class BooksForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    enum class Kind { Cash, Bank, Journal };
    explicit BooksForm(Kind kind, QWidget *parent = nullptr);

    void setPeriod(const QDate &from, const QDate &to);
    void setLedger(const QString &code);
    // The book as a column report, with the options in force now.
    ColumnReport buildReport() const;
    void PrintReport(QList<int> &options) override;

    QGroupBox *widthFrame() const { return m_widths; }
    QLineEdit *widthBox(const QString &name) const { return m_widthBoxes.value(name); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The number in a width box (empty or not a number: 0).
    double width(const char *box) const;

    Kind m_kind;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_ledger = nullptr;
    QComboBox *m_broughtForward = nullptr;
    QCheckBox *m_dayBreak = nullptr;
    QCheckBox *m_narration = nullptr;
    QCheckBox *m_saleDetails = nullptr;
    QCheckBox *m_allVouchers = nullptr;
    QCheckBox *m_allSale = nullptr;
    QCheckBox *m_byDate = nullptr;
    VunPrintFrame *m_print = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
};

} // namespace drav
