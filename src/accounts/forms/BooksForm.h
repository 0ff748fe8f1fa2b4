#pragma once

#include "core/formstate/ColumnReportSender.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace drav {

class DateBox;

// The books printed from "Books Printing": "Cash Book" (cashbook), "Bank Book" (bkbook) and "Journal Book"
// (journal). Each asks for the range and its options and sends the book, built afresh from the postings,
// to the output the print frame asks for.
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

private:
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
};

} // namespace drav
