#pragma once

#include <QDialog>

class QLabel;

namespace drav {

// frmdatabaseinfo, "Connection Infomation": where the program runs and which database it uses.
class DatabaseInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseInfoForm(QWidget *parent = nullptr);

private:
    QLabel *m_label5 = nullptr;         // the program
    QLabel *m_label4 = nullptr;         // the database
    QLabel *m_lblMachineName = nullptr; // the PC
    QLabel *m_label1 = nullptr;         // the operating system
};

} // namespace drav
