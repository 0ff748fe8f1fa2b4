#pragma once

#include "accounts/ledger/VoucherSummary.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace drav {

class DateBox;
class Grid;
struct ColumnReport;

// The summary of vouchers in three levels, one window each, every window printing its own rows:
// "Summary of Vouchers" (frmvouchersummary) counts the vouchers of each transaction code in a range; a
// double-click goes to the code's voucher types, "Sumary of Vouchers" (Frmvch), when it has any, else to its
// lines, "Voucher Details" (frmsumvch), where a double-click opens the voucher's document.
class VoucherSummaryForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    enum class Level { Codes, Types, Details };
    explicit VoucherSummaryForm(Level level, QWidget *parent = nullptr);

    // The code (and type) and range a lower level shows; it loads them at once.
    void showTypes(const QString &tc, const VoucherRange &range);
    void showDetails(const QString &tc, const QString &typeCode, const VoucherRange &range,
                     const QString &caption);

    void show1();
    void openRow(int row);
    void PrintReport(QList<int> &options) override;
    // The report the print frame sends, built from the rows this window shows.
    ColumnReport buildReport() const;

    Level level() const { return m_level; }
    Grid *grid() const { return m_grid; }
    DateBox *fromBox() const { return m_from; }
    DateBox *toBox() const { return m_to; }
    QGroupBox *widthsFrame() const { return m_widths; }
    QLineEdit *widthBox(int i) const { return m_widthBoxes.value(i); }
    QLabel *captionLabel() const { return m_caption; }
    const VoucherRange &range() const { return m_range; }
    const QList<VoucherCodeRow> &codeRows() const { return m_codes; }
    const QList<VoucherTypeRow> &typeRows() const { return m_types; }
    const QList<VoucherDetailLine> &detailLines() const { return m_lines; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutGrid();
    void fillCodes();
    void fillTypes();
    void fillDetails();

    Level m_level;
    QString m_tc;
    QString m_typeCode;
    QString m_captionText;
    VoucherRange m_range;
    QList<VoucherCodeRow> m_codes;
    QList<VoucherTypeRow> m_types;
    QList<VoucherDetailLine> m_lines;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLabel *m_caption = nullptr;
    Grid *m_grid = nullptr;
    QGroupBox *m_widths = nullptr;
    QList<QLineEdit *> m_widthBoxes;
    VunPrintFrame *m_print = nullptr;
};

} // namespace drav
