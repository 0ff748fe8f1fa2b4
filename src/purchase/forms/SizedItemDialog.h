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

    QLineEdit *groupBox() const { return m_group; }
    QLineEdit *areaBox() const { return m_area; }
    NumberBox *lengthBox() const { return m_length; }
    NumberBox *breadthBox() const { return m_breadth; }
    NumberBox *thicknessBox() const { return m_thickness; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    NumberBox *rateBox() const { return m_rate; }
    NumberBox *squareFeetBox() const { return m_squareFeet; }
    QLabel *comparedLabel() const { return m_comparedLabel; }
    QPushButton *processButton() const { return m_process; }
    QPushButton *okButton() const { return m_ok; }

    void process();
    void save();

private:
    bool checkGroup();

    QLineEdit *m_party = nullptr;
    QLineEdit *m_area = nullptr;
    QLineEdit *m_group = nullptr;
    NumberBox *m_length = nullptr;
    NumberBox *m_breadth = nullptr;
    NumberBox *m_thickness = nullptr;
    NumberBox *m_squareFeet = nullptr;
    NumberBox *m_squareFootRate = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    NumberBox *m_rate = nullptr;
    QLabel *m_comparedLabel = nullptr;
    QLabel *m_finalRateLabel = nullptr;
    QLabel *m_pickedRateLabel = nullptr;
    QPushButton *m_process = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_exit = nullptr;
};

} // namespace drav
