#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;

namespace drav {

class Grid;

// "Bills Details . . . . . ": the credit sale bills of one patient, each with its amount, what is paid and
// its balance now, and the total the patient still owes. Only shows; "&OK" or Esc closes it. With the setting
// "syISIPD" the bills of every hospital visit of the patient code are listed together.
class BillsDetailsForm : public QWidget {
    Q_OBJECT
public:
    explicit BillsDetailsForm(const QString &pcode, const QColor &backColor = {}, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QLabel *codeLabel() const { return m_code; }
    QLabel *balanceLabel() const { return m_balance; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadBills(const QString &pcode);

    Grid *m_grid = nullptr;
    QLabel *m_code = nullptr;
    QLabel *m_balance = nullptr;
    QPushButton *m_ok = nullptr;
};

// Makes openNamedForm("frmbillsdetails") show the window, modeless, over the active window: inputs "pcode"
// and the opener's colour "backcolor".
void installBillsDetailsOpener();

} // namespace drav
