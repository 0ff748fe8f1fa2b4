#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class NumberBox;

// "Define new item" (FRMNEWITEM): an item from a group and three sizes in hundredths of an inch, its code
// and name from the group, its rate from the square-foot rates of the party's area and the next larger
// stocked items ("Process"); "Ok" saves the item and its area rate, "Exit" closes without saving.
class SizedItemDialog : public QDialog {
    Q_OBJECT
public:
    explicit SizedItemDialog(const QString &partyCode, QWidget *parent = nullptr);

    QLineEdit *groupBox() const { return m_grp; }
    QLineEdit *areaBox() const { return m_area; }
    NumberBox *lengthBox() const { return m_len; }
    NumberBox *breadthBox() const { return m_bth; }
    NumberBox *thicknessBox() const { return m_th; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    NumberBox *rateBox() const { return m_rate; }
    NumberBox *squareFeetBox() const { return m_sqft; }
    QLabel *comparedLabel() const { return m_lblprocess; }
    QPushButton *processButton() const { return m_process; }
    QPushButton *okButton() const { return m_ok; }

    void process();
    void save();

private:
    bool checkGroup();

    QLineEdit *m_party = nullptr;
    QLineEdit *m_area = nullptr;
    QLineEdit *m_grp = nullptr;
    NumberBox *m_len = nullptr;
    NumberBox *m_bth = nullptr;
    NumberBox *m_th = nullptr;
    NumberBox *m_sqft = nullptr;
    NumberBox *m_sqftrt = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    NumberBox *m_rate = nullptr;
    QLabel *m_lblprocess = nullptr;
    QLabel *m_lbl1 = nullptr;
    QLabel *m_lbl2 = nullptr;
    QPushButton *m_process = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_exit = nullptr;
};

} // namespace drav
