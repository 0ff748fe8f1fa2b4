#pragma once

#include <QDialog>

class QComboBox;

namespace drav {

class Connection;

// "FRMSETCOUNTER": the counters a bill may be numbered from. "&Take Number" draws the next number of the
// chosen counter (RETSTATUS "A", with RETBILLNO, PREVBILLNO and the counter in Combo1); "&Existing Bill"
// asks for a saved bill instead (RETSTATUS "O"); "E&xit", Esc and the close box choose nothing.
class CounterSeriesDialog : public QDialog {
    Q_OBJECT
public:
    CounterSeriesDialog(const QString &tc, const QString &series, QWidget *parent = nullptr,
                        Connection *conn = nullptr);
    QString status() const { return m_status; }
    QString billNo() const { return m_billNo; }
    QString previous() const { return m_previous; }
    QString series() const;
    QComboBox *seriesBox() const { return m_series; }
    void takeNumber();
    void existingBill();

private:
    Connection *m_conn = nullptr;
    QComboBox *m_series = nullptr;
    QString m_status;
    QString m_billNo;
    QString m_previous;
};

// Installs the dialog as the opener of "FRMSETCOUNTER".
void installCounterSeriesDialog();

} // namespace drav
