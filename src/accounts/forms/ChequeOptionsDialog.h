#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace drav {

// How a cheque is marked. A/C payee crosses the cheque too, so the two are never chosen together.
struct ChequeMarks {
    bool crossed = false;
    bool acPayee = false;
    bool notHighValue = false;
};

// "Cheque Printing Details" (chkprintdet): the marks of one cheque, with the marks shown as they will print.
// The marks are handed back as a value to the one printing this cheque; two stations never share them.
class ChequeOptionsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, Print, Exit, Setting };
    explicit ChequeOptionsDialog(QWidget *parent = nullptr);

    ChequeMarks marks() const;
    Choice choice() const { return m_choice; }
    // The mark labels: A/C payee, the two crossing lines, not for high value.
    QLabel *markLabel(int i) const { return m_marks[i]; }

private:
    void showMarks();
    void finish(Choice choice);

    QCheckBox *m_crossed = nullptr;
    QCheckBox *m_acPayee = nullptr;
    QCheckBox *m_notHigh = nullptr;
    QLabel *m_marks[4] = {};
    Choice m_choice = Choice::None;
};

} // namespace drav
