#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QWidget>

#include "admin/settings/BillVersions.h"
#include "ui/printframe/VunPrintFrame.h"

class QPushButton;
class QWidget;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// frmhistoryreport, "Modified History Report": the saved copies of bills changed within a range of days, each
// beside its bill's present amount; a double click opens the versions of that bill; printed through the
// column report engine from the copies found by Show.
class HistoryReportForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    enum Column {
        BillNoCol,
        DateCol,
        QtyCol,
        TaxCol,
        NetCol,
        ModifiedCol,
        UserCol,
        MachineCol,
        TcCol,
        VersionCol,
        CurrentCol,
        ColumnCount
    };
    explicit HistoryReportForm(QWidget *parent = nullptr);
    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    Grid *grid() const { return m_grid; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *cancelButton() const { return m_cancel; }
    QWidget *printFrame() const { return m_printFrame; }
    void showHistory();
    // Sends the copies found to the output of that kind ("Data not found" when there are none).
    void printReport(int outputKind);
    void PrintReport(QList<int> &options) override;
    // The versions window of the bill on the grid's row; null for a row without a bill.
    QWidget *openVersions(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void initGrid();
    void setFilterEnabled(bool on);

    QList<BillCopy> m_copies;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    Grid *m_grid = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_cancel = nullptr;
    QWidget *m_printFrame = nullptr;
    QWidget *m_widths = nullptr;
    QList<NumberBox *> m_widthBoxes;
};

// frmpreviousbillhistory, "History": the header amounts of one bill now and in each saved copy, the copies'
// differing amounts marked; a double click on a copy opens its item lines.
class BillVersionsForm : public QWidget {
    Q_OBJECT
public:
    enum Column { DateCol, QtyCol, TaxCol, NetCol, ModifiedCol, UserCol, MachineCol };
    BillVersionsForm(const QString &billNo, const QString &tc, QWidget *parent = nullptr);
    Grid *currentGrid() const { return m_current; }
    Grid *previousGrid() const { return m_previous; }
    QWidget *openDetail(int row);
    static QColor markColour() { return {247, 227, 140}; }

private:
    QString m_billNo;
    QString m_tc;
    QList<double> m_versions;
    QList<QDateTime> m_times;
    Grid *m_current = nullptr;
    Grid *m_previous = nullptr;
};

// frmprevioushistorydetail, "Detail of Modified Record": a bill's item lines now and their copies up to one
// version.
class VersionDetailForm : public QWidget {
    Q_OBJECT
public:
    VersionDetailForm(const QString &billNo, const QString &tc, double version, const QDateTime &modified,
                      QWidget *parent = nullptr);
    Grid *currentGrid() const { return m_current; }
    Grid *previousGrid() const { return m_previous; }

private:
    Grid *m_current = nullptr;
    Grid *m_previous = nullptr;
};

// Opens the versions of a bill, modeless over the opener.
void openBillVersions(const QString &billNo, const QString &tc, QWidget *opener);

} // namespace drav
