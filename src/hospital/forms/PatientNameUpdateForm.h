#pragma once

#include <QDialog>

class QLineEdit;

namespace drav {

// Copies the hospital's patient names into the posted bills of a range of registration numbers.
class PatientNameUpdateForm : public QDialog {
    Q_OBJECT
public:
    explicit PatientNameUpdateForm(QWidget *parent = nullptr);

    // True when the run finished ("Data updated") and the form closed.
    bool updateBills();
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }

private:
    void lookup(QLineEdit *box);

    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
};

} // namespace drav
